#pragma once
#include <QDialog>
#include <QPointer>

class QLabel;
class QPushButton;
class QPropertyAnimation;
class QParallelAnimationGroup;

namespace UICommonMdl {

// Floating frame that slides in over the right side of its parent widget
// and carries a caller's form in its central widget.
//
//  - AnimaShow(true) shows the frame and slides it in; AnimaShow(false) slides
//    it out. Each animation ends with SignalAnimationFinished(), always from
//    the event loop (also with a duration of 0 and for AnimaShow(false) on a
//    frame that is already hidden).
//  - exec() is QDialog's modal loop: accept() ends it with 1, reject() with 0.
//    The frame does not end it by itself: after the slide-out it waits,
//    invisible, for the owner's accept()/reject(); a slide-out outside exec()
//    hides it.
//  - The title-bar close button and Escape only emit SignalBtnCloseClicked().
// The frame is window-modal to its parent's window from the moment it shows.
class CFloatDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CFloatDialog(QWidget* parent = nullptr);
    ~CFloatDialog() override;

    void SetFixWidth(int width);
    QWidget* GetCentralWidget() const { return m_central; }
    void SetCentralWidgetStyle(const QString& styleSheet);
    void SetTitle(const QString& title);
    QString GetTitle() const;
    void AnimaShow(bool show);

    bool IsAnimating() const;
    bool IsShownState() const { return m_shown; }
    bool IsInExec() const { return m_inExec; }
    QPushButton* CloseButton() const { return m_btnClose; }

    // Slide duration in ms for every frame (0 in tests); same setting as
    // KxGUI::SetAnimationDuration.
    static void SetAnimationDuration(int ms);
    static int GetAnimationDuration();

public slots:
    int exec() override;

signals:
    void SignalAnimationFinished();
    void SignalBtnCloseClicked();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QRect targetGeometry() const;
    void finishSlide(bool shown);

    QWidget* m_central = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_btnClose = nullptr;
    QPointer<QParallelAnimationGroup> m_anim;
    bool m_shown = false;
    bool m_inExec = false;
    int m_generation = 0;
};

} // namespace UICommonMdl
