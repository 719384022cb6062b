#include "corvlogic/SimDeviceManager.h"

#include "corvlogic/CallbackRegistry.h"
#include "corvlogic/DelayedWorker.h"
#include "corvlogic/SipKindDevice.h"
#include "systemcommon/QSystem.h"

#include <algorithm>
#include <map>
#include <mutex>

namespace CorvLogic {

namespace {

struct DeviceState
{
    SimDeviceSpec desc;
    bool removed = false;
};

void SetAddress(SimDeviceSpec& desc, const std::string& name, const std::string& ip, int port, const std::string& user,
                const std::string& password)
{
    desc.name = name;
    desc.ip = ip;
    desc.port = port;
    desc.loginUser = user;
    desc.loginPassword = password;
}

int64_t LoginHandleFor(int64_t id, bool online)
{
    return online ? 100000 + id : -1;
}

} // namespace

struct SimDeviceManager::Impl
{
    mutable std::mutex mutex;
    std::map<int64_t, DeviceState> devices;    // removed ones stay as tombstones
    int64_t nextId = 1;
    std::map<int64_t, int> liveRefs;
    int liveTotal = 0;
    std::vector<SimDeviceCall> calls;
    int addType = EM_DEVICE_TYPE_KDU;
    int addSubType = EM_KDU_SUBTYPE_UNIT;
    int modifyResult = 0;
    bool addRefused = false;

    HostSim::CallbackRegistry<ICorvLogicObserver*> observers;
    std::mutex listenerMutex;
    std::map<int, std::function<void(const CorvLogicEvent&)>> listeners;
    int nextListener = 1;

    void Deliver(const CorvLogicEvent& event)
    {
        std::vector<std::function<void(const CorvLogicEvent&)>> snapshot;
        {
            std::lock_guard<std::mutex> lock(listenerMutex);
            for (auto& entry : listeners)
                snapshot.push_back(entry.second);
        }
        for (auto& listener : snapshot)
            listener(event);
        observers.ForEach([&](ICorvLogicObserver* observer) {
            CorvLogicEvent copy = event;   // each observer gets its own record
            if (copy.code == EM_LOGIC_EVENT_DEVICE_ONLINE)
                observer->OnDeviceStateEvent(&copy);
            else
                observer->OnLogicEvent(&copy);
        });
    }

    void Post(const CorvLogicEvent& event)
    {
        events.Schedule(event);
    }

    CorvLogicEvent EventFor(int code, int64_t id, const SimDeviceSpec& desc, int result = 0)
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

    const DeviceState* Find(int64_t id, bool includeRemoved) const
    {
        auto it = devices.find(id);
        if (it == devices.end() || (it->second.removed && !includeRemoved))
            return nullptr;
        return &it->second;
    }

    DeviceState* Live(int64_t id) { return const_cast<DeviceState*>(Find(id, false)); }

    int64_t FindByAddress(const std::string& ip, int port) const
    {
        for (const auto& entry : devices)
            if (!entry.second.removed && entry.second.desc.ip == ip && entry.second.desc.port == port)
                return entry.first;
        return -1;
    }

    // Changes a device still present, under the lock; false when none.
    template <class F>
    bool Update(int64_t id, F change)
    {
        std::lock_guard<std::mutex> lock(mutex);
        DeviceState* state = Live(id);
        if (!state)
            return false;
        change(*state);
        return true;
    }

    // Last: its thread delivers through the members above. Without delays
    // the events go out in the order they were raised.
    HostSim::DelayedWorker<CorvLogicEvent> events{[this](const CorvLogicEvent& event) { Deliver(event); }};
};

// A device object handed out by GetDevice; reads the manager's current
// state, or the last state once the device is gone.
template <class Base>
class SimDeviceHandle : public Base
{
public:
    SimDeviceHandle(SimDeviceManager::Impl* d, int64_t id, const SimDeviceSpec& desc) : m_d(d), m_id(id), m_last(desc) {}

    int64_t GetDeviceID() const override { return m_id; }
    std::string GetName() const override { return Current().name; }
    std::string GetIP() const override { return Current().ip; }
    int GetPort() const override { return Current().port; }
    int GetType() const override { return Current().type; }
    bool IsOnline() const override
    {
        std::lock_guard<std::mutex> lock(m_d->mutex);
        const DeviceState* state = m_d->Find(m_id, false);
        return state && state->desc.online;
    }
    int64_t GetLoginHandle() const override
    {
        std::lock_guard<std::mutex> lock(m_d->mutex);
        const DeviceState* state = m_d->Find(m_id, false);
        return state ? LoginHandleFor(m_id, state->desc.online) : -1;
    }
    std::string GetLoginUser() const override { return Current().loginUser; }
    std::string GetLoginPassword() const override { return Current().loginPassword; }
    void Release() override
    {
        {
            std::lock_guard<std::mutex> lock(m_d->mutex);
            if (--m_d->liveRefs[m_id] <= 0)
                m_d->liveRefs.erase(m_id);
            --m_d->liveTotal;
        }
        delete this;
    }
    int GetSubTypeImpl() const { return Current().subType; }

protected:
    ~SimDeviceHandle() override = default;

    SimDeviceSpec Current() const
    {
        std::lock_guard<std::mutex> lock(m_d->mutex);
        const DeviceState* state = m_d->Find(m_id, true);
        if (state)
            m_last = state->desc;
        return m_last;
    }

    SimDeviceManager::Impl* m_d;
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
    // Never destroyed: host threads may still ask it while the process ends.
    static SimDeviceManager* instance = new SimDeviceManager;
    return instance;
}

SimDeviceManager::SimDeviceManager() : d(new Impl)
{
}

SimDeviceManager::~SimDeviceManager()
{
    Shutdown();
    delete d;
}

void SimDeviceManager::Shutdown()
{
    d->events.Stop(true);   // events already raised still reach the observers
}

bool SimDeviceManager::AddObserver(ICorvLogicObserver* observer)
{
    return observer && d->observers.Add(observer);
}

bool SimDeviceManager::RemoveObserver(ICorvLogicObserver* observer)
{
    return d->observers.Remove([observer](ICorvLogicObserver* o) { return o == observer; });
}

IDevice* SimDeviceManager::GetDevice(int64_t devId)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const DeviceState* state = d->Find(devId, false);
    if (!state)
        return nullptr;
    ++d->liveRefs[devId];
    ++d->liveTotal;
    if (state->desc.type == EM_DEVICE_TYPE_KDU)
        return new SimKduHandle(d, devId, state->desc);
    return new SimDeviceHandle<IDevice>(d, devId, state->desc);
}

int SimDeviceManager::GetDeviceInfo(int64_t devId, tagDeviceInfo& info)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const DeviceState* state = d->Find(devId, true);
    if (!state)
        return -1;
    info.name = state->desc.name;
    info.ip = state->desc.ip;
    info.port = state->desc.port;
    info.loginUser = state->desc.loginUser;
    info.loginPassword = state->desc.loginPassword;
    return 0;
}

int SimDeviceManager::GetDeviceType(int64_t devId)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const DeviceState* state = d->Find(devId, true);
    return state ? state->desc.type : -1;
}

bool SimDeviceManager::IsOnline(int64_t devId)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const DeviceState* state = d->Find(devId, false);
    return state && state->desc.online;
}

bool SimDeviceManager::IsDeviceInTalk(int64_t devId)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const DeviceState* state = d->Find(devId, false);
    return state && state->desc.inTalk;
}

int SimDeviceManager::ModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port,
                                   const std::string& user, const std::string& password, int flag1, int flag2)
{
    CorvLogicEvent event;
    int result = 0;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->calls.push_back(SimDeviceCall{"ModifyDevice", devId, 0, name, ip, port, user, password, flag1, flag2});
        DeviceState* state = d->Live(devId);
        if (!state)
            return -1;
        result = d->modifyResult;
        if (result == 0)
            SetAddress(state->desc, name, ip, port, user, password);
        event = d->EventFor(EM_LOGIC_EVENT_DEVICE_MODIFIED, devId, state->desc, result);
    }
    d->Post(event);
    return result;
}

int SimDeviceManager::AddDevice(int kind, const std::string& name, const std::string& ip, int port,
                                const std::string& user, const std::string& password, int flag1, int flag2)
{
    SimDeviceSpec desc;
    int64_t id = -1;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        if (!d->addRefused && d->FindByAddress(ip, port) < 0) {
            // The last two arguments name the device kind when they can.
            const bool typed = IsHostDeviceType(flag1);
            desc.type = typed ? flag1 : d->addType;
            desc.subType = typed ? flag2 : d->addSubType;
            SetAddress(desc, name, ip, port, user, password);
            desc.online = QSystem::GetInstance()->deviceAutoLogin != 0;
            id = d->nextId++;
            d->devices[id].desc = desc;
        }
        d->calls.push_back(SimDeviceCall{"AddDevice", id, kind, name, ip, port, user, password, flag1, flag2});
    }
    if (id < 0)
        return -1;
    d->Post(d->EventFor(EM_LOGIC_EVENT_DEVICE_ADDED, id, desc));
    return int(id);
}

int64_t SimDeviceManager::SimAddDevice(const SimDeviceSpec& desc, bool raiseEvent)
{
    int64_t id;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        id = d->nextId++;
        d->devices[id].desc = desc;
    }
    if (raiseEvent)
        d->Post(d->EventFor(EM_LOGIC_EVENT_DEVICE_ADDED, id, desc));
    return id;
}

bool SimDeviceManager::SimRestoreDevice(int64_t devId, const SimDeviceSpec& desc)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    if (devId <= 0 || d->Live(devId))
        return false;
    d->devices[devId] = DeviceState{desc, false};
    d->nextId = std::max(d->nextId, devId + 1);
    return true;
}

bool SimDeviceManager::SimRemoveDevice(int64_t devId, bool raiseEvent)
{
    SimDeviceSpec desc;
    const bool found = d->Update(devId, [&](DeviceState& state) {
        state.removed = true;
        state.desc.online = false;
        desc = state.desc;
    });
    if (found && raiseEvent)
        d->Post(d->EventFor(EM_LOGIC_EVENT_DEVICE_DELETED, devId, desc));
    return found;
}

bool SimDeviceManager::SimModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port, int result)
{
    SimDeviceSpec desc;
    const bool found = d->Update(devId, [&](DeviceState& state) {
        if (result == 0) {
            state.desc.name = name;
            state.desc.ip = ip;
            state.desc.port = port;
        }
        desc = state.desc;
        // A refused change still reports what was asked for.
        desc.name = name;
        desc.ip = ip;
        desc.port = port;
    });
    if (found)
        d->Post(d->EventFor(EM_LOGIC_EVENT_DEVICE_MODIFIED, devId, desc, result));
    return found;
}

bool SimDeviceManager::SimSetOnline(int64_t devId, bool online, bool raiseEvent)
{
    SimDeviceSpec desc;
    const bool found = d->Update(devId, [&](DeviceState& state) {
        state.desc.online = online;
        desc = state.desc;
    });
    if (found && raiseEvent)
        d->Post(d->EventFor(EM_LOGIC_EVENT_DEVICE_ONLINE, devId, desc));
    return found;
}

bool SimDeviceManager::SimSetInTalk(int64_t devId, bool inTalk)
{
    return d->Update(devId, [&](DeviceState& state) { state.desc.inTalk = inTalk; });
}

bool SimDeviceManager::SimSetSubType(int64_t devId, int subType)
{
    return d->Update(devId, [&](DeviceState& state) { state.desc.subType = subType; });
}

bool SimDeviceManager::SimSetType(int64_t devId, int type, int subType)
{
    return d->Update(devId, [&](DeviceState& state) {
        state.desc.type = type;
        state.desc.subType = subType;
    });
}

void SimDeviceManager::SimSetAddDeviceType(int type, int subType)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->addType = type;
    d->addSubType = subType;
}

void SimDeviceManager::SimSetModifyResult(int result)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->modifyResult = result;
}

void SimDeviceManager::SimSetAddDeviceRefused(bool refused)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->addRefused = refused;
}

bool SimDeviceManager::SimGetSpec(int64_t devId, SimDeviceSpec& desc) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const DeviceState* state = d->Find(devId, false);
    if (!state)
        return false;
    desc = state->desc;
    return true;
}

int64_t SimDeviceManager::SimFindByAddress(const std::string& ip, int port) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->FindByAddress(ip, port);
}

std::vector<int64_t> SimDeviceManager::SimDeviceIds() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    std::vector<int64_t> ids;
    for (const auto& entry : d->devices)
        if (!entry.second.removed)
            ids.push_back(entry.first);
    return ids;
}

std::vector<SimDeviceCall> SimDeviceManager::SimCalls() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->calls;
}

void SimDeviceManager::SimRaiseEvent(const CorvLogicEvent& event)
{
    d->Post(event);
}

int SimDeviceManager::SimAddListener(std::function<void(const CorvLogicEvent&)> listener)
{
    std::lock_guard<std::mutex> lock(d->listenerMutex);
    const int handle = d->nextListener++;
    d->listeners[handle] = std::move(listener);
    return handle;
}

void SimDeviceManager::SimRemoveListener(int handle)
{
    std::lock_guard<std::mutex> lock(d->listenerMutex);
    d->listeners.erase(handle);
}

void SimDeviceManager::SimWaitIdle()
{
    d->events.WaitIdle();
}

int SimDeviceManager::LiveReferences() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->liveTotal;
}

int SimDeviceManager::LiveReferences(int64_t devId) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    auto it = d->liveRefs.find(devId);
    return it == d->liveRefs.end() ? 0 : it->second;
}

void SimDeviceManager::SimReset()
{
    SimWaitIdle();
    d->events.Clear();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->devices.clear();
    d->nextId = 1;
    d->calls.clear();
    d->addType = EM_DEVICE_TYPE_KDU;
    d->addSubType = EM_KDU_SUBTYPE_UNIT;
    d->modifyResult = 0;
    d->addRefused = false;
    // Live references are kept: a handle still held would otherwise be
    // released into a fresh count.
}

} // namespace CorvLogic
