#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif
#include "videointercom/ServerCoreState.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace HostSim {

// Scripting and records of the simulated SIP server core: registrations as
// the devices would make them, the core's address, and every call the module
// made.
class SipControl
{
public:
    static SipControl* Instance();

    // Changes a number's registration and notifies (kind 0) on the core's
    // thread after delayMs (notify false: state only). false for an unknown number.
    bool SetRegistered(const std::string& number, bool registered, int delayMs = 0, bool notify = true);
    // Notifies any number (known or not) without changing state.
    void Notify(const std::string& number, bool registered, int delayMs = 0);
    void NotifyKind(int kind, int delayMs = 0);     // a notification of another kind
    // Devices registering by themselves: a newly numbered device, or one
    // coming online, registers delayMs later (when online then), one going
    // offline or deleted unregisters; each change notified. -1 (the default,
    // and after Reset) turns it off.
    void SetAutoRegister(int delayMs);
    // As after the server started: each held number registers when its
    // device is online and drops a registration kept from before when it is
    // not, firstDelayMs from now and stepMs apart, in the order the numbers
    // were added; each change is stored in the number's record and notified.
    void RegisterHeldNumbers(int firstDelayMs, int stepMs);
    // A storm: `count` notifications of the held numbers, in the order they
    // were added and round again, each with `registered`, queued without a
    // pause for the core's thread (the state is not changed). Answers how many were
    // queued (none without numbers).
    size_t ReplayStorm(size_t count, bool registered);
    // The next `times` adds (OperateOneSipDev, operate 0) answer `answer`
    // and store nothing.
    void ScriptAddAnswer(int answer, int times = 1);
    // The next `times` priority-rule calls (OperateKmuRule, any operate) are
    // refused: they answer `answer` (not 0) and change no rule; still recorded.
    void ScriptRuleAnswer(int answer, int times = 1);
    bool WaitIdle(int timeoutMs = 5000);
    void SetSipAddress(const std::string& ip, int port);
    void SetLocalIP(const std::string& ip);
    void SetClients(const std::map<int64_t, std::string>& clients);
    // Numbers and rules as the store holds them (start-up).
    void LoadFromStore();
    std::vector<ZrSdk::SipNumberEntry> Numbers() const;
    std::vector<ZrSdk::tagOPERATE_KMU_RULE_INFO> Rules() const;          // current rules
    // The calls as passed, the last RecordLimit() of each kind (100,000
    // unless set; 0 keeps none).
    std::vector<ZrSdk::tagOPERATE_KMU_RULE_INFO> KmuRuleCalls() const;   // OperateKmuRule
    std::vector<ZrSdk::tagSIP_NUMADNDEV_INFO> SipDevCalls() const;       // OperateOneSipDev
    std::vector<ZrSdk::SipDeviceStatusCall> StatusCalls() const;         // DeviceStatusChanged
    void SetRecordLimit(size_t calls);
    size_t RecordLimit() const;
    std::thread::id ThreadId() const;
    size_t CallbackCount() const;
    // Numbers, rules, records (the limit back to its default) and pending
    // notifications cleared; callbacks stay.
    void Reset();

private:
    SipControl() = default;
};

} // namespace HostSim
