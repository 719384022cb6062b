#pragma once
#include <QList>
#include <QPointer>
#include <QString>

class QWidget;

namespace KxGUI {

// The host's message box.
//
// Buttons: 16384 a notice with OK, 1024 OK alone, 9216 a confirmation with
// OK and Cancel. The answer is 1024 for OK and 0x400000 for Cancel or a closed
// box.
//
// Script mode (tests): no window; every call is recorded and answered from a
// queue. With the queue empty a notice answers OK; a confirmation answers the
// default confirmation answer (Cancel unless set) and warns, because a test
// that did not expect it should notice.
class KxMessageBox
{
public:
    enum Button
    {
        Ok = 0x400,
        Cancel = 0x400000,
        Confirm = 0x2000,       // bit that asks for a Cancel button as well
        Notice = 0x4000,
        OkCancel = Confirm | Ok // 9216
    };

    struct Call
    {
        QPointer<QWidget> parent;
        QWidget* parentAtCall = nullptr;   // raw pointer, for identity checks
        QString title;
        QString text;
        int buttons = 0;
        int answer = 0;
    };

    static int ShowInformation(QWidget* parent, const QString& title, const QString& text, int buttons = Notice);
    static int ShowInformation(const QString& title, const QString& text, int buttons = Notice);

    // True when the buttons ask for a confirmation (OK and Cancel).
    static bool IsConfirmation(int buttons) { return (buttons & Confirm) || (buttons & Cancel); }

    // --- scripting ---
    static void SetScriptMode(bool on);
    static bool IsScriptMode();
    static void EnqueueAnswer(int answer);
    static int PendingAnswers();
    static void ClearAnswers();
    static void SetDefaultConfirmAnswer(int answer);
    static QList<Call> Calls();
    static void ClearCalls();
    // Resets queue, calls and defaults (script mode stays as it is).
    static void ResetScript();
};

} // namespace KxGUI
