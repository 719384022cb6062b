// Organization-node picker: which node each organization level accepts, what
// the dialog receives for every click, the tree kept expanded, and a press on
// the combo box that closes the popup.
#include "ComboWindow.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "CCommunityComboBox.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxRoles.h"

#include <QSignalSpy>
#include <QStandardItem>
#include <QTreeView>
#include <QtTest>

using VIntercomConfigUI::CCommunityComboBox;
using Roles = KxGUI::struTreeViewData;

namespace {

// The organization picker in a window, as an embedding dialog builds it.
struct PickerWindow : ComboWindow<CCommunityComboBox>
{
    PickerWindow() : ComboWindow(QSize(400, 600), QSize(200, 30)) {}

    QTreeView* view() const { return combo->PopTree()->Tree()->TreeView(); }
    // Looks for type and id together, since the id alone does not say whether it means a park, a
    // building or a unit. Gives null while the tree has no such node.
    QStandardItem* item(int treeType, int64_t id) const { return combo->PopTree()->Model()->FindNode(treeType, id); }
    // Tells whether the click was made, not whether the picker accepted the node: it is true for
    // refused nodes too.
    bool clickNode(QStandardItem* node) { return ClickInPopup(view(), node); }
};

} // namespace

class TestPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostFixture> host;

private slots:
    // There is no init, because the tests choose the host's level themselves. The picker window is
    // local to a test and so is gone before the host.
    void cleanup() { host.reset(); }

    void acceptanceByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("treeType");        // the node clicked
        QTest::addColumn<QString>("building");    // its building (building and unit clicks)
        QTest::addColumn<QString>("unit");        // its unit (unit clicks)
        QTest::addColumn<QString>("shown");       // empty: refused

        // Level 0 accepts units, shown as building#unit; level 1 accepts buildings and level 2 the
        // park.
        QTest::newRow("0 unit") << 0 << int(Roles::TreeNodeUnit) << "5" << "2" << "5#2";
        QTest::newRow("0 building") << 0 << int(Roles::TreeNodeBuilding) << "3" << "" << "";
        QTest::newRow("0 park") << 0 << int(Roles::TreeNodePark) << "" << "" << "";
        // The right kind of node for level 0, yet refused because of its building. Building 99
        // itself is refused at level 1 in the same way.
        QTest::newRow("0 unit of building 99") << 0 << int(Roles::TreeNodeUnit) << "99" << "1" << "";
        QTest::newRow("1 building") << 1 << int(Roles::TreeNodeBuilding) << "5" << "" << "5";
        QTest::newRow("1 building 99") << 1 << int(Roles::TreeNodeBuilding) << "99" << "" << "";
        QTest::newRow("1 park") << 1 << int(Roles::TreeNodePark) << "" << "" << "";
        QTest::newRow("2 park") << 2 << int(Roles::TreeNodePark) << "" << "" << "Green Park";
    }
    void acceptanceByLevel()
    {
        QFETCH(int, level);
        QFETCH(int, treeType);
        QFETCH(QString, building);
        QFETCH(QString, unit);
        QFETCH(QString, shown);

        // The level is set through the host; the picker takes it from there, as the check on
        // Level() shows.
        host = std::make_unique<HostFixture>(level);
        const int64_t park = host->AddPark("Green Park");
        QMap<QString, int64_t> buildings;
        for (const char* b : {"3", "5", "99"})
            buildings[b] = host->AddBuilding(b);
        const int64_t unit52 = host->AddUnit(buildings["5"], "2");
        const int64_t unit991 = host->AddUnit(buildings["99"], "1");
        host->AddUnit(buildings["3"], "1");
        // Handles events still queued from adding the nodes before the picker is built.
        QCoreApplication::processEvents();

        PickerWindow w;
        QCOMPARE(w.combo->Level(), level);
        // Stays as it is for park rows; the other rows replace it below.
        int64_t id = park;
        if (treeType == Roles::TreeNodeBuilding)
            id = buildings[building];
        else if (treeType == Roles::TreeNodeUnit)
            id = building == "5" ? unit52 : unit991;

        // What the embedding dialog sees when its slot runs.
        QString textAtSignal;
        // Records the text while the signal is being delivered. The picker has to set its text
        // before it emits, or the embedding dialog would read the earlier one.
        QObject::connect(w.combo, &CCommunityComboBox::SignalClickedNode, w.combo,
                         [&](int64_t, int64_t) { textAtSignal = w.combo->currentText(); });
        QSignalSpy clicked(w.combo, &CCommunityComboBox::SignalClickedNode);
        QVERIFY(w.clickNode(w.item(treeType, id)));

        // A refused node is signalled as well, with its id and type, so a dialog cannot take the
        // signal alone as a choice. It has to look at the text or the selected ids.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).value<int64_t>(), id);
        QCOMPARE(clicked.at(0).at(1).value<int64_t>(), int64_t(treeType));
        QCOMPARE(textAtSignal, shown);
        // A refused click adds no item, leaves the popup open for another try and keeps all three
        // ids at -1.
        if (shown.isEmpty()) {
            QCOMPARE(w.combo->count(), 0);
            QVERIFY(w.combo->IsPopupShown());
            QCOMPARE(w.combo->selectedParkId, int64_t(-1));
            QCOMPARE(w.combo->selectedBuildingId, int64_t(-1));
            QCOMPARE(w.combo->selectedUnitId, int64_t(-1));
            return;
        }
        QCOMPARE(w.combo->count(), 1);
        QCOMPARE(w.combo->currentText(), shown);
        QCOMPARE(w.combo->AutoTooltip(), shown);
        QVERIFY(!w.combo->IsPopupShown());
        // The park is filled in for a building or a unit too, and the building for a unit. Levels
        // below the accepted node stay at -1.
        QCOMPARE(w.combo->selectedParkId, int64_t(1));
        QCOMPARE(w.combo->selectedBuildingId, level == 2 ? int64_t(-1) : buildings[building]);
        QCOMPARE(w.combo->selectedUnitId, level == 0 ? unit52 : int64_t(-1));
    }

    void aRefusedClickKeepsTheEarlierChoice()
    {
        host = std::make_unique<HostFixture>(0);
        host->AddPark("Green Park");
        const int64_t b5 = host->AddBuilding("5");
        const int64_t b99 = host->AddBuilding("99");
        const int64_t u = host->AddUnit(b5, "2");
        host->AddUnit(b99, "1");
        QCoreApplication::processEvents();
        PickerWindow w;
        QVERIFY(w.clickNode(w.item(Roles::TreeNodeUnit, u)));
        QVERIFY(!w.combo->IsPopupShown());
        // Two refusals in a row: a building, which level 0 does not accept, and then a unit of
        // building 99.
        QVERIFY(w.clickNode(w.item(Roles::TreeNodeBuilding, b5)));
        QVERIFY(w.clickNode(w.item(Roles::TreeNodeUnit, host->Store()->GetUnitId(b99, "1"))));
        // Neither refusal may clear or replace the unit chosen first: text, building and unit
        // still belong to 5#2.
        QCOMPARE(w.combo->count(), 1);
        QCOMPARE(w.combo->currentText(), QString("5#2"));
        QCOMPARE(w.combo->selectedUnitId, u);
        QCOMPARE(w.combo->selectedBuildingId, b5);
    }

    void wideNodeIdsReachTheDialogWhole()
    {
        host = std::make_unique<HostFixture>(0);
        host->AddPark("Green Park");
        const int64_t b = host->AddBuilding("5");
        const int64_t u = host->AddUnit(b, "2");
        QCoreApplication::processEvents();
        PickerWindow w;
        // 8589934599, which needs more than 32 bits. Cut down to 32 bits on its way through the
        // signal it would arrive as 7.
        const int64_t wide = (int64_t(1) << 33) + 7;
        QStandardItem* item = w.item(Roles::TreeNodeUnit, u);
        QVERIFY(item);
        // Changes the id in the tree item only. The store still knows the unit under its old id,
        // so the click is signalled but nothing is selected.
        item->setData(QVariant::fromValue<qint64>(wide), Roles::TreeIdRole);
        QSignalSpy clicked(w.combo, &CCommunityComboBox::SignalClickedNode);
        QVERIFY(w.clickNode(item));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).value<int64_t>(), wide);
        QCOMPARE(w.combo->count(), 0);   // no such unit in the store
    }

    void newNodesShowExpanded()
    {
        host = std::make_unique<HostFixture>(0);
        host->AddPark("Green Park");
        const int64_t b = host->AddBuilding("5");
        host->AddUnit(b, "2");
        QCoreApplication::processEvents();
        PickerWindow w;
        // Nodes that were there before the picker was built are expanded from the start.
        QVERIFY(w.view()->isExpanded(w.item(Roles::TreeNodePark, 1)->index()));
        QVERIFY(w.view()->isExpanded(w.item(Roles::TreeNodeBuilding, b)->index()));

        // Added while the picker already exists, so the tree has to take the nodes in by itself.
        const int64_t b7 = host->AddBuilding("7");
        const int64_t u71 = host->AddUnit(b7, "1");
        // The tree may follow the store with a delay, so this waits until the new unit has its
        // node.
        QTRY_VERIFY(w.item(Roles::TreeNodeUnit, u71));
        QVERIFY(w.view()->isExpanded(w.item(Roles::TreeNodeBuilding, b7)->index()));
        // Taking in the new building must not collapse the ones already there.
        QVERIFY(w.view()->isExpanded(w.item(Roles::TreeNodeBuilding, b)->index()));
    }

    void pressOnTheComboClosesWithoutReopening()
    {
        host = std::make_unique<HostFixture>(0);
        host->AddPark("Green Park");
        QCoreApplication::processEvents();
        PickerWindow w;
        QCOMPARE(w.combo->PopTree()->objectName(), QString("m_pPopTree"));
        QCOMPARE(w.combo->PopTree()->height(), 400);
        // The popup has a fixed expected height but follows the width of the combo box.
        QCOMPARE(w.combo->PopTree()->width(), w.combo->width());

        // The open popup takes the second press outside its area and closes;
        // Qt would replay it to the combo box (reopening the popup) unless the
        // popup refuses the replay.
        QVERIFY(!w.combo->PopTree()->testAttribute(Qt::WA_NoMouseReplay));
        // The first press opens the popup, the second falls on the arrow while it is open. The
        // attribute must be off before and on afterwards, so it is this press that sets it.
        QVERIFY(WidgetDriver::OpenAndPressArrowAgain(w.combo));
        QVERIFY(w.combo->PopTree()->testAttribute(Qt::WA_NoMouseReplay));
    }
};

QTEST_MAIN(TestPicker)
#include "tst_picker.moc"
