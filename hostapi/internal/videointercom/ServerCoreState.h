#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "corvlogic/CallbackRegistry.h"
#include "corvlogic/DelayedWorker.h"
#include "corvlogic/Recording.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "videointercom/SipNumberBook.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ZrSdk {

// A recorded DeviceStatusChanged call.
struct SipDeviceStatusCall
{
    int id = 0;
    std::string ip;
    int port = 0;
    int type = EM_SIPDEV_NONE;
    bool online = false;
};

// The simulated core: its numbers, rules and records, and the thread its
// notifications come from; the simulation's controls (HostSim::SipControl)
// change them.
struct ServerCoreState
{
    static ServerCoreState& Of();

    using CallbackEntry = std::pair<VICallCallBack, void*>;
    struct Notice
    {
        int kind = EM_SERVER_NOTIFY_REGISTER;
        std::string number;
        bool registered = false;
        // A registration the core makes itself: the number takes the state
        // when the notice is due (while still held, and for a registration
        // only while its device is online), notified only when it changed.
        bool apply = false;
    };

    mutable std::mutex mutex;   // numbers, rules, records (never held across a callback)
    SipNumberBook numbers;
    std::deque<int> scriptedAddAnswers;   // answers of the next adds, which then store nothing
    std::deque<int> scriptedRuleAnswers;  // answers of the next rule calls, which then change nothing
    std::vector<tagOPERATE_KMU_RULE_INFO> rules;
    HostSim::Recording<tagOPERATE_KMU_RULE_INFO> ruleCalls;
    HostSim::Recording<tagSIP_NUMADNDEV_INFO> sipDevCalls;
    HostSim::Recording<SipDeviceStatusCall> statusCalls;
    std::map<int64_t, std::string> clients{{1, "client-1"}};
    std::string sipIp = "192.168.10.2";
    int sipPort = 5060;
    std::string localIp = "192.168.10.2";

    HostSim::CallbackRegistry<CallbackEntry> callbacks;

    void Deliver(const Notice& notice);

    // --- devices registering by themselves -----------------------------------------
    // Delay after which a newly numbered device, or one coming online,
    // registers (and one going offline or deleted unregisters); -1: never.
    std::atomic<int> autoRegisterMs{-1};
    int deviceListener = 0;   // on the device manager, once auto-registration was first set
    // The notice's state applied, to the number and to its stored record (as
    // the host keeps it, so that a list read afterwards shows it); false when
    // nothing changed.
    bool Apply(const Notice& notice);
    // The number registering or not delayMs from now, as its device does it.
    void ScheduleRegistration(const std::string& number, bool registered, int delayMs);
    // Under the mutex: the device's numbers registering or not, when on.
    void ScheduleAutoRegistration(const std::string& number, bool registered);
    void OnDeviceEvent(int code, int64_t devId, bool online);
    void Schedule(const Notice& notice, int delayMs) { worker.Schedule(notice, delayMs); }
    // Under the mutex.
    std::map<std::string, int64_t> KmuKeys() const;

    // Last: its thread delivers through the members above.
    HostSim::DelayedWorker<Notice> worker{[this](const Notice& notice) { Deliver(notice); }};
};

} // namespace ZrSdk
