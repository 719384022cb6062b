#pragma once
#include "sdk/ZrSdkTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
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

// A recorded DeviceStatusChanged call.
struct SipDeviceStatusCall
{
    int id = 0;
    std::string ip;
    int port = 0;
    int type = EM_SIPDEV_NONE;
    bool online = false;
};

// A number the core holds.
struct SipNumberEntry
{
    std::string number;
    int type = EM_SIPDEV_NONE;
    std::string password;
    std::string ip;
    int64_t devId = -1;
    bool registered = false;
};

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
    int OperateKmuRule(tagOPERATE_KMU_RULE_INFO& info);     // applied and recorded; 0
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

    // --- simulation --------------------------------------------------------
    // Changes a number's registration and notifies (kind 0) on the core's
    // thread after delayMs (notify false: state only). false for an unknown number.
    bool SimSetRegistered(const std::string& number, bool registered, int delayMs = 0, bool notify = true);
    // Notifies any number (known or not) without changing state.
    void SimNotify(const std::string& number, bool registered, int delayMs = 0);
    void SimNotifyKind(int kind, int delayMs = 0);     // a notification of another kind
    // The next `times` adds answer `answer` and store nothing (a refusal, or
    // an answer the core gives when it fails).
    void SimScriptAddAnswer(int answer, int times = 1);
    bool SimWaitIdle(int timeoutMs = 5000);
    void SimSetSipAddress(const std::string& ip, int port);
    void SimSetLocalIP(const std::string& ip);
    void SimSetClients(const std::map<int64_t, std::string>& clients);
    // Numbers and rules as the store holds them (start-up).
    void SimLoadFromStore();
    std::vector<SipNumberEntry> SimNumbers() const;
    std::vector<tagOPERATE_KMU_RULE_INFO> SimRules() const;          // current rules
    std::vector<tagOPERATE_KMU_RULE_INFO> SimKmuRuleCalls() const;   // every OperateKmuRule
    std::vector<tagSIP_NUMADNDEV_INFO> SimSipDevCalls() const;       // every OperateOneSipDev (as passed)
    std::vector<SipDeviceStatusCall> SimStatusCalls() const;
    std::thread::id SimThreadId() const;
    size_t SimCallbackCount() const;
    // Numbers, rules, records and pending notifications cleared; callbacks stay.
    void SimReset();
    void Shutdown();

private:
    CVideoIntercomServerCore();
    ~CVideoIntercomServerCore();
    struct Impl;
    Impl* d;
};

} // namespace ZrSdk
