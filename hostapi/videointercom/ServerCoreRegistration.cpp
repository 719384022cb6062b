#include "videointercom/ServerCoreState.h"

#include "corvlogic/IDeviceManager.h"

#include <mutex>

// The simulated core's own registrations: numbered devices register a moment
// after they get their number or come online, and unregister when they go
// offline or are deleted, each notified from the core's thread.

namespace ZrSdk {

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
    std::lock_guard<std::mutex> lock(mutex);
    SipNumberEntry* entry = numbers.FindNumber(notice.number);
    if (!entry || entry->registered == notice.registered)
        return false;
    entry->registered = notice.registered;
    return true;
}

void ServerCoreState::ScheduleAutoRegistration(const std::string& number, bool registered)
{
    const int delay = autoRegisterMs.load();
    if (delay < 0)
        return;
    Notice notice;
    notice.number = number;
    notice.registered = registered;
    notice.apply = true;
    worker.Schedule(notice, delay);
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
