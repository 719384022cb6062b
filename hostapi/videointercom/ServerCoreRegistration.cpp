#include "videointercom/ServerCoreState.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/HostStore.h"
#include "corvmodel/VideoTalkDataManager.h"

#include <mutex>

// The simulated core's own registrations: numbered devices register a moment
// after they get their number or come online, and unregister when they go
// offline or are deleted, each stored in the number's record and notified
// from the core's thread.

namespace ZrSdk {

namespace {

// The record of the number takes the registration, as the host's register
// keeps it for the lists read later.
void StoreRegistration(const std::string& number, bool registered)
{
    auto* store = CorvModel::VideoTalkDataManager::GetInstance();
    // Read and written with no other store call in between.
    std::lock_guard<std::recursive_mutex> lock(CorvModel::HostStore::Instance()->Mutex());
    std::vector<CorvModel::VIDevNumInfo> records;
    if (!store->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum, records))
        return;
    for (CorvModel::VIDevNumInfo& record : records) {
        if (record.sipNumber != number)
            continue;
        if (record.sipRegistered != registered) {
            record.sipRegistered = registered;
            store->UpdateVIDevNum(record);
        }
        return;
    }
}

} // namespace

bool ServerCoreState::Apply(const Notice& notice)
{
    int64_t devId = -1;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const SipNumberEntry* entry = numbers.FindNumber(notice.number);
        if (!entry || entry->registered == notice.registered)
            return false;
        devId = entry->devId;
    }
    // Asked without the core's lock: the device manager has its own.
    if (notice.registered && !CorvLogic::HostDeviceManager()->IsOnline(devId))
        return false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        SipNumberEntry* entry = numbers.FindNumber(notice.number);
        if (!entry || entry->registered == notice.registered)
            return false;
        entry->registered = notice.registered;
    }
    // The store has its own lock; the core's is never held across it.
    StoreRegistration(notice.number, notice.registered);
    return true;
}

void ServerCoreState::ScheduleRegistration(const std::string& number, bool registered, int delayMs)
{
    Notice notice;
    notice.number = number;
    notice.registered = registered;
    notice.apply = true;
    worker.Schedule(notice, delayMs);
}

void ServerCoreState::ScheduleAutoRegistration(const std::string& number, bool registered)
{
    const int delay = autoRegisterMs.load();
    if (delay >= 0)
        ScheduleRegistration(number, registered, delay);
}

void ServerCoreState::OnDeviceEvent(int code, int64_t devId, bool online)
{
    bool registered = false;
    if (code == EM_LOGIC_EVENT_DEVICE_ONLINE)
        registered = online;
    else if (code != EM_LOGIC_EVENT_DEVICE_DELETED)
        return;
    std::lock_guard<std::mutex> lock(mutex);
    for (const SipNumberEntry& e : numbers.Entries())
        if (e.devId == devId)
            ScheduleAutoRegistration(e.number, registered);
}

} // namespace ZrSdk
