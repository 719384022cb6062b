// Store reads of the "Dial Manager" page that fail: the table, the import
// against the listed numbers, the park of reported entries, the device
// dialog's organization and rooms, the places of an edited device, the
// address book. Each is told ("The
// list could not be read completely from the store.") and logged instead
// of a partial list passing for the whole one, and nothing is sent or
// imported on the strength of it.
#include "DeviceDialogSite.h"
#include "DialTestUtil.h"
#include "FileDialogScript.h"
#include "WorkbookFiles.h"

#include "DialManager.h"
#include "DialManagerConstants.h"
#include "ManulAddDeviceEx.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "zel/DPrintLog.h"

#include <QComboBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace DialTestUtil;
using namespace VIntercomConfigUI;

namespace {

const QString kIncomplete = QStringLiteral("The list could not be read completely from the store.");

HostSim::StoreControl* Store()
{
    return HostSim::StoreControl::Instance();
}

void ClearNotes()
{
    KxGUI::KxMessageNotify::GetInstance()->Clear();
}

bool Logged(const QString& operation)
{
    return zel::DPrintLog::instance()->RecentLines().contains(
        "The list could not be read completely from the store: " + operation);
}

QStringList PlanRow(const QString& ip, const QString& name, const QString& number)
{
    return {ip, "8000", name, "KRU", number, "Unregistered", "Offline", "admin", "pw"};
}

} // namespace

class TestDialStoreReads : public DialPageTest
{
    Q_OBJECT

    // The page over a park with building "1" and its unit "1".
    DialPageFixture& MakeSite()
    {
        DialPageFixture& fx = Make();
        fx.Host().AddUnit(fx.Host().AddBuilding("1", fx.Host().AddPark()), "1");
        return fx;
    }

    void Import(const QString& path)
    {
        FileDialogScript dialogs;
        dialogs.AnswerOpen(path);
        QVERIFY(ChooseImport(m_fx->Page(), "btnImportFile"));
    }

private slots:
    void init()
    {
        zel::DPrintLog::instance()->ClearRecent();
        m_dir.reset(new QTemporaryDir);
    }

    void table_data();
    void table();
    void importNeedsTheWholeList();
    void reportedEntriesWithoutThePark();
    void deviceDialog_data();
    void deviceDialog();
    void placesOfAnEditedDevice_data();
    void placesOfAnEditedDevice();
    void addressBook();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDialStoreReads::table_data()
{
    QTest::addColumn<bool>("building");   // the page is built over the failing store, else reloaded
    QTest::newRow("a visit") << false;
    QTest::newRow("the page built") << true;
}

// The table is shown as far as it was read, with the word that it is not
// the whole list; the next read that succeeds says nothing.
void TestDialStoreReads::table()
{
    QFETCH(bool, building);
    DialPageFixture& fx = Make();
    fx.AddMonitors(3);
    ClearNotes();
    Store()->FailOperation("QueryVIDevNum");
    if (building)
        fx.RecreatePage();
    else
        fx.Reload();
    QCOMPARE(Notes(), QStringList{kIncomplete});
    QVERIFY(Logged("QueryVIDevNum"));
    QCOMPARE(fx.Page()->NumberCount(), 0);

    ClearNotes();
    fx.Reload();
    QVERIFY(Notes().isEmpty());
    QCOMPARE(fx.Page()->NumberCount(), 3);
    VERIFY_ROWS_IN_STEP(fx);
}

// The drop rules need every listed number: an import over a list that
// cannot be read whole hands nothing to the host.
void TestDialStoreReads::importNeedsTheWholeList()
{
    DialPageFixture& fx = MakeSite();
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#101#0", "10.0.0.1", false, "Listed");
    Store()->FailOperation("QueryVIDevNum", -1);
    fx.Reload();
    const QString plan = m_dir->filePath("plan.xlsx");
    QVERIFY(WorkbookFiles::WriteQuillor(plan, "Y", "Y",
                                        {PlanRow("10.0.0.1", "Listed", "1#1#101#0"),
                                         PlanRow("10.0.0.2", "New", "1#1#102#0")}));
    ClearNotes();

    Import(plan);
    QCOMPARE(Notes(), QStringList{kIncomplete});
    QVERIFY(HostFixture::Devices()->Calls().empty());
    QVERIFY(HostFixture::ResultBoxes()->Calls().isEmpty());
    QVERIFY(!fx.Page()->IsImporting());
    QVERIFY(fx.Button("btnImport")->isEnabled());

    // Read whole again: the listed entry is dropped, the new one goes.
    Store()->ClearFailures();
    ClearNotes();
    Import(plan);
    QVERIFY(Notes().isEmpty());
    const auto added = HostFixture::Devices()->Calls();
    QCOMPARE(int(added.size()), 1);
    QCOMPARE(added.front().ip, std::string("10.0.0.2"));
    QVERIFY(HostFixture::WaitHostIdle());
}

// Reported entries are listed; without the park they are not placed, and
// the operator is told why, not that there is no park.
void TestDialStoreReads::reportedEntriesWithoutThePark()
{
    DialPageFixture& fx = MakeSite();
    HostFixture::DialRegister()->SetAutoReport(false);
    const QString plan = m_dir->filePath("plan.xlsx");
    QVERIFY(WorkbookFiles::WriteQuillor(plan, "Y", "Y", {PlanRow("10.0.0.11", "Monitor 1", "1#1#101#0")}));
    Import(plan);
    QVERIFY(HostFixture::WaitHostIdle());
    Store()->FailOperation("GetAllPark");
    HostFixture::DialRegister()->Flush();
    QVERIFY(HostFixture::WaitHostIdle());
    QTRY_COMPARE(fx.Page()->NumberCount(), 1);

    QCOMPARE(Notes(), (QStringList{kIncomplete, "Not placed in the organization: Monitor 1 (10.0.0.11): the "
                                                "organization could not be read from the store"}));
    QVERIFY(Logged("GetAllPark"));
    std::vector<std::pair<int64_t, int>> nodes;
    QVERIFY(HostFixture::Store()->GetDeviceNodes(fx.Page()->NumberAt(0).devId, nodes));
    QVERIFY(nodes.empty());
}

void TestDialStoreReads::deviceDialog_data()
{
    QTest::addColumn<QString>("step");        // where the read fails
    QTest::addColumn<QString>("operation");
    QTest::newRow("the park when a device is picked") << "pick" << "GetAllPark";
    QTest::newRow("the rooms of the chosen node") << "node" << "GetRoomsByNode";
    QTest::newRow("the rooms of the edited number's node") << "edit" << "GetRoomsByNode";
}

// The dialog says the organization or its rooms were not read whole,
// instead of saying there is no organization or offering fewer rooms.
void TestDialStoreReads::deviceDialog()
{
    QFETCH(QString, step);
    QFETCH(QString, operation);
    DeviceDialogSite site(0);
    const int64_t monitor = site.devices["monitor"];
    if (step == "edit") {
        site.host.NumberDevice(monitor, "3#2#101#0", ZrSdk::EM_SIPDEV_KRU);
        site.host.PlaceDevice(monitor, site.RoomId("3#2", "101"), CorvModel::EM_NODE_ROOM);
        site.fx.Reload();
        Store()->FailOperation(operation.toStdString(), -1);
        QVERIFY(site.WithEditDialog(0, [&] {
            QCOMPARE(Notes(), QStringList{kIncomplete});
            QCOMPARE(site.Rooms()->currentText(), QString("101"));
        }));
    } else {
        QVERIFY(site.WithAddDialog([&] {
            if (step == "pick")
                Store()->FailOperation(operation.toStdString());
            QVERIFY(site.PickDevice(monitor));
            if (step == "node") {
                Store()->FailOperation(operation.toStdString(), -1);
                site.ChooseRoomNode("3#2");
                QCOMPARE(site.Rooms()->count(), 0);
            }
            QCOMPARE(Notes(), QStringList{kIncomplete});
        }));
    }
    QVERIFY(Logged(operation));
}

void TestDialStoreReads::placesOfAnEditedDevice_data()
{
    QTest::addColumn<int>("skip");   // reads of the device's places that succeed before the failing one
    QTest::newRow("the dialog's read, before the save") << 0;
    QTest::newRow("the page's read, before the new number") << 1;
}

// Where an edited device is placed must be known before it moves (to put it
// back when the new number or place is refused): a read that fails is told
// and the edit waits, with nothing changed and the dialog open.
void TestDialStoreReads::placesOfAnEditedDevice()
{
    QFETCH(int, skip);
    DeviceDialogSite site(0);
    const int64_t monitor = site.devices["monitor"];
    const int64_t room = site.RoomId("3#2", "101");
    site.host.NumberDevice(monitor, "3#2#101#0", ZrSdk::EM_SIPDEV_KRU);
    site.host.PlaceDevice(monitor, room, CorvModel::EM_NODE_ROOM);
    site.fx.Reload();
    ClearNotes();

    QVERIFY(site.WithEditDialog(0, [&] {
        QVERIFY(site.ChooseRoom("102"));
        site.Type("lineEditNum2", "3");
        QCOMPARE(site.Number(), QString("3#2#102#3"));
        Store()->FailOperation("GetDeviceNodes", 1, skip);
        QVERIFY(!site.PressSave());
        QVERIFY(site.Dialog()->IsFrameOpen());
        QCOMPARE(site.Number(), QString("3#2#102#3"));
    }));
    Store()->ClearFailures();
    QCOMPARE(Notes(), QStringList{kIncomplete});
    QVERIFY(Logged("GetDeviceNodes"));
    QCOMPARE(CoreNumberOf(monitor), std::string("3#2#101#0"));
    QCOMPARE(StoredOf(monitor).sipNumber, std::string("3#2#101#0"));
    std::vector<std::pair<int64_t, int>> nodes;
    QVERIFY(HostFixture::Store()->GetDeviceNodes(monitor, nodes));
    QCOMPARE(nodes, (std::vector<std::pair<int64_t, int>>{{room, int(CorvModel::EM_NODE_ROOM)}}));
    QCOMPARE(site.fx.Numbers().Column(DialColNumber), QStringList{"3#2#101#0"});
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
}

// A room of the station's unit that cannot be read might hold a monitor:
// no book is sent rather than one that silently misses it.
void TestDialStoreReads::addressBook()
{
    DialPageFixture& fx = Make();
    HostFixture& host = fx.Host();
    const int64_t unit = host.AddUnit(host.AddBuilding("1", host.AddPark()), "2");
    const int64_t room = host.AddRoom(unit, CorvModel::EM_NODE_UNIT, "201");
    const int64_t monitor = host.AddIndoorMonitor("Monitor", "10.0.0.21");
    host.NumberDevice(monitor, "1#2#201#0", ZrSdk::EM_SIPDEV_KRU);
    host.PlaceDevice(monitor, room, CorvModel::EM_NODE_ROOM);
    const int64_t station = fx.AddNumbered(ZrSdk::EM_SIPDEV_KDU, "1#2#8001", "10.0.0.20");
    fx.Reload();
    int row = -1;
    for (int r = 0; r < fx.Page()->NumberCount(); ++r)
        if (fx.Page()->NumberAt(r).devId == station)
            row = r;
    QVERIFY(row >= 0);
    Store()->FailOperation("GetRoomsByNode", -1);
    Store()->FailOperation("GetRoom", -1);

    QVERIFY(fx.Numbers().ClickButton(row, DialButtonSynchro));
    QCOMPARE(Notes(), QStringList{kIncomplete});
    QVERIFY(Logged("GetRoom"));
    QVERIFY(HostFixture::Sdk()->Requests("SendMailList").empty());
}

QTEST_MAIN(TestDialStoreReads)
#include "tst_dialstorereads.moc"
