#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "corvlogic/CallbackRegistry.h"
#include "corvlogic/DelayedWorker.h"
#include "corvlogic/Recording.h"
#include "sdk/IZRSDK.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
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

// The device-control function object (id 101) of the simulated SDK.
class SimDevControl : public IZRSDKFuncBase, public IZRSDKDevControl
{
public:
    int RegisterCallback(ZRSDKMsgCallBack callback, void* user) override;
    int UnregisterCallback(ZRSDKMsgCallBack callback, void* user) override;
    int SendTextMsg(int64_t devId, int64_t start, int64_t end, const char* theme, const char* content,
                    std::vector<std::string>* sipNumbers, const std::string& msgId) override;
    int SendAVMsg(int64_t devId, int64_t start, int64_t end, int playMode, std::vector<AdvertFileItem>* files,
                  const std::string& msgId) override;
};

// The simulated devices' side of the SDK: how each answers, what each holds,
// and the records; the simulation's controls (HostSim::SdkControl) change
// them. Answers go out on the SDK's own thread.
struct SdkState
{
    static SdkState& Of();

    using CallbackEntry = std::pair<ZRSDKMsgCallBack, void*>;
    struct Job
    {
        std::shared_ptr<ZRSDKCBMessage> message;
        bool devControl = false;
    };
    struct RoomConfig
    {
        std::string roomKey;
        std::string password;
    };

    HostSim::CallbackRegistry<CallbackEntry> configCallbacks;
    HostSim::CallbackRegistry<CallbackEntry> controlCallbacks;

    mutable std::mutex mutex;   // scripts, records, configs
    SdkDeviceScript defaultScript;
    std::map<int64_t, SdkDeviceScript> scripts;
    bool offlineSilent = false;
    int offlineError = -2;
    std::map<int64_t, RoomConfig> roomConfigs;
    HostSim::Recording<SdkRequest> requests;
    HostSim::Recording<SdkDelivery> deliveries;
    std::atomic<int> nextRequestId{0};
    std::atomic<bool> controlOffered{true};   // false plays a host without function 101

    SimDevControl control;

    void Deliver(const Job& job);
    void Schedule(std::shared_ptr<ZRSDKCBMessage> message, bool devControl, int delayMs)
    {
        worker.Schedule(Job{std::move(message), devControl}, delayMs);
    }
    // How the device answers: false = not at all; else errorCode and delay.
    bool AnswerFor(int64_t devId, int& errorCode, int& delayMs);
    void Record(SdkRequest request);

    // Last: its thread delivers through the members above.
    HostSim::DelayedWorker<Job> worker{[this](const Job& job) { Deliver(job); }};
};

// The simulated device SDK behind HostSdkDevConfig()/HostSdkFuncProvider().
// Devices are the simulated host devices: an offline or unknown device
// answers with the scripted offline error, or not at all when scripted
// silent.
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

    void Shutdown();   // stops the SDK thread (host exit)

private:
    SimSdk() = default;
    ~SimSdk() override;
};

} // namespace ZrSdk
