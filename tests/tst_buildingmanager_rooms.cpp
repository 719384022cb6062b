// The room table of the "Building Manager" page: rows, status cells, row
// buttons, adding, deleting.
#include "BuildingManager.h"
#include "BuildingManagerConstants.h"
#include "ModuleConstants.h"
#include "BuildingPageFixture.h"
#include "WidgetDriver.h"

#include "sim/StoreControl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"
#include "uicommon/CommonFun.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <iterator>

using Roles = KxGUI::struTreeViewData;
using KxGUI::KxMessageBox;
using VIntercomConfigUI::BuildingManager;
using namespace VIntercomConfigUI;

namespace {

// Queued with EnqueueAnswer before a click: in script mode the confirmation takes the next queued
// answer, so the click runs through to its end without a person at the screen.
constexpr int kOk = KxMessageBox::Ok;
constexpr int kCancel = KxMessageBox::Cancel;
// The single-row delete appends the room number directly to this text, while the delete of ticked
// rooms shows it bare. The tests compare whole strings, so a changed wording on the page has to be
// changed here as well.
const QString kBound = QStringLiteral("Room has bind to KRU,cannot delete.");

// Asks the store and not the table, because a row can vanish from the page while its room lives
// on, as tableOnlyRemovalKeepsCacheInStep shows. GetRoom answers 0 for a room it found.
bool RoomExists(int64_t id)
{
    CorvModel::tagVIRoomInfo room;
    return HostFixture::Store()->GetRoom(id, room) == 0;
}

// Keeps the order in which the boxes were raised, so comparing with a list also proves that the
// confirmation came before a notice and that no further box appeared.
QStringList MessageTexts()
{
    QStringList texts;
    for (const KxMessageBox::Call& c : KxMessageBox::Calls())
        texts << c.text;
    return texts;
}

// QImage counts two images of different pixel format as unequal even when they look the same.
// Bringing both sides to ARGB32 leaves just size and pixels to compare.
QImage Image(const QPixmap& p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); }

} // namespace

// Each test builds its own page with Make or MakeFlat, acts through the fixture's clicks, then
// compares three places that must agree: the store, the page's room cache and the table rows.
// State shared through the message box and the store control is put back in cleanup.
class TestBuildingManagerRooms : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after each test and each data row, also when a QVERIFY has left the test
    // early. A test that had switched to real boxes would otherwise leave the next one waiting for
    // a click, and an injected store failure would leak into it.
    void cleanup()
    {
        KxMessageBox::SetScriptMode(true);
        HostSim::StoreControl::Instance()->ClearFailures();
        m_fx.reset();
    }

    // A slot ending in _data fills the table for the slot of the same name without the ending,
    // which QTest then runs once per row. The names must stay paired, and new tests must be
    // declared here to be run.
    void rowLayout();
    void statusCell_data();
    void statusCell();
    void rowButtonsMapToShownRoom_data();
    void rowButtonsMapToShownRoom();
    void rowDeleteOfBoundRoomNamesIt();
    void rowDeleteCancelledOrFailedKeepsRoom();
    void deleteAcrossChangedCache_data();
    void deleteAcrossChangedCache();
    void pageDeletedWhileTheBoundNoticeIsOpen_data();
    void pageDeletedWhileTheBoundNoticeIsOpen();
    void deleteCheckedRooms();
    void deleteCheckedKeepsBoundRooms();
    void deleteWithNothingChecked();
    void deleteCheckedCancelled();
    void deleteCheckedStoreFailure();
    void deleteCheckedUnderSearch();
    void deleteManyScatteredRooms();
    void deleteManyScatteredRoomsKeepsThePageShown();
    void deleteCheckedBreathes_data();
    void deleteCheckedBreathes();
    void addRoomInfo_data();
    void addRoomInfo();
    void addRoomInfoNeverOverwritesAnotherRoom();
    void addRoomInfoUnknownRoom();
    void modifyWithoutEditRowWritesNothing();
    void modifyWritesTheEditedRoomAfterReload();
    void updateRoomRowOutsideTable();
    void roomHasBoundDevice();
    void tableOnlyRemovalKeepsCacheInStep();
    void mergeMapByAddress();

private:
    // Call it once per test. The new fixture is constructed before reset destroys an old one, so a
    // second call would have two of them alive for a moment. The reference returned is good until
    // cleanup.
    BuildingPageFixture& Make(int level = 0, bool seed = true)
    {
        m_fx.reset(new BuildingPageFixture(level, seed));
        return *m_fx;
    }
    // A page at level 2 with rooms "1".."n" under the park.
    BuildingPageFixture& MakeFlat(int n, std::vector<int64_t>* ids)
    {
        // The park starts unseeded, so the rooms added here are the complete table: room "n" has
        // its store id in ids[n - 1] and its row at n - 1. The tests rely on that arithmetic
        // throughout.
        BuildingPageFixture& fx = Make(2, false);
        for (int i = 1; i <= n; ++i)
            ids->push_back(fx.Host().AddRoom(fx.ParkId(), CorvModel::EM_NODE_PARK, std::to_string(i)));
        // The rooms went into the store after the page was built, so the table has to be read
        // again before it can show them.
        fx.Page()->LoadRoomTable();
        return fx;
    }
    // Makes a room undeletable for the page by placing a device in it. Make or MakeFlat must have
    // run, since the host is reached through m_fx. The last address part stays within 1 to 250:
    // room id 250 gives 1, id 251 gives 2.
    int64_t BindMonitor(int64_t roomId)
    {
        const int64_t dev = m_fx->Host().AddIndoorMonitor("KRU " + std::to_string(roomId), "10.0.0." +
                                                          std::to_string(roomId % 250 + 1));
        m_fx->Host().PlaceDevice(dev, roomId, CorvModel::EM_NODE_ROOM);
        return dev;
    }
    // Sole owner of the page and its host. The tests hold plain references into it, which end when
    // cleanup resets it.
    std::unique_ptr<BuildingPageFixture> m_fx;
};

void TestBuildingManagerRooms::rowLayout()
{
    BuildingPageFixture& fx = Make(0);
    QVERIFY(fx.ClickTreeNode(Roles::TreeNodeUnit, fx.UnitId("2", "1")));
    QStandardItemModel* src = fx.Source();
    QCOMPARE(src->rowCount(), 4);
    // Column 0 carries two things: the running number, counted from 1, and the tick that the
    // delete button reads.
    QCOMPARE(src->index(0, 0).data().toInt(), 1);
    QCOMPARE(src->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(src->flags(src->index(0, 0)) & Qt::ItemIsUserCheckable);
    QCOMPARE(src->index(0, 1).data().toString(), QString("R101"));
    QCOMPARE(src->index(0, 2).data().toString(), QString("101"));
    QCOMPARE(src->index(0, 3).data().toString(), QString("2#1#101"));
    QCOMPARE(src->index(0, 4).data().toString(), QString("Not Issued"));
    for (int c = 0; c < 6; ++c)
        QVERIFY(!(src->flags(src->index(0, c)) & Qt::ItemIsEditable));

    // One cell holds the three row buttons. Each button has its own data role for its pictures and
    // another for its tip, both derived from the button's number.
    const QModelIndex op = src->index(0, 5);
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    const struct
    {
        int button;
        const char* file;
        int side;
        const char* tip;
    } buttons[] = {{RoomButtonModify, "Modify.png", 18, "Modify"},
                   {RoomButtonDelete, "delete.png", 18, "Delete"},
                   {RoomButtonSync, "password_sync.png", 20, "Synchronize room password"}};
    // A strip holds four square pictures side by side, and key k is the k-th from the left. For
    // the 18 pixel Modify.png, a 72 x 18 strip, key 2 is cut at x = 36; for the 20 pixel strip it
    // is cut at x = 40.
    for (const auto& b : buttons) {
        const auto looks = op.data(PixmapButtonRoleOf(b.button)).value<KxGUI::ItemPixmapValue>();
        QCOMPARE(looks.keys(), (QList<int>{0, 1, 2, 3}));
        const QPixmap strip(skin + b.file);
        // Checked before the pictures: a file that failed to load gives a null pixmap, and two
        // null images compare equal, so the loop below would pass with nothing drawn.
        QCOMPARE(strip.size(), QSize(4 * b.side, b.side));
        for (int k = 0; k < 4; ++k)
            QCOMPARE(Image(looks[k]), Image(strip.copy(k * b.side, 0, b.side, b.side)));
        QCOMPARE(op.data(PixmapTipRoleOf(b.button)).toString(), QString(b.tip));
    }
    QCOMPARE(op.data(Roles::PixmapAlignRole).toInt(), int(Qt::AlignCenter));
    // The view finds three buttons in the cell.
    for (int k = 0; k < 3; ++k)
        QVERIFY(!fx.Table()->PixmapButtonRect(fx.PageProxy()->index(0, 5), k).isEmpty());
}

// iconX is the left edge of a 12 pixel icon in OnlineState.png, so 0, 12 and 24 are the first,
// second and third icon. Status 0 and 1 share the second one and differ in text. Status 7 stands
// for a value the page does not know, which must fall back to "Not Issued".
void TestBuildingManagerRooms::statusCell_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("iconX");
    QTest::newRow("issued") << 2 << "" << "Issued" << 0;
    QTest::newRow("failed") << 3 << "" << "Issue failed" << 24;
    QTest::newRow("failed with details") << 3 << "no answer" << "Issue failed(no answer)" << 24;
    QTest::newRow("issuing") << 0 << "" << "Issuing" << 12;
    QTest::newRow("issuing timeout") << 0 << "timeout" << "Issuing(timeout)" << 12;
    QTest::newRow("not issued") << 1 << "" << "Not Issued" << 12;
    QTest::newRow("unknown 7") << 7 << "" << "Not Issued" << 12;
}

void TestBuildingManagerRooms::statusCell()
{
    QFETCH(int, status);
    QFETCH(QString, details);
    QFETCH(QString, text);
    QFETCH(int, iconX);
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(2, &ids);
    // The record is read, changed in two fields and written back whole, so the room keeps its
    // number, name and place.
    CorvModel::tagVIRoomInfo room;
    QCOMPARE(HostFixture::Store()->GetRoom(ids[1], room), 0);
    room.downStatus = status;
    room.errorDetails = details.toStdString();
    QVERIFY(HostFixture::Store()->ModifyOneRoom(ids[1], room));
    fx.Page()->LoadRoomTable();
    const QModelIndex cell = fx.Source()->index(1, 4);
    QCOMPARE(cell.data().toString(), text);
    const QPixmap states(UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "") + "OnlineState.png");
    const QIcon icon = cell.data(Qt::DecorationRole).value<QIcon>();
    QVERIFY(!icon.isNull());
    QCOMPARE(Image(icon.pixmap(12, 12)), Image(states.copy(iconX, 0, 12, 12)));

    // The same cell again through UpdateRoomRow.
    CorvModel::VIRoomNumInfo entry = fx.Page()->RoomCacheAt(0);
    // entry is a copy, so changing it leaves the cache alone until UpdateRoomRow is called. This
    // covers the second way a status reaches a cell, next to a full load of the table.
    entry.downStatus = status;
    entry.errorDetails = details.toStdString();
    fx.Page()->UpdateRoomRow(0, entry);
    QCOMPARE(fx.Source()->index(0, 4).data().toString(), text);
    // Rewriting a row must leave its running number in place.
    QCOMPARE(fx.Source()->index(0, 0).data().toInt(), 1);
}

// page counts from 1 and viewRow from 0. The seed has 24 rooms and a page shows 20, so page 2
// holds four rows: viewRow 1 is number 22 and viewRow 3 is number 24. "202" occurs once in each of
// the six units, which puts its third hit far from source row 2.
void TestBuildingManagerRooms::rowButtonsMapToShownRoom_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("viewRow");
    QTest::newRow("third row under a search") << "202" << 1 << 2;
    QTest::newRow("second page") << "" << 2 << 1;
    QTest::newRow("search and second page") << "#" << 2 << 3;
}

void TestBuildingManagerRooms::rowButtonsMapToShownRoom()
{
    QFETCH(QString, keyword);
    QFETCH(int, page);
    QFETCH(int, viewRow);
    BuildingPageFixture& fx = Make(0);
    if (!keyword.isEmpty())
        fx.Search(keyword);
    if (page > 1)
        fx.GotoPage(page);
    // The running number belongs to the source row, so it leads from a shown row back to the cache
    // whatever the search and the page are. On page 2, view row 1 shows 22, hence cache index 21.
    const int cacheIndex = fx.Cell(viewRow, 0).toInt() - 1;
    const QString number = fx.Cell(viewRow, 2);
    const QString organization = fx.Cell(viewRow, 3);
    // Taken as a copy before the delete, because afterwards the same index holds another room or
    // none.
    const CorvModel::VIRoomNumInfo entry = fx.Page()->RoomCacheAt(cacheIndex);
    QCOMPARE(QString::fromStdString(entry.organization), organization);

    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(fx.ClickRowButton(viewRow, RoomButtonDelete));
    QVERIFY(!RoomExists(entry.roomId));
    QCOMPARE(fx.Page()->RoomCacheSize(), 23);
    // Looks for the organization and not the room number: numbers such as 202 repeat from unit to
    // unit, while the organization text includes building and unit.
    QVERIFY(!fx.Column(3).contains(organization));
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(MessageTexts(), QStringList{"Are you sure to deleteEX?"});
    QCOMPARE(KxMessageBox::Calls().first().buttons, KxGUI::KxMessageBox::OkCancel);
    QCOMPARE(KxMessageBox::Calls().first().title, QString("Prompt"));
    Q_UNUSED(number);
}

// The binding is reported after the confirmation, not instead of it, so two boxes are expected.
// The notice ends in "delete.101", as the row delete names the room it kept.
void TestBuildingManagerRooms::rowDeleteOfBoundRoomNamesIt()
{
    BuildingPageFixture& fx = Make(0);
    QVERIFY(fx.ClickTreeNode(Roles::TreeNodeUnit, fx.UnitId("1", "1")));
    const int64_t room = fx.RoomId("1", "1", "101");
    BindMonitor(room);
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(fx.ClickRowButton(0, RoomButtonDelete));
    QVERIFY(RoomExists(room));
    QCOMPARE(fx.Source()->rowCount(), 4);
    QCOMPARE(MessageTexts(), (QStringList{"Are you sure to deleteEX?", kBound + "101"}));
    QCOMPARE(KxMessageBox::Calls().last().buttons, KxGUI::KxMessageBox::Notice);
}

void TestBuildingManagerRooms::rowDeleteCancelledOrFailedKeepsRoom()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(3, &ids);
    // First round: the operator says no, so neither the store nor the table may change.
    KxMessageBox::EnqueueAnswer(kCancel);
    QVERIFY(fx.ClickRowButton(1, RoomButtonDelete));
    QVERIFY(RoomExists(ids[1]));
    QCOMPARE(fx.Source()->rowCount(), 3);

    // The store refuses: the row stays and the operator is told.
    KxMessageBox::ClearCalls();
    HostSim::StoreControl::Instance()->FailOperation("DeleteOneRoom");
    // The earlier calls were cleared, so the count of two below covers this attempt alone: the
    // confirmation and the failure message.
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(fx.ClickRowButton(1, RoomButtonDelete));
    QVERIFY(RoomExists(ids[1]));
    QCOMPARE(fx.Source()->rowCount(), 3);
    QCOMPARE(fx.Page()->RoomCacheAt(1).roomId, int(ids[1]));
    QCOMPARE(MessageTexts().size(), 2);
    // The second box has to name room "2" and must not be the confirmation shown again.
    QVERIFY(MessageTexts()[1].contains("2"));
    QVERIFY(!MessageTexts()[1].contains("deleteEX"));
    VERIFY_ROWS_IN_STEP(fx);
}

// deleted and left hold room numbers, not rows. Room 1 is in neither list, because the test itself
// removes it while the box is open.
void TestBuildingManagerRooms::deleteAcrossChangedCache_data()
{
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QList<int>>("deleted");   // of rooms "1".."5"
    QTest::addColumn<QStringList>("left");
    QTest::newRow("row delete") << false << QList<int>{3} << QStringList{"2", "4", "5"};
    QTest::newRow("checked delete") << true << QList<int>{3, 4} << QStringList{"2", "5"};
}

// While the real box is open, room 1 goes and the table is reloaded: the
// chosen rooms move up a row. The delete must still hit them.
void TestBuildingManagerRooms::deleteAcrossChangedCache()
{
    // Room 3 starts at row 2 and sits at row 1 after the reload. A delete that remembered the row
    // would take room 4, so the page has to remember which room was chosen.
    QFETCH(bool, checked);
    QFETCH(QList<int>, deleted);
    QFETCH(QStringList, left);
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(5, &ids);
    if (checked) {
        for (int number : deleted)
            QVERIFY(fx.TickRow(number - 1));
    }
    // A scripted answer would return at once and leave no moment to change the table. The real box
    // runs its own event loop, in which the handler below can act.
    KxMessageBox::SetScriptMode(false);
    // Set up before the click, because the click does not return until the box is closed. OK is
    // pressed last, so that the delete resumes with the cache already changed.
    auto ran = WidgetDriver::WhenModal([&](QWidget* modal) {
        HostFixture::Store()->DeleteOneRoom(ids[0]);
        fx.Page()->LoadRoomTable();
        modal->findChild<QAbstractButton*>("KxMessageBoxOk")->click();
    });
    if (checked)
        QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    else
        QVERIFY(fx.ClickRowButton(deleted.first() - 1, RoomButtonDelete));
    // Without this check a handler that did not run would go unnoticed as the cause of a later
    // mismatch.
    QVERIFY(*ran);
    KxMessageBox::SetScriptMode(true);
    for (int number = 2; number <= 5; ++number)
        QCOMPARE(RoomExists(ids[size_t(number - 1)]), !deleted.contains(number));
    QCOMPARE(fx.Column(RoomColNumber), left);
    VERIFY_ROWS_IN_STEP(fx);
}

void TestBuildingManagerRooms::pageDeletedWhileTheBoundNoticeIsOpen_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("row delete") << false;
    QTest::newRow("checked delete") << true;
}

// The host may delete the page while the "bound" notice that ends a delete
// is open; the slot that opened it must not touch the page afterwards.
void TestBuildingManagerRooms::pageDeletedWhileTheBoundNoticeIsOpen()
{
    // Room 2 is the bound one. In the row case it is the room clicked, so nothing is deleted. In
    // the checked case room 1 is ticked too and is deleted before the notice about room 2 appears.
    QFETCH(bool, checked);
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(3, &ids);
    BindMonitor(ids[1]);
    KxMessageBox::SetScriptMode(false);
    // Builds a filter that picks a box by the start of its text. The start is enough and needed:
    // the row delete shows the bound text with "2" appended, the checked delete shows it bare.
    auto isBox = [](const QString& text) {
        return [text](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            return box && box->text().startsWith(text);
        };
    };
    // Both handlers wait at the same time, and their filters keep each to its own box: this one
    // answers the confirmation, the next one destroys the page under the notice.
    auto confirmed = WidgetDriver::WhenModal(
        [](QWidget* modal) { modal->findChild<QAbstractButton*>("KxMessageBoxOk")->click(); }, 5000,
        isBox("Are you sure to deleteEX?"));
    auto noticed = WidgetDriver::WhenModal(
        [&](QWidget* modal) {
            // Out of the page first: the stand-in's box would not survive its parent.
            modal->setParent(nullptr, Qt::Dialog);
            // The slot that opened the notice is still on the call stack here. It returns into a
            // deleted page, so whatever it does after the notice must not rely on page members.
            fx.DestroyPage();
        },
        5000, isBox(kBound));
    if (checked) {
        QVERIFY(fx.TickRow(0));
        QVERIFY(fx.TickRow(1));
        QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    } else {
        QVERIFY(fx.ClickRowButton(1, RoomButtonDelete));
    }
    KxMessageBox::SetScriptMode(true);
    QVERIFY(*confirmed);
    QVERIFY(*noticed);
    // The page is gone from here on, so what remains to be checked is read from the store.
    QVERIFY(!fx.Page());
    QVERIFY(RoomExists(ids[1]));
    QCOMPARE(RoomExists(ids[0]), !checked);
    QVERIFY(RoomExists(ids[2]));
}

void TestBuildingManagerRooms::deleteCheckedRooms()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(5, &ids);
    QVERIFY(fx.TickRow(1));
    QVERIFY(fx.TickRow(2));
    // Drops earlier notifications, so the progress calls collected below come from this delete.
    KxGUI::KxMessageNotify::GetInstance()->Clear();
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    QVERIFY(!RoomExists(ids[1]));
    QVERIFY(!RoomExists(ids[2]));
    QCOMPARE(fx.Column(2), (QStringList{"1", "4", "5"}));
    // Rooms 4 and 5 move up and are numbered anew, leaving no gap where 2 and 3 were.
    QCOMPARE(fx.Column(0), (QStringList{"1", "2", "3"}));
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(MessageTexts(), QStringList{"Are you sure to deleteEX?"});
    QCOMPARE(fx.PageBar()->Count(), 3);
    // Under the host's progress indicator, switched off at the end.
    QList<bool> bar;
    for (const auto& c : KxGUI::KxMessageNotify::GetInstance()->Calls())
        if (c.kind == KxGUI::KxMessageNotify::Kind::ModalProgressBar)
            bar << c.on;
    // The exact list matters: an indicator left on or switched on twice would fail here just as a
    // missing one would.
    QCOMPARE(bar, (QList<bool>{true, false}));
    QCOMPARE(fx.Header()->HeaderCheckState(), Qt::Unchecked);
}

void TestBuildingManagerRooms::deleteCheckedKeepsBoundRooms()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(5, &ids);
    // Two bound rooms next to each other in the middle: the unbound ones on both sides must still
    // go, and two refusals must still lead to one notice.
    BindMonitor(ids[2]);
    BindMonitor(ids[3]);
    QVERIFY(fx.Rooms().TickHeader());
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    QCOMPARE(fx.Column(2), (QStringList{"3", "4"}));
    QVERIFY(RoomExists(ids[2]));
    QVERIFY(RoomExists(ids[3]));
    QVERIFY(!RoomExists(ids[0]) && !RoomExists(ids[1]) && !RoomExists(ids[4]));
    VERIFY_ROWS_IN_STEP(fx);
    // One notice, without room numbers; the header tick is cleared.
    QCOMPARE(MessageTexts(), (QStringList{"Are you sure to deleteEX?", kBound}));
    QCOMPARE(fx.Header()->HeaderCheckState(), Qt::Unchecked);
}

// No answer is queued, since the page has nothing to confirm: it shows a notice in place of the
// question.
void TestBuildingManagerRooms::deleteWithNothingChecked()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(3, &ids);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    QCOMPARE(MessageTexts(), QStringList{"Please select at least one room."});
    QCOMPARE(KxMessageBox::Calls().first().buttons, KxGUI::KxMessageBox::Notice);
    QCOMPARE(fx.Source()->rowCount(), 3);
}

void TestBuildingManagerRooms::deleteCheckedCancelled()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(3, &ids);
    QVERIFY(fx.TickRow(0));
    KxMessageBox::EnqueueAnswer(kCancel);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    QVERIFY(RoomExists(ids[0]));
    QCOMPARE(fx.Source()->rowCount(), 3);
    // The tick survives a cancel, so the operator can press delete again without choosing anew.
    QVERIFY(fx.IsSourceRowChecked(0));
}

void TestBuildingManagerRooms::deleteCheckedStoreFailure()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(4, &ids);
    for (int r = 0; r < 4; ++r)
        QVERIFY(fx.TickRow(r));
    // The second delete fails: its room keeps its row, the others go.
    HostSim::StoreControl::Instance()->FailOperation("DeleteOneRoom", 1, 1);
    // One delete goes through, the next fails and those after it go through again. Room 2 is
    // therefore the one left, which also shows that the loop carries on after a failure.
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    QCOMPARE(fx.Column(2), QStringList{"2"});
    QVERIFY(RoomExists(ids[1]));
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(MessageTexts().size(), 2);
    QVERIFY(MessageTexts()[1].contains("2"));
    // A store failure must be told apart from a room that is bound.
    QVERIFY(MessageTexts()[1] != kBound);
}

void TestBuildingManagerRooms::deleteCheckedUnderSearch()
{
    BuildingPageFixture& fx = Make(0);
    fx.Search("202");
    QVERIFY(fx.Rooms().TickHeader());
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    // The search shows six of the 24 rooms, and the header tick reaches just those: 24 - 6 = 18. A
    // tick that spread to hidden rows would empty the table.
    QCOMPARE(fx.Source()->rowCount(), 18);
    QVERIFY(!fx.Column(2).contains("202"));
    // The search stays in force after the delete, so no row matches although 18 remain in the
    // source.
    QCOMPARE(fx.FilteredRows(), 0);
    QVERIFY(RoomExists(fx.RoomId("1", "1", "201")));
    QVERIFY(!RoomExists(fx.RoomId("3", "2", "202")));
    VERIFY_ROWS_IN_STEP(fx);
}

void TestBuildingManagerRooms::deleteManyScatteredRooms()
{
    // Many separate runs of rows, one bound room among them, a few pages.
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(60, &ids);
    BindMonitor(ids[20]);
    // Ticks rows 0, 2 up to 58, which are the 30 odd-numbered rooms. They are set on the source
    // model because the rows span three pages. No two ticked rows touch, so each one is a separate
    // run to remove.
    for (int r = 0; r < 60; r += 2)
        QVERIFY(fx.Source()->setData(fx.Source()->index(r, 0), int(Qt::Checked), Qt::CheckStateRole));
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    // What stays is the 30 even numbers plus bound room 21, 31 rows in all, with 21 in its place
    // between 20 and 22.
    QStringList expected;
    for (int n = 1; n <= 60; ++n)
        if (n % 2 == 0 || n == 21)
            expected << QString::number(n);
    QCOMPARE(fx.Column(2), expected);
    for (int i = 0; i < 60; ++i)
        QCOMPARE(RoomExists(ids[size_t(i)]), i % 2 == 1 || i == 20);
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(fx.Column(0).first(), QString("1"));
    QCOMPARE(fx.Column(0).last(), QString::number(expected.size()));
    // The room that could not be deleted keeps its tick; the rows that moved up must not inherit
    // one from a deleted neighbour.
    for (int r = 0; r < fx.Source()->rowCount(); ++r)
        QCOMPARE(fx.IsSourceRowChecked(r), fx.Source()->index(r, 2).data().toString() == "21");
    QCOMPARE(fx.FilteredRows(), expected.size());
    QCOMPARE(fx.PageBar()->Count(), expected.size());
    // Removal must leave the view as it was: a full page of 20 out of 31 rows, and the name column
    // at its width.
    QCOMPARE(fx.VisibleRows(), 20);
    QCOMPARE(fx.Table()->columnWidth(1), 150);
    QCOMPARE(MessageTexts(), (QStringList{"Are you sure to deleteEX?", kBound}));
}

void TestBuildingManagerRooms::deleteManyScatteredRoomsKeepsThePageShown()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(100, &ids);
    fx.GotoPage(2);
    const QString firstShown = fx.Table()->model()->index(0, 2).data().toString();
    // Every other room of page 1 goes: many separate runs, all above the rows shown.
    for (int r = 0; r < 20; r += 2)
        QVERIFY(fx.Source()->setData(fx.Source()->index(r, 0), int(Qt::Checked), Qt::CheckStateRole));
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    // Page 2 began with room 21. With ten rooms gone above it, the ten left on page 1 are joined
    // by rooms 21 to 30, so source row 20, the first of page 2, is now room 31.
    QCOMPARE(fx.Source()->rowCount(), 90);
    // The proxy counts pages from 0 and the page bar from 1, so 1 and 2 mean the same page.
    QCOMPARE(fx.PageProxy()->currentPage(), 1);
    QCOMPARE(fx.PageBar()->CurPage(), 2);
    QVERIFY(fx.Table()->model()->index(0, 2).data().toString() != firstShown);   // rows moved up by ten
    QCOMPARE(fx.Table()->model()->index(0, 2).data().toString(), QString::number(31));
}

void TestBuildingManagerRooms::deleteCheckedBreathes_data()
{
    QTest::addColumn<bool>("reloadAtFirstBreath");
    QTest::newRow("breaths") << false;
    QTest::newRow("a reload at the first breath") << true;
}

// 130 checked rooms of 150, one of them bound: the window gets its events
// once a stretch of deleting has taken its time, however few rooms went in
// it, and whenever it does, the rows and the cache are in step; a reload then
// does not make the delete miss or repeat one. Two deletions are made slow
// (longer than the stretch the page allows itself), so the window's turns
// come after them at the latest.
void TestBuildingManagerRooms::deleteCheckedBreathes()
{
    QFETCH(bool, reloadAtFirstBreath);
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(150, &ids);
    BindMonitor(ids[7]);
    for (int r = 0; r < 130; ++r)
        QVERIFY(fx.Source()->setData(fx.Source()->index(r, 0), int(Qt::Checked), Qt::CheckStateRole));
    const int slowDeletions[] = {10, 60};
    int roomsDeleted = 0;
    // The store's signal counts the rooms as they go and sleeps inside the deletion itself, so the
    // delay counts toward the page's stretch. The lambda refers to locals of this test, which is
    // why it is disconnected below.
    const QMetaObject::Connection slow = QObject::connect(
        HostFixture::Store(), &CorvModel::VIParkDataManagerEx::SignalNodeDeleted, [&](int64_t, int nodeType) {
            if (nodeType != CorvModel::EM_NODE_ROOM)
                return;
            ++roomsDeleted;
            // Twice the yield interval, so the stretch has certainly run out when the 10th and the
            // 60th deletion return.
            if (std::find(std::begin(slowDeletions), std::end(slowDeletions), roomsDeleted) != std::end(slowDeletions))
                QThread::msleep(2 * kYieldIntervalMs);
        });

    int breaths = 0;
    int deletedAtFirstBreath = -1;
    QString outOfStep;
    QTimer beat;   // fires at every pass of the event loop
    beat.setInterval(0);
    // A QVERIFY in here would leave just the lambda, not the test. Findings are therefore kept in
    // locals and checked after the click has returned.
    QObject::connect(&beat, &QTimer::timeout, [&] {
        if (KxMessageBox::Calls().isEmpty())
            return;   // the confirmation is still to come
        ++breaths;
        QString why;
        // Keeps the first mismatch, as later ones may merely follow from it.
        if (!fx.RowsInStep(&why) && outOfStep.isEmpty())
            outOfStep = why;
        if (breaths == 1) {
            deletedAtFirstBreath = 0;
            // Counts in the store how many of the ticked rooms are gone, before the optional
            // reload changes rows and cache under the running delete.
            for (int i = 0; i < 130; ++i)
                deletedAtFirstBreath += RoomExists(ids[size_t(i)]) ? 0 : 1;
            if (reloadAtFirstBreath)
                fx.Page()->LoadRoomTable();
        }
    });
    beat.start();
    KxMessageBox::EnqueueAnswer(kOk);
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    beat.stop();
    QObject::disconnect(slow);

    QVERIFY2(outOfStep.isEmpty(), qPrintable(outOfStep));
    QVERIFY(breaths >= 2);   // after the two slow deletions at the latest
    // Some room must have gone before the first turn, and the slow 10th deletion forces a turn
    // before the 11th, so the count lies between 1 and 10.
    QVERIFY(deletedAtFirstBreath > 0 && deletedAtFirstBreath <= slowDeletions[0]);
    // Index 7 is room "8", the bound one; indexes from 130 up were not ticked. That leaves 21
    // rooms.
    for (int i = 0; i < 150; ++i)
        QCOMPARE(RoomExists(ids[size_t(i)]), i >= 130 || i == 7);
    QStringList left{"8"};
    for (int n = 131; n <= 150; ++n)
        left << QString::number(n);
    QCOMPARE(fx.Column(2), left);
    VERIFY_ROWS_IN_STEP(fx);
    // The bound room is reported once, also when the table was reloaded halfway.
    QCOMPARE(MessageTexts(), (QStringList{"Are you sure to deleteEX?", kBound}));
}

// listed says whether the selected node contains the new room. The building is "1" throughout;
// selectUnit stays empty where a building or the park is selected, since it is not read then.
void TestBuildingManagerRooms::addRoomInfo_data()
{
    QTest::addColumn<int>("selectType");
    QTest::addColumn<QString>("selectUnit");
    QTest::addColumn<QString>("roomUnit");
    QTest::addColumn<bool>("listed");
    QTest::newRow("other unit selected") << int(Roles::TreeNodeUnit) << "1" << "2" << false;
    QTest::newRow("its unit selected") << int(Roles::TreeNodeUnit) << "2" << "2" << true;
    QTest::newRow("its building selected") << int(Roles::TreeNodeBuilding) << "" << "1" << true;
    QTest::newRow("park selected") << int(Roles::TreeNodePark) << "" << "2" << true;
}

void TestBuildingManagerRooms::addRoomInfo()
{
    QFETCH(int, selectType);
    QFETCH(QString, selectUnit);
    QFETCH(QString, roomUnit);
    QFETCH(bool, listed);
    BuildingPageFixture& fx = Make(0);
    const int64_t id = selectType == Roles::TreeNodeUnit       ? fx.UnitId("1", selectUnit.toStdString())
                       : selectType == Roles::TreeNodeBuilding ? fx.BuildingId("1")
                                                               : fx.ParkId();
    QVERIFY(fx.ClickTreeNode(selectType, id));
    const int before = fx.Source()->rowCount();
    const QStringList numbersBefore = fx.Column(2);
    // The room has to be in the store first: AddRoomInfo refuses an id the store does not know, as
    // addRoomInfoUnknownRoom shows.
    const int64_t room = fx.Host().AddRoom(fx.UnitId("1", roomUnit.toStdString()), CorvModel::EM_NODE_UNIT, "301");
    const std::string org = "1#" + roomUnit.toStdString() + "#301";
    // True here means the room was accepted, not that a row was added: with another unit selected
    // the result is the same and the table stays as it was.
    QVERIFY(fx.Page()->AddRoomInfo(room, org, "301", "R301", 1, "654321", ""));
    fx.Page()->RenumberRows();
    if (!listed) {
        QCOMPARE(fx.Source()->rowCount(), before);
        QCOMPARE(fx.Column(2), numbersBefore);
    } else {
        QCOMPARE(fx.Source()->rowCount(), before + 1);
        QCOMPARE(fx.Column(2).last(), QString("301"));
        QCOMPARE(fx.Column(3).last(), QString::fromStdString(org));
        // A new row goes to the end, so its cache index equals the row count from before.
        QCOMPARE(fx.Page()->RoomCacheAt(before).roomId, int(room));
    }
    VERIFY_ROWS_IN_STEP(fx);
    // A second hand-over of the same room adds nothing.
    QVERIFY(fx.Page()->AddRoomInfo(room, org, "301", "R301", 1, "654321", ""));
    QCOMPARE(fx.Source()->rowCount(), before + (listed ? 1 : 0));
}

void TestBuildingManagerRooms::addRoomInfoNeverOverwritesAnotherRoom()
{
    BuildingPageFixture& fx = Make(0);
    QVERIFY(fx.ClickTreeNode(Roles::TreeNodeUnit, fx.UnitId("1", "1")));
    // A copy, so the comparison below still has the old id if the entry were overwritten.
    const CorvModel::VIRoomNumInfo first = fx.Page()->RoomCacheAt(0);
    // A new room handed over with the texts of a listed one.
    const int64_t room = fx.Host().AddRoom(fx.UnitId("1", "1"), CorvModel::EM_NODE_UNIT, "999");
    QVERIFY(fx.Page()->AddRoomInfo(room, first.organization, first.roomNumber, first.roomName, 1, "1", ""));
    fx.Page()->RenumberRows();
    // Organization, number and name all equal those of row 0, so a match by text would have
    // replaced that room. The id decides, and the four rows become five.
    QCOMPARE(fx.Source()->rowCount(), 5);
    QCOMPARE(fx.Page()->RoomCacheSize(), 5);
    QCOMPARE(fx.Page()->RoomCacheAt(0).roomId, first.roomId);
    QCOMPARE(fx.Page()->RoomCacheAt(4).roomId, int(room));
    VERIFY_ROWS_IN_STEP(fx);
}

// A refused room must leave both row count and cache size at the seeded 24.
void TestBuildingManagerRooms::addRoomInfoUnknownRoom()
{
    BuildingPageFixture& fx = Make(0);
    QVERIFY(!fx.Page()->AddRoomInfo(99999, "1#1#1", "1", "1", 1, "1", ""));
    QCOMPARE(fx.Source()->rowCount(), 24);
    QCOMPARE(fx.Page()->RoomCacheSize(), 24);
}

void TestBuildingManagerRooms::modifyWithoutEditRowWritesNothing()
{
    BuildingPageFixture& fx = Make(0);
    // No row's edit dialog has been opened, so the call has no target. It must return false and
    // stay silent, which the empty list of texts proves.
    KxGUI::KxMessageNotify::GetInstance()->Clear();
    QVERIFY(!fx.Page()->ModifyRoomInfo("x", "x", "x", 1, "1", ""));
    QVERIFY(!fx.Column(2).contains("x"));
    QVERIFY(KxGUI::KxMessageNotify::GetInstance()->Texts().isEmpty());
}

void TestBuildingManagerRooms::modifyWritesTheEditedRoomAfterReload()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(4, &ids);
    // Room 3 is edited; while its dialog is open room 1 goes and the table is
    // reloaded, so the edit row (2) now holds room 4.
    bool written = false;
    // ModifyRoomInfo is called directly while the dialog is open, as the edit needs a room under
    // edit. Cancel then merely closes the dialog, the change being written by that time.
    auto ran = WidgetDriver::WhenModal([&](QWidget* modal) {
        HostFixture::Store()->DeleteOneRoom(ids[0]);
        fx.Page()->LoadRoomTable();
        written = fx.Page()->ModifyRoomInfo("Park#3", "3", "changed", 1, "123456", "");
        WidgetDriver::ClickButton(modal, "btnCancel");
    });
    QVERIFY(fx.ClickRowButton(2, RoomButtonModify));
    QVERIFY(*ran);
    QVERIFY(written);
    // The edit has to land on room 3, now at row 1. Going by the old row 2 would have renamed room
    // 4, so both the table and the cache are checked for each.
    QCOMPARE(fx.Column(2), (QStringList{"2", "3", "4"}));
    QCOMPARE(fx.Column(1), (QStringList{"2", "changed", "4"}));
    QCOMPARE(fx.Page()->RoomCacheAt(1).roomName, std::string("changed"));
    QCOMPARE(fx.Page()->RoomCacheAt(2).roomName, std::string("4"));
    QVERIFY(KxGUI::KxMessageNotify::GetInstance()->Texts().contains("edit is succeed"));

    // With the edited room gone from the table no row is written; the store
    // already holds the edit, so the dialog is told it succeeded (and reloads).
    KxGUI::KxMessageNotify::GetInstance()->Clear();
    auto gone = WidgetDriver::WhenModal([&](QWidget* modal) {
        HostFixture::Store()->DeleteOneRoom(ids[2]);
        fx.Page()->LoadRoomTable();
        written = fx.Page()->ModifyRoomInfo("Park#3", "3", "again", 1, "123456", "");
        WidgetDriver::ClickButton(modal, "btnCancel");
    });
    // Row 1 is room 3 since the first half of the test.
    QVERIFY(fx.ClickRowButton(1, RoomButtonModify));
    QVERIFY(*gone);
    QVERIFY(written);
    QCOMPARE(fx.Column(1), (QStringList{"2", "4"}));
    QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(), QStringList{"edit is succeed"});
}

void TestBuildingManagerRooms::updateRoomRowOutsideTable()
{
    BuildingPageFixture& fx = Make(0);
    const QStringList before = fx.Column(1);
    CorvModel::VIRoomNumInfo entry;
    entry.roomName = "changed";
    // With 24 rows the valid indexes are 0 to 23, so -1 and 24 are the nearest ones outside. The
    // calls must be ignored, and DeleteRoomAt must report false.
    fx.Page()->UpdateRoomRow(-1, entry);
    fx.Page()->UpdateRoomRow(24, entry);
    QCOMPARE(fx.Column(1), before);
    fx.Page()->RemoveTableRow(24);
    QVERIFY(!fx.Page()->DeleteRoomAt(24));
    QCOMPARE(fx.Source()->rowCount(), 24);
}

void TestBuildingManagerRooms::roomHasBoundDevice()
{
    BuildingPageFixture& fx = Make(0);
    const int64_t room = fx.RoomId("2", "2", "102");
    // A negative id, a room without a device and an id missing from the store all count as not
    // bound; placing a device turns the answer for the same room.
    QVERIFY(!fx.Page()->RoomHasBoundDevice(-1));
    QVERIFY(!fx.Page()->RoomHasBoundDevice(int(room)));
    QVERIFY(!fx.Page()->RoomHasBoundDevice(99999));
    BindMonitor(room);
    QVERIFY(fx.Page()->RoomHasBoundDevice(int(room)));
}

void TestBuildingManagerRooms::tableOnlyRemovalKeepsCacheInStep()
{
    std::vector<int64_t> ids;
    BuildingPageFixture& fx = MakeFlat(4, &ids);
    BindMonitor(ids[1]);
    // Called by name through the meta-object system, so renaming the slot still compiles.
    // invokeMethod then returns false, which the QVERIFY catches.
    QVERIFY(QMetaObject::invokeMethod(fx.Page(), "OnBtnDelClickedEx"));
    QCOMPARE(fx.Column(2), QStringList{"2"});
    VERIFY_ROWS_IN_STEP(fx);
    for (int64_t id : ids)
        QVERIFY(RoomExists(id));   // the store keeps them; a reload lists them again
    // No confirmation precedes this removal; the notice about bound room 2 is the one box shown.
    QCOMPARE(MessageTexts(), QStringList{kBound});
    fx.Page()->LoadRoomTable();
    QCOMPARE(fx.Source()->rowCount(), 4);

    // On a table already in step this slot must not disturb the match between rows and cache.
    QVERIFY(QMetaObject::invokeMethod(fx.Page(), "AdjustingMemoryData"));
    VERIFY_ROWS_IN_STEP(fx);
}

void TestBuildingManagerRooms::mergeMapByAddress()
{
    BuildingPageFixture& fx = Make(0, false);
    auto rec = [](const char* ip, int port, const char* name) {
        CorvModel::VIDevNumInfo r;
        r.ip = ip;
        r.port = port;
        r.name = name;
        return r;
    };
    std::vector<CorvModel::VIDevNumInfo> dst{rec("10.0.0.1", 80, "a"), rec("10.0.0.2", 80, "b")};
    const std::vector<CorvModel::VIDevNumInfo> src{rec("10.0.0.2", 80, "B"), rec("10.0.0.2", 81, "c"),
                                                   rec("10.0.0.2", 81, "C")};
    const auto merged = fx.Page()->mergeMap(src, dst);
    QCOMPARE(int(merged.size()), 3);
    QCOMPARE(merged[0].name, std::string("a"));
    QCOMPARE(merged[1].name, std::string("B"));
    QCOMPARE(merged[2].name, std::string("C"));
}

// Supplies a main with the QApplication that widgets need. The .moc file is included after it
// because the class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(TestBuildingManagerRooms)
#include "tst_buildingmanager_rooms.moc"
