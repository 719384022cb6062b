#pragma once
#include "sdk/ZrSdkTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace ZrSdk {

enum EM_SIPNUM_OPERATE
{
    EM_SIPNUM_ADD = 0,
    EM_SIPNUM_DELETE = 1,
    EM_SIPNUM_MODIFY = 2,
    EM_SIPNUM_QUERY = 3,
};

enum EM_SIPRETURN_TYPE
{
    EM_SIPRETURN_OK = 0,
    EM_SIPRETURN_NUMBER_EXISTS = 1,
    EM_SIPRETURN_NOT_FOUND = 2,
    EM_SIPRETURN_DEVICE_NUMBERED = 3,
    EM_SIPRETURN_ADDED = 4,
    EM_SIPRETURN_BAD_REQUEST = 5,
};

enum EM_KMU_RULE_OPERATE
{
    EM_KMU_RULE_ADD = 0,
    EM_KMU_RULE_DELETE = 1,
    EM_KMU_RULE_MODIFY = 2,
};

struct tagSIP_NUMADNDEV_INFO
{
    std::string number;
    int type = EM_SIPDEV_NONE;      // EM_SIPDEV_TYPE; a query writes the stored kind here
    std::string password;
    std::string ip;
    int64_t devId = 0;
    int operate = EM_SIPNUM_ADD;    // EM_SIPNUM_OPERATE
    unsigned char reserved = 0;
    unsigned char changeFlag = 0;
};

struct tagOPERATE_KMU_RULE_INFO
{
    std::string oldName;
    std::string name;
    int32_t operate = EM_KMU_RULE_ADD;
    std::vector<std::string> buildings;
    std::vector<std::string> targetKeys;
};

// Payload of notification kind 0: a number's registration state.
struct tagSipRegisterNotify
{
    std::string number;                      // offset 0
    char reserved[64 - sizeof(std::string)] = {};
    unsigned char registered = 0;            // offset 64
};
static_assert(offsetof(tagSipRegisterNotify, registered) == 64, "registered flag must sit at offset 64");

enum EM_SERVER_NOTIFY_KIND
{
    EM_SERVER_NOTIFY_REGISTER = 0,
};

struct tagServerCallBackNotifyParam
{
    int kind = EM_SERVER_NOTIFY_REGISTER;
    void* data = nullptr;          // kind 0: tagSipRegisterNotify
};

typedef void (*VICallCallBack)(const tagServerCallBackNotifyParam& param, void* user);

struct ServerCoreState;   // the simulated core's numbers, rules and thread (the stand-in's internals)

// The SIP server core stand-in: numbers, priority rules and call targets.
// Notifications come from the core's own thread; GetDevIdForNum and the other
// queries are thread-safe and may be called from inside the callback.
class CVideoIntercomServerCore
{
public:
    static CVideoIntercomServerCore* Instance(int n = 0);

    // Add: 1 number exists, 3 device already numbered, 4 added. Delete (by
    // devId, or by number when devId is 0): 0 / 2. Query: 0 and the kind in
    // info.type when the number exists, else 2. Modify: like delete + add.
    int OperateOneSipDev(tagSIP_NUMADNDEV_INFO& info);
    int OperateKmuRule(tagOPERATE_KMU_RULE_INFO& info);     // recorded; 0 when applied, -1 when refused
    // Management stations: key (their number) -> device id; clients: 1 -> this client's key.
    bool GetKmuAndCvn(std::map<std::string, int64_t>& kmus, std::map<int64_t, std::string>& clients);
    bool GetDevIdForNum(const std::string& number, int64_t& devId);
    bool GetNumForDevId(int64_t devId, std::string& number);
    bool GetPriorityEnable(const std::string& buildingName);   // a rule covers the building
    bool GetPriorityEnableForDevID(int64_t devId);             // a rule calls the device
    std::string GetSipIp();
    int GetSipPort();
    std::string GetLocalIP();
    int DeviceStatusChanged(int id, const std::string& ip, int port, EM_SIPDEV_TYPE type, bool online);   // recorded

    int setVICallCallBack(VICallCallBack callback, void* user);
    // Returns only when no callback for `user` runs; none starts afterwards.
    int delVICallCallBack(void* user);

private:
    friend struct ServerCoreState;
    CVideoIntercomServerCore();
    ~CVideoIntercomServerCore();
    ServerCoreState* d;
};

} // namespace ZrSdk
