#include "systemcommon/DialRegisterSipManager.h"

#include "corvlogic/SimDeviceManager.h"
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

// The host device a pool entry of this kind becomes.
void DeviceTypeForKind(int kind, int& type, int& subType)
{
    subType = EM_KDU_SUBTYPE_DEFAULT;
    switch (kind) {
    case 1:
        type = EM_DEVICE_TYPE_KRU;
        return;
    case 3:
        type = EM_DEVICE_TYPE_KMU;
        return;
    case 4:
        type = EM_DEVICE_TYPE_KDU;
        subType = EM_KDU_SUBTYPE_VILLA;
        return;
    case 5:
        type = EM_DEVICE_TYPE_KDU;
        subType = EM_KDU_SUBTYPE_2ND_CONFIRM;
        return;
    case 6:
        type = EM_DEVICE_TYPE_KDU;
        subType = EM_KDU_SUBTYPE_APARTMENT;
        return;
    default:
        type = EM_DEVICE_TYPE_KDU;
        subType = EM_KDU_SUBTYPE_UNIT;
        return;
    }
}

} // namespace

using PoolEntry = DialRegisterState::PoolEntry;

DialRegisterState& DialRegisterState::Of()
{
    return *DialRegisterSipManager::GetInstance()->d;
}

bool DialRegisterState::HasWork() const
{
    if (!autoReport && !flushRequested)
        return false;
    for (const PoolEntry& e : pool)
        if (e.ready && !e.done)
            return true;
    return false;
}

void DialRegisterState::ReportChunk()
{
    std::unique_lock<std::mutex> lock(mutex);
    if (!HasWork())
        return;
    std::vector<PoolEntry*> chunk;
    for (PoolEntry& e : pool) {
        if (!e.ready || e.done)
            continue;
        if (filter && !filter(e.info)) {
            e.done = true;
            continue;
        }
        chunk.push_back(&e);
        if (int(chunk.size()) >= std::max(1, chunkSize))
            break;
    }
    std::vector<CorvModel::VIDevNumInfo> records;
    for (PoolEntry* e : chunk) {
        e->done = true;
        records.push_back(e->info);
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
    bool more = false;
    for (const PoolEntry& e : pool)
        more = more || (e.ready && !e.done);
    if (!more)
        flushRequested = false;   // a flush ends once everything ready went out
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
        for (PoolEntry& e : d->pool) {
            if (e.ready || e.done || e.info.importRejected || e.info.ip != event.ip || e.info.port != event.port)
                continue;
            e.ready = true;
            e.info.devId = event.devId;
            int type = 0, subType = 0;
            DeviceTypeForKind(e.info.devType, type, subType);
            CorvLogic::SimDeviceManager::Instance()->SetType(event.devId, type, subType);
            break;
        }
        d->Kick();
    });

}

DialRegisterSipManager::~DialRegisterSipManager()
{
    d->worker.Stop();
    delete d;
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
        PoolEntry entry;
        entry.info = info;
        entry.done = info.importRejected;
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
