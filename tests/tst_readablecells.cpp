// Every cell whose text may be cut can be read: the room table's, the
// message table's and the result dialog's text cells carry their full text
// as their tooltip, in every way a row is drawn (loaded, rewritten, added),
// and the tooltip is what the view shows when the mouse rests on the cell.
#include "BuildingPageFixture.h"
#include "MessagePage.h"
#include "PaintedText.h"

#include "BuildingManager.h"
#include "BuildingManagerConstants.h"
#include "CDevBatchProgressDlg.h"
#include "InformationSend.h"
#include "MessageConstants.h"

#include "kxgui/KxTableView.h"

#include <QHeaderView>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include <memory>

using namespace VIntercomConfigUI;

namespace {

// These lists name the columns whose cells are checked for a tooltip equal to their text. The
// result table's number and operation columns are left out of its list, so nothing is claimed
// about their tooltips.
const QList<int> kRoomTextColumns{RoomColName, RoomColNumber, RoomColOrganization, RoomColStatus};
const QList<int> kMessageTextColumns{MsgColTheme, MsgColDevice, MsgColInformation, MsgColStatus};
const QList<int> kResultTextColumns{ResultColDevice, ResultColResult};
// At 59 characters, with a room's own number added behind it, this name is meant to be wider than
// its column, so the cell is drawn cut and the tooltip is the way to read the rest.
const QString kLongName = QStringLiteral("Apartment of the east wing, second floor, facing the garden");

// How a room row comes to show what it shows.
enum class RoomRowWay
{
    Loaded,          // answered from the room cache
    StatusWritten,   // a status change gives the row items of its own
    WrittenTwice,    // ... whose texts a second change rewrites
    Appended         // added after a load
};

// Every listed cell shows a text and has that text as its tooltip.
bool TextsAreTips(const QAbstractItemModel* model, int row, const QList<int>& columns, QString* why)
{
    // Stops at the first cell that fails. The reason is written only then, so the caller may pass
    // an empty string and print it when the check returns false.
    for (int column : columns) {
        // A row the model does not have gives an invalid index, whose data is empty, so a missing
        // row fails the check below instead of passing unseen.
        const QModelIndex cell = model->index(row, column);
        const QString text = cell.data().toString();
        const QString tip = cell.data(Qt::ToolTipRole).toString();
        // An empty text counts as a failure by itself: an empty cell without a tooltip would
        // otherwise compare as equal and hide a row that was never filled.
        if (text.isEmpty() || tip != text) {
            *why = QString("row %1 column %2: text \"%3\", tooltip \"%4\"").arg(row).arg(column).arg(text, tip);
            return false;
        }
    }
    return true;
}

} // namespace

// Lets the enum travel in a QVariant, which the test data table and QFETCH need. The macro has to
// stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(RoomRowWay)

class TestReadableCells : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row, also when a failed check has returned early from the
    // test, so the next row starts without the previous page or its data.
    void cleanup()
    {
        m_rooms.reset();
        m_messages.reset();
    }

    void roomCellsTellTheirText_data();
    void roomCellsTellTheirText();
    void messageCellsTellTheirText_data();
    void messageCellsTellTheirText();
    void resultCellsTellTheirText();
    void resultDevicesFitTheDialog_data();
    void resultDevicesFitTheDialog();

private:
    std::unique_ptr<BuildingPageFixture> m_rooms;
    std::unique_ptr<MessagePage> m_messages;
};

void TestReadableCells::roomCellsTellTheirText_data()
{
    QTest::addColumn<RoomRowWay>("way");
    // The exact text expected in the status cell. A failed issue puts its detail in brackets: "No
    // available KRU" is expected as "Issue failed(No available KRU)".
    QTest::addColumn<QString>("status");
    QTest::newRow("loaded") << RoomRowWay::Loaded << "Not Issued";
    QTest::newRow("status written") << RoomRowWay::StatusWritten << "Issue failed(No available KRU)";
    // Expects the detail of the second change only. Finding "No available KRU" here would mean
    // that the second change did not reach the row.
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
    // The rooms get the numbers 101 to 103 and names ending in 1 to 3. They are added before the
    // table is loaded, so that the load finds them.
    for (int i = 1; i <= 3; ++i)
        ids.push_back(fx.Host().AddRoom(fx.ParkId(), CorvModel::EM_NODE_PARK, std::to_string(100 + i), "123456",
                                        kLongName.toStdString() + " " + std::to_string(i)));
    BuildingManager* page = fx.Page();
    page->LoadRoomTable();
    // Row 1 is the second room, ids[1], which the status changes below address. A middle row also
    // shows that a change lands on its own row and not just on the first or last one.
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
        // A copy of the first cached room: only name, status and error detail are replaced, and
        // the cache entry itself stays as it was.
        CorvModel::VIRoomNumInfo entry = page->RoomCacheAt(0);
        entry.roomName = kLongName.toStdString() + " 4";
        entry.downStatus = CorvModel::EM_DOWN_FAILED;
        entry.errorDetails = "No available KDU";
        page->AppendRoomRow(entry);
        // The three loaded rooms fill rows 0 to 2, so the appended one is row 3.
        row = 3;
        break;
    }
    }
    QStandardItemModel* source = fx.Source();
    // Checked before the tooltips, because it proves that the chosen way took effect. A row still
    // showing its old status could have a matching old tooltip and pass the next check.
    QCOMPARE(source->index(row, RoomColStatus).data().toString(), status);
    QString why;
    QVERIFY2(TextsAreTips(source, row, kRoomTextColumns, &why), qPrintable(why));

    // What the operator sees resting the mouse on the cut cells.
    fx.Page()->resize(900, 600);
    // Lets the events caused by the new size be handled before the mouse position is worked out
    // from the cell's place in the view.
    QCoreApplication::processEvents();
    KxGUI::KxTableView* view = fx.Table();
    // An index belongs to one model, so the view needs one from its own model, not from the
    // source. Using the same row number in both relies on the view showing the rows in source
    // order.
    const QModelIndex shownName = view->model()->index(row, RoomColName);
    QCOMPARE(PaintedText::HoverTip(view, shownName), source->index(row, RoomColName).data().toString());
    QCOMPARE(PaintedText::HoverTip(view, view->model()->index(row, RoomColStatus)), status);
}

void TestReadableCells::messageCellsTellTheirText_data()
{
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("loaded") << false;
    QTest::newRow("rewritten") << true;
}

void TestReadableCells::messageCellsTellTheirText()
{
    QFETCH(bool, rewritten);
    m_messages.reset(new MessagePage);
    MessagePage& fx = *m_messages;
    std::vector<int64_t> devices;
    for (int i = 1; i <= 4; ++i)
        devices.push_back(fx.AddDoorStation("Door station of building " + std::to_string(i) + ", main entrance",
                                            "10.0.2." + std::to_string(i)));
    // The message goes to all four devices. The expected device text is later read from the model,
    // so the test does not fix how several names are joined.
    VIMessage message = MessageSite::TextMessage(3, "Water supply stops on Monday from 9", devices);
    // The long message is the second of the two in the file, which is why row 1 is updated and
    // checked below.
    fx.WriteMessageFile({MessageSite::TextMessage(2, "Lift", {devices[0]}), message}, 3);
    InformationSend* page = fx.BuildPage();
    if (rewritten) {
        // The file has already been written, so these changes can reach the table only through
        // UpdateMessageRow(). One device is taken out as well, which leaves three of the four.
        message.theme = "Water supply stops on Tuesday from 10";
        message.published = true;
        message.devices.erase(devices[0]);
        page->UpdateMessageRow(message);
    }
    QStandardItemModel* source = fx.Table().Source();
    QString why;
    QVERIFY2(TextsAreTips(source, 1, kMessageTextColumns, &why), qPrintable(why));
    // The check above compares a cell only with itself, so a row that kept its old theme would
    // pass it. This line ties the tooltip to the message's current theme.
    QCOMPARE(source->index(1, MsgColTheme).data(Qt::ToolTipRole).toString(), message.theme);

    KxGUI::KxTableView* view = fx.Table().View();
    const QModelIndex shown = view->model()->index(1, MsgColDevice);
    QCOMPARE(PaintedText::HoverTip(view, shown), source->index(1, MsgColDevice).data().toString());
}

void TestReadableCells::resultCellsTellTheirText()
{
    m_messages.reset(new MessagePage);
    MessagePage& fx = *m_messages;
    VIMessage message = MessageSite::TextMessage(5, "Parking", {});
    // One device for each of three states, so that the result column is checked with different
    // texts. Only the failed device carries an error code.
    const int states[] = {MsgStateSuccess, MsgStateFailed, 0};
    for (int i = 0; i < 3; ++i) {
        const int64_t id = fx.AddIndoorMonitor("Indoor monitor " + std::to_string(i) + " of 1#1#101, living room",
                                               "10.0.3." + std::to_string(i + 1));
        message.devices[id] = {states[i], states[i] == MsgStateFailed ? 3 : 0};
    }
    // The dialog is given a pointer to the message. Being declared after it, the dialog is
    // destroyed first and the pointer stays valid for its whole life.
    CDevBatchProgressDlg dialog;
    dialog.SetSendResults(&message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QString why;
    for (int row = 0; row < 3; ++row)
        QVERIFY2(TextsAreTips(dialog.ResultModel(), row, kResultTextColumns, &why), qPrintable(why));
    auto* view = dialog.findChild<KxGUI::KxTableView*>("m_pTableView");
    const QModelIndex device = view->model()->index(1, ResultColDevice);
    QCOMPARE(PaintedText::HoverTip(view, device), device.data().toString());
}

void TestReadableCells::resultDevicesFitTheDialog_data()
{
    QTest::addColumn<QStringList>("names");   // one device each, answered with an error
    QTest::addColumn<bool>("longNameWhole");  // the longest name can be shown whole
    // 73 characters, and the last data row puts it three times into one name: 219 characters, more
    // than the dialog is expected to show.
    const QString tooLong = QString("Indoor monitor of the east wing, ") + QString(40, QChar('x'));
    QTest::newRow("short names") << QStringList{"Door 1", "Door 2"} << true;
    QTest::newRow("a monitor's name") << QStringList{"Door 1", "Indoor monitor 1#1#101 of the east wing"} << true;
    QStringList many;
    // With the long name added behind these, there are 31 rows, enough to need a vertical scroll
    // bar. That bar takes width from the columns, and the long name must still fit beside it.
    for (int i = 0; i < 30; ++i)
        many << QString("Door %1").arg(i);
    many << "Indoor monitor 1#1#101 of the east wing, hall";
    QTest::newRow("a scroll bar's worth") << many << true;
    QTest::newRow("longer than the dialog") << QStringList{"Door 1", tooLong + tooLong + tooLong} << false;
}

void TestReadableCells::resultDevicesFitTheDialog()
{
    QFETCH(QStringList, names);
    QFETCH(bool, longNameWhole);
    m_messages.reset(new MessagePage);
    VIMessage message = MessageSite::TextMessage(5, "Parking", {});
    for (int i = 0; i < names.size(); ++i)
        message.devices[m_messages->AddIndoorMonitor(names[i].toStdString(), "10.0.4." + std::to_string(i + 1))] = {
            MsgStateFailed, 3};
    CDevBatchProgressDlg dialog;
    dialog.SetSendResults(&message);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* view = dialog.findChild<KxGUI::KxTableView*>("m_pTableView");
    QHeaderView* header = view->horizontalHeader();
    // The viewport is what is left of the view beside a scroll bar, so measuring against its width
    // covers the data row with many devices too.
    QWidget* viewport = view->viewport();

    // Within the dialog: nothing lies past the view's right edge.
    QVERIFY2(header->length() <= viewport->width(),
             qPrintable(QString("%1 > %2").arg(header->length()).arg(viewport->width())));
    // The headers read whole, the buttons keep the room of theirs.
    const QStringList labels{"No.", "Device", "Result", "Operation"};
    for (int c = 0; c < labels.size(); ++c) {
        // The section's place in the header's own viewport. The text painted there is compared
        // with the full label, so a heading cut short fails.
        const QRect section(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
        QCOMPARE(PaintedText::TextIn(header->viewport(), section), labels[c]);
    }
    // The longest name (the last) whole, or cut only when the dialog cannot
    // hold it; the other cells whole.
    const QAbstractItemModel* model = view->model();
    // The long name is in the last row, and only a row inside the viewport is painted, so without
    // scrolling there would be no text to read when there are 31 rows.
    view->scrollToBottom();
    const int last = model->rowCount() - 1;
    const QString longest = model->index(last, ResultColDevice).data().toString();
    // Makes sure that the last row really is the long name before its painted text is judged; the
    // rows have to follow the order in which the devices were added.
    QCOMPARE(longest, names.last());
    const QString shown = PaintedText::TextIn(viewport, view->visualRect(model->index(last, ResultColDevice)));
    // A cut name has to end in the ellipsis character U+2026 and still show more than 20
    // characters, so that a column squeezed to almost nothing does not pass.
    if (longNameWhole)
        QCOMPARE(shown, longest);
    else
        QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() > 20, qPrintable(shown));
    // Numbers count from 1: with 31 rows the last index is 30 and the cell reads "31".
    QCOMPARE(PaintedText::TextIn(viewport, view->visualRect(model->index(last, ResultColNo))), QString::number(last + 1));
    QCOMPARE(PaintedText::TextIn(viewport, view->visualRect(model->index(last, ResultColResult))), QString("Failed!"));
}

QTEST_MAIN(TestReadableCells)
#include "tst_readablecells.moc"
