// The batch issue dialog: picking a node, choosing rooms, the 100 ms header
// poll, and the queue issued ten rooms a tick after OK.
#include "BatchIssueSite.h"
#include "DialogTestUtil.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "BuildingManager.h"
#include "CBatchDownRoom.h"
#include "CCommunityComboBox.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxTableView.h"
#include "sim/SdkControl.h"
#include "uicommon/CFloatDialog.h"

#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include <functional>
#include <memory>

using namespace VIntercomConfigUI;
using Roles = KxGUI::struTreeViewData;

namespace {

int KruRequestCount()
{
    int n = 0;
    for (const ZrSdk::SdkRequest& r : HostFixture::Sdk()->Requests("SetConfig"))
        if (r.configType == ZrSdk::EM_DEVCONFIG_VDP_CONTROL)
            ++n;
    return n;
}

KxGUI::KxTableView* RoomTable(CBatchDownRoom* d)
{
    return d->FloatFrame()->findChild<KxGUI::KxTableView*>("tabSelectClient");
}

KxGUI::KxTableView* SelectedTable(CBatchDownRoom* d)
{
    return d->FloatFrame()->findChild<KxGUI::KxTableView*>("tabSelectList");
}

QStringList Column(KxGUI::KxTableView* view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts << view->model()->index(row, column).data().toString();
    return texts;
}

QStringList Listed(CBatchDownRoom* d) { return Column(RoomTable(d), 1); }
QStringList Selected(CBatchDownRoom* d) { return Column(SelectedTable(d), 0); }

QList<int> Ticks(CBatchDownRoom* d)
{
    QList<int> states;
    const QAbstractItemModel* model = RoomTable(d)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        states << model->index(row, 0).data(Qt::CheckStateRole).toInt();
    return states;
}

// Opens the picker and clicks the tree item of the node, as an operator does.
bool PickNode(CBatchDownRoom* d, int treeNodeType, int64_t id)
{
    auto* combo = d->FloatFrame()->findChild<CCommunityComboBox*>("comboBoxOrganization");
    if (!combo || !combo->PopTree() || !combo->PopTree()->Tree())
        return false;
    combo->showPopup();
    CorvComponent::VideoIntercomTreeCtrl* tree = combo->PopTree()->Tree();
    QStandardItem* item = tree->Model() ? tree->Model()->FindNode(treeNodeType, id) : nullptr;
    if (!item)
        return false;
    QTreeView* view = tree->TreeView();
    const QModelIndex index = tree->Model()->indexFromItem(item);
    view->scrollTo(index);
    const QRect rect = view->visualRect(index);
    if (rect.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    if (combo->view() && combo->PopTree()->isVisible())
        combo->hidePopup();
    return true;
}

} // namespace

class TestBatchDown : public QObject
{
    Q_OBJECT

private slots:
    void pickNodeListsItsRoomsTicked_data();
    void pickNodeListsItsRoomsTicked();
    void untickAndTickAgain();
    void headerPollFollowsHeaderBox();
    void clearUnticksEverything();
    void batchOf23IssuesTenPerTick();
    void okWithNothingSelected();
    void closingQueuesNothing_data();
    void closingQueuesNothing();
    void pageButtonsDisabledWhileOpen();
};

void TestBatchDown::pickNodeListsItsRoomsTicked_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("treeNodeType");
    QTest::addColumn<QString>("node");
    QTest::addColumn<QStringList>("rooms");
    const QStringList three{"101", "102", "103"};
    QTest::newRow("level 0, unit") << 0 << int(Roles::TreeNodeUnit) << "unit" << three;
    QTest::newRow("level 0, other unit") << 0 << int(Roles::TreeNodeUnit) << "unit2" << QStringList{"201"};
    QTest::newRow("level 0, building") << 0 << int(Roles::TreeNodeBuilding) << "building" << QStringList{};
    QTest::newRow("level 0, park") << 0 << int(Roles::TreeNodePark) << "park" << QStringList{};
    QTest::newRow("level 1, building") << 1 << int(Roles::TreeNodeBuilding) << "building" << three;
    QTest::newRow("level 1, park") << 1 << int(Roles::TreeNodePark) << "park" << QStringList{};
    QTest::newRow("level 2, park") << 2 << int(Roles::TreeNodePark) << "park" << three;
}

void TestBatchDown::pickNodeListsItsRoomsTicked()
{
    QFETCH(int, level);
    QFETCH(int, treeNodeType);
    QFETCH(QString, node);
    QFETCH(QStringList, rooms);
    BatchSite site(level);
    const int64_t id = node == "unit" ? site.unit : node == "unit2" ? site.unit2 : node == "building" ? site.building : 1;
    QStringList listed, selected;
    QList<int> ticks;
    bool picked = false;
    QVERIFY(site.Run([&](CBatchDownRoom* d) {
        picked = PickNode(d, treeNodeType, id);
        listed = Listed(d);
        selected = Selected(d);
        ticks = Ticks(d);
    }));
    QVERIFY(picked);
    QCOMPARE(listed, rooms);
    QCOMPARE(selected, rooms);
    QCOMPARE(ticks, QVector<int>(rooms.size(), int(Qt::Checked)).toList());
}

void TestBatchDown::untickAndTickAgain()
{
    BatchSite site;
    QStringList afterUntick, afterTick;
    QVERIFY(site.Run([&](CBatchDownRoom* d) {
        QVERIFY(PickNode(d, Roles::TreeNodeUnit, site.unit));
        QVERIFY(WidgetDriver::ClickRowCheckBox(RoomTable(d), 1));
        afterUntick = Selected(d);
        d->OnTimer();   // the header box is partly ticked now: the poll leaves the list alone
        QCOMPARE(Selected(d), afterUntick);
        QVERIFY(WidgetDriver::ClickRowCheckBox(RoomTable(d), 1));
        afterTick = Selected(d);
    }));
    QCOMPARE(afterUntick, (QStringList{"101", "103"}));
    QCOMPARE(afterTick, (QStringList{"101", "103", "102"}));
}

void TestBatchDown::headerPollFollowsHeaderBox()
{
    BatchSite site;
    QStringList whenUnticked, whenTicked, beforePoll;
    QVERIFY(site.Run([&](CBatchDownRoom* d) {
        QVERIFY(PickNode(d, Roles::TreeNodeUnit, site.unit));
        QVERIFY(WidgetDriver::ClickHeaderCheckBox(RoomTable(d)));   // all unticked
        d->OnTimer();
        whenUnticked = Selected(d);
        QVERIFY(WidgetDriver::ClickHeaderCheckBox(RoomTable(d)));   // all ticked
        beforePoll = Selected(d);
        d->OnTimer();
        whenTicked = Selected(d);
    }));
    QCOMPARE(whenUnticked, QStringList{});
    QCOMPARE(beforePoll, QStringList{});
    QCOMPARE(whenTicked, (QStringList{"101", "102", "103"}));
}

void TestBatchDown::clearUnticksEverything()
{
    BatchSite site;
    QList<int> ticks;
    QStringList selected;
    QVERIFY(site.Run([&](CBatchDownRoom* d) {
        QVERIFY(PickNode(d, Roles::TreeNodeUnit, site.unit));
        QVERIFY(WidgetDriver::ClickButton(d->FloatFrame(), "m_pBtnClean"));
        ticks = Ticks(d);
        selected = Selected(d);
        d->OnTimer();
        QCOMPARE(Selected(d), QStringList{});
    }));
    QCOMPARE(ticks, (QList<int>{0, 0, 0}));
    QCOMPARE(selected, QStringList{});
}

void TestBatchDown::batchOf23IssuesTenPerTick()
{
    BatchSite site(0, 23);
    int closeResult = -2;
    QVERIFY(site.Run([&](CBatchDownRoom* d) {
        QVERIFY(PickNode(d, Roles::TreeNodeUnit, site.unit));
        QCOMPARE(Selected(d).size(), 23);
        QVERIFY(WidgetDriver::ClickButton(d->FloatFrame(), "btnOK"));
        closeResult = d->CloseResult();
    }));
    QCOMPARE(closeResult, 1);
    CBatchDownRoom* dialog = site.Dialog();
    QVERIFY(!dialog->FloatFrame()->isVisible());
    QVERIFY(dialog->IsBatchSending());
    QCOMPARE(dialog->QueuedCount(), 23);
    QCOMPARE(KruRequestCount(), 0);
    QTimer* batchTimer = nullptr;
    for (QTimer* timer : dialog->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->interval() == 1000)
            batchTimer = timer;
    QVERIFY(batchTimer && batchTimer->isActive());
    batchTimer->stop();   // the test is the clock

    // While the batch runs the dialog does not open again.
    QVERIFY(!site.Run([](CBatchDownRoom*) {}) );
    QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(), QStringList{"Currently in the process of batch sending"});

    const QList<int> expected{10, 20, 23, 23};
    for (int tick = 0; tick < 4; ++tick) {
        dialog->OnTimerBatchDown();
        QCOMPARE(KruRequestCount(), expected[tick]);
        QCOMPARE(dialog->IsBatchSending(), tick < 3);
    }
    QVERIFY(!batchTimer->isActive());
    // Each room got its own issue: one request to its monitor, in queue order.
    const auto requests = HostFixture::Sdk()->Requests("SetConfig");
    QCOMPARE(int(requests.size()), 23);
    QCOMPARE(static_cast<ZrSdk::DevConfigVDPControlEX*>(requests.front().config.get())->roomKey, std::string("1#1#101"));
    QCOMPARE(static_cast<ZrSdk::DevConfigVDPControlEX*>(requests.back().config.get())->roomKey, std::string("1#1#123"));

    bool reopened = site.Run([](CBatchDownRoom* d) { QVERIFY(Listed(d).isEmpty()); });
    QVERIFY(reopened);
}

void TestBatchDown::okWithNothingSelected()
{
    BatchSite site;
    QVERIFY(site.Run([&](CBatchDownRoom* d) {
        QVERIFY(PickNode(d, Roles::TreeNodeUnit, site.unit));
        QVERIFY(WidgetDriver::ClickButton(d->FloatFrame(), "m_pBtnClean"));
        QVERIFY(WidgetDriver::ClickButton(d->FloatFrame(), "btnOK"));
    }));
    CBatchDownRoom* dialog = site.Dialog();
    QCOMPARE(dialog->CloseResult(), 1);
    QVERIFY(!dialog->IsBatchSending());
    QCOMPARE(dialog->QueuedCount(), 0);
    QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(), QStringList{"No room is selected."});
    for (QTimer* timer : dialog->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        QVERIFY(!timer->isActive());
}

void TestBatchDown::closingQueuesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("close button") << "close";
    QTest::newRow("page hidden") << "hide";
}

void TestBatchDown::closingQueuesNothing()
{
    QFETCH(QString, how);
    BatchSite site;
    bool closed = false;
    QVERIFY(site.Run([&](CBatchDownRoom* d) {
        QVERIFY(PickNode(d, Roles::TreeNodeUnit, site.unit));
        if (how == "cancel")
            QVERIFY(WidgetDriver::ClickButton(d->FloatFrame(), "btnCancel"));
        else if (how == "close")
            QVERIFY(WidgetDriver::PressFloatClose(d->FloatFrame()));
        else
            site.page->hide();
        closed = d->CloseResult() == 0;
    }));
    QVERIFY(closed);
    CBatchDownRoom* dialog = site.Dialog();
    QVERIFY(!dialog->IsBatchSending());
    QCOMPARE(dialog->QueuedCount(), 0);
    QVERIFY(!dialog->FloatFrame()->isVisible());
    QCOMPARE(KruRequestCount(), 0);
}

void TestBatchDown::pageButtonsDisabledWhileOpen()
{
    BatchSite site;
    const QStringList names{"btnAdd", "btnDelete", "btnBatchAdd"};
    QList<bool> inside;
    QVERIFY(site.Run([&](CBatchDownRoom*) {
        for (const QString& name : names)
            inside << site.page->findChild<QPushButton*>(name)->isEnabled();
    }));
    QCOMPARE(inside, (QList<bool>{false, false, false}));
    for (const QString& name : names)
        QVERIFY(site.page->findChild<QPushButton*>(name)->isEnabled());
}

QTEST_MAIN(TestBatchDown)
#include "tst_batchdown.moc"
