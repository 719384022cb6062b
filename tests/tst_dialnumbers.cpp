// The number operations of the "Dial Manager" page: adding, changing and
// deleting a number with the exact SIP core requests, the stored records, the
// dial register and the organization; the row and checked deletes.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "WidgetDriver.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxSPageProxyModel.h"
#include "systemcommon/QPageComponent.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include <functional>
#include <set>

using namespace VIntercomConfigUI;
using KxGUI::KxMessageBox;
using ZrSdk::tagSIP_NUMADNDEV_INFO;

namespace {

constexpr int kOk = KxMessageBox::Ok;
constexpr int kCancel = KxMessageBox::Cancel;
const QString kInTalk = QStringLiteral("The device is performing an intercom service, and the operation cannot be performed");

QStringList Notes()
{
    return KxGUI::KxMessageNotify::GetInstance()->Texts();
}

QStringList BoxTexts()
{
    QStringList texts;
    for (const KxMessageBox::Call& c : KxMessageBox::Calls())
        texts << c.text;
    return texts;
}

std::vector<CorvModel::VIDevNumInfo> Stored()
{
    std::vector<CorvModel::VIDevNumInfo> records;
    CorvModel::VideoTalkDataManager::GetInstance()->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum,
                                                                   records);
    return records;
}

// The stored record of a device; devId -1 when there is none.
CorvModel::VIDevNumInfo StoredOf(int64_t devId)
{
    for (const auto& r : Stored())
        if (r.devId == devId)
            return r;
    return CorvModel::VIDevNumInfo();
}

std::string CoreNumberOf(int64_t devId)
{
    std::string number;
    ZrSdk::CVideoIntercomServerCore::Instance(0)->GetNumForDevId(devId, number);
    return number;
}

// The SIP core calls made since `mark` (an earlier size of the record).
std::vector<tagSIP_NUMADNDEV_INFO> CoreCallsSince(size_t mark)
{
    const auto all = HostFixture::Sip()->SipDevCalls();
    return std::vector<tagSIP_NUMADNDEV_INFO>(all.begin() + long(std::min(mark, all.size())), all.end());
}

size_t CoreMark()
{
    return HostFixture::Sip()->SipDevCalls().size();
}

void VerifyRequest(const tagSIP_NUMADNDEV_INFO& r, int operate, const std::string& number, int type,
                   const std::string& password, const std::string& ip, int64_t devId, int changeFlag)
{
    QCOMPARE(r.operate, operate);
    QCOMPARE(r.number, number);
    QCOMPARE(r.type, type);
    QCOMPARE(r.password, password);
    QCOMPARE(r.ip, ip);
    QCOMPARE(r.devId, devId);
    QCOMPARE(int(r.reserved), 0);
    QCOMPARE(int(r.changeFlag), changeFlag);
}

// Runs `probe` at every turn of the event loop from now on (posted again
// after each run) until the returned flag is cleared.
std::shared_ptr<bool> EveryYield(QObject* context, std::function<void()> probe)
{
    auto on = std::make_shared<bool>(true);
    auto step = std::make_shared<std::function<void()>>();
    *step = [context, on, probe, step] {
        if (!*on)
            return;
        probe();
        QMetaObject::invokeMethod(context, [step] { (*step)(); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(context, [step] { (*step)(); }, Qt::QueuedConnection);
    return on;
}

bool IsBox(QWidget* w, const QString& text)
{
    auto* box = qobject_cast<QMessageBox*>(w);
    return box && box->text() == text;
}

} // namespace

class TestDialNumbers : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        KxMessageBox::SetScriptMode(true);
        m_fx.reset();
    }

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
    void rowDelete_data();
    void rowDelete();
    void rowDeleteOfADeviceInACall();
    void unboundDeleteRemovesThatRecordOnly();
    void removalWhileTheDeleteBoxIsOpen_data();
    void removalWhileTheDeleteBoxIsOpen();
    void pageDeletedWhileTheDeleteBoxIsOpen_data();
    void pageDeletedWhileTheDeleteBoxIsOpen();
    void checkedDeleteYieldsEvery50();
    void checkedDeleteRefused_data();
    void checkedDeleteRefused();
    void pageDeletedAtAYield();
    void tableOnlyRemovalKeepsTheListInStep();
    void mergeMapByAddress();

private:
    DialPageFixture& Make(int level = 0)
    {
        m_fx.reset(new DialPageFixture(level));
        return *m_fx;
    }
    // Ticks source rows through the view, page by page.
    void TickRows(const QList<int>& sourceRows)
    {
        TableDriver t = m_fx->Numbers();
        const int perPage = t.PageProxy()->itemsPerPage();
        for (int r : sourceRows) {
            t.GotoPage(r / perPage + 1);
            QVERIFY(t.TickRow(r % perPage));
        }
        t.GotoPage(1);
    }
    std::unique_ptr<DialPageFixture> m_fx;
};

// --- adding -----------------------------------------------------------------------

void TestDialNumbers::addSendsTheRequestAndTellsTheRegister_data()
{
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
    QVERIFY(!stored.sipRegistered);

    const auto reg = HostFixture::DialRegister()->Calls();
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

    TableDriver t = fx.Numbers();
    QCOMPARE(t.Source()->rowCount(), 3);
    QCOMPARE(t.Source()->index(2, DialColNumber).data().toString(), QString("1#1#8003"));
    QCOMPARE(t.Source()->index(2, DialColKind).data().toString(), kindText);
    QCOMPARE(t.Source()->index(2, DialColSipStatus).data().toString(), QString("Unregistered"));
    VERIFY_ROWS_IN_STEP(fx);
    QVERIFY(Notes().isEmpty());
    QCOMPARE(fx.Host().LiveDeviceReferences(), 0);
}

void TestDialNumbers::addRefused_data()
{
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("note");
    QTest::newRow("number exists") << "number" << "SIP number already exists";
    QTest::newRow("device has a number") << "device" << "The device has a number";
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
    const size_t storedBefore = Stored().size();

    QVERIFY(!fx.Page()->AddDevNum(dev, number, ZrSdk::EM_SIPDEV_KDU, "sip-1"));

    QCOMPARE(Notes(), note.isEmpty() ? QStringList() : QStringList{note});
    QCOMPARE(Stored().size(), storedBefore);
    QVERIFY(HostFixture::DialRegister()->Calls().empty());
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
    fx.Reload();
    QCOMPARE(fx.Page()->NumberCount(), 2);
    const int64_t dev = fx.Host().AddDoorStation("Gate", "10.0.9.5");

    QVERIFY(fx.Page()->AddDevNum(dev, "1#1#8004", ZrSdk::EM_SIPDEV_KDU, "sip-1"));

    QCOMPARE(fx.Page()->NumberCount(), 2);
    QCOMPARE(fx.Page()->NumberAt(1).devId, dev);
    QCOMPARE(fx.Page()->NumberAt(1).sipNumber, std::string("1#1#8004"));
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
    const CorvModel::VIDevNumInfo entry = fx.Page()->NumberAt(1);
    QVERIFY(fx.Numbers().ClickButton(1, DialButtonModify));
    const size_t mark = CoreMark();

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
    QVERIFY(fx.Numbers().ClickButton(0, DialButtonModify));
    const size_t mark = CoreMark();

    QVERIFY(fx.Page()->ModifyDevNum("Indoor 0", number.toStdString(), kind, password.toStdString()));

    const auto calls = CoreCallsSince(mark);
    const bool newNumber = number != "1#1#1001";
    QCOMPARE(int(calls.size()), newNumber ? 3 : 2);
    size_t c = 0;
    if (newNumber)
        VerifyRequest(calls[c++], ZrSdk::EM_SIPNUM_QUERY, number.toStdString(), ZrSdk::EM_SIPDEV_NONE, "", "", 0, 0);
    VerifyRequest(calls[c++], ZrSdk::EM_SIPNUM_DELETE, "", ZrSdk::EM_SIPDEV_NONE, "", "", ids[0], 1);
    VerifyRequest(calls[c++], ZrSdk::EM_SIPNUM_ADD, number.toStdString(), kind, password.toStdString(), "10.1.0.1",
                  ids[0], 1);
    QCOMPARE(StoredOf(ids[0]).sipNumber, number.toStdString());
    QCOMPARE(StoredOf(ids[0]).devType, kind);
    QCOMPARE(StoredOf(ids[0]).sipPassword, password.toStdString());
    QCOMPARE(CoreNumberOf(ids[0]), number.toStdString());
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
    QVERIFY(fx.Numbers().ClickButton(0, DialButtonModify));
    const size_t mark = CoreMark();

    QVERIFY(!fx.Page()->ModifyDevNum("Indoor 0", "1#1#1003", 1, "sip123"));

    QCOMPARE(Notes(), QStringList{"SIP number already exists"});
    const auto calls = CoreCallsSince(mark);
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].operate, int(ZrSdk::EM_SIPNUM_QUERY));
    QCOMPARE(CoreNumberOf(ids[0]), std::string("1#1#1001"));
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1001", "1#1#1002", "1#1#1003"}));
}

void TestDialNumbers::modifyNameOnly()
{
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(2);
    QVERIFY(fx.Numbers().ClickButton(1, DialButtonModify));
    const size_t mark = CoreMark();

    QVERIFY(fx.Page()->ModifyDevNum("Hall monitor", "1#1#1002", 1, "sip123"));

    QVERIFY(CoreCallsSince(mark).empty());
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
    const QString kept = QStringLiteral("The number could not be changed; the device keeps the number 1#1#1002.");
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
    fx.Host().PlaceDevice(ids[1], room, CorvModel::EM_NODE_ROOM);
    QVERIFY(fx.Numbers().ClickButton(1, DialButtonModify));
    if (failure == "gone")
        HostFixture::Devices()->RemoveDevice(ids[1], false);
    else
        HostFixture::Sip()->ScriptAddAnswer(failure.toInt());

    QVERIFY(!fx.Page()->ModifyDevNum("Indoor 1", "1#1#2002", 5, "new-pw"));

    QCOMPARE(Notes(), notes);
    QCOMPARE(CoreNumberOf(ids[1]), std::string("1#1#1002"));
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
    QVERIFY(fx.Numbers().ClickButton(2, DialButtonModify));
    fx.Page()->DeleteDevNum(0);
    fx.Page()->RenumberRows();

    QVERIFY(fx.Page()->ModifyDevNum("Indoor 2", "1#1#2003", 1, "sip123"));

    QCOMPARE(CoreNumberOf(ids[2]), std::string("1#1#2003"));
    QCOMPARE(CoreNumberOf(ids[3]), std::string("1#1#1004"));
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"1#1#1002", "1#1#1004", "1#1#2003"}));
    VERIFY_ROWS_IN_STEP(fx);

    QVERIFY(fx.Numbers().ClickButton(0, DialButtonModify));
    fx.Page()->DeleteDevNum(0);
    fx.Page()->RenumberRows();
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
        rule.targetKeys = {"888888101"};
        ZrSdk::CVideoIntercomServerCore::Instance(0)->OperateKmuRule(rule);
    } else {
        HostFixture::Devices()->SetInTalk(kmu, true);
    }

    QVERIFY(fx.Numbers().ClickButton(0, DialButtonModify));

    QCOMPARE(Notes(), QStringList{note});
    // Nothing was opened for editing.
    QVERIFY(!fx.Page()->ModifyDevNum("Guard", "888888102", 3, "sip123"));
    QCOMPARE(CoreNumberOf(kmu), std::string("888888101"));
    QVERIFY(fx.Button("btnAdd")->isEnabled());
}

// --- deleting -----------------------------------------------------------------------

void TestDialNumbers::rowDelete_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("confirmed") << kOk;
    QTest::newRow("cancelled") << kCancel;
}

void TestDialNumbers::rowDelete()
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

void TestDialNumbers::rowDeleteOfADeviceInACall()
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
void TestDialNumbers::unboundDeleteRemovesThatRecordOnly()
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

void TestDialNumbers::removalWhileTheDeleteBoxIsOpen_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("row delete") << false;
    QTest::newRow("checked delete") << true;
}

// While the real box is open, the number of row 0 goes (a queued removal of
// the host). The rows chosen move up; the delete must still hit them and
// never their neighbours.
void TestDialNumbers::removalWhileTheDeleteBoxIsOpen()
{
    QFETCH(bool, checked);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(5);
    if (checked)
        TickRows({2, 3});
    KxMessageBox::SetScriptMode(false);
    const bool ran = WidgetDriver::RunInModal(
        [&] {
            if (checked)
                QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
            else
                QVERIFY(fx.Numbers().ClickButton(2, DialButtonDelete));
        },
        [&](QWidget* modal) {
            fx.Page()->DeleteDevNum(0);
            fx.Page()->RenumberRows();
            modal->findChild<QAbstractButton*>("KxMessageBoxOk")->click();
        });
    KxMessageBox::SetScriptMode(true);
    QVERIFY(ran);
    const QStringList left = checked ? QStringList{"1#1#1002", "1#1#1005"} : QStringList{"1#1#1002", "1#1#1004", "1#1#1005"};
    QCOMPARE(fx.Numbers().Column(DialColNumber), left);
    QCOMPARE(CoreNumberOf(ids[1]), std::string("1#1#1002"));
    QCOMPARE(CoreNumberOf(ids[2]), std::string());
    QCOMPARE(CoreNumberOf(ids[3]).empty(), checked);
    QCOMPARE(int(Stored().size()), left.size());
    VERIFY_ROWS_IN_STEP(fx);
}

void TestDialNumbers::pageDeletedWhileTheDeleteBoxIsOpen_data()
{
    removalWhileTheDeleteBoxIsOpen_data();
}

// The host may delete the page while its box is open: the slot that opened
// it must not touch the page afterwards, nor delete anything.
void TestDialNumbers::pageDeletedWhileTheDeleteBoxIsOpen()
{
    QFETCH(bool, checked);
    DialPageFixture& fx = Make();
    fx.AddMonitors(3);
    if (checked)
        TickRows({1});
    KxMessageBox::SetScriptMode(false);
    const bool ran = WidgetDriver::RunInModal(
        [&] {
            if (checked)
                QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnDelete"));
            else
                QVERIFY(fx.Numbers().ClickButton(1, DialButtonDelete));
        },
        [&](QWidget* modal) {
            // Out of the page first: the stand-in's box would not survive its parent.
            modal->setParent(nullptr, Qt::Dialog);
            fx.DestroyPage();
            modal->findChild<QAbstractButton*>("KxMessageBoxOk")->click();
        },
        [](QWidget* w) { return IsBox(w, "Are you sure to deleteEX?"); });
    KxMessageBox::SetScriptMode(true);
    QVERIFY(ran);
    QVERIFY(!fx.Page());
    QCOMPARE(int(Stored().size()), 3);
    QCOMPARE(int(HostFixture::Sip()->Numbers().size()), 3);
}

// 120 of 150 rows checked (over all pages): the event loop runs after the
// 50th and the 100th deletion, with the list and the rows in step each time.
void TestDialNumbers::checkedDeleteYieldsEvery50()
{
    DialPageFixture& fx = Make();
    fx.AddMonitors(150);
    TableDriver t = fx.Numbers();
    QVERIFY(t.TickHeader());
    QList<int> keep;
    for (int r = 0; r < 150; r += 5)
        keep << r;
    TickRows(keep);   // untick every fifth row: 120 left checked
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

    QCOMPARE(atYield, (QList<int>{100, 50}));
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

void TestDialNumbers::checkedDeleteRefused_data()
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

void TestDialNumbers::checkedDeleteRefused()
{
    QFETCH(QString, why);
    QFETCH(QStringList, notes);
    QFETCH(QStringList, boxes);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(5);
    if (why != "none")
        TickRows({1, 3, 4});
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
void TestDialNumbers::pageDeletedAtAYield()
{
    DialPageFixture& fx = Make();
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
    QCOMPARE(int(Stored().size()), 70);
    QVERIFY(!KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
}

void TestDialNumbers::tableOnlyRemovalKeepsTheListInStep()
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

void TestDialNumbers::mergeMapByAddress()
{
    DialPageFixture& fx = Make();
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
