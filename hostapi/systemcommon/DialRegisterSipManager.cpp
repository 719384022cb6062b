#include "systemcommon/DialRegisterSipManager.h"

#include "corvlogic/DelayedWorker.h"
#include "corvlogic/SimDeviceManager.h"
#include "corvlogic/SipKindDevice.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "systemcommon/QSystem.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace {

struct PoolEntry
{
    CorvModel::VIDevNumInfo info;
    bool ready = false;      // its device exists
    bool done = false;       // reported or filtered out
};

// Asks the register's thread to report what is ready.
struct ReportRound
{
};

std::string AddressKey(const std::string& ip, int port)
{
    return ip + '\n' + std::to_string(port);
}

} // namespace

struct DialRegisterSipManager::Impl
{
    explicit Impl(DialRegisterSipManager* owner) : q(owner) {}

    DialRegisterSipManager* q;
    mutable std::mutex mutex;
    std::vector<PoolEntry> pool;
    // Pool entries whose device is not there yet, by address in pool order,
    // and those whose device is, in the order the devices came.
    std::map<std::string, std::deque<size_t>> waiting;
    std::deque<size_t> ready;
    std::vector<DialRegisterCall> calls;
    std::vector<std::vector<CorvModel::VIDevNumInfo>> reports;
    int chunkSize = 1;
    int delayMs = 10;
    bool autoReport = true;
    bool flushRequested = false;
    uint64_t generation = 0;   // bumped by SimReset
    std::function<bool(const CorvModel::VIDevNumInfo&)> filter;
    int listener = 0;

    bool HasWork() const
    {
        return (autoReport || flushRequested) && !ready.empty();
    }

    // A pool whose entries are all done is dropped.
    void PruneDone()
    {
        if (ready.empty() && waiting.empty())
            pool.clear();
    }

    void ClearPool()
    {
        pool.clear();
        waiting.clear();
        ready.clear();
    }

    size_t Pending() const
    {
        size_t n = ready.size();
        for (const auto& entry : waiting)
            n += entry.second.size();
        return n;
    }

    // The device at this address exists now: the first entry waiting for it
    // is ready. false when no entry waits for it.
    bool MarkReady(const std::string& ip, int port, int64_t devId)
    {
        auto it = waiting.find(AddressKey(ip, port));
        if (it == waiting.end())
            return false;
        const size_t index = it->second.front();
        it->second.pop_front();
        if (it->second.empty())
            waiting.erase(it);
        PoolEntry& e = pool[index];
        e.ready = true;
        e.info.devId = devId;
        ready.push_back(index);
        return true;
    }

    // With mutex held, after anything that may have made work.
    void Kick()
    {
        if (HasWork())
            worker.Schedule(ReportRound());
    }

    // One chunk on the register's thread: stored, registered with the SIP
    // core, then announced.
    void ReportChunk()
    {
        std::unique_lock<std::mutex> lock(mutex);
        if (!HasWork())
            return;
        std::vector<CorvModel::VIDevNumInfo> records;
        while (!ready.empty() && int(records.size()) < std::max(1, chunkSize)) {
            PoolEntry& e = pool[ready.front()];
            ready.pop_front();
            e.done = true;
            if (!filter || filter(e.info))
                records.push_back(e.info);
        }
        const int delay = delayMs;
        const uint64_t collectedIn = generation;
        lock.unlock();
        if (!records.empty()) {
            if (delay > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            for (CorvModel::VIDevNumInfo& r : records) {
                r.online = CorvLogic::SimDeviceManager::Instance()->IsOnline(r.devId);
                r.sipRegistered = false;
                CorvModel::VideoTalkDataManager::GetInstance()->WriteVIDevNum(r);
                ZrSdk::tagSIP_NUMADNDEV_INFO info;
                info.number = r.sipNumber;
                info.type = r.devType;
                info.password = r.sipPassword;
                info.ip = r.ip;
                info.devId = r.devId;
                info.operate = ZrSdk::EM_SIPNUM_ADD;
                ZrSdk::CVideoIntercomServerCore::Instance(0)->OperateOneSipDev(info);
            }
            emit q->sgnNotifyInsertDialTable(records);
        }
        lock.lock();
        if (collectedIn != generation)
            return;   // reset meanwhile
        if (!records.empty())
            reports.push_back(records);
        if (ready.empty())
            flushRequested = false;   // a flush ends once everything ready went out
        PruneDone();
        Kick();
    }

    // Last: its thread reports through the members above.
    HostSim::DelayedWorker<ReportRound> worker{[this](ReportRound&) { ReportChunk(); }};
};

DialRegisterSipManager* DialRegisterSipManager::GetInstance()
{
    // Never destroyed: its thread may still run while the process ends.
    static DialRegisterSipManager* instance = new DialRegisterSipManager;
    return instance;
}

DialRegisterSipManager::DialRegisterSipManager() : d(new Impl(this))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
    d->listener = CorvLogic::SimDeviceManager::Instance()->SimAddListener([this](const CorvLogicEvent& event) {
        if (event.code != EM_LOGIC_EVENT_DEVICE_ADDED || event.result != 0)
            return;
        if (QSystem::GetInstance()->deviceAutoLogin == 0)
            return;   // the host logs nothing in: nothing gets registered
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->MarkReady(event.ip, event.port, event.devId))
            return;
        int type = 0, subType = 0;
        CorvLogic::HostDeviceForSipKind(d->pool[d->ready.back()].info.devType, type, subType);
        CorvLogic::SimDeviceManager::Instance()->SimSetType(event.devId, type, subType);
        d->Kick();
    });

}

DialRegisterSipManager::~DialRegisterSipManager()
{
    Shutdown();
    delete d;
}

void DialRegisterSipManager::Shutdown()
{
    d->worker.Stop();
}

std::vector<CorvModel::VIDevNumInfo> DialRegisterSipManager::LoadDB()
{
    std::vector<CorvModel::VIDevNumInfo> records;
    CorvModel::VideoTalkDataManager::GetInstance()->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum, records);
    return records;
}

void DialRegisterSipManager::SetDialDevNumInfo(const std::vector<CorvModel::VIDevNumInfo>& pool)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const auto& info : pool) {
        if (info.importRejected)
            continue;   // never added, never reported
        d->waiting[AddressKey(info.ip, info.port)].push_back(d->pool.size());
        PoolEntry entry;
        entry.info = info;
        d->pool.push_back(entry);
    }
}

void DialRegisterSipManager::SetVDPInfo(int64_t devId, const std::string& number, const std::string& password)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.push_back(DialRegisterCall{"SetVDPInfo", devId, number, password, -1});
}

void DialRegisterSipManager::SetKDUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.push_back(DialRegisterCall{"SetKDUInfoEx", devId, number, password, kind});
}

void DialRegisterSipManager::SetKRUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.push_back(DialRegisterCall{"SetKRUInfoEx", devId, number, password, kind});
}

void DialRegisterSipManager::SetKMUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.push_back(DialRegisterCall{"SetKMUInfoEx", devId, number, password, kind});
}

void DialRegisterSipManager::SimSetChunkSize(int entries)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->chunkSize = entries < 1 ? 1 : entries;
}

void DialRegisterSipManager::SimSetReportDelayMs(int ms)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->delayMs = ms;
}

void DialRegisterSipManager::SimSetReportFilter(std::function<bool(const CorvModel::VIDevNumInfo&)> filter)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->filter = std::move(filter);
}

void DialRegisterSipManager::SimSetAutoReport(bool on)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->autoReport = on;
    d->Kick();
}

void DialRegisterSipManager::SimFlush()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->flushRequested = true;
    d->Kick();
}

size_t DialRegisterSipManager::SimPendingCount() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->Pending();
}

bool DialRegisterSipManager::SimWaitIdle(int timeoutMs)
{
    if (d->worker.OnWorkerThread())
        return false;
    // Device-added events reach the register on the device manager's thread.
    CorvLogic::SimDeviceManager::Instance()->SimWaitIdle();
    return d->worker.WaitIdle(timeoutMs < 0 ? 0 : timeoutMs);
}

std::vector<DialRegisterCall> DialRegisterSipManager::SimCalls() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->calls;
}

std::vector<std::vector<CorvModel::VIDevNumInfo>> DialRegisterSipManager::SimReports() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->reports;
}

void DialRegisterSipManager::SimReset()
{
    d->worker.Clear();   // a chunk going out finishes first
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        ++d->generation;
        d->ClearPool();
        d->calls.clear();
        d->reports.clear();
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
