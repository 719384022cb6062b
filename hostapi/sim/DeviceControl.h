#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif
#include "corvlogic/SimDeviceManager.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace HostSim {

// The hands of the tests and the demo on the simulated host devices: create,
// change and remove devices as the network would, script the device manager's
// answers and read what the module asked of it.
class DeviceControl
{
public:
    static DeviceControl* Instance();

    int64_t AddDevice(const CorvLogic::SimDeviceSpec& desc, bool raiseEvent = true);   // ids from 1
    // Re-creates a device under a known id (demo start-up); no event.
    bool RestoreDevice(int64_t devId, const CorvLogic::SimDeviceSpec& desc);
    bool RemoveDevice(int64_t devId, bool raiseEvent = true);
    bool ModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port, int result = 0);
    bool SetOnline(int64_t devId, bool online, bool raiseEvent = true);
    bool SetInTalk(int64_t devId, bool inTalk);
    bool SetSubType(int64_t devId, int subType);
    bool SetType(int64_t devId, int type, int subType);
    void SetAddDeviceType(int type, int subType);      // what AddDevice creates
    void SetModifyResult(int result);                  // ModifyDevice's answer and event result
    void SetAddDeviceRefused(bool refused);
    bool GetSpec(int64_t devId, CorvLogic::SimDeviceSpec& desc) const;
    int64_t FindByAddress(const std::string& ip, int port) const;   // -1 when none
    std::vector<int64_t> DeviceIds() const;            // ascending
    // The module's ModifyDevice / AddDevice calls, the last RecordLimit()
    // of them (100,000 unless set; 0 keeps none).
    std::vector<CorvLogic::SimDeviceCall> Calls() const;
    void SetRecordLimit(size_t calls);
    size_t RecordLimit() const;
    // Raises any event (e.g. a failed 1021) as the host would.
    void RaiseEvent(const CorvLogicEvent& event);
    // Blocks until every event raised so far has been delivered.
    void WaitIdle();
    // Device objects handed out by GetDevice and not yet released.
    int LiveReferences() const;
    int LiveReferences(int64_t devId) const;
    // Removes devices, tombstones, calls (the limit back to its default) and
    // scripts (no events); observers stay registered. Ids start from 1 again.
    void Reset();

private:
    DeviceControl() = default;
};

} // namespace HostSim
