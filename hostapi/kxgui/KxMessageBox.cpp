/*
 * Answers message box calls either with a real modal box or, in script mode, from a queue of
 * prepared answers, and records each call with its answer. Mode, queue, record and default answer
 * live in one shared state guarded by a mutex.
 */
#include "kxgui/KxMessageBox.h"

#include <QMessageBox>
#include <QMutex>
#include <QPointer>
#include <QPushButton>
#include <QQueue>
#include <QtGlobal>

namespace KxGUI {

namespace {

// A real box. It lives on the heap, parented for placement and modality, and
// is watched: when the parent is deleted while the box is open, the parent
// takes the box with it and the call answers Cancel.
int ShowDialog(QWidget* parent, const QString& title, const QString& text, bool confirm)
{
    // exec() runs an event loop in which the parent may be deleted; the QPointer then becomes
    // null, which is checked before the box is used again.
    QPointer<QMessageBox> box = new QMessageBox(parent);
    box->setWindowTitle(title);
    box->setText(text);
    box->setIcon(confirm ? QMessageBox::Question : QMessageBox::Information);
    QPushButton* ok = box->addButton(QMessageBox::Ok);
    ok->setObjectName("KxMessageBoxOk");
    if (confirm) {
        QPushButton* cancel = box->addButton(QMessageBox::Cancel);
        cancel->setObjectName("KxMessageBoxCancel");
        box->setEscapeButton(cancel);
    } else {
        // Escape or closing an information box therefore counts as OK, while in a confirmation it
        // counts as Cancel.
        box->setEscapeButton(ok);
    }
    box->setDefaultButton(ok);
    box->exec();
    if (!box)
        return KxMessageBox::Cancel;
    const bool accepted = box->clickedButton() == ok;
    delete box;
    return accepted ? KxMessageBox::Ok : KxMessageBox::Cancel;
}

struct ScriptState
{
    QMutex mutex;
    bool scripted = false;
    QQueue<int> answers;
    QList<KxMessageBox::Call> calls;
    int defaultConfirm = KxMessageBox::Cancel;
};

ScriptState& state()
{
    // Created on first use, so it is ready even for calls made during static initialization.
    static ScriptState s;
    return s;
}
} // namespace

int KxMessageBox::ShowInformation(const QString& title, const QString& text, int buttons)
{
    return ShowInformation(nullptr, title, text, buttons);
}

int KxMessageBox::ShowInformation(QWidget* parent, const QString& title, const QString& text, int buttons)
{
    ScriptState& s = state();
    Call call;
    call.parent = parent;
    call.parentAtCall = parent;
    call.title = title;
    call.text = text;
    call.buttons = buttons;
    const bool confirm = IsConfirmation(buttons);

    {
        QMutexLocker lock(&s.mutex);
        if (s.scripted) {
            // Information calls use up queued answers as well. With only Cancel queued, an
            // information call returns Cancel and a following confirmation gets the default.
            if (!s.answers.isEmpty()) {
                call.answer = s.answers.dequeue();
            } else if (confirm) {
                call.answer = s.defaultConfirm;
                qWarning("KxMessageBox: unscripted confirmation \"%s\" answered %d", qUtf8Printable(text),
                         call.answer);
            } else {
                call.answer = Ok;
            }
            s.calls.append(call);
            return call.answer;
        }
    }

    // The mutex is not held here: the box runs an event loop, and a nested call into this class
    // would block on it. The call is recorded once the box has closed, so a nested call is listed
    // before the outer one.
    call.answer = ShowDialog(parent, title, text, confirm);
    {
        QMutexLocker lock(&s.mutex);
        s.calls.append(call);
    }
    return call.answer;
}

void KxMessageBox::SetScriptMode(bool on)
{
    // Only the mode changes; queued answers and recorded calls stay.
    QMutexLocker lock(&state().mutex);
    state().scripted = on;
}

bool KxMessageBox::IsScriptMode()
{
    QMutexLocker lock(&state().mutex);
    return state().scripted;
}

void KxMessageBox::EnqueueAnswer(int answer)
{
    QMutexLocker lock(&state().mutex);
    state().answers.enqueue(answer);
}

int KxMessageBox::PendingAnswers()
{
    QMutexLocker lock(&state().mutex);
    return state().answers.size();
}

void KxMessageBox::ClearAnswers()
{
    QMutexLocker lock(&state().mutex);
    state().answers.clear();
}

void KxMessageBox::SetDefaultConfirmAnswer(int answer)
{
    QMutexLocker lock(&state().mutex);
    state().defaultConfirm = answer;
}

QList<KxMessageBox::Call> KxMessageBox::Calls()
{
    // The returned copy is made while the lock is held.
    QMutexLocker lock(&state().mutex);
    return state().calls;
}

void KxMessageBox::ClearCalls()
{
    QMutexLocker lock(&state().mutex);
    state().calls.clear();
}

// Script mode itself stays as it was.
void KxMessageBox::ResetScript()
{
    QMutexLocker lock(&state().mutex);
    state().answers.clear();
    state().calls.clear();
    state().defaultConfirm = Cancel;
}

} // namespace KxGUI
