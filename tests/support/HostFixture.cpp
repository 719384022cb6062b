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
#include "sim/DemoDevices.h"
#include "sim/DialRegisterControl.h"
#include "sim/SdkControl.h"
#include "sim/SipControl.h"
#include "sim/StoreControl.h"
#include "systemcommon/QSystem.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

std::vector<std::function<void()>>& Hooks()
{
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

void ResetServices()
{
    // Let host threads finish what is in flight before clearing.
    HostSim::DeviceControl::Instance()->WaitIdle();
    HostSim::SdkControl::Instance()->Reset();
    HostSim::SipControl::Instance()->Reset();
    HostSim::DialRegisterControl::Instance()->Reset();
    HostSim::DeviceControl::Instance()->Reset();
    HostSim::DeviceGroupControl::Instance()->Reset();
    HostSim::StoreControl::Instance()->ClearFailures();
    HostSim::StoreControl::Instance()->ForgetUpgradeOrganization();
    HostSim::WorkbookControl::Instance()->Reset();
    QSystem::GetInstance()->Reset();
    zel::DPrintLog::instance()->ClearRecent();
    zel::DPrintLog::instance()->SetThreshold(zel::DLOG_LEVEL_DEBUG);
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
    HostSim::DialRegisterControl::Instance()->WaitIdle(2000);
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
    HostSim::ResultBoxControl::Instance()->SetScriptMode(true);
    HostSim::ResultBoxControl::Instance()->Reset();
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

QString HostFixture::FileMode(const QString& path)
{
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return QString::number(st.st_mode & 0777, 8);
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
    return HostSim::DeviceControl::Instance()->AddDevice(desc, false);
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
    HostSim::DeviceControl::Instance()->GetSpec(devId, desc);
    CorvModel::VIDevNumInfo record = HostDemo::DialRecord(devId, desc, number, sipKind);
    record.sipRegistered = registered;
    record.sipPassword = sipPassword;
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
    HostSim::SipControl::Instance()->SetRegistered(number, registered, 0, false);
}

void HostFixture::PlaceDevice(int64_t devId, int64_t nodeId, int nodeType)
{
    CorvModel::VIParkDataManagerEx::GetInstance(0)->InsertOneDevice(devId, nodeId, nodeType);
}

int HostFixture::LiveDeviceReferences() const
{
    return HostSim::DeviceControl::Instance()->LiveReferences();
}

CorvModel::VIParkDataManagerEx* HostFixture::Store()
{
    return CorvModel::VIParkDataManagerEx::GetInstance(0);
}

HostSim::DeviceControl* HostFixture::Devices()
{
    return HostSim::DeviceControl::Instance();
}

HostSim::DeviceGroupControl* HostFixture::DeviceGroups()
{
    return HostSim::DeviceGroupControl::Instance();
}

HostSim::SdkControl* HostFixture::Sdk()
{
    return HostSim::SdkControl::Instance();
}

HostSim::SipControl* HostFixture::Sip()
{
    return HostSim::SipControl::Instance();
}

HostSim::DialRegisterControl* HostFixture::DialRegister()
{
    return HostSim::DialRegisterControl::Instance();
}

bool HostFixture::WaitHostIdle(int timeoutMs)
{
    Devices()->WaitIdle();
    bool ok = DialRegister()->WaitIdle(timeoutMs);
    ok = Sdk()->WaitIdle(timeoutMs) && ok;
    ok = Sip()->WaitIdle(timeoutMs) && ok;
    Devices()->WaitIdle();
    QCoreApplication::processEvents();
    return ok;
}

HostSim::WorkbookControl* HostFixture::Workbooks()
{
    return HostSim::WorkbookControl::Instance();
}

HostSim::ResultBoxControl* HostFixture::ResultBoxes()
{
    return HostSim::ResultBoxControl::Instance();
}
