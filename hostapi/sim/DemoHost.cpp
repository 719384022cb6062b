#include "sim/DemoHost.h"
#include "sim/DemoSeedMessage.h"

#include "corvlogic/SimDeviceManager.h"
#include "corvmodel/HostStore.h"
#include "corvmodel/StoreSql.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sdk/SimSdk.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DPrintLog.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>

namespace HostDemo {

namespace {

using namespace CorvModel;

struct DemoDevice
{
    CorvLogic::SimDeviceSpec desc;
    std::string number;      // empty: no dial number yet
    int sipKind = ZrSdk::EM_SIPDEV_NONE;
    int64_t nodeId = -1;
    int nodeType = -1;
};

std::string RandomDigits(int n)
{
    std::string digits;
    for (int i = 0; i < n; ++i)
        digits.push_back(char('0' + QRandomGenerator::global()->bounded(10)));
    return digits;
}

CorvLogic::SimDeviceSpec Spec(int type, int subType, const std::string& name, const std::string& ip, bool online = true)
{
    CorvLogic::SimDeviceSpec desc;
    desc.type = type;
    desc.subType = subType;
    desc.name = name;
    desc.ip = ip;
    desc.port = 8000;
    desc.loginUser = "admin";
    desc.loginPassword = RandomDigits(8);   // each demo device gets its own
    desc.online = online;
    return desc;
}

bool SaveDevice(int64_t id, const CorvLogic::SimDeviceSpec& s)
{
    return Sql::Exec("INSERT OR REPLACE INTO sim_device (id, type, sub_type, name, ip, port, login_user, login_password)"
                     " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                     id, s.type, s.subType, s.name, s.ip, s.port, s.loginUser, s.loginPassword);
}

void SeedDemo()
{
    auto* park = VIParkDataManagerEx::GetInstance(0);
    auto* dial = VideoTalkDataManager::GetInstance();
    auto* devices = CorvLogic::SimDeviceManager::Instance();

    park->InsertOnePark("Sunrise Garden");
    const int64_t parkId = 1;
    std::vector<DemoDevice> demo;
    int host = 11;
    auto ip = [&host] { return "192.168.10." + std::to_string(host++); };

    for (const char* b : {"1", "2"}) {
        park->InsertOneBuilding(parkId, b);
        const int64_t buildingId = park->GetBuildingId(b);
        for (const char* u : {"1", "2"}) {
            park->InsertOneUnit(buildingId, u);
            const int64_t unitId = park->GetUnitId(buildingId, u);
            const std::string prefix = std::string(b) + "#" + u + "#";
            for (const char* r : {"101", "102", "201"}) {
                tagVIRoomInfo room;
                room.parentId = unitId;
                room.parentType = EM_NODE_UNIT;
                room.roomNumber = room.roomName = r;
                room.password = RandomDigits(6);
                room.downStatus = EM_DOWN_NOT_ISSUED;
                int64_t roomId = -1;
                park->InsertOneRoom(roomId, room);
                if (std::string(r) != "201") {
                    DemoDevice kru{Spec(EM_DEVICE_TYPE_KRU, 0, "Indoor " + prefix + r, ip(), std::string(r) != "102" || *u != '2'),
                                   prefix + r, ZrSdk::EM_SIPDEV_KRU, roomId, EM_NODE_ROOM};
                    demo.push_back(kru);
                }
            }
            DemoDevice kdu{Spec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_UNIT, "Door " + std::string(b) + "-" + u, ip()),
                           prefix + "8001", ZrSdk::EM_SIPDEV_KDU, unitId, EM_NODE_UNIT};
            demo.push_back(kdu);
        }
    }
    const int64_t b1 = park->GetBuildingId("1");
    const int64_t b2 = park->GetBuildingId("2");
    const int64_t u11 = park->GetUnitId(b1, "1");
    const int64_t u21 = park->GetUnitId(b2, "1");
    const int64_t u22 = park->GetUnitId(b2, "2");
    park->InsertOneBuilding(parkId, "99");
    const int64_t fence = park->GetBuildingId("99");

    demo.push_back({Spec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_UNIT, "Fence Gate", ip()), "99#09#8001", ZrSdk::EM_SIPDEV_FENCE,
                    fence, EM_NODE_BUILDING});
    demo.push_back({Spec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_VILLA, "Villa Door", ip()), "2#1#8002", ZrSdk::EM_SIPDEV_VILLA,
                    u21, EM_NODE_UNIT});
    demo.push_back({Spec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_APARTMENT, "Apartment Door", ip()), "2#2#8002",
                    ZrSdk::EM_SIPDEV_APARTMENT, u22, EM_NODE_UNIT});
    demo.push_back({Spec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_2ND_CONFIRM, "Second Confirm 1-1", ip()), "1#1#101#200",
                    ZrSdk::EM_SIPDEV_2ND_CONFIRM, u11, EM_NODE_UNIT});
    demo.push_back({Spec(EM_DEVICE_TYPE_KMU, 0, "Guard Station", ip()), "888888101", ZrSdk::EM_SIPDEV_KMU, parkId,
                    EM_NODE_PARK});
    demo.push_back({Spec(EM_DEVICE_TYPE_KMU, 0, "Lobby Station", ip()), "888888102", ZrSdk::EM_SIPDEV_KMU, parkId,
                    EM_NODE_PARK});
    // Devices without a number, for the add dialog.
    demo.push_back({Spec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_UNIT, "New Door Station", ip()), "", ZrSdk::EM_SIPDEV_NONE, -1, -1});
    demo.push_back({Spec(EM_DEVICE_TYPE_KRU, 0, "New Indoor Monitor", ip()), "", ZrSdk::EM_SIPDEV_NONE, -1, -1});
    demo.push_back({Spec(EM_DEVICE_TYPE_ACCESS, 0, "Access Controller", ip()), "", ZrSdk::EM_SIPDEV_NONE, -1, -1});

    int64_t kmu = -1;
    for (DemoDevice& d : demo) {
        const int64_t id = devices->SimAddDevice(d.desc, false);
        SaveDevice(id, d.desc);
        if (d.sipKind == ZrSdk::EM_SIPDEV_KMU && kmu < 0)
            kmu = id;
        if (d.nodeId >= 0)
            park->InsertOneDevice(id, d.nodeId, d.nodeType);
        if (d.number.empty())
            continue;
        VIDevNumInfo record;
        record.devId = id;
        record.sipNumber = d.number;
        record.ip = d.desc.ip;
        record.port = d.desc.port;
        record.name = d.desc.name;
        record.devType = d.sipKind;
        record.online = d.desc.online;
        record.sipPassword = RandomDigits(6);
        record.loginUser = d.desc.loginUser;
        record.loginPassword = d.desc.loginPassword;
        record.typeFixEnable = d.desc.type == EM_DEVICE_TYPE_KDU ? 1 : 0;
        dial->WriteVIDevNum(record);
    }
    VIPriorityRuleInfo rule;
    rule.name = "Building 2";
    rule.buildings = {"2"};
    rule.targets = {kmu, -2};
    dial->WritePriorityRule(rule);
    SeedDemoMessages();
}

void RestoreDevices()
{
    auto* devices = CorvLogic::SimDeviceManager::Instance();
    bool ok = false;
    QSqlQuery query = Sql::Run(ok, "SELECT id, type, sub_type, name, ip, port, login_user, login_password FROM sim_device ORDER BY id");
    while (ok && query.next()) {
        CorvLogic::SimDeviceSpec desc;
        desc.type = query.value(1).toInt();
        desc.subType = query.value(2).toInt();
        desc.name = Sql::Str(query.value(3));
        desc.ip = Sql::Str(query.value(4));
        desc.port = query.value(5).toInt();
        desc.loginUser = Sql::Str(query.value(6));
        desc.loginPassword = Sql::Str(query.value(7));
        // One indoor monitor stays offline so that both states can be seen.
        desc.online = desc.name.size() < 6 || desc.name.compare(desc.name.size() - 6, 6, "#2#102") != 0;
        devices->SimRestoreDevice(query.value(0).toLongLong(), desc);
    }
}

int s_deviceListener = 0;

} // namespace

bool InitHostServices(const QString& dataDir)
{
    QDir().mkpath(dataDir);
    zel::DPrintLog::instance()->SetLogFile(QDir(dataDir).filePath(QStringLiteral("host.log")));
    auto* store = HostStore::Instance();
    if (!store->Open(QDir(dataDir).filePath(QStringLiteral("corvhost.db"))))
        return false;
    auto* devices = CorvLogic::SimDeviceManager::Instance();
    devices->SimReset();
    if (VIParkDataManagerEx::GetInstance(0)->GetParkCount() == 0)
        SeedDemo();
    else
        RestoreDevices();

    // Devices added through the host's own dialog survive a restart too.
    if (!s_deviceListener)
        s_deviceListener = devices->SimAddListener([](const CorvLogicEvent& event) {
            if (event.code != EM_LOGIC_EVENT_DEVICE_ADDED && event.code != EM_LOGIC_EVENT_DEVICE_MODIFIED)
                return;
            CorvLogic::SimDeviceSpec desc;
            if (CorvLogic::SimDeviceManager::Instance()->SimGetSpec(event.devId, desc))
                SaveDevice(event.devId, desc);
        });

    // Short, slightly different answer times per device.
    auto* sdk = ZrSdk::SimSdk::Instance();
    sdk->Reset();
    for (int64_t id : devices->SimDeviceIds()) {
        ZrSdk::SdkDeviceScript script;
        script.delayMs = 120 + int((id * 37) % 280);
        sdk->SetDeviceScript(id, script);
    }
    auto* core = ZrSdk::CVideoIntercomServerCore::Instance(0);
    core->SimReset();
    core->SimLoadFromStore();
    // Online devices register with the SIP server shortly after start.
    int delay = 800;
    for (const auto& entry : core->SimNumbers()) {
        if (devices->IsOnline(entry.devId))
            core->SimSetRegistered(entry.number, true, delay);
        delay += 150;
    }
    return true;
}

void SeedLegacyOrganization()
{
    auto* devices = CorvLogic::SimDeviceManager::Instance();
    auto* dial = VideoTalkDataManager::GetInstance();
    // A device of the old organization, made on the first seeding only.
    auto device = [&](int type, int subType, const std::string& name, const std::string& ip) {
        int64_t id = devices->SimFindByAddress(ip, 8000);
        if (id < 0) {
            const CorvLogic::SimDeviceSpec desc = Spec(type, subType, name, ip);
            id = devices->SimAddDevice(desc, false);
            SaveDevice(id, desc);
        }
        return id;
    };
    auto number = [&](int64_t id, const std::string& sipNumber, int kind) {
        CorvLogic::SimDeviceSpec desc;
        devices->SimGetSpec(id, desc);
        VIDevNumInfo record;
        record.devId = id;
        record.sipNumber = sipNumber;
        record.ip = desc.ip;
        record.port = desc.port;
        record.name = desc.name;
        record.devType = kind;
        record.online = desc.online;
        record.sipPassword = RandomDigits(6);
        record.loginUser = desc.loginUser;
        record.loginPassword = desc.loginPassword;
        dial->WriteVIDevNum(record);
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
    VIParkDataManagerEx::GetInstance(0)->SeedUpgradeOrganization(parks, buildings, units);
}

void ShutdownHostServices()
{
    DialRegisterSipManager::GetInstance()->Shutdown();
    ZrSdk::CVideoIntercomServerCore::Instance(0)->Shutdown();
    ZrSdk::SimSdk::Instance()->Shutdown();
    CorvLogic::SimDeviceManager::Instance()->Shutdown();
    HostStore::Instance()->Close();
}

} // namespace HostDemo
