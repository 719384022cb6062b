/*
 * Passes each request on to the one WorkbookFaultPlan, the same object that CXlntExcelAPI asks in
 * OpenExcel and Save, so a failure planned here reaches whichever writer asks next.
 */
#include "sim/WorkbookControl.h"

#include "systemcommon/WorkbookFaultPlan.h"

namespace HostSim {

namespace {
WorkbookFaultPlan* Plan()
{
    return WorkbookFaultPlan::Instance();
}
} // namespace

WorkbookControl* WorkbookControl::Instance()
{
    static WorkbookControl control;
    return &control;
}

void WorkbookControl::FailOpen(int nth) { Plan()->FailOpen(nth); }
void WorkbookControl::FailSave(int nth) { Plan()->FailSave(nth); }
int WorkbookControl::OpenCount() const { return Plan()->OpenCount(); }
int WorkbookControl::SaveCount() const { return Plan()->SaveCount(); }
std::vector<std::string> WorkbookControl::OpenedPaths() const { return Plan()->OpenedPaths(); }
void WorkbookControl::Reset() { Plan()->Reset(); }

} // namespace HostSim
