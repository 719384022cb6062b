#include "sdk/SimSdk.h"

#include "corvlogic/CallbackRegistry.h"
#include "corvlogic/DelayedWorker.h"
#include "corvlogic/SimDeviceManager.h"

#include <atomic>
#include <map>
#include <mutex>
#include <utility>

namespace ZrSdk {

namespace {

using CallbackEntry = std::pair<ZRSDKMsgCallBack, void*>;

struct Job
{
    std::shared_ptr<ZRSDKCBMessage> message;
    bool devControl = false;
};

SdkRequest ControlRequest(const char* op, int64_t devId, int64_t start, int64_t end, const std::string& msgId)
{
    SdkRequest request;
    request.op = op;
    request.devId = devId;
    request.start = start;
    request.end = end;
    request.msgId = msgId;
    return request;
}

struct RoomConfig
{
    std::string roomKey;
    std::string password;
};

} // namespace

class SimDevControl : public IZRSDKFuncBase, public IZRSDKDevControl
{
public:
    explicit SimDevControl(SimSdk::Impl* d) : m_d(d) {}
    int RegisterCallback(ZRSDKMsgCallBack callback, void* user) override;
    int UnregisterCallback(ZRSDKMsgCallBack callback, void* user) override;
    int SendTextMsg(int64_t devId, int64_t start, int64_t end, const char* theme, const char* content,
                    std::vector<std::string>* sipNumbers, const std::string& msgId) override;
    int SendAVMsg(int64_t devId, int64_t start, int64_t end, int playMode, std::vector<AdvertFileItem>* files,
                  const std::string& msgId) override;

private:
    SimSdk::Impl* m_d;
};

struct SimSdk::Impl
{
    HostSim::CallbackRegistry<CallbackEntry> configCallbacks;
    HostSim::CallbackRegistry<CallbackEntry> controlCallbacks;

    mutable std::mutex mutex;   // scripts, records, configs
    SdkDeviceScript defaultScript;
    std::map<int64_t, SdkDeviceScript> scripts;
    bool offlineSilent = false;
    int offlineError = -2;
    std::map<int64_t, RoomConfig> roomConfigs;
    std::vector<SdkRequest> requests;
    std::vector<SdkDelivery> deliveries;
    std::atomic<int> nextRequestId{0};
    std::atomic<bool> controlOffered{true};

    SimDevControl control{this};

    void Deliver(const Job& job)
    {
        auto& registry = job.devControl ? controlCallbacks : configCallbacks;
        registry.ForEach([&](const CallbackEntry& entry) {
            {
                std::lock_guard<std::mutex> lock(mutex);
                SdkDelivery delivery;
                delivery.code = job.message->code;
                delivery.devId = job.message->devId;
                delivery.requestId = job.message->requestId;
                delivery.errorCode = job.message->errorCode;
                delivery.thread = std::this_thread::get_id();
                deliveries.push_back(delivery);
            }
            entry.first(0, job.message.get(), entry.second);
        });
    }

    void Schedule(std::shared_ptr<ZRSDKCBMessage> message, bool devControl, int delayMs)
    {
        worker.Schedule(Job{std::move(message), devControl}, delayMs);
    }

    // How the device answers: false = not at all; else errorCode and delay.
    bool AnswerFor(int64_t devId, int& errorCode, int& delayMs)
    {
        const bool online = CorvLogic::SimDeviceManager::Instance()->IsOnline(devId);
        std::lock_guard<std::mutex> lock(mutex);
        auto it = scripts.find(devId);
        const SdkDeviceScript script = it != scripts.end() ? it->second : defaultScript;
        delayMs = script.delayMs;
        if (!online) {
            errorCode = offlineError;
            return !offlineSilent;
        }
        errorCode = script.errorCode;
        return !script.silent;
    }

    void Record(SdkRequest request)
    {
        request.thread = std::this_thread::get_id();
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(std::move(request));
    }

    // Records a device-control request and schedules the device's answer
    // (fill sets what is particular to the result type).
    template <class Result, class Fill>
    void SendControl(const SdkRequest& request, int code, Fill fill)
    {
        Record(request);
        int errorCode = 0, delay = 0;
        if (!AnswerFor(request.devId, errorCode, delay))
            return;
        auto result = std::make_shared<Result>();
        result->code = code;
        result->kind = EM_SDK_MSG_KIND_RESPONSE;
        result->devId = request.devId;
        result->errorCode = errorCode;
        result->msgId = request.msgId;
        fill(*result);
        Schedule(result, true, delay);
    }

    // Last: its thread delivers through the members above.
    HostSim::DelayedWorker<Job> worker{[this](const Job& job) { Deliver(job); }};
};

int SimDevControl::RegisterCallback(ZRSDKMsgCallBack callback, void* user)
{
    return callback && m_d->controlCallbacks.Add({callback, user}) ? 0 : -1;
}

int SimDevControl::UnregisterCallback(ZRSDKMsgCallBack callback, void* user)
{
    const CallbackEntry key{callback, user};
    return m_d->controlCallbacks.Remove([&](const CallbackEntry& e) { return e == key; }) ? 0 : -1;
}

int SimDevControl::SendTextMsg(int64_t devId, int64_t start, int64_t end, const char* theme, const char* content,
                               std::vector<std::string>* sipNumbers, const std::string& msgId)
{
    SdkRequest request = ControlRequest("SendTextMsg", devId, start, end, msgId);
    request.theme = theme ? theme : "";
    request.content = content ? content : "";
    if (sipNumbers) {
        request.sipNumbers = *sipNumbers;
        request.sipNumbersGiven = true;
    }
    m_d->SendControl<ZRSDKTextMsgResult>(request, EM_SDK_MSG_TEXTMSG_RESULT, [](ZRSDKTextMsgResult&) {});
    return 0;
}

int SimDevControl::SendAVMsg(int64_t devId, int64_t start, int64_t end, int playMode, std::vector<AdvertFileItem>* files,
                             const std::string& msgId)
{
    SdkRequest request = ControlRequest("SendAVMsg", devId, start, end, msgId);
    request.playMode = playMode;
    if (files)
        request.files = *files;
    m_d->SendControl<ZRSDKAVMsgResult>(request, EM_SDK_MSG_AVMSG_RESULT,
                                       [playMode](ZRSDKAVMsgResult& result) { result.playMode = playMode; });
    return 0;
}

SimSdk* SimSdk::Instance()
{
    // Never destroyed: its thread may still run while the process ends.
    static SimSdk* instance = new SimSdk;
    return instance;
}

SimSdk::SimSdk() : d(new Impl)
{
}

SimSdk::~SimSdk()
{
    Shutdown();
    delete d;
}

void SimSdk::Shutdown()
{
    d->worker.Stop();
}

int SimSdk::RegisterCallback(ZRSDKMsgCallBack callback, void* user)
{
    return callback && d->configCallbacks.Add({callback, user}) ? 0 : -1;
}

int SimSdk::UnregisterCallback(ZRSDKMsgCallBack callback, void* user)
{
    const CallbackEntry key{callback, user};
    return d->configCallbacks.Remove([&](const CallbackEntry& e) { return e == key; }) ? 0 : -1;
}

int SimSdk::SetConfig(int devId, int channel, IDevConfigEx* config)
{
    if (!config)
        return -1;
    SdkRequest request;
    request.op = "SetConfig";
    request.devId = devId;
    request.channel = channel;
    request.configType = config->GetConfigType();
    request.config.reset(config->Clone());
    request.requestId = ++d->nextRequestId;
    const int requestId = request.requestId;
    const std::shared_ptr<IDevConfigEx> copy = request.config;
    d->Record(request);

    int errorCode = 0, delay = 0;
    if (d->AnswerFor(devId, errorCode, delay)) {
        if (errorCode == 0 && copy->GetConfigType() == EM_DEVCONFIG_VDP_CONTROL) {
            auto* vdp = static_cast<DevConfigVDPControlEX*>(copy.get());
            std::lock_guard<std::mutex> lock(d->mutex);
            d->roomConfigs[devId] = RoomConfig{vdp->roomKey, vdp->password};
        }
        auto reply = std::make_shared<ZRSDKCBMessage>();
        reply->code = EM_SDK_MSG_SETCONFIG;
        reply->kind = EM_SDK_MSG_KIND_RESPONSE;
        reply->requestId = requestId;
        reply->errorCode = errorCode;
        reply->devId = devId;
        d->Schedule(reply, false, delay);
    }
    return requestId;
}

int SimSdk::GetConfig(int64_t devId, int channel, int configType)
{
    SdkRequest request;
    request.op = "GetConfig";
    request.devId = devId;
    request.channel = channel;
    request.configType = configType;
    d->Record(request);
    int errorCode = 0, delay = 0;
    if (!d->AnswerFor(devId, errorCode, delay))
        return 0;
    auto reply = std::make_shared<ZRSDKConfigMsg>();
    reply->code = EM_SDK_MSG_GETCONFIG;
    reply->kind = EM_SDK_MSG_KIND_RESPONSE;
    reply->devId = devId;
    reply->errorCode = errorCode;
    if (errorCode == 0 && configType == EM_DEVCONFIG_VDP_CONTROL) {
        std::lock_guard<std::mutex> lock(d->mutex);
        auto it = d->roomConfigs.find(devId);
        if (it != d->roomConfigs.end()) {
            auto* config = new DevConfigVDPControlEX;
            config->roomKey = it->second.roomKey;
            config->password = it->second.password;
            reply->config = config;
        }
    }
    d->Schedule(reply, false, delay);
    return 0;
}

int SimSdk::SendMailList(SynchroMailListInfo* info)
{
    if (!info)
        return -1;
    SdkRequest request;
    request.op = "SendMailList";
    request.mailList = std::make_shared<SynchroMailListInfo>(*info);
    d->Record(request);
    return 0;
}

int SimSdk::SendCBMessage(ZRSDKCBMessage* message)
{
    if (!message)
        return -1;
    SdkRequest request;
    request.op = "SendCBMessage";
    request.devId = message->devId;
    request.message.reset(message->Clone());
    d->Record(request);
    if (message->code == EM_SDK_MSG_DEL_KDU_ROOM_PASSWORD && static_cast<DelKDURoomPasswordMsg*>(message)->clearAll) {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->roomConfigs.erase(message->devId);
    }
    return 0;
}

IZRSDKFuncBase* SimSdk::GetFunction(int funcId)
{
    return funcId == EM_SDK_FUNC_DEVCONTROL && d->controlOffered ? &d->control : nullptr;
}

void SimSdk::SetDefaultScript(const SdkDeviceScript& script)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->defaultScript = script;
}

void SimSdk::SetDeviceScript(int64_t devId, const SdkDeviceScript& script)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->scripts[devId] = script;
}

void SimSdk::SetOfflineSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->offlineSilent = silent;
}

void SimSdk::SetOfflineErrorCode(int code)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->offlineError = code;
}

void SimSdk::SetDeviceRoomConfig(int64_t devId, const std::string& roomKey, const std::string& password)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->roomConfigs[devId] = RoomConfig{roomKey, password};
}

bool SimSdk::DeviceRoomConfig(int64_t devId, std::string& roomKey, std::string& password) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    auto it = d->roomConfigs.find(devId);
    if (it == d->roomConfigs.end())
        return false;
    roomKey = it->second.roomKey;
    password = it->second.password;
    return true;
}

void SimSdk::ReportPasswordChange(int64_t devId, const std::string& password, int delayMs)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        d->roomConfigs[devId].password = password;
    }
    auto message = std::make_shared<ZRSDKPasswordChangedMsg>();
    message->code = EM_SDK_MSG_PASSWORD_CHANGED;
    message->kind = EM_SDK_MSG_KIND_NOTIFY;
    message->devId = devId;
    message->password = password;
    d->Schedule(message, false, delayMs);
}

void SimSdk::Deliver(const ZRSDKCBMessage& message, bool devControl, int delayMs)
{
    d->Schedule(std::shared_ptr<ZRSDKCBMessage>(message.Clone()), devControl, delayMs);
}

void SimSdk::SetDeviceControlOffered(bool offered)
{
    d->controlOffered = offered;
}

std::vector<SdkRequest> SimSdk::Requests() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->requests;
}

std::vector<SdkRequest> SimSdk::Requests(const std::string& op) const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    std::vector<SdkRequest> list;
    for (const SdkRequest& r : d->requests)
        if (r.op == op)
            list.push_back(r);
    return list;
}

std::vector<SdkDelivery> SimSdk::Deliveries() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->deliveries;
}

void SimSdk::ClearRecords()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->requests.clear();
    d->deliveries.clear();
}

bool SimSdk::WaitIdle(int timeoutMs)
{
    return d->worker.WaitIdle(timeoutMs < 0 ? 0 : timeoutMs);
}

size_t SimSdk::PendingAnswers() const
{
    return d->worker.Pending();
}

std::thread::id SimSdk::SdkThreadId() const
{
    return d->worker.ThreadId();
}

size_t SimSdk::CallbackCount() const
{
    return d->configCallbacks.Size() + d->controlCallbacks.Size();
}

void SimSdk::Reset()
{
    d->worker.Clear();
    d->controlOffered = true;
    std::lock_guard<std::mutex> lock(d->mutex);
    d->defaultScript = SdkDeviceScript();
    d->scripts.clear();
    d->offlineSilent = false;
    d->offlineError = -2;
    d->roomConfigs.clear();
    d->requests.clear();
    d->deliveries.clear();
}

} // namespace ZrSdk
