// Deleting numbers on the "Dial Manager" page: the row delete and the delete
// of the checked rows, with their requests, refusals and yields, and what
// happens when the list changes or the page goes while a box is open.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"
#include "ElapsedYield.h"
#include "PluginApiTable.h"
#include "WidgetDriver.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/QPageComponent.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMainWindow>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <functional>
#include <set>

using namespace VIntercomConfigUI;
using namespace DialTestUtil;
using KxGUI::KxMessageBox;
using ZrSdk::tagSIP_NUMADNDEV_INFO;

namespace {

// The deletes' clock while it lives: each look at it finds it 1 ms later,
// so a batch delete lets events run after every 16th deletion.
struct MillisecondPerLook
{
    MillisecondPerLook()
    {
        ElapsedYield::SetClock([now = qint64(0)]() mutable { return ++now; });
    }
    ~MillisecondPerLook() { ElapsedYield::SetClock({}); }
};

} // namespace

class TestDialDelete : public DialPageTest
{
    Q_OBJECT

    // Deletes the rows (checked, or by the first one's Delete button) with a
    // real confirmation box, in which `body` runs. False when no box opened.
    bool DeleteWithTheBoxOpen(bool checked, const QList<int>& rows, const std::function<void(QWidget*)>& body)
    {
        if (checked && !m_fx->TickSourceRows(rows))
            return false;
        KxMessageBox::SetScriptMode(false);
        const bool ran = WidgetDriver::RunInModal(
            [&] {
                if (checked)
                    WidgetDriver::ClickButton(m_fx->Page(), "btnDelete");
                else
                    m_fx->Numbers().ClickButton(rows.first(), DialButtonDelete);
            },
            body, [](QWidget* w) { return IsBox(w, "Are you sure to deleteEX?"); });
        KxMessageBox::SetScriptMode(true);
        return ran;
    }

private slots:
    void rowDelete_data();
    void rowDelete();
    void rowDeleteOfADeviceInACall();
    void unboundDeleteRemovesThatRecordOnly();
    void removalWhileTheDeleteBoxIsOpen_data();
    void removalWhileTheDeleteBoxIsOpen();
    void pageDeletedWhileTheDeleteBoxIsOpen_data();
    void pageDeletedWhileTheDeleteBoxIsOpen();
    void checkedDeleteYieldsEvery16Ms();
    void checkedDeleteRefused_data();
    void checkedDeleteRefused();
    void pageDeletedAtAYield();
    void tableOnlyRemovalKeepsTheListInStep();
    void deleteRefusedByTheStore_data();
    void deleteRefusedByTheStore();
    void progressBarOverThePage();
};

// --- deleting -----------------------------------------------------------------------

void TestDialDelete::rowDelete_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("confirmed") << kOk;
    QTest::newRow("cancelled") << kCancel;
}

void TestDialDelete::rowDelete()
{
    QFETCH(int, answer);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(3);
    fx.Host().PlaceDevice(ids[1], fx.Host().AddPark(), CorvModel::EM_NODE_PARK);
    KxMessageBox::EnqueueAnswer(answer);
    const size_t mark = CoreMark();

    QVERIFY(fx.Numbers().ClickButton(1, DialButtonDelete));

    const QList<KxMessageBox::Call> boxes = KxMessageBox::Calls();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QString("Prompt"));
    QCOMPARE(boxes[0].text, QString("Are you sure to deleteEX?"));
    QCOMPARE(boxes[0].buttons, 9216);
    const bool deleted = answer == kOk;
    const auto calls = CoreCallsSince(mark);
    QCOMPARE(int(calls.size()), deleted ? 1 : 0);
    if (deleted)
        VerifyRequest(calls[0], ZrSdk::EM_SIPNUM_DELETE, "", ZrSdk::EM_SIPDEV_NONE, "", "", ids[1], 1);
    QCOMPARE(StoredOf(ids[1]).devId, deleted ? -1 : ids[1]);
    QCOMPARE(CoreNumberOf(ids[1]).empty(), deleted);
    std::set<int64_t> placed;
    HostFixture::Store()->GetAllDevice(placed);
    QCOMPARE(placed.count(ids[1]) == 0, deleted);
    QCOMPARE(fx.Numbers().Column(DialColNumber),
             deleted ? QStringList({"1#1#1001", "1#1#1003"}) : QStringList({"1#1#1001", "1#1#1002", "1#1#1003"}));
    VERIFY_ROWS_IN_STEP(fx);
}

void TestDialDelete::rowDeleteOfADeviceInACall()
{
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(2);
    HostFixture::Devices()->SetInTalk(ids[0], true);

    QVERIFY(fx.Numbers().ClickButton(0, DialButtonDelete));

    QCOMPARE(Notes(), QStringList{kInTalk});
    QVERIFY(KxMessageBox::Calls().isEmpty());
    QCOMPARE(fx.Page()->NumberCount(), 2);
    QCOMPARE(CoreNumberOf(ids[0]), std::string("1#1#1001"));
}

// Every unbound record carries device id -1: deleting one must leave the
// others, in the store and at the core.
void TestDialDelete::unboundDeleteRemovesThatRecordOnly()
{
    DialPageFixture& fx = Make();
    fx.AddUnbound("1#1#3001", "10.0.7.1");
    fx.AddUnbound("1#1#3002", "10.0.7.2");
    fx.AddMonitors(1);
    KxMessageBox::EnqueueAnswer(kOk);
    const size_t mark = CoreMark();

    QVERIFY(fx.Numbers().ClickButton(0, DialButtonDelete));

    const auto calls = CoreCallsSince(mark);
    QCOMPARE(int(calls.size()), 1);
    VerifyRequest(calls[0], ZrSdk::EM_SIPNUM_DELETE, "1#1#3001", ZrSdk::EM_SIPDEV_NONE, "", "", 0, 1);
    QStringList stored;
    for (const auto& r : Stored())
        stored << QString::fromStdString(r.sipNumber);
    QCOMPARE(stored, (QStringList{"1#1#3002", "1#1#1001"}));
    int64_t devId = 0;
    QVERIFY(!ZrSdk::CVideoIntercomServerCore::Instance(0)->GetDevIdForNum("1#1#3001", devId));
    QVERIFY(ZrSdk::CVideoIntercomServerCore::Instance(0)->GetDevIdForNum("1#1#3002", devId));
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#3002", "1#1#1001"}));
    VERIFY_ROWS_IN_STEP(fx);
}

void TestDialDelete::removalWhileTheDeleteBoxIsOpen_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("row delete") << false;
    QTest::newRow("checked delete") << true;
}

// While the real box is open, the number of row 0 goes (a queued removal of
// the host). The rows chosen move up; the delete must still hit them and
// never their neighbours.
void TestDialDelete::removalWhileTheDeleteBoxIsOpen()
{
    QFETCH(bool, checked);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(5);
    QVERIFY(DeleteWithTheBoxOpen(checked, {2, 3}, [&](QWidget* modal) {
        fx.Page()->DeleteDevNum(0);
        fx.Page()->RenumberRows();
        modal->findChild<QAbstractButton*>("KxMessageBoxOk")->click();
    }));
    const QStringList left = checked ? QStringList{"1#1#1002", "1#1#1005"} : QStringList{"1#1#1002", "1#1#1004", "1#1#1005"};
    QCOMPARE(fx.Numbers().Column(DialColNumber), left);
    QCOMPARE(CoreNumberOf(ids[1]), std::string("1#1#1002"));
    QCOMPARE(CoreNumberOf(ids[2]), std::string());
    QCOMPARE(CoreNumberOf(ids[3]).empty(), checked);
    QCOMPARE(int(Stored().size()), left.size());
    VERIFY_ROWS_IN_STEP(fx);
}

void TestDialDelete::pageDeletedWhileTheDeleteBoxIsOpen_data()
{
    removalWhileTheDeleteBoxIsOpen_data();
}

// The host may delete the page while its box is open: the slot that opened
// it must not touch the page afterwards, nor delete anything.
void TestDialDelete::pageDeletedWhileTheDeleteBoxIsOpen()
{
    QFETCH(bool, checked);
    DialPageFixture& fx = Make();
    fx.AddMonitors(3);
    QVERIFY(DeleteWithTheBoxOpen(checked, {1}, [&](QWidget* modal) {
        // Out of the page first: the stand-in's box would not survive its parent.
        modal->setParent(nullptr, Qt::Dialog);
        fx.DestroyPage();
        modal->findChild<QAbstractButton*>("KxMessageBoxOk")->click();
    }));
    QVERIFY(!fx.Page());
    QCOMPARE(int(Stored().size()), 3);
    QCOMPARE(int(HostFixture::Sip()->Numbers().size()), 3);
}

// 120 of 150 rows checked (over all pages): the event loop runs after each
// 16 ms of deleting (here 16 deletions), with the list and the rows in step
// each time.
void TestDialDelete::checkedDeleteYieldsEvery16Ms()
{
    DialPageFixture& fx = Make();
    MillisecondPerLook clock;
    fx.AddMonitors(150);
    TableDriver t = fx.Numbers();
    QVERIFY(t.TickHeader());
    QList<int> keep;
    for (int r = 0; r < 150; r += 5)
        keep << r;
    QVERIFY(fx.TickSourceRows(keep));   // untick every fifth row: 120 left checked
    QCOMPARE(t.Source()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::PartiallyChecked));
    KxMessageBox::EnqueueAnswer(kOk);

    // The host's progress indicator is on exactly while the delete runs.
    QList<int> atYield;
    bool inStep = true;
    auto probe = EveryYield(fx.Page(), [&] {
        if (!fx.Page() || !KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown())
            return;
        atYield << fx.Page()->NumberCount();
        inStep = inStep && fx.RowsInStep();
    });
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    *probe = false;

    QCOMPARE(atYield, (QList<int>{134, 118, 102, 86, 70, 54, 38}));
    QVERIFY(inStep);
    QVERIFY(!KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
    QCOMPARE(fx.Page()->NumberCount(), 30);
    QCOMPARE(int(Stored().size()), 30);
    QCOMPARE(int(HostFixture::Sip()->Numbers().size()), 30);
    QStringList left;
    for (int r : keep)
        left << QString("1#1#%1").arg(1001 + r);
    QCOMPARE(t.Column(DialColNumber), left);
    VERIFY_ROWS_IN_STEP(fx);
    for (int r = 0; r < 30; ++r)
        QVERIFY(!t.IsSourceRowChecked(r));
    QCOMPARE(t.Source()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(t.PageBar()->Count(), 30);
}

void TestDialDelete::checkedDeleteRefused_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("a device in a call")
        << "talk" << QStringList{"Device Indoor 3 is performing an intercom service, and the operation cannot be performed"}
        << QStringList();
    QTest::newRow("nothing checked") << "none" << QStringList() << QStringList{"You must select an item at least!"};
    QTest::newRow("cancelled") << "cancel" << QStringList() << QStringList{"Are you sure to deleteEX?"};
}

void TestDialDelete::checkedDeleteRefused()
{
    QFETCH(QString, why);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, boxes);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(5);
    if (why != "none")
        QVERIFY(fx.TickSourceRows({1, 3, 4}));
    if (why == "talk")
        HostFixture::Devices()->SetInTalk(ids[3], true);
    KxMessageBox::EnqueueAnswer(kCancel);

    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));

    QCOMPARE(Notes(), notes);
    QCOMPARE(BoxTexts(), boxes);
    if (why == "none")
        QCOMPARE(KxMessageBox::Calls()[0].buttons, int(KxMessageBox::Notice));
    QCOMPARE(fx.Page()->NumberCount(), 5);
    QCOMPARE(int(Stored().size()), 5);
    QCOMPARE(int(HostFixture::Sip()->Numbers().size()), 5);
}

// The host deletes the page at the first yield: the delete stops there and
// touches nothing of the page afterwards.
void TestDialDelete::pageDeletedAtAYield()
{
    DialPageFixture& fx = Make();
    MillisecondPerLook clock;
    fx.AddMonitors(120);
    QVERIFY(fx.Numbers().TickHeader());
    KxMessageBox::EnqueueAnswer(kOk);
    QObject context;
    auto probe = EveryYield(&context, [&] {
        if (fx.Page() && fx.Page()->NumberCount() < 120)
            fx.DestroyPage();
    });
    QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    *probe = false;
    QVERIFY(!fx.Page());
    QCOMPARE(int(Stored().size()), 104);
    QVERIFY(!KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
}

void TestDialDelete::tableOnlyRemovalKeepsTheListInStep()
{
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(4);
    HostFixture::Devices()->SetInTalk(ids[2], true);
    fx.Page()->OnBtnDelClickedEx();
    QCOMPARE(fx.Page()->NumberCount(), 4);   // a device in a call stops it
    HostFixture::Devices()->SetInTalk(ids[2], false);

    fx.Page()->OnBtnDelClickedEx();

    QCOMPARE(fx.Page()->NumberCount(), 0);
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(int(Stored().size()), 4);   // the host keeps the numbers
    QVERIFY(fx.Page()->AddDevNum(fx.Host().AddDoorStation("Gate", "10.0.9.5"), "1#1#8001", 0, "pw"));
    QCOMPARE(fx.Numbers().Column(DialColNumber).last(), QString("1#1#8001"));
}

void TestDialDelete::deleteRefusedByTheStore_data()
{
    QTest::addColumn<bool>("checked");          // the checked delete, else the first row's Delete
    QTest::addColumn<QList<int>>("rows");       // the source rows deleted
    QTest::addColumn<QString>("operation");     // the store operation that refuses
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("skip");              // successful calls before it refuses
    QTest::addColumn<QStringList>("left");      // the numbers listed afterwards
    QTest::addColumn<QStringList>("notes");
    const QStringList all{"1#1#1001", "1#1#1002", "1#1#1003", "1#1#3001"};
    QTest::newRow("a device's number") << false << QList<int>{1} << "DeleteDevForID" << 1 << 0 << all
                                       << QStringList{"The number 1#1#1002 could not be deleted."};
    QTest::newRow("a record bound to no device")
        << false << QList<int>{3} << "DeleteUnboundDevNum" << 1 << 0 << all
        << QStringList{"The number 1#1#3001 could not be deleted."};
    QTest::newRow("checked: one of three") << true << QList<int>{0, 1, 2} << "DeleteDevForID" << 1 << 1
                                           << QStringList{"1#1#1002", "1#1#3001"}
                                           << QStringList{"The number 1#1#1002 could not be deleted."};
    QTest::newRow("checked: two of four") << true << QList<int>{0, 1, 2, 3} << "DeleteDevForID" << 2 << 0
                                          << QStringList{"1#1#1001", "1#1#1002"}
                                          << QStringList{"The number 1#1#1001, 1#1#1002 could not be deleted."};
    QTest::newRow("checked: a record gone already") << true << QList<int>{0, 3} << "" << 0 << 0
                                                    << QStringList{"1#1#1002", "1#1#1003"} << QStringList();
}

// A number whose record the store keeps stays everywhere: its row and entry,
// at the SIP core, in the organization; the operator is told which. The
// checked delete goes on with the others. A record already gone from the
// store is no refusal: its row goes as any other.
void TestDialDelete::deleteRefusedByTheStore()
{
    QFETCH(bool, checked);
    QFETCH(QList<int>, rows);
    QFETCH(QString, operation);
    QFETCH(int, times);
    QFETCH(int, skip);
    QFETCH(QStringList, left);
    QFETCH(QStringList, notes);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(3);
    const int64_t park = fx.Host().AddPark();
    for (int64_t id : ids)
        fx.Host().PlaceDevice(id, park, CorvModel::EM_NODE_PARK);
    fx.AddUnbound("1#1#3001", "10.0.7.1");
    fx.Reload();
    if (operation.isEmpty())
        CorvModel::VideoTalkDataManager::GetInstance()->DeleteDevForID(ids[0]);   // behind the page's back
    if (checked)
        QVERIFY(fx.TickSourceRows(rows));
    if (!operation.isEmpty())
        HostSim::StoreControl::Instance()->FailOperation(operation.toStdString(), times, skip);
    KxMessageBox::EnqueueAnswer(kOk);

    if (checked)
        QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
    else
        QVERIFY(fx.Numbers().ClickButton(rows.first(), DialButtonDelete));
    HostSim::StoreControl::Instance()->ClearFailures();

    QCOMPARE(Notes(), notes);
    QCOMPARE(fx.Numbers().Column(DialColNumber), left);
    VERIFY_ROWS_IN_STEP(fx);
    std::set<int64_t> placed;
    HostFixture::Store()->GetAllDevice(placed);
    for (int i = 0; i < 3; ++i) {
        const QString number = QString("1#1#%1").arg(1001 + i);
        const bool kept = left.contains(number);
        QCOMPARE(CoreNumberOf(ids[i]), kept ? number.toStdString() : std::string());
        QCOMPARE(placed.count(ids[i]) == 1, kept);
    }
    int64_t unboundAtCore = 0;
    QCOMPARE(ZrSdk::CVideoIntercomServerCore::Instance(0)->GetDevIdForNum("1#1#3001", unboundAtCore),
             left.contains("1#1#3001"));
    QStringList stored;
    for (const auto& r : Stored())
        stored << QString::fromStdString(r.sipNumber);
    QCOMPARE(stored, left);
    fx.Reload();
    QCOMPARE(fx.Numbers().Column(DialColNumber), left);
}

// The busy bar of the checked delete is centred on the page, not on the
// window that holds the page beside the host's navigation.
void TestDialDelete::progressBarOverThePage()
{
    DialPageFixture& fx = Make();
    MillisecondPerLook clock;
    fx.AddMonitors(40);
    QMainWindow window;
    auto* central = new QWidget;
    window.setCentralWidget(central);
    window.resize(1600, 860);
    DialManager* page = fx.Page();
    page->setParent(central);
    page->setGeometry(200, 0, 1400, 860);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(fx.Numbers().TickHeader());
    KxMessageBox::EnqueueAnswer(kOk);
    KxGUI::KxMessageNotify* notify = KxGUI::KxMessageNotify::GetInstance();
    notify->SetToastEnabled(true);

    QRect barRect;
    QRect pageRect;
    auto probe = EveryYield(page, [&] {
        if (!barRect.isNull() || !notify->IsModalProgressBarShown())
            return;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == "KxMessageNotifyProgress" && w->isVisible())
                barRect = w->frameGeometry();
        pageRect = QRect(page->mapToGlobal(QPoint(0, 0)), page->size());
    });
    QVERIFY(WidgetDriver::ClickButton(page, "btnDelete"));
    *probe = false;
    notify->SetToastEnabled(false);
    fx.DestroyPage();

    QVERIFY(!barRect.isNull());
    QVERIFY2(qAbs(barRect.center().x() - pageRect.center().x()) <= 1 &&
                 qAbs(barRect.center().y() - pageRect.center().y()) <= 1,
             qPrintable(QString("bar centred at %1,%2, page at %3,%4")
                            .arg(barRect.center().x())
                            .arg(barRect.center().y())
                            .arg(pageRect.center().x())
                            .arg(pageRect.center().y())));
}

QTEST_MAIN(TestDialDelete)
#include "tst_dialdelete.moc"
