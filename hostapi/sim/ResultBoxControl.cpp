#include "sim/ResultBoxControl.h"

namespace HostSim {

namespace {
SystemCommon::SelectionBoxScript* Script()
{
    return SystemCommon::SelectionBoxScript::Instance();
}
} // namespace

ResultBoxControl* ResultBoxControl::Instance()
{
    static ResultBoxControl control;
    return &control;
}

void ResultBoxControl::SetScriptMode(bool on) { Script()->SetScriptMode(on); }
bool ResultBoxControl::IsScriptMode() const { return Script()->IsScriptMode(); }
void ResultBoxControl::EnqueueAnswer(int answer) { Script()->EnqueueAnswer(answer); }
int ResultBoxControl::PendingAnswers() const { return Script()->PendingAnswers(); }
QList<SystemCommon::SelectionBoxCall> ResultBoxControl::Calls() const { return Script()->Calls(); }
void ResultBoxControl::Reset() { Script()->Reset(); }

} // namespace HostSim
