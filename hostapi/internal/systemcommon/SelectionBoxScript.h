#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QQueue>
#include <QString>

class QWidget;

namespace SystemCommon {

// One showing of a result box, as recorded.
struct SelectionBoxCall
{
    QPointer<QWidget> parent;
    QWidget* parentAtCall = nullptr;   // raw pointer, for identity checks
    QString title;
    QString tipText;
    QString fullTip;
    QString firstButton;
    QString secondButton;              // empty: the box had one button
    int answer = 0;
};

// Script mode of the result boxes (tests): no window, every showing recorded
// and answered from a queue (0, closed, when it is empty). Reached from tests
// through HostSim::ResultBoxControl.
class SelectionBoxScript
{
public:
    static SelectionBoxScript* Instance();

    void SetScriptMode(bool on);
    bool IsScriptMode() const;
    void EnqueueAnswer(int answer);
    int PendingAnswers() const;
    QList<SelectionBoxCall> Calls() const;
    void Record(const SelectionBoxCall& call);
    // In script mode: the next answer, or 0.
    int TakeAnswer();
    // Queue and calls cleared (the mode stays as it is).
    void Reset();

private:
    SelectionBoxScript() = default;
    mutable QMutex m_mutex;
    bool m_scripted = false;
    QQueue<int> m_answers;
    QList<SelectionBoxCall> m_calls;
};

} // namespace SystemCommon
