// The host organization tree control and model on their own, used as the
// organization-node picker uses them.
#include "HostFixture.h"

#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSearchEdit.h"

#include <QSignalSpy>
#include <QStandardItem>
#include <QTest>
#include <QTreeView>

using Roles = KxGUI::struTreeViewData;
using CorvComponent::VideoIntercomTreeCtrl;
using CorvModel::VideoIntercomTreeModelEx;

class TestBuildingManagerTree : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_host.reset(new HostFixture(0));
        m_host->AddPark("Park");
        m_b1 = m_host->AddBuilding("1");
        m_b2 = m_host->AddBuilding("2");
        m_u11 = m_host->AddUnit(m_b1, "1");
        m_host->AddUnit(m_b1, "2");
        m_host->AddUnit(m_b2, "1");
        m_ctrl.reset(new VideoIntercomTreeCtrl);
        m_ctrl->SetVisibleSearchEdit(false);
        m_ctrl->ExpandAllItem();
        m_ctrl->AddDeviceWhiteList(-1);
        m_model = new VideoIntercomTreeModelEx(nullptr, HostFixture::Store(), 0, m_ctrl.get());
        m_model->SetVideoIntercomServerCore(ZrSdk::CVideoIntercomServerCore::Instance(0));
        m_ctrl->SetModel(m_model);
        connect(m_model, &VideoIntercomTreeModelEx::SignalInsertNewData, m_ctrl.get(),
                [this] { m_ctrl->ExpandAllItem(); });
        m_ctrl->resize(300, 400);
        m_ctrl->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_ctrl.get()));
    }
    void cleanup()
    {
        m_ctrl.reset();
        m_host.reset();
    }

    void clickReportsItemAndButton_data();
    void clickReportsItemAndButton();
    void clickOutsideItemsReportsNothing();
    void newNodeKeepsTreeExpanded();
    void searchEditHidesOtherNodes();
    void foreignIndexHasNoItem();
    void deletedModelLeavesControlEmpty();

private:
    QRect RectOf(QStandardItem* item) { return m_ctrl->TreeView()->visualRect(item->index()); }

    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<VideoIntercomTreeCtrl> m_ctrl;
    VideoIntercomTreeModelEx* m_model = nullptr;
    int64_t m_b1 = -1, m_b2 = -1, m_u11 = -1;
};

void TestBuildingManagerTree::clickReportsItemAndButton_data()
{
    QTest::addColumn<int>("button");
    QTest::newRow("left") << int(Qt::LeftButton);
    QTest::newRow("right") << int(Qt::RightButton);
}

void TestBuildingManagerTree::clickReportsItemAndButton()
{
    QFETCH(int, button);
    QSignalSpy clicked(m_ctrl.get(), &VideoIntercomTreeCtrl::SignalClicked);
    QStandardItem* unit = m_model->FindNode(Roles::TreeNodeUnit, m_u11);
    QVERIFY(unit);
    QTest::mouseClick(m_ctrl->TreeView()->viewport(), Qt::MouseButton(button), Qt::NoModifier, RectOf(unit).center());
    QCOMPARE(clicked.count(), 1);
    const QModelIndex index = clicked.first().at(0).value<QModelIndex>();
    QCOMPARE(clicked.first().at(1).toInt(), button);
    QCOMPARE(m_ctrl->GetItem(index), unit);
    QCOMPARE(m_ctrl->GetSelectedItem(), unit);
    QCOMPARE(unit->data(Roles::TreeIdRole).toLongLong(), qint64(m_u11));
    QCOMPARE(unit->data(Roles::TreeNodeTypeRole).toInt(), int(Roles::TreeNodeUnit));
}

void TestBuildingManagerTree::clickOutsideItemsReportsNothing()
{
    QSignalSpy clicked(m_ctrl.get(), &VideoIntercomTreeCtrl::SignalClicked);
    QTest::mouseClick(m_ctrl->TreeView()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(10, m_ctrl->TreeView()->viewport()->height() - 5));
    QCOMPARE(clicked.count(), 0);
}

void TestBuildingManagerTree::newNodeKeepsTreeExpanded()
{
    const int64_t b3 = m_host->AddBuilding("3");
    const int64_t u31 = m_host->AddUnit(b3, "1");
    QStandardItem* building = m_model->FindNode(Roles::TreeNodeBuilding, b3);
    QVERIFY(building);
    QVERIFY(m_ctrl->TreeView()->isExpanded(building->index()));
    QVERIFY(m_model->FindNode(Roles::TreeNodeUnit, u31));
    // Rooms are no tree nodes.
    const int rows = m_model->rowCount(building->index());
    m_host->AddRoom(u31, CorvModel::EM_NODE_UNIT, "101");
    QCOMPARE(m_model->rowCount(building->index()), rows);
}

void TestBuildingManagerTree::searchEditHidesOtherNodes()
{
    m_ctrl->SetVisibleSearchEdit(true);
    QVERIFY(m_ctrl->SearchEdit()->isVisible());
    QTest::keyClicks(m_ctrl->SearchEdit(), "2");
    QTreeView* view = m_ctrl->TreeView();
    QStandardItem* park = m_model->item(0);
    QStandardItem* b1 = m_model->FindNode(Roles::TreeNodeBuilding, m_b1);
    QStandardItem* b2 = m_model->FindNode(Roles::TreeNodeBuilding, m_b2);
    QVERIFY(!view->isRowHidden(b2->row(), park->index()));   // matches
    QVERIFY(!view->isRowHidden(b1->row(), park->index()));   // holds unit "2"
    QVERIFY(view->isRowHidden(0, b1->index()));              // unit "1" of building 1
    m_ctrl->SearchEdit()->clear();
    QVERIFY(!view->isRowHidden(0, b1->index()));
}

void TestBuildingManagerTree::foreignIndexHasNoItem()
{
    QStandardItemModel other;
    other.appendRow(new QStandardItem("x"));
    QVERIFY(!m_ctrl->GetItem(other.index(0, 0)));
    QVERIFY(!m_ctrl->GetItem(QModelIndex()));
}

void TestBuildingManagerTree::deletedModelLeavesControlEmpty()
{
    delete m_model;
    m_model = nullptr;
    QVERIFY(!m_ctrl->GetSelectedItem());
    QVERIFY(!m_ctrl->Model());
    m_ctrl->ExpandAllItem();
}

QTEST_MAIN(TestBuildingManagerTree)
#include "tst_buildingmanager_tree.moc"
