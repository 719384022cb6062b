#include "FloatFormDialog.h"

#include "uicommon/CFloatDialog.h"
#include "uicommon/CommonFun.h"

#include <QEvent>

namespace VIntercomConfigUI {

FloatFormDialog::FloatFormDialog(QWidget* parent, const QString& objectName, const QString& styleSheetFile)
    : KxGUI::KxCustomDialog(KxGUI::KxCustomDialog::NoButton, parent, 0), m_frame(parent)
{
    SetCloseAnimaEnable(false);
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), styleSheetFile, QStringLiteral("VIntercomConfigUI"));
    if (parent)
        parent->installEventFilter(this);
    setObjectName(objectName);
}

FloatFormDialog::~FloatFormDialog()
{
    m_frame.DeleteFrame();
}

void FloatFormDialog::ConnectFrame()
{
    connect(m_frame.Frame(), &UICommonMdl::CFloatDialog::SignalAnimationFinished, this,
            &FloatFormDialog::OnAnimationFinished);
    connect(m_frame.Frame(), &UICommonMdl::CFloatDialog::SignalBtnCloseClicked, this,
            &FloatFormDialog::OnBtnCancelClicked);
}

bool FloatFormDialog::IsFrameOpen() const
{
    return m_frame.Frame() && m_frame.CloseResult() == -1 && m_frame.Frame()->isVisible();
}

int FloatFormDialog::exec()
{
    if (!m_frame.Frame())
        return -1;
    OnFrameOpening();
    return m_frame.Exec();
}

// The page (or its parent) being hidden closes an open frame as Cancel; a
// frame already sliding out keeps its result. The event always passes on.
bool FloatFormDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (FloatFrameHolder::IsOwnerHidden(this, watched, event) && IsFrameOpen())
        CloseFrame(0);
    return KxGUI::KxCustomDialog::eventFilter(watched, event);
}

void FloatFormDialog::CommitAndClose()
{
    if (!Commit())
        return;
    accept();
    CloseFrame(1);
}

void FloatFormDialog::OnBtnCancelClicked()
{
    CloseFrame(0);
}

void FloatFormDialog::CloseFrame(int result)
{
    if (!m_frame.Frame())
        return;
    OnFrameClosing(result);
    m_frame.Close(result);
    emit sgnEnableParentWgt(true);
}

// The end of the slide-in leaves the frame open; the end of a slide-out
// ends its loop with the recorded result.
void FloatFormDialog::OnAnimationFinished()
{
    if (!m_frame.Frame() || m_frame.Frame()->IsShownState())
        return;
    m_frame.AnimationFinished();
}

} // namespace VIntercomConfigUI
