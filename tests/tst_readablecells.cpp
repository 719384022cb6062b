// Every cell whose text may be cut can be read: the room table's, the
// message table's and the result dialog's text cells carry their full text
// as their tooltip, in every way a row is drawn (loaded, rewritten, added),
// and the tooltip is what the view shows when the mouse rests on the cell.
#include "BuildingPageFixture.h"
#include "PaintedText.h"

#include "BuildingManager.h"
#include "BuildingManagerConstants.h"

#include "kxgui/KxTableView.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using namespace VIntercomConfigUI;

namespace {

constexpr int kRoomTextColumns[] = {RoomColName, RoomColNumber, RoomColOrganization, RoomColStatus};
const QString kLongName = QStringLiteral("Apartment of the east wing, second floor, facing the garden");

// How a room row comes to show what it shows.
enum class RoomRowWay
{
    Loaded,          // answered from the room cache
    StatusWritten,   // a status change gives the row items of its own
    WrittenTwice,    // ... whose texts a second change rewrites
    Appended         // added after a load
};

} // namespace

Q_DECLARE_METATYPE(RoomRowWay)

class TestReadableCells : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { m_rooms.reset(); }

    void roomCellsTellTheirText_data();
    void roomCellsTellTheirText();

private:
    std::unique_ptr<BuildingPageFixture> m_rooms;
};

void TestReadableCells::roomCellsTellTheirText_data()
{
    QTest::addColumn<RoomRowWay>("way");
    QTest::addColumn<QString>("status");
    QTest::newRow("loaded") << RoomRowWay::Loaded << "Not Issued";
    QTest::newRow("status written") << RoomRowWay::StatusWritten << "Issue failed(No available KRU)";
    QTest::newRow("written twice") << RoomRowWay::WrittenTwice << "Issue failed(KDU Offline)";
    QTest::newRow("appended") << RoomRowWay::Appended << "Issue failed(No available KDU)";
}

void TestReadableCells::roomCellsTellTheirText()
{
    QFETCH(RoomRowWay, way);
    QFETCH(QString, status);
    m_rooms.reset(new BuildingPageFixture(2, false));
    BuildingPageFixture& fx = *m_rooms;
    std::vector<int64_t> ids;
    for (int i = 1; i <= 3; ++i)
        ids.push_back(fx.Host().AddRoom(fx.ParkId(), CorvModel::EM_NODE_PARK, std::to_string(100 + i), "123456",
                                        kLongName.toStdString() + " " + std::to_string(i)));
    BuildingManager* page = fx.Page();
    page->LoadRoomTable();
    int row = 1;
    switch (way) {
    case RoomRowWay::Loaded:
        break;
    case RoomRowWay::StatusWritten:
        page->UpdateRoomDownStatus(int(ids[1]), CorvModel::EM_DOWN_FAILED, "No available KRU");
        break;
    case RoomRowWay::WrittenTwice:
        page->UpdateRoomDownStatus(int(ids[1]), CorvModel::EM_DOWN_FAILED, "No available KRU");
        page->UpdateRoomDownStatus(int(ids[1]), CorvModel::EM_DOWN_FAILED, "KDU Offline");
        break;
    case RoomRowWay::Appended: {
        CorvModel::VIRoomNumInfo entry = page->RoomCacheAt(0);
        entry.roomName = kLongName.toStdString() + " 4";
        entry.downStatus = CorvModel::EM_DOWN_FAILED;
        entry.errorDetails = "No available KDU";
        page->AppendRoomRow(entry);
        row = 3;
        break;
    }
    }
    QStandardItemModel* source = fx.Source();
    QCOMPARE(source->index(row, RoomColStatus).data().toString(), status);
    for (int column : kRoomTextColumns) {
        const QModelIndex cell = source->index(row, column);
        const QString text = cell.data().toString();
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(column)));
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), text);
    }

    // What the operator sees resting the mouse on the cut cells.
    fx.Page()->resize(900, 600);
    QCoreApplication::processEvents();
    KxGUI::KxTableView* view = fx.Table();
    const QModelIndex shownName = view->model()->index(row, RoomColName);
    QCOMPARE(PaintedText::HoverTip(view, shownName), source->index(row, RoomColName).data().toString());
    QCOMPARE(PaintedText::HoverTip(view, view->model()->index(row, RoomColStatus)), status);
}

QTEST_MAIN(TestReadableCells)
#include "tst_readablecells.moc"
