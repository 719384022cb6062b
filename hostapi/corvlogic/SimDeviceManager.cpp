/*
 * Answers the device manager interface from one process-wide DeviceManagerState that holds the
 * simulated devices, the recorded calls and the registered callbacks. Reads look a device up under
 * the state's mutex; ModifyDevice and AddDevice work under that mutex too, but post their event
 * after unlocking. Deliver passes an event first to the listeners, then to the observers. A second
 * mutex, listenerMutex, guards the listener and watcher maps and is not held while the callbacks
 * run. GetDevice hands out counted objects that go back to the same state for their answers until
 * Release deletes them.
 */
#include "corvlogic/SimDeviceManager.h"

#include "corvlogic/SipKindDevice.h"
#include "systemcommon/QSystem.h"

#include <algorithm>
#include <utility>

namespace CorvLogic {

namespace {

// Overwrites name, address and login together; type, sub-type, online and talk state stay as they
// were.
void SetAddress(SimDeviceSpec& desc, const std::string& name, const std::string& ip, int port, const std::string& user,
                const std::string& password)
{
    desc.name = name;
    desc.ip = ip;
    desc.port = port;
    desc.loginUser = user;
    desc.loginPassword = password;
}

// Derived from the id, so a device gets the same handle at every login: id 7 gives 100007 while
// online and -1 while offline.
int64_t LoginHandleFor(int64_t id, bool online)
{
    return online ? 100000 + id : -1;
}

DeviceManagerState& State()
{
    return DeviceManagerState::Of();
}

} // namespace

DeviceManagerState& DeviceManagerState::Of()
{
    // Never destroyed: host threads may still ask it while the process ends.
    static DeviceManagerState* state = new DeviceManagerState;
    return *state;
}

void DeviceManagerState::Deliver(const CorvLogicEvent& event)
{
    // The callbacks are copied under the lock and called without it, so a listener may add or
    // remove listeners without deadlocking on this non-recursive mutex. The price is that a
    // listener removed after the copy can still be called once more.
    std::vector<std::function<void(const CorvLogicEvent&)>> snapshot;
    {
        std::lock_guard<std::mutex> lock(listenerMutex);
        for (auto& entry : listeners)
            snapshot.push_back(entry.second);
    }
    for (auto& listener : snapshot)
        listener(event);
    // An online event goes to OnDeviceStateEvent alone; every other code goes to OnLogicEvent.
    observers.ForEach([&](ICorvLogicObserver* observer) {
        CorvLogicEvent copy = event;   // each observer gets its own record
        if (copy.code == EM_LOGIC_EVENT_DEVICE_ONLINE)
            observer->OnDeviceStateEvent(&copy);
        else
            observer->OnLogicEvent(&copy);
    });
}

// Runs on the thread that called AddDevice, and for refused adds too, where id is -1.
void DeviceManagerState::TellAddAnswer(const std::string& ip, int port, int64_t id)
{
    std::vector<AddAnswerWatcher> snapshot;
    {
        std::lock_guard<std::mutex> lock(listenerMutex);
        for (auto& entry : addWatchers)
            snapshot.push_back(entry.second);
    }
    for (auto& watcher : snapshot)
        watcher(ip, port, id);
}

CorvLogicEvent DeviceManagerState::EventFor(int code, int64_t id, const SimDeviceSpec& desc, int result)
{
    CorvLogicEvent event;
    event.code = code;
    event.result = result;
    event.devId = id;
    event.name = desc.name;
    event.online = desc.online;
    event.ip = desc.ip;
    event.port = desc.port;
    return event;
}

// Takes no lock itself: the caller holds mutex and uses the returned pointer only while holding
// it, since it points into the device map.
const DeviceManagerState::Device* DeviceManagerState::Find(int64_t id, bool includeRemoved) const
{
    auto it = devices.find(id);
    if (it == devices.end() || (it->second.removed && !includeRemoved))
        return nullptr;
    return &it->second;
}

// Removed devices are passed over, so their ip and port can be given to a new device.
int64_t DeviceManagerState::FindByAddress(const std::string& ip, int port) const
{
    for (const auto& entry : devices)
        if (!entry.second.removed && entry.second.desc.ip == ip && entry.second.desc.port == port)
            return entry.first;
    return -1;
}

// A device object handed out by GetDevice; reads the manager's current
// state, or the last state once the device is gone.
template <class Base>
class SimDeviceHandle : public Base
{
public:
    SimDeviceHandle(int64_t id, const SimDeviceSpec& desc) : m_id(id), m_last(desc) {}

    int64_t GetDeviceID() const override { return m_id; }
    std::string GetName() const override { return Current().name; }
    std::string GetIP() const override { return Current().ip; }
    int GetPort() const override { return Current().port; }
    int GetType() const override { return Current().type; }
    bool IsOnline() const override
    {
        // Looks up without removed devices, unlike Current, so a removed device counts as offline
        // even if its last record says online.
        std::lock_guard<std::mutex> lock(State().mutex);
        const DeviceManagerState::Device* device = State().Find(m_id, false);
        return device && device->desc.online;
    }
    int64_t GetLoginHandle() const override
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        const DeviceManagerState::Device* device = State().Find(m_id, false);
        return device ? LoginHandleFor(m_id, device->desc.online) : -1;
    }
    std::string GetLoginUser() const override { return Current().loginUser; }
    std::string GetLoginPassword() const override { return Current().loginPassword; }
    // Ends the object, so the caller must not touch it afterwards. Two GetDevice calls for id 3
    // leave its count at 2; the first Release makes it 1 and the second erases the entry.
    void Release() override
    {
        {
            DeviceManagerState& d = State();
            std::lock_guard<std::mutex> lock(d.mutex);
            if (--d.liveRefs[m_id] <= 0)
                d.liveRefs.erase(m_id);
            --d.liveTotal;
        }
        delete this;
    }
    int GetSubTypeImpl() const { return Current().subType; }

protected:
    ~SimDeviceHandle() override = default;

    // Refreshes m_last from the record, removed or not, and falls back to the last copy once the
    // record itself is gone. The copy returned is made while the mutex is still held, which also
    // guards m_last. Each getter locks separately, so two getters in a row can see different
    // states.
    SimDeviceSpec Current() const
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        const DeviceManagerState::Device* device = State().Find(m_id, true);
        if (device)
            m_last = device->desc;
        return m_last;
    }

    int64_t m_id;
    mutable SimDeviceSpec m_last;
};

class SimKduHandle : public SimDeviceHandle<IDeviceKDU>
{
public:
    using SimDeviceHandle<IDeviceKDU>::SimDeviceHandle;
    int GetSubType() const override { return GetSubTypeImpl(); }
};

SimDeviceManager* SimDeviceManager::Instance()
{
    // Never destroyed, like its state.
    static SimDeviceManager* instance = new SimDeviceManager;
    return instance;
}

SimDeviceManager::~SimDeviceManager() = default;

void SimDeviceManager::Shutdown()
{
    State().events.Stop(true);   // events already raised still reach the observers
}

bool SimDeviceManager::AddObserver(ICorvLogicObserver* observer)
{
    return observer && State().observers.Add(observer);
}

bool SimDeviceManager::RemoveObserver(ICorvLogicObserver* observer)
{
    // Matches by pointer identity.
    return State().observers.Remove([observer](ICorvLogicObserver* o) { return o == observer; });
}

IDevice* SimDeviceManager::GetDevice(int64_t devId)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    const DeviceManagerState::Device* device = d.Find(devId, false);
    if (!device)
        return nullptr;
    // Counted under the same lock as the lookup; Release takes both counts down again.
    ++d.liveRefs[devId];
    ++d.liveTotal;
    // The class is fixed here by the current type. A later SetType changes what GetType answers,
    // but not the class of an object already handed out.
    if (device->desc.type == EM_DEVICE_TYPE_KDU)
        return new SimKduHandle(devId, device->desc);
    return new SimDeviceHandle<IDevice>(devId, device->desc);
}

int SimDeviceManager::GetDeviceInfo(int64_t devId, tagDeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    // Removed devices are included; for an unknown id, info is left untouched.
    const DeviceManagerState::Device* device = State().Find(devId, true);
    if (!device)
        return -1;
    info.name = device->desc.name;
    info.ip = device->desc.ip;
    info.port = device->desc.port;
    info.loginUser = device->desc.loginUser;
    info.loginPassword = device->desc.loginPassword;
    return 0;
}

int SimDeviceManager::GetDeviceType(int64_t devId)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    const DeviceManagerState::Device* device = State().Find(devId, true);
    return device ? device->desc.type : -1;
}

bool SimDeviceManager::IsOnline(int64_t devId)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    const DeviceManagerState::Device* device = State().Find(devId, false);
    return device && device->desc.online;
}

bool SimDeviceManager::IsDeviceInTalk(int64_t devId)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    const DeviceManagerState::Device* device = State().Find(devId, false);
    return device && device->desc.inTalk;
}

int SimDeviceManager::ModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port,
                                   const std::string& user, const std::string& password, int flag1, int flag2)
{
    DeviceManagerState& d = State();
    CorvLogicEvent event;
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        // Recorded before the lookup, so a call for an unknown device is kept as well, though it
        // raises no event.
        d.calls.Add(SimDeviceCall{"ModifyDevice", devId, 0, name, ip, port, user, password, flag1, flag2});
        DeviceManagerState::Device* device = d.Live(devId);
        if (!device)
            return -1;
        // A nonzero scripted result leaves the device unchanged, yet the event is still posted,
        // carrying that result with the old name and address.
        result = d.modifyResult;
        if (result == 0)
            SetAddress(device->desc, name, ip, port, user, password);
        // Built while locked because device points into the shared map; after the unlock only this
        // copy is used.
        event = d.EventFor(EM_LOGIC_EVENT_DEVICE_MODIFIED, devId, device->desc, result);
    }
    d.Post(event);
    return result;
}

int SimDeviceManager::AddDevice(int kind, const std::string& name, const std::string& ip, int port,
                                const std::string& user, const std::string& password, int flag1, int flag2)
{
    DeviceManagerState& d = State();
    SimDeviceSpec desc;
    int64_t id = -1;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        // The address check and the insert share one lock, so two threads adding the same ip and
        // port cannot both succeed. A refusal uses up no id.
        if (!d.addRefused && d.FindByAddress(ip, port) < 0) {
            // The last two arguments name the device kind when they can.
            const bool typed = IsHostDeviceType(flag1);
            // Type and sub-type come from the same source: when flag1 is not a host type, flag2 is
            // ignored too and both defaults apply.
            desc.type = typed ? flag1 : d.addType;
            desc.subType = typed ? flag2 : d.addSubType;
            SetAddress(desc, name, ip, port, user, password);
            desc.online = QSystem::GetInstance()->deviceAutoLogin != 0;
            id = d.nextId++;
            d.devices[id].desc = desc;
        }
        // Recorded after the decision so that the entry carries the new id, or -1 when refused.
        d.calls.Add(SimDeviceCall{"AddDevice", id, kind, name, ip, port, user, password, flag1, flag2});
    }
    // Called after the unlock, so a watcher may query the manager, and before the event is posted,
    // so watchers learn the id first.
    d.TellAddAnswer(ip, port, id);
    if (id < 0)
        return -1;
    // Uses the local desc, not the map entry, and therefore needs no lock.
    d.Post(d.EventFor(EM_LOGIC_EVENT_DEVICE_ADDED, id, desc));
    return int(id);
}

int SimDeviceManager::AddListener(std::function<void(const CorvLogicEvent&)> listener)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.listenerMutex);
    // Listeners and add watchers draw handles from one counter, so no number is shared between
    // them; each must be removed through its own function.
    const int handle = d.nextListener++;
    d.listeners[handle] = std::move(listener);
    return handle;
}

void SimDeviceManager::RemoveListener(int handle)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.listenerMutex);
    d.listeners.erase(handle);
}

int SimDeviceManager::WatchAdds(AddAnswerWatcher watcher)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.listenerMutex);
    const int handle = d.nextListener++;
    d.addWatchers[handle] = std::move(watcher);
    return handle;
}

void SimDeviceManager::UnwatchAdds(int handle)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.listenerMutex);
    d.addWatchers.erase(handle);
}

bool SimDeviceManager::SetType(int64_t devId, int type, int subType)
{
    return State().Update(devId, [&](DeviceManagerState::Device& device) {
        device.desc.type = type;
        device.desc.subType = subType;
    });
}

} // namespace CorvLogic
