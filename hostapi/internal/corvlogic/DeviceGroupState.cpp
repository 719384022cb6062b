/*
 * Holds the device groups and their e-maps in memory for the whole process. Each change is made
 * under m_mutex, which is released before Changed calls the listeners, so a listener can read
 * Groups() without a deadlock. Listeners have a mutex of their own, and calls that are refused
 * notify nobody.
 */
#include "corvlogic/DeviceGroupState.h"

#include <algorithm>

namespace CorvLogic {

namespace {
const char kDefaultGroupName[] = "Default Group";
} // namespace

DeviceGroupState& DeviceGroupState::Of()
{
    // Never destroyed: host threads may still ask it while the process ends.
    static DeviceGroupState* state = new DeviceGroupState;
    return *state;
}

DeviceGroupState::DeviceGroupState()
{
    m_groups.push_back(Group{kDefaultGroupId, 0, kDefaultGroupName, {}, {}});
}

// The caller holds m_mutex. The pointer goes into the vector, so adding a group or clearing the
// list makes it invalid.
DeviceGroupState::Group* DeviceGroupState::FindLocked(int64_t id)
{
    auto it = std::find_if(m_groups.begin(), m_groups.end(), [id](const Group& g) { return g.id == id; });
    return it == m_groups.end() ? nullptr : &*it;
}

std::vector<DeviceGroupState::Group> DeviceGroupState::Groups() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_groups;
}

int64_t DeviceGroupState::AddGroup(const std::string& name, int64_t parentId)
{
    int64_t id = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (parentId != 0 && !FindLocked(parentId))
            return -1;
        // Groups and e-maps draw from one counter: after a reset, a first group gets 2^40 + 1 and
        // an e-map added next 2^40 + 2.
        id = m_nextId++;
        m_groups.push_back(Group{id, parentId, name, {}, {}});
    }
    Changed();
    return id;
}

bool DeviceGroupState::AssignDevice(int64_t devId, int64_t groupId)
{
    if (devId <= 0 || devId >= kFirstDeviceGroupId)
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Group* target = FindLocked(groupId);
        if (!target)
            return false;
        // Taking the device out of every group first keeps it in at most one and avoids duplicates
        // when it is assigned again. The default group lists nothing, so for it the removal is the
        // whole move.
        for (Group& g : m_groups)
            g.deviceIds.erase(std::remove(g.deviceIds.begin(), g.deviceIds.end(), devId), g.deviceIds.end());
        if (groupId != kDefaultGroupId)
            target->deviceIds.push_back(devId);
    }
    Changed();
    return true;
}

int64_t DeviceGroupState::AddEmap(int64_t groupId, const std::string& name)
{
    int64_t id = -1;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        Group* group = FindLocked(groupId);
        if (!group)
            return -1;
        id = m_nextId++;
        group->emaps.push_back(Emap{id, name});
    }
    Changed();
    return id;
}

// Numbering starts over, so ids from before the reset can come back for other groups or e-maps.
// Listeners stay registered.
void DeviceGroupState::Reset()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_groups.clear();
        m_groups.push_back(Group{kDefaultGroupId, 0, kDefaultGroupName, {}, {}});
        m_nextId = kFirstDeviceGroupId + 1;
    }
    Changed();
}

int DeviceGroupState::AddListener(std::function<void()> listener)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    const int handle = m_nextListener++;
    m_listeners[handle] = std::move(listener);
    return handle;
}

void DeviceGroupState::RemoveListener(int handle)
{
    std::lock_guard<std::mutex> lock(m_listenerMutex);
    m_listeners.erase(handle);
}

// Calls copies without holding the listener mutex, so a listener may add or remove listeners; such
// changes count from the next round.
void DeviceGroupState::Changed()
{
    std::vector<std::function<void()>> snapshot;
    {
        std::lock_guard<std::mutex> lock(m_listenerMutex);
        for (auto& entry : m_listeners)
            snapshot.push_back(entry.second);
    }
    for (auto& listener : snapshot)
        listener();
}

} // namespace CorvLogic
