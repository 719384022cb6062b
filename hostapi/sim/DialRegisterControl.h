#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif
#include "systemcommon/DialRegisterState.h"

#include <cstddef>
#include <functional>
#include <vector>

namespace HostSim {

// Scripting and records of the simulated dial register: how an import pool is
// announced back, and the register calls the module made.
class DialRegisterControl
{
public:
    static DialRegisterControl* Instance();

    // Entries per signal (default 1). A chunk holds what is ready when it
    // goes out; for exact chunks turn auto report off and Flush().
    void SetChunkSize(int entries);
    void SetReportDelayMs(int ms);              // before each chunk (default 10)
    // Entries for which the filter answers false are never reported.
    void SetReportFilter(std::function<bool(const CorvModel::VIDevNumInfo&)> filter);
    // Off: ready entries wait for Flush(), which reports all of them.
    void SetAutoReport(bool on);
    void Flush();
    size_t PendingCount() const;                // pool entries not reported yet
    bool WaitIdle(int timeoutMs = 5000);
    // The register calls and every signal's list, the last RecordLimit() of
    // each (100,000 unless set; 0 keeps none).
    std::vector<DialRegisterCall> Calls() const;
    std::vector<std::vector<CorvModel::VIDevNumInfo>> Reports() const;
    void SetRecordLimit(size_t entries);
    size_t RecordLimit() const;
    void Reset();

private:
    DialRegisterControl() = default;
};

} // namespace HostSim
