// The entries the host reports back after an import, on the "Dial Manager"
// page: merged into the list by IP and port, and their devices placed in the
// organization (buildings, units and rooms made as needed), or refused and
// told when they cannot be placed.
#include "DialManager.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "systemcommon/QSystem.h"
#include "zel/DPrintLog.h"

#include <QTest>

using namespace VIntercomConfigUI;
using namespace DialTestUtil;
using CorvModel::VIDevNumInfo;

namespace {

CorvModel::VIParkDataManagerEx* Store()
{
    return CorvModel::VIParkDataManagerEx::GetInstance(0);
}

int HostTypeOf(int kind)
{
    switch (kind) {
    case ZrSdk::EM_SIPDEV_KRU: return EM_DEVICE_TYPE_KRU;
    case ZrSdk::EM_SIPDEV_KMU: return EM_DEVICE_TYPE_KMU;
    default: return EM_DEVICE_TYPE_KDU;
    }
}

QString NodeText(int64_t id, int type)
{
    switch (type) {
    case CorvModel::EM_NODE_PARK: return "park";
    case CorvModel::EM_NODE_BUILDING: {
        CorvModel::tagVIBuildingInfo b;
        Store()->GetBuilding(id, b);
        return "building " + QString::fromStdString(b.name);
    }
    case CorvModel::EM_NODE_UNIT: {
        CorvModel::tagVIUnitInfo u;
        CorvModel::tagVIBuildingInfo b;
        Store()->GetUnit(id, u);
        Store()->GetBuilding(u.parentId, b);
        return "unit " + QString::fromStdString(b.name) + "/" + QString::fromStdString(u.name);
    }
    default: {
        CorvModel::tagVIRoomInfo r;
        Store()->GetRoom(id, r);
        return "room " + QString::fromStdString(r.roomNumber) + " in " + NodeText(r.parentId, r.parentType);
    }
    }
}

// Where the device is placed, as "park", "building 5", "unit 1/2", "room 301 in unit 1/2".
QStringList PlacementOf(int64_t devId)
{
    std::vector<std::pair<int64_t, int>> nodes;
    Store()->GetDeviceNodes(devId, nodes);
    QStringList texts;
    for (const auto& n : nodes)
        texts << NodeText(n.first, n.second);
    return texts;
}

int UnitsWithoutBuilding()
{
    std::vector<CorvModel::tagVIUnitInfo> units;
    Store()->GetAllUnits(units);
    int n = 0;
    for (const auto& u : units)
        n += u.parentId < 0 ? 1 : 0;
    return n;
}

} // namespace

class TestNumberPlanPlacement : public DialPageTest
{
    Q_OBJECT

    // A host device of the kind and its entry as the dial register reports it.
    VIDevNumInfo Reported(int kind, const QString& number, const QString& building, const QString& unit,
                          const std::string& ip = "10.0.1.1")
    {
        VIDevNumInfo e;
        e.devId = m_fx->Host().AddDevice(HostTypeOf(kind), "Imported " + ip, ip);
        e.ip = ip;
        e.port = 8000;
        e.name = "Imported " + ip;
        e.devType = kind;
        e.sipNumber = number.toStdString();
        e.buildingName = building.toStdString();
        e.unitName = unit.toStdString();
        return e;
    }

    void SetFlags(int building, int unit)
    {
        QSystem::GetInstance()->buildingEnable = building;
        QSystem::GetInstance()->unitEnable = unit;
    }

private slots:
    void placement_data();
    void placement();
    void roomsAreSharedAndDevicesPlacedOnce();
    void refusals_data();
    void refusals();
    void roomThatCannotBeAdded();
    void reportsMergeByAddressWithoutRebuildingTheTable();
};

void TestNumberPlanPlacement::placement_data()
{
    QTest::addColumn<int>("building");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("buildingName");
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<QStringList>("placed");
    QTest::addColumn<QString>("log");
    QTest::newRow("monitor, both levels") << 1 << 1 << 1 << "1#2#301#0" << "1" << "2" << QStringList{"room 301 in unit 1/2"} << "";
    QTest::newRow("2nd confirmation, both levels")
        << 1 << 1 << 5 << "1#2#301#250" << "1" << "2" << QStringList{"room 301 in unit 1/2"} << "";
    QTest::newRow("door station, both levels") << 1 << 1 << 0 << "1#2#8001" << "1" << "2" << QStringList{"unit 1/2"} << "";
    QTest::newRow("monitor, buildings") << 1 << 0 << 1 << "5#0101#5" << "5" << "" << QStringList{"room 0101 in building 5"} << "";
    QTest::newRow("villa, buildings") << 1 << 0 << 4 << "5#8002" << "5" << "" << QStringList{"building 5"} << "";
    QTest::newRow("monitor, park") << 0 << 0 << 1 << "12#3" << "" << "" << QStringList{"room 12 in park"} << "";
    QTest::newRow("monitor, units without buildings") << 0 << 1 << 1 << "12" << "" << "" << QStringList{"room 12 in park"} << "";
    QTest::newRow("door station, park") << 0 << 0 << 0 << "8003" << "" << "" << QStringList{"park"} << "";
    QTest::newRow("fence, buildings") << 1 << 1 << 2 << "99#09#8001" << "99" << "09" << QStringList{"building 99"}
                                      << "insert EM_KDU_FENCE:%1 to Building:99";
    QTest::newRow("fence, park") << 0 << 0 << 2 << "99#09#8001" << "99" << "09" << QStringList{"park"}
                                 << "insert EM_KDU_FENCE:%1 to Park";
    QTest::newRow("management station") << 1 << 1 << 3 << "888888101" << "" << "" << QStringList{"park"}
                                        << "insert EM_DEV_KMU:%1";
    QTest::newRow("management station of 8 characters") << 1 << 1 << 3 << "88888810" << "" << "" << QStringList{} << "";
}

// Each kind where the levels put it, the nodes made on the way; the entry
// joins the list and the table.
void TestNumberPlanPlacement::placement()
{
    QFETCH(int, building);
    QFETCH(int, unit);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, buildingName);
    QFETCH(QString, unitName);
    QFETCH(QStringList, placed);
    QFETCH(QString, log);
    DialPageFixture& fx = Make();
    fx.Host().AddPark();
    SetFlags(building, unit);
    const VIDevNumInfo e = Reported(kind, number, buildingName, unitName);
    fx.Page()->slotInsertDialTable({e});

    QCOMPARE(PlacementOf(e.devId), placed);
    QCOMPARE(fx.Page()->NumberCount(), 1);
    QVERIFY(fx.RowsInStep());
    QVERIFY2(Notes().isEmpty(), qPrintable(Notes().join("|")));
    if (!log.isEmpty())
        QVERIFY(zel::DPrintLog::instance()->Contains(log.arg(e.devId)));
    if (placed.value(0).startsWith("room")) {
        std::vector<std::pair<int64_t, int>> nodes;
        Store()->GetDeviceNodes(e.devId, nodes);
        CorvModel::tagVIRoomInfo room;
        QCOMPARE(Store()->GetRoom(nodes.front().first, room), 0);
        QCOMPARE(room.roomName, room.roomNumber);
        QCOMPARE(room.downStatus, int(CorvModel::EM_DOWN_NOT_ISSUED));
        QCOMPARE(room.password.size(), size_t(6));
    }
}

// A second monitor of the same room joins it; a device reported again is
// not placed twice.
void TestNumberPlanPlacement::roomsAreSharedAndDevicesPlacedOnce()
{
    DialPageFixture& fx = Make();
    fx.Host().AddPark();
    const VIDevNumInfo a = Reported(1, "1#2#301#0", "1", "2", "10.0.1.1");
    const VIDevNumInfo b = Reported(1, "1#2#301#1", "1", "2", "10.0.1.2");
    fx.Page()->slotInsertDialTable({a, b});
    CorvModel::tagVIParkInfo park;
    park.id = 1;
    VIDevNumInfo again = a;
    fx.Page()->HandleImportDeviceOrganization(park, again);
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    Store()->GetAllRooms(rooms);
    QCOMPARE(rooms.size(), size_t(1));
    QCOMPARE(rooms.front().deviceIds, (std::set<int64_t>{a.devId, b.devId}));
    QCOMPARE(PlacementOf(a.devId), QStringList{"room 301 in unit 1/2"});
    std::vector<CorvModel::tagVIUnitInfo> units;
    Store()->GetAllUnits(units);
    QCOMPARE(units.size(), size_t(1));
}

void TestNumberPlanPlacement::refusals_data()
{
    QTest::addColumn<int>("unit");   // the building level is on
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("buildingName");
    QTest::addColumn<QString>("unitName");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("failing");   // a store operation that fails
    QTest::addColumn<bool>("park");
    QTest::addColumn<QString>("reason");
    const int kru = ZrSdk::EM_SIPDEV_KRU, kdu = ZrSdk::EM_SIPDEV_KDU, fence = ZrSdk::EM_SIPDEV_FENCE;
    QTest::newRow("no device") << 1 << kru << "1#2#301#0" << "1" << "2" << false << "" << true
                               << "it is bound to no host device";
    QTest::newRow("no park") << 1 << kru << "1#2#301#0" << "1" << "2" << true << "" << false << "there is no park";
    QTest::newRow("empty building") << 0 << kdu << "1#8001" << "" << "" << true << "" << true
                                    << "its building name is empty";
    QTest::newRow("building 99") << 1 << kru << "99#2#301#0" << "99" << "2" << true << "" << true
                                 << "building 99 is kept for fence door stations";
    QTest::newRow("empty unit") << 1 << kru << "1#2#301#0" << "1" << "" << true << "" << true
                                << "its unit name is empty";
    QTest::newRow("building not made") << 0 << kdu << "7#8001" << "7" << "" << true << "InsertOneBuilding" << true
                                       << "building 7 could not be found or made";
    QTest::newRow("unit not made") << 1 << kdu << "7#3#8001" << "7" << "3" << true << "InsertOneUnit" << true
                                   << "unit 3 of building 7 could not be found or made";
    QTest::newRow("fence building not made") << 1 << fence << "99#09#8001" << "99" << "09" << true
                                             << "InsertOneBuilding" << true << "building 99 could not be found or made";
    QTest::newRow("no room part") << 1 << kru << "1#2" << "1" << "2" << true << "" << true
                                  << "its number 1#2 names no room";
}

// An entry that cannot be placed is listed, placed nowhere (no node -1, no
// unit without its building), logged and told.
void TestNumberPlanPlacement::refusals()
{
    QFETCH(int, unit);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QString, buildingName);
    QFETCH(QString, unitName);
    QFETCH(bool, bound);
    QFETCH(QString, failing);
    QFETCH(bool, park);
    QFETCH(QString, reason);
    DialPageFixture& fx = Make();
    if (park)
        fx.Host().AddPark();
    SetFlags(1, unit);
    if (!failing.isEmpty())
        HostSim::StoreControl::Instance()->FailOperation(failing.toStdString(), -1);
    VIDevNumInfo e = Reported(kind, number, buildingName, unitName);
    if (!bound)
        e.devId = -1;
    fx.Page()->slotInsertDialTable({e});
    HostSim::StoreControl::Instance()->ClearFailures();

    QCOMPARE(fx.Page()->NumberCount(), 1);
    QVERIFY(fx.RowsInStep());
    QCOMPARE(Notes(), QStringList{"Not placed in the organization: Imported 10.0.1.1 (10.0.1.1): " + reason});
    if (bound)
        QCOMPARE(PlacementOf(e.devId), QStringList{});
    QCOMPARE(UnitsWithoutBuilding(), 0);
    const QStringList lines = zel::DPrintLog::instance()->RecentLines();
    QVERIFY2(!lines.filter(reason).isEmpty(), qPrintable(lines.join("\n")));
    if (!park)
        QVERIFY(zel::DPrintLog::instance()->Contains(
            "CorvModel::VIParkDataManagerEx::GetInstance()->GetAllPark(vecPark),vecPark is null!"));
}

// A room the store refuses: "Failed to add room number" and the log line.
void TestNumberPlanPlacement::roomThatCannotBeAdded()
{
    DialPageFixture& fx = Make();
    fx.Host().AddPark();
    HostSim::StoreControl::Instance()->FailOperation("InsertOneRoom", -1);
    const VIDevNumInfo e = Reported(1, "1#2#301#0", "1", "2");
    fx.Page()->slotInsertDialTable({e});
    QCOMPARE(Notes(), QStringList{"Failed to add room number"});
    QVERIFY(zel::DPrintLog::instance()->Contains("CorvModel::VIParkDataManagerEx::GetInstance()->InsertOneRoom:301 Failed!"));
    QCOMPARE(PlacementOf(e.devId), QStringList{});
}

// A reported entry with the IP and port of a listed one takes its place:
// the listed one goes and the reported one comes last, as the host stored
// it; the other rows keep their ticks (the table is not rebuilt). A new one
// is appended and placed.
void TestNumberPlanPlacement::reportsMergeByAddressWithoutRebuildingTheTable()
{
    DialPageFixture& fx = Make();
    fx.Host().AddPark();
    fx.AddUnbound("1#1#101#0", "10.0.1.1");
    fx.AddNumbered(1, "1#1#102#0", "10.0.1.2");
    fx.Reload();
    QVERIFY(fx.TickSourceRows({1}));

    VIDevNumInfo same = Reported(1, "1#1#101#0", "1", "1", "10.0.1.1");
    same.name = "Merged";
    const VIDevNumInfo added = Reported(1, "1#1#103#0", "1", "1", "10.0.1.3");
    fx.Page()->slotInsertDialTable({same, added});

    QCOMPARE(fx.Page()->NumberCount(), 3);
    QVERIFY(fx.RowsInStep());
    QCOMPARE(fx.Page()->NumberAt(1).devId, same.devId);
    QCOMPARE(fx.Numbers().Column(3), (QStringList{"Device 1#1#102#0", "Merged", "Imported 10.0.1.3"}));
    QVERIFY(fx.Numbers().IsSourceRowChecked(0));
    QVERIFY(!fx.Numbers().IsSourceRowChecked(1));
    QCOMPARE(PlacementOf(same.devId), QStringList{});
    QCOMPARE(PlacementOf(added.devId), QStringList{"room 103 in unit 1/1"});
    QCOMPARE(fx.Numbers().FilteredRows(), 3);
}

QTEST_MAIN(TestNumberPlanPlacement)
#include "tst_numberplanplacement.moc"
