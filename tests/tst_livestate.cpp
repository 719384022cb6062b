// Live registration and device state on the "Dial Manager" page: the SIP
// core's notifications arriving from its own thread (mapped, ignored, with no
// payload), the kind a registered door station reports, the host's device
// deleted / online / modified events, the stand-in's devices registering by
// themselves, a storm of notifications, and the meta-types of the module's
// cross-thread signals.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"
#include "VIntercomConfigCenterWidget.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QtTest>

#include <thread>

using namespace VIntercomConfigUI;
using namespace DialTestUtil;

namespace {

// A door station of the sub-type numbered with kind correction allowed.
int64_t AddFixableDoor(HostFixture& host, const std::string& number, int kind, int subType, bool online = true)
{
    const int64_t id = host.AddDoorStation("Gate " + number, "10.3.0." + std::to_string(host.Devices()->DeviceIds().size() + 1),
                                           subType, online);
    // The number has to be stored first, since the record read back below is the one this call
    // writes. That record goes back with a single field changed. All of this happens in the store,
    // so a page has to reload before it sees the station.
    host.NumberDevice(id, number, kind);
    CorvModel::VIDevNumInfo record = StoredOf(id);
    record.typeFixEnable = 1;
    CorvModel::VideoTalkDataManager::GetInstance()->UpdateVIDevNum(record);
    return id;
}

// Stores a number that belongs to no device. With the id -1 such an entry can be tied to a device
// by its address alone, which is what the deletion tests turn on.
void WriteUnbound(const std::string& number, const std::string& ip)
{
    CorvModel::VIDevNumInfo record;
    record.devId = -1;
    record.sipNumber = number;
    record.ip = ip;
    record.port = 8000;
    record.name = "Unbound " + number;
    record.devType = ZrSdk::EM_SIPDEV_KRU;
    CorvModel::VideoTalkDataManager::GetInstance()->WriteVIDevNum(record);
}

} // namespace

class TestLiveState : public DialPageTest
{
    Q_OBJECT

private slots:
    void stateArrivesFromTheCoresThread();
    void notificationsTheCoreCannotMapOrDoesNotSend_data();
    void notificationsTheCoreCannotMapOrDoesNotSend();
    void kindFromTheDoorStationsSubType_data();
    void kindFromTheDoorStationsSubType();
    void aCorrectedKindIsStoredWithTheRegistration_data();
    void aCorrectedKindIsStoredWithTheRegistration();
    void deletedDevice_data();
    void deletedDevice();
    void deletedDeviceTheHostNoLongerDescribes();
    void onlineChanged();
    void modified_data();
    void modified();
    void hostEventsReachThePageThroughTheMainPage();
    void devicesRegisterByThemselves();
    void aStormOfNotifications();
    void crossThreadSignalsHaveRegisteredTypes();
};

void TestLiveState::stateArrivesFromTheCoresThread()
{
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(3);
    std::thread::id emittedOn;
    // A direct connection runs the lambda in the thread that emits. With the default connection it
    // would run in the page's thread, as the page is the context object, and the id would say
    // nothing about the core.
    connect(fx.Page(), &DialManager::sgnVIClientStateChanage, fx.Page(),
            [&] { emittedOn = std::this_thread::get_id(); }, Qt::DirectConnection);

    // 1#1#1002 is the second of the three monitors, so row 1 alone may change.
    QVERIFY(HostFixture::Sip()->SetRegistered("1#1#1002", true));
    QVERIFY(HostFixture::WaitHostIdle());

    // The id is a plain variable written on the core's thread, so it is read only after the wait
    // has returned.
    QCOMPARE(emittedOn, HostFixture::Sip()->ThreadId());
    QVERIFY(emittedOn != std::this_thread::get_id());
    QVERIFY(fx.Page()->NumberAt(1).sipRegistered);
    QCOMPARE(fx.Numbers().Column(DialColSipStatus), (QStringList{"Unregistered", "Registered", "Unregistered"}));
    // The stored record keeps its state: a notification is no write.
    QVERIFY(!StoredOf(ids[1]).sipRegistered);

    // The way back is checked as well: a page that only ever set the flag would pass the first
    // half.
    QVERIFY(HostFixture::Sip()->SetRegistered("1#1#1002", false));
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(fx.Numbers().Column(DialColSipStatus).at(1), QString("Unregistered"));
    VERIFY_ROWS_IN_STEP(fx);
}

// The strings pick a branch in the test below; "no user" is the one that falls through to the last
// else.
void TestLiveState::notificationsTheCoreCannotMapOrDoesNotSend_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("unknown number") << "unknown";
    QTest::newRow("kind 1") << "kind";
    QTest::newRow("no payload") << "null";
    QTest::newRow("no page") << "no user";
}

void TestLiveState::notificationsTheCoreCannotMapOrDoesNotSend()
{
    QFETCH(QString, what);
    DialPageFixture& fx = Make();
    fx.AddMonitors(2);
    // The spy tells a notification dropped before the signal from one the slot ignored afterwards:
    // in both cases the rows would stay as they are, but only the first leaves the count at 0.
    QSignalSpy emitted(fx.Page(), &DialManager::sgnVIClientStateChanage);
    // A complete notification for the first monitor. Each of the two direct calls below spoils one
    // thing in it, the payload or the page, so nothing else can be the reason that the status
    // stays "Unregistered".
    ZrSdk::tagSipRegisterNotify payload;
    payload.number = "1#1#1001";
    payload.registered = 1;
    ZrSdk::tagServerCallBackNotifyParam param;
    param.kind = ZrSdk::EM_SERVER_NOTIFY_REGISTER;
    param.data = &payload;

    if (what == "unknown") {
        HostFixture::Sip()->Notify("9#9#9999", true);
    } else if (what == "kind") {
        HostFixture::Sip()->NotifyKind(1);
    } else if (what == "null") {
        param.data = nullptr;
        // The callback is static and gets the page as its second argument, so the test can call it
        // in its own thread with arguments of its choice.
        DialManager::OnSipServerNotify(param, fx.Page());
    } else {
        DialManager::OnSipServerNotify(param, nullptr);
    }
    QVERIFY(HostFixture::WaitHostIdle());

    QCOMPARE(emitted.count(), 0);
    QCOMPARE(fx.Numbers().Column(DialColSipStatus), (QStringList{"Unregistered", "Unregistered"}));
}

// "stored" is the kind before the notification and "kind" the one expected after it. Sub-type 1
// gives 4, 4 gives 6 and 5 gives 5, while sub-type 2 gives 0, or 2 when the number begins with
// 99#09. Sub-type 3 gives no kind, so the stored one stays.
void TestLiveState::kindFromTheDoorStationsSubType_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("registered");
    QTest::addColumn<int>("kind");

    QTest::newRow("sub-type 2 is KDU") << "1#1#8001" << 2 << 2 << true << true << 0;
    QTest::newRow("sub-type 2 on 99#09 is FENCE") << "99#09#8001" << 0 << 2 << true << true << 2;
    QTest::newRow("villa") << "1#1#8002" << 0 << 1 << true << true << 4;
    QTest::newRow("apartment") << "1#8003" << 0 << 4 << true << true << 6;
    QTest::newRow("2nd confirm") << "1#1#101#200" << 0 << 5 << true << true << 5;
    QTest::newRow("sub-type 3 keeps") << "1#1#8004" << 1 << 3 << true << true << 1;
    // The stored kind 2 is deliberately not the 0 that sub-type 2 would give: finding 2 afterwards
    // proves that no correction was made for an offline station. The next row uses the same values
    // for a station that unregisters.
    QTest::newRow("offline: status only") << "1#1#8005" << 2 << 2 << false << true << 2;
    QTest::newRow("unregistering keeps") << "1#1#8006" << 2 << 2 << true << false << 2;
}

void TestLiveState::kindFromTheDoorStationsSubType()
{
    QFETCH(QString, number);
    QFETCH(int, stored);
    QFETCH(int, subType);
    QFETCH(bool, online);
    QFETCH(bool, registered);
    QFETCH(int, kind);
    DialPageFixture& fx = Make();
    const int64_t door = AddFixableDoor(fx.Host(), number.toStdString(), stored, subType, online);
    // The station was written straight to the store, so the page needs this reload to have a row 0
    // for the notification to land on.
    fx.Reload();

    HostSim::SipControl::Instance()->Notify(number.toStdString(), registered);
    QVERIFY(HostFixture::WaitHostIdle());

    QCOMPARE(fx.Page()->NumberAt(0).devType, kind);
    QCOMPARE(fx.Page()->NumberAt(0).sipRegistered, registered);
    // A corrected kind goes to the store as well as to the page, unlike the registration state
    // carried by a plain notification.
    QCOMPARE(StoredOf(door).devType, kind);
    QCOMPARE(fx.Numbers().Cell(0, DialColSipStatus), registered ? QString("Registered") : QString("Unregistered"));
    // Finding the sub-type means asking for the device; each reference taken on the way must have
    // been given back by now, also on the paths that change nothing.
    QCOMPARE(fx.Host().LiveDeviceReferences(), 0);
}

// Both rows start from the kind KDU. The villa sub-type forces a write of a new kind, while
// sub-type 3 leaves the kind alone, so the registration must survive with and without the page's
// write.
void TestLiveState::aCorrectedKindIsStoredWithTheRegistration_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("kind");
    QTest::newRow("the kind is corrected") << int(EM_KDU_SUBTYPE_VILLA) << int(ZrSdk::EM_SIPDEV_VILLA);
    QTest::newRow("the kind stays") << 3 << int(ZrSdk::EM_SIPDEV_KDU);
}

// The core keeps a registration in the number's record; the page's write of
// a corrected kind keeps it too, so a reload shows the door station
// registered with its kind.
void TestLiveState::aCorrectedKindIsStoredWithTheRegistration()
{
    QFETCH(int, subType);
    QFETCH(int, kind);
    DialPageFixture& fx = Make();
    const int64_t door = AddFixableDoor(fx.Host(), "1#1#8007", ZrSdk::EM_SIPDEV_KDU, subType);
    fx.Reload();

    // The core's own registration run is used instead of a bare Notify, since the stored record
    // has to carry the flag too. If the page wrote the corrected kind from a record without it,
    // the flag would be lost and the check after the reload would fail.
    HostFixture::Sip()->RegisterHeldNumbers(0, 0);
    QVERIFY(HostFixture::WaitHostIdle());
    // Keeps the event loop running until the flag is set or the time is up, so the kind is read
    // only once the notification has been handled.
    QTRY_VERIFY(fx.Page()->NumberAt(0).sipRegistered);
    QCOMPARE(fx.Page()->NumberAt(0).devType, kind);

    // The reload builds the rows from the store again, so the cells below show what was saved and
    // not what the signal left in the page's memory.
    fx.Reload();
    QCOMPARE(StoredOf(door).devType, kind);
    QVERIFY(StoredOf(door).sipRegistered);
    QCOMPARE(fx.Numbers().Cell(0, DialColSipStatus), QString("Registered"));
    QCOMPARE(fx.Numbers().Cell(0, DialColKind), kind == ZrSdk::EM_SIPDEV_VILLA ? QString("VILLA") : QString("KDU"));
}

void TestLiveState::deletedDevice_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("left");
    // The list: unbound A and B at the device's address, the device, unbound C
    // at its address, a monitor; the unbound entries up to the device's own go.
    QTest::newRow("deleted") << 0 << QStringList{"9#9#3", "1#1#1001"};
    // Any result but 0 would have to leave the list whole; 5 stands for a refusal here, and even
    // the device's own entry stays.
    QTest::newRow("host refused") << 5 << QStringList{"9#9#1", "9#9#2", "1#1#8001", "9#9#3", "1#1#1001"};
}

void TestLiveState::deletedDevice()
{
    QFETCH(int, result);
    QFETCH(QStringList, left);
    DialPageFixture& fx = Make();
    WriteUnbound("9#9#1", "10.4.0.1");
    WriteUnbound("9#9#2", "10.4.0.1");
    const int64_t door = fx.Host().AddDoorStation("Gate", "10.4.0.1");
    fx.Host().NumberDevice(door, "1#1#8001", ZrSdk::EM_SIPDEV_KDU);
    WriteUnbound("9#9#3", "10.4.0.1");
    fx.AddMonitors(1);
    // The expected lists depend on the order of writing: the two unbound entries before the device
    // go with it, the one after it stays although its address is the same. The count makes sure
    // the page holds all five before the deletion.
    QCOMPARE(fx.Page()->NumberCount(), 5);
    HostFixture::Devices()->RemoveDevice(door, false);   // the host still describes it

    fx.Page()->OnDeviceDeleted(result, door);

    QCOMPARE(fx.Numbers().Column(DialColNumber), left);
    VERIFY_ROWS_IN_STEP(fx);
}

// With no description of the device, only its own entry goes; unbound
// entries (here without an address) are not matched.
void TestLiveState::deletedDeviceTheHostNoLongerDescribes()
{
    DialPageFixture& fx = Make();
    WriteUnbound("9#9#1", "");
    // This entry has no address either, so all three share the empty one. Matching by address
    // would drop 9#9#1 together with the device and mark the wrong row as registered; only the id
    // 4242 tells them apart.
    CorvModel::VIDevNumInfo gone;
    gone.devId = 4242;   // a device the host does not know
    gone.sipNumber = "1#1#8009";
    gone.port = 8000;
    CorvModel::VideoTalkDataManager::GetInstance()->WriteVIDevNum(gone);
    WriteUnbound("9#9#2", "");
    fx.Reload();

    // Its registration finds its own entry by its id, not those without an address.
    fx.Page()->OnVIClientStateChanage(4242, true);
    QCOMPARE(fx.Numbers().Column(DialColSipStatus), (QStringList{"Unregistered", "Registered", "Unregistered"}));

    fx.Page()->OnDeviceDeleted(0, 4242);
    QCOMPARE(fx.Numbers().Column(DialColNumber), (QStringList{"9#9#1", "9#9#2"}));
    // An id without an entry must not take a row with it: the two unbound entries are still there
    // afterwards.
    fx.Page()->OnDeviceDeleted(0, 777);   // nothing of it listed
    QCOMPARE(fx.Page()->NumberCount(), 2);
    VERIFY_ROWS_IN_STEP(fx);
}

void TestLiveState::onlineChanged()
{
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(2);
    // The slot is called directly in the GUI thread, so the table can be read on the next line
    // without waiting.
    fx.Page()->OnDeviceOnlineChanged(ids[1], false);
    QCOMPARE(fx.Numbers().Column(DialColOnline), (QStringList{"Online", "Offline"}));
    QVERIFY(!fx.Page()->NumberAt(1).online);
    fx.Page()->OnDeviceOnlineChanged(ids[1], true);
    QCOMPARE(fx.Numbers().Cell(1, DialColOnline), QString("Online"));
    // Both rows are online at this point, so an "offline" written to a wrong row would show in the
    // comparison.
    fx.Page()->OnDeviceOnlineChanged(999, false);   // no entry
    QCOMPARE(fx.Numbers().Column(DialColOnline), (QStringList{"Online", "Online"}));
}

void TestLiveState::modified_data()
{
    QTest::addColumn<QString>("ip");
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("keepsState");
    QTest::newRow("name only") << "10.1.0.1" << 8000 << true;
    QTest::newRow("port") << "10.1.0.1" << 8001 << false;
    QTest::newRow("address") << "10.1.0.99" << 8000 << false;
}

void TestLiveState::modified()
{
    QFETCH(QString, ip);
    QFETCH(int, port);
    QFETCH(bool, keepsState);
    DialPageFixture& fx = Make();
    const std::vector<int64_t> ids = fx.AddMonitors(1);
    // Registers the monitor first: the flag has to be true beforehand, or the rows that expect it
    // to be reset would prove nothing.
    QVERIFY(HostFixture::Sip()->SetRegistered("1#1#1001", true));
    QVERIFY(HostFixture::WaitHostIdle());

    fx.Page()->OnDeviceModified(ids[0], "Hall", ip.toStdString(), port);
    // Comes after the real change on purpose: if an unknown id were to fall on some entry, "Hall"
    // would be overwritten and the checks below would fail.
    fx.Page()->OnDeviceModified(999, "Nobody", "10.9.9.9", 1);   // no entry

    const CorvModel::VIDevNumInfo e = fx.Page()->NumberAt(0);
    QCOMPARE(e.name, std::string("Hall"));
    QCOMPARE(e.ip, ip.toStdString());
    QCOMPARE(e.port, port);
    QCOMPARE(e.sipRegistered, keepsState);
    QCOMPARE(e.online, keepsState);
    TableDriver t = fx.Numbers();
    QCOMPARE(t.Cell(0, DialColName), QString("Hall"));
    QCOMPARE(t.Cell(0, DialColIp), ip);
    QCOMPARE(t.Cell(0, DialColPort), QString::number(port));
    QCOMPARE(t.Cell(0, DialColSipStatus), keepsState ? QString("Registered") : QString("Unregistered"));
    QCOMPARE(t.Cell(0, DialColOnline), keepsState ? QString("Online") : QString("Offline"));
}

// From the host's event thread through the main page's queued signals.
void TestLiveState::hostEventsReachThePageThroughTheMainPage()
{
    // Built by hand instead of with Make(), as the page has to be the one inside the main widget.
    // The host is declared first, so the widget is destroyed before it.
    HostFixture host(0);
    VIntercomConfigCenterWidget main;
    const int64_t monitor = host.AddIndoorMonitor("Hall", "10.5.0.1");
    host.NumberDevice(monitor, "1#1#1001", ZrSdk::EM_SIPDEV_KRU);
    DialManager* page = main.dialManager();
    // Loads the table after the number is stored and before the first event, so the events find an
    // entry to change.
    page->LoadDialTable();

    HostFixture::Devices()->SetOnline(monitor, false);
    QVERIFY(HostFixture::WaitHostIdle());
    // The wait above covers the host's side only; the main page's queued signals still need the
    // event loop, which QTRY_VERIFY runs. Each event is awaited before the next is raised, because
    // the removal at the end takes away the entry that the earlier checks read.
    QTRY_VERIFY(!page->NumberAt(0).online);
    HostFixture::Devices()->ModifyDevice(monitor, "Hall monitor", "10.5.0.1", 8000);
    QVERIFY(HostFixture::WaitHostIdle());
    QTRY_COMPARE(page->NumberAt(0).name, std::string("Hall monitor"));
    HostFixture::Devices()->RemoveDevice(monitor);
    QVERIFY(HostFixture::WaitHostIdle());
    QTRY_COMPARE(page->NumberCount(), 0);
}

void TestLiveState::devicesRegisterByThemselves()
{
    DialPageFixture& fx = Make();
    // Switched on before the numbers are added, so that adding them is what makes the devices
    // register.
    HostFixture::Sip()->SetAutoRegister(0);
    const int64_t door = fx.Host().AddDoorStation("Gate", "10.6.0.1");
    // The last argument makes this station offline: it gets a number like the other one but must
    // not register.
    const int64_t sleeping = fx.Host().AddDoorStation("Sleeping", "10.6.0.2", 2, false);

    QVERIFY(fx.Page()->AddDevNum(door, "1#1#8001", ZrSdk::EM_SIPDEV_KDU, "pw"));
    QVERIFY(fx.Page()->AddDevNum(sleeping, "1#1#8002", ZrSdk::EM_SIPDEV_KDU, "pw"));
    fx.Page()->RenumberRows();
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(fx.Numbers().Column(DialColSipStatus), (QStringList{"Registered", "Unregistered"}));

    // Offline devices unregister, and register again when back.
    HostFixture::Devices()->SetOnline(door, false);
    HostFixture::Devices()->SetOnline(sleeping, true);
    // Two waits for two steps: the change of the online state, then the registration it sets off.
    QVERIFY(HostFixture::WaitHostIdle());
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(fx.Numbers().Column(DialColSipStatus), (QStringList{"Unregistered", "Registered"}));
}

void TestLiveState::aStormOfNotifications()
{
    DialPageFixture& fx = Make();
    fx.AddMonitors(200);
    int delivered = 0;   // counted on the GUI thread, where the queued calls land
    // The page is the context, so calls from the core's thread are queued to the GUI thread. That
    // is why a plain int is enough and why the count needs a running event loop.
    connect(fx.Page(), &DialManager::sgnVIClientStateChanage, fx.Page(), [&] { ++delivered; });
    QCOMPARE(HostFixture::Sip()->ReplayStorm(1000, true), size_t(1000));
    QVERIFY(HostFixture::WaitHostIdle());
    // The count must reach exactly 1000 for 200 entries: repeated notifications are neither merged
    // nor lost.
    QTRY_COMPARE(delivered, 1000);
    QCOMPARE(fx.Numbers().Column(DialColSipStatus), QVector<QString>(200, QStringLiteral("Registered")).toList());
    VERIFY_ROWS_IN_STEP(fx);
}

// Every signal of the module's pages that a host thread emits carries types
// the meta-type system knows by the names the signal uses.
void TestLiveState::crossThreadSignalsHaveRegisteredTypes()
{
    HostFixture host(0);
    VIntercomConfigCenterWidget main;
    const QObject* pages[] = {&main, main.dialManager()};
    int checked = 0;
    for (const QObject* page : pages) {
        const QMetaObject* meta = page->metaObject();
        // Starting at methodOffset() leaves out what the base classes declare. All signals of the
        // two classes themselves are checked, whichever thread emits them.
        for (int m = meta->methodOffset(); m < meta->methodCount(); ++m) {
            const QMetaMethod method = meta->method(m);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            // A queued call has to copy its arguments, and Qt looks up their types by the name
            // written in the signal. An alias registered under another name is not found, and the
            // call would be dropped at run time with just a warning.
            for (const QByteArray& type : method.parameterTypes()) {
                // A failure ends the test at the first unknown type, with the signal's signature
                // and the type in the message.
                QVERIFY2(QMetaType::type(type.constData()) != QMetaType::UnknownType,
                         qPrintable(QString("%1: %2").arg(QString(method.methodSignature()), QString(type))));
                ++checked;
            }
        }
    }
    // Guards against passing with nothing checked, for example if the loop no longer met any
    // signals.
    QVERIFY(checked >= 10);
}

QTEST_MAIN(TestLiveState)
#include "tst_livestate.moc"
