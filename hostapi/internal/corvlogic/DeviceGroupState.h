#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace CorvLogic {

// Device ids stay far below this (the store keeps its ids under 2^31); the
// ids of groups and e-maps start at it, so the id a device-tree item carries
// names one of them only.
constexpr int64_t kFirstDeviceGroupId = int64_t(1) << 40;

// The host's device groups: the tree the host's device pickers show. The
// default group (kFirstDeviceGroupId, "Default Group") holds every device no
// other group holds; a device is in at most one group.
class DeviceGroupState
{
public:
    struct Emap
    {
        int64_t id = -1;
        std::string name;
    };
    struct Group
    {
        int64_t id = -1;
        int64_t parentId = 0;              // 0: a top-level group
        std::string name;
        std::vector<int64_t> deviceIds;    // the default group lists none: it takes the rest
        std::vector<Emap> emaps;
    };

    static DeviceGroupState& Of();
    static constexpr int64_t kDefaultGroupId = kFirstDeviceGroupId;

    // In creation order, the default group first.
    std::vector<Group> Groups() const;
    // A new group under a group (0: top level); -1 for an unknown parent.
    int64_t AddGroup(const std::string& name, int64_t parentId = 0);
    // Moves the device into the group (the default group: out of every
    // other); false for an unknown group or an id in the groups' range.
    bool AssignDevice(int64_t devId, int64_t groupId);
    int64_t AddEmap(int64_t groupId, const std::string& name);   // -1 for an unknown group
    // The default group alone again.
    void Reset();

    // Called after every change, on the changing thread, without the lock.
    int AddListener(std::function<void()> listener);
    void RemoveListener(int handle);

private:
    DeviceGroupState();
    Group* FindLocked(int64_t id);
    void Changed();

    mutable std::mutex m_mutex;
    std::vector<Group> m_groups;
    int64_t m_nextId = kFirstDeviceGroupId + 1;
    std::mutex m_listenerMutex;
    std::map<int, std::function<void()>> m_listeners;
    int m_nextListener = 1;
};

} // namespace CorvLogic
