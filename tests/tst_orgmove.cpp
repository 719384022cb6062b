/*
 * Checks how UpgradeLoadXMLOrganization moves an older organization of parks, buildings and units
 * into the current store and makes rooms from the numbers of the indoor monitors. Before a test,
 * init builds a host with numbered devices and fills three maps with the old organization. The
 * test may then change maps, numbers or store failures, and Seed offers the maps to the move.
 * After the move the test reads the store, the log and the notices shown to the user. Seed has to
 * come before the move, and again before a second one.
 */
#include "HostFixture.h"

#include "ModuleSettings.h"
#include "BuildingManager.h"
#include "OrganizationUpgrade.h"
#include "VIntercomConfigCenterWidget.h"
#include "PluginApiTable.h"
#include "corvlogic/IDeviceManager.h"
#include "sim/StoreControl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "zel/DPrintLog.h"

#include <QtTest>
#include <memory>

using namespace CorvModel;
using VIntercomConfigUI::UpgradeLoadXMLOrganization;

namespace {

const QString kMoveFunction = "UpgradeLoadXMLOrganization";

// A default Counts is all zeros and stands for a store into which nothing was moved.
struct Counts
{
    int buildings = 0, units = 0, rooms = 0, placements = 0;
    // QCOMPARE needs this operator to compare two counts.
    bool operator==(const Counts& o) const
    {
        return buildings == o.buildings && units == o.units && rooms == o.rooms && placements == o.placements;
    }
};

Counts CountStore()
{
    VIParkDataManagerEx* store = VIParkDataManagerEx::GetInstance(0);
    Counts c;
    std::vector<tagVIBuildingInfo> buildings;
    store->GetAllBuilding(buildings);
    std::vector<tagVIUnitInfo> units;
    store->GetAllUnits(units);
    std::vector<tagVIRoomInfo> rooms;
    store->GetAllRooms(rooms);
    c.buildings = int(buildings.size());
    c.units = int(units.size());
    c.rooms = int(rooms.size());
    // Placements add up the devices listed at buildings, units, rooms and the park, so a device
    // listed at two nodes counts twice. This is how a repeated or lost placement shows.
    for (const auto& b : buildings)
        c.placements += int(b.deviceIds.size());
    for (const auto& u : units)
        c.placements += int(u.deviceIds.size());
    for (const auto& r : rooms)
        c.placements += int(r.deviceIds.size());
    tagVIParkInfo park;
    // GetParkInfo returns 0 on success. The park itself is not counted, only its devices, so the
    // empty park from init leaves the counts at zero.
    if (store->GetParkInfo(1, park) == 0)
        c.placements += int(park.deviceIds.size());
    return c;
}

} // namespace

// Qt Test runs init before and cleanup after each test and each data row, so they all start with a
// new host and the same maps.
class TestOrgMove : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

    // An older organization: park "Old Park" with a door station (and an
    // unknown device 9999); building 3 with units 1 and 2 (and a unit key
    // that the units map lacks); building 7 with unit 1; a unit no building
    // lists.
    QMap<int64_t, tagParkInfo> parks;
    QMap<int64_t, tagBuilding> buildings;
    QMap<int64_t, tagBuildingUnit> units;
    // Ids given by the host in init; -1 until then.
    int64_t parkKdu = -1, unitKdu = -1, kru1 = -1, kru2 = -1, kruShort = -1, kruNoUnit = -1, kruKind0 = -1,
            kduNumbered = -1;

    // Hands over the maps as they are now, so changes to them must come first. A further call
    // offers the same organization again for a rerun.
    void Seed()
    {
        HostSim::StoreControl::Instance()->SeedUpgradeOrganization(parks, buildings, units);
    }
    // As a QStringList the log can be searched, counted and joined. Its contains() matches a whole
    // line, not a part of one.
    static QStringList MoveLog()
    {
        QStringList lines;
        for (const QString& line : zel::DPrintLog::instance()->RecentLines())
            lines << line;
        return lines;
    }
    // Returns -1 when the building has no unit of that name.
    static int64_t UnitId(const char* building, const char* unit)
    {
        return VIParkDataManagerEx::GetInstance(0)->GetUnitIDForName(building, unit);
    }

private slots:
    void init()
    {
        host.reset(new HostFixture(0));
        host->AddPark("Park");
        parkKdu = host->AddDoorStation("gate", "10.0.0.2");
        unitKdu = host->AddDoorStation("3-2 door", "10.0.0.3");
        kru1 = host->AddIndoorMonitor("0101 hall", "10.0.1.1");
        kru2 = host->AddIndoorMonitor("0101 bed", "10.0.1.2");
        kruShort = host->AddIndoorMonitor("short", "10.0.1.3");
        kruNoUnit = host->AddIndoorMonitor("nowhere", "10.0.1.4");
        kruKind0 = host->AddIndoorMonitor("odd kind", "10.0.1.5");
        kduNumbered = host->AddDoorStation("numbered door", "10.0.0.4");
        // A number reads building, unit, room: 3#2#0101 is room 0101 in unit 2 of building 3. The
        // fourth part of 3#2#0101#1 leads to the same room, so both monitors share it.
        host->NumberDevice(kru1, "3#2#0101", 1);
        host->NumberDevice(kru2, "3#2#0101#1", 1);
        // From here on no number may make a room: "3#2" has no room part, 9#9 names a unit that
        // does not exist, the next monitor has kind 0 instead of 1, and the last device is a door
        // station.
        host->NumberDevice(kruShort, "3#2", 1);
        host->NumberDevice(kruNoUnit, "9#9#0909", 1);
        host->NumberDevice(kruKind0, "3#1#0102", 0);
        host->NumberDevice(kduNumbered, "3#1#8001", 1);

        // Qt Test uses one test object throughout, so without this a park added by one test would
        // still be there in the next.
        parks.clear();
        buildings.clear();
        units.clear();
        parks.insert(10, tagParkInfo{"Old Park", {int32_t(parkKdu), 9999}});
        // The numbers are keys into the units map. Key 99 has no entry there, so building 3 ends
        // up with units 1 and 2 only.
        buildings.insert(20, tagBuilding{"3", {30, 31, 99}});
        buildings.insert(21, tagBuilding{"7", {32}});
        units.insert(30, tagBuildingUnit{"1", {}});
        units.insert(31, tagBuildingUnit{"2", {int32_t(unitKdu)}});
        // Named "1" like the first unit of building 3, so a unit can only be told apart by
        // building and unit name together.
        units.insert(32, tagBuildingUnit{"1", {}});
        units.insert(33, tagBuildingUnit{"5", {}});   // listed by no building
        // Comes last, so that lines logged while the host was set up are not taken for lines of
        // the move.
        zel::DPrintLog::instance()->ClearRecent();
    }
    void cleanup() { host.reset(); }

    // Nothing to move: nothing stored, and no word of an import at every start.
    void nothingToMove()
    {
        // Seed is not called, so the maps filled by init never reach the move.
        UpgradeLoadXMLOrganization(0);
        QCOMPARE(CountStore(), Counts());
        QVERIFY(!MoveLog().contains("The Xml data has imported!"));
    }

    void twoParksMoveNothing()
    {
        parks.insert(11, tagParkInfo{"Second", {}});
        Seed();
        UpgradeLoadXMLOrganization(0);
        // The check comes before anything is moved: the buildings and units, valid by themselves,
        // stay out as well.
        QCOMPARE(CountStore(), Counts());
        QVERIFY(MoveLog().contains("Park Count Error!!:2"));
        QVERIFY(!MoveLog().contains("The Xml data has imported!"));
        tagVIParkInfo park;
        HostFixture::Store()->GetParkInfo(1, park);
        // The host's park keeps its own name, so not even the rename took place.
        QCOMPARE(park.name, std::string("Park"));
    }

    void movesNodesDevicesAndRooms()
    {
        Seed();
        UpgradeLoadXMLOrganization(0);
        VIParkDataManagerEx* store = HostFixture::Store();

        tagVIParkInfo park;
        // Park 1 is the one init added as "Park". The move renames it and puts the old park's
        // devices into it.
        QCOMPARE(store->GetParkInfo(1, park), 0);
        QCOMPARE(park.name, std::string("Old Park"));
        QCOMPARE(park.deviceIds, (std::set<int64_t>{parkKdu}));   // the unknown device is skipped

        // Nodes are looked up by name, since the store's ids need not be the old keys 20 and 21.
        QVERIFY(store->GetBuildingId("3") > 0);
        QVERIFY(store->GetBuildingId("7") > 0);
        QVERIFY(UnitId("3", "1") > 0);
        QVERIFY(UnitId("3", "2") > 0);
        QVERIFY(UnitId("7", "1") > 0);
        QCOMPARE(UnitId("3", "5"), int64_t(-1));   // listed by no building
        tagVIUnitInfo unit32;
        QCOMPARE(store->GetUnit(UnitId("3", "2"), unit32), 0);
        QCOMPARE(unit32.deviceIds, (std::set<int64_t>{unitKdu}));

        // Two monitors of room 0101 make one room; the others none.
        std::vector<tagVIRoomInfo> rooms;
        store->GetAllRooms(rooms);
        QCOMPARE(int(rooms.size()), 1);
        // Reached only with exactly one room, because a failed QCOMPARE leaves the test.
        const tagVIRoomInfo& room = rooms.front();
        QCOMPARE(room.parentId, UnitId("3", "2"));
        QCOMPARE(room.parentType, int(EM_NODE_UNIT));
        QCOMPARE(room.roomNumber, std::string("0101"));
        QCOMPARE(room.roomName, std::string("0101"));
        QCOMPARE(room.downStatus, int(EM_DOWN_NOT_ISSUED));
        QCOMPARE(room.remark, std::string());
        QCOMPARE(room.deviceIds, (std::set<int64_t>{kru1, kru2}));

        // The installation's own default password, never a built-in one.
        const QString password = VIntercomConfigUI::ModuleSettings::DefaultProjectPassword();
        QVERIFY(VIntercomConfigUI::ModuleSettings::IsValidProjectPassword(password));
        QCOMPARE(QString::fromStdString(room.password), password);
        // Looks for the password inside each line; MoveLog().contains(password) would only find a
        // line that consists of nothing else.
        for (const QString& line : MoveLog())
            QVERIFY2(!line.contains(password), qPrintable(line));

        // The monitor whose unit does not exist is logged, not placed.
        QVERIFY(MoveLog().contains("No unit 9 of building 9 for room 0909"));
        // Logged once per move, not once per building or room.
        QCOMPARE(MoveLog().count("The Xml data has imported!"), 1);
        // The move must have let go of the devices it looked up by the time it returns.
        QCOMPARE(host->LiveDeviceReferences(), 0);
        QVERIFY(KxGUI::KxMessageNotify::GetInstance()->Calls().isEmpty());
    }

    void rerunDuplicatesNothing()
    {
        Seed();
        UpgradeLoadXMLOrganization(0);
        const Counts first = CountStore();
        // Checked as fixed numbers first, so the comparison after the rerun is not one of two
        // empty stores. The units are 3#1, 3#2 and 7#1; unit 5 stays out because no building lists
        // it.
        QCOMPARE(first.buildings, 2);
        QCOMPARE(first.units, 3);
        QCOMPARE(first.rooms, 1);
        Seed();   // offered again, as after an interrupted move
        UpgradeLoadXMLOrganization(0);
        // Placements are part of the counts, so a device placed a second time would show here too.
        QCOMPARE(CountStore(), first);
        QVERIFY(KxGUI::KxMessageNotify::GetInstance()->Calls().isEmpty());
    }

    void interruptedMoveFinishesOnRerun()
    {
        // Makes one InsertOneRoom call fail; the rerun's call then succeeds.
        HostSim::StoreControl::Instance()->FailOperation("InsertOneRoom", 1);
        Seed();
        UpgradeLoadXMLOrganization(0);
        QCOMPARE(CountStore().rooms, 0);
        // One room, one attempt, one notice: its two monitors share it.
        QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(), QStringList{"Failed to add room number"});
        QVERIFY(MoveLog().contains("CorvModel::VIParkDataManagerEx::GetInstance()->InsertOneRoom:0101 Failed!"));
        // The buildings and units are in the store by now. The rerun has to pass over them and
        // still make the room that is missing.
        Seed();
        UpgradeLoadXMLOrganization(0);
        std::vector<tagVIRoomInfo> rooms;
        HostFixture::Store()->GetAllRooms(rooms);
        QCOMPARE(int(rooms.size()), 1);
        QCOMPARE(rooms.front().deviceIds, (std::set<int64_t>{kru1, kru2}));
    }

    void failedRoomInsertIsReportedAndTheMoveGoesOn()
    {
        // Replaces the number "3#2" given in init, which makes no room.
        host->NumberDevice(kruShort, "7#1#0701", 1);   // a second room, in building 7
        // The failure hits room 0101 because building 3 is handled before building 7.
        HostSim::StoreControl::Instance()->FailOperation("InsertOneRoom", 1);
        Seed();
        UpgradeLoadXMLOrganization(0);
        QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(), QStringList{"Failed to add room number"});
        std::vector<tagVIRoomInfo> rooms;
        HostFixture::Store()->GetAllRooms(rooms);
        QCOMPARE(int(rooms.size()), 1);   // 0101 failed; 0701 of the next unit was still made
        QCOMPARE(rooms.front().roomNumber, std::string("0701"));
        QCOMPARE(rooms.front().parentId, UnitId("7", "1"));
        QCOMPARE(rooms.front().deviceIds, (std::set<int64_t>{kruShort}));
    }

    // A store call failing during the move of the nodes: its log line, the
    // nodes made before it or past it, and what was stored. A failing park
    // rename or device placement stops the move; a building or unit that
    // cannot be made is skipped with what hangs under it.
    void nodeMoveFailure_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("skip");          // successful calls before the failure
        QTest::addColumn<QString>("logLine");   // %park and %unit: the door stations' ids
        QTest::addColumn<QString>("made");      // buildings ("3") and units ("3#1") found after the move
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("buildings");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("placements");
        // The rename is the first store call of the move to fail here, so no device and no
        // building follows it.
        QTest::newRow("park rename") << "ModifyOnePark" << 0 << "ModifyOnePark :Old Park Failed!!" << ""
                                     << "3,7" << 0 << 0 << 0;
        // The park's devices are placed before the first building is made, so stopping here leaves
        // the store without nodes.
        QTest::newRow("park's device") << "InsertOneDevice" << 0 << "InsertOneDevice :%park to Park :Old Park Failed!!"
                                       << "" << "3,7" << 0 << 0 << 0;
        // Building 7 and its unit are still made. The one placement is the park's door station;
        // the one of unit 3#2 is lost with its building.
        QTest::newRow("first building") << "InsertOneBuilding" << 0 << "InsertOneBuilding :3 Failed!!" << "7,7#1"
                                        << "3" << 1 << 1 << 1;   // no unit hangs under a missing building
        // With one call let through, 3#1 is made and 3#2 fails. The move then goes on to 7#1.
        QTest::newRow("second unit") << "InsertOneUnit" << 1 << "InsertOneUnit :2 to Building :3 Failed!!"
                                     << "3#1,7#1" << "3#2" << 2 << 2 << 1;   // the park's door station
        // The first InsertOneDevice call places the park's door station, as the unknown 9999 never
        // gets that far. The second is for unit 3#2, and stopping there leaves building 7 unmade.
        QTest::newRow("unit's device") << "InsertOneDevice" << 1 << "InsertOneDevice :%unit to Unit :2 Failed!!"
                                       << "3,3#1,3#2" << "7" << 1 << 2 << 1;
    }
    void nodeMoveFailure()
    {
        QFETCH(QString, operation);
        QFETCH(int, skip);
        QFETCH(QString, logLine);
        QFETCH(QString, made);
        QFETCH(QString, missing);
        QFETCH(int, buildings);
        QFETCH(int, units);
        QFETCH(int, placements);
        HostSim::StoreControl::Instance()->FailOperation(operation.toStdString(), 1, skip);
        Seed();
        UpgradeLoadXMLOrganization(0);
        // The data function runs before init has created the devices, so the rows carry markers
        // that are replaced here by the ids of this run.
        const QString line = QString(logLine).replace("%park", QString::number(parkKdu))
                                 .replace("%unit", QString::number(unitKdu));
        QVERIFY2(MoveLog().contains(line), qPrintable(MoveLog().join('\n')));
        VIParkDataManagerEx* store = HostFixture::Store();
        // "3" has one part and is looked up as a building, "3#1" has two and is looked up as a
        // unit of that building.
        const auto found = [store](const QString& node) {
            const QStringList parts = node.split('#');
            return parts.size() == 1 ? store->GetBuildingId(parts[0].toStdString()) > 0
                                     : UnitId(qPrintable(parts[0]), qPrintable(parts[1])) > 0;
        };
        // Splitting an empty column would otherwise yield one empty name, which would then be
        // looked up as a building.
        for (const QString& node : made.split(',', Qt::SkipEmptyParts))
            QVERIFY2(found(node), qPrintable(node));
        for (const QString& node : missing.split(',', Qt::SkipEmptyParts))
            QVERIFY2(!found(node), qPrintable(node));
        const Counts c = CountStore();
        QCOMPARE(c.buildings, buildings);
        QCOMPARE(c.units, units);
        QCOMPARE(c.rooms, 0);   // the room's unit is missing, or the move stopped before the rooms
        QCOMPARE(c.placements, placements);
        QVERIFY(KxGUI::KxMessageNotify::GetInstance()->Calls().isEmpty());   // logged, not told
    }

    void mainPageMovesBeforeItsPagesAreBuilt()
    {
        Seed();
        // The test does not call the move itself: constructing the main page has to run it.
        VIntercomConfigUI::VIntercomConfigCenterWidget mainPage;
        // Page 0 was built on the moved organization: the park's room shows.
        QCOMPARE(mainPage.buildingManager()->RoomCacheSize(), 1);
        QVERIFY(HostSim::StoreControl::Instance()->UpgradeOrganizationMoved());
    }

    void withoutDeviceManagerNoDeviceIsPlaced()
    {
        PluginApiTable::deviceManager = nullptr;
        Seed();
        UpgradeLoadXMLOrganization(0);
        const Counts c = CountStore();
        // Buildings and units need no devices and are moved as usual. Rooms are made from device
        // numbers, so without the device manager there are none, and no placements either.
        QCOMPARE(c.buildings, 2);
        QCOMPARE(c.units, 3);
        QCOMPARE(c.rooms, 0);
        QCOMPARE(c.placements, 0);
    }
};

QTEST_MAIN(TestOrgMove)
#include "tst_orgmove.moc"
