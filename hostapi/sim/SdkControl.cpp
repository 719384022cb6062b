#include "sim/SdkControl.h"

#include <mutex>
#include <utility>

namespace HostSim {

namespace {

using ZrSdk::SdkState;

SdkState& State()
{
    return SdkState::Of();
}

} // namespace

SdkControl* SdkControl::Instance()
{
    static SdkControl control;
    return &control;
}

void SdkControl::SetDefaultScript(const ZrSdk::SdkDeviceScript& script)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().defaultScript = script;
}

void SdkControl::SetDeviceScript(int64_t devId, const ZrSdk::SdkDeviceScript& script)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().scripts[devId] = script;
}

void SdkControl::SetOfflineSilent(bool silent)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().offlineSilent = silent;
}

void SdkControl::SetOfflineErrorCode(int code)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().offlineError = code;
}

void SdkControl::SetDeviceRoomConfig(int64_t devId, const std::string& roomKey, const std::string& password)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().roomConfigs[devId] = SdkState::RoomConfig{roomKey, password};
}

bool SdkControl::DeviceRoomConfig(int64_t devId, std::string& roomKey, std::string& password) const
{
    std::lock_guard<std::mutex> lock(State().mutex);
    auto it = State().roomConfigs.find(devId);
    if (it == State().roomConfigs.end())
        return false;
    roomKey = it->second.roomKey;
    password = it->second.password;
    return true;
}

void SdkControl::ReportPasswordChange(int64_t devId, const std::string& password, int delayMs)
{
    {
        std::lock_guard<std::mutex> lock(State().mutex);
        State().roomConfigs[devId].password = password;
    }
    auto message = std::make_shared<ZrSdk::ZRSDKPasswordChangedMsg>();
    message->code = ZrSdk::EM_SDK_MSG_PASSWORD_CHANGED;
    message->kind = ZrSdk::EM_SDK_MSG_KIND_NOTIFY;
    message->devId = devId;
    message->password = password;
    State().Schedule(message, false, delayMs);
}

void SdkControl::Deliver(const ZrSdk::ZRSDKCBMessage& message, bool devControl, int delayMs)
{
    State().Schedule(std::shared_ptr<ZrSdk::ZRSDKCBMessage>(message.Clone()), devControl, delayMs);
}

void SdkControl::SetDeviceControlOffered(bool offered)
{
    State().controlOffered = offered;
}

void SdkControl::DeliverMessageResult(bool text, int64_t devId, int errorCode, const std::string& msgId, int delayMs)
{
    auto fill = [&](ZrSdk::ZRSDKCBMessage& m, int code) {
        m.code = code;
        m.kind = ZrSdk::EM_SDK_MSG_KIND_RESPONSE;
        m.devId = devId;
        m.errorCode = errorCode;
    };
    if (text) {
        ZrSdk::ZRSDKTextMsgResult result;
        fill(result, ZrSdk::EM_SDK_MSG_TEXTMSG_RESULT);
        result.msgId = msgId;
        Deliver(result, true, delayMs);
    } else {
        ZrSdk::ZRSDKAVMsgResult result;
        fill(result, ZrSdk::EM_SDK_MSG_AVMSG_RESULT);
        result.msgId = msgId;
        Deliver(result, true, delayMs);
    }
}

std::vector<ZrSdk::SdkRequest> SdkControl::Requests() const
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().requests.All();
}

std::vector<ZrSdk::SdkRequest> SdkControl::Requests(const std::string& op) const
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().requests.Where([&](const ZrSdk::SdkRequest& r) { return r.op == op; });
}

std::vector<ZrSdk::SdkDelivery> SdkControl::Deliveries() const
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().deliveries.All();
}

void SdkControl::ClearRecords()
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().requests.Clear();
    State().deliveries.Clear();
}

void SdkControl::SetRecordLimit(size_t entries)
{
    std::lock_guard<std::mutex> lock(State().mutex);
    State().requests.SetLimit(entries);
    State().deliveries.SetLimit(entries);
}

size_t SdkControl::RecordLimit() const
{
    std::lock_guard<std::mutex> lock(State().mutex);
    return State().requests.Limit();
}

bool SdkControl::WaitIdle(int timeoutMs)
{
    return State().worker.WaitIdle(timeoutMs < 0 ? 0 : timeoutMs);
}

size_t SdkControl::PendingAnswers() const
{
    return State().worker.Pending();
}

std::thread::id SdkControl::SdkThreadId() const
{
    return State().worker.ThreadId();
}

size_t SdkControl::CallbackCount() const
{
    return State().configCallbacks.Size() + State().controlCallbacks.Size();
}

void SdkControl::Reset()
{
    SdkState& d = State();
    d.worker.Clear();
    d.controlOffered = true;
    std::lock_guard<std::mutex> lock(d.mutex);
    d.defaultScript = ZrSdk::SdkDeviceScript();
    d.scripts.clear();
    d.offlineSilent = false;
    d.offlineError = -2;
    d.roomConfigs.clear();
    d.requests = HostSim::Recording<ZrSdk::SdkRequest>();
    d.deliveries = HostSim::Recording<ZrSdk::SdkDelivery>();
}

} // namespace HostSim
