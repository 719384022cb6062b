#include "sim/DialRegisterControl.h"

namespace HostSim {

namespace {
DialRegisterSipManager* Engine()
{
    return DialRegisterSipManager::GetInstance();
}
} // namespace

DialRegisterControl* DialRegisterControl::Instance()
{
    static DialRegisterControl control;
    return &control;
}

void DialRegisterControl::SetChunkSize(int entries) { Engine()->SimSetChunkSize(entries); }
void DialRegisterControl::SetReportDelayMs(int ms) { Engine()->SimSetReportDelayMs(ms); }
void DialRegisterControl::SetReportFilter(std::function<bool(const CorvModel::VIDevNumInfo&)> filter) { Engine()->SimSetReportFilter(std::move(filter)); }
void DialRegisterControl::SetAutoReport(bool on) { Engine()->SimSetAutoReport(on); }
void DialRegisterControl::Flush() { Engine()->SimFlush(); }
size_t DialRegisterControl::PendingCount() const { return Engine()->SimPendingCount(); }
bool DialRegisterControl::WaitIdle(int timeoutMs) { return Engine()->SimWaitIdle(timeoutMs); }
std::vector<DialRegisterCall> DialRegisterControl::Calls() const { return Engine()->SimCalls(); }
std::vector<std::vector<CorvModel::VIDevNumInfo>> DialRegisterControl::Reports() const { return Engine()->SimReports(); }
void DialRegisterControl::Reset() { Engine()->SimReset(); }

} // namespace HostSim
