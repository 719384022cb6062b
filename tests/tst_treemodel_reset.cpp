// The tree model's handling of organization resets: a reset rebuilds at once,
// a reset with nothing written since the last rebuild is skipped, a reset
// after any write rebuilds again.
#include "HostFixture.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxRoles.h"

#include <QSignalSpy>
#include <QStandardItem>
#include <QTest>

#include <memory>

using Roles = KxGUI::struTreeViewData;
using CorvModel::EM_NODE_BUILDING;
using CorvModel::EM_NODE_ROOM;
using CorvModel::EM_NODE_UNIT;
using CorvModel::VideoIntercomTreeModelEx;

class TestTreeModelReset : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_host.reset(new HostFixture(0));
        m_host->AddPark("Park");
        m_model.reset(new VideoIntercomTreeModelEx(nullptr, HostFixture::Store(), 0));
    }
    void cleanup()
    {
        m_model.reset();
        m_host.reset();
    }

    void batchThenRefreshRebuildsOnceWithTheNewNodes();
    void refreshAfterAWriteRebuilds_data();
    void refreshAfterAWriteRebuilds();
    void naturalOrderAfterRebuild();

private:
    QStringList ChildNames(QStandardItem* item) const
    {
        QStringList names;
        for (int r = 0; item && r < item->rowCount(); ++r)
            names << item->child(r)->text();
        return names;
    }

    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<VideoIntercomTreeModelEx> m_model;
};

void TestTreeModelReset::batchThenRefreshRebuildsOnceWithTheNewNodes()
{
    auto* store = HostFixture::Store();
    QSignalSpy reloaded(m_model.get(), &VideoIntercomTreeModelEx::SignalReloaded);
    QMap<CorvModel::EM_NODE_TYPE, QStringList> names;
    names[EM_NODE_BUILDING] = QStringList{"10", "2"};
    names[EM_NODE_UNIT] = QStringList{"1"};
    QVERIFY(store->BatchAddOrganization(names));
    // Read right after the store call, without the event loop.
    const int64_t b2 = store->GetBuildingId("2");
    QStandardItem* building = m_model->FindNode(Roles::TreeNodeBuilding, b2);
    QVERIFY(building);
    QVERIFY(building->model() == m_model.get());
    QStandardItem* unit = m_model->FindNode(Roles::TreeNodeUnit, store->GetUnitId(b2, "1"));
    QVERIFY(unit);
    QVERIFY(unit->model() == m_model.get());
    QCOMPARE(unit->parent(), building);
    QCOMPARE(reloaded.count(), 1);

    store->RefreshBuildingNodes();
    QCOMPARE(reloaded.count(), 1);   // nothing written in between
    QCOMPARE(m_model->FindNode(Roles::TreeNodeBuilding, b2), building);
}

void TestTreeModelReset::refreshAfterAWriteRebuilds_data()
{
    QTest::addColumn<QString>("write");
    QTest::newRow("room insert") << "room";
    QTest::newRow("building rename") << "rename";
    QTest::newRow("store reopened") << "reopen";
}

void TestTreeModelReset::refreshAfterAWriteRebuilds()
{
    QFETCH(QString, write);
    auto* store = HostFixture::Store();
    const int64_t b1 = m_host->AddBuilding("1");
    const int64_t u1 = m_host->AddUnit(b1, "1");
    store->RefreshBuildingNodes();
    QSignalSpy reloaded(m_model.get(), &VideoIntercomTreeModelEx::SignalReloaded);
    if (write == "room") {
        QVERIFY(m_host->AddRoom(u1, EM_NODE_UNIT, "101") >= 0);
    } else if (write == "rename") {
        QVERIFY(store->ModifyOneBuilding(b1, "7"));
    } else {
        // Same file, opened again: the tree is read from it afresh.
        const QString path = CorvModel::HostStore::Instance()->Path();
        CorvModel::HostStore::Instance()->Open(path);
    }
    store->RefreshBuildingNodes();
    QCOMPARE(reloaded.count(), 1);
    QVERIFY(m_model->FindNode(Roles::TreeNodeUnit, u1));
}

void TestTreeModelReset::naturalOrderAfterRebuild()
{
    for (const char* name : {"10", "b", "2", "A", "1"})
        m_host->AddBuilding(name);
    const int64_t b10 = HostFixture::Store()->GetBuildingId("10");
    for (const char* name : {"12", "3", "x"})
        m_host->AddUnit(b10, name);
    m_model->Reload();
    QCOMPARE(ChildNames(m_model->item(0)), (QStringList{"1", "2", "10", "A", "b"}));
    QCOMPARE(ChildNames(m_model->FindNode(Roles::TreeNodeBuilding, b10)), (QStringList{"3", "12", "x"}));
}

QTEST_MAIN(TestTreeModelReset)
#include "tst_treemodel_reset.moc"
