/*
 * Drives the add, rename, delete and batch add buttons of the BuildingManager page and checks each
 * click against the notices shown, the dialog opened, the store and the tree. Most tests build a
 * small park, select a node by a short name such as "b1" or "u2", arm an answer if a modal dialog
 * will come up, click, and then compare. The tables write expectations with these short names, and
 * the test bodies map them to the ids the store gave out. Notices, message box calls, armed store
 * failures and log lines live in process-wide singletons, so the order of setup, clearing and
 * clicking matters.
 */
#include "DialogTestUtil.h"
#include "TreeEditPage.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "BuildingManager.h"
#include "CBatchAddOrganization.h"
#include "CNewNodeNameDlg.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "sim/StoreControl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "uicommon/CFloatDialog.h"
#include "uicommon/KxLineEditEx.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DPrintLog.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>
#include <QPushButton>
#include <QStandardItem>
#include <QTreeView>
#include <QtTest>
#include <memory>

using namespace VIntercomConfigUI;
using namespace DialogTestUtil;
using Roles = KxGUI::struTreeViewData;

namespace {

// Returns all texts collected since the last Clear. Comparing the whole list therefore proves that
// one notice came and no second one.
QStringList Notices()
{
    return KxGUI::KxMessageNotify::GetInstance()->Texts();
}

// "b..." names a building, "u..." a unit.
bool NodeStored(const QString& name, int64_t id)
{
    CorvModel::tagVIBuildingInfo building;
    CorvModel::tagVIUnitInfo unit;
    if (name.startsWith('b'))
        return HostFixture::Store()->GetBuilding(id, building) == 0;
    // Any name without a leading 'b' ends up here, so the park cannot be asked for with this
    // helper.
    return HostFixture::Store()->GetUnit(id, unit) == 0;
}

} // namespace

// QObject has to stay the first base, as moc requires with multiple inheritance. The class adds no
// state of its own; page, host and node ids are used as inherited.
class TestTreeEdit : public QObject, public TreeEditPage
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        // The page works on the host's store, so it is destroyed first.
        page.reset();
        host.reset();
    }

    // --- add ------------------------------------------------------------------
    void addRules_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("withPark");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<QString>("notice");   // empty: a dialog opens
        // The EM_NEW_NODE_TYPE value the dialog is opened with: 0, 2 and 4 add a park, a building
        // and a unit, as in nodeEditFinish_data. It is -1 where no dialog may open.
        QTest::addColumn<int>("kind");
        // Names the id handed to the dialog, which is the parent of the new node; a park has none
        // and gets 0.
        QTest::addColumn<QString>("idOf");
        QTest::newRow("no selection, no park") << 0 << false << "none" << "" << 0 << "zero";
        QTest::newRow("no selection, park exists") << 0 << true << "none" << "The park already exists" << -1 << "";
        // A selected park offers a new building at levels 0 and 1. At level 2 the organization is
        // the park alone, so the click is refused.
        QTest::newRow("park at level 0") << 0 << true << "park" << "" << 2 << "park";
        QTest::newRow("park at level 1") << 1 << true << "park" << "" << 2 << "park";
        QTest::newRow("park at level 2") << 2 << true << "park"
                                         << "Building enabling is not enabled and cannot be added. Please enable "
                                            "building enabling in system configuration first."
                                         << -1 << "";
        // Units exist only at level 0, so the same selection is refused at level 1.
        QTest::newRow("building at level 0") << 0 << true << "b1" << "" << 4 << "b1";
        QTest::newRow("building at level 1") << 1 << true << "b1"
                                             << "Unit enabling is not enabled and cannot be added. Please enable "
                                                "unit enabling in system configuration first."
                                             << -1 << "";
        // Refused for the building itself: the level is 0, where any other building accepts units.
        QTest::newRow("building 99") << 0 << true << "b99"
                                     << "Building 99 is prohibited from being used for building new units" << -1
                                     << "";
        QTest::newRow("unit") << 0 << true << "u2" << "Unable to add nodes under unit organization." << -1 << "";
    }
    void addRules()
    {
        QFETCH(int, level);
        QFETCH(bool, withPark);
        QFETCH(QString, selection);
        QFETCH(QString, notice);
        QFETCH(int, kind);
        QFETCH(QString, idOf);
        // Build always sets up a park, so the row without one creates fixture and page by hand.
        if (withPark) {
            Build(level);
        } else {
            host.reset(new HostFixture(level));
            page.reset(new BuildingManager);
            page->show();
        }
        QVERIFY(Selection(selection));
        const OpenedDialog seen = ClickWatchingDialog("pushButtonTreeAdd");
        if (notice.isEmpty()) {
            QVERIFY(seen.opened);
            QCOMPARE(seen.kind, kind);
            // The park has id 1 throughout these tests. QMap::value gives 0 for a name not listed,
            // the same as "zero", so a row with a new name needs an entry here.
            const QMap<QString, int64_t> ids{{"zero", 0}, {"park", 1}, {"b1", b1}};
            QCOMPARE(seen.id, ids.value(idOf));
            QCOMPARE(Notices(), QStringList());
        } else {
            QVERIFY(!seen.opened);
            QCOMPARE(Notices(), QStringList{notice});
        }
    }

    // Goes down the whole chain through the dialogs: a park, building "12" in it, unit "3" in
    // that. Each step selects the node the step before created, so a node missing from the tree
    // stops the test there.
    void addThroughTheDialogStoresAndShowsTheNode()
    {
        // Level 0 is the one level at which all three kinds can be added.
        host.reset(new HostFixture(0));
        page.reset(new BuildingManager);
        page->show();
        QVERIFY(Button("btnBatchAdd")->isVisible() || !page->isVisible());
        QVERIFY(ClickAndSave("pushButtonTreeAdd", "Green Park"));
        CorvModel::tagVIParkInfo park;
        QCOMPARE(HostFixture::Store()->GetParkInfo(1, park), 0);
        QCOMPARE(park.name, std::string("Green Park"));
        QVERIFY(Select(Roles::TreeNodePark, 1));
        QVERIFY(ClickAndSave("pushButtonTreeAdd", "12"));
        const int64_t b12 = HostFixture::Store()->GetBuildingId("12");
        QVERIFY(b12 > 0);
        // The store is checked at once but the tree is polled, which allows the page to refresh it
        // later from the event loop. The next selection needs the node to be there.
        QTRY_VERIFY(Tree()->Model()->FindNode(Roles::TreeNodeBuilding, b12) != nullptr);
        QVERIFY(!Button("btnBatchAdd")->isVisible());   // an organization exists now
        QVERIFY(Select(Roles::TreeNodeBuilding, b12));
        QVERIFY(ClickAndSave("pushButtonTreeAdd", "3"));
        // The lookup takes the building id too, so the unit must have been stored under the
        // building that was selected.
        const int64_t unit = HostFixture::Store()->GetUnitId(b12, "3");
        QVERIFY(unit > 0);
        QTRY_VERIFY(Tree()->Model()->FindNode(Roles::TreeNodeUnit, unit) != nullptr);
    }

    // --- OnNodeEditFinish: one store call per kind -----------------------------
    void nodeEditFinish_data()
    {
        // The value is cast to EM_NEW_NODE_TYPE: even values up to 4 add, odd values up to 5
        // rename.
        QTest::addColumn<int>("kind");
        QTest::newRow("add park") << 0;
        QTest::newRow("rename park") << 1;
        QTest::newRow("add building") << 2;
        QTest::newRow("rename building") << 3;
        QTest::newRow("add unit") << 4;
        QTest::newRow("rename unit") << 5;
        // Lies outside the six kinds and must leave the store as it was.
        QTest::newRow("other") << 6;
    }
    void nodeEditFinish()
    {
        QFETCH(int, kind);
        host.reset(new HostFixture(0));
        // Each row prepares just what its kind needs. Kind 4, for example, gets the park and
        // building "1" but no unit, since the unit is what the call adds.
        if (kind != 0)
            host->AddPark("Park");
        const int64_t b = kind >= 3 ? host->AddBuilding("1") : -1;
        const int64_t u = kind == 5 ? host->AddUnit(b, "1") : -1;
        page.reset(new BuildingManager);
        // The id means the parent when adding and the node itself when renaming: kind 4 passes
        // building b, kind 5 passes unit u.
        const QMap<int, int64_t> ids{{0, 0}, {1, 1}, {2, 1}, {3, b}, {4, b}, {5, u}, {6, 1}};
        // Calls the slot directly, without a dialog, so only its choice of store call is tested.
        page->OnNodeEditFinish(EM_NEW_NODE_TYPE(kind), ids.value(kind), "7");
        CorvModel::VIParkDataManagerEx* store = HostFixture::Store();
        CorvModel::tagVIParkInfo park;
        CorvModel::tagVIUnitInfo unit;
        switch (kind) {
        // Adding and renaming end in the same state, since the park has id 1 either way.
        case 0:
        case 1:
            QCOMPARE(store->GetParkInfo(1, park), 0);
            QCOMPARE(park.name, std::string("7"));
            break;
        case 2:
        case 3:
            QVERIFY(store->GetBuildingId("7") > 0);
            // A rename that added a second building would also pass the check above; the old name
            // must be gone as well.
            if (kind == 3)
                QCOMPARE(store->GetBuildingId("1"), int64_t(-1));   // renamed, not added
            break;
        case 4:
            QVERIFY(store->GetUnitId(b, "7") > 0);
            break;
        case 5:
            // Read by the old id, so the unit must have kept its identity and changed only its
            // name.
            QCOMPARE(store->GetUnit(u, unit), 0);
            QCOMPARE(unit.name, std::string("7"));
            break;
        default:
            // The old park name and the absence of a building "7" show that the unknown kind was
            // not treated as one of its neighbours.
            QCOMPARE(store->GetParkInfo(1, park), 0);
            QCOMPARE(park.name, std::string("Park"));
            QCOMPARE(store->GetBuildingId("7"), int64_t(-1));
            break;
        }
    }

    // --- rename -----------------------------------------------------------------
    void renameRules_data()
    {
        QTest::addColumn<QString>("selection");
        // When true, room 0201 in unit u2 gets an indoor monitor. That room lies below the unit,
        // the building and the park alike.
        QTest::addColumn<bool>("boundRoom");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<int>("kind");
        QTest::newRow("nothing selected") << "none" << false << "Please select the node to be modified" << -1;
        QTest::newRow("park") << "park" << false << "" << 1;
        // A bound room blocks renaming its unit and its building but not the park.
        QTest::newRow("park with bound room") << "park" << true << "" << 1;
        QTest::newRow("building") << "b1" << false << "" << 3;
        QTest::newRow("building with bound room") << "b1" << true << "Room :0201 has bind to device." << -1;
        // Refused whatever its rooms are; no room is bound in this row.
        QTest::newRow("building 99") << "b99" << false << "Prohibit modifying Building 99" << -1;
        QTest::newRow("unit") << "u2" << false << "" << 5;
        QTest::newRow("unit with bound room") << "u2" << true << "Room :0201 has bind to device." << -1;
    }
    void renameRules()
    {
        QFETCH(QString, selection);
        QFETCH(bool, boundRoom);
        QFETCH(QString, notice);
        QFETCH(int, kind);
        Build(0);
        // Stays without a device in every row and comes first, so the notice has to name the room
        // that is really bound and not simply the first one.
        host->AddRoom(u2, CorvModel::EM_NODE_UNIT, "0200");
        const int64_t room = host->AddRoom(u2, CorvModel::EM_NODE_UNIT, "0201");
        if (boundRoom) {
            const int64_t kru = host->AddIndoorMonitor("kru", "10.1.1.1");
            host->PlaceDevice(kru, room, CorvModel::EM_NODE_ROOM);
        }
        // Drops whatever the setup may have raised, so the list compared below holds only the
        // click's own notices.
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        QVERIFY(Selection(selection));
        // Read before the click, while the selection is certain. With nothing selected there is no
        // item to ask, and that row never uses the text.
        const QString shown = Tree()->GetSelectedItem() ? Tree()->GetSelectedItem()->text() : QString();
        const OpenedDialog seen = ClickWatchingDialog("pushButtonTreeModify");
        QCOMPARE(Notices(), notice.isEmpty() ? QStringList() : QStringList{notice});
        // Together with the notice check this makes the outcomes exclusive: either the dialog
        // opens in silence or one notice comes and no dialog.
        QCOMPARE(seen.opened, kind >= 0);
        if (kind >= 0) {
            QCOMPARE(seen.kind, kind);
            QCOMPARE(seen.placeholder, shown);   // the tree item's text
        }
    }

    // --- delete -----------------------------------------------------------------
    // Each setup lists what depends on the node; the first check that fails
    // speaks and nothing is deleted.
    void deleteChecks_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("selection");
        // Comma-separated steps, carried out from left to right. A row often sets up two obstacles
        // to show which one is reported.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("notice");
        // Equipment is judged by placement. This row and the next two show it: a placed device
        // blocks with or without a dial record, and a dial record alone does not.
        QTest::newRow("unit: placed device, no dial record") << 0 << "u2" << "dev-u2" << "building 1 unit 2 has equipment";
        QTest::newRow("unit: placed device, dial record") << 0 << "u2" << "dev-u2,dial-u2" << "building 1 unit 2 has equipment";
        QTest::newRow("unit: dial record alone") << 0 << "u2" << "dial-u2" << "";
        // For a unit the order is devices, then priority rules, then rooms.
        QTest::newRow("unit: devices before priority") << 0 << "u2" << "dev-u2,prio,room-u2" << "building 1 unit 2 has equipment";
        QTest::newRow("unit: priority before rooms") << 0 << "u2" << "prio,room-u2" << "building 1 has priority rules";
        QTest::newRow("unit: rooms") << 0 << "u2" << "room-u2" << "unit 2 has rooms,cannot delete";
        // For a building the priority rules come before its devices, the reverse of the unit's
        // order. Its units are looked at after that.
        QTest::newRow("building: priority before devices") << 0 << "b1" << "prio,dev-b1" << "building 1 has priority rules";
        QTest::newRow("building: devices before units") << 0 << "b1" << "dev-b1,room-u2" << "building 1 has equipment";
        QTest::newRow("building: unit devices") << 0 << "b1" << "dev-u2" << "building 1 unit 2 has equipment";
        QTest::newRow("building: unit rooms") << 0 << "b1" << "room-u2" << "unit 2 has rooms,cannot delete";
        // The setup puts the room in u2 first, yet the device in u1 is reported, so the units are
        // visited by id and not by when the obstacle was added.
        QTest::newRow("building: units in id order") << 0 << "b1" << "room-u2,dev-u1" << "building 1 unit 1 has equipment";
        // Without units the rooms hang directly on the building. The order stays priority rules,
        // devices, rooms.
        QTest::newRow("level 1: priority") << 1 << "b1" << "prio,dev-b1,room-b1" << "building 1 has priority rules";
        QTest::newRow("level 1: devices") << 1 << "b1" << "dev-b1,room-b1" << "building 1 has equipment";
        QTest::newRow("level 1: rooms") << 1 << "b1" << "room-b1" << "building 1 has rooms,cannot delete";
    }
    void deleteChecks()
    {
        QFETCH(int, level);
        QFETCH(QString, selection);
        QFETCH(QString, setup);
        QFETCH(QString, notice);
        Build(level);
        // The placements use made-up ids; the test creates no device behind them. Each step takes
        // the next one: 500, then 501.
        int64_t devId = 500;
        // A step name without a branch below is skipped silently, so a new name in the table needs
        // a branch here.
        for (const QString& step : setup.split(',', Qt::SkipEmptyParts)) {
            if (step == "dev-u2")
                host->PlaceDevice(devId++, u2, CorvModel::EM_NODE_UNIT);
            else if (step == "dev-u1")
                host->PlaceDevice(devId++, u1, CorvModel::EM_NODE_UNIT);
            else if (step == "dev-b1")
                host->PlaceDevice(devId++, b1, CorvModel::EM_NODE_BUILDING);
            else if (step == "dial-u2")
                host->NumberDevice(host->AddIndoorMonitor("kru", "10.2.2.2"), "1#2#101", 1);
            else if (step == "prio")
                AddPriorityRule("1");
            else if (step == "room-u2")
                host->AddRoom(u2, CorvModel::EM_NODE_UNIT, "201");
            else if (step == "room-b1")
                host->AddRoom(b1, CorvModel::EM_NODE_BUILDING, "101");
        }
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        QVERIFY(Selection(selection));
        // Has to be armed before the click, because the question is modal and the click does not
        // return until it is answered.
        AnswerDelete(KxGUI::KxMessageBox::Ok);
        QVERIFY(WidgetDriver::ClickButton(page.get(), "pushButtonTreeDel"));
        const auto calls = KxGUI::KxMessageBox::Calls();
        // Holds for every row, also the refused ones: the question comes first and the
        // dependencies are checked only after Ok.
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls.front().title, QString("Prompt"));
        QCOMPARE(calls.front().text, QString("Are you sure to deleteEX?"));
        QCOMPARE(calls.front().buttons, KxGUI::KxMessageBox::OkCancel);

        CorvModel::VIParkDataManagerEx* store = HostFixture::Store();
        CorvModel::tagVIUnitInfo unit;
        // An empty notice means that nothing stood in the way, so the unit must really be gone.
        if (notice.isEmpty()) {
            QCOMPARE(Notices(), QStringList());
            QVERIFY(store->GetUnit(u2, unit) != 0);
            return;
        }
        QCOMPARE(Notices(), QStringList{notice});
        CorvModel::tagVIBuildingInfo building;
        QCOMPARE(store->GetBuilding(b1, building), 0);
        // At level 1 the building has no units to look for.
        if (level == 0) {
            QCOMPARE(store->GetUnit(u1, unit), 0);   // no unit went before the refusal
            QCOMPARE(store->GetUnit(u2, unit), 0);
        }
        // Placements are untouched by a refused deletion.
        if (setup.contains("dev-u2")) {
            // The unit is read again and must still list its one device, so a refusal may not have
            // begun to clear placements.
            QCOMPARE(store->GetUnit(u2, unit), 0);
            QCOMPARE(int(unit.deviceIds.size()), 1);
        }
    }

    // A unit or a building deleted, refused or kept: what stays in the store,
    // what goes (from the tree too), the one notice and the deletions logged,
    // in order. A store refusal is told, never logged as done alone; nothing
    // is taken away when the building cannot go as a whole.
    void deleteAnswered_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("selection");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("setup");     // "room-b1", or "fail:<operation>[:times:skip]"
        QTest::addColumn<QString>("notice");    // empty: none
        QTest::addColumn<QString>("kept");      // nodes still stored
        QTest::addColumn<QString>("gone");      // nodes gone from the store and the tree
        QTest::addColumn<QString>("deleted");   // the "Delete ..." log lines, in order
        // The column holds int, so the enum values are converted here once instead of in each row.
        const int ok = KxGUI::KxMessageBox::Ok;
        const int cancel = KxGUI::KxMessageBox::Cancel;
        // Deleting a single unit is expected to log no "Delete" line; in this table such lines
        // come only with the deletion of a building.
        QTest::newRow("unit") << 0 << "u2" << ok << "" << "" << "b1,u1" << "u2" << "";
        QTest::newRow("unit, answered Cancel") << 0 << "u2" << cancel << "" << "" << "b1,u1,u2" << "" << "";
        // The units go first, in id order, and the building last, so no unit is left without its
        // parent.
        QTest::newRow("building with empty units") << 0 << "b1" << ok << "" << "" << "" << "b1,u1,u2"
                                                   << "Unit:u1,Unit:u2,Building:b1";
        QTest::newRow("building, answered Cancel") << 0 << "b1" << cancel << "" << "" << "b1,u1,u2" << "" << "";
        // Building 99 can be deleted although it can neither be renamed nor take units.
        QTest::newRow("building 99 at level 1") << 1 << "b99" << ok << "" << "" << "b1" << "b99" << "Building:b99";
        // The room hangs on the building itself although level 0 keeps rooms in units. It must
        // stop the deletion before the first unit goes.
        QTest::newRow("room on the building") << 0 << "b1" << ok << "room-b1" << "building 1 has rooms,cannot delete"
                                              << "b1,u1,u2" << "" << "";
        // Only b1 is listed as kept; nothing is claimed about its units, whose lines come before
        // the building's. The building's own line is expected too, together with the notice of the
        // refusal.
        QTest::newRow("store refuses the building") << 0 << "b1" << ok << "fail:DeleteOneBuilding"
                                                    << "Building 1 could not be deleted." << "b1" << ""
                                                    << "Unit:u1,Unit:u2,Building:b1";
        // One deletion is let through and the next one fails: u1 goes, u2 is refused, and the
        // building is not tried, so it has no log line.
        QTest::newRow("store refuses a unit of the building") << 0 << "b1" << ok << "fail:DeleteOneUnit:1:1"
                                                              << "Building 1 could not be deleted." << "b1,u2" << ""
                                                              << "Unit:u1,Unit:u2";
        // The units are read before anything is deleted, so a read failure keeps all three nodes
        // and leaves the log without a "Delete" line.
        QTest::newRow("a unit of the building cannot be read") << 0 << "b1" << ok << "fail:GetUnit"
                                                               << "Building 1 could not be deleted." << "b1,u1,u2"
                                                               << "" << "";
        QTest::newRow("store refuses the unit") << 0 << "u2" << ok << "fail:DeleteOneUnit"
                                                << "Unit 2 could not be deleted." << "b1,u1,u2" << "" << "";
        // Shows the refusal without units in play; b99 is listed to prove that the other building
        // is left alone.
        QTest::newRow("store refuses the building at level 1") << 1 << "b1" << ok << "fail:DeleteOneBuilding"
                                                               << "Building 1 could not be deleted." << "b1,b99" << ""
                                                               << "Building:b1";
    }
    void deleteAnswered()
    {
        QFETCH(int, level);
        QFETCH(QString, selection);
        QFETCH(int, answer);
        QFETCH(QString, setup);
        QFETCH(QString, notice);
        QFETCH(QString, kept);
        QFETCH(QString, gone);
        QFETCH(QString, deleted);
        Build(level);
        // Nodes missing here would get id 0 from value(), so a new short name in the table needs
        // an entry.
        const QMap<QString, int64_t> ids{{"b1", b1}, {"b99", b99}, {"u1", u1}, {"u2", u2}};
        if (setup == "room-b1") {
            host->AddRoom(b1, CorvModel::EM_NODE_BUILDING, "901");
        } else if (setup.startsWith("fail:")) {
            // "fail:DeleteOneUnit:1:1" fails once after letting one call pass. Without the two
            // numbers the defaults are 1 and 0, so the very first call fails.
            const QStringList fail = setup.split(':');
            HostSim::StoreControl::Instance()->FailOperation(fail[1].toStdString(), fail.value(2, "1").toInt(),
                                                             fail.value(3, "0").toInt());
        }
        QVERIFY(Selection(selection));
        AnswerDelete(answer);
        QVERIFY(WidgetDriver::ClickButton(page.get(), "pushButtonTreeDel"));

        QCOMPARE(Notices(), notice.isEmpty() ? QStringList() : QStringList{notice});
        QStringList expectedLog;
        for (const QString& node : deleted.split(',', Qt::SkipEmptyParts)) {
            const QStringList kindAndName = node.split(':');
            // Turns "Unit:u1" into "Delete Unit:" followed by the real id, which is known only
            // after Build has run.
            expectedLog << QString("Delete %1:%2").arg(kindAndName[0]).arg(ids.value(kindAndName[1]));
        }
        // Compares whole lines in order, so an additional or early deletion fails too. Any other
        // log line containing "Delete" would be picked up as well.
        QCOMPARE(zel::DPrintLog::instance()->RecentLines().filter("Delete"), expectedLog);
        // NodeStored uses GetUnit itself, so a failure still armed for that call would make a
        // stored unit look deleted.
        HostSim::StoreControl::Instance()->ClearFailures();
        for (const QString& node : kept.split(',', Qt::SkipEmptyParts))
            QVERIFY2(NodeStored(node, ids.value(node)), qPrintable(node));
        for (const QString& node : gone.split(',', Qt::SkipEmptyParts)) {
            QVERIFY2(!NodeStored(node, ids.value(node)), qPrintable(node));
            const int treeType = node.startsWith('b') ? Roles::TreeNodeBuilding : Roles::TreeNodeUnit;
            // The store has been checked directly; the tree gets time to follow through the event
            // loop.
            QTRY_VERIFY2(Tree()->Model()->FindNode(treeType, ids.value(node)) == nullptr, qPrintable(node));
        }
    }

    // The host may delete its page while a node-name dialog or the delete
    // question is open; the slot must not touch the page afterwards.
    void pageDeletedWhileADialogRuns_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("add") << "pushButtonTreeAdd";
        QTest::newRow("rename") << "pushButtonTreeModify";
    }
    void pageDeletedWhileADialogRuns()
    {
        QFETCH(QString, button);
        Build(0);
        QVERIFY(Select(Roles::TreeNodeBuilding, b1));
        bool ran = false;
        // The callback runs inside the click, while the page's slot is still waiting for the
        // dialog. Destroying the page there means the slot returns into a deleted object.
        auto modal = WidgetDriver::WhenModal([&](QWidget*) {
            ran = true;
            page.reset();
        });
        // Coming back from this call without a crash is the main check; the flag below shows that
        // a dialog was really open when the page went.
        QVERIFY(WidgetDriver::ClickButton(page.get(), button.toUtf8().constData()));
        QVERIFY(ran);
        QVERIFY(!page);
    }

    // The park is refused before the question is asked, unlike buildings and units, which ask
    // first and check afterwards.
    void deleteParkOrNothing()
    {
        Build(0);
        QVERIFY(Select(Roles::TreeNodePark, 1));
        QVERIFY(WidgetDriver::ClickButton(page.get(), "pushButtonTreeDel"));
        QCOMPARE(Notices(), QStringList{"Cannot delete the park"});
        QVERIFY(KxGUI::KxMessageBox::Calls().isEmpty());   // no question asked
        // Without this the park's notice would still be in the list when the second click is
        // compared.
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        SelectNothing();
        QVERIFY(WidgetDriver::ClickButton(page.get(), "pushButtonTreeDel"));
        // The wording is the one the rename button uses when nothing is selected.
        QCOMPARE(Notices(), QStringList{"Please select the node to be modified"});
    }

    // --- batch add button ---------------------------------------------------------
    void batchAddNeedsASelection()
    {
        // With false the park is built without buildings or units, the state in which the batch
        // add button is offered.
        Build(0, false);
        SelectNothing();
        QVERIFY(WidgetDriver::ClickButton(page.get(), "btnBatchAdd"));
        QCOMPARE(Notices(), QStringList{"Please select the park node for creation"});
    }

    void batchAddCreatesShowsAndHidesTheButton()
    {
        Build(0, false);
        QVERIFY(Button("btnBatchAdd")->isVisible());
        QVERIFY(Select(Roles::TreeNodePark, 1));
        // Set inside the callback and checked after the click, because a failing check in the
        // lambda would leave only the lambda and not the test.
        bool disabledWhileOpen = false;
        // Armed before the click below, which blocks in the modal dialog until the callback has
        // filled it in and pressed btnOK.
        auto ran = WidgetDriver::WhenModalOf<UICommonMdl::CFloatDialog>([&](UICommonMdl::CFloatDialog* frame) {
            disabledWhileOpen = !Button("btnAdd")->isEnabled() && !Button("btnDelete")->isEnabled() &&
                                !Button("btnBatchDown")->isEnabled();
            QCOMPARE(frame->GetTitle(), QString("Bacth Add Organizations"));
            // The three counts multiply: 2 x 2 x 2 gives the 8 rooms expected below.
            WidgetDriver::TypeInto(frame->findChild<QLineEdit*>("lineEditCount1"), "2");
            WidgetDriver::TypeInto(frame->findChild<QLineEdit*>("lineEditCount2"), "2");
            WidgetDriver::TypeInto(frame->findChild<QLineEdit*>("lineEditRoomNo"), "101");
            WidgetDriver::TypeInto(frame->findChild<QLineEdit*>("lineEditCount3"), "2");
            WidgetDriver::ClickButton(frame, "btnOK");
        });
        QVERIFY(WidgetDriver::ClickButton(page.get(), "btnBatchAdd"));
        // If no dialog of this type came up, the callback never ran and the later checks would
        // only fail in a confusing way.
        QVERIFY(*ran);
        QVERIFY(disabledWhileOpen);
        std::vector<CorvModel::tagVIRoomInfo> rooms;
        HostFixture::Store()->GetAllRooms(rooms);
        QCOMPARE(int(rooms.size()), 8);
        // Building "2" and its unit "2" are the last of their kind, so finding them shows that the
        // counts were carried out to the end.
        const int64_t b2 = HostFixture::Store()->GetBuildingId("2");
        QTRY_VERIFY(Tree()->Model()->FindNode(Roles::TreeNodeBuilding, b2) != nullptr);
        // Not polled: once the building is in the tree, its units are expected to be there too.
        QVERIFY(Tree()->Model()->FindNode(Roles::TreeNodeUnit, HostFixture::Store()->GetUnitId(b2, "2")));
        // The park now has an organization, so the button disappears, while the three buttons that
        // were disabled under the dialog must be usable again.
        QVERIFY(!Button("btnBatchAdd")->isVisible());
        QVERIFY(Button("btnAdd")->isEnabled());
        QVERIFY(Button("btnDelete")->isEnabled());
        QVERIFY(Button("btnBatchDown")->isEnabled());
    }
};

// The page and its dialogs are widgets, so this needs the full QApplication and a Qt platform
// plugin, unlike a test that only reads the store.
QTEST_MAIN(TestTreeEdit)
#include "tst_treeedit.moc"
