#include "DialNumberHost.h"

#include "StoredNumbers.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DNetUtil.h"

namespace VIntercomConfigUI {

namespace {

constexpr int64_t kUnbound = -1;
// The numeric form of an address: the text up to the first zero of this buffer.
constexpr size_t kResolvedIpBytes = 46;
// The change flag of a request: set on add and delete.
constexpr unsigned char kChangeFlagSet = 1;
constexpr unsigned char kChangeFlagNone = 0;

std::string ResolvedIp(const std::string& ip)
{
    char buffer[kResolvedIpBytes] = {};
    zel::DNetUtil::ResolveAddr(ip.c_str(), buffer, sizeof(buffer));
    buffer[kResolvedIpBytes - 1] = '\0';
    return std::string(buffer);
}

ZrSdk::tagSIP_NUMADNDEV_INFO SipRequest(int operate, const std::string& number, int type, const std::string& password,
                                        const std::string& ip, int64_t devId, unsigned char changeFlag)
{
    ZrSdk::tagSIP_NUMADNDEV_INFO request;
    request.number = number;
    request.type = type;
    request.password = password;
    request.ip = ip;
    request.devId = devId;
    request.operate = operate;
    request.reserved = 0;
    request.changeFlag = changeFlag;
    return request;
}

ZrSdk::tagSIP_NUMADNDEV_INFO DeleteRequest(const CorvModel::VIDevNumInfo& entry)
{
    const bool unbound = entry.devId == kUnbound;
    return SipRequest(ZrSdk::EM_SIPNUM_DELETE, unbound ? entry.sipNumber : std::string(), ZrSdk::EM_SIPDEV_NONE,
                      std::string(), std::string(), unbound ? 0 : entry.devId, kChangeFlagSet);
}

} // namespace

DialNumberHost::DialNumberHost(ZrSdk::CVideoIntercomServerCore* core, CorvModel::VideoTalkDataManager* store,
                               DialRegisterSipManager* dialRegister)
    : m_core(core)
    , m_store(store)
    , m_register(dialRegister)
{
}

bool DialNumberHost::Added(int answer)
{
    // Anything else (a bad request, an answer the core has no name for) is a refusal.
    return answer == ZrSdk::EM_SIPRETURN_ADDED || answer == ZrSdk::EM_SIPRETURN_OK;
}

int DialNumberHost::AddAtCore(int64_t devId, const std::string& number, int kind, const std::string& password,
                              const std::string& ip) const
{
    ZrSdk::tagSIP_NUMADNDEV_INFO request =
        SipRequest(ZrSdk::EM_SIPNUM_ADD, number, kind, password, ResolvedIp(ip), devId, kChangeFlagSet);
    return m_core->OperateOneSipDev(request);
}

bool DialNumberHost::CoreHolds(const std::string& number) const
{
    ZrSdk::tagSIP_NUMADNDEV_INFO query = SipRequest(ZrSdk::EM_SIPNUM_QUERY, number, ZrSdk::EM_SIPDEV_NONE,
                                                    std::string(), std::string(), 0, kChangeFlagNone);
    return m_core->OperateOneSipDev(query) == ZrSdk::EM_SIPRETURN_OK;
}

void DialNumberHost::WithdrawFromCore(const CorvModel::VIDevNumInfo& entry) const
{
    ZrSdk::tagSIP_NUMADNDEV_INFO request = DeleteRequest(entry);
    m_core->OperateOneSipDev(request);
}

bool DialNumberHost::Store(const CorvModel::VIDevNumInfo& entry) const
{
    return m_store->WriteVIDevNum(entry);
}

bool DialNumberHost::Forget(const CorvModel::VIDevNumInfo& entry, StoredNumbers* stored) const
{
    // The store first: a record it keeps still has its number at the core.
    const bool removed = entry.devId == kUnbound ? m_store->DeleteUnboundDevNum(entry.sipNumber)
                                                 : m_store->DeleteDevForID(entry.devId);
    if (!removed) {
        StoredNumbers fresh(m_store);
        if ((stored ? stored : &fresh)->Holds(entry))
            return false;
    }
    WithdrawFromCore(entry);
    return true;
}

bool DialNumberHost::DeleteEverywhere(const CorvModel::VIDevNumInfo& entry, StoredNumbers* stored) const
{
    if (!Forget(entry, stored))
        return false;
    // An unbound record was no device's: no device leaves the organization.
    if (entry.devId != kUnbound)
        CorvModel::VIParkDataManagerEx::GetInstance(0)->DeleteOneDevice(entry.devId);
    return true;
}

void DialNumberHost::TellRegister(const CorvModel::VIDevNumInfo& entry) const
{
    m_register->SetVDPInfo(entry.devId, entry.sipNumber, entry.sipPassword);
    switch (entry.devType) {
    case ZrSdk::EM_SIPDEV_KDU:
    case ZrSdk::EM_SIPDEV_VILLA:
    case ZrSdk::EM_SIPDEV_APARTMENT:
        // Villa and apartment door stations register as door stations.
        m_register->SetKDUInfoEx(entry.devId, entry.sipNumber, entry.sipPassword, ZrSdk::EM_SIPDEV_KDU);
        break;
    case ZrSdk::EM_SIPDEV_KRU:
        m_register->SetKRUInfoEx(entry.devId, entry.sipNumber, entry.sipPassword, ZrSdk::EM_SIPDEV_KRU);
        break;
    case ZrSdk::EM_SIPDEV_FENCE:
    case ZrSdk::EM_SIPDEV_2ND_CONFIRM:
        m_register->SetKDUInfoEx(entry.devId, entry.sipNumber, entry.sipPassword, entry.devType);
        break;
    case ZrSdk::EM_SIPDEV_KMU:
        m_register->SetKMUInfoEx(entry.devId, entry.sipNumber, entry.sipPassword, ZrSdk::EM_SIPDEV_KMU);
        break;
    default:
        break;
    }
}

} // namespace VIntercomConfigUI
