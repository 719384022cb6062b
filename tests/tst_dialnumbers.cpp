// The number operations of the "Dial Manager" page: adding and changing a
// number with the exact SIP core requests, the stored records, the dial
// register and the organization; the edit refusals; the merge by address.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"
#include "PluginApiTable.h"
#include "WidgetDriver.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/QPageComponent.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

#include <set>

using namespace VIntercomConfigUI;
using namespace DialTestUtil;
using KxGUI::KxMessageBox;
using ZrSdk::tagSIP_NUMADNDEV_INFO;

// Each test builds its own page with Make(), acts on it, then compares what the SIP core, the
// store, the dial register, the host's devices and the table hold, as far as the case concerns
// them. A slot ending in _data feeds the slot of the same name, which Qt Test runs once per row.
// ModifyDevNum takes no row or device: it works on the entry opened beforehand, so the edit tests
// call OpenForEditing first.
class TestDialNumbers : public DialPageTest
{
    Q_OBJECT

private slots:
    void addSendsTheRequestAndTellsTheRegister_data();
    void addSendsTheRequestAndTellsTheRegister();
    void addRefused_data();
    void addRefused();
    void addMergesAnEntryOfTheSameAddressInPlace();
    void modifyWithoutChange();
    void modifyNumberKindOrPassword_data();
    void modifyNumberKindOrPassword();
    void modifyToATakenNumber();
    void modifyNameOnly();
    void modifyReAddFailureRestoresTheOldNumber_data();
    void modifyReAddFailureRestoresTheOldNumber();
    void modifyFindsTheEditedEntryAfterTheListChanged();
    void editRefused_data();
    void editRefused();
    void mergeMapByAddress();
};

// --- adding -----------------------------------------------------------------------

void TestDialNumbers::addSendsTheRequestAndTellsTheRegister_data()
{
    // The kind told to the dial register is a column of its own because it is not always the kind
    // of the number: villa (4) and apartment (6) are passed on as 0, while fence (2) and 2nd
    // confirm (5) keep their own value although they use the same SetKDUInfoEx call.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("registerCall");
    QTest::addColumn<int>("registerKind");
    QTest::addColumn<QString>("kindText");
    QTest::newRow("KDU") << 0 << "SetKDUInfoEx" << 0 << "KDU";
    QTest::newRow("KRU") << 1 << "SetKRUInfoEx" << 1 << "KRU";
    QTest::newRow("fence") << 2 << "SetKDUInfoEx" << 2 << "FENCE";
    QTest::newRow("KMU") << 3 << "SetKMUInfoEx" << 3 << "KMU";
    QTest::newRow("villa") << 4 << "SetKDUInfoEx" << 0 << "VILLA";
    QTest::newRow("2nd confirm") << 5 << "SetKDUInfoEx" << 5 << "2nd Confirm";
    QTest::newRow("apartment") << 6 << "SetKDUInfoEx" << 0 << "Apartment KDU";
    // An empty call name means that only SetVDPInfo is expected. The -1 is never compared, as the
    // check of the second call is skipped for this row.
    QTest::newRow("no kind") << 8 << "" << -1 << "Unknown";
}

void TestDialNumbers::addSendsTheRequestAndTellsTheRegister()
{
    QFETCH(int, kind);
    QFETCH(QString, registerCall);
    QFETCH(int, registerKind);
    QFETCH(QString, kindText);
    DialPageFixture& fx = Make();
    fx.AddMonitors(2);
    const int64_t dev = fx.Host().AddDoorStation("Gate", "10.0.9.5");
    // Taken after the monitors and the station are set up, so that the single call expected below
    // is the one AddDevNum sends.
    const size_t mark = CoreMark();

    QVERIFY(fx.Page()->AddDevNum(dev, "1#1#8003", kind, "sip-1"));
    fx.Page()->RenumberRows();   // as the add dialog does

    const auto calls = CoreCallsSince(mark);
    QCOMPARE(int(calls.size()), 1);
    VerifyRequest(calls[0], ZrSdk::EM_SIPNUM_ADD, "1#1#8003", kind, "sip-1", "10.0.9.5", dev, 1);
    const CorvModel::VIDevNumInfo stored = StoredOf(dev);
    QCOMPARE(stored.sipNumber, std::string("1#1#8003"));
    QCOMPARE(stored.devType, kind);
    QCOMPARE(stored.sipPassword, std::string("sip-1"));
    QCOMPARE(stored.name, std::string("Gate"));
    // Adding a number does not count as registering it: the stored flag stays false, and the row
    // shows "Unregistered" for the same reason.
    QVERIFY(!stored.sipRegistered);

    const auto reg = HostFixture::DialRegister()->Calls();
    // The order matters as well as the count: SetVDPInfo comes first for every kind, then the call
    // for the kind. The KMU row, for example, expects SetVDPInfo and then SetKMUInfoEx with kind
    // 3.
    QCOMPARE(int(reg.size()), registerCall.isEmpty() ? 1 : 2);
    QCOMPARE(reg[0].op, std::string("SetVDPInfo"));
    QCOMPARE(reg[0].devId, dev);
    QCOMPARE(reg[0].number, std::string("1#1#8003"));
    QCOMPARE(reg[0].password, std::string("sip-1"));
    if (!registerCall.isEmpty()) {
        QCOMPARE(QString::fromStdString(reg[1].op), registerCall);
        QCOMPARE(reg[1].kind, registerKind);
        QCOMPARE(reg[1].number, std::string("1#1#8003"));
    }

    // The two monitors hold source rows 0 and 1, so the added number is expected at row 2, the end
    // of the list.
    TableDriver t = fx.Numbers();
    QCOMPARE(t.Source()->rowCount(), 3);
    QCOMPARE(t.Source()->index(2, DialColNumber).data().toString(), QString("1#1#8003"));
    QCOMPARE(t.Source()->index(2, DialColKind).data().toString(), kindText);
    QCOMPARE(t.Source()->index(2, DialColSipStatus).data().toString(), QString("Unregistered"));
    VERIFY_ROWS_IN_STEP(fx);
    QVERIFY(Notes().isEmpty());
    // Device references the page takes from the host have to be given back; one kept past the add
    // would leave this count above zero.
    QCOMPARE(fx.Host().LiveDeviceReferences(), 0);
}

void TestDialNumbers::addRefused_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("note");
    QTest::newRow("number exists") << "number" << "SIP number already exists";
    QTest::newRow("device has a number") << "device" << "The device has a number";
    // An empty note stands for a refusal without any message: the caller learns of it only from
    // the false that AddDevNum returns.
    QTest::newRow("unknown device") << "unknown" << "";
    QTest::newRow("no device manager") << "no manager" << "";
}

void TestDialNumbers::addRefused()
{
    QFETCH(QString, why);
    QFETCH(QString, note);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> monitors = fx.AddMonitors(2);
    int64_t dev = fx.Host().AddDoorStation("Gate", "10.0.9.5");
    std::string number = "1#1#8003";
    // The device itself is new and has no number here, so the number alone is the reason for the
    // refusal.
    if (why == "number")
        number = "1#1#1001";   // the first monitor's
    if (why == "device") {
        // Numbered at the core by another host client, not listed here.
        tagSIP_NUMADNDEV_INFO other;
        other.number = "1#1#8009";
        other.devId = dev;
        ZrSdk::CVideoIntercomServerCore::Instance(0)->OperateOneSipDev(other);
    }
    if (why == "unknown")
        dev = 999;
    if (why == "no manager")
        PluginApiTable::deviceManager = nullptr;
    // Counted after the setup of the case, so that the comparison below shows only what the
    // refused add itself would have stored.
    const size_t storedBefore = Stored().size();

    QVERIFY(!fx.Page()->AddDevNum(dev, number, ZrSdk::EM_SIPDEV_KDU, "sip-1"));

    QCOMPARE(Notes(), note.isEmpty() ? QStringList() : QStringList{note});
    QCOMPARE(Stored().size(), storedBefore);
    // A refused add must stop before the dial register is told; otherwise the register would know
    // a number that the list does not have.
    QVERIFY(HostFixture::DialRegister()->Calls().empty());
    // Still the two monitors, also in the "device" case: the number given at the core by the other
    // client does not enter the list through the refused add.
    QCOMPARE(fx.Page()->NumberCount(), 2);
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(fx.Host().LiveDeviceReferences(), 0);
}

// An entry of the device's address (here one bound to no device) takes the
// new number in its own row; no second row appears.
void TestDialNumbers::addMergesAnEntryOfTheSameAddressInPlace()
{
    DialPageFixture& fx = Make();
    fx.AddMonitors(1);
    fx.AddUnbound("1#1#8003", "10.0.9.5");
    // The unbound entry was made after the page, so the page has to load again to list it. The
    // station is created only afterwards, which leaves row 1 bound to no device until AddDevNum
    // meets it by its address.
    fx.Reload();
    QCOMPARE(fx.Page()->NumberCount(), 2);
    const int64_t dev = fx.Host().AddDoorStation("Gate", "10.0.9.5");

    QVERIFY(fx.Page()->AddDevNum(dev, "1#1#8004", ZrSdk::EM_SIPDEV_KDU, "sip-1"));

    QCOMPARE(fx.Page()->NumberCount(), 2);
    QCOMPARE(fx.Page()->NumberAt(1).devId, dev);
    QCOMPARE(fx.Page()->NumberAt(1).sipNumber, std::string("1#1#8004"));
    // Row 1 held 1#1#8003 and now shows 1#1#8004, with the name and kind of the new device. Had
    // the add appended instead, there would be three rows and the old number would still be
    // listed.
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1001", "1#1#8004"}));
    QCOMPARE(fx.Numbers().Column(DialColName), (QStringList{"Indoor 0", "Gate"}));
    QCOMPARE(fx.Numbers().Column(DialColKind), (QStringList{"KRU", "KDU"}));
    VERIFY_ROWS_IN_STEP(fx);
}

// --- changing ---------------------------------------------------------------------

void TestDialNumbers::modifyWithoutChange()
{
    DialPageFixture& fx = Make();
    fx.AddMonitors(3);
    // A copy, so that the last check compares with the values from before the edit and not with
    // whatever the list holds by then.
    const CorvModel::VIDevNumInfo entry = fx.Page()->NumberAt(1);
    QVERIFY(OpenForEditing(fx.Numbers(), 1));
    const size_t mark = CoreMark();

    // All four values are handed back as they were. The edit still answers true and tells its
    // success, but asks nothing of the core and changes nothing at the host.
    QVERIFY(fx.Page()->ModifyDevNum(entry.name, entry.sipNumber, entry.devType, entry.sipPassword));

    QCOMPARE(Notes(), QStringList{"edit is succeed"});
    QVERIFY(CoreCallsSince(mark).empty());
    QVERIFY(HostFixture::Devices()->Calls().empty());
    QCOMPARE(fx.Page()->NumberAt(1).sipNumber, entry.sipNumber);
}

void TestDialNumbers::modifyNumberKindOrPassword_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("password");
    // The first monitor starts with number 1#1#1001, kind 1 and password sip123; each row changes
    // exactly one of the three.
    QTest::newRow("number") << "1#1#2001" << 1 << "sip123";
    QTest::newRow("kind") << "1#1#1001" << 5 << "sip123";
    QTest::newRow("password only") << "1#1#1001" << 1 << "new-pw";
}

// The number is deleted and added again: the entry moves to the last row.
void TestDialNumbers::modifyNumberKindOrPassword()
{
    QFETCH(QString, number);
    QFETCH(int, kind);
    QFETCH(QString, password);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(3);
    QVERIFY(OpenForEditing(fx.Numbers(), 0));
    const size_t mark = CoreMark();

    QVERIFY(fx.Page()->ModifyDevNum("Indoor 0", number.toStdString(), kind, password.toStdString()));

    const auto calls = CoreCallsSince(mark);
    // Only a changed number is looked up first, to learn whether it is taken. With the same number
    // the lookup would find the device's own entry, so the "kind" and "password only" rows expect
    // two requests, delete and add, instead of three.
    const bool newNumber = number != "1#1#1001";
    QCOMPARE(int(calls.size()), newNumber ? 3 : 2);
    size_t c = 0;
    if (newNumber)
        VerifyRequest(calls[c++], ZrSdk::EM_SIPNUM_QUERY, number.toStdString(), ZrSdk::EM_SIPDEV_NONE, "", "", 0, 0);
    // The deletion names the device and leaves the number empty; the addition that follows carries
    // the full new data, including the device's address.
    VerifyRequest(calls[c++], ZrSdk::EM_SIPNUM_DELETE, "", ZrSdk::EM_SIPDEV_NONE, "", "", ids[0], 1);
    VerifyRequest(calls[c++], ZrSdk::EM_SIPNUM_ADD, number.toStdString(), kind, password.toStdString(), "10.1.0.1",
                  ids[0], 1);
    QCOMPARE(StoredOf(ids[0]).sipNumber, number.toStdString());
    QCOMPARE(StoredOf(ids[0]).devType, kind);
    QCOMPARE(StoredOf(ids[0]).sipPassword, password.toStdString());
    QCOMPARE(CoreNumberOf(ids[0]), number.toStdString());
    // The device was in row 0 of three. Its entry is taken out and appended, which makes it row 2
    // and moves the other two up, even when the number itself stays 1#1#1001.
    QCOMPARE(fx.Page()->NumberAt(2).devId, ids[0]);
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1002", "1#1#1003", number}));
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(Notes(), QStringList{"edit is succeed"});
    QCOMPARE(fx.Host().LiveDeviceReferences(), 0);
}

void TestDialNumbers::modifyToATakenNumber()
{
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(3);
    QVERIFY(OpenForEditing(fx.Numbers(), 0));
    const size_t mark = CoreMark();

    QVERIFY(!fx.Page()->ModifyDevNum("Indoor 0", "1#1#1003", 1, "sip123"));

    QCOMPARE(Notes(), QStringList{"SIP number already exists"});
    const auto calls = CoreCallsSince(mark);
    // The query has to come before the deletion. As it finds 1#1#1003 in use, nothing more is sent
    // and the device keeps its old number, so there is nothing to restore.
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].operate, int(ZrSdk::EM_SIPNUM_QUERY));
    QCOMPARE(CoreNumberOf(ids[0]), std::string("1#1#1001"));
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1001", "1#1#1002", "1#1#1003"}));
}

void TestDialNumbers::modifyNameOnly()
{
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(2);
    QVERIFY(OpenForEditing(fx.Numbers(), 1));
    const size_t mark = CoreMark();

    QVERIFY(fx.Page()->ModifyDevNum("Hall monitor", "1#1#1002", 1, "sip123"));

    // The name is no part of the number at the core, so a changed name alone must not delete and
    // add the number; the entry also keeps its row.
    QVERIFY(CoreCallsSince(mark).empty());
    // ModifyDevice takes the whole device record and not just the name. The address, port, user
    // and password must therefore be passed on as they were, or renaming a device would change its
    // login too.
    const auto calls = HostFixture::Devices()->Calls();
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].op, std::string("ModifyDevice"));
    QCOMPARE(calls[0].devId, ids[1]);
    QCOMPARE(calls[0].name, std::string("Hall monitor"));
    QCOMPARE(calls[0].ip, std::string("10.1.0.2"));
    QCOMPARE(calls[0].port, 8000);
    QCOMPARE(calls[0].user, std::string("admin"));
    QCOMPARE(calls[0].password, std::string("pw-10.1.0.2"));
    QCOMPARE(calls[0].flag1, 1);
    QCOMPARE(calls[0].flag2, 0);
    // The host's device-modified event brings the name to the list.
    QCOMPARE(fx.Page()->NumberAt(1).name, std::string("Indoor 1"));
    QCOMPARE(Notes(), QStringList{"edit is succeed"});
    QCOMPARE(fx.Host().LiveDeviceReferences(), 0);
}

void TestDialNumbers::modifyReAddFailureRestoresTheOldNumber_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QStringList>("notes");
    // Names the number the device had before the edit, that of the second monitor, and not the
    // refused 1#1#2002.
    const QString kept = QStringLiteral("The number could not be changed; the device keeps the number 1#1#1002.");
    // When the core refuses the add, its reason is told first and the kept number second. In the
    // "device gone" row only the second message is expected.
    QTest::newRow("answer 1") << "1" << QStringList{"SIP number already exists", kept};
    QTest::newRow("answer 3") << "3" << QStringList{"The device has a number", kept};
    QTest::newRow("device gone") << "gone" << QStringList{kept};
}

// The old number is deleted before the new one is added; when the add fails
// the old number, kind and password come back at the core, in the store, in
// the organization and in their own row, and the edit answers false.
void TestDialNumbers::modifyReAddFailureRestoresTheOldNumber()
{
    QFETCH(QString, failure);
    QFETCH(QStringList, notes);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(3);
    const int64_t park = fx.Host().AddPark();
    const int64_t building = fx.Host().AddBuilding("1", park);
    const int64_t unit = fx.Host().AddUnit(building, "1");
    const int64_t room = fx.Host().AddRoom(unit, CorvModel::EM_NODE_UNIT, "1002");
    // The device is put into a room so that the test can see its place in the organization
    // survive: deleting the old number must not leave the room without the device once the number
    // is back.
    fx.Host().PlaceDevice(ids[1], room, CorvModel::EM_NODE_ROOM);
    QVERIFY(OpenForEditing(fx.Numbers(), 1));
    // The failure is set up only once the entry is open, so that it meets the edit and not the
    // opening. A scripted answer is meant for the add of the new number alone, as the add that
    // restores the old one has to succeed for the checks below.
    if (failure == "gone")
        HostFixture::Devices()->RemoveDevice(ids[1], false);
    else
        HostFixture::Sip()->ScriptAddAnswer(failure.toInt());

    QVERIFY(!fx.Page()->ModifyDevNum("Indoor 1", "1#1#2002", 5, "new-pw"));

    QCOMPARE(Notes(), notes);
    QCOMPARE(CoreNumberOf(ids[1]), std::string("1#1#1002"));
    // CoreNumberOf looks from the device to its number; this query goes the other way. It also
    // brings back the kind, which must be the old KRU and not the 5 that the edit asked for.
    tagSIP_NUMADNDEV_INFO query;
    query.number = "1#1#1002";
    query.operate = ZrSdk::EM_SIPNUM_QUERY;
    QCOMPARE(ZrSdk::CVideoIntercomServerCore::Instance(0)->OperateOneSipDev(query), 0);
    QCOMPARE(query.type, int(ZrSdk::EM_SIPDEV_KRU));
    const CorvModel::VIDevNumInfo stored = StoredOf(ids[1]);
    QCOMPARE(stored.sipNumber, std::string("1#1#1002"));
    QCOMPARE(stored.devType, int(ZrSdk::EM_SIPDEV_KRU));
    QCOMPARE(stored.sipPassword, std::string("sip123"));
    QVERIFY(HostFixture::Store()->ExistDevice(ids[1], room, CorvModel::EM_NODE_ROOM));
    // Unlike a successful change, which moves the entry to the last row, the restored entry stays
    // in row 1.
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1001", "1#1#1002", "1#1#1003"}));
    QCOMPARE(fx.Page()->NumberAt(1).devId, ids[1]);
    VERIFY_ROWS_IN_STEP(fx);
    QCOMPARE(fx.Host().LiveDeviceReferences(), 0);
}

// The entry opened for editing is found again by its device when entries
// above it went while the dialog was open; when it went itself the edit is
// refused.
void TestDialNumbers::modifyFindsTheEditedEntryAfterTheListChanged()
{
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(4);
    // Row 2 is 1#1#1003. Deleting row 0 moves it to row 1 and puts 1#1#1004 into row 2, so an edit
    // that trusted the remembered row would change the wrong device.
    QVERIFY(OpenForEditing(fx.Numbers(), 2));
    fx.Page()->DeleteDevNum(0);
    fx.Page()->RenumberRows();

    QVERIFY(fx.Page()->ModifyDevNum("Indoor 2", "1#1#2003", 1, "sip123"));

    QCOMPARE(CoreNumberOf(ids[2]), std::string("1#1#2003"));
    // The device now in the remembered row is untouched. The edited entry ends up last because its
    // number changed.
    QCOMPARE(CoreNumberOf(ids[3]), std::string("1#1#1004"));
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1002", "1#1#1004", "1#1#2003"}));
    VERIFY_ROWS_IN_STEP(fx);

    // Second part: the opened entry, 1#1#1002 in row 0, is itself deleted. The entry that moves
    // into its row must not be edited in its place.
    QVERIFY(OpenForEditing(fx.Numbers(), 0));
    fx.Page()->DeleteDevNum(0);
    fx.Page()->RenumberRows();
    // The successful edit above left its message; without clearing it the last check could not
    // tell that the refused edit says nothing.
    KxGUI::KxMessageNotify::GetInstance()->Clear();
    const size_t mark = CoreMark();
    QVERIFY(!fx.Page()->ModifyDevNum("Indoor 1", "1#1#2002", 1, "sip123"));
    QVERIFY(CoreCallsSince(mark).empty());
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1004", "1#1#2003"}));
    QVERIFY(Notes().isEmpty());
}

void TestDialNumbers::editRefused_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("note");
    QTest::newRow("call group") << "group" << "The device has been configured with a call group and cannot be edited";
    QTest::newRow("in a call") << "talk" << kInTalk;
}

void TestDialNumbers::editRefused()
{
    QFETCH(QString, why);
    QFETCH(QString, note);
    DialPageFixture& fx = Make();
    const int64_t kmu = fx.AddNumbered(ZrSdk::EM_SIPDEV_KMU, "888888101", "10.0.0.9");
    fx.Reload();
    if (why == "group") {
        ZrSdk::tagOPERATE_KMU_RULE_INFO rule;
        rule.name = "Building 1";
        rule.buildings = {"1"};
        // The rule refers to the device by its number, the same 888888101 that was given to the
        // entry above.
        rule.targetKeys = {"888888101"};
        ZrSdk::CVideoIntercomServerCore::Instance(0)->OperateKmuRule(rule);
    } else {
        HostFixture::Devices()->SetInTalk(kmu, true);
    }

    // The click itself goes through; the refusal shows in the note and in the fact that no entry
    // is open afterwards.
    QVERIFY(fx.Numbers().ClickButton(0, DialButtonModify));

    QCOMPARE(Notes(), QStringList{note});
    // Nothing was opened for editing.
    QVERIFY(!fx.Page()->ModifyDevNum("Guard", "888888102", 3, "sip123"));
    QCOMPARE(CoreNumberOf(kmu), std::string("888888101"));
    // A refused edit must not leave the page with its add button disabled.
    QVERIFY(fx.Button("btnAdd")->isEnabled());
}

void TestDialNumbers::mergeMapByAddress()
{
    DialPageFixture& fx = Make();
    // Fills only the device, address and number; the other fields keep their defaults, as the
    // result is judged by number and device alone.
    auto entry = [](int64_t dev, const std::string& ip, int port, const std::string& number) {
        CorvModel::VIDevNumInfo e;
        e.devId = dev;
        e.ip = ip;
        e.port = port;
        e.sipNumber = number;
        return e;
    };
    std::vector<CorvModel::VIDevNumInfo> dst{entry(-1, "10.0.0.1", 8000, "a"), entry(2, "10.0.0.2", 8000, "b"),
                                             entry(-1, "10.0.0.1", 8000, "c")};
    const std::vector<CorvModel::VIDevNumInfo> src{entry(7, "10.0.0.1", 8000, "x"), entry(8, "10.0.0.2", 8001, "y"),
                                                   entry(9, "10.0.0.2", 8001, "z")};
    const auto merged = fx.Page()->mergeMap(src, dst);
    QStringList numbers;
    for (const auto& e : dst)
        numbers << QString::fromStdString(e.sipNumber) + "/" + QString::number(e.devId);
    QCOMPARE(numbers, (QStringList{"x/7", "b/2", "x/7", "z/9"}));
    QCOMPARE(int(merged.size()), 4);
}

QTEST_MAIN(TestDialNumbers)
#include "tst_dialnumbers.moc"
