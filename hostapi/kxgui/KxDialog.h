#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QVBoxLayout;
class QPropertyAnimation;

namespace KxGUI {

// Frameless host dialog: a title bar (title and close button, drag to move)
// above a central widget that callers fill (setupUi on GetCentralWidget()).
// The close button rejects. With the close animation enabled a visible
// dialog fades out before it closes; done() on a hidden dialog is immediate.
class KxDialog : public QDialog
{
    Q_OBJECT
public:
    explicit KxDialog(QWidget* parent = nullptr, int flags = 0);
    ~KxDialog() override;

    void SetTitle(const QString& title);
    QString GetTitle() const;
    void SetCloseAnimaEnable(bool enable);
    bool IsCloseAnimaEnable() const { return m_closeAnima; }
    QWidget* GetCentralWidget() const { return m_central; }
    int DialogFlags() const { return m_flags; }

    QWidget* TitleBar() const { return m_titleBar; }
    QPushButton* CloseButton() const { return m_btnClose; }

public slots:
    void done(int r) override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

    // Layout that holds the central widget; subclasses add rows below it.
    QVBoxLayout* RootLayout() const { return m_root; }

private:
    int m_flags = 0;
    bool m_closeAnima = true;
    bool m_dragging = false;
    QPoint m_dragOffset;
    QVBoxLayout* m_root = nullptr;
    QWidget* m_titleBar = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_btnClose = nullptr;
    QWidget* m_central = nullptr;
    QPointer<QPropertyAnimation> m_fade;
};

} // namespace KxGUI
