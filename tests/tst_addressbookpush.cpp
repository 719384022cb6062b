// The address-book push of a door station from the "Dial Manager" table:
// which monitors each level collects, the message sent to the SDK, and
// what the operator is told, including the books that are not sent.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"
#include "PluginApiTable.h"

#include "corvlogic/IDeviceManager.h"
#include "zel/DPrintLog.h"

#include <QTest>

using namespace VIntercomConfigUI;
using namespace DialTestUtil;

namespace {

// Reads the simulated SDK's record anew at each call and returns it by value, so a reference from
// Sent().front() is good just within the expression that takes it. A test that looks at several
// fields keeps the vector in a local first.
std::vector<ZrSdk::SdkRequest> Sent()
{
    return HostFixture::Sdk()->Requests("SendMailList");
}

// Follows request.mailList without a null check, so it is meant for requests that come from
// Sent(). The order of the message is kept, which makes a comparison with an expected book check
// the order as well.
QStringList Numbers(const ZrSdk::SdkRequest& request)
{
    QStringList numbers;
    for (const std::string& n : request.mailList->numbers)
        numbers << QString::fromStdString(n);
    return numbers;
}

// GetDevice hands out a counted reference. The handle is read before Release, and the release
// keeps this helper from adding to the LiveDeviceReferences count that the tests compare with 0.
// An unknown device gives -1.
int64_t LoginHandleOf(int64_t devId)
{
    CorvLogic::IDevice* device = CorvLogic::HostDeviceManager()->GetDevice(devId);
    const int64_t handle = device ? device->GetLoginHandle() : -1;
    if (device)
        device->Release();
    return handle;
}

} // namespace

// Each test runs in the same order: MakeSite, AddNumbered for the station, Monitor for the rooms,
// Push, then Sent and Notes. Monitor and Push work through m_fx, so MakeSite has to come first. Qt
// Test calls a slot once per row of the _data slot with the same name.
class TestAddressBookPush : public DialPageTest
{
    Q_OBJECT

    // A monitor placed in the room, numbered at the SIP core with that kind
    // (none when the number is empty).
    int64_t Monitor(int64_t roomId, const std::string& ip, const std::string& number, bool online = true,
                    int kind = ZrSdk::EM_SIPDEV_KRU)
    {
        // The IP makes the name distinct as well, so two monitors in one room can be told apart.
        const int64_t id = m_fx->Host().AddIndoorMonitor("Monitor " + ip, ip, online);
        if (!number.empty())
            m_fx->Host().NumberDevice(id, number, kind);
        m_fx->Host().PlaceDevice(id, roomId, CorvModel::EM_NODE_ROOM);
        return id;
    }

    // The door station's row button (the station is the first entry listed).
    void Push(int64_t stationId)
    {
        // The devices were added after the page was made, so the table is reloaded before the row
        // is looked up. The row is found by device id, so the result does not depend on where the
        // station is listed.
        m_fx->Reload();
        for (int r = 0; r < m_fx->Page()->NumberCount(); ++r)
            if (m_fx->Page()->NumberAt(r).devId == stationId) {
                // A failing QVERIFY or QFAIL returns from Push alone. The calling test runs on and
                // then meets its own check of the number of requests.
                QVERIFY(m_fx->Numbers().ClickButton(r, DialButtonSynchro));
                return;
            }
        QFAIL("no row of the door station");
    }

    // Ids stay at -1 where the level has no such node. At level 2 roomB2 is still -1, for example,
    // and eachLevelsRooms skips that monitor by testing for it.
    struct Site
    {
        int64_t unit2 = -1, unit3 = -1, building2 = -1;
        int64_t room201 = -1, room202 = -1, room301 = -1, roomB2 = -1, parkRoom = -1;
    };
    // Level 0 and 1: building 1 (units 2 and 3 at level 0) and building 2;
    // level 2: rooms under the park.
    Site MakeSite(int level)
    {
        DialPageFixture& fx = Make(level);
        HostFixture& host = fx.Host();
        Site s;
        const int64_t park = host.AddPark();
        const int64_t b1 = host.AddBuilding("1", park);
        s.building2 = host.AddBuilding("2", park);
        if (level == 0) {
            s.unit2 = host.AddUnit(b1, "2");
            s.unit3 = host.AddUnit(b1, "3");
            s.room201 = host.AddRoom(s.unit2, CorvModel::EM_NODE_UNIT, "201");
            s.room202 = host.AddRoom(s.unit2, CorvModel::EM_NODE_UNIT, "202");
            s.room301 = host.AddRoom(s.unit3, CorvModel::EM_NODE_UNIT, "301");
            // Building 2 repeats the unit number 2 and the room number 201 of building 1. A book
            // collected by unit or room number without the building would pick up this room too.
            s.roomB2 = host.AddRoom(host.AddUnit(s.building2, "2"), CorvModel::EM_NODE_UNIT, "201");
        } else if (level == 1) {
            s.room201 = host.AddRoom(b1, CorvModel::EM_NODE_BUILDING, "201");
            s.room202 = host.AddRoom(b1, CorvModel::EM_NODE_BUILDING, "202");
            // The same trap one level up: room 201 exists in both buildings, and just the one in
            // building 1 belongs in the book of station 1#8001.
            s.roomB2 = host.AddRoom(s.building2, CorvModel::EM_NODE_BUILDING, "201");
        } else {
            s.room201 = host.AddRoom(park, CorvModel::EM_NODE_PARK, "201");
            s.room202 = host.AddRoom(park, CorvModel::EM_NODE_PARK, "202");
        }
        return s;
    }

private slots:
    void levelZeroCollectsTheStationsUnit();
    void eachLevelsRooms_data();
    void eachLevelsRooms();
    void offlineStationGetsItsBook();
    void booksNotSent_data();
    void booksNotSent();
};

// Online monitors of the unit's rooms in room and device order, the SIP
// core's indoor monitors only; an offline one is told with its IP.
void TestAddressBookPush::levelZeroCollectsTheStationsUnit()
{
    // The station number 1#2#8001 leads to building 1, unit 2, so rooms 201 and 202 are the ones
    // to collect from.
    const Site s = MakeSite(0);
    const int64_t station = m_fx->AddNumbered(ZrSdk::EM_SIPDEV_KDU, "1#2#8001", "10.0.9.1", false, "Station");
    // Room 202's monitor is created before room 201's, yet the book must list 201 first. This
    // shows that the order comes from the rooms and not from the order of creation.
    Monitor(s.room202, "10.0.2.2", "1#2#202#0");
    Monitor(s.room201, "10.0.2.1", "1#2#201#0");
    Monitor(s.room201, "10.0.2.3", "1#2#201#1", false);
    Monitor(s.room201, "10.0.2.4", "");                                      // no number
    // Numbered and online in a room of the right unit, but of another kind at the SIP core, so it
    // must stay out of the book.
    Monitor(s.room202, "10.0.2.5", "1#2#202#250", true, ZrSdk::EM_SIPDEV_2ND_CONFIRM);
    m_fx->Host().PlaceDevice(m_fx->Host().AddDoorStation("Other", "10.0.2.6"), s.room202, CorvModel::EM_NODE_ROOM);
    // The two neighbours: unit 3 of the same building, and unit 2 of the other building.
    Monitor(s.room301, "10.0.3.1", "1#3#301#0");
    Monitor(s.roomB2, "10.0.4.1", "2#2#201#0");
    Push(station);

    const auto sent = Sent();
    QCOMPARE(int(sent.size()), 1);
    // Of the eight devices placed in rooms, two remain: the others are offline, without a number,
    // of another kind, or outside the unit.
    QCOMPARE(Numbers(sent.front()), (QStringList{"1#2#201#0", "1#2#202#0"}));
    // The message must go out through the login of the station whose button was clicked.
    QCOMPARE(sent.front().mailList->loginHandle, LoginHandleOf(station));
    QCOMPARE(sent.front().mailList->orgLevel, 0);
    QCOMPARE(sent.front().mailList->mode, 1);
    QCOMPARE(sent.front().mailList->flag, true);
    // A single offline monitor replaces the success text with the list of IPs, although the book
    // was sent.
    QCOMPARE(Notes(), QStringList{"Devices offline:10.0.2.3"});
    QCOMPARE(m_fx->Host().LiveDeviceReferences(), 0);
}

// The station number loses one leading part with each level: 1#8001 names a building, and 8001
// names nothing above the station, so the rooms under the park are collected.
void TestAddressBookPush::eachLevelsRooms_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("station");
    QTest::addColumn<QStringList>("book");
    QTest::newRow("level 1: the building") << 1 << "1#8001" << QStringList{"1#201#0", "1#202#0"};
    QTest::newRow("level 2: the park") << 2 << "8001" << QStringList{"201#0", "202#0"};
}

void TestAddressBookPush::eachLevelsRooms()
{
    QFETCH(int, level);
    QFETCH(QString, station);
    QFETCH(QStringList, book);
    const Site s = MakeSite(level);
    const int64_t id = m_fx->AddNumbered(ZrSdk::EM_SIPDEV_KDU, station.toStdString(), "10.0.9.1", false, "Station");
    // Gives the monitors numbers in the form of the level: 1#201#0 at level 1 and 201#0 at level
    // 2, as in the expected books.
    const std::string lead = level == 1 ? "1#" : "";
    Monitor(s.room201, "10.0.2.1", lead + "201#0");
    Monitor(s.room202, "10.0.2.2", lead + "202#0");
    if (s.roomB2 >= 0)
        Monitor(s.roomB2, "10.0.4.1", "2#201#0");
    Push(id);
    QCOMPARE(int(Sent().size()), 1);
    QCOMPARE(Numbers(Sent().front()), book);
    QCOMPARE(Sent().front().mailList->orgLevel, level);
    QCOMPARE(Notes(), QStringList{"SynchroMailList Success!"});
}

// An offline door station still gets its book; its own IP ends the list.
void TestAddressBookPush::offlineStationGetsItsBook()
{
    const Site s = MakeSite(0);
    const int64_t station = m_fx->AddNumbered(ZrSdk::EM_SIPDEV_KDU, "1#2#8001", "10.0.9.1", false, "Station");
    // The station is taken offline after it has its number, so it keeps its row and its button in
    // the table.
    HostFixture::Devices()->SetOnline(station, false, false);
    Monitor(s.room201, "10.0.2.1", "1#2#201#0");
    Monitor(s.room202, "10.0.2.2", "1#2#202#0", false);
    Push(station);
    QCOMPARE(int(Sent().size()), 1);
    QCOMPARE(Numbers(Sent().front()), QStringList{"1#2#201#0"});
    // Offline monitors come first and the station last, joined by commas without a space. The book
    // still holds the online monitor.
    QCOMPARE(Notes(), QStringList{"Devices offline:10.0.2.2,10.0.9.1"});
    QVERIFY(zel::DPrintLog::instance()->Contains(QString("kdu device id is %1").arg(station)));
}

// The column emptySent tells two outcomes apart: true expects one request with no numbers in it,
// false expects no request. The monitors column also takes "online", which the last row uses so
// that the missing configuration is the sole reason for not sending.
void TestAddressBookPush::booksNotSent_data()
{
    QTest::addColumn<QString>("station");
    QTest::addColumn<QString>("monitors");   // "none", "offline", "not a monitor"
    QTest::addColumn<bool>("devConfig");
    QTest::addColumn<bool>("emptySent");
    QTest::addColumn<QStringList>("notes");
    const QString noKru = "There is no Kru under this unit!";
    const QString notSent = "The address book could not be sent to the door station.";
    QTest::newRow("no monitor: the empty book clears the station's")
        << "1#2#8001" << "none" << true << true << QStringList{noKru};
    QTest::newRow("only other kinds at the SIP core") << "1#2#8001" << "not a monitor" << true << true << QStringList{noKru};
    // The monitors sit in building 1, unit 2, while the station number points to 5#5. The note
    // must name the missing node and list no offline IP, since no room was searched.
    QTest::newRow("unit not in the organization")
        << "5#5#8001" << "offline" << true << false
        << QStringList{"The building or unit of the door station 5#5#8001 is not in the organization; no address book "
                       "was sent."};
    QTest::newRow("every monitor offline") << "1#2#8001" << "offline" << true << false
                                           << QStringList{"Devices offline:10.0.2.1,10.0.2.2"};
    QTest::newRow("no device configuration") << "1#2#8001" << "online" << false << false << QStringList{notSent};
}

// No empty book for a station whose node is missing or whose monitors are
// all offline, and never "SynchroMailList Success!" when nothing went out.
void TestAddressBookPush::booksNotSent()
{
    QFETCH(QString, station);
    QFETCH(QString, monitors);
    QFETCH(bool, devConfig);
    QFETCH(bool, emptySent);
    QFETCH(QStringList, notes);
    const Site s = MakeSite(0);
    // The table is shared by the whole process, so the pointer is kept here to be put back after
    // the push.
    ZrSdk::IZRSDKDevConfig* const config = PluginApiTable::sdkDevConfig;
    if (!devConfig) {
        PluginApiTable::sdkDevConfig = nullptr;
        // The page is built again after the pointer was cleared, so that the page under test
        // starts without a device configuration.
        m_fx->RecreatePage();
    }
    const int64_t id = m_fx->AddNumbered(ZrSdk::EM_SIPDEV_KDU, station.toStdString(), "10.0.9.1", false, "Station");
    if (monitors == "offline" || monitors == "online") {
        Monitor(s.room201, "10.0.2.1", "1#2#201#0", monitors == "online");
        Monitor(s.room202, "10.0.2.2", "1#2#202#0", monitors == "online");
    } else if (monitors == "not a monitor") {
        Monitor(s.room201, "10.0.2.1", "1#2#201#250", true, ZrSdk::EM_SIPDEV_2ND_CONFIRM);
    }
    Push(id);
    // Restored before the first comparison: a failing QCOMPARE returns from the test at once and
    // would leave the null pointer for the rows that follow.
    PluginApiTable::sdkDevConfig = config;
    QCOMPARE(int(Sent().size()), emptySent ? 1 : 0);
    if (emptySent)
        QVERIFY(Sent().front().mailList->numbers.empty());
    QCOMPARE(Notes(), notes);
    QCOMPARE(m_fx->Host().LiveDeviceReferences(), 0);
}

// The class is declared in a .cpp file, so the moc output has to be included below it; without
// that its meta-object code would be missing at link time.
QTEST_MAIN(TestAddressBookPush)
#include "tst_addressbookpush.moc"
