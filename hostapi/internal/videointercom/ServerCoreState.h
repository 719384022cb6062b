#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "corvlogic/CallbackRegistry.h"
#include "corvlogic/DelayedWorker.h"
#include "corvlogic/Recording.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "videointercom/SipNumberBook.h"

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
    };

    mutable std::mutex mutex;   // numbers, rules, records (never held across a callback)
    SipNumberBook numbers;
    std::deque<int> scriptedAddAnswers;   // answers of the next adds, which then store nothing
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
    void Schedule(const Notice& notice, int delayMs) { worker.Schedule(notice, delayMs); }
    // Under the mutex.
    std::map<std::string, int64_t> KmuKeys() const;

    // Last: its thread delivers through the members above.
    HostSim::DelayedWorker<Notice> worker{[this](const Notice& notice) { Deliver(notice); }};
};

} // namespace ZrSdk
