// The "Dial Manager" page: its form, the number table and its rows, the row
// buttons under search and paging, the header tick, the host registrations.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"
#include "FrameTestUtil.h"
#include "ModuleConstants.h"
#include "PluginApiTable.h"

#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxProgressBar.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"
#include "systemcommon/QSystem.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

using namespace VIntercomConfigUI;
using Roles = KxGUI::struTreeViewData;
using KxGUI::KxMessageBox;

namespace {

// Builds a record in memory only; a test that wants it listed must write it to the store and have
// the page load it. The kind is stored unchecked, so a value such as 7 or -1 can be passed. The
// name comes from the number, "1#1#103" giving "Device 1#1#103", and the registered and online
// flags keep their defaults unless the caller sets them.
CorvModel::VIDevNumInfo Entry(int64_t devId, const std::string& number, const std::string& ip, int kind)
{
    CorvModel::VIDevNumInfo e;
    e.devId = devId;
    e.sipNumber = number;
    e.ip = ip;
    e.port = 8000;
    e.name = "Device " + number;
    e.devType = kind;
    return e;
}

// Counts button slots from 0 up to the first one without data, so a gap would hide the buttons
// behind it. The limit is tested before the role is read, which keeps the slot number below
// MaxPixmapButtons.
int ButtonCount(const QModelIndex& cell)
{
    int n = 0;
    while (n < Roles::MaxPixmapButtons && cell.data(PixmapButtonRoleOf(n)).isValid())
        ++n;
    return n;
}

// Asks the store rather than the page, so it shows that a deletion got past the table. It is also
// true for a number that was never stored, so callers pass one they have just read from a row.
bool StoredNumbersDeleted(const std::string& number)
{
    std::vector<CorvModel::VIDevNumInfo> records;
    CorvModel::VideoTalkDataManager::GetInstance()->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum,
                                                                   records);
    for (const auto& r : records)
        if (r.sipNumber == number)
            return false;
    return true;
}

} // namespace

// Qt Test runs the private slots as separate tests, and a slot ending in _data supplies the rows
// for the test of the same name. Each test calls Make() before it touches a page, so none depends
// on rows left by another.
class TestDialManager : public DialPageTest
{
    Q_OBJECT

private slots:
    void formAndTable();
    void rowCells_data();
    void rowCells();
    void updateRowRewritesTheCells();
    void loadListsTheStoredNumbers();
    void constructionKeepsTheStoredOrder();
    void rowButtonsHitTheShownDevice_data();
    void rowButtonsHitTheShownDevice();
    void headerTickUnderSearch();
    void registrationsLastAsLongAsThePage();
    void progressBarOverThePageAndItsWatchdog();
};

void TestDialManager::formAndTable()
{
    DialPageFixture& fx = Make();
    DialManager* page = fx.Page();
    QCOMPARE(page->objectName(), QString("DialManager"));
    for (const char* name : {"btnAdd", "btnDelete", "btnImport", "btnExport"}) {
        // Looked up by name, so renaming a button in the page breaks this loop; the name is passed
        // as the failure message to tell which of the four it was.
        QPushButton* button = fx.Button(name);
        QVERIFY2(button, name);
        QCOMPARE(button->size(), QSize(90, 24));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY2(!button->icon().isNull(), name);
    }
    QVERIFY(page->findChild<QWidget*>("wgtDevOpt"));
    QVERIFY(page->findChild<QLabel*>("lblSIPStatus"));
    QCOMPARE(page->findChild<QPageComponent*>("m_pPageBar")->height(), 50);

    TableDriver t = fx.Numbers();
    QVERIFY(t.PageProxy());
    QCOMPARE(t.Source()->columnCount(), int(DialColumnCount));
    // Indexed by column number below, so the order must follow the DialCol constants, and a new
    // column needs its label here as well.
    const QStringList labels{"No.", "IP", "Port", "Name", "Device Type", "SIP Number", "SIP Status", "Online Status",
                             "Operation"};
    for (int c = 0; c < DialColumnCount; ++c) {
        QCOMPARE(t.Source()->headerData(c, Qt::Horizontal, Qt::EditRole).toString(), labels[c]);
        QCOMPARE(t.Source()->headerData(c, Qt::Horizontal, Roles::HeaderSectionFlagRole).toInt(), 1);
    }
    QCOMPARE(t.Source()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(t.View()->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void TestDialManager::rowCells_data()
{
    // The first four rows go through all four combinations of registered and online. Kinds 0 to 6
    // have a text of their own, while 7 and -1 lie just outside that range on either side and must
    // fall back to "Unknown".
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("kindText");
    QTest::addColumn<int>("buttons");
    // Kind 0 is the one row that expects a third button, the address-book one; the others have
    // Modify and Delete.
    QTest::newRow("KDU") << 0 << true << true << "KDU" << 3;
    QTest::newRow("KRU") << 1 << false << true << "KRU" << 2;
    QTest::newRow("fence") << 2 << true << false << "FENCE" << 2;
    QTest::newRow("KMU") << 3 << false << false << "KMU" << 2;
    QTest::newRow("villa") << 4 << true << true << "VILLA" << 2;
    QTest::newRow("2nd confirm") << 5 << true << true << "2nd Confirm" << 2;
    QTest::newRow("apartment") << 6 << true << true << "Apartment KDU" << 2;
    QTest::newRow("7") << 7 << true << true << "Unknown" << 2;
    QTest::newRow("-1") << -1 << true << true << "Unknown" << 2;
}

void TestDialManager::rowCells()
{
    QFETCH(int, kind);
    QFETCH(bool, registered);
    QFETCH(bool, online);
    QFETCH(QString, kindText);
    QFETCH(int, buttons);
    DialPageFixture& fx = Make();
    CorvModel::VIDevNumInfo e = Entry(7, "1#2#8001", "10.0.3.4", kind);
    // Differs from the 8000 that Entry sets, so the port cell must come from the stored record.
    e.port = 8123;
    e.sipRegistered = registered;
    e.online = online;
    // The record holds UTF-8 bytes, two for each "ü". A page that decoded them as Latin-1 would
    // show two characters in place of one and fail the comparison with fromUtf8 below.
    e.name = "Tür Süd";   // UTF-8
    CorvModel::VideoTalkDataManager::GetInstance()->WriteVIDevNum(e);
    fx.Reload();

    QStandardItemModel* source = fx.Numbers().Source();
    QCOMPARE(source->rowCount(), 1);
    // The shown number counts from 1 while model rows count from 0.
    QCOMPARE(source->index(0, DialColNo).data().toString(), QString("1"));
    QCOMPARE(source->index(0, DialColNo).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(source->flags(source->index(0, DialColNo)) & Qt::ItemIsUserCheckable);
    QCOMPARE(source->index(0, DialColIp).data().toString(), QString("10.0.3.4"));
    QCOMPARE(source->index(0, DialColPort).data().toString(), QString("8123"));
    QCOMPARE(source->index(0, DialColName).data().toString(), QString::fromUtf8("Tür Süd"));
    QCOMPARE(source->index(0, DialColKind).data().toString(), kindText);
    QCOMPARE(source->index(0, DialColNumber).data().toString(), QString("1#2#8001"));
    QCOMPARE(source->index(0, DialColSipStatus).data().toString(), QString(registered ? "Registered" : "Unregistered"));
    QCOMPARE(source->index(0, DialColOnline).data().toString(), QString(online ? "Online" : "Offline"));
    QVERIFY(!source->index(0, DialColSipStatus).data(Qt::DecorationRole).value<QIcon>().isNull());
    for (int c = 0; c < DialColumnCount; ++c)
        QVERIFY(!(source->flags(source->index(0, c)) & Qt::ItemIsEditable));

    const QModelIndex op = source->index(0, DialColOperation);
    QCOMPARE(ButtonCount(op), buttons);
    QCOMPARE(op.data(PixmapTipRoleOf(DialButtonModify)).toString(), QString("Modify"));
    QCOMPARE(op.data(PixmapTipRoleOf(DialButtonDelete)).toString(), QString("Delete"));
    // The third tip is looked at only where a third button is expected; the count above has
    // already settled how many there are.
    if (buttons == 3)
        QCOMPARE(op.data(PixmapTipRoleOf(DialButtonSynchro)).toString(), QString("SynchroMailList"));
    QCOMPARE(op.data(Roles::PixmapAlignRole).toInt(), kPixmapButtonAlign);
    const auto looks = op.data(PixmapButtonRoleOf(DialButtonModify)).value<KxGUI::ItemPixmapValue>();
    QCOMPARE(looks.size(), 4);
    QCOMPARE(looks.value(KxGUI::PixmapHover).size(), QSize(18, 18));
}

// A row is rewritten from its entry in place: state, name and kind change,
// the check box stays; a door station gains the address-book button.
void TestDialManager::updateRowRewritesTheCells()
{
    DialPageFixture& fx = Make();
    // This number takes row 0 and the two monitors rows 1 and 2, so the first monitor, "Indoor 0",
    // serves at the end to show that a neighbouring row was not rewritten.
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KMU, "888888101", "10.0.0.9");
    fx.AddMonitors(2);
    // Ticked before the update, so that the check at the end can tell a row rewritten in place
    // from one built anew with an empty box.
    QVERIFY(fx.Numbers().TickRow(0));
    // A copy of the page's entry: changing its fields shows nothing in the table until UpdateRow
    // is called with it.
    CorvModel::VIDevNumInfo e = fx.Page()->NumberAt(0);
    e.devType = ZrSdk::EM_SIPDEV_KDU;
    e.sipRegistered = true;
    e.name = "Renamed";
    fx.Page()->UpdateRow(0, e);
    fx.Page()->UpdateRow(7, e);   // outside the table: nothing

    QStandardItemModel* source = fx.Numbers().Source();
    QCOMPARE(source->index(0, DialColKind).data().toString(), QString("KDU"));
    QCOMPARE(source->index(0, DialColName).data().toString(), QString("Renamed"));
    QCOMPARE(source->index(0, DialColSipStatus).data().toString(), QString("Registered"));
    QCOMPARE(ButtonCount(source->index(0, DialColOperation)), 3);
    QVERIFY(fx.Numbers().IsSourceRowChecked(0));
    // Still three rows, so the call for row 7 neither added a row nor failed.
    QCOMPARE(source->rowCount(), 3);
    QCOMPARE(source->index(1, DialColName).data().toString(), QString("Indoor 0"));
}

void TestDialManager::loadListsTheStoredNumbers()
{
    DialPageFixture& fx = Make();
    fx.Reload();
    QCOMPARE(fx.Numbers().Source()->rowCount(), 0);
    QCOMPARE(fx.Numbers().PageBar()->Count(), 0);

    fx.AddMonitors(45);
    QCOMPARE(fx.Numbers().PageBar()->Count(), 45);
    // The page bar counts all 45 numbers while the view holds one page of 20; the rest are spread
    // over a page of 20 and one of 5.
    QCOMPARE(fx.Numbers().VisibleRows(), 20);
    VERIFY_ROWS_IN_STEP(fx);

    // Every load reads the host again.
    CorvModel::VideoTalkDataManager::GetInstance()->DeleteDevForID(fx.Page()->NumberAt(0).devId);
    // The record was deleted in the store and not through the page, so this load has to drop the
    // row: 45 become 44, and 1#1#1002 moves up to the first place.
    fx.Reload();
    QCOMPARE(fx.Numbers().PageBar()->Count(), 44);
    QCOMPARE(fx.Numbers().Column(DialColNumber).first(), QString("1#1#1002"));
    VERIFY_ROWS_IN_STEP(fx);
}

// Entries that share an address are not moved about at construction: the
// list keeps the stored order, which is the order of the rows.
void TestDialManager::constructionKeepsTheStoredOrder()
{
    DialPageFixture& fx = Make();
    const int64_t a = fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#101", "10.0.0.1");
    fx.AddUnbound("1#1#102", "10.0.0.2");
    // Shares the address of the first number but has its own device id, and a record with another
    // address is stored between them. Grouping by address would give 101, 103, 102 instead of the
    // stored order.
    CorvModel::VIDevNumInfo twin = Entry(a + 100, "1#1#103", "10.0.0.1", ZrSdk::EM_SIPDEV_KRU);
    CorvModel::VideoTalkDataManager::GetInstance()->WriteVIDevNum(twin);
    // A new page is built instead of reloading the old one, since the order set up by the
    // constructor is what is tested.
    fx.RecreatePage();

    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#101", "1#1#102", "1#1#103"}));
    QCOMPARE(fx.Page()->NumberAt(0).sipNumber, std::string("1#1#101"));
    QCOMPARE(fx.Page()->NumberAt(2).sipNumber, std::string("1#1#103"));
    VERIFY_ROWS_IN_STEP(fx);
}

void TestDialManager::rowButtonsHitTheShownDevice_data()
{
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("viewRow");
    // Numbers start at 1#1#1001, so the search matches 1020 to 1029, and view row 3 is 1#1#1023 in
    // source row 22. A button that took the view row for a source row would delete 1#1#1004.
    QTest::newRow("search") << "1#1#102" << 1 << 3;
    // With 20 rows to a page, row 4 of page 2 is source row 24, number 1#1#1025.
    QTest::newRow("page 2") << "" << 2 << 4;
    // The names count from "Indoor 0", so this matches Indoor 3 and then 30 to 39; view row 7 is
    // Indoor 36, number 1#1#1037.
    QTest::newRow("search by name") << "Indoor 3" << 1 << 7;
}

// Delete and Modify act on the device of the row the operator sees, whatever
// the search and the page shown.
void TestDialManager::rowButtonsHitTheShownDevice()
{
    QFETCH(QString, search);
    QFETCH(int, page);
    QFETCH(int, viewRow);
    DialPageFixture& fx = Make();
    fx.AddMonitors(45);
    TableDriver t = fx.Numbers();
    if (!search.isEmpty())
        t.Search(search);
    t.GotoPage(page);
    // Read before the click, because after the deletion the same view row may show another device.
    const QString shown = t.Cell(viewRow, DialColNumber);
    QVERIFY(!shown.isEmpty());

    // Queued before the click, since the delete asks for confirmation while the click is still
    // being handled.
    KxMessageBox::EnqueueAnswer(KxMessageBox::Ok);
    QVERIFY(t.ClickButton(viewRow, DialButtonDelete));
    QVERIFY(StoredNumbersDeleted(shown.toStdString()));
    QCOMPARE(int(HostFixture::Sip()->Numbers().size()), 44);
    QVERIFY(!t.Column(DialColNumber).contains(shown));
    VERIFY_ROWS_IN_STEP(fx);

    const QString edited = t.Cell(0, DialColNumber);
    // Chooses the row that ModifyDevNum then works on. The old number must leave the store, and
    // the new one is expected at the end of the table, not in the old row's place.
    QVERIFY(DialTestUtil::OpenForEditing(t, 0));
    QVERIFY(fx.Page()->ModifyDevNum("x", "9#9#9999", 1, "sip123"));
    QVERIFY(StoredNumbersDeleted(edited.toStdString()));
    QCOMPARE(t.Column(DialColNumber).last(), QString("9#9#9999"));
}

// The header tick reaches every row that passes the search, on every page,
// and no other; unticking one of them shows the header as partial.
void TestDialManager::headerTickUnderSearch()
{
    DialPageFixture& fx = Make();
    fx.AddMonitors(45);
    TableDriver t = fx.Numbers();
    t.Search("1#1#102");
    QCOMPARE(t.FilteredRows(), 10);
    QVERIFY(t.TickHeader());
    // Source rows 19 to 28 hold 1#1#1020 to 1#1#1029, the ten matches. The other 35 must stay
    // unticked although the header shows a full tick, as its state covers just the rows that pass
    // the search.
    for (int r = 0; r < 45; ++r)
        QCOMPARE(t.IsSourceRowChecked(r), r >= 19 && r <= 28);
    QCOMPARE(t.SortFilter()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // TickRow toggles: this first call unticks a row that the header had ticked, and the second
    // one ticks it again.
    QVERIFY(t.TickRow(2));
    QCOMPARE(t.SortFilter()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    QVERIFY(t.TickRow(2));
    QCOMPARE(t.SortFilter()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
}

void TestDialManager::registrationsLastAsLongAsThePage()
{
    DialPageFixture& fx = Make();
    // The page from Make() goes first, so that the callback count below is taken with no page
    // alive and the fake device manager is in place before the next page registers.
    fx.DestroyPage();
    FrameTest::FakeDeviceManager devices;
    PluginApiTable::deviceManager = &devices;
    const size_t callbacks = HostFixture::Sip()->CallbackCount();
    fx.RecreatePage();
    QCOMPARE(devices.AddCount(), 1);
    QCOMPARE(HostFixture::Sip()->CallbackCount(), callbacks + 1);
    fx.DestroyPage();
    QCOMPARE(devices.RemoveCount(), 1);
    // The count shows that a removal was made; the empty list shows that it was for the observer
    // that had been added.
    QVERIFY(devices.Observers().empty());
    QCOMPARE(HostFixture::Sip()->CallbackCount(), callbacks);
    HostFixture::ResetUi();
}

// The import progress bar sits over the middle of the page, also when the
// page is not at its window's corner; the watchdog hides it and, with the
// host's automatic device login off, says why the import failed.
void TestDialManager::progressBarOverThePageAndItsWatchdog()
{
    // Called for the test surroundings; the page under test is built below, as a child of a window
    // that also deletes it.
    Make();
    QWidget window;
    auto* page = new DialManager(&window);
    // Placed away from the window's corner, so that a bar centred on the window or positioned in
    // page coordinates would miss the expected point.
    page->setGeometry(220, 40, 1000, 700);
    window.resize(1300, 800);
    window.show();
    // Global positions are dependable only once the window is on screen, and the check of the
    // bar's place needs them.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* bar = page->findChild<KxGUI::KxProgressBar*>();
    QVERIFY(bar);

    page->ShowProgressBar();
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->size(), QSize(800, 20));
    // Half of the 1000 by 700 page is (500, 350) and half of the 800 by 20 bar is (400, 10), so
    // the bar's top left corner lies at (100, 340) of the page, compared here in screen
    // coordinates.
    const QPoint middle = page->mapToGlobal(QPoint(500, 350));
    QCOMPARE(bar->pos(), middle - QPoint(400, 10));

    // Set before the stop, which is where the message about the failed import is chosen. The whole
    // list of texts is compared, so a second message would fail the test too.
    QSystem::GetInstance()->deviceAutoLogin = 0;
    page->StopProgressBar();
    QVERIFY(!bar->isVisible());
    QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(),
             QStringList{"The device automatic login enable has been turned off in the system configuration, and "
                         "importing the video intercom device failed"});
}

QTEST_MAIN(TestDialManager)
#include "tst_dialmanager.moc"
