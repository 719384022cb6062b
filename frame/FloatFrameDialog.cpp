/*
 * Runs a floating frame on behalf of a dialog and lets the slide-out finish before the modal loop
 * ends. Exec slides the frame in and blocks; Close only records a result and starts the slide-out;
 * AnimationFinished then ends the loop according to that result. Connect routes the frame's
 * signals to the dialog's slots.
 */
#include "FloatFrameDialog.h"

#include "uicommon/CFloatDialog.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace VIntercomConfigUI {

FloatFrameDialog::FloatFrameDialog(QWidget* parent) : m_frame(new UICommonMdl::CFloatDialog(parent)) {}

FloatFrameDialog::~FloatFrameDialog()
{
    DeleteFrame();
}

void FloatFrameDialog::DeleteFrame()
{
    // Deleting null is harmless, so the destructor may run after an explicit call.
    delete m_frame;
    m_frame = nullptr;
}

void FloatFrameDialog::SetFixWidth(int width)
{
    // Uses the frame directly, so it must be called before DeleteFrame, as must the next two
    // methods and Connect.
    m_frame->SetFixWidth(width);
}

QWidget* FloatFrameDialog::CentralWidget() const
{
    return m_frame->GetCentralWidget();
}

void FloatFrameDialog::SetCentralWidgetStyle(const QString& styleSheet)
{
    m_frame->SetCentralWidgetStyle(styleSheet);
}

void FloatFrameDialog::Connect(QObject* dialog, const char* cancelSlot)
{
    // These connections are matched by name at run time: the dialog class needs a slot
    // OnAnimationFinished(), and cancelSlot must come from the SLOT macro. A mismatch compiles and
    // gives only a run-time warning.
    QObject::connect(m_frame, SIGNAL(SignalAnimationFinished()), dialog, SLOT(OnAnimationFinished()));
    QObject::connect(m_frame, SIGNAL(SignalBtnCloseClicked()), dialog, cancelSlot);
}

int FloatFrameDialog::Exec()
{
    if (!m_frame)
        return -1;
    m_closeResult = -1;
    m_frame->AnimaShow(true);
    return m_frame->exec();
}

bool FloatFrameDialog::Close(int result)
{
    if (!m_frame)
        return false;
    m_closeResult = result;
    m_frame->AnimaShow(false);
    return true;
}

void FloatFrameDialog::AnimationFinished()
{
    if (!m_frame)
        return;
    // A result of -1 means that no close was requested, as at the end of a slide-in, so neither
    // branch runs and the loop goes on.
    if (m_closeResult == 1)
        m_frame->accept();
    else if (m_closeResult == 0)
        m_frame->reject();
}

bool FloatFrameDialog::IsOwnerHidden(const QWidget* dialog, const QObject* watched, const QEvent* event)
{
    const QWidget* parent = dialog->parentWidget();
    if (!parent)
        return false;
    return (watched == parent || watched == parent->parentWidget())
        && (event->type() == QEvent::Hide || event->type() == QEvent::HideToParent);
}

} // namespace VIntercomConfigUI
