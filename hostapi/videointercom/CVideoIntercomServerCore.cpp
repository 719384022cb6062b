/*
 * Keeps SIP numbers, priority rules and notification callbacks behind one process-wide object.
 * Numbers and rules change through the two Operate calls and are read by the queries, under the
 * one mutex of the shared state. Adding a number can schedule its registration; Deliver later
 * applies such a notice to the record and then tells the callbacks. The mutex is not recursive, so
 * code that holds it must not call a method that takes it again.
 */
#include "videointercom/CVideoIntercomServerCore.h"

#include "videointercom/ServerCoreState.h"

#include <algorithm>
#include <mutex>
#include <utility>

namespace ZrSdk {

ServerCoreState& ServerCoreState::Of()
{
    return *CVideoIntercomServerCore::Instance(0)->d;
}

// Call it without the core's mutex held: Apply locks it, and a callback may run queries that lock
// it too. A notice with `apply` set that changes nothing, such as one for a deleted number, stops
// here and reaches no callback.
void ServerCoreState::Deliver(const Notice& notice)
{
    if (notice.apply && !Apply(notice))
        return;
    tagSipRegisterNotify payload;
    payload.number = notice.number;
    payload.registered = notice.registered ? 1 : 0;
    // Both structures live on this stack frame, so a callback must copy what it wants to keep
    // after it returns.
    tagServerCallBackNotifyParam param;
    param.kind = notice.kind;
    param.data = notice.kind == EM_SERVER_NOTIFY_REGISTER ? &payload : nullptr;
    callbacks.ForEach([&](const CallbackEntry& entry) { entry.first(param, entry.second); });
}

// Takes no lock itself; the caller must already hold the mutex. If a number occurred twice,
// emplace would keep the first device id.
std::map<std::string, int64_t> ServerCoreState::KmuKeys() const
{
    std::map<std::string, int64_t> kmus;
    for (const SipNumberEntry& e : numbers.Entries())
        if (e.type == EM_SIPDEV_KMU)
            kmus.emplace(e.number, e.devId);
    return kmus;
}

CVideoIntercomServerCore* CVideoIntercomServerCore::Instance(int)
{
    // Never destroyed: its thread may still run while the process ends.
    static CVideoIntercomServerCore* instance = new CVideoIntercomServerCore;
    return instance;
}

CVideoIntercomServerCore::CVideoIntercomServerCore() : d(new ServerCoreState)
{
}

CVideoIntercomServerCore::~CVideoIntercomServerCore()
{
    // The worker is stopped before the state it belongs to is freed.
    d->worker.Stop();
    delete d;
}

int CVideoIntercomServerCore::OperateOneSipDev(tagSIP_NUMADNDEV_INFO& info)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Recorded before any check, so refused calls are in the record too.
    d->sipDevCalls.Add(info);
    switch (info.operate) {
    case EM_SIPNUM_ADD: {
        // Scripted answers are used up front first and replace the whole add: with 1 and 4 queued,
        // the next two adds answer 1 and 4 and neither stores a number.
        if (!d->scriptedAddAnswers.empty()) {
            const int answer = d->scriptedAddAnswers.front();
            d->scriptedAddAnswers.pop_front();
            return answer;
        }
        if (info.number.empty())
            return EM_SIPRETURN_BAD_REQUEST;
        if (d->numbers.FindNumber(info.number))
            return EM_SIPRETURN_NUMBER_EXISTS;
        // Only positive device ids must be unique; several numbers may carry id 0.
        if (info.devId > 0 && d->numbers.FindDevice(info.devId))
            return EM_SIPRETURN_DEVICE_NUMBERED;
        d->numbers.Add(SipNumberEntry{info.number, info.type, info.password, info.ip, info.devId, false});
        // The record starts unregistered. The scheduled notice sets the flag later, and only if
        // the device is online by then.
        d->ScheduleAutoRegistration(info.number, true);
        return EM_SIPRETURN_ADDED;
    }
    case EM_SIPNUM_DELETE: {
        const bool erased = info.devId != 0 ? d->numbers.EraseDevice(info.devId) > 0 : d->numbers.EraseNumber(info.number);
        return erased ? EM_SIPRETURN_OK : EM_SIPRETURN_NOT_FOUND;
    }
    case EM_SIPNUM_MODIFY: {
        SipNumberEntry* it = d->numbers.FindDevice(info.devId);
        if (!it)
            return EM_SIPRETURN_NOT_FOUND;
        // Renumbering comes first, so that a refused number leaves the type, password and address
        // of the record as they were.
        if (!d->numbers.Renumber(it, info.number))
            return EM_SIPRETURN_NUMBER_EXISTS;
        it->type = info.type;
        it->password = info.password;
        it->ip = info.ip;
        it->registered = false;
        return EM_SIPRETURN_OK;
    }
    case EM_SIPNUM_QUERY: {
        const SipNumberEntry* it = d->numbers.FindNumber(info.number);
        if (!it)
            return EM_SIPRETURN_NOT_FOUND;
        info.type = it->type;
        return EM_SIPRETURN_OK;
    }
    default:
        return EM_SIPRETURN_BAD_REQUEST;
    }
}

int CVideoIntercomServerCore::OperateKmuRule(tagOPERATE_KMU_RULE_INFO& info)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->ruleCalls.Add(info);
    // As with numbers, a scripted answer replaces the operation and leaves the rules unchanged.
    if (!d->scriptedRuleAnswers.empty()) {
        const int answer = d->scriptedRuleAnswers.front();
        d->scriptedRuleAnswers.pop_front();
        return answer;
    }
    auto byName = [&](const std::string& name) {
        return std::find_if(d->rules.begin(), d->rules.end(),
                            [&](const tagOPERATE_KMU_RULE_INFO& r) { return r.name == name; });
    };
    switch (info.operate) {
    case EM_KMU_RULE_ADD: {
        // Adding a name that exists replaces that rule in its place instead of making a second
        // one, and answers 0 as well.
        auto it = byName(info.name);
        tagOPERATE_KMU_RULE_INFO rule = info;
        rule.oldName.clear();
        if (it != d->rules.end())
            *it = rule;
        else
            d->rules.push_back(rule);
        return 0;
    }
    case EM_KMU_RULE_DELETE: {
        auto it = byName(info.name);
        if (it == d->rules.end())
            return -1;
        d->rules.erase(it);
        return 0;
    }
    case EM_KMU_RULE_MODIFY: {
        // The old name is only the search key: with oldName "A" and name "B", rule "A" is
        // overwritten and is found as "B" from then on.
        auto it = byName(info.oldName);
        if (it == d->rules.end())
            return -1;
        *it = info;
        it->oldName.clear();
        return 0;
    }
    default:
        return -1;
    }
}

bool CVideoIntercomServerCore::GetKmuAndCvn(std::map<std::string, int64_t>& kmus, std::map<int64_t, std::string>& clients)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    kmus = d->KmuKeys();
    clients = d->clients;
    return true;
}

bool CVideoIntercomServerCore::GetDevIdForNum(const std::string& number, int64_t& devId)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const SipNumberEntry* it = d->numbers.FindNumber(number);
    if (!it)
        return false;
    // Written only on success; for an unknown number the caller's value stays untouched.
    devId = it->devId;
    return true;
}

bool CVideoIntercomServerCore::GetNumForDevId(int64_t devId, std::string& number)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    const SipNumberEntry* it = d->numbers.FindDevice(devId);
    if (!it)
        return false;
    number = it->number;
    return true;
}

bool CVideoIntercomServerCore::GetPriorityEnable(const std::string& buildingName)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    for (const auto& rule : d->rules)
        if (std::find(rule.buildings.begin(), rule.buildings.end(), buildingName) != rule.buildings.end())
            return true;
    return false;
}

bool CVideoIntercomServerCore::GetPriorityEnableForDevID(int64_t devId)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    // Rules hold station keys, not device ids, so each key is looked up among the current
    // management station numbers. A key without such a number matches nothing.
    const auto kmus = d->KmuKeys();
    for (const auto& rule : d->rules)
        for (const std::string& key : rule.targetKeys) {
            auto it = kmus.find(key);
            if (it != kmus.end() && it->second == devId)
                return true;
        }
    return false;
}

std::string CVideoIntercomServerCore::GetSipIp()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->sipIp;
}

int CVideoIntercomServerCore::GetSipPort()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->sipPort;
}

std::string CVideoIntercomServerCore::GetLocalIP()
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->localIp;
}

int CVideoIntercomServerCore::DeviceStatusChanged(int id, const std::string& ip, int port, EM_SIPDEV_TYPE type, bool online)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->statusCalls.Add(SipDeviceStatusCall{id, ip, port, int(type), online});
    return 0;
}

int CVideoIntercomServerCore::setVICallCallBack(VICallCallBack callback, void* user)
{
    return callback && d->callbacks.Add({callback, user}) ? 0 : -1;
}

int CVideoIntercomServerCore::delVICallCallBack(void* user)
{
    // The core's mutex is not taken here: removal waits for a running callback, and that callback
    // may itself be waiting for the mutex in a query.
    return d->callbacks.Remove([user](const ServerCoreState::CallbackEntry& e) { return e.second == user; }) ? 0 : -1;
}

} // namespace ZrSdk
