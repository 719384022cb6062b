#include "sim/DeviceControl.h"

namespace HostSim {

namespace {
CorvLogic::SimDeviceManager* Engine()
{
    return CorvLogic::SimDeviceManager::Instance();
}
} // namespace

DeviceControl* DeviceControl::Instance()
{
    static DeviceControl control;
    return &control;
}

int64_t DeviceControl::AddDevice(const CorvLogic::SimDeviceSpec& desc, bool raiseEvent) { return Engine()->SimAddDevice(desc, raiseEvent); }
bool DeviceControl::RestoreDevice(int64_t devId, const CorvLogic::SimDeviceSpec& desc) { return Engine()->SimRestoreDevice(devId, desc); }
bool DeviceControl::RemoveDevice(int64_t devId, bool raiseEvent) { return Engine()->SimRemoveDevice(devId, raiseEvent); }
bool DeviceControl::ModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port, int result) { return Engine()->SimModifyDevice(devId, name, ip, port, result); }
bool DeviceControl::SetOnline(int64_t devId, bool online, bool raiseEvent) { return Engine()->SimSetOnline(devId, online, raiseEvent); }
bool DeviceControl::SetInTalk(int64_t devId, bool inTalk) { return Engine()->SimSetInTalk(devId, inTalk); }
bool DeviceControl::SetSubType(int64_t devId, int subType) { return Engine()->SimSetSubType(devId, subType); }
bool DeviceControl::SetType(int64_t devId, int type, int subType) { return Engine()->SimSetType(devId, type, subType); }
void DeviceControl::SetAddDeviceType(int type, int subType) { Engine()->SimSetAddDeviceType(type, subType); }
void DeviceControl::SetModifyResult(int result) { Engine()->SimSetModifyResult(result); }
void DeviceControl::SetAddDeviceRefused(bool refused) { Engine()->SimSetAddDeviceRefused(refused); }
bool DeviceControl::GetSpec(int64_t devId, CorvLogic::SimDeviceSpec& desc) const { return Engine()->SimGetSpec(devId, desc); }
int64_t DeviceControl::FindByAddress(const std::string& ip, int port) const { return Engine()->SimFindByAddress(ip, port); }
std::vector<int64_t> DeviceControl::DeviceIds() const { return Engine()->SimDeviceIds(); }
std::vector<CorvLogic::SimDeviceCall> DeviceControl::Calls() const { return Engine()->SimCalls(); }
void DeviceControl::RaiseEvent(const CorvLogicEvent& event) { Engine()->SimRaiseEvent(event); }
void DeviceControl::WaitIdle() { Engine()->SimWaitIdle(); }
int DeviceControl::LiveReferences() const { return Engine()->LiveReferences(); }
int DeviceControl::LiveReferences(int64_t devId) const { return Engine()->LiveReferences(devId); }
void DeviceControl::Reset() { Engine()->SimReset(); }

} // namespace HostSim
