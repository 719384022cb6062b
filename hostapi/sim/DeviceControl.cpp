#include "sim/DeviceControl.h"

#include <algorithm>
#include <mutex>

namespace HostSim {

namespace {

using CorvLogic::DeviceManagerState;
using CorvLogic::SimDeviceSpec;
using Device = DeviceManagerState::Device;

DeviceManagerState& State()
{
    return DeviceManagerState::Of();
}

} // namespace

DeviceControl* DeviceControl::Instance()
{
    static DeviceControl control;
    return &control;
}

int64_t DeviceControl::AddDevice(const SimDeviceSpec& desc, bool raiseEvent)
{
    DeviceManagerState& d = State();
    int64_t id;
    {
        std::lock_guard<std::mutex> lock(d.mutex);
        id = d.nextId++;
        d.devices[id].desc = desc;
    }
    if (raiseEvent)
        d.Post(d.EventFor(EM_LOGIC_EVENT_DEVICE_ADDED, id, desc));
    return id;
}

bool DeviceControl::RestoreDevice(int64_t devId, const SimDeviceSpec& desc)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    if (devId <= 0 || d.Live(devId))
        return false;
    d.devices[devId] = Device{desc, false};
    d.nextId = std::max(d.nextId, devId + 1);
    return true;
}

bool DeviceControl::RemoveDevice(int64_t devId, bool raiseEvent)
{
    SimDeviceSpec desc;
    const bool found = State().Update(devId, [&](Device& device) {
        device.removed = true;
        device.desc.online = false;
        desc = device.desc;
    });
    if (found && raiseEvent)
        State().Post(DeviceManagerState::EventFor(EM_LOGIC_EVENT_DEVICE_DELETED, devId, desc));
    return found;
}

bool DeviceControl::ModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port, int result)
{
    SimDeviceSpec desc;
    const bool found = State().Update(devId, [&](Device& device) {
        if (result == 0) {
            device.desc.name = name;
            device.desc.ip = ip;
            device.desc.port = port;
        }
        desc = device.desc;
        // A refused change still reports what was asked for.
        desc.name = name;
        desc.ip = ip;
        desc.port = port;
    });
    if (found)
        State().Post(DeviceManagerState::EventFor(EM_LOGIC_EVENT_DEVICE_MODIFIED, devId, desc, result));
    return found;
}

bool DeviceControl::SetOnline(int64_t devId, bool online, bool raiseEvent)
{
    SimDeviceSpec desc;
    const bool found = State().Update(devId, [&](Device& device) {
        device.desc.online = online;
        desc = device.desc;
    });
    if (found && raiseEvent)
        State().Post(DeviceManagerState::EventFor(EM_LOGIC_EVENT_DEVICE_ONLINE, devId, desc));
    return found;
}

bool DeviceControl::SetInTalk(int64_t devId, bool inTalk)
{
    return State().Update(devId, [&](Device& device) { device.desc.inTalk = inTalk; });
}

bool DeviceControl::SetSubType(int64_t devId, int subType)
{
    return State().Update(devId, [&](Device& device) { device.desc.subType = subType; });
}

bool DeviceControl::SetType(int64_t devId, int type, int subType)
{
    return CorvLogic::SimDeviceManager::Instance()->SetType(devId, type, subType);
}

void DeviceControl::SetAddDeviceType(int type, int subType)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.addType = type;
    d.addSubType = subType;
}

void DeviceControl::SetModifyResult(int result)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.modifyResult = result;
}

void DeviceControl::SetAddDeviceRefused(bool refused)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.addRefused = refused;
}

bool DeviceControl::GetSpec(int64_t devId, SimDeviceSpec& desc) const
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    const Device* device = d.Find(devId, false);
    if (!device)
        return false;
    desc = device->desc;
    return true;
}

int64_t DeviceControl::FindByAddress(const std::string& ip, int port) const
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.FindByAddress(ip, port);
}

std::vector<int64_t> DeviceControl::DeviceIds() const
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    std::vector<int64_t> ids;
    for (const auto& entry : d.devices)
        if (!entry.second.removed)
            ids.push_back(entry.first);
    return ids;
}

std::vector<CorvLogic::SimDeviceCall> DeviceControl::Calls() const
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.calls.All();
}

void DeviceControl::SetRecordLimit(size_t calls)
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.calls.SetLimit(calls);
}

size_t DeviceControl::RecordLimit() const
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.calls.Limit();
}

void DeviceControl::RaiseEvent(const CorvLogicEvent& event)
{
    State().Post(event);
}

void DeviceControl::WaitIdle()
{
    State().events.WaitIdle();
}

int DeviceControl::LiveReferences() const
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    return d.liveTotal;
}

int DeviceControl::LiveReferences(int64_t devId) const
{
    DeviceManagerState& d = State();
    std::lock_guard<std::mutex> lock(d.mutex);
    auto it = d.liveRefs.find(devId);
    return it == d.liveRefs.end() ? 0 : it->second;
}

void DeviceControl::Reset()
{
    DeviceManagerState& d = State();
    WaitIdle();
    d.events.Clear();
    std::lock_guard<std::mutex> lock(d.mutex);
    d.devices.clear();
    d.nextId = 1;
    d.calls = HostSim::Recording<CorvLogic::SimDeviceCall>();
    d.addType = EM_DEVICE_TYPE_KDU;
    d.addSubType = EM_KDU_SUBTYPE_UNIT;
    d.modifyResult = 0;
    d.addRefused = false;
    // Live references are kept: a handle still held would otherwise be
    // released into a fresh count.
}

} // namespace HostSim
