#include "HostFixture.h"

#include "PluginApiTable.h"
#include "corvlogic/IDeviceManager.h"
#include "kxgui/KxAnimation.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/SdkInstances.h"

#include "common/CGlobalDataCenter.h"
#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sdk/SimSdk.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/QSystem.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QDir>

namespace {

std::vector<std::function<void()>>& Hooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void ResetServices()
{
    // Let host threads finish what is in flight before clearing.
    CorvLogic::SimDeviceManager::Instance()->SimWaitIdle();
    ZrSdk::SimSdk::Instance()->Reset();
    ZrSdk::CVideoIntercomServerCore::Instance(0)->SimReset();
    DialRegisterSipManager::GetInstance()->SimReset();
    CorvLogic::SimDeviceManager::Instance()->SimReset();
    CorvModel::HostStore::Instance()->ClearFailures();
    CorvModel::VIParkDataManagerEx::GetInstance(0)->ResetForTests();
    QSystem::GetInstance()->Reset();
    zel::DPrintLog::instance()->ClearRecent();
    for (auto& hook : Hooks())
        hook();
}

} // namespace

void HostFixture::AddResetHook(std::function<void()> hook)
{
    Hooks().push_back(std::move(hook));
}

HostFixture::HostFixture(int organizationLevel)
{
    m_savedUserConf = Common::CGlobalDataCenter::GetInstance()->GetUserConfDirPath();
    ResetServices();
    CorvModel::HostStore::Instance()->Open(m_dir.filePath(QStringLiteral("store.db")));
    QDir(m_dir.path()).mkpath(QStringLiteral("userconf"));
    Common::CGlobalDataCenter::GetInstance()->SetUserConfDirPath(
        QDir::toNativeSeparators(m_dir.filePath(QStringLiteral("userconf"))).toLocal8Bit().toStdString());
    SetOrganizationLevel(organizationLevel);
    ResetUi();
}

HostFixture::~HostFixture()
{
    DialRegisterSipManager::GetInstance()->SimWaitIdle(2000);
    ResetServices();
    // Queued deliveries from the host threads must not reach the next test.
    QCoreApplication::processEvents();
    CorvModel::HostStore::Instance()->Close();
    Common::CGlobalDataCenter::GetInstance()->SetUserConfDirPath(m_savedUserConf);
}

void HostFixture::ResetUi()
{
    // What a host would have after filling the module's service table.
    PluginApiTable::deviceManager = CorvLogic::HostDeviceManager();
    PluginApiTable::sdkDevConfig = ZrSdk::HostSdkDevConfig();
    PluginApiTable::sdkFuncProvider = ZrSdk::HostSdkFuncProvider();
    KxGUI::SetAnimationDuration(0);
    KxGUI::KxMessageBox::SetScriptMode(true);
    KxGUI::KxMessageBox::ResetScript();
    KxGUI::KxMessageBox::ClearCalls();
    KxGUI::KxMessageNotify::GetInstance()->SetToastEnabled(false);
    KxGUI::KxMessageNotify::GetInstance()->Clear();
}

void HostFixture::SetOrganizationLevel(int level)
{
    m_level = level;
    QSystem::GetInstance()->buildingEnable = level < 2 ? 1 : 0;
    QSystem::GetInstance()->unitEnable = level == 0 ? 1 : 0;
}

QString HostFixture::DataDir() const
{
    return m_dir.path();
}

QString HostFixture::UserConfDir() const
{
    return QString::fromLocal8Bit(Common::CGlobalDataCenter::GetInstance()->GetUserConfDirPath().c_str());
}

int64_t HostFixture::AddPark(const std::string& name)
{
    auto* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    if (!store->InsertOnePark(name))
        return -1;
    std::vector<CorvModel::tagVIParkInfo> parks;
    store->GetAllPark(parks);
    return parks.empty() ? -1 : parks.front().id;
}

int64_t HostFixture::AddBuilding(const std::string& name, int64_t parkId)
{
    auto* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    if (!store->InsertOneBuilding(parkId, name))
        return -1;
    return store->GetBuildingId(name);
}

int64_t HostFixture::AddUnit(int64_t buildingId, const std::string& name)
{
    auto* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    if (!store->InsertOneUnit(buildingId, name))
        return -1;
    return store->GetUnitId(buildingId, name);
}

int64_t HostFixture::AddRoom(int64_t parentId, int parentType, const std::string& number, const std::string& password,
                             const std::string& name)
{
    CorvModel::tagVIRoomInfo room;
    room.parentId = parentId;
    room.parentType = parentType;
    room.roomNumber = number;
    room.roomName = name.empty() ? number : name;
    room.password = password;
    room.downStatus = CorvModel::EM_DOWN_NOT_ISSUED;
    int64_t id = -1;
    return CorvModel::VIParkDataManagerEx::GetInstance(0)->InsertOneRoom(id, room) ? id : -1;
}

int64_t HostFixture::AddDevice(int type, const std::string& name, const std::string& ip, bool online, int subType)
{
    CorvLogic::SimDeviceSpec desc;
    desc.type = type;
    desc.subType = subType;
    desc.name = name;
    desc.ip = ip;
    desc.online = online;
    desc.loginPassword = "pw-" + ip;
    return CorvLogic::SimDeviceManager::Instance()->SimAddDevice(desc, false);
}

int64_t HostFixture::AddDoorStation(const std::string& name, const std::string& ip, int subType, bool online)
{
    return AddDevice(EM_DEVICE_TYPE_KDU, name, ip, online, subType);
}

int64_t HostFixture::AddIndoorMonitor(const std::string& name, const std::string& ip, bool online)
{
    return AddDevice(EM_DEVICE_TYPE_KRU, name, ip, online, 0);
}

int64_t HostFixture::AddManagementStation(const std::string& name, const std::string& ip, bool online)
{
    return AddDevice(EM_DEVICE_TYPE_KMU, name, ip, online, 0);
}

void HostFixture::NumberDevice(int64_t devId, const std::string& number, int sipKind, bool registered,
                               const std::string& sipPassword)
{
    CorvLogic::SimDeviceSpec desc;
    CorvLogic::SimDeviceManager::Instance()->SimGetSpec(devId, desc);
    CorvModel::VIDevNumInfo record;
    record.devId = devId;
    record.sipNumber = number;
    record.ip = desc.ip;
    record.port = desc.port;
    record.name = desc.name;
    record.devType = sipKind;
    record.sipRegistered = registered;
    record.online = desc.online;
    record.sipPassword = sipPassword;
    record.loginUser = desc.loginUser;
    record.loginPassword = desc.loginPassword;
    CorvModel::VideoTalkDataManager::GetInstance()->WriteVIDevNum(record);

    ZrSdk::tagSIP_NUMADNDEV_INFO info;
    info.number = number;
    info.type = sipKind;
    info.password = sipPassword;
    info.ip = desc.ip;
    info.devId = devId;
    info.operate = ZrSdk::EM_SIPNUM_ADD;
    auto* core = ZrSdk::CVideoIntercomServerCore::Instance(0);
    core->OperateOneSipDev(info);
    core->SimSetRegistered(number, registered, 0, false);
}

void HostFixture::PlaceDevice(int64_t devId, int64_t nodeId, int nodeType)
{
    CorvModel::VIParkDataManagerEx::GetInstance(0)->InsertOneDevice(devId, nodeId, nodeType);
}

int HostFixture::LiveDeviceReferences() const
{
    return CorvLogic::SimDeviceManager::Instance()->LiveReferences();
}

CorvModel::VIParkDataManagerEx* HostFixture::Store()
{
    return CorvModel::VIParkDataManagerEx::GetInstance(0);
}

CorvLogic::SimDeviceManager* HostFixture::Devices()
{
    return CorvLogic::SimDeviceManager::Instance();
}

ZrSdk::SimSdk* HostFixture::Sdk()
{
    return ZrSdk::SimSdk::Instance();
}

ZrSdk::CVideoIntercomServerCore* HostFixture::Sip()
{
    return ZrSdk::CVideoIntercomServerCore::Instance(0);
}

DialRegisterSipManager* HostFixture::DialRegister()
{
    return DialRegisterSipManager::GetInstance();
}

bool HostFixture::WaitHostIdle(int timeoutMs)
{
    Devices()->SimWaitIdle();
    bool ok = DialRegister()->SimWaitIdle(timeoutMs);
    ok = Sdk()->WaitIdle(timeoutMs) && ok;
    ok = Sip()->SimWaitIdle(timeoutMs) && ok;
    Devices()->SimWaitIdle();
    QCoreApplication::processEvents();
    return ok;
}
