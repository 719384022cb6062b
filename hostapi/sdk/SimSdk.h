#pragma once
#include "sdk/IZRSDK.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ZrSdk {

// A request as the simulated SDK received it (copies of everything passed).
struct SdkRequest
{
    std::string op;                   // "SetConfig", "GetConfig", "SendMailList", "SendCBMessage", "SendTextMsg", "SendAVMsg"
    int64_t devId = -1;
    int channel = 0;
    int configType = 0;               // SetConfig / GetConfig
    int requestId = 0;                // SetConfig's answer
    std::shared_ptr<IDevConfigEx> config;          // SetConfig
    std::shared_ptr<ZRSDKCBMessage> message;       // SendCBMessage
    std::shared_ptr<SynchroMailListInfo> mailList; // SendMailList
    int64_t start = 0;                // SendTextMsg / SendAVMsg
    int64_t end = 0;
    std::string theme;
    std::string content;
    std::vector<std::string> sipNumbers;
    bool sipNumbersGiven = false;
    int playMode = 0;
    std::vector<AdvertFileItem> files;
    std::string msgId;
    std::thread::id thread;           // the caller's thread
};

// How one simulated device answers.
struct SdkDeviceScript
{
    int errorCode = 0;      // 0 = success
    int delayMs = 20;
    bool silent = false;    // never answers
};

// A callback delivery as it happened (for tests).
struct SdkDelivery
{
    int code = 0;
    int64_t devId = -1;
    int requestId = 0;
    int errorCode = 0;
    std::thread::id thread;
};

// The simulated device SDK behind HostSdkDevConfig()/HostSdkFuncProvider().
// Devices are the simulated host devices (CorvLogic::SimDeviceManager): an
// offline or unknown device answers with SetOfflineErrorCode or, when
// SetOfflineSilent(true), not at all.
class SimSdk : public IZRSDKDevConfig, public IZRSDKFuncProvider
{
public:
    static SimSdk* Instance();

    // IZRSDKDevConfig (config answers 768/769 go to these callbacks)
    int RegisterCallback(ZRSDKMsgCallBack callback, void* user) override;
    int UnregisterCallback(ZRSDKMsgCallBack callback, void* user) override;
    int SetConfig(int devId, int channel, IDevConfigEx* config) override;
    int GetConfig(int64_t devId, int channel, int configType) override;
    int SendMailList(SynchroMailListInfo* info) override;
    int SendCBMessage(ZRSDKCBMessage* message) override;
    // IZRSDKFuncProvider
    IZRSDKFuncBase* GetFunction(int funcId) override;

    // --- scripting ---------------------------------------------------------
    void SetDefaultScript(const SdkDeviceScript& script);
    void SetDeviceScript(int64_t devId, const SdkDeviceScript& script);
    void SetOfflineSilent(bool silent);          // default false: answer with the offline error
    void SetOfflineErrorCode(int code);          // default -2
    // The configuration (type 8) an indoor monitor reports to GetConfig. A
    // successful SetConfig of type 8 replaces it.
    void SetDeviceRoomConfig(int64_t devId, const std::string& roomKey, const std::string& password);
    bool DeviceRoomConfig(int64_t devId, std::string& roomKey, std::string& password) const;
    // An indoor monitor reports a password changed on the device (11111),
    // delivered on the SDK thread after delayMs.
    void ReportPasswordChange(int64_t devId, const std::string& password, int delayMs = 0);
    // Delivers any message to the callbacks (devControl: to the function
    // object's callbacks instead of the configuration ones).
    void Deliver(const ZRSDKCBMessage& message, bool devControl, int delayMs = 0);
    // Whether GetFunction(101) answers the device-control object (default
    // true); false plays a host without it.
    void SetDeviceControlOffered(bool offered);

    // --- recording ---------------------------------------------------------
    std::vector<SdkRequest> Requests() const;
    std::vector<SdkRequest> Requests(const std::string& op) const;
    std::vector<SdkDelivery> Deliveries() const;
    void ClearRecords();
    // Blocks until every answer already due has been delivered (silent ones
    // excepted). false on timeout.
    bool WaitIdle(int timeoutMs = 5000);
    size_t PendingAnswers() const;
    std::thread::id SdkThreadId() const;
    size_t CallbackCount() const;      // both interfaces

    // Drops pending answers, scripts and records; callbacks stay registered.
    void Reset();
    void Shutdown();

    struct Impl;   // internal

private:
    SimSdk();
    ~SimSdk() override;
    Impl* d;
};

} // namespace ZrSdk
