#include "videointercom/CVideoIntercomServerCore.h"

#include "corvlogic/CallbackRegistry.h"
#include "corvlogic/DelayedWorker.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "videointercom/SipNumberBook.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <utility>

namespace ZrSdk {

namespace {

using CallbackEntry = std::pair<VICallCallBack, void*>;

struct Notice
{
    int kind = EM_SERVER_NOTIFY_REGISTER;
    std::string number;
    bool registered = false;
};

} // namespace

struct CVideoIntercomServerCore::Impl
{
    mutable std::mutex mutex;   // numbers, rules, records (never held across a callback)
    SipNumberBook numbers;
    std::deque<int> scriptedAddAnswers;   // answers of the next adds, which then store nothing
    std::vector<tagOPERATE_KMU_RULE_INFO> rules;
    std::vector<tagOPERATE_KMU_RULE_INFO> ruleCalls;
    std::vector<tagSIP_NUMADNDEV_INFO> sipDevCalls;
    std::vector<SipDeviceStatusCall> statusCalls;
    std::map<int64_t, std::string> clients{{1, "client-1"}};
    std::string sipIp = "192.168.10.2";
    int sipPort = 5060;
    std::string localIp = "192.168.10.2";

    HostSim::CallbackRegistry<CallbackEntry> callbacks;

    void Deliver(const Notice& notice)
    {
        tagSipRegisterNotify payload;
        payload.number = notice.number;
        payload.registered = notice.registered ? 1 : 0;
        tagServerCallBackNotifyParam param;
        param.kind = notice.kind;
        param.data = notice.kind == EM_SERVER_NOTIFY_REGISTER ? &payload : nullptr;
        callbacks.ForEach([&](const CallbackEntry& entry) { entry.first(param, entry.second); });
    }

    void Schedule(const Notice& notice, int delayMs)
    {
        worker.Schedule(notice, delayMs);
    }

    std::map<std::string, int64_t> KmuKeys() const
    {
        std::map<std::string, int64_t> kmus;
        for (const SipNumberEntry& e : numbers.Entries())
            if (e.type == EM_SIPDEV_KMU)
                kmus.emplace(e.number, e.devId);
        return kmus;
    }

    // Last: its thread delivers through the members above.
    HostSim::DelayedWorker<Notice> worker{[this](const Notice& notice) { Deliver(notice); }};
};

CVideoIntercomServerCore* CVideoIntercomServerCore::Instance(int)
{
    // Never destroyed: its thread may still run while the process ends.
    static CVideoIntercomServerCore* instance = new CVideoIntercomServerCore;
    return instance;
}

CVideoIntercomServerCore::CVideoIntercomServerCore() : d(new Impl)
{
}

CVideoIntercomServerCore::~CVideoIntercomServerCore()
{
    Shutdown();
    delete d;
}

void CVideoIntercomServerCore::Shutdown()
{
    d->worker.Stop();
}

int CVideoIntercomServerCore::OperateOneSipDev(tagSIP_NUMADNDEV_INFO& info)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->sipDevCalls.push_back(info);
    switch (info.operate) {
    case EM_SIPNUM_ADD: {
        if (!d->scriptedAddAnswers.empty()) {
            const int answer = d->scriptedAddAnswers.front();
            d->scriptedAddAnswers.pop_front();
            return answer;
        }
        if (info.number.empty())
            return EM_SIPRETURN_BAD_REQUEST;
        if (d->numbers.FindNumber(info.number))
            return EM_SIPRETURN_NUMBER_EXISTS;
        if (info.devId > 0 && d->numbers.FindDevice(info.devId))
            return EM_SIPRETURN_DEVICE_NUMBERED;
        d->numbers.Add(SipNumberEntry{info.number, info.type, info.password, info.ip, info.devId, false});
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
    d->ruleCalls.push_back(info);
    auto byName = [&](const std::string& name) {
        return std::find_if(d->rules.begin(), d->rules.end(),
                            [&](const tagOPERATE_KMU_RULE_INFO& r) { return r.name == name; });
    };
    switch (info.operate) {
    case EM_KMU_RULE_ADD: {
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
    d->statusCalls.push_back(SipDeviceStatusCall{id, ip, port, int(type), online});
    return 0;
}

int CVideoIntercomServerCore::setVICallCallBack(VICallCallBack callback, void* user)
{
    return callback && d->callbacks.Add({callback, user}) ? 0 : -1;
}

int CVideoIntercomServerCore::delVICallCallBack(void* user)
{
    return d->callbacks.Remove([user](const CallbackEntry& e) { return e.second == user; }) ? 0 : -1;
}

bool CVideoIntercomServerCore::SimSetRegistered(const std::string& number, bool registered, int delayMs, bool notify)
{
    {
        std::lock_guard<std::mutex> lock(d->mutex);
        SipNumberEntry* it = d->numbers.FindNumber(number);
        if (!it)
            return false;
        it->registered = registered;
    }
    if (notify)
        d->Schedule(Notice{EM_SERVER_NOTIFY_REGISTER, number, registered}, delayMs);
    return true;
}

void CVideoIntercomServerCore::SimNotify(const std::string& number, bool registered, int delayMs)
{
    d->Schedule(Notice{EM_SERVER_NOTIFY_REGISTER, number, registered}, delayMs);
}

void CVideoIntercomServerCore::SimNotifyKind(int kind, int delayMs)
{
    d->Schedule(Notice{kind, std::string(), false}, delayMs);
}

void CVideoIntercomServerCore::SimScriptAddAnswer(int answer, int times)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    for (int i = 0; i < times; ++i)
        d->scriptedAddAnswers.push_back(answer);
}

bool CVideoIntercomServerCore::SimWaitIdle(int timeoutMs)
{
    return d->worker.WaitIdle(timeoutMs < 0 ? 0 : timeoutMs);
}

void CVideoIntercomServerCore::SimSetSipAddress(const std::string& ip, int port)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->sipIp = ip;
    d->sipPort = port;
}

void CVideoIntercomServerCore::SimSetLocalIP(const std::string& ip)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->localIp = ip;
}

void CVideoIntercomServerCore::SimSetClients(const std::map<int64_t, std::string>& clients)
{
    std::lock_guard<std::mutex> lock(d->mutex);
    d->clients = clients;
}

void CVideoIntercomServerCore::SimLoadFromStore()
{
    std::vector<CorvModel::VIDevNumInfo> records;
    std::vector<CorvModel::VIPriorityRuleInfo> rules;
    auto* store = CorvModel::VideoTalkDataManager::GetInstance();
    store->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum, records);
    store->QueryPriorityRule(CorvModel::VideoTalkDataManager::kQueryPriority, rules);

    std::lock_guard<std::mutex> lock(d->mutex);
    d->numbers.Clear();
    for (const auto& r : records)
        d->numbers.Add(SipNumberEntry{r.sipNumber, r.devType, r.sipPassword, r.ip, r.devId, r.sipRegistered});
    const auto kmus = d->KmuKeys();
    d->rules.clear();
    for (const auto& r : rules) {
        tagOPERATE_KMU_RULE_INFO rule;
        rule.name = r.name;
        rule.operate = EM_KMU_RULE_ADD;
        rule.buildings = r.buildings;
        for (int64_t target : r.targets) {
            if (target == -2) {
                auto it = d->clients.find(1);
                if (it != d->clients.end())
                    rule.targetKeys.push_back(it->second);
                continue;
            }
            for (const auto& kmu : kmus)
                if (kmu.second == target) {
                    rule.targetKeys.push_back(kmu.first);
                    break;
                }
        }
        d->rules.push_back(rule);
    }
}

std::vector<SipNumberEntry> CVideoIntercomServerCore::SimNumbers() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->numbers.All();
}

std::vector<tagOPERATE_KMU_RULE_INFO> CVideoIntercomServerCore::SimRules() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->rules;
}

std::vector<tagOPERATE_KMU_RULE_INFO> CVideoIntercomServerCore::SimKmuRuleCalls() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->ruleCalls;
}

std::vector<tagSIP_NUMADNDEV_INFO> CVideoIntercomServerCore::SimSipDevCalls() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->sipDevCalls;
}

std::vector<SipDeviceStatusCall> CVideoIntercomServerCore::SimStatusCalls() const
{
    std::lock_guard<std::mutex> lock(d->mutex);
    return d->statusCalls;
}

std::thread::id CVideoIntercomServerCore::SimThreadId() const
{
    return d->worker.ThreadId();
}

size_t CVideoIntercomServerCore::SimCallbackCount() const
{
    return d->callbacks.Size();
}

void CVideoIntercomServerCore::SimReset()
{
    d->worker.Clear();
    std::lock_guard<std::mutex> lock(d->mutex);
    d->numbers.Clear();
    d->scriptedAddAnswers.clear();
    d->rules.clear();
    d->ruleCalls.clear();
    d->sipDevCalls.clear();
    d->statusCalls.clear();
    d->clients = {{1, "client-1"}};
    d->sipIp = "192.168.10.2";
    d->sipPort = 5060;
    d->localIp = "192.168.10.2";
}

} // namespace ZrSdk
