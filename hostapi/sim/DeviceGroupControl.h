#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif
#include "corvlogic/DeviceGroupState.h"

#include <cstdint>
#include <string>

namespace HostSim {

// The host's device groups as the tests and the demo arrange them: groups,
// which device is in which, e-maps. Every change makes the device trees
// rebuild.
class DeviceGroupControl
{
public:
    static DeviceGroupControl* Instance();

    int64_t DefaultGroup() const { return CorvLogic::DeviceGroupState::kDefaultGroupId; }
    int64_t AddGroup(const std::string& name, int64_t parentId = 0);   // -1 for an unknown parent
    bool AssignDevice(int64_t devId, int64_t groupId);
    int64_t AddEmap(int64_t groupId, const std::string& name);
    // The default group alone.
    void Reset();

private:
    DeviceGroupControl() = default;
};

} // namespace HostSim
