/*
 * Keeps a frame's modal loop and its slide animation in step through one recorded result. On OK,
 * for example, FloatFormDialog calls Close(1), which stores 1 and starts the slide-out while Exec
 * is still blocked; when the animation ends it calls AnimationFinished, and accept() ends the
 * loop.
 */
#include "FloatFrameHolder.h"

#include "uicommon/CFloatDialog.h"

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace VIntercomConfigUI {

FloatFrameHolder::FloatFrameHolder(QWidget* parent) : m_frame(new UICommonMdl::CFloatDialog(parent)) {}

FloatFrameHolder::~FloatFrameHolder()
{
    DeleteFrame();
}

void FloatFrameHolder::DeleteFrame()
{
    delete m_frame;
    m_frame = nullptr;
}

void FloatFrameHolder::SetFixWidth(int width)
{
    m_frame->SetFixWidth(width);
}

QWidget* FloatFrameHolder::CentralWidget() const
{
    return m_frame->GetCentralWidget();
}

void FloatFrameHolder::SetCentralWidgetStyle(const QString& styleSheet)
{
    m_frame->SetCentralWidgetStyle(styleSheet);
}

int FloatFrameHolder::Exec()
{
    if (!m_frame)
        return -1;
    // Drops the result of an earlier run; a leftover 0 or 1 would let AnimationFinished end the
    // new loop after the slide-in.
    m_closeResult = -1;
    m_frame->AnimaShow(true);
    return m_frame->exec();
}

bool FloatFrameHolder::Close(int result)
{
    if (!m_frame)
        return false;
    // Stored before the animation starts, so the result is in place whenever its end is signalled.
    m_closeResult = result;
    m_frame->AnimaShow(false);
    return true;
}

void FloatFrameHolder::AnimationFinished()
{
    if (!m_frame)
        return;
    if (m_closeResult == 1)
        m_frame->accept();
    else if (m_closeResult == 0)
        m_frame->reject();
}

bool FloatFrameHolder::IsOwnerHidden(const QWidget* dialog, const QObject* watched, const QEvent* event)
{
    const QWidget* parent = dialog->parentWidget();
    if (!parent)
        return false;
    // The grandparent may be null, and then simply doesn't match the watched object.
    return (watched == parent || watched == parent->parentWidget())
        && (event->type() == QEvent::Hide || event->type() == QEvent::HideToParent);
}

} // namespace VIntercomConfigUI
