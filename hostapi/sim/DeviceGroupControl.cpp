#include "sim/DeviceGroupControl.h"

namespace HostSim {

using CorvLogic::DeviceGroupState;

DeviceGroupControl* DeviceGroupControl::Instance()
{
    static DeviceGroupControl control;
    return &control;
}

int64_t DeviceGroupControl::AddGroup(const std::string& name, int64_t parentId)
{
    return DeviceGroupState::Of().AddGroup(name, parentId);
}

bool DeviceGroupControl::AssignDevice(int64_t devId, int64_t groupId)
{
    return DeviceGroupState::Of().AssignDevice(devId, groupId);
}

int64_t DeviceGroupControl::AddEmap(int64_t groupId, const std::string& name)
{
    return DeviceGroupState::Of().AddEmap(groupId, name);
}

void DeviceGroupControl::Reset()
{
    DeviceGroupState::Of().Reset();
}

} // namespace HostSim
