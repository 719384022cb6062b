#pragma once
#include <QLineEdit>
#include <QPointer>

class QLabel;

namespace KxGUI {

// Line edit with an error hint: a red frame and a small label beside the
// edit. The state and the text are kept even while the edit is not shown,
// so they can be read back at any time.
class KxLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    // Where the hint label goes, relative to the edit.
    enum HintPosition { HintAbove = 0, HintBelow = 1, HintRight = 2, HintLeft = 3 };

    explicit KxLineEdit(QWidget* parent = nullptr);
    explicit KxLineEdit(const QString& text, QWidget* parent = nullptr);
    ~KxLineEdit() override;

    void showErrorHint(bool show, QString text = QString(), int pos = HintRight);

    bool IsErrorHintShown() const { return m_hintShown; }
    QString ErrorHintText() const { return m_hintText; }
    int ErrorHintPosition() const { return m_hintPos; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void moveEvent(QMoveEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void placeHint();

    bool m_hintShown = false;
    QString m_hintText;
    int m_hintPos = HintRight;
    QPointer<QLabel> m_hintLabel;
};

} // namespace KxGUI
