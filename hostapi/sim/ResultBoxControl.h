#pragma once
#include "systemcommon/SelectionBoxScript.h"

#include <QList>

namespace HostSim {

// Script of the host's result boxes (SystemCommon::VariableOptionsSelectionBox):
// with script mode on no box shows; each exec is recorded and answered from
// the queue (1 first button, e.g. "Copy Details"; 2 second; 0 closed, also
// when the queue is empty).
class ResultBoxControl
{
public:
    static ResultBoxControl* Instance();

    void SetScriptMode(bool on);
    bool IsScriptMode() const;
    void EnqueueAnswer(int answer);
    int PendingAnswers() const;
    QList<SystemCommon::SelectionBoxCall> Calls() const;
    void Reset();   // queue and calls cleared; the mode stays

private:
    ResultBoxControl() = default;
};

} // namespace HostSim
