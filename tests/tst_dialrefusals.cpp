// Refused writes on the "Dial Manager" page: a number the store or the
// organization refuses is told and undone (taken back from the SIP core, no
// row, the dialog kept open), a failed change gives the old number back or,
// when even that is refused, writes nothing; a number merged over an entry
// of the same address leaves no trace of the replaced one, so a reload shows
// the same rows, whether the number was given here or reported by the host
// for an imported device.
#include "DeviceDialogSite.h"
#include "DialTestUtil.h"

#include "DialManager.h"
#include "DialManagerConstants.h"
#include "ManulAddDeviceEx.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvlogic/IDeviceManager.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QtTest>

using namespace DialTestUtil;
using namespace VIntercomConfigUI;

namespace {

std::vector<std::pair<int64_t, int>> NodesOf(int64_t devId)
{
    std::vector<std::pair<int64_t, int>> nodes;
    HostFixture::Store()->GetDeviceNodes(devId, nodes);
    return nodes;
}

// The SIP core holds this number (for any device).
bool CoreHolds(const std::string& number)
{
    ZrSdk::tagSIP_NUMADNDEV_INFO query;
    query.number = number;
    query.operate = ZrSdk::EM_SIPNUM_QUERY;
    return ZrSdk::CVideoIntercomServerCore::Instance(0)->OperateOneSipDev(query) == ZrSdk::EM_SIPRETURN_OK;
}

// What the table shows, row by row: IP, name and number.
QStringList Rows(const DialPageFixture& fx)
{
    const TableDriver t = fx.Numbers();
    const QStringList ips = t.Column(DialColIp);
    const QStringList names = t.Column(DialColName);
    const QStringList numbers = t.Column(DialColNumber);
    QStringList rows;
    for (int r = 0; r < numbers.size(); ++r)
        rows << ips.value(r) + " " + names.value(r) + " " + numbers.value(r);
    return rows;
}

HostSim::StoreControl* Store()
{
    return HostSim::StoreControl::Instance();
}

} // namespace

class TestDialRefusals : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Store()->ClearFailures();
        KxGUI::KxMessageNotify::GetInstance()->Clear();
    }

    void addRefused_data();
    void addRefused();
    void editRefused_data();
    void editRefused();
    void undoneSaveKeepsTheReplacedRecords_data();
    void undoneSaveKeepsTheReplacedRecords();
    void mergeThenReload_data();
    void mergeThenReload();
    void reportMergeThenReload_data();
    void reportMergeThenReload();

private:
    // What the table shows after "Gate" took 10.0.9.5 with `gateNumber`: the
    // unbound record at that address stays listed when the store keeps it.
    static QStringList MergedRows(bool storeKeepsThem, const QString& gateNumber);
    static QStringList MergeNotes(bool storeKeepsThem);
};

QStringList TestDialRefusals::MergedRows(bool storeKeepsThem, const QString& gateNumber)
{
    QStringList rows{"10.1.0.1 Indoor 0 1#1#1001", "10.0.9.6 Last 1#1#1009", "10.0.9.5 Gate " + gateNumber};
    if (storeKeepsThem)
        rows.insert(1, "10.0.9.5 Unbound 1#1#8003 1#1#8003");
    return rows;
}

QStringList TestDialRefusals::MergeNotes(bool storeKeepsThem)
{
    return storeKeepsThem ? QStringList{"The number 1#1#8003 could not be removed from the store."} : QStringList();
}

void TestDialRefusals::addRefused_data()
{
    QTest::addColumn<QString>("operation");   // the store operation that refuses once
    QTest::addColumn<int>("coreAnswer");      // the SIP core's answer to the add; 0 none scripted
    QTest::addColumn<QString>("note");
    const QString coreRefused = "The number 5#2#8012 could not be added at the SIP server.";
    QTest::newRow("the number") << "WriteVIDevNum" << 0 << "The number 5#2#8012 could not be saved.";
    QTest::newRow("the placement") << "InsertOneDevice" << 0 << "The device could not be placed in the organization.";
    QTest::newRow("the SIP core: a bad request") << "" << int(ZrSdk::EM_SIPRETURN_BAD_REQUEST) << coreRefused;
    QTest::newRow("the SIP core: not found") << "" << int(ZrSdk::EM_SIPRETURN_NOT_FOUND) << coreRefused;
    QTest::newRow("the SIP core: an unknown answer") << "" << -1 << coreRefused;
}

// Nothing of the refused number stays: not at the SIP core, in the store,
// the table or the organization; the dialog stays open with the input, and
// the same number can be given once the store takes it.
void TestDialRefusals::addRefused()
{
    QFETCH(QString, operation);
    QFETCH(int, coreAnswer);
    QFETCH(QString, note);
    DeviceDialogSite site(0);
    site.fx.AddMonitors(2);
    const int64_t door = site.devices["door"];
    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(door));
        QVERIFY(site.ChooseRoomNode("5#2"));
        site.Type("lineEditNum1", "12");
        if (!operation.isEmpty())
            Store()->FailOperation(operation.toStdString());
        if (coreAnswer)
            HostFixture::Sip()->ScriptAddAnswer(coreAnswer);
        QVERIFY(!site.PressSave());
        QVERIFY(site.Dialog()->IsFrameOpen());
        QCOMPARE(site.Number(), QString("5#2#8012"));
    }));
    QCOMPARE(Notes(), QStringList{note});
    QVERIFY(!CoreHolds("5#2#8012"));
    QCOMPARE(CoreNumberOf(door), std::string());
    QCOMPARE(StoredOf(door).devId, int64_t(-1));
    QCOMPARE(site.fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1001", "1#1#1002"}));
    VERIFY_ROWS_IN_STEP(site.fx);
    QVERIFY(NodesOf(door).empty());

    KxGUI::KxMessageNotify::GetInstance()->Clear();
    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(door));
        QVERIFY(site.ChooseRoomNode("5#2"));
        site.Type("lineEditNum1", "12");
        QVERIFY(site.PressSave());
    }));
    QVERIFY(Notes().isEmpty());
    QCOMPARE(CoreNumberOf(door), std::string("5#2#8012"));
    QCOMPARE(StoredOf(door).sipNumber, std::string("5#2#8012"));
    QCOMPARE(int(NodesOf(door).size()), 1);
    site.fx.Reload();
    QCOMPARE(site.fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1001", "1#1#1002", "5#2#8012"}));
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
}

void TestDialRefusals::editRefused_data()
{
    QTest::addColumn<QString>("operation");   // the store operation that refuses
    QTest::addColumn<int>("times");
    QTest::addColumn<int>("coreAnswer");      // the SIP core's answer to the next two adds; 0 none scripted
    QTest::addColumn<QString>("thenRefuses"); // a store operation that refuses once after one success
    QTest::addColumn<bool>("keepsOldNumber");
    QTest::addColumn<QStringList>("notes");
    const QString kept = "The number could not be changed; the device keeps the number 3#2#101#0.";
    const QString lost = "The number 3#2#101#0 could not be given back to the device.";
    const QString notSaved = "The number 3#2#102#3 could not be saved.";
    const QString coreRefused = "The number 3#2#102#3 could not be added at the SIP server.";
    QTest::newRow("the new number") << "WriteVIDevNum" << 1 << 0 << "" << true << QStringList{notSaved, kept};
    QTest::newRow("the new and the old number") << "WriteVIDevNum" << 2 << 0 << "" << false
                                                << QStringList{notSaved, lost};
    QTest::newRow("the SIP core refuses both") << "" << 0 << int(ZrSdk::EM_SIPRETURN_NUMBER_EXISTS) << "" << false
                                               << QStringList{"SIP number already exists", lost};
    QTest::newRow("the SIP core: a bad request for both") << "" << 0 << int(ZrSdk::EM_SIPRETURN_BAD_REQUEST) << ""
                                                          << false << QStringList{coreRefused, lost};
    QTest::newRow("the old number's delete") << "DeleteDevForID" << 1 << 0 << "" << true << QStringList{kept};
    QTest::newRow("the placement") << "InsertOneDevice" << 1 << 0 << "" << true
                                   << QStringList{"The device could not be placed in the organization; the edit "
                                                  "was undone."};
    QTest::newRow("the placement, then the old number")
        << "InsertOneDevice" << 1 << 0 << "WriteVIDevNum" << false
        << QStringList{"The device could not be placed in the organization; the number 3#2#101#0 could not be "
                       "restored."};
}

// A change the host refuses leaves the entry as it was (number, kind,
// password, its room, its row) or, when the old number cannot be given
// back, nothing of it: never a row the next reload drops, a number the SIP
// core keeps without a record, or a record without its number.
void TestDialRefusals::editRefused()
{
    QFETCH(QString, operation);
    QFETCH(int, times);
    QFETCH(int, coreAnswer);
    QFETCH(QString, thenRefuses);
    QFETCH(bool, keepsOldNumber);
    QFETCH(QStringList, notes);
    DeviceDialogSite site(0);
    const int64_t monitor = site.devices["monitor"];
    site.host.NumberDevice(monitor, "3#2#101#0", ZrSdk::EM_SIPDEV_KRU);
    const int64_t room = site.RoomId("3#2", "101");
    site.host.PlaceDevice(monitor, room, CorvModel::EM_NODE_ROOM);
    site.fx.Reload();

    QVERIFY(site.WithEditDialog(0, [&] {
        QVERIFY(site.ChooseRoom("102"));
        site.Type("lineEditNum2", "3");
        QCOMPARE(site.Number(), QString("3#2#102#3"));
        if (!operation.isEmpty())
            Store()->FailOperation(operation.toStdString(), times);
        if (coreAnswer)
            HostFixture::Sip()->ScriptAddAnswer(coreAnswer, 2);
        if (!thenRefuses.isEmpty())
            Store()->FailOperation(thenRefuses.toStdString(), 1, 1);
        QVERIFY(!site.PressSave());
        QVERIFY(site.Dialog()->IsFrameOpen());
    }));
    QCOMPARE(Notes(), notes);
    QVERIFY(!CoreHolds("3#2#102#3"));
    const QStringList rows = Rows(site.fx);
    if (keepsOldNumber) {
        QCOMPARE(CoreNumberOf(monitor), std::string("3#2#101#0"));
        const CorvModel::VIDevNumInfo stored = StoredOf(monitor);
        QCOMPARE(stored.sipNumber, std::string("3#2#101#0"));
        QCOMPARE(stored.devType, int(ZrSdk::EM_SIPDEV_KRU));
        QCOMPARE(stored.sipPassword, std::string("sip123"));
        QCOMPARE(site.fx.Numbers().Column(DialColNumber), QStringList{"3#2#101#0"});
        QCOMPARE(NodesOf(monitor), (std::vector<std::pair<int64_t, int>>{{room, CorvModel::EM_NODE_ROOM}}));
    } else {
        QVERIFY(!CoreHolds("3#2#101#0"));
        QCOMPARE(StoredOf(monitor).devId, int64_t(-1));
        QCOMPARE(site.fx.Page()->NumberCount(), 0);
    }
    VERIFY_ROWS_IN_STEP(site.fx);
    site.fx.Reload();
    QCOMPARE(Rows(site.fx), rows);
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
}

void TestDialRefusals::undoneSaveKeepsTheReplacedRecords_data()
{
    QTest::addColumn<bool>("edit");   // the device numbered already, its number changed; else added
    QTest::addColumn<QString>("undone");
    QTest::addColumn<QString>("done");   // the notice of the save that stands; empty none
    QTest::newRow("add") << false << "The device could not be placed in the organization." << "";
    QTest::newRow("edit") << true << "The device could not be placed in the organization; the edit was undone."
                          << "edit is succeed";
}

// A record at the device's address gives way to its new number only once
// the save stands: a save undone because the organization refused the
// device leaves it at the SIP core, in the store and listed; the next save
// that stands takes its place.
void TestDialRefusals::undoneSaveKeepsTheReplacedRecords()
{
    QFETCH(bool, edit);
    QFETCH(QString, undone);
    QFETCH(QString, done);
    DeviceDialogSite site(0);
    DialPageFixture& fx = site.fx;
    const int64_t gate = site.host.AddDoorStation("Gate", "10.0.9.5");
    QStringList before;
    if (edit) {
        site.host.NumberDevice(gate, "5#2#8001", ZrSdk::EM_SIPDEV_KDU);
        site.host.PlaceDevice(gate, site.UnitId("5", "2"), CorvModel::EM_NODE_UNIT);
        before << "10.0.9.5 Gate 5#2#8001";
    }
    fx.AddUnbound("5#2#8003", "10.0.9.5");
    before << "10.0.9.5 Unbound 5#2#8003 5#2#8003";
    fx.Reload();
    QCOMPARE(Rows(fx), before);

    auto save = [&](bool placementRefused) {
        auto body = [&] {
            if (!edit) {
                QVERIFY(site.PickDevice(gate));
                QVERIFY(site.ChooseRoomNode("5#2"));
            }
            site.Type("lineEditNum1", "12");
            QCOMPARE(site.Number(), QString("5#2#8012"));
            if (placementRefused)
                Store()->FailOperation("InsertOneDevice");
            QCOMPARE(site.PressSave(), !placementRefused);
        };
        QVERIFY(edit ? site.WithEditDialog(Rows(fx).indexOf("10.0.9.5 Gate 5#2#8001"), body)
                     : site.WithAddDialog(body));
    };
    save(true);
    QCOMPARE(Notes(), QStringList{undone});
    QVERIFY(CoreHolds("5#2#8003"));
    QVERIFY(!CoreHolds("5#2#8012"));
    QCOMPARE(CoreNumberOf(gate), edit ? std::string("5#2#8001") : std::string());
    // An undone edit stores the old number anew: its entry may come last.
    auto sortedRows = [&] {
        QStringList rows = Rows(fx);
        rows.sort();
        return rows;
    };
    QCOMPARE(sortedRows(), before);
    VERIFY_ROWS_IN_STEP(fx);
    const QStringList shown = Rows(fx);
    fx.Reload();
    QCOMPARE(Rows(fx), shown);

    KxGUI::KxMessageNotify::GetInstance()->Clear();
    save(false);
    QCOMPARE(Notes(), done.isEmpty() ? QStringList() : QStringList{done});
    QVERIFY(!CoreHolds("5#2#8003"));
    QCOMPARE(CoreNumberOf(gate), std::string("5#2#8012"));
    QCOMPARE(Rows(fx), QStringList{"10.0.9.5 Gate 5#2#8012"});
    fx.Reload();
    QCOMPARE(Rows(fx), QStringList{"10.0.9.5 Gate 5#2#8012"});
    QCOMPARE(NodesOf(gate), (std::vector<std::pair<int64_t, int>>{{site.UnitId("5", "2"), CorvModel::EM_NODE_UNIT}}));
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
}

void TestDialRefusals::mergeThenReload_data()
{
    QTest::addColumn<QStringList>("unbound");   // numbers of the records at the device's address
    QTest::addColumn<bool>("storeKeepsThem");   // the store refuses to remove them
    QTest::newRow("one record") << QStringList{"1#1#8003"} << false;
    QTest::newRow("two records") << QStringList{"1#1#8003", "1#1#8005"} << false;
    QTest::newRow("the store keeps the record") << QStringList{"1#1#8003"} << true;
}

// A device numbered at the address of listed records (here bound to no
// device) takes their place: their numbers leave the SIP core and their
// records the store, so the table and the next reload agree. A record the
// store keeps stays listed, beside the new number.
void TestDialRefusals::mergeThenReload()
{
    QFETCH(QStringList, unbound);
    QFETCH(bool, storeKeepsThem);
    DeviceDialogSite site(0);
    DialPageFixture& fx = site.fx;
    fx.AddMonitors(1);
    for (const QString& number : unbound)
        fx.AddUnbound(number.toStdString(), "10.0.9.5");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#1009", "10.0.9.6", false, "Last");
    fx.Reload();
    const int64_t dev = site.host.AddDoorStation("Gate", "10.0.9.5");
    if (storeKeepsThem)
        Store()->FailOperation("DeleteUnboundDevNum", -1);

    QVERIFY(fx.Page()->AddDevNum(dev, "1#1#8004", ZrSdk::EM_SIPDEV_KDU, "sip-1"));
    fx.Page()->RenumberRows();

    const QStringList expected = MergedRows(storeKeepsThem, "1#1#8004");
    QCOMPARE(Rows(fx), expected);
    QCOMPARE(Notes(), MergeNotes(storeKeepsThem));
    VERIFY_ROWS_IN_STEP(fx);
    for (const QString& number : unbound)
        QCOMPARE(CoreHolds(number.toStdString()), storeKeepsThem);
    QCOMPARE(CoreNumberOf(dev), std::string("1#1#8004"));

    Store()->ClearFailures();
    fx.Reload();
    QCOMPARE(Rows(fx), expected);
    VERIFY_ROWS_IN_STEP(fx);
}

void TestDialRefusals::reportMergeThenReload_data()
{
    QTest::addColumn<QStringList>("unbound");   // numbers of the records at the reported address
    QTest::addColumn<bool>("storeKeepsThem");   // the store refuses to remove them
    QTest::addColumn<QString>("reported");      // the number the host reports
    QTest::newRow("one record") << QStringList{"1#1#8003"} << false << "1#1#8004";
    QTest::newRow("two records") << QStringList{"1#1#8003", "1#1#8005"} << false << "1#1#8004";
    QTest::newRow("the store keeps the record") << QStringList{"1#1#8003"} << true << "1#1#8004";
    QTest::newRow("the record had the reported number") << QStringList{"1#1#8004"} << false << "1#1#8004";
}

// An imported entry the host reports at the address of listed records takes
// their place as a number given on the page does: their records leave the
// store and their numbers the SIP core (the reported number stays there, for
// the new device), so the table and the next reload agree.
void TestDialRefusals::reportMergeThenReload()
{
    QFETCH(QStringList, unbound);
    QFETCH(bool, storeKeepsThem);
    QFETCH(QString, reported);
    DialPageFixture fx(0);
    fx.AddMonitors(1);
    for (const QString& number : unbound)
        fx.AddUnbound(number.toStdString(), "10.0.9.5");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#1009", "10.0.9.6", false, "Last");
    fx.Reload();
    if (storeKeepsThem)
        Store()->FailOperation("DeleteUnboundDevNum", -1);

    // The host's side of an import: the pool to the dial register, the device
    // added; the register stores the record, gives the core its number and
    // reports it to the page.
    CorvModel::VIDevNumInfo e;
    e.sipNumber = reported.toStdString();
    e.ip = "10.0.9.5";
    e.port = 8000;
    e.name = "Gate";
    e.devType = ZrSdk::EM_SIPDEV_KDU;
    e.sipPassword = "sip-1";
    e.loginUser = "admin";
    e.loginPassword = "login-1";
    HostFixture::DialRegister()->SetReportDelayMs(0);
    DialRegisterSipManager::GetInstance()->SetDialDevNumInfo({e});
    const int64_t dev = CorvLogic::HostDeviceManager()->AddDevice(1, e.name, e.ip, e.port, e.loginUser,
                                                                 e.loginPassword, e.addFlag1, e.addFlag2);
    QVERIFY(dev >= 0);
    QVERIFY(HostFixture::WaitHostIdle());
    auto reportedListed = [&] {
        for (int i = 0; i < fx.Page()->NumberCount(); ++i)
            if (fx.Page()->NumberAt(i).devId == dev)
                return true;
        return false;
    };
    QTRY_VERIFY(reportedListed());

    const QStringList expected = MergedRows(storeKeepsThem, reported);
    QCOMPARE(Rows(fx), expected);
    QCOMPARE(Notes(), MergeNotes(storeKeepsThem));
    VERIFY_ROWS_IN_STEP(fx);
    for (const QString& number : unbound)
        if (number != reported)
            QCOMPARE(CoreHolds(number.toStdString()), storeKeepsThem);
    QCOMPARE(CoreNumberOf(dev), reported.toStdString());

    Store()->ClearFailures();
    fx.Reload();
    QCOMPARE(Rows(fx), expected);
    VERIFY_ROWS_IN_STEP(fx);
}

QTEST_MAIN(TestDialRefusals)
#include "tst_dialrefusals.moc"
