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
