#include "systemcommon/DialRegisterSipManager.h"

#include "corvlogic/SimDeviceManager.h"
#include "corvlogic/SipKindDevice.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "systemcommon/DialRegisterState.h"
#include "systemcommon/QSystem.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <thread>

namespace {

std::string AddressKey(const std::string& ip, int port)
{
    return ip + '\n' + std::to_string(port);
}

} // namespace

using PoolEntry = DialRegisterState::PoolEntry;

DialRegisterState& DialRegisterState::Of()
{
    return *DialRegisterSipManager::GetInstance()->d;
}

size_t DialRegisterState::Pending() const
{
    size_t n = ready.size() + added.size();
    for (const auto& entry : waiting)
        n += entry.second.size();
    return n;
}

void DialRegisterState::ClearPool()
{
    pool.clear();
    waiting.clear();
    added.clear();
    ready.clear();
}

void DialRegisterState::PruneDone()
{
    if (ready.empty() && waiting.empty() && added.empty())
        pool.clear();
}

size_t DialRegisterState::TakeWaiting(const std::string& ip, int port)
{
    auto it = waiting.find(AddressKey(ip, port));
    if (it == waiting.end())
        return kNoEntry;
    const size_t index = it->second.front();
    it->second.pop_front();
    if (it->second.empty())
        waiting.erase(it);
    return index;
}

void DialRegisterState::Answered(const std::string& ip, int port, int64_t devId)
{
    const size_t index = TakeWaiting(ip, port);
    if (index == kNoEntry)
        return;
    if (devId >= 0) {
        added[devId] = index;
        return;
    }
    pool[index].done = true;
    PruneDone();
}

bool DialRegisterState::MarkReady(const std::string& ip, int port, int64_t devId)
{
    size_t index = kNoEntry;
    auto it = added.find(devId);
    if (it != added.end()) {
        index = it->second;
        added.erase(it);
    } else {
        index = TakeWaiting(ip, port);
    }
    if (index == kNoEntry)
        return false;
    PoolEntry& e = pool[index];
    e.ready = true;
    e.info.devId = devId;
    ready.push_back(index);
    return true;
}

void DialRegisterState::ReportChunk()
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
            r.online = CorvLogic::HostDeviceManager()->IsOnline(r.devId);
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
        reports.Add(records);
    if (ready.empty())
        flushRequested = false;   // a flush ends once everything ready went out
    PruneDone();
    Kick();
}

DialRegisterSipManager* DialRegisterSipManager::GetInstance()
{
    // Never destroyed: its thread may still run while the process ends.
    static DialRegisterSipManager* instance = new DialRegisterSipManager;
    return instance;
}

DialRegisterSipManager::DialRegisterSipManager() : d(new DialRegisterState(this))
{
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
    d->listener = CorvLogic::SimDeviceManager::Instance()->AddListener([this](const CorvLogicEvent& event) {
        if (event.code != EM_LOGIC_EVENT_DEVICE_ADDED || event.result != 0)
            return;
        if (QSystem::GetInstance()->deviceAutoLogin == 0)
            return;   // the host logs nothing in: nothing gets registered
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->MarkReady(event.ip, event.port, event.devId))
            return;
        int type = 0, subType = 0;
        CorvLogic::HostDeviceForSipKind(d->pool[d->ready.back()].info.devType, type, subType);
        CorvLogic::SimDeviceManager::Instance()->SetType(event.devId, type, subType);
        d->Kick();
    });
    d->addWatcher = CorvLogic::SimDeviceManager::Instance()->WatchAdds(
        [this](const std::string& ip, int port, int64_t devId) {
            std::lock_guard<std::mutex> lock(d->mutex);
            d->Answered(ip, port, devId);
        });
}

DialRegisterSipManager::~DialRegisterSipManager()
{
    CorvLogic::SimDeviceManager::Instance()->UnwatchAdds(d->addWatcher);
    CorvLogic::SimDeviceManager::Instance()->RemoveListener(d->listener);
    d->worker.Stop();
    delete d;
}

std::vector<CorvModel::VIDevNumInfo> DialRegisterSipManager::LoadDB()
{
    std::vector<CorvModel::VIDevNumInfo> records;
    LoadDB(records);
    return records;
}

bool DialRegisterSipManager::LoadDB(std::vector<CorvModel::VIDevNumInfo>& records)
{
    return CorvModel::VideoTalkDataManager::GetInstance()->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum,
                                                                         records);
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
    d->calls.Add(DialRegisterCall{"SetVDPInfo", devId, number, password, -1});
}

void DialRegisterSipManager::SetKDUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.Add(DialRegisterCall{"SetKDUInfoEx", devId, number, password, kind});
}

void DialRegisterSipManager::SetKRUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.Add(DialRegisterCall{"SetKRUInfoEx", devId, number, password, kind});
}

void DialRegisterSipManager::SetKMUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->calls.Add(DialRegisterCall{"SetKMUInfoEx", devId, number, password, kind});
}
