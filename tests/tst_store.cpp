/*
 * Runs the park, building, unit and room store, and the dial records and priority rules kept
 * beside it, through their public calls and checks the answers, the stored rows and the emitted
 * signals. The managers are process-wide singletons, so isolation comes from the HostFixture that
 * init makes and cleanup drops around every test and data row. Tests build a tree from the park
 * down, since a child needs its parent's id, then read it back through other calls than the one
 * that wrote it. Failure tests arm StoreControl just before the call that should fail, because an
 * armed failure is used up by the next matching call.
 */
#include "HostFixture.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VIRecDBManager.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sim/StoreControl.h"

#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <thread>

#include <sys/stat.h>

using namespace CorvModel;


namespace {

// The argument picks nothing: oneStoreWhateverTheArgument checks that 0, 1, 2 and -5 all give the
// same instance, so 0 is used throughout.
VIParkDataManagerEx* Store()
{
    return VIParkDataManagerEx::GetInstance(0);
}

// Counts by reading the whole list. The read's own result is dropped, so a test about failing
// reads has to call the store directly, as readFailureHooks does.
int RoomCount()
{
    std::vector<tagVIRoomInfo> rooms;
    Store()->GetAllRooms(rooms);
    return int(rooms.size());
}

// Same approach as RoomCount. GetAllBuilding answers 0 for success, unlike the insert and delete
// calls, which answer true.
int BuildingCount()
{
    std::vector<tagVIBuildingInfo> buildings;
    Store()->GetAllBuilding(buildings);
    return int(buildings.size());
}

} // namespace

class TestStore : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    // Qt Test calls this before each test function and again for each data row. The new fixture is
    // constructed before reset drops the old one, so cleanup must already have emptied the pointer
    // for two fixtures never to exist at once.
    void init() { host.reset(new HostFixture(0)); }
    void cleanup() { host.reset(); }

    void oneStoreWhateverTheArgument()
    {
        QCOMPARE(VIParkDataManagerEx::GetInstance(0), VIParkDataManagerEx::GetInstance(1));
        QCOMPARE(VIParkDataManagerEx::GetInstance(0), VIParkDataManagerEx::GetInstance(2));
        QCOMPARE(VIParkDataManagerEx::GetInstance(0), VIParkDataManagerEx::GetInstance(-5));
    }

    void hostileTextRoundTrips_data()
    {
        QTest::addColumn<QString>("text");
        // Each text is stored next to a second building, so a lookup that matches too much can be
        // told from one that finds the right row.
        QTest::addColumn<QString>("neighbour");   // another building, stored first
        const QString plain = QStringLiteral("plain");
        QTest::newRow("quotes and statement") << QStringLiteral("O'Hara\"; DROP TABLE building;--") << plain;
        QTest::newRow("hash and tab") << QStringLiteral("A#1\tb") << plain;
        QTest::newRow("non-ASCII") << QString::fromUtf8("Zoë 北楼 🏠") << plain;
        // Pasted unescaped into a quoted condition, this text would make it true for every row,
        // and a lookup by name could then return the neighbour.
        QTest::newRow("always true") << QStringLiteral("' OR '1'='1") << plain;
        // The literal holds a single backslash after the percent sign and underscore. Both of
        // those are LIKE wildcards in SQL, so a name has to be compared as plain text, not as a
        // pattern.
        QTest::newRow("wildcards") << QStringLiteral("100%_\\") << plain;
        // Distinct from the same text without it: no collision, no loss.
        QTest::newRow("leading U+FEFF") << QString(QChar(0xFEFF)) + "A" << QStringLiteral("A");
        // In UTF-8 this is the three bytes EF BB BF, so the name is not empty even though nothing
        // visible is in it.
        QTest::newRow("U+FEFF alone") << QString(QChar(0xFEFF)) << plain;
    }
    void hostileTextRoundTrips()
    {
        QFETCH(QString, text);
        QFETCH(QString, neighbour);
        const std::string s = text.toUtf8().toStdString();
        // The park comes first because the building below is inserted under park id 1.
        QVERIFY(Store()->InsertOnePark(s));
        const int64_t other = host->AddBuilding(neighbour.toStdString());
        QVERIFY(Store()->InsertOneBuilding(1, s));
        const int64_t b = Store()->GetBuildingId(s);
        // Being positive is not enough: the id must also differ from the neighbour's, which is
        // what catches a name that collides with another or matches every row.
        QVERIFY(b > 0 && b != other);
        QVERIFY(Store()->InsertOneUnit(b, s));
        const int64_t u = Store()->GetUnitId(b, s);
        QVERIFY(u > 0);
        // Finds the unit from the building's name and its own name, and must agree with the lookup
        // by building id above.
        QCOMPARE(Store()->GetUnitIDForName(s, s), u);

        tagVIRoomInfo room;
        room.parentId = u;
        room.parentType = EM_NODE_UNIT;
        room.roomNumber = s;
        room.roomName = s;
        room.password = s;
        room.remark = s;
        room.errorDetails = s;
        int64_t roomId = -1;
        // The new room's id comes back through the first argument. It starts at -1 so that the
        // reads below depend on the insert having filled it in.
        QVERIFY(Store()->InsertOneRoom(roomId, room));

        tagVIParkInfo park;
        // The single-node reads answer 0 for success and fill the struct passed in, so they are
        // compared with 0 where the inserts are checked for true.
        QCOMPARE(Store()->GetParkInfo(1, park), 0);
        QCOMPARE(park.name, s);
        tagVIBuildingInfo building;
        QCOMPARE(Store()->GetBuilding(b, building), 0);
        QCOMPARE(building.name, s);
        tagVIUnitInfo unit;
        QCOMPARE(Store()->GetUnit(u, unit), 0);
        QCOMPARE(unit.name, s);
        tagVIRoomInfo back;
        QCOMPARE(Store()->GetRoom(roomId, back), 0);
        QCOMPARE(back.roomNumber, s);
        QCOMPARE(back.roomName, s);
        QCOMPARE(back.password, s);
        QCOMPARE(back.remark, s);
        QCOMPARE(back.errorDetails, s);
        QVERIFY(Store()->ExistRoom(s, s, u, EM_NODE_UNIT));
        QCOMPARE(Store()->GetRoomId(u, EM_NODE_UNIT, s), roomId);
        QString organization;
        QVERIFY(Store()->GetRoomOrganazation(roomId, organization));
        // The text is the building's name, a hash and the unit's name, with nothing escaped. For
        // the row "A#1\tb" it is therefore "A#1\tb#A#1\tb", and the text cannot be split back
        // reliably at the hash.
        QCOMPARE(organization, text + "#" + text);

        VIDevNumInfo record;
        record.devId = 7;
        record.sipNumber = "1#1#101";
        record.name = s;
        record.loginPassword = s;
        record.buildingName = s;
        QVERIFY(VideoTalkDataManager::GetInstance()->WriteVIDevNum(record));
        std::vector<VIDevNumInfo> records;
        QVERIFY(VideoTalkDataManager::GetInstance()->QueryVIDevNum("SELECT * from VideoTalkDevNum", records));
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(records[0].name, s);
        QCOMPARE(records[0].loginPassword, s);
        QCOMPARE(records[0].buildingName, s);

        VIPriorityRuleInfo rule;
        rule.name = s;
        rule.buildings = {s, "2"};
        // 1 << 40 is 1099511627776, which does not fit in 32 bits, and -2 is negative. Both must
        // come back unchanged and in this order, so targets have to keep their full width and
        // sign.
        rule.targets = {int64_t(1) << 40, -2};
        QVERIFY(VideoTalkDataManager::GetInstance()->WritePriorityRule(rule));
        std::vector<VIPriorityRuleInfo> rules;
        QVERIFY(VideoTalkDataManager::GetInstance()->QueryPriorityRule("SELECT * from VideoTalkPriority", rules));
        QCOMPARE(int(rules.size()), 1);
        QCOMPARE(rules[0].name, s);
        QCOMPARE(rules[0].buildings, rule.buildings);
        QCOMPARE(rules[0].targets, rule.targets);

        // Nothing else changed: both buildings are still there.
        QCOMPARE(BuildingCount(), 2);
        // The neighbour must still be found under the id it had before any of the special text was
        // written.
        QCOMPARE(Store()->GetBuildingId(neighbour.toStdString()), other);
    }

    void onlyTheKnownStatementsAreAnswered_data()
    {
        QTest::addColumn<QString>("sql");
        // Chooses which of the two query calls receives the statement, so a statement can also be
        // sent to the call it does not belong to.
        QTest::addColumn<bool>("devNum");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("dev num") << "SELECT * from VideoTalkDevNum" << true << true;
        QTest::newRow("priority") << "SELECT * from VideoTalkPriority" << false << true;
        // The statement is matched by its exact text: a change of case that SQL itself would
        // ignore is enough to have it refused.
        QTest::newRow("dev num other case") << "select * from VideoTalkDevNum" << true << false;
        QTest::newRow("dev num with clause") << "SELECT * from VideoTalkDevNum WHERE 1" << true << false;
        // Each call knows its own statement only. This one is accepted by QueryPriorityRule, yet
        // QueryVIDevNum refuses it.
        QTest::newRow("priority text to dev num") << "SELECT * from VideoTalkPriority" << true << false;
        QTest::newRow("drop") << "DROP TABLE devnum" << true << false;
        QTest::newRow("drop rules") << "DROP TABLE priority_rule" << false << false;
    }
    void onlyTheKnownStatementsAreAnswered()
    {
        QFETCH(QString, sql);
        QFETCH(bool, devNum);
        QFETCH(bool, accepted);
        // Numbering the monitor is what creates its dial record, which is the single record
        // counted at the end of the test.
        host->NumberDevice(host->AddIndoorMonitor("m", "10.0.0.1"), "1#1#101", 1);
        VIPriorityRuleInfo rule;
        rule.name = "r";
        QVERIFY(VideoTalkDataManager::GetInstance()->WritePriorityRule(rule));
        auto* dial = VideoTalkDataManager::GetInstance();
        if (devNum) {
            std::vector<VIDevNumInfo> records;
            QCOMPARE(dial->QueryVIDevNum(sql.toStdString(), records), accepted);
        } else {
            std::vector<VIPriorityRuleInfo> rules;
            QCOMPARE(dial->QueryPriorityRule(sql.toStdString(), rules), accepted);
        }
        // Whatever was asked, the data is still there.
        std::vector<VIDevNumInfo> records;
        // These reads run for every row, after refused statements too, and must find exactly the
        // one record and one rule that were set up.
        QVERIFY(dial->QueryVIDevNum("SELECT * from VideoTalkDevNum", records));
        QCOMPARE(int(records.size()), 1);
        std::vector<VIPriorityRuleInfo> rules;
        QVERIFY(dial->QueryPriorityRule("SELECT * from VideoTalkPriority", rules));
        QCOMPARE(int(rules.size()), 1);
    }

    void dialRecords()
    {
        auto* dial = VideoTalkDataManager::GetInstance();
        VIDevNumInfo r;
        r.devId = 7;
        r.sipNumber = "1#2#101";
        r.ip = "10.0.0.7";
        r.port = 8000;
        r.name = "Kitchen 'KRU'";
        r.devType = 1;
        r.sipPassword = "pa'ss";
        r.typeFixEnable = 1;
        // A record with a device id is keyed by it. The second write for device 7 overwrites the
        // first, so after the unbound record is added there are two rows and not three.
        QVERIFY(dial->WriteVIDevNum(r));
        r.name = "again";
        QVERIFY(dial->WriteVIDevNum(r));   // same device: replaced
        // The device id is left at its default here, so this record has only its address and port
        // to be recognised by.
        VIDevNumInfo unbound;
        unbound.ip = "10.0.0.8";
        unbound.port = 80;
        unbound.sipNumber = "2#1#102";
        QVERIFY(dial->WriteVIDevNum(unbound));
        std::vector<VIDevNumInfo> records;
        QVERIFY(dial->QueryVIDevNum("SELECT * from VideoTalkDevNum", records));
        QCOMPARE(int(records.size()), 2);
        QCOMPARE(records[0].name, std::string("again"));
        QCOMPARE(records[0].sipPassword, std::string("pa'ss"));
        QCOMPARE(records[0].typeFixEnable, 1);

        unbound.name = "named";
        QVERIFY(dial->UpdateVIDevNum(unbound));   // found by ip and port
        // Port 81 matches no stored record. The update answers false instead of adding a row,
        // which the final count of one confirms.
        unbound.port = 81;
        QVERIFY(!dial->UpdateVIDevNum(unbound));
        QVERIFY(dial->DeleteDevForID(7));
        QVERIFY(!dial->DeleteDevForID(7));
        // The vector still holds the two records of the earlier query. A size of one afterwards
        // shows that a query replaces the contents and does not append.
        QVERIFY(dial->QueryVIDevNum("SELECT * from VideoTalkDevNum", records));
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(records[0].name, std::string("named"));
    }

    void priorityRules()
    {
        auto* dial = VideoTalkDataManager::GetInstance();
        VIPriorityRuleInfo a;
        a.name = "A";
        a.buildings = {"1"};
        a.targets = {5, -2};
        QVERIFY(dial->WritePriorityRule(a));
        QVERIFY(!dial->WritePriorityRule(a));   // names are unique
        VIPriorityRuleInfo b = a;
        b.name = "B";
        QVERIFY(dial->WritePriorityRule(b));

        // In an edit, oldName says which stored rule is meant and name is what it shall be called
        // afterwards.
        VIPriorityRuleInfo edit = a;
        edit.oldName = "A";
        edit.name = "B";
        // A refused edit must leave the rule as it was: the next edit still finds it under the
        // name A.
        QVERIFY(!dial->ModVIRule(edit));        // would clash with B
        edit.name = "A2";
        edit.targets = {-2};
        QVERIFY(dial->ModVIRule(edit));
        edit.oldName = "missing";
        QVERIFY(!dial->ModVIRule(edit));

        std::vector<VIPriorityRuleInfo> rules;
        QVERIFY(dial->QueryPriorityRule("SELECT * from VideoTalkPriority", rules));
        QCOMPARE(int(rules.size()), 2);
        // The renamed rule keeps its place ahead of B, so an edit changes the row and does not
        // delete and add it again at the end.
        QCOMPARE(rules[0].name, std::string("A2"));
        // oldName belongs to the edit request alone and comes back empty from a query.
        QVERIFY(rules[0].oldName.empty());
        QCOMPARE(rules[0].targets, std::vector<int64_t>{-2});
        QVERIFY(dial->DeleteRuleForName("A2"));
        QVERIFY(!dial->DeleteRuleForName("A2"));
    }

    void injectedFailuresChangeNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("write") << "WritePriorityRule";
        QTest::newRow("modify") << "ModVIRule";
        QTest::newRow("delete") << "DeleteRuleForName";
    }
    void injectedFailuresChangeNothing()
    {
        QFETCH(QString, operation);
        auto* dial = VideoTalkDataManager::GetInstance();
        VIPriorityRuleInfo rule;
        rule.name = "R";
        QVERIFY(dial->WritePriorityRule(rule));
        // Armed only after the first rule is stored. Armed earlier, the "write" row would spend
        // its failure on that setup call.
        HostSim::StoreControl::Instance()->FailOperation(operation.toStdString());
        VIPriorityRuleInfo other;
        // One struct serves two of the operations: a write takes S as a new rule, while a modify
        // would rename R to S. Delete uses the name R directly.
        other.oldName = "R";
        other.name = "S";
        const bool ok = operation == "WritePriorityRule" ? dial->WritePriorityRule(other)
                        : operation == "ModVIRule"       ? dial->ModVIRule(other)
                                                         : dial->DeleteRuleForName("R");
        QVERIFY(!ok);
        std::vector<VIPriorityRuleInfo> rules;
        QVERIFY(dial->QueryPriorityRule("SELECT * from VideoTalkPriority", rules));
        // Each operation would leave its own trace if it had gone through: a write gives two
        // rules, a modify gives the name S, a delete gives none.
        QCOMPARE(int(rules.size()), 1);
        QCOMPARE(rules[0].name, std::string("R"));
        // One failure only; then it works again.
        QVERIFY(dial->DeleteRuleForName("R"));
    }

    void readFailureHooks()
    {
        host->AddPark();
        host->AddBuilding("1");
        // The park and building are stored before this, so the empty list below comes from the
        // failed read and not from an empty store. The second read then works and finds the one
        // building.
        HostSim::StoreControl::Instance()->FailOperation("GetAllBuilding");
        std::vector<tagVIBuildingInfo> buildings;
        QVERIFY(Store()->GetAllBuilding(buildings) != 0);
        QVERIFY(buildings.empty());
        QCOMPARE(Store()->GetAllBuilding(buildings), 0);
        QCOMPARE(int(buildings.size()), 1);
    }

    void childListsAndPlacementsStayConsistent()
    {
        host->AddPark();
        const int64_t b = host->AddBuilding("1");
        const int64_t u = host->AddUnit(b, "2");
        const int64_t r1 = host->AddRoom(u, EM_NODE_UNIT, "101");
        const int64_t r2 = host->AddRoom(u, EM_NODE_UNIT, "102");
        const int64_t r3 = host->AddRoom(u, EM_NODE_UNIT, "103");
        QVERIFY(r1 > 0 && r2 > r1 && r3 > r2);
        const int64_t kru = host->AddIndoorMonitor("k", "10.0.0.2");
        // Places the monitor in the middle one of three rooms, so the later deletion has to pick
        // it out from between two siblings.
        QVERIFY(Store()->InsertOneDevice(kru, r2, EM_NODE_ROOM));
        QVERIFY(Store()->ExistDevice(kru, r2, EM_NODE_ROOM));
        QVERIFY(!Store()->InsertOneDevice(kru, 999, EM_NODE_ROOM));   // no such room

        tagVIRoomInfo room;
        QCOMPARE(Store()->GetRoom(r2, room), 0);
        QCOMPARE(room.deviceIds, std::set<int64_t>{kru});
        // The placement is read from both ends: the room lists the device, and the device leads
        // back to the room.
        QCOMPARE(Store()->GetRoomByKRUDeviceID(kru, room), 0);
        QCOMPARE(room.id, r2);

        // The spies record only what is emitted after they are made, so they have to stand before
        // the deletion.
        QSignalSpy deleted(Store(), &VIParkDataManagerEx::SignalDeleteDevice);
        QSignalSpy deletedEx(Store(), &VIParkDataManagerEx::SignalDeleteDeviceEx);
        QSignalSpy nodeDeleted(Store(), &VIParkDataManagerEx::SignalNodeDeleted);
        QVERIFY(Store()->DeleteOneRoom(r2));
        // Deleting a room also removes the placements in it and reports each one with device id,
        // node id and node type. The Ex signal adds the device type as a fourth argument.
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted[0][0].value<int64_t>(), kru);
        QCOMPARE(deleted[0][1].value<int64_t>(), r2);
        QCOMPARE(deleted[0][2].toInt(), int(EM_NODE_ROOM));
        QCOMPARE(deletedEx[0][3].toInt(), int(EM_DEVICE_TYPE_KRU));
        QCOMPARE(nodeDeleted.count(), 1);
        QCOMPARE(nodeDeleted[0][0].value<int64_t>(), r2);
        QCOMPARE(nodeDeleted[0][2].value<int64_t>(), u);

        tagVIUnitInfo unit;
        QCOMPARE(Store()->GetUnit(u, unit), 0);
        // The parent's child list must lose r2 and keep the other two, or the unit would point at
        // a room that no longer exists.
        QCOMPARE(unit.childIds, (std::set<int64_t>{r1, r3}));
        std::set<int64_t> placed;
        // An empty result is still a successful read: the call answers true and leaves the set
        // empty.
        QVERIFY(Store()->GetAllDevice(placed));
        QVERIFY(placed.empty());
        QVERIFY(Store()->GetRoomByKRUDeviceID(kru, room) != 0);
        // The struct still held r2, whose parent was the unit, from the earlier lookup. The -1
        // shows that a failed lookup resets it, so stale values are not mistaken for a hit.
        QCOMPARE(room.parentId, int64_t(-1));

        // A new room never takes a deleted room's id.
        const int64_t r4 = host->AddRoom(u, EM_NODE_UNIT, "102");
        QVERIFY(r4 > r3);
        std::vector<tagVIRoomInfo> rooms;
        // Asked for a building, the call gathers the rooms of the units beneath it: r1, r3 and r4,
        // in rising id order.
        QVERIFY(Store()->GetRoomsByNode(b, EM_NODE_BUILDING, rooms));
        QCOMPARE(int(rooms.size()), 3);
        QVERIFY(rooms[0].id < rooms[1].id && rooms[1].id < rooms[2].id);
    }

    void deletingNodesWithChildrenIsRefused()
    {
        host->AddPark();
        const int64_t b = host->AddBuilding("1");
        const int64_t u = host->AddUnit(b, "1");
        const int64_t r = host->AddRoom(u, EM_NODE_UNIT, "101");
        const int64_t kdu = host->AddDoorStation("d", "10.0.0.3");
        // The door station hangs on the unit itself. A placed device does not block the deletion
        // of its node, whereas a child node does.
        host->PlaceDevice(kdu, u, EM_NODE_UNIT);

        QVERIFY(!Store()->DeleteOneUnit(u));
        QVERIFY(!Store()->DeleteOneBuilding(b));
        QVERIFY(Store()->DeleteOneRoom(r));
        QVERIFY(!Store()->DeleteOneBuilding(b));   // its unit is still there

        QSignalSpy deleted(Store(), &VIParkDataManagerEx::SignalDeleteDeviceEx);
        // With its room gone the unit can be deleted, and it takes the door station's placement
        // with it. The spy was made after the room was deleted, so the count covers this step
        // alone.
        QVERIFY(Store()->DeleteOneUnit(u));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(deleted[0][0].value<int64_t>(), kdu);
        QCOMPARE(deleted[0][3].toInt(), int(EM_DEVICE_TYPE_KDU));
        tagVIBuildingInfo building;
        QCOMPARE(Store()->GetBuilding(b, building), 0);
        QVERIFY(building.childIds.empty());
        QVERIFY(Store()->DeleteOneBuilding(b));
        tagVIParkInfo park;
        QCOMPARE(Store()->GetParkInfo(1, park), 0);
        QVERIFY(park.childIds.empty());
        // The park is still there, as GetParkInfo has just shown, so a park with nothing under it
        // does not count as an organization.
        QVERIFY(!Store()->GetOrganizationExist());
    }

    void duplicateNamesUnderOneParent()
    {
        host->AddPark();
        // Refused although the name is new: the store holds one park at most.
        QVERIFY(!Store()->InsertOnePark("second park"));
        QVERIFY(Store()->InsertOneBuilding(1, "1"));
        QVERIFY(!Store()->InsertOneBuilding(1, "1"));
        QVERIFY(Store()->InsertOneBuilding(1, "2"));
        const int64_t b1 = Store()->GetBuildingId("1");
        const int64_t b2 = Store()->GetBuildingId("2");
        QVERIFY(!Store()->ModifyOneBuilding(b2, "1"));
        // The check for duplicates must leave out the node being renamed, or saving a building
        // under its unchanged name would fail.
        QVERIFY(Store()->ModifyOneBuilding(b2, "2"));   // its own name
        QVERIFY(Store()->InsertOneUnit(b1, "1"));
        QVERIFY(!Store()->InsertOneUnit(b1, "1"));
        // Unit names have to be unique within one building only, so "1" may exist under both. A
        // parent that does not exist, such as 999 below, is refused.
        QVERIFY(Store()->InsertOneUnit(b2, "1"));      // another building
        QVERIFY(!Store()->InsertOneUnit(999, "1"));
        const int64_t u = Store()->GetUnitId(b1, "1");
        QVERIFY(host->AddRoom(u, EM_NODE_UNIT, "101") > 0);
        QCOMPARE(host->AddRoom(u, EM_NODE_UNIT, "101"), int64_t(-1));
        QCOMPARE(RoomCount(), 1);
    }

    void batchIsAllOrNothing_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("buildings");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("rooms");
        // The units column is per building. At level 0 the 2 buildings get 3 units each, and those
        // 6 units get 2 rooms each, which makes 12 rooms.
        QTest::newRow("level 0") << 0 << 2 << 3 << 12;
        // At level 1 there are no units and the rooms sit directly under the buildings, 2 x 2 = 4.
        // At level 2 the park holds the 2 rooms itself and the building and unit names are not
        // used.
        QTest::newRow("level 1") << 1 << 2 << 0 << 4;
        QTest::newRow("level 2") << 2 << 0 << 0 << 2;
    }
    void batchIsAllOrNothing()
    {
        QFETCH(int, level);
        QFETCH(int, buildings);
        QFETCH(int, units);
        QFETCH(int, rooms);
        host->SetOrganizationLevel(level);
        host->AddPark();
        QMap<EM_NODE_TYPE, QStringList> names;
        // A name given twice makes one node, also under nodes the batch creates.
        names[EM_NODE_BUILDING] = QStringList{"1", "2", "1"};
        names[EM_NODE_UNIT] = QStringList{"1", "2", "3", "2"};
        names[EM_NODE_ROOM] = QStringList{"101", "102", "101"};

        QSignalSpy reset(Store(), &VIParkDataManagerEx::SignalOrganizationReset);
        // The failing run comes first, on a bare park, so anything it left behind would show as an
        // existing organization. No reset signal may go out for it either.
        HostSim::StoreControl::Instance()->FailOperation("BatchAddOrganization");
        QVERIFY(!Store()->BatchAddOrganization(names));
        QVERIFY(!Store()->GetOrganizationExist());
        QCOMPARE(reset.count(), 0);

        QVERIFY(Store()->BatchAddOrganization(names));
        // The whole batch is announced by one reset signal.
        QCOMPARE(reset.count(), 1);
        std::vector<tagVIUnitInfo> unitList;
        Store()->GetAllUnits(unitList);
        QCOMPARE(BuildingCount(), buildings);
        QCOMPARE(int(unitList.size()), buildings * units);
        QCOMPARE(RoomCount(), rooms);
        std::vector<tagVIRoomInfo> parkRooms;
        // Park id 1 must yield the rooms at whatever depth the level put them, so the number
        // equals the full room count.
        QVERIFY(Store()->GetRoomsByNode(1, EM_NODE_PARK, parkRooms));
        QCOMPARE(int(parkRooms.size()), rooms);
        // Again: existing nodes are reused, nothing is doubled.
        QVERIFY(Store()->BatchAddOrganization(names));
        QCOMPARE(RoomCount(), rooms);
    }

    void roomOrganizationFollowsTheLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "3#2";
        QTest::newRow("1") << 1 << "3";
        QTest::newRow("2") << 2 << "Green Court";
    }
    void roomOrganizationFollowsTheLevel()
    {
        QFETCH(int, level);
        QFETCH(QString, text);
        // The tree is built the same way for every row and the level is changed only afterwards,
        // which shows that the text depends on the setting and not on how the room was stored.
        host->AddPark("Green Court");
        const int64_t b = host->AddBuilding("3");
        const int64_t u = host->AddUnit(b, "2");
        const int64_t r = host->AddRoom(u, EM_NODE_UNIT, "0101");
        host->SetOrganizationLevel(level);   // read at call time
        QString organization;
        QVERIFY(Store()->GetRoomOrganazation(r, organization));
        QCOMPARE(organization, text);
        QVERIFY(!Store()->GetRoomOrganazation(r + 100, organization));
    }

    void typesCrossingThreadsAreRegistered()
    {
        // Qt copies the arguments of a queued signal by looking up their types by name at run
        // time, so each spelling used has to be registered.
        for (const char* name : {"int64_t", "std::string", "VIDevNumInfo", "std::vector<CorvModel::VIDevNumInfo>"})
            QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);
        // A queued delivery of a store signal carries its arguments intact.
        QObject receiver;
        std::string got;
        int64_t gotId = -1;
        // The receiver serves as context object: the connection ends when it is destroyed. That
        // matters because the store is shared beyond this test while the lambda refers to local
        // variables.
        connect(Store(), &VIParkDataManagerEx::SignalNodeRenamed, &receiver,
                [&](int64_t id, int, const std::string& name) {
                    gotId = id;
                    got = name;
                },
                Qt::QueuedConnection);
        host->AddPark();
        QVERIFY(Store()->ModifyOnePark(1, "Zoë's"));
        // Still empty, because a queued call waits for the event loop. QTRY_COMPARE below runs the
        // loop until the name arrives or time is up.
        QVERIFY(got.empty());
        QTRY_COMPARE(got, std::string("Zoë's"));
        QCOMPARE(gotId, int64_t(1));
    }

    void changeSignals()
    {
        QSignalSpy inserted(Store(), &VIParkDataManagerEx::SignalNodeInserted);
        QSignalSpy renamed(Store(), &VIParkDataManagerEx::SignalNodeRenamed);
        host->AddPark();
        const int64_t b = host->AddBuilding("1");
        // One signal for the park and one for the building, so index 1 is the building. Its
        // arguments are the node's id, its type and its parent's id.
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted[1][0].value<int64_t>(), b);
        QCOMPARE(inserted[1][1].toInt(), int(EM_NODE_BUILDING));
        QCOMPARE(inserted[1][2].value<int64_t>(), int64_t(1));
        QVERIFY(Store()->ModifyOneBuilding(b, "1A"));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed[0][2].value<std::string>(), std::string("1A"));
        // No building has this id, so the rename is refused and the count of rename signals stays
        // at one.
        QVERIFY(!Store()->ModifyOneBuilding(b + 10, "x"));
        QCOMPARE(renamed.count(), 1);
    }

    void upgradeOrganizationIsOfferedOnce()
    {
        QMap<int64_t, tagParkInfo> parks, p;
        QMap<int64_t, tagBuilding> buildings, b;
        QMap<int64_t, tagBuildingUnit> units, u;
        // With nothing seeded there is nothing to offer, and the answer is false.
        QVERIFY(!Store()->GetUpgradeOrganizationPark(p, b, u));
        // The three maps are linked by key: building 10 names unit 20, and unit 20 holds device 4.
        parks[1].name = "Old";
        buildings[10].name = "1";
        buildings[10].unitKeys = {20};
        units[20].name = "1";
        units[20].deviceIds = {4};
        HostSim::StoreControl::Instance()->SeedUpgradeOrganization(parks, buildings, units);
        QVERIFY(Store()->GetUpgradeOrganizationPark(p, b, u));
        QCOMPARE(p[1].name, QString("Old"));
        QCOMPARE(u[20].deviceIds, std::set<int32_t>{4});
        QVERIFY(HostSim::StoreControl::Instance()->UpgradeOrganizationMoved());
        // The first successful call marks the organization as moved, so the same data is not
        // handed out twice.
        QVERIFY(!Store()->GetUpgradeOrganizationPark(p, b, u));
    }

    void otherThreadsShareTheStore_data()
    {
        QTest::addColumn<bool>("memory");
        QTest::newRow("file") << false;
        QTest::newRow("memory") << true;
    }
    void otherThreadsShareTheStore()
    {
        QFETCH(bool, memory);
        // A plain ":memory:" database in SQLite is private to its connection. If each thread
        // opened its own, the row written by the worker would be missing from the read below.
        if (memory)
            QVERIFY(HostStore::Instance()->Open(":memory:"));
        bool written = false;
        std::thread worker([&] {
            VIDevNumInfo r;
            r.devId = 3;
            r.sipNumber = "888888101";
            written = VideoTalkDataManager::GetInstance()->WriteVIDevNum(r);
        });
        // The join must come before written is read: it is a plain bool, and joining is what makes
        // the worker's value visible here.
        worker.join();
        QVERIFY(written);
        std::vector<VIDevNumInfo> records;
        QVERIFY(VideoTalkDataManager::GetInstance()->QueryVIDevNum("SELECT * from VideoTalkDevNum", records));
        QCOMPARE(int(records.size()), 1);
        QCOMPARE(records[0].sipNumber, std::string("888888101"));
    }

    void storeFilesAreTheOwnersOnly_data()
    {
        QTest::addColumn<bool>("leftReadable");
        QTest::newRow("new file") << false;
        QTest::newRow("file left readable by an older version") << true;
    }
    void storeFilesAreTheOwnersOnly()
    {
        QFETCH(bool, leftReadable);
        const QString path = host->DataDir() + "/corvhost.db";
        // With this mask a newly created file gets 666 less 022, that is 644. The 600 expected
        // below must therefore be set by the store and cannot come from a strict mask in the
        // environment.
        const mode_t umaskBefore = ::umask(022);
        if (leftReadable) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));   // an empty file is an empty database
            old.close();
            QCOMPARE(HostFixture::FileMode(path), QString("644"));
        }
        QVERIFY(HostStore::Instance()->Open(path));
        // A write is needed before the modes are checked, since the -wal and -shm files checked
        // below accompany a database in use.
        QVERIFY(Store()->InsertOnePark("Park"));   // the write-ahead log is in use
        ::umask(umaskBefore);
        for (const char* suffix : {"", "-wal", "-shm"})
            QCOMPARE(HostFixture::FileMode(path + suffix), QString("600"));
        QCOMPARE(Store()->GetParkCount(), 1);
    }

    void deviceRecordsAreRemoved()
    {
        QVERIFY(VIRecDBManager::GetInstance()->AddRecord(5, "call"));
        QVERIFY(VideoTalkDataManager::GetInstance()->AddAlarmInfo(5, "alarm"));
        QVERIFY(VideoTalkDataManager::GetInstance()->AddAlarmInfo(6, "alarm"));
        QVERIFY(VIRecDBManager::GetInstance()->DeleteDataForDevID(5));
        // Device 6 has an alarm of its own, which must survive: deletion goes by device id and
        // does not empty the table.
        QVERIFY(VideoTalkDataManager::GetInstance()->DeleteAlarmInfoForID(5));
        QCOMPARE(VIRecDBManager::GetInstance()->RecordCount(5), 0);
        QCOMPARE(VideoTalkDataManager::GetInstance()->AlarmInfoCount(5), 0);
        QCOMPARE(VideoTalkDataManager::GetInstance()->AlarmInfoCount(6), 1);
    }
};

// Creates a QCoreApplication and needs no display, yet still provides the event loop that the
// queued signal test depends on.
QTEST_GUILESS_MAIN(TestStore)
#include "tst_store.moc"
