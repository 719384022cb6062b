#pragma once
#include "corvlogic/IDeviceManager.h"

#include <cstdint>
#include <functional>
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
    // raises 1019. Its kind is (flag1, flag2) when flag1 is an
    // EM_DEVICE_TYPE (what the import parser hands on: type and door-station
    // sub-type), else SimSetAddDeviceType's (door station by default). Answers the new id, -1 when refused (an IP and
    // port already known, or scripted).
    int AddDevice(int kind, const std::string& name, const std::string& ip, int port, const std::string& user,
                  const std::string& password, int flag1, int flag2) override;

    // --- simulation --------------------------------------------------------
    int64_t SimAddDevice(const SimDeviceSpec& desc, bool raiseEvent = true);   // ids from 1
    // Re-creates a device under a known id (demo start-up); no event.
    bool SimRestoreDevice(int64_t devId, const SimDeviceSpec& desc);
    bool SimRemoveDevice(int64_t devId, bool raiseEvent = true);
    bool SimModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port, int result = 0);
    bool SimSetOnline(int64_t devId, bool online, bool raiseEvent = true);
    bool SimSetInTalk(int64_t devId, bool inTalk);
    bool SimSetSubType(int64_t devId, int subType);
    bool SimSetType(int64_t devId, int type, int subType);
    void SimSetAddDeviceType(int type, int subType);      // what AddDevice creates
    void SimSetModifyResult(int result);                  // ModifyDevice's answer and event result
    void SimSetAddDeviceRefused(bool refused);
    bool SimGetSpec(int64_t devId, SimDeviceSpec& desc) const;
    int64_t SimFindByAddress(const std::string& ip, int port) const;   // -1 when none
    std::vector<int64_t> SimDeviceIds() const;            // ascending
    std::vector<SimDeviceCall> SimCalls() const;
    // Raises any event (e.g. a failed 1021) as the host would.
    void SimRaiseEvent(const CorvLogicEvent& event);
    // Internal listeners of other simulated services, called on the event
    // thread before the observers.
    int SimAddListener(std::function<void(const CorvLogicEvent&)> listener);
    void SimRemoveListener(int handle);
    // Blocks until every event raised so far has been delivered.
    void SimWaitIdle();
    // Device objects handed out by GetDevice and not yet released.
    int LiveReferences() const;
    int LiveReferences(int64_t devId) const;
    // Removes devices, tombstones, calls and scripts (no events); observers
    // stay registered. Ids start from 1 again.
    void SimReset();
    void Shutdown();   // stops the event thread (host exit)

    struct Impl;   // internal

private:
    SimDeviceManager();
    ~SimDeviceManager() override;
    Impl* d;
};

} // namespace CorvLogic
