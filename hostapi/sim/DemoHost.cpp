#include "sim/DemoHost.h"
#include "sim/DemoSeedMessage.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/StoreSql.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "sim/DemoDevices.h"
#include "sim/DemoPark.h"
#include "sim/DeviceControl.h"
#include "sim/DialRegisterControl.h"
#include "sim/SdkControl.h"
#include "sim/SipControl.h"
#include "sim/StoreControl.h"
#include "zel/DPrintLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace HostDemo {

namespace {

using namespace CorvModel;

void RestoreDevices()
{
    bool ok = false;
    QSqlQuery query = Sql::Run(ok, "SELECT id, type, sub_type, name, ip, port, login_user, login_password, online"
                                   " FROM sim_device ORDER BY id");
    while (ok && query.next()) {
        CorvLogic::SimDeviceSpec desc;
        desc.type = query.value(1).toInt();
        desc.subType = query.value(2).toInt();
        desc.name = Sql::Str(query.value(3));
        desc.ip = Sql::Str(query.value(4));
        desc.port = query.value(5).toInt();
        desc.loginUser = Sql::Str(query.value(6));
        desc.loginPassword = Sql::Str(query.value(7));
        desc.online = query.value(8).toInt() != 0;
        HostSim::DeviceControl::Instance()->RestoreDevice(query.value(0).toLongLong(), desc);
    }
}

int s_deviceListener = 0;

// How long a simulated device takes to register with the SIP server.
constexpr int kDemoRegisterDelayMs = 1500;
// The seeded devices registering after start: the first, and one after another.
constexpr int kStartRegisterMs = 500;
constexpr int kStartRegisterStepMs = 50;

QString SystemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Makes a missing folder (and its missing parents) owner-only; an existing
// one is tightened only when `tighten` is set.
bool MakeFolder(const QString& path, bool tighten, QString& why)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) {
            why = SystemReason(ENOTDIR);
            return false;
        }
        // Group and others lose every right; the owner keeps what it had.
        if (!tighten || (st.st_mode & (S_IRWXG | S_IRWXO)) == 0)
            return true;
        if (::chmod(name.constData(), st.st_mode & S_IRWXU) == 0)
            return true;
        why = SystemReason(errno);
        return false;
    }
    const QString parent = QFileInfo(path).path();
    if (parent != path && !MakeFolder(parent, false, why))
        return false;
    if (::mkdir(name.constData(), S_IRWXU) == 0)
        return true;
    const int error = errno;
    if (error == EEXIST && QFileInfo(path).isDir())
        return true;
    why = SystemReason(error);
    return false;
}

// The store's reason after `what`, when it gave one.
QString StoreReason(const QString& what)
{
    const QString reason = HostStore::Instance()->LastError();
    return reason.isEmpty() ? what : what + QLatin1String(": ") + reason;
}

bool StartServices(const QString& dataDir, QString& why)
{
    if (!CreatePrivateFolder(dataDir, &why))
        return false;
    zel::DPrintLog::instance()->SetLogFile(QDir(dataDir).filePath(QLatin1String(kLogFileName)));
    auto* store = HostStore::Instance();
    const QString storeFile = QDir(dataDir).filePath(QLatin1String(kStoreFileName));
    if (!store->Open(storeFile)) {
        why = StoreReason(QStringLiteral("the store %1 could not be opened").arg(storeFile));
        return false;
    }
    auto* devices = HostSim::DeviceControl::Instance();
    devices->Reset();
    std::vector<tagVIParkInfo> parks;
    if (VIParkDataManagerEx::GetInstance(0)->GetAllPark(parks) != 0) {
        why = StoreReason(QStringLiteral("the store %1 could not be read").arg(storeFile));
        return false;
    }
    if (!parks.empty()) {
        RestoreDevices();
    } else if (!SeedDemoPark(CurrentOrganizationLevel())) {
        devices->Reset();   // the store kept nothing of it either
        why = StoreReason(QStringLiteral("the demo park could not be stored"));
        return false;
    } else {
        SeedDemoMessages();
    }

    // Devices added through the host's own dialog survive a restart too.
    if (!s_deviceListener)
        s_deviceListener = CorvLogic::SimDeviceManager::Instance()->AddListener([](const CorvLogicEvent& event) {
            if (event.code != EM_LOGIC_EVENT_DEVICE_ADDED && event.code != EM_LOGIC_EVENT_DEVICE_MODIFIED)
                return;
            CorvLogic::SimDeviceSpec desc;
            if (HostSim::DeviceControl::Instance()->GetSpec(event.devId, desc))
                SaveDevice(event.devId, desc);
        });

    // Short, slightly different answer times per device.
    auto* sdk = HostSim::SdkControl::Instance();
    sdk->Reset();
    for (int64_t id : devices->DeviceIds()) {
        ZrSdk::SdkDeviceScript script;
        script.delayMs = 120 + int((id * 37) % 280);
        sdk->SetDeviceScript(id, script);
    }
    auto* core = HostSim::SipControl::Instance();
    core->Reset();
    core->LoadFromStore();
    // A device numbered in the demo registers a moment later, as a real one would.
    core->SetAutoRegister(kDemoRegisterDelayMs);
    // The seeded ones, online, register shortly after start, one after the
    // other, as with a live server; what a registration of an earlier run left
    // in the store goes for a device that is offline now.
    core->RegisterHeldNumbers(kStartRegisterMs, kStartRegisterStepMs);
    return true;
}

} // namespace

bool CreatePrivateFolder(const QString& dir, QString* why)
{
    QString reason;
    const bool made = MakeFolder(QDir::cleanPath(QDir(dir).absolutePath()), true, reason);
    if (why)
        *why = reason;
    return made;
}

bool InitHostServices(const QString& dataDir, QString* why)
{
    QString reason;
    const bool started = StartServices(dataDir, reason);
    if (!started)
        zel::DPrintLog::instance()->Log("DemoHost", __LINE__, "HostDemo::InitHostServices", "", zel::DLOG_LEVEL_NORMAL,
                                        "cannot open the host services in %s: %s", qUtf8Printable(dataDir),
                                        qUtf8Printable(reason));
    if (why)
        *why = reason;
    return started;
}

void SeedLegacyOrganization()
{
    auto* devices = HostSim::DeviceControl::Instance();
    // A device of the old organization, made on the first seeding only.
    auto device = [&](int type, int subType, const std::string& name, const std::string& ip) {
        const int64_t id = devices->FindByAddress(ip, 8000);
        return id >= 0 ? id : CreateDevice(DemoSpec(type, subType, name, ip));
    };
    auto number = [&](int64_t id, const std::string& sipNumber, int kind) {
        CorvLogic::SimDeviceSpec desc;
        devices->GetSpec(id, desc);
        WriteNumber(id, desc, sipNumber, kind);
    };

    const int64_t door = device(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_UNIT, "Old Door 10-1", "10.10.1.1");
    number(door, "10#1#8001", ZrSdk::EM_SIPDEV_KDU);
    const struct { const char* name; const char* ip; const char* number; } monitors[] = {
        {"Old Indoor 10-1-0101 hall", "10.10.1.11", "10#1#0101"},
        {"Old Indoor 10-1-0101 bed", "10.10.1.12", "10#1#0101#1"},
        {"Old Indoor 10-1-0102", "10.10.1.13", "10#1#0102"},
        {"Old Indoor 10-2-0201", "10.10.2.11", "10#2#0201"},
        {"Old Indoor 11-1-0101", "10.11.1.11", "11#1#0101"},
    };
    for (const auto& m : monitors)
        number(device(EM_DEVICE_TYPE_KRU, 0, m.name, m.ip), m.number, ZrSdk::EM_SIPDEV_KRU);

    QMap<int64_t, tagParkInfo> parks;
    QMap<int64_t, tagBuilding> buildings;
    QMap<int64_t, tagBuildingUnit> units;
    parks.insert(1, tagParkInfo{QStringLiteral("Old Riverside"), {}});
    buildings.insert(10, tagBuilding{QStringLiteral("10"), {101, 102}});
    buildings.insert(11, tagBuilding{QStringLiteral("11"), {111}});
    units.insert(101, tagBuildingUnit{QStringLiteral("1"), {int32_t(door)}});
    units.insert(102, tagBuildingUnit{QStringLiteral("2"), {}});
    units.insert(111, tagBuildingUnit{QStringLiteral("1"), {}});
    HostSim::StoreControl::Instance()->SeedUpgradeOrganization(parks, buildings, units);
}

void KeepNoRecords()
{
    HostSim::DeviceControl::Instance()->SetRecordLimit(0);
    HostSim::SdkControl::Instance()->SetRecordLimit(0);
    HostSim::SipControl::Instance()->SetRecordLimit(0);
    HostSim::DialRegisterControl::Instance()->SetRecordLimit(0);
}

void ShutdownHostServices()
{
    DialRegisterState::Of().worker.Stop();
    ZrSdk::ServerCoreState::Of().worker.Stop();
    ZrSdk::SimSdk::Instance()->Shutdown();
    CorvLogic::SimDeviceManager::Instance()->Shutdown();
    HostStore::Instance()->Close();
}

} // namespace HostDemo
