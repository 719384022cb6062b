#pragma once
#include <QString>

class QEvent;
class QObject;
class QWidget;

namespace UICommonMdl {
class CFloatDialog;
}

namespace VIntercomConfigUI {

// Holds the host floating frame a never-shown dialog carries its form on:
// made with the dialog's parent, slid in by Exec(), slid out by Close(), and
// its modal loop ended once the slide-out has finished (AnimationFinished()).
// Not a dialog itself: FloatFormDialog owns one and connects the frame's
// signals to its own slots.
class FloatFrameHolder
{
public:
    explicit FloatFrameHolder(QWidget* parent);
    ~FloatFrameHolder();
    FloatFrameHolder(const FloatFrameHolder&) = delete;
    FloatFrameHolder& operator=(const FloatFrameHolder&) = delete;

    UICommonMdl::CFloatDialog* Frame() const { return m_frame; }
    // -1 while open, 1 after OK, 0 after every other close.
    int CloseResult() const { return m_closeResult; }

    // Fixed width, and the form built on the frame with the dialog's style.
    template <class Form>
    void Setup(int width, Form* form, const QString& styleSheet)
    {
        SetFixWidth(width);
        form->setupUi(CentralWidget());
        SetCentralWidgetStyle(styleSheet);
    }

    // -1 without a frame; otherwise slides in and runs the frame's loop.
    int Exec();
    // Records the result and slides out; false without a frame.
    bool Close(int result);
    // Ends the frame's loop after a slide-out with the recorded result.
    void AnimationFinished();
    // Deletes the frame now (for owners whose other parts must go after it).
    void DeleteFrame();

    // The dialog's parent or grandparent being hidden.
    static bool IsOwnerHidden(const QWidget* dialog, const QObject* watched, const QEvent* event);

private:
    void SetFixWidth(int width);
    QWidget* CentralWidget() const;
    void SetCentralWidgetStyle(const QString& styleSheet);

    UICommonMdl::CFloatDialog* m_frame = nullptr;
    int m_closeResult = -1;
};

} // namespace VIntercomConfigUI
