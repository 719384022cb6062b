#pragma once
#include "corvlogic/ICorvLogicObserver.h"

#include <cstdint>
#include <string>

// Type codes of the host device manager.
enum EM_DEVICE_TYPE
{
    EM_DEVICE_TYPE_KDU = 10,          // door station
    EM_DEVICE_TYPE_KMU = 11,          // management station
    EM_DEVICE_TYPE_KRU = 12,          // indoor monitor
    EM_DEVICE_TYPE_ACCESS = 13,       // access-control device
    EM_DEVICE_TYPE_VILLA = 30,        // -> SIP kind 4
    EM_DEVICE_TYPE_2ND_CONFIRM = 31,  // -> SIP kind 5
    EM_DEVICE_TYPE_APARTMENT = 32,    // -> SIP kind 6
};

// Sub-type a door station reports.
enum EM_KDU_SUBTYPE
{
    EM_KDU_SUBTYPE_DEFAULT = 0,
    EM_KDU_SUBTYPE_VILLA = 1,
    EM_KDU_SUBTYPE_UNIT = 2,
    EM_KDU_SUBTYPE_APARTMENT = 4,
    EM_KDU_SUBTYPE_2ND_CONFIRM = 5,
};

// Description of one host device. All texts are UTF-8.
struct tagDeviceInfo
{
    std::string name;
    std::string ip;
    int32_t port = 0;
    std::string loginUser;
    std::string loginPassword;
};

namespace CorvLogic {

// A host device. Reference-counted: every GetDevice is balanced by Release.
class IDevice
{
public:
    virtual int64_t GetDeviceID() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetIP() const = 0;
    virtual int GetPort() const = 0;
    virtual int GetType() const = 0;              // EM_DEVICE_TYPE
    virtual bool IsOnline() const = 0;
    virtual int64_t GetLoginHandle() const = 0;
    virtual std::string GetLoginUser() const = 0;
    virtual std::string GetLoginPassword() const = 0;
    virtual void Release() = 0;

protected:
    virtual ~IDevice() = default;
};

// A door station: the same device with its reported sub-type.
class IDeviceKDU : public IDevice
{
public:
    virtual int GetSubType() const = 0;           // EM_KDU_SUBTYPE
};

class IDeviceManager
{
public:
    virtual ~IDeviceManager() = default;

    virtual bool AddObserver(ICorvLogicObserver* observer) = 0;
    // Returns only when no callback to `observer` is running; none starts afterwards.
    virtual bool RemoveObserver(ICorvLogicObserver* observer) = 0;

    virtual IDevice* GetDevice(int64_t devId) = 0;                 // null when unknown
    virtual int GetDeviceInfo(int64_t devId, tagDeviceInfo& info) = 0;   // 0 when found
    virtual int GetDeviceType(int64_t devId) = 0;                  // EM_DEVICE_TYPE, -1 when unknown
    virtual bool IsOnline(int64_t devId) = 0;
    virtual bool IsDeviceInTalk(int64_t devId) = 0;
    virtual int ModifyDevice(int64_t devId, const std::string& name, const std::string& ip, int port,
                             const std::string& user, const std::string& password, int flag1, int flag2) = 0;
    virtual int AddDevice(int kind, const std::string& name, const std::string& ip, int port,
                          const std::string& user, const std::string& password, int flag1, int flag2) = 0;
};

// The host's device manager instance (what the host's service manager hands out).
IDeviceManager* HostDeviceManager();

} // namespace CorvLogic
