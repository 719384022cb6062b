/*
 * Starts the demo host through HostDemo on folders below the fixture's data folder and checks what
 * each start leaves behind: folder and file modes, the log file, the seeded park and the devices a
 * second start brings back. Expectations are read back through the same process-wide store, dial
 * record and device singletons that the start fills, so each test needs the fresh fixture made in
 * init. The helpers at the top turn a node into the number prefix it should produce, which lets
 * the level test compare dial numbers with device placement. Where seeding depends on the
 * organization level, the level is set before the start.
 */
#include "HostFixture.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sim/DemoHost.h"
#include "sim/DeviceControl.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DPrintLog.h"

#include <QSqlQuery>
#include <QtTest>
#include <memory>
#include <set>

#include <sys/stat.h>

using namespace CorvModel;

namespace {

VIParkDataManagerEx* Store()
{
    return VIParkDataManagerEx::GetInstance(0);
}

// A failed query looks like an empty table here, because the result of QueryVIDevNum is dropped.
// The level test still notices, since it expects an exact set of device kinds.
std::vector<VIDevNumInfo> DialRecords()
{
    std::vector<VIDevNumInfo> records;
    VideoTalkDataManager::GetInstance()->QueryVIDevNum("SELECT * from VideoTalkDevNum", records);
    return records;
}

// Gives -1 when the query fails, so a comparison with 0 proves that the table exists and is empty.
// next() must succeed before value(0) may be read.
int StoredDevices()
{
    QSqlQuery query(HostStore::Instance()->Connection());
    return query.exec("SELECT COUNT(*) FROM sim_device") && query.next() ? query.value(0).toInt() : -1;
}

// The SIP-number part of the node a device or room sits at: "b#u#", "b#" or "".
std::string NumberPrefix(int64_t nodeId, int nodeType)
{
    // A unit knows only its parent id, so two lookups are needed: unit "2" whose parent is
    // building "1" gives "1#2#".
    if (nodeType == EM_NODE_UNIT) {
        tagVIUnitInfo unit;
        tagVIBuildingInfo building;
        // The "?" makes a failed lookup show up as a prefix mismatch in the caller's compare
        // instead of passing as an empty prefix.
        if (Store()->GetUnit(nodeId, unit) != 0 || Store()->GetBuilding(unit.parentId, building) != 0)
            return "?";
        return building.name + "#" + unit.name + "#";
    }
    tagVIBuildingInfo building;
    if (nodeType == EM_NODE_BUILDING)
        return Store()->GetBuilding(nodeId, building) == 0 ? building.name + "#" : "?";
    // The park adds no part of its own, so numbers at park level start directly with the room or
    // station. A room node or an unknown type ends in "?".
    return nodeType == EM_NODE_PARK ? "" : "?";
}

// A device placed at no node or at several gives (-1, -1), which then fails the caller's node
// checks. This way each caller also tests that the placement is unique.
std::pair<int64_t, int> OnlyNode(int64_t devId)
{
    std::vector<std::pair<int64_t, int>> nodes;
    Store()->GetDeviceNodes(devId, nodes);
    return nodes.size() == 1 ? nodes.front() : std::make_pair(int64_t(-1), -1);
}

} // namespace

class TestDemoHost : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    // Qt Test calls this before each test function and again before each data row, so no row sees
    // the park seeded by the one before.
    void init() { host.reset(new HostFixture(0)); }
    void cleanup()
    {
        // The log is a process-wide singleton that a start points into the data folder, so it is
        // detached before the fixture goes.
        zel::DPrintLog::instance()->SetLogFile(QString());
        host.reset();
    }

    // The data folder and any missing parent are the owner's only; a parent
    // that exists already is left as it is.
    void dataFolderAndStoreAreTheOwnersOnly()
    {
        const QString existing = host->DataDir() + "/existing";
        QVERIFY(QDir().mkdir(existing));
        // The mode is set explicitly because mkdir is subject to the umask; the later check for
        // 755 needs a known starting point.
        QVERIFY(QFile::setPermissions(existing, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                    | QFile::ExeOther));
        // Two levels are missing below the existing folder, so both a created parent and the data
        // folder itself can be checked.
        const QString dir = existing + "/intercom/data";
        // With umask 022 plain creation would give 755 folders and 644 files, so the 700 and 600
        // below cannot come from the environment.
        const mode_t umaskBefore = ::umask(022);
        // The result is kept and checked only after the umask is restored: a failing QVERIFY
        // returns at once and would leave the changed umask to later tests.
        const bool opened = HostDemo::InitHostServices(dir);
        ::umask(umaskBefore);
        QVERIFY(opened);
        QCOMPARE(HostFixture::FileMode(existing), QString("755"));
        QCOMPARE(HostFixture::FileMode(existing + "/intercom"), QString("700"));
        QCOMPARE(HostFixture::FileMode(dir), QString("700"));
        // The -wal and -shm files are SQLite's companions of the database in WAL mode. The first
        // can hold stored rows too, so it needs the same mode.
        for (const char* file : {"/corvhost.db", "/corvhost.db-wal", "/corvhost.db-shm"})
            QCOMPARE(HostFixture::FileMode(dir + file), QString("600"));
    }

    void existingDataFolderIsTightened_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("tightened");
        QTest::newRow("0755") << 0755 << "700";
        QTest::newRow("0777") << 0777 << "700";
        QTest::newRow("0750") << 0750 << "700";
        // Only group and others lose rights; the owner keeps what it had.
        QTest::newRow("0555") << 0555 << "500";
        QTest::newRow("0700") << 0700 << "700";
    }
    // A data folder an older version (or the operator) made readable is
    // tightened to its owner; its parent stays as it is.
    void existingDataFolderIsTightened()
    {
        QFETCH(int, mode);
        QFETCH(QString, tightened);
        const QString parent = host->DataDir() + "/home";
        const QString dir = parent + "/data";
        QVERIFY(QDir().mkpath(dir));
        QVERIFY(::chmod(QFile::encodeName(parent).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir).constData(), mode_t(mode)) == 0);
        QString why;
        // Only the folder step is called. A full start has to create its files in the folder, and
        // in the 0555 row the owner has no write right.
        QVERIFY(HostDemo::CreatePrivateFolder(dir, &why));
        QCOMPARE(HostFixture::FileMode(dir), tightened);
        QCOMPARE(HostFixture::FileMode(parent), QString("755"));
        ::chmod(QFile::encodeName(dir).constData(), 0700);
    }

    // A first start that stops half-way through the seeding (here: a store
    // write fails) keeps nothing, and the next start seeds the whole park.
    // The log goes to the one file the README names.
    void logFileIsInTheDataFolder()
    {
        const QString dir = host->DataDir() + "/demo";
        QVERIFY(HostDemo::InitHostServices(dir));
        zel::DPrintLog::instance()->Log("tst_store_demo", __LINE__, "logFileIsInTheDataFolder", "", 4, "a line");
        QFile log(dir + "/intercom-host.log");
        // The line has to be readable while the log is still in use, so this also fails if Log
        // only buffers it.
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().contains("a line"));
        QCOMPARE(QDir(dir).entryList({"*.log"}, QDir::Files), QStringList{"intercom-host.log"});
    }

    void seedingIsAllOrNothing()
    {
        const QString dir = host->DataDir() + "/demo";
        // Five room inserts succeed and the sixth fails once, so the seeding breaks off with part
        // of the park already written.
        HostSim::StoreControl::Instance()->FailOperation("InsertOneRoom", 1, 5);
        QVERIFY(!HostDemo::InitHostServices(dir));
        // The check covers every place the seeding fills: park, organization, dial records, the
        // sim_device table and the live simulated devices.
        QCOMPARE(Store()->GetParkCount(), 0);
        QVERIFY(!Store()->GetOrganizationExist());
        QVERIFY(DialRecords().empty());
        QCOMPARE(StoredDevices(), 0);
        QVERIFY(HostSim::DeviceControl::Instance()->DeviceIds().empty());

        HostSim::StoreControl::Instance()->ClearFailures();
        QVERIFY(HostDemo::InitHostServices(dir));
        std::vector<tagVIRoomInfo> rooms;
        QVERIFY(Store()->GetAllRooms(rooms));
        QCOMPARE(int(rooms.size()), 12);
        // Each live device must have its row, otherwise a later start could not bring it back.
        QCOMPARE(StoredDevices(), int(HostSim::DeviceControl::Instance()->DeviceIds().size()));
    }

    void seedFollowsTheLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("roomParentType");
        QTest::addColumn<int>("rooms");
        QTest::addColumn<int>("buildings");   // building 99 of the fence stations included
        QTest::newRow("0 park, buildings, units") << 0 << int(EM_NODE_UNIT) << 12 << 3;
        QTest::newRow("1 park and buildings") << 1 << int(EM_NODE_BUILDING) << 6 << 3;
        // Without buildings there is no building 99 either, so the fence station is expected at
        // the park in this row.
        QTest::newRow("2 the park alone") << 2 << int(EM_NODE_PARK) << 6 << 0;
    }
    // Rooms sit where the level puts them, with numbers unique under each
    // node; every number follows the level's layout and matches where its
    // device is placed.
    void seedFollowsTheLevel()
    {
        QFETCH(int, level);
        QFETCH(int, roomParentType);
        QFETCH(int, rooms);
        QFETCH(int, buildings);
        // Has to come before the start, which lays out the park by the level in force.
        host->SetOrganizationLevel(level);
        QVERIFY(HostDemo::InitHostServices(host->DataDir() + "/demo"));

        std::vector<tagVIRoomInfo> all;
        QVERIFY(Store()->GetAllRooms(all));
        QCOMPARE(int(all.size()), rooms);
        // Keyed by parent and number: room "101" may exist in two units, but a second "101" in the
        // same unit makes insert report false.
        std::set<std::pair<int64_t, std::string>> numbers;
        for (const tagVIRoomInfo& room : all) {
            QCOMPARE(room.parentType, roomParentType);
            QVERIFY(numbers.insert({room.parentId, room.roomNumber}).second);
        }
        std::vector<tagVIBuildingInfo> stored;
        Store()->GetAllBuilding(stored);
        QCOMPARE(int(stored.size()), buildings);
        std::vector<tagVIUnitInfo> units;
        Store()->GetAllUnits(units);
        QCOMPARE(units.empty(), level != 0);

        // Unlike room numbers, SIP numbers must be unique over the whole park.
        std::set<std::string> sipNumbers;
        std::set<int> kinds;
        for (const VIDevNumInfo& record : DialRecords()) {
            QVERIFY2(sipNumbers.insert(record.sipNumber).second, record.sipNumber.c_str());
            kinds.insert(record.devType);
            const auto node = OnlyNode(record.devId);
            switch (record.devType) {
            case ZrSdk::EM_SIPDEV_KRU: {
                tagVIRoomInfo room;
                QCOMPARE(node.second, int(EM_NODE_ROOM));
                QCOMPARE(Store()->GetRoom(node.first, room), 0);
                // The room's number, or an extension of it ("1#1#101#2").
                const std::string roomNumber = NumberPrefix(room.parentId, room.parentType) + room.roomNumber;
                QCOMPARE(record.sipNumber.substr(0, roomNumber.size()), roomNumber);
                // The compare above has shown that the number is at least as long as the room's;
                // substr would throw if the start lay past the end.
                const QString extension = QString::fromStdString(record.sipNumber.substr(roomNumber.size()));
                // Accepts nothing or "#1" to "#99". "#02" and "#100" are rejected.
                QVERIFY2(QRegularExpression("^(#[1-9][0-9]?)?$").match(extension).hasMatch(), record.sipNumber.c_str());
                break;
            }
            // These stations sit at the same kind of node as the rooms and take 8000 to 8099
            // behind its prefix, such as "1#1#8001" in a unit and "8001" at the park.
            case ZrSdk::EM_SIPDEV_KDU:
            case ZrSdk::EM_SIPDEV_VILLA:
            case ZrSdk::EM_SIPDEV_APARTMENT: {
                QCOMPARE(node.second, roomParentType);
                const std::string prefix = NumberPrefix(node.first, node.second);
                QCOMPARE(record.sipNumber.substr(0, prefix.size()), prefix);
                const QString station = QString::fromStdString(record.sipNumber.substr(prefix.size()));
                QVERIFY2(QRegularExpression("^80[0-9][0-9]$").match(station).hasMatch(), record.sipNumber.c_str());
                break;
            }
            case ZrSdk::EM_SIPDEV_2ND_CONFIRM:
                // In unit 1 of building 1 this gives "1#1#101#200". A station placed at a room
                // would get the prefix "?" and fail.
                QCOMPARE(record.sipNumber, NumberPrefix(node.first, node.second) + "101#200");
                break;
            case ZrSdk::EM_SIPDEV_FENCE:
                // The number is the same at every level; only the node changes.
                QCOMPARE(record.sipNumber, std::string("99#09#8001"));
                QCOMPARE(node.second, int(level == 2 ? EM_NODE_PARK : EM_NODE_BUILDING));
                break;
            default:
                break;
            }
        }
        using namespace ZrSdk;
        // The exact set catches a missing kind as well as an unexpected one that went through the
        // default branch. It also fails when no record was read and the loop never ran.
        QCOMPARE(kinds, (std::set<int>{EM_SIPDEV_KDU, EM_SIPDEV_KRU, EM_SIPDEV_FENCE, EM_SIPDEV_KMU, EM_SIPDEV_VILLA,
                                        EM_SIPDEV_2ND_CONFIRM, EM_SIPDEV_APARTMENT}));
        std::vector<VIPriorityRuleInfo> rules;
        VideoTalkDataManager::GetInstance()->QueryPriorityRule("SELECT * from VideoTalkPriority", rules);
        QCOMPARE(int(rules.size()), 1);
        // The rule lists buildings exactly when the level has any.
        QCOMPARE(rules[0].buildings.empty(), level == 2);
    }

    void firstRunSeedsAndLaterRunsRestore()
    {
        const QString dir = host->DataDir() + "/demo";
        QVERIFY(HostDemo::InitHostServices(dir));
        auto* devices = HostSim::DeviceControl::Instance();
        const std::vector<int64_t> ids = devices->DeviceIds();
        std::set<int> types, subTypes;
        for (int64_t id : ids) {
            CorvLogic::SimDeviceSpec desc;
            QVERIFY(devices->GetSpec(id, desc));
            types.insert(desc.type);
            if (desc.type == EM_DEVICE_TYPE_KDU)
                subTypes.insert(desc.subType);
        }
        QCOMPARE(types, (std::set<int>{EM_DEVICE_TYPE_KDU, EM_DEVICE_TYPE_KMU, EM_DEVICE_TYPE_KRU, EM_DEVICE_TYPE_ACCESS}));
        QCOMPARE(subTypes, (std::set<int>{EM_KDU_SUBTYPE_VILLA, EM_KDU_SUBTYPE_UNIT, EM_KDU_SUBTYPE_APARTMENT,
                                           EM_KDU_SUBTYPE_2ND_CONFIRM}));
        std::vector<tagVIRoomInfo> rooms;
        QVERIFY(VIParkDataManagerEx::GetInstance(0)->GetAllRooms(rooms));
        QVERIFY(!rooms.empty());
        // The length also matters for the log check at the end: an empty password would be found
        // in every line.
        for (const auto& room : rooms)
            QCOMPARE(int(room.password.size()), 6);
        std::vector<VIDevNumInfo> numbers;
        QVERIFY(VideoTalkDataManager::GetInstance()->QueryVIDevNum("SELECT * from VideoTalkDevNum", numbers));
        QVERIFY(numbers.size() > 10);
        QVERIFY(ZrSdk::CVideoIntercomServerCore::Instance(0)->GetPriorityEnable("2"));
        int64_t devId = -1;
        // Asks the running server core, not the table, so the seeded numbers must have reached it
        // as well.
        QVERIFY(ZrSdk::CVideoIntercomServerCore::Instance(0)->GetDevIdForNum(numbers.front().sipNumber, devId));

        // A second start re-creates the same devices from the file.
        devices->Reset();
        QVERIFY(HostDemo::InitHostServices(dir));
        // Compares order as well as content, so the devices must come back with the same ids in
        // the same sequence.
        QCOMPARE(devices->DeviceIds(), ids);
        std::vector<tagVIRoomInfo> again;
        VIParkDataManagerEx::GetInstance(0)->GetAllRooms(again);
        // An unchanged room count shows that the second start did not seed again.
        QCOMPARE(again.size(), rooms.size());
        // No password of the demo reaches the log.
        for (const QString& line : zel::DPrintLog::instance()->RecentLines())
            for (const auto& room : rooms)
                QVERIFY(!line.contains(QString::fromStdString(room.password)));
    }
};

// No widget is used, so a QCoreApplication is enough and the test runs without a display. The moc
// include is needed because the Q_OBJECT class lives in a .cpp file.
QTEST_GUILESS_MAIN(TestDemoHost)
#include "tst_store_demo.moc"
