#include "sim/SdkControl.h"

namespace HostSim {

namespace {
ZrSdk::SimSdk* Engine()
{
    return ZrSdk::SimSdk::Instance();
}
} // namespace

SdkControl* SdkControl::Instance()
{
    static SdkControl control;
    return &control;
}

void SdkControl::SetDefaultScript(const ZrSdk::SdkDeviceScript& script) { Engine()->SetDefaultScript(script); }
void SdkControl::SetDeviceScript(int64_t devId, const ZrSdk::SdkDeviceScript& script) { Engine()->SetDeviceScript(devId, script); }
void SdkControl::SetOfflineSilent(bool silent) { Engine()->SetOfflineSilent(silent); }
void SdkControl::SetOfflineErrorCode(int code) { Engine()->SetOfflineErrorCode(code); }
void SdkControl::SetDeviceRoomConfig(int64_t devId, const std::string& roomKey, const std::string& password) { Engine()->SetDeviceRoomConfig(devId, roomKey, password); }
bool SdkControl::DeviceRoomConfig(int64_t devId, std::string& roomKey, std::string& password) const { return Engine()->DeviceRoomConfig(devId, roomKey, password); }
void SdkControl::ReportPasswordChange(int64_t devId, const std::string& password, int delayMs) { Engine()->ReportPasswordChange(devId, password, delayMs); }
void SdkControl::Deliver(const ZrSdk::ZRSDKCBMessage& message, bool devControl, int delayMs) { Engine()->Deliver(message, devControl, delayMs); }
void SdkControl::SetDeviceControlOffered(bool offered) { Engine()->SetDeviceControlOffered(offered); }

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
        Engine()->Deliver(result, true, delayMs);
    } else {
        ZrSdk::ZRSDKAVMsgResult result;
        fill(result, ZrSdk::EM_SDK_MSG_AVMSG_RESULT);
        result.msgId = msgId;
        Engine()->Deliver(result, true, delayMs);
    }
}

std::vector<ZrSdk::SdkRequest> SdkControl::Requests() const { return Engine()->Requests(); }
std::vector<ZrSdk::SdkRequest> SdkControl::Requests(const std::string& op) const { return Engine()->Requests(op); }
std::vector<ZrSdk::SdkDelivery> SdkControl::Deliveries() const { return Engine()->Deliveries(); }
void SdkControl::ClearRecords() { Engine()->ClearRecords(); }
bool SdkControl::WaitIdle(int timeoutMs) { return Engine()->WaitIdle(timeoutMs); }
size_t SdkControl::PendingAnswers() const { return Engine()->PendingAnswers(); }
std::thread::id SdkControl::SdkThreadId() const { return Engine()->SdkThreadId(); }
size_t SdkControl::CallbackCount() const { return Engine()->CallbackCount(); }
void SdkControl::Reset() { Engine()->Reset(); }

} // namespace HostSim
