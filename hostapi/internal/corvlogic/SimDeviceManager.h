#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "corvlogic/CallbackRegistry.h"
#include "corvlogic/DelayedWorker.h"
#include "corvlogic/IDeviceManager.h"
#include "corvlogic/Recording.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace CorvLogic {

// A simulated host device, as the tests and the demo create it.
struct SimDeviceSpec
{
    int type = EM_DEVICE_TYPE_KDU;         // EM_DEVICE_TYPE
    int subType = EM_KDU_SUBTYPE_UNIT;     // door stations only
    std::string name;
    std::string ip;
    int port = 8000;
    std::string loginUser = "admin";
    std::string loginPassword;
    bool online = true;
    bool inTalk = false;
};

// Recorded ModifyDevice / AddDevice calls (the module's writes).
struct SimDeviceCall
{
    std::string op;          // "ModifyDevice" or "AddDevice"
    int64_t devId = -1;      // ModifyDevice: the device; AddDevice: the new id (-1 when refused)
    int kind = 0;            // AddDevice's first argument
    std::string name;
    std::string ip;
    int port = 0;
    std::string user;
    std::string password;
    int flag1 = 0;
    int flag2 = 0;
};

// Told of an AddDevice answer: the address asked for and the new id, -1
// when the host refused it.
using AddAnswerWatcher = std::function<void(const std::string& ip, int port, int64_t id)>;

// The simulated devices and how the manager answers; the simulation's
// controls (HostSim::DeviceControl) change them.
struct DeviceManagerState
{
    static DeviceManagerState& Of();

    struct Device
    {
        SimDeviceSpec desc;
        bool removed = false;
    };

    mutable std::mutex mutex;
    std::map<int64_t, Device> devices;    // removed ones stay as tombstones
    int64_t nextId = 1;
    std::map<int64_t, int> liveRefs;
    int liveTotal = 0;
    HostSim::Recording<SimDeviceCall> calls;
    int addType = EM_DEVICE_TYPE_KDU;
    int addSubType = EM_KDU_SUBTYPE_UNIT;
    int modifyResult = 0;
    bool addRefused = false;

    HostSim::CallbackRegistry<ICorvLogicObserver*> observers;
    std::mutex listenerMutex;
    std::map<int, std::function<void(const CorvLogicEvent&)>> listeners;
    std::map<int, AddAnswerWatcher> addWatchers;
    int nextListener = 1;

    // To the listeners, then to every observer, on the event thread.
    void Deliver(const CorvLogicEvent& event);
    // To the add watchers, on the caller's thread, with no lock held.
    void TellAddAnswer(const std::string& ip, int port, int64_t id);
    void Post(const CorvLogicEvent& event) { events.Schedule(event); }
    static CorvLogicEvent EventFor(int code, int64_t id, const SimDeviceSpec& desc, int result = 0);
    // Under the mutex: the device (null when unknown or, unless
    // includeRemoved, removed).
    const Device* Find(int64_t id, bool includeRemoved) const;
    Device* Live(int64_t id) { return const_cast<Device*>(Find(id, false)); }
    int64_t FindByAddress(const std::string& ip, int port) const;   // under the mutex; -1 when none

    // Changes a device still present, under the lock; false when none.
    template <class F>
    bool Update(int64_t id, F change)
    {
        std::lock_guard<std::mutex> lock(mutex);
        Device* device = Live(id);
        if (!device)
            return false;
        change(*device);
        return true;
    }

    // Last: its thread delivers through the members above. Without delays
    // the events go out in the order they were raised.
    HostSim::DelayedWorker<CorvLogicEvent> events{[this](const CorvLogicEvent& event) { Deliver(event); }};
};

// The host device manager stand-in. Events 1019/1020/1021 reach observers'
// OnLogicEvent, 1041 OnDeviceStateEvent, always on the manager's own event
// thread and in the order they were raised.
//
// A removed device keeps answering GetDeviceInfo and GetDeviceType (the
// module reads the IP of a deleted device when handling 1020); GetDevice and
// IsOnline no longer know it.
class SimDeviceManager : public IDeviceManager
{
public:
    static SimDeviceManager* Instance();

    bool AddObserver(ICorvLogicObserver* observer) override;
    bool RemoveObserver(ICorvLogicObserver* observer) override;
    IDevice* GetDevice(int64_t devId) override;
    int GetDeviceInfo(int64_t devId, tagDeviceInfo& info) override;
    int GetDeviceType(int64_t devId) override;
    bool IsOnline(int64_t devId) override;
    bool IsDeviceInTalk(int64_t devId) override;
    // Changes the device and raises 1021 (result 0) unless scripted to fail.
    int ModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port, const std::string& user,
                     const std::string& password, int flag1, int flag2) override;
    // Creates a device, online while QSystem::deviceAutoLogin is on, and
    // raises 1019. Its kind is (flag1, flag2) when flag1 is an EM_DEVICE_TYPE
    // (what the import parser hands on: type and door-station sub-type), else
    // the scripted type (door station by default). Answers the new id, -1
    // when refused (an IP and port already known, or scripted).
    int AddDevice(int kind, const std::string& name, const std::string& ip, int port, const std::string& user,
                  const std::string& password, int flag1, int flag2) override;

    // Listeners of the other simulated services, called on the event thread
    // before the observers.
    int AddListener(std::function<void(const CorvLogicEvent&)> listener);
    void RemoveListener(int handle);
    // Watchers of AddDevice's answers, called on the caller's thread before
    // AddDevice returns (and before a new device's 1019 is raised), so that
    // a service waiting for a device at an address hears of a refusal too,
    // which raises no event.
    int WatchAdds(AddAnswerWatcher watcher);
    void UnwatchAdds(int handle);
    // A device the host re-typed (an imported one once it logged in).
    bool SetType(int64_t devId, int type, int subType);
    void Shutdown();   // stops the event thread (host exit)

private:
    SimDeviceManager() = default;
    ~SimDeviceManager() override;
};

} // namespace CorvLogic
