#include "sim/DialRegisterControl.h"

#include "sim/DeviceControl.h"

#include <mutex>
#include <utility>

namespace HostSim {

DialRegisterControl* DialRegisterControl::Instance()
{
    static DialRegisterControl control;
    return &control;
}

void DialRegisterControl::SetChunkSize(int entries)
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->chunkSize = entries < 1 ? 1 : entries;
}

void DialRegisterControl::SetReportDelayMs(int ms)
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->delayMs = ms;
}

void DialRegisterControl::SetReportFilter(std::function<bool(const CorvModel::VIDevNumInfo&)> filter)
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->filter = std::move(filter);
}

void DialRegisterControl::SetAutoReport(bool on)
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->autoReport = on;
    d->Kick();
}

void DialRegisterControl::Flush()
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->flushRequested = true;
    d->Kick();
}

size_t DialRegisterControl::PendingCount() const
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->Pending();
}

bool DialRegisterControl::WaitIdle(int timeoutMs)
{
    DialRegisterState* const d = &DialRegisterState::Of();
    if (d->worker.OnWorkerThread())
        return false;
    // Device-added events reach the register on the device manager's thread.
    DeviceControl::Instance()->WaitIdle();
    return d->worker.WaitIdle(timeoutMs < 0 ? 0 : timeoutMs);
}

std::vector<DialRegisterCall> DialRegisterControl::Calls() const
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->calls.All();
}

std::vector<std::vector<CorvModel::VIDevNumInfo>> DialRegisterControl::Reports() const
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->reports.All();
}

void DialRegisterControl::SetRecordLimit(size_t entries)
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.SetLimit(entries);
    d->reports.SetLimit(entries);
}

size_t DialRegisterControl::RecordLimit() const
{
    DialRegisterState* const d = &DialRegisterState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->calls.Limit();
}

void DialRegisterControl::Reset()
{
    DialRegisterState* const d = &DialRegisterState::Of();
    d->worker.Clear();   // a chunk going out finishes first
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        ++d->generation;
        d->ClearPool();
        d->calls = HostSim::Recording<DialRegisterCall>();
        d->reports = HostSim::Recording<std::vector<CorvModel::VIDevNumInfo>>();
        d->chunkSize = 1;
        d->delayMs = 10;
        d->autoReport = true;
        d->flushRequested = false;
        d->filter = nullptr;
    }
    // A chunk collected just before the reset is out before we return and
    // left unrecorded.
    d->worker.Clear();
}

} // namespace HostSim
