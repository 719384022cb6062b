#include "sim/SipControl.h"

namespace HostSim {

namespace {
ZrSdk::CVideoIntercomServerCore* Engine()
{
    return ZrSdk::CVideoIntercomServerCore::Instance(0);
}
} // namespace

SipControl* SipControl::Instance()
{
    static SipControl control;
    return &control;
}

bool SipControl::SetRegistered(const std::string& number, bool registered, int delayMs, bool notify) { return Engine()->SimSetRegistered(number, registered, delayMs, notify); }
void SipControl::Notify(const std::string& number, bool registered, int delayMs) { Engine()->SimNotify(number, registered, delayMs); }
void SipControl::NotifyKind(int kind, int delayMs) { Engine()->SimNotifyKind(kind, delayMs); }
void SipControl::ScriptAddAnswer(int answer, int times) { Engine()->SimScriptAddAnswer(answer, times); }
bool SipControl::WaitIdle(int timeoutMs) { return Engine()->SimWaitIdle(timeoutMs); }
void SipControl::SetSipAddress(const std::string& ip, int port) { Engine()->SimSetSipAddress(ip, port); }
void SipControl::SetLocalIP(const std::string& ip) { Engine()->SimSetLocalIP(ip); }
void SipControl::SetClients(const std::map<int64_t, std::string>& clients) { Engine()->SimSetClients(clients); }
void SipControl::LoadFromStore() { Engine()->SimLoadFromStore(); }
std::vector<ZrSdk::SipNumberEntry> SipControl::Numbers() const { return Engine()->SimNumbers(); }
std::vector<ZrSdk::tagOPERATE_KMU_RULE_INFO> SipControl::Rules() const { return Engine()->SimRules(); }
std::vector<ZrSdk::tagOPERATE_KMU_RULE_INFO> SipControl::KmuRuleCalls() const { return Engine()->SimKmuRuleCalls(); }
std::vector<ZrSdk::tagSIP_NUMADNDEV_INFO> SipControl::SipDevCalls() const { return Engine()->SimSipDevCalls(); }
std::vector<ZrSdk::SipDeviceStatusCall> SipControl::StatusCalls() const { return Engine()->SimStatusCalls(); }
std::thread::id SipControl::ThreadId() const { return Engine()->SimThreadId(); }
size_t SipControl::CallbackCount() const { return Engine()->SimCallbackCount(); }
void SipControl::Reset() { Engine()->SimReset(); }

} // namespace HostSim
