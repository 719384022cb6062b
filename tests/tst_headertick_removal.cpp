// The header check box of the paged tables after rows go: it shows the state
// of the rows that are left, whichever row went (the last one too, where no
// "No." below it changes) and however it went (the row's Delete button, the
// host deleting the device).
#include "BuildingManager.h"
#include "BuildingManagerConstants.h"
#include "BuildingPageFixture.h"
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"

#include "kxgui/KxHeaderView.h"
#include "kxgui/KxMessageBox.h"

#include <QStandardItemModel>
#include <QTest>

using namespace VIntercomConfigUI;
using KxGUI::KxMessageBox;

namespace {

int HeaderState(const TableDriver& table)
{
    return table.Source()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt();
}

} // namespace

class TestHeaderTickRemoval : public DialPageTest
{
    Q_OBJECT

private slots:
    void followsADialRemoval_data();
    void followsADialRemoval();
    void followsARoomRemoval();
};

void TestHeaderTickRemoval::followsADialRemoval_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("removed");
    QTest::addColumn<bool>("byTheHost");   // the host deletes the device instead of the row button
    QTest::addColumn<int>("expected");
    QTest::newRow("the last row, every other ticked") << 3 << QList<int>{0, 1} << 2 << false << int(Qt::Checked);
    QTest::newRow("the last of two, the other ticked") << 2 << QList<int>{0} << 1 << false << int(Qt::Checked);
    QTest::newRow("a middle row, every other ticked") << 3 << QList<int>{0, 2} << 1 << false << int(Qt::Checked);
    QTest::newRow("the only ticked row, the last") << 3 << QList<int>{2} << 2 << false << int(Qt::Unchecked);
    QTest::newRow("a ticked row of some") << 3 << QList<int>{0, 2} << 2 << false << int(Qt::PartiallyChecked);
    QTest::newRow("the only row, ticked") << 1 << QList<int>{0} << 0 << false << int(Qt::Unchecked);
    QTest::newRow("the host deletes the last device") << 3 << QList<int>{0, 1} << 2 << true << int(Qt::Checked);
}

void TestHeaderTickRemoval::followsADialRemoval()
{
    QFETCH(int, rows);
    QFETCH(QList<int>, ticked);
    QFETCH(int, removed);
    QFETCH(bool, byTheHost);
    QFETCH(int, expected);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(rows);
    QVERIFY(fx.TickSourceRows(ticked));
    const TableDriver t = fx.Numbers();
    QCOMPARE(HeaderState(t), ticked.size() == rows ? int(Qt::Checked) : int(Qt::PartiallyChecked));

    if (byTheHost) {
        HostFixture::Devices()->RemoveDevice(ids[size_t(removed)], false);
        fx.Page()->OnDeviceDeleted(0, ids[size_t(removed)]);
    } else {
        KxMessageBox::EnqueueAnswer(DialTestUtil::kOk);
        QVERIFY(t.ClickButton(removed, DialButtonDelete));
    }
    QCOMPARE(fx.Page()->NumberCount(), rows - 1);
    QCOMPARE(HeaderState(t), expected);
    VERIFY_ROWS_IN_STEP(fx);
}

// The room table's header follows its rows after a removal too.
void TestHeaderTickRemoval::followsARoomRemoval()
{
    BuildingPageFixture fx(2, false);
    std::vector<int64_t> ids;
    for (int i = 1; i <= 3; ++i)
        ids.push_back(fx.Host().AddRoom(fx.ParkId(), CorvModel::EM_NODE_PARK, std::to_string(i)));
    fx.Page()->LoadRoomTable();
    QVERIFY(fx.TickRow(0));
    QVERIFY(fx.TickRow(1));
    KxMessageBox::EnqueueAnswer(DialTestUtil::kOk);
    QVERIFY(fx.ClickRowButton(2, RoomButtonDelete));
    QCOMPARE(fx.Column(2), (QStringList{"1", "2"}));
    QCOMPARE(fx.Header()->HeaderCheckState(), Qt::Checked);
    VERIFY_ROWS_IN_STEP(fx);
}

QTEST_MAIN(TestHeaderTickRemoval)
#include "tst_headertick_removal.moc"
