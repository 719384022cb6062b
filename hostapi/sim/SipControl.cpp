/*
 * Scripts and observes the simulated SIP core through the single state object that
 * ServerCoreState::Of() gives; SipControl keeps no data of its own. Numbers, rules, clients,
 * addresses, scripted answers and call records are read and written under that state's mutex, and
 * getters hand out copies. Notifications take another path: they go to Schedule with a delay,
 * after the lock has been let go where one was held. Clients should be set before LoadFromStore,
 * because rule targets are turned into keys at load time.
 */
#include "sim/SipControl.h"

#include "corvlogic/IDeviceManager.h"
#include "corvlogic/SimDeviceManager.h"
#include "corvmodel/VideoTalkDataManager.h"

#include <mutex>

namespace HostSim {

using namespace ZrSdk;

SipControl* SipControl::Instance()
{
    static SipControl control;
    return &control;
}

// The state changes at once and only the notice waits for delayMs, so Numbers() can show the new
// registration before a callback hears of it. An unknown number changes nothing and queues
// nothing.
bool SipControl::SetRegistered(const std::string& number, bool registered, int delayMs, bool notify)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    {
        // The inner scope ends the lock before Schedule is called; the entry pointer must not be
        // used after it, since the list may then change.
        std::lock_guard<std::mutex> lock(d->mutex);
        SipNumberEntry* it = d->numbers.FindNumber(number);
        if (!it)
            return false;
        it->registered = registered;
    }
    if (notify)
        d->Schedule(ServerCoreState::Notice{EM_SERVER_NOTIFY_REGISTER, number, registered}, delayMs);
    return true;
}

void SipControl::Notify(const std::string& number, bool registered, int delayMs)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    d->Schedule(ServerCoreState::Notice{EM_SERVER_NOTIFY_REGISTER, number, registered}, delayMs);
}

void SipControl::NotifyKind(int kind, int delayMs)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    d->Schedule(ServerCoreState::Notice{kind, std::string(), false}, delayMs);
}

void SipControl::SetAutoRegister(int delayMs)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    // Any negative delay is stored as -1, the one value that means off.
    d->autoRegisterMs = delayMs < 0 ? -1 : delayMs;
    std::lock_guard<std::mutex> lock(d->mutex);
    // The listener is added once and stays. Calls with 200, then -1, then 50 install it on the
    // first call only; the later ones just change the delay it works with.
    if (delayMs < 0 || d->deviceListener)
        return;
    d->deviceListener = CorvLogic::SimDeviceManager::Instance()->AddListener([d](const CorvLogicEvent& event) {
        d->OnDeviceEvent(event.code, event.devId, event.online);
    });
}

void SipControl::RegisterHeldNumbers(int firstDelayMs, int stepMs)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    // Numbers and device ids are copied out so that the loop below runs without the lock.
    std::vector<std::pair<std::string, int64_t>> held;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        for (const SipNumberEntry& e : d->numbers.Entries())
            held.emplace_back(e.number, e.devId);
    }
    // Asked without the core's lock: the device manager has its own.
    int delay = firstDelayMs < 0 ? 0 : firstDelayMs;
    for (const auto& number : held) {
        // Whether the device is online is asked now, at the call, and not when the delay has
        // passed. With firstDelayMs 100 and stepMs 50, three numbers get 100, 150 and 200 ms;
        // negative values count as 0.
        d->ScheduleRegistration(number.first, CorvLogic::HostDeviceManager()->IsOnline(number.second), delay);
        delay += stepMs < 0 ? 0 : stepMs;
    }
}

size_t SipControl::ReplayStorm(size_t count, bool registered)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::vector<std::string> numbers;
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        for (const SipNumberEntry& e : d->numbers.Entries())
            numbers.push_back(e.number);
    }
    // Without this return the modulo below would divide by zero.
    if (numbers.empty())
        return 0;
    // With numbers A, B, C and a count of 5 the queue gets A, B, C, A, B.
    for (size_t i = 0; i < count; ++i)
        d->Schedule(ServerCoreState::Notice{EM_SERVER_NOTIFY_REGISTER, numbers[i % numbers.size()], registered}, 0);
    return count;
}

void SipControl::ScriptAddAnswer(int answer, int times)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    // Answers add up over calls: (5, 2) followed by (7, 1) leaves 5, 5, 7. A times of 0 or less
    // adds nothing.
    for (int i = 0; i < times; ++i)
        d->scriptedAddAnswers.push_back(answer);
}

void SipControl::ScriptRuleAnswer(int answer, int times)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    // Kept in a list apart from the add answers, so scripting one kind of call does not disturb
    // the other.
    for (int i = 0; i < times; ++i)
        d->scriptedRuleAnswers.push_back(answer);
}

bool SipControl::WaitIdle(int timeoutMs)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    return d->worker.WaitIdle(timeoutMs < 0 ? 0 : timeoutMs);
}

void SipControl::SetSipAddress(const std::string& ip, int port)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    // Address and port change under one lock, so a reader holding the mutex cannot see a new
    // address with an old port.
    std::lock_guard<std::mutex> lock(d->mutex);
    d->sipIp = ip;
    d->sipPort = port;
}

void SipControl::SetLocalIP(const std::string& ip)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->localIp = ip;
}

void SipControl::SetClients(const std::map<int64_t, std::string>& clients)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    // Replaces the whole map. Rules already loaded keep the keys they were given.
    d->clients = clients;
}

void SipControl::LoadFromStore()
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::vector<CorvModel::VIDevNumInfo> records;
    std::vector<CorvModel::VIPriorityRuleInfo> rules;
    auto* store = CorvModel::VideoTalkDataManager::GetInstance();
    // The store is queried before the core's mutex is taken, so the two are not held together
    // here.
    store->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum, records);
    store->QueryPriorityRule(CorvModel::VideoTalkDataManager::kQueryPriority, rules);

    std::lock_guard<std::mutex> lock(d->mutex);
    // Numbers and rules are replaced, not merged, under one lock, so that a reader does not see
    // new numbers beside old rules.
    d->numbers.Clear();
    for (const auto& r : records)
        d->numbers.Add(SipNumberEntry{r.sipNumber, r.devType, r.sipPassword, r.ip, r.devId, r.sipRegistered});
    // Taken after the numbers have been replaced, and once for all rules.
    const auto kmus = d->KmuKeys();
    d->rules.clear();
    for (const auto& r : rules) {
        tagOPERATE_KMU_RULE_INFO rule;
        rule.name = r.name;
        rule.operate = EM_KMU_RULE_ADD;
        rule.buildings = r.buildings;
        for (int64_t target : r.targets) {
            // The target -2 stands for client 1 and is no device id. With client 1 as "client-1"
            // and a pair ("k7", 7) in kmus, the targets -2 and 7 give the keys "client-1" and
            // "k7".
            if (target == -2) {
                auto it = d->clients.find(1);
                if (it != d->clients.end())
                    rule.targetKeys.push_back(it->second);
                continue;
            }
            // The first pair with the wanted id wins. A target without a match adds no key, and
            // the rule is still kept.
            for (const auto& kmu : kmus)
                if (kmu.second == target) {
                    rule.targetKeys.push_back(kmu.first);
                    break;
                }
        }
        d->rules.push_back(rule);
    }
}

std::vector<ZrSdk::SipNumberEntry> SipControl::Numbers() const
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    // The returned copy is complete before the lock is released, so the caller can use it freely
    // while the core goes on.
    return d->numbers.All();
}

std::vector<ZrSdk::tagOPERATE_KMU_RULE_INFO> SipControl::Rules() const
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->rules;
}

std::vector<ZrSdk::tagOPERATE_KMU_RULE_INFO> SipControl::KmuRuleCalls() const
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->ruleCalls.All();
}

std::vector<ZrSdk::tagSIP_NUMADNDEV_INFO> SipControl::SipDevCalls() const
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->sipDevCalls.All();
}

std::vector<ZrSdk::SipDeviceStatusCall> SipControl::StatusCalls() const
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->statusCalls.All();
}

void SipControl::SetRecordLimit(size_t calls)
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->ruleCalls.SetLimit(calls);
    d->sipDevCalls.SetLimit(calls);
    d->statusCalls.SetLimit(calls);
}

size_t SipControl::RecordLimit() const
{
    ServerCoreState* const d = &ServerCoreState::Of();
    std::lock_guard<std::mutex> lock(d->mutex);
    // One record can answer for the three, since SetRecordLimit gives them the same limit and
    // Reset renews them together.
    return d->sipDevCalls.Limit();
}

std::thread::id SipControl::ThreadId() const
{
    ServerCoreState* const d = &ServerCoreState::Of();
    return d->worker.ThreadId();
}

size_t SipControl::CallbackCount() const
{
    ServerCoreState* const d = &ServerCoreState::Of();
    return d->callbacks.Size();
}

void SipControl::Reset()
{
    ServerCoreState* const d = &ServerCoreState::Of();
    // Turned off before the queue is emptied: the device listener stays installed, and an event
    // arriving in between should not queue a new registration.
    d->autoRegisterMs = -1;
    d->worker.Clear();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->numbers.Clear();
    d->scriptedAddAnswers.clear();
    d->scriptedRuleAnswers.clear();
    d->rules.clear();
    // Fresh objects are assigned instead of clearing the old ones, which also brings the record
    // limit back to its default.
    d->ruleCalls = HostSim::Recording<tagOPERATE_KMU_RULE_INFO>();
    d->sipDevCalls = HostSim::Recording<tagSIP_NUMADNDEV_INFO>();
    d->statusCalls = HostSim::Recording<SipDeviceStatusCall>();
    d->clients = {{1, "client-1"}};
    d->sipIp = "192.168.10.2";
    d->sipPort = 5060;
    d->localIp = "192.168.10.2";
}

} // namespace HostSim
