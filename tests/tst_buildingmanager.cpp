// The "Building Manager" page as a frame: form, tree panel, paging, search,
// header tick, column widths, host callbacks.
#include "BuildingManager.h"
#include "BuildingPageFixture.h"
#include "WidgetDriver.h"

#include "PluginApiTable.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "sim/SdkControl.h"
#include "systemcommon/QPageComponent.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

using Roles = KxGUI::struTreeViewData;
using VIntercomConfigUI::BuildingManager;

namespace {

QStringList Sorted(QStringList list)
{
    list.sort();
    return list;
}

// Names of the children of a tree item, in order.
QStringList ChildNames(const QStandardItem* item)
{
    QStringList names;
    for (int r = 0; r < item->rowCount(); ++r)
        names << item->child(r)->text();
    return names;
}

} // namespace

class TestBuildingManager : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_fx.reset(); }

    void formHasTheNamedWidgets();
    void batchAddFollowsOrganization();
    void treeShowsOrganizationByLevel_data();
    void treeShowsOrganizationByLevel();
    void treeFollowsStoreChanges();
    void treeClickListsRoomsOfNode_data();
    void treeClickListsRoomsOfNode();
    void unknownNodeTypeListsAsPark();
    void loadWithoutSelectionChangesNothing();
    void pagingFollowsBar();
    void searchMatchesPlainText_data();
    void searchMatchesPlainText();
    void blankSearchShowsAllOnFirstPage();
    void headerTickCoversSearchOnEveryPage();
    void columnWidthsFollowTableWidth_data();
    void columnWidthsFollowTableWidth();
    void loadKeepsColumnWidthsAndHeaderState();
    void noCallbackAfterDestruction();
    void pageBuildsWithoutHostServices();

private:
    BuildingPageFixture& Make(int level = 0, bool seed = true)
    {
        m_fx.reset(new BuildingPageFixture(level, seed));
        return *m_fx;
    }
    std::unique_ptr<BuildingPageFixture> m_fx;
};

void TestBuildingManager::formHasTheNamedWidgets()
{
    BuildingPageFixture& fx = Make();
    BuildingManager* page = fx.Page();
    QCOMPARE(page->objectName(), QString("BuildingManager"));
    for (const char* name : {"widget_2", "ManulAddDeviceEx", "widget_13", "widget", "wgtDevOpt"})
        QVERIFY2(page->findChild<QWidget*>(name), name);
    QCOMPARE(page->findChild<QWidget*>("ManulAddDeviceEx")->width(), 200);
    for (const char* name : {"pushButtonTreeAdd", "pushButtonTreeModify", "pushButtonTreeDel"}) {
        QPushButton* b = fx.Button(name);
        QVERIFY2(b, name);
        QCOMPARE(b->size(), QSize(20, 20));
        QVERIFY(b->text().isEmpty());
    }
    QCOMPARE(fx.Button("btnAdd")->text(), QString("Add"));
    QCOMPARE(fx.Button("btnDelete")->size(), QSize(90, 24));
    QCOMPARE(fx.Button("btnBatchDown")->text(), QString("Batch down"));
    QCOMPARE(fx.Button("btnBatchAdd")->size(), QSize(110, 24));
    QVERIFY(!fx.Button("btnAdd")->icon().isNull());
    QCOMPARE(fx.PageBar()->height(), 50);
    QVERIFY(fx.SearchEdit()->isVisible());
    QVERIFY(!fx.Tree()->IsSearchEditVisible());
    QVERIFY(fx.Tree()->IsNodeDeviceHidden());

    // The chain: source -> sort-filter proxy -> page proxy -> view.
    QVERIFY(fx.PageProxy());
    QVERIFY(fx.SortFilter());
    QVERIFY(fx.Source());
    const QStringList labels{"No.", "Room Name", "Room Number", "Organization", "Issue Status", "Operation"};
    for (int c = 0; c < labels.size(); ++c) {
        QCOMPARE(fx.Source()->headerData(c, Qt::Horizontal).toString(), labels[c]);
        QCOMPARE(fx.Source()->headerData(c, Qt::Horizontal, Roles::HeaderSectionFlagRole).toInt(), 1);
    }
    QCOMPARE(fx.Header()->HeaderCheckState(), Qt::Unchecked);
    QVERIFY(!fx.Header()->IsAutoChangeCheckbox());
    QCOMPARE(fx.Table()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(fx.Table()->horizontalHeader()->stretchLastSection());
}

void TestBuildingManager::batchAddFollowsOrganization()
{
    {
        BuildingPageFixture& fx = Make(0, false);
        QVERIFY(!fx.Button("btnBatchAdd")->isHidden());
    }
    BuildingPageFixture& fx = Make(0, true);
    QVERIFY(fx.Button("btnBatchAdd")->isHidden());
}

void TestBuildingManager::treeShowsOrganizationByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("buildings");
    QTest::addColumn<QStringList>("unitsOfFirst");
    QTest::newRow("level 0") << 0 << QStringList{"1", "2", "3"} << QStringList{"1", "2"};
    QTest::newRow("level 1") << 1 << QStringList{"1", "2", "3"} << QStringList{};
    QTest::newRow("level 2") << 2 << QStringList{} << QStringList{};
}

void TestBuildingManager::treeShowsOrganizationByLevel()
{
    QFETCH(int, level);
    QFETCH(QStringList, buildings);
    QFETCH(QStringList, unitsOfFirst);
    BuildingPageFixture& fx = Make(level);
    QStandardItem* park = fx.TreeItem(Roles::TreeNodePark, fx.ParkId());
    QVERIFY(park);
    QCOMPARE(park->text(), QString("Park"));
    QCOMPARE(park->data(Roles::TreeIdRole).toLongLong(), qint64(fx.ParkId()));
    QCOMPARE(ChildNames(park), buildings);
    if (!buildings.isEmpty()) {
        QStandardItem* first = park->child(0);
        QCOMPARE(first->data(Roles::TreeNodeTypeRole).toInt(), int(Roles::TreeNodeBuilding));
        QCOMPARE(ChildNames(first), unitsOfFirst);
        if (!unitsOfFirst.isEmpty())
            QCOMPARE(first->child(0)->data(Roles::TreeNodeTypeRole).toInt(), int(Roles::TreeNodeUnit));
    }
    // The park is selected from the start and the table lists its rooms.
    QCOMPARE(fx.Tree()->GetSelectedItem(), park);
    QCOMPARE(fx.Source()->rowCount(), 24);
    QVERIFY(fx.TreeView()->isExpanded(park->index()));
}

void TestBuildingManager::treeFollowsStoreChanges()
{
    BuildingPageFixture& fx = Make(0);
    auto* store = HostFixture::Store();
    QStandardItem* park = fx.TreeItem(Roles::TreeNodePark, fx.ParkId());
    QSignalSpy inserted(fx.Tree()->Model(), &CorvModel::VideoIntercomTreeModelEx::SignalInsertNewData);

    // Buildings in natural order of their numbers, names after numbers.
    fx.Host().AddBuilding("10");
    fx.Host().AddBuilding("9");
    fx.Host().AddBuilding("Gate");
    QCOMPARE(ChildNames(park), (QStringList{"1", "2", "3", "9", "10", "Gate"}));
    QCOMPARE(inserted.count(), 3);
    const int64_t b10 = fx.BuildingId("1") >= 0 ? store->GetBuildingId("10") : -1;
    fx.Host().AddUnit(b10, "1");
    QStandardItem* item10 = fx.TreeItem(Roles::TreeNodeBuilding, b10);
    QVERIFY(item10);
    QCOMPARE(ChildNames(item10), QStringList{"1"});
    QVERIFY(fx.TreeView()->isExpanded(item10->index()));   // insertions expand the tree

    // A rename re-sorts and keeps the selection on the renamed node.
    QVERIFY(fx.ClickTreeNode(Roles::TreeNodeBuilding, b10));
    QCOMPARE(fx.Tree()->GetSelectedItem(), item10);
    QVERIFY(store->ModifyOneBuilding(b10, "0"));
    QCOMPARE(ChildNames(park), (QStringList{"0", "1", "2", "3", "9", "Gate"}));
    QCOMPARE(fx.Tree()->GetSelectedItem(), item10);

    // Deletes remove the node; a reset rebuilds and keeps the selected node.
    QVERIFY(store->DeleteOneBuilding(store->GetBuildingId("Gate")));
    QCOMPARE(ChildNames(park), (QStringList{"0", "1", "2", "3", "9"}));
    QVERIFY(fx.ClickTreeNode(Roles::TreeNodeBuilding, fx.BuildingId("2")));
    store->RefreshBuildingNodes();
    QStandardItem* selected = fx.Tree()->GetSelectedItem();
    QVERIFY(selected);
    QCOMPARE(selected->data(Roles::TreeIdRole).toLongLong(), qint64(fx.BuildingId("2")));
}

void TestBuildingManager::treeClickListsRoomsOfNode_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("building");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QStringList>("organizations");
    QTest::newRow("level 0 park") << 0 << int(Roles::TreeNodePark) << "" << "" << QStringList{};
    QTest::newRow("level 0 building") << 0 << int(Roles::TreeNodeBuilding) << "2" << ""
                                      << QStringList{"2#1#101", "2#1#102", "2#1#201", "2#1#202",
                                                     "2#2#101", "2#2#102", "2#2#201", "2#2#202"};
    QTest::newRow("level 0 unit") << 0 << int(Roles::TreeNodeUnit) << "3" << "2"
                                  << QStringList{"3#2#101", "3#2#102", "3#2#201", "3#2#202"};
    QTest::newRow("level 1 building") << 1 << int(Roles::TreeNodeBuilding) << "1" << ""
                                      << QStringList{"1#101", "1#102", "1#103", "1#104",
                                                     "1#201", "1#202", "1#203", "1#204"};
    QTest::newRow("level 2 park") << 2 << int(Roles::TreeNodePark) << "" << "" << QStringList{};
}

void TestBuildingManager::treeClickListsRoomsOfNode()
{
    QFETCH(int, level);
    QFETCH(int, type);
    QFETCH(QString, building);
    QFETCH(QString, unit);
    QFETCH(QStringList, organizations);
    BuildingPageFixture& fx = Make(level);
    int64_t id = fx.ParkId();
    if (type == Roles::TreeNodeBuilding)
        id = fx.BuildingId(building.toStdString());
    else if (type == Roles::TreeNodeUnit)
        id = fx.UnitId(building.toStdString(), unit.toStdString());
    if (type != Roles::TreeNodePark)   // start elsewhere, so the click must reload
        QVERIFY(fx.ClickTreeNode(Roles::TreeNodePark, fx.ParkId()));
    QVERIFY(fx.ClickTreeNode(type, id));
    QCOMPARE(fx.Page()->CurrentNodeId(), int(id));
    QCOMPARE(fx.Page()->CurrentNodeKind(), type - Roles::TreeNodePark);
    if (organizations.isEmpty()) {
        QCOMPARE(fx.Source()->rowCount(), 24);   // every room of the store
    } else {
        QCOMPARE(Sorted(fx.Column(3)), organizations);
    }
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(fx.PageBar()->Count(), fx.Source()->rowCount());
}

void TestBuildingManager::unknownNodeTypeListsAsPark()
{
    BuildingPageFixture& fx = Make(0);
    QStandardItem* unit = fx.TreeItem(Roles::TreeNodeUnit, fx.UnitId("1", "1"));
    unit->setData(999, Roles::TreeNodeTypeRole);
    QVERIFY(fx.ClickTreeNode(Roles::TreeNodeUnit, fx.UnitId("1", "1")));   // found by id, typed 999 now
    QCOMPARE(fx.Page()->CurrentNodeKind(), 0);
    QCOMPARE(fx.Source()->rowCount(), 24);
}

void TestBuildingManager::loadWithoutSelectionChangesNothing()
{
    BuildingPageFixture& fx = Make(0);
    QVERIFY(fx.ClickTreeNode(Roles::TreeNodeUnit, fx.UnitId("1", "2")));
    QCOMPARE(fx.Source()->rowCount(), 4);
    fx.TreeView()->selectionModel()->clearSelection();
    fx.Host().AddRoom(fx.UnitId("1", "2"), CorvModel::EM_NODE_UNIT, "301");
    fx.Page()->LoadRoomTable();
    QCOMPARE(fx.Source()->rowCount(), 4);
    QCOMPARE(fx.Page()->RoomCacheSize(), 4);
    // A click where there is no item changes nothing either.
    fx.Page()->SlotClicked(QModelIndex(), Qt::LeftButton);
    QCOMPARE(fx.Page()->CurrentNodeId(), int(fx.UnitId("1", "2")));
}

void TestBuildingManager::pagingFollowsBar()
{
    BuildingPageFixture& fx = Make(0);
    QCOMPARE(fx.PageBar()->Count(), 24);
    QCOMPARE(fx.VisibleRows(), 20);
    fx.GotoPage(2);
    QCOMPARE(fx.PageProxy()->currentPage(), 1);
    QCOMPARE(fx.VisibleRows(), 4);
    QCOMPARE(fx.Cell(0, 0), QString("21"));
    fx.PageBar()->ChangePerPage(50);
    QCOMPARE(fx.PageProxy()->itemsPerPage(), 50);
    QCOMPARE(fx.VisibleRows(), 24);
    QCOMPARE(fx.PageBar()->CurPage(), 1);
}

void TestBuildingManager::searchMatchesPlainText_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("dot") << "1.0" << QStringList{"1.0"};
    QTest::newRow("open parenthesis") << "(" << QStringList{"(a)"};
    QTest::newRow("backslash") << "\\" << QStringList{"b\\c"};
    QTest::newRow("plus") << "x+" << QStringList{"x+y"};
    QTest::newRow("bar") << "a|b" << QStringList{"a|b"};
    QTest::newRow("brackets") << "[z]" << QStringList{"[z]"};
    QTest::newRow("caret") << "^s" << QStringList{"^s"};
    QTest::newRow("dollar") << "e$" << QStringList{"e$"};
    QTest::newRow("question") << "q?" << QStringList{"q?"};
    QTest::newRow("braces") << "{2}" << QStringList{"{2}"};
    QTest::newRow("star") << "m*" << QStringList{"m*n"};
    QTest::newRow("trimmed") << "  100 " << QStringList{"100"};
    QTest::newRow("no match") << "zzz" << QStringList{};
}

void TestBuildingManager::searchMatchesPlainText()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, numbers);
    BuildingPageFixture& fx = Make(2, false);
    for (const char* n : {"100", "1.0", "(a)", "b\\c", "x+y", "a|b", "[z]", "^s", "e$", "q?", "{2}", "m*n", "mmn"})
        fx.Host().AddRoom(fx.ParkId(), CorvModel::EM_NODE_PARK, n, "123456", std::string("Room ") + n);
    fx.Page()->LoadRoomTable();
    QCOMPARE(fx.Source()->rowCount(), 13);
    fx.Search(keyword);
    QCOMPARE(Sorted(fx.FilteredColumn(2)), Sorted(numbers));
    QCOMPARE(fx.PageBar()->Count(), numbers.size());
    // The pattern itself is the escaped text.
    QString k = keyword.trimmed();
    QCOMPARE(fx.SortFilter()->filterRegExp().pattern(), fx.Page()->ReplaceStr(k));
    QCOMPARE(fx.SortFilter()->filterKeyColumn(), -1);
}

void TestBuildingManager::blankSearchShowsAllOnFirstPage()
{
    BuildingPageFixture& fx = Make(0);
    fx.Search("202");
    QCOMPARE(fx.FilteredRows(), 6);
    fx.Search("");
    fx.GotoPage(2);
    QCOMPARE(fx.PageBar()->CurPage(), 2);
    fx.Search("   ");
    QCOMPARE(fx.FilteredRows(), 24);
    QCOMPARE(fx.PageProxy()->currentPage(), 0);
    QCOMPARE(fx.PageBar()->CurPage(), 1);
    QCOMPARE(fx.PageBar()->Count(), 24);
}

void TestBuildingManager::headerTickCoversSearchOnEveryPage()
{
    BuildingPageFixture& fx = Make(0);
    fx.PageBar()->ChangePerPage(10);
    // "1#" is in the organization of 16 rooms (buildings 1, units 1 everywhere): two pages.
    fx.Search("1#");
    const int filtered = fx.FilteredRows();
    QVERIFY(filtered > fx.VisibleRows());
    QVERIFY(fx.Rooms().TickHeader());
    QCOMPARE(fx.Header()->HeaderCheckState(), Qt::Checked);
    int checked = 0;
    for (int r = 0; r < fx.Source()->rowCount(); ++r) {
        const bool passes = fx.Source()->index(r, 3).data().toString().contains("1#");
        QCOMPARE(fx.IsSourceRowChecked(r), passes);
        checked += fx.IsSourceRowChecked(r) ? 1 : 0;
    }
    QCOMPARE(checked, filtered);
    // The view shows the ticks on every page.
    fx.GotoPage(2);
    QCOMPARE(fx.PageProxy()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    // Unticking clears the same rows.
    QVERIFY(fx.Rooms().TickHeader());
    QCOMPARE(fx.Header()->HeaderCheckState(), Qt::Unchecked);
    for (int r = 0; r < fx.Source()->rowCount(); ++r)
        QVERIFY(!fx.IsSourceRowChecked(r));
}

void TestBuildingManager::columnWidthsFollowTableWidth_data()
{
    QTest::addColumn<int>("tableWidth");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("1300") << 1300 << QList<int>{80, 150, 140, 150, 210};
    QTest::newRow("1301") << 1301 << QList<int>{140, 260, 240, 260, 360};
}

void TestBuildingManager::columnWidthsFollowTableWidth()
{
    QFETCH(int, tableWidth);
    QFETCH(QList<int>, widths);
    BuildingPageFixture& fx = Make(0);
    BuildingManager* page = fx.Page();
    // The table is the page less the tree panel and margins.
    for (int attempt = 0; attempt < 3 && fx.Table()->width() != tableWidth; ++attempt) {
        page->resize(page->width() + tableWidth - fx.Table()->width(), page->height());
        QApplication::processEvents();
    }
    QCOMPARE(fx.Table()->width(), tableWidth);
    for (int c = 0; c < widths.size(); ++c)
        QCOMPARE(fx.Table()->columnWidth(c), widths[c]);
}

void TestBuildingManager::loadKeepsColumnWidthsAndHeaderState()
{
    BuildingPageFixture& fx = Make(0);
    QCOMPARE(fx.Table()->columnWidth(1), 150);
    QVERIFY(fx.Rooms().TickHeader());
    QVERIFY(fx.ClickTreeNode(Roles::TreeNodeBuilding, fx.BuildingId("1")));
    QCOMPARE(fx.Source()->rowCount(), 8);
    for (int c = 0; c < 5; ++c)
        QCOMPARE(fx.Table()->columnWidth(c), (QList<int>{80, 150, 140, 150, 210}[c]));
    QVERIFY(fx.Header()->HasCheckBox());
    QCOMPARE(fx.Header()->HeaderCheckState(), Qt::Checked);
    QVERIFY(fx.Table()->horizontalHeader()->stretchLastSection());
}

void TestBuildingManager::noCallbackAfterDestruction()
{
    BuildingPageFixture& fx = Make(0);
    auto* sdk = HostFixture::Sdk();
    auto* sip = HostFixture::Sip();
    const size_t sdkWith = sdk->CallbackCount();
    const size_t sipWith = sip->CallbackCount();
    fx.DestroyPage();
    QCOMPARE(sdk->CallbackCount(), sdkWith - 2);   // configuration and device control
    QCOMPARE(sip->CallbackCount(), sipWith - 1);
    // Traffic after destruction reaches nobody (a stale callback would crash here).
    ZrSdk::ZRSDKCBMessage message;
    message.code = ZrSdk::EM_SDK_MSG_SETCONFIG;
    sdk->Deliver(message, false);
    sdk->Deliver(message, true);
    sip->Notify("1#1#101", true);
    QVERIFY(HostFixture::WaitHostIdle());
}

void TestBuildingManager::pageBuildsWithoutHostServices()
{
    HostFixture host(0);
    host.AddPark("Park");
    auto* dm = PluginApiTable::deviceManager;
    auto* config = PluginApiTable::sdkDevConfig;
    auto* provider = PluginApiTable::sdkFuncProvider;
    PluginApiTable::deviceManager = nullptr;
    PluginApiTable::sdkDevConfig = nullptr;
    PluginApiTable::sdkFuncProvider = nullptr;
    const size_t before = HostFixture::Sdk()->CallbackCount();
    {
        BuildingManager page;
        QCOMPARE(HostFixture::Sdk()->CallbackCount(), before);
        QVERIFY(page.findChild<CorvComponent::VideoIntercomTreeCtrl*>("treePark")->GetSelectedItem());
    }
    PluginApiTable::deviceManager = dm;
    PluginApiTable::sdkDevConfig = config;
    PluginApiTable::sdkFuncProvider = provider;
}

QTEST_MAIN(TestBuildingManager)
#include "tst_buildingmanager.moc"
