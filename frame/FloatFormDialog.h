#pragma once
#include "FloatFrameHolder.h"
#include "kxgui/KxCustomDialog.h"

#include <QString>

namespace UICommonMdl {
class CFloatDialog;
}

namespace VIntercomConfigUI {

// A host custom dialog that is never shown itself: its form lives on a
// floating frame (held by FloatFrameHolder) that slides in over the page on exec()
// and out on OK, Cancel, the frame's close button, or the page being hidden.
// exec() answers 1 after OK, 0 after every other close, -1 without a frame.
//
// A dialog derives from it, builds its form with SetupForm, connects its OK
// button to a slot that calls CommitAndClose and its Cancel button to
// OnBtnCancelClicked, and implements Commit.
class FloatFormDialog : public KxGUI::KxCustomDialog
{
    Q_OBJECT
public:
    // The frame is made with the dialog's parent, which gets the dialog as
    // event filter; the style sheet file comes from the module's skin folder.
    FloatFormDialog(QWidget* parent, const QString& objectName, const QString& styleSheetFile);
    ~FloatFormDialog() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    int exec() override;

    UICommonMdl::CFloatDialog* FloatDialog() const { return m_frame.Frame(); }
    // -1 while the frame opens or is open, 1 after OK, 0 after any other close.
    int CloseResult() const { return m_frame.CloseResult(); }
    // The frame is shown and no close is under way.
    bool IsFrameOpen() const;

signals:
    void SignalCloseWgtDis();
    void sgnEnableParentWgt(bool enable);

public slots:
    void OnAnimationFinished();
    void OnBtnCancelClicked();

protected:
    // Fixed width, the form on the frame with the dialog's style, the frame's
    // animation end and close button to the slots above.
    template <class Form>
    void SetupForm(int width, Form* form)
    {
        m_frame.Setup(width, form, styleSheet());
        ConnectFrame();
    }
    // The dialog's own work on OK; false keeps the frame open with the input.
    virtual bool Commit() = 0;
    // Before the frame slides in, and before it slides out (with 1 or 0).
    virtual void OnFrameOpening() {}
    virtual void OnFrameClosing(int result) { Q_UNUSED(result); }

    // OK: Commit, and when it succeeds accept and slide out.
    void CommitAndClose();
    // Slides the frame out with the result (no-op without a frame).
    void CloseFrame(int result);
    // Deletes the frame now, for dialogs whose models must outlive its views.
    void DeleteFrame() { m_frame.DeleteFrame(); }

private:
    void ConnectFrame();

    FloatFrameHolder m_frame;
};

} // namespace VIntercomConfigUI
