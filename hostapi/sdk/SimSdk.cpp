#include "sdk/SimSdk.h"

#include "corvlogic/IDeviceManager.h"

#include <utility>

namespace ZrSdk {

namespace {

using CallbackEntry = SdkState::CallbackEntry;

SdkState& State()
{
    return SdkState::Of();
}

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

// Records a device-control request and schedules the device's answer (fill
// sets what is particular to the result type).
template <class Result, class Fill>
void SendControl(const SdkRequest& request, int code, Fill fill)
{
    SdkState& d = State();
    d.Record(request);
    int errorCode = 0, delay = 0;
    if (!d.AnswerFor(request.devId, errorCode, delay))
        return;
    auto result = std::make_shared<Result>();
    result->code = code;
    result->kind = EM_SDK_MSG_KIND_RESPONSE;
    result->devId = request.devId;
    result->errorCode = errorCode;
    result->msgId = request.msgId;
    fill(*result);
    d.Schedule(result, true, delay);
}

} // namespace

SdkState& SdkState::Of()
{
    // Never destroyed: its thread may still run while the process ends.
    static SdkState* state = new SdkState;
    return *state;
}

void SdkState::Deliver(const Job& job)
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
            deliveries.Add(delivery);
        }
        entry.first(0, job.message.get(), entry.second);
    });
}

bool SdkState::AnswerFor(int64_t devId, int& errorCode, int& delayMs)
{
    const bool online = CorvLogic::HostDeviceManager()->IsOnline(devId);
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

void SdkState::Record(SdkRequest request)
{
    request.thread = std::this_thread::get_id();
    std::lock_guard<std::mutex> lock(mutex);
    requests.Add(std::move(request));
}

int SimDevControl::RegisterCallback(ZRSDKMsgCallBack callback, void* user)
{
    return callback && State().controlCallbacks.Add({callback, user}) ? 0 : -1;
}

int SimDevControl::UnregisterCallback(ZRSDKMsgCallBack callback, void* user)
{
    const CallbackEntry key{callback, user};
    return State().controlCallbacks.Remove([&](const CallbackEntry& e) { return e == key; }) ? 0 : -1;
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
    SendControl<ZRSDKTextMsgResult>(request, EM_SDK_MSG_TEXTMSG_RESULT, [](ZRSDKTextMsgResult&) {});
    return 0;
}

int SimDevControl::SendAVMsg(int64_t devId, int64_t start, int64_t end, int playMode, std::vector<AdvertFileItem>* files,
                             const std::string& msgId)
{
    SdkRequest request = ControlRequest("SendAVMsg", devId, start, end, msgId);
    request.playMode = playMode;
    if (files)
        request.files = *files;
    SendControl<ZRSDKAVMsgResult>(request, EM_SDK_MSG_AVMSG_RESULT,
                                  [playMode](ZRSDKAVMsgResult& result) { result.playMode = playMode; });
    return 0;
}

SimSdk* SimSdk::Instance()
{
    // Never destroyed, like its state.
    static SimSdk* instance = new SimSdk;
    return instance;
}

SimSdk::~SimSdk() = default;

void SimSdk::Shutdown()
{
    State().worker.Stop();
}

int SimSdk::RegisterCallback(ZRSDKMsgCallBack callback, void* user)
{
    return callback && State().configCallbacks.Add({callback, user}) ? 0 : -1;
}

int SimSdk::UnregisterCallback(ZRSDKMsgCallBack callback, void* user)
{
    const CallbackEntry key{callback, user};
    return State().configCallbacks.Remove([&](const CallbackEntry& e) { return e == key; }) ? 0 : -1;
}

int SimSdk::SetConfig(int devId, int channel, IDevConfigEx* config)
{
    if (!config)
        return -1;
    SdkState& d = State();
    SdkRequest request;
    request.op = "SetConfig";
    request.devId = devId;
    request.channel = channel;
    request.configType = config->GetConfigType();
    request.config.reset(config->Clone());
    request.requestId = ++d.nextRequestId;
    const int requestId = request.requestId;
    const std::shared_ptr<IDevConfigEx> copy = request.config;
    d.Record(request);

    int errorCode = 0, delay = 0;
    if (d.AnswerFor(devId, errorCode, delay)) {
        if (errorCode == 0 && copy->GetConfigType() == EM_DEVCONFIG_VDP_CONTROL) {
            auto* vdp = static_cast<DevConfigVDPControlEX*>(copy.get());
            std::lock_guard<std::mutex> lock(d.mutex);
            d.roomConfigs[devId] = SdkState::RoomConfig{vdp->roomKey, vdp->password};
        }
        auto reply = std::make_shared<ZRSDKCBMessage>();
        reply->code = EM_SDK_MSG_SETCONFIG;
        reply->kind = EM_SDK_MSG_KIND_RESPONSE;
        reply->requestId = requestId;
        reply->errorCode = errorCode;
        reply->devId = devId;
        d.Schedule(reply, false, delay);
    }
    return requestId;
}

int SimSdk::GetConfig(int64_t devId, int channel, int configType)
{
    SdkState& d = State();
    SdkRequest request;
    request.op = "GetConfig";
    request.devId = devId;
    request.channel = channel;
    request.configType = configType;
    d.Record(request);
    int errorCode = 0, delay = 0;
    if (!d.AnswerFor(devId, errorCode, delay))
        return 0;
    auto reply = std::make_shared<ZRSDKConfigMsg>();
    reply->code = EM_SDK_MSG_GETCONFIG;
    reply->kind = EM_SDK_MSG_KIND_RESPONSE;
    reply->devId = devId;
    reply->errorCode = errorCode;
    if (errorCode == 0 && configType == EM_DEVCONFIG_VDP_CONTROL) {
        std::lock_guard<std::mutex> lock(d.mutex);
        auto it = d.roomConfigs.find(devId);
        if (it != d.roomConfigs.end()) {
            auto* config = new DevConfigVDPControlEX;
            config->roomKey = it->second.roomKey;
            config->password = it->second.password;
            reply->config = config;
        }
    }
    d.Schedule(reply, false, delay);
    return 0;
}

int SimSdk::SendMailList(SynchroMailListInfo* info)
{
    if (!info)
        return -1;
    SdkRequest request;
    request.op = "SendMailList";
    request.mailList = std::make_shared<SynchroMailListInfo>(*info);
    State().Record(request);
    return 0;
}

int SimSdk::SendCBMessage(ZRSDKCBMessage* message)
{
    if (!message)
        return -1;
    SdkState& d = State();
    SdkRequest request;
    request.op = "SendCBMessage";
    request.devId = message->devId;
    request.message.reset(message->Clone());
    d.Record(request);
    if (message->code == EM_SDK_MSG_DEL_KDU_ROOM_PASSWORD && static_cast<DelKDURoomPasswordMsg*>(message)->clearAll) {
        std::lock_guard<std::mutex> lock(d.mutex);
        d.roomConfigs.erase(message->devId);
    }
    return 0;
}

IZRSDKFuncBase* SimSdk::GetFunction(int funcId)
{
    return funcId == EM_SDK_FUNC_DEVCONTROL && State().controlOffered ? &State().control : nullptr;
}

} // namespace ZrSdk
