// Room password issuing on the "Building Manager" page: the timeline of
// requests and statuses driven tick by tick, the checks before an issue, the
// SDK replies, passwords reported by indoor monitors and device removal.
#include "DialogTestUtil.h"
#include "IssueSite.h"
#include "HostFixture.h"

#include "BuildingManager.h"
#include "BuildingManagerConstants.h"
#include "PluginApiTable.h"
#include "sim/StoreControl.h"
#include "sim/DemoHost.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxTableView.h"
#include "sim/SdkControl.h"
#include "uicommon/CFloatDialog.h"
#include "zel/DPrintLog.h"
#include "WidgetDriver.h"

#include <QtTest>

#include <memory>

using namespace VIntercomConfigUI;

namespace {

QStringList Notes()
{
    return KxGUI::KxMessageNotify::GetInstance()->Texts();
}

void ClearNotes()
{
    KxGUI::KxMessageNotify::GetInstance()->Clear();
}

std::vector<ZrSdk::SdkRequest> SetConfigs(int configType)
{
    std::vector<ZrSdk::SdkRequest> list;
    for (const ZrSdk::SdkRequest& r : HostFixture::Sdk()->Requests("SetConfig"))
        if (r.configType == configType)
            list.push_back(r);
    return list;
}

std::vector<ZrSdk::SdkRequest> KruRequests() { return SetConfigs(ZrSdk::EM_DEVCONFIG_VDP_CONTROL); }
std::vector<ZrSdk::SdkRequest> KduRequests() { return SetConfigs(ZrSdk::EM_DEVCONFIG_ACCESS_RESET_PASSWORD); }

std::string PasswordOf(const ZrSdk::SdkRequest& r)
{
    if (r.configType == ZrSdk::EM_DEVCONFIG_VDP_CONTROL)
        return static_cast<ZrSdk::DevConfigVDPControlEX*>(r.config.get())->password;
    return static_cast<ZrSdk::DevConfigAccessResetPassword*>(r.config.get())->password;
}

std::string KeyOf(const ZrSdk::SdkRequest& r)
{
    if (r.configType == ZrSdk::EM_DEVCONFIG_VDP_CONTROL)
        return static_cast<ZrSdk::DevConfigVDPControlEX*>(r.config.get())->roomKey;
    return static_cast<ZrSdk::DevConfigAccessResetPassword*>(r.config.get())->roomKey;
}

} // namespace

class TestIssue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void pageRegistersAndUnregistersCallbacks();
    void timelineIssued();
    void doorStationOutcome_data();
    void doorStationOutcome();
    void silentIndoorMonitorIsNamedOnFifthTick();
    void noDoorStationOnline_data();
    void noDoorStationOnline();
    void checksBeforeIssue_data();
    void checksBeforeIssue();
    void partlyOfflineIndoorMonitors();
    void allOfflineFailsAlsoWithoutMessages();
    void noSdkInterface();
    void secondClickWhileSyncing();
    void roomKeyByLevel_data();
    void roomKeyByLevel();
    void passwordChangedOnDevice();
    void passwordChangedWithoutDoorStation();
    void reportedPasswordRefused_data();
    void reportedPasswordRefused();
    void configReplyStartsSilentIssue();
    void passwordEditedWhileIssuing_data();
    void passwordEditedWhileIssuing();
    void deviceReportsNewPasswordDuringIndoorPhase();
    void removedDoorStationIsCleared();
    void removedIndoorMonitor_data();
    void removedIndoorMonitor();
    void statusWrittenOnlyOnChange();
    void noReplyAfterPageDestroyed();
    void repliesWhileTheEditDialogIsOpen();
    void demoHostRooms();
};

void TestIssue::pageRegistersAndUnregistersCallbacks()
{
    IssueSite site;
    QCOMPARE(HostFixture::Sdk()->CallbackCount(), size_t(2));
    site.page.reset();
    QCOMPARE(HostFixture::Sdk()->CallbackCount(), size_t(0));
}

// Click, four ticks at "Issuing", door stations on the fifth, "Issued" on the
// first tick after both confirmed.
void TestIssue::timelineIssued()
{
    IssueSite site;
    site.Show();
    QCOMPARE(site.RowStatus(), QString("Not Issued"));
    QVERIFY(site.ClickRowButton(0, RoomButtonSync));   // "Synchronize room password"

    const auto kru = KruRequests();
    QCOMPARE(int(kru.size()), 2);
    QCOMPARE(kru[0].devId, site.kru1);
    QCOMPARE(kru[1].devId, site.kru2);
    for (const auto& r : kru) {
        QCOMPARE(r.channel, 0);
        QCOMPARE(KeyOf(r), std::string("1#1#101"));
        QCOMPARE(PasswordOf(r), std::string("123456"));
        auto* vdp = static_cast<ZrSdk::DevConfigVDPControlEX*>(r.config.get());
        QCOMPARE(vdp->orgLevel, 0);
        QCOMPARE(vdp->enable, 1);
    }
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_NOT_ISSUED));   // the next tick writes "Issuing"

    for (int tick = 1; tick <= 4; ++tick) {
        site.Tick();
        QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUING));
        QCOMPARE(site.RowStatus(), QString("Issuing"));
        QVERIFY(KduRequests().empty());
    }
    site.Tick();   // 5
    const auto kdu = KduRequests();
    QCOMPARE(int(kdu.size()), 2);
    QCOMPARE(kdu[0].devId, site.kdu1);
    QCOMPARE(kdu[1].devId, site.kdu2);
    for (const auto& r : kdu) {
        QCOMPARE(r.channel, -1);
        QCOMPARE(KeyOf(r), std::string("1#1#101"));
        QCOMPARE(PasswordOf(r), std::string("123456"));
        auto* reset = static_cast<ZrSdk::DevConfigAccessResetPassword*>(r.config.get());
        QCOMPARE(reset->resetType, 0);
        QCOMPARE(reset->enable, 1);
    }
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUING));
    QVERIFY(Notes().isEmpty());

    site.Tick();   // 6: both door stations answered
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUED));
    QCOMPARE(site.Details(), QString());
    QCOMPARE(site.RowStatus(), QString("Issued"));
    QVERIFY(Notes().isEmpty());
    QCOMPARE(int(HostFixture::Sdk()->Requests("SetConfig").size()), 4);
}

void TestIssue::doorStationOutcome_data()
{
    QTest::addColumn<int>("errorCode");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("endTick");      // counted from the click
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("error") << 7 << false << 6 << int(CorvModel::EM_DOWN_FAILED) << "KDU failed"
                           << QStringList{"The room number:101 down failed."};
    QTest::newRow("silent") << 0 << true << 11 << int(CorvModel::EM_DOWN_FAILED) << "KDU failed"
                            << QStringList{"KDU Device:10.0.0.22 failed to issue the door opening password for room:101",
                                           "The room number:101 down failed."};
}

void TestIssue::doorStationOutcome()
{
    QFETCH(int, errorCode);
    QFETCH(bool, silent);
    QFETCH(int, endTick);
    QFETCH(int, status);
    QFETCH(QString, details);
    QFETCH(QStringList, notes);

    IssueSite site;
    site.Script(site.kdu2, errorCode, silent);
    zel::DPrintLog::instance()->ClearRecent();
    site.page->SyncRoomPassword(int(site.room), true);
    for (int tick = 1; tick < endTick; ++tick) {
        site.Tick();
        QVERIFY2(site.Status() == CorvModel::EM_DOWN_ISSUING, qPrintable(QString("tick %1").arg(tick)));
    }
    QVERIFY(Notes().isEmpty());
    site.Tick();
    QCOMPARE(site.Status(), status);
    QCOMPARE(site.Details(), details);
    QCOMPARE(site.RowStatus(), QString("Issue failed(%1)").arg(details));
    QCOMPARE(Notes(), notes);
    if (errorCode != 0)
        QVERIFY(zel::DPrintLog::instance()->Contains("KDU Down :1#1#101 Failed!!"));
    // The task is gone: more ticks change nothing.
    ClearNotes();
    site.Tick(3);
    QCOMPARE(site.Status(), status);
    QVERIFY(Notes().isEmpty());
}

void TestIssue::silentIndoorMonitorIsNamedOnFifthTick()
{
    IssueSite site;
    site.Script(site.kru2, 0, true);
    site.page->SyncRoomPassword(int(site.room), true);
    site.Tick(4);
    QVERIFY(Notes().isEmpty());
    site.Tick();
    QCOMPARE(Notes(), QStringList{"KRU Device:10.0.0.12 failed to issue the door opening password for room:101"});
    QCOMPARE(int(KduRequests().size()), 2);   // the door stations get it all the same
    site.Tick();
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUED));
}

void TestIssue::noDoorStationOnline_data()
{
    QTest::addColumn<bool>("placed");   // door stations placed but offline, or none at all
    QTest::addColumn<QStringList>("notes");
    QTest::newRow("offline") << true
                             << QStringList{"KDU Device Offline:10.0.0.21,10.0.0.22",
                                            "There is no KDU available to the Unit of the room: 101.",
                                            "The room number:101 down failed."};
    QTest::newRow("none") << false
                          << QStringList{"There is no KDU available to the Unit of the room: 101.",
                                         "The room number:101 down failed."};
}

void TestIssue::noDoorStationOnline()
{
    QFETCH(bool, placed);
    QFETCH(QStringList, notes);
    IssueSite site;
    if (placed) {
        HostFixture::Devices()->SetOnline(site.kdu1, false);
        HostFixture::Devices()->SetOnline(site.kdu2, false);
    } else {
        HostFixture::Store()->DeleteOneDevice(site.kdu1);
        HostFixture::Store()->DeleteOneDevice(site.kdu2);
    }
    HostFixture::WaitHostIdle();
    HostFixture::Sdk()->ClearRecords();
    ClearNotes();

    site.page->SyncRoomPassword(int(site.room), false);
    site.Tick(4);
    QVERIFY(Notes().isEmpty());
    site.Tick();
    QCOMPARE(Notes(), notes);   // shown also for an issue started silently
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_FAILED));
    QCOMPARE(site.Details(), QString("No available KDU"));
    QVERIFY(KduRequests().empty());
    ClearNotes();
    site.Tick(7);
    QVERIFY(Notes().isEmpty());
    QCOMPARE(site.Details(), QString("No available KDU"));
}

void TestIssue::checksBeforeIssue_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("show");
    QTest::addColumn<QString>("details");
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("no password") << "nopassword" << true << "No password"
                                 << QStringList{"The room :101 has no password."};
    QTest::newRow("no password, silent") << "nopassword" << false << "No password" << QStringList{};
    QTest::newRow("no indoor monitor") << "nokru" << true << "No available KRU"
                                       << QStringList{"There is no KRU available to the room: 101."};
    QTest::newRow("only a door station bound") << "kduinroom" << true << "No available KRU"
                                               << QStringList{"There is no KRU available to the room: 101."};
}

void TestIssue::checksBeforeIssue()
{
    QFETCH(QString, setup);
    QFETCH(bool, show);
    QFETCH(QString, details);
    QFETCH(QStringList, notes);

    IssueSite site;
    if (setup == "nopassword") {
        site.SetPassword("");
    } else {
        HostFixture::Store()->DeleteOneDevice(site.kru1);
        HostFixture::Store()->DeleteOneDevice(site.kru2);
        if (setup == "kduinroom")
            site.host.PlaceDevice(site.kdu1, site.room, CorvModel::EM_NODE_ROOM);
    }
    HostFixture::WaitHostIdle();
    HostFixture::Sdk()->ClearRecords();
    ClearNotes();

    site.page->SyncRoomPassword(int(site.room), show);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_FAILED));
    QCOMPARE(site.Details(), details);
    QCOMPARE(Notes(), notes);
    QVERIFY(HostFixture::Sdk()->Requests().empty());
    site.Tick(6);   // no task was made
    QCOMPARE(site.Details(), details);
    QVERIFY(HostFixture::Sdk()->Requests().empty());
}

void TestIssue::partlyOfflineIndoorMonitors()
{
    IssueSite site;
    HostFixture::Devices()->SetOnline(site.kru1, false);
    HostFixture::WaitHostIdle();
    site.page->SyncRoomPassword(int(site.room), true);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_FAILED));
    QCOMPARE(site.Details(), QString("KRU Offline"));
    QCOMPARE(Notes(), QStringList{"KRU Device Offline:10.0.0.11"});
    const auto kru = KruRequests();
    QCOMPARE(int(kru.size()), 1);
    QCOMPARE(kru[0].devId, site.kru2);
    site.Tick();
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUING));
    QCOMPARE(site.Details(), QString());
}

void TestIssue::allOfflineFailsAlsoWithoutMessages()
{
    IssueSite site;
    HostFixture::Devices()->SetOnline(site.kru1, false);
    HostFixture::Devices()->SetOnline(site.kru2, false);
    HostFixture::WaitHostIdle();
    site.page->SyncRoomPassword(int(site.room), false);
    QCOMPARE(site.Details(), QString("KRU Offline"));
    QCOMPARE(Notes(), QStringList{"The room number:101 down failed."});
    QVERIFY(HostFixture::Sdk()->Requests().empty());
    site.Tick(5);
    QVERIFY(HostFixture::Sdk()->Requests().empty());
}

void TestIssue::noSdkInterface()
{
    IssueSite site(0, false);
    PluginApiTable::sdkDevConfig = nullptr;
    site.MakePage();
    site.page->SyncRoomPassword(int(site.room), true);
    QCOMPARE(site.Details(), QString("SDK error"));
    QVERIFY(HostFixture::Sdk()->Requests().empty());
    site.page->IssueRoomPasswordToKdu(int(site.room));   // must not reach a missing interface
    site.page->OnTimerCheck();
    QVERIFY(HostFixture::Sdk()->Requests().empty());
}

void TestIssue::secondClickWhileSyncing()
{
    IssueSite site;
    site.page->SyncRoomPassword(int(site.room), true);
    site.Tick(2);
    site.page->SyncRoomPassword(int(site.room), true);
    QCOMPARE(Notes(), QStringList{"The room :101 is syncing."});
    QCOMPARE(int(KruRequests().size()), 2);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUING));

    // After the fifth tick the room waits for its door stations; a new issue starts.
    site.Script(site.kdu1, 0, true);
    site.Tick(3);
    QCOMPARE(int(KduRequests().size()), 2);
    ClearNotes();
    site.page->SyncRoomPassword(int(site.room), true);
    QVERIFY(Notes().isEmpty());
    QCOMPARE(int(KruRequests().size()), 4);
}

void TestIssue::roomKeyByLevel_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("key");
    QTest::newRow("park, buildings, units") << 0 << "1#1#101";
    QTest::newRow("park, buildings") << 1 << "1#101";
    QTest::newRow("park only") << 2 << "101";
}

void TestIssue::roomKeyByLevel()
{
    QFETCH(int, level);
    QFETCH(QString, key);
    IssueSite site(level);
    site.page->SyncRoomPassword(int(site.room), true);
    site.Tick(5);
    const auto kru = KruRequests();
    const auto kdu = KduRequests();
    QCOMPARE(int(kru.size()), 2);
    QCOMPARE(int(kdu.size()), 2);   // the door stations of the room's unit, building or park
    QCOMPARE(QString::fromStdString(KeyOf(kru[0])), key);
    QCOMPARE(QString::fromStdString(KeyOf(kdu[0])), key);
    QCOMPARE(static_cast<ZrSdk::DevConfigVDPControlEX*>(kru[0].config.get())->orgLevel, level);
    site.Tick();
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUED));
}

void TestIssue::passwordChangedOnDevice()
{
    IssueSite site;
    HostFixture::Sdk()->ReportPasswordChange(site.kru1, "654321");
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(site.Room().password, std::string("654321"));
    QVERIFY(KruRequests().empty());   // the monitor has it already
    const auto kdu = KduRequests();
    QCOMPARE(int(kdu.size()), 2);
    QCOMPARE(PasswordOf(kdu[0]), std::string("654321"));
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUING));
    site.Tick();
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUED));
}

void TestIssue::passwordChangedWithoutDoorStation()
{
    IssueSite site;
    HostFixture::Store()->DeleteOneDevice(site.kdu1);
    HostFixture::Store()->DeleteOneDevice(site.kdu2);
    HostFixture::WaitHostIdle();
    HostFixture::Sdk()->ClearRecords();
    HostFixture::Sdk()->ReportPasswordChange(site.kru1, "654321");
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(site.Room().password, std::string("654321"));
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_FAILED));
    QCOMPARE(site.Details(), QString("No available KDU"));
    QVERIFY(HostFixture::Sdk()->Requests("SetConfig").empty());
    site.Tick(7);
    QCOMPARE(site.Details(), QString("No available KDU"));
}

// A reported password reaches the door stations only when the store took it
// and it came from an indoor monitor.
void TestIssue::reportedPasswordRefused_data()
{
    QTest::addColumn<QString>("why");
    QTest::newRow("store refuses") << "store";
    QTest::newRow("not an indoor monitor") << "kdu";
}

void TestIssue::reportedPasswordRefused()
{
    QFETCH(QString, why);
    IssueSite site;
    int64_t reporter = site.kru1;
    if (why == "store") {
        HostSim::StoreControl::Instance()->FailOperation("ModifyOneRoom");
    } else {
        reporter = site.host.AddDoorStation("kdu in room", "10.0.0.31");
        site.host.PlaceDevice(reporter, site.room, CorvModel::EM_NODE_ROOM);
        HostFixture::Store()->DeleteOneDevice(site.kru1);
        HostFixture::Store()->DeleteOneDevice(site.kru2);
        HostFixture::WaitHostIdle();
    }
    zel::DPrintLog::instance()->ClearRecent();
    HostFixture::Sdk()->ReportPasswordChange(reporter, "654321");
    QVERIFY(HostFixture::WaitHostIdle());
    HostSim::StoreControl::Instance()->ClearFailures();
    QCOMPARE(site.Room().password, std::string("123456"));
    QVERIFY(KduRequests().empty());
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_NOT_ISSUED));
    bool logged = false;
    for (const QString& line : zel::DPrintLog::instance()->RecentLines()) {
        QVERIFY(!line.contains("654321"));
        logged = logged || line.contains("not passed on") || line.contains("ignored");
    }
    QVERIFY(logged);
}

void TestIssue::configReplyStartsSilentIssue()
{
    IssueSite site;
    HostFixture::Sdk()->SetDeviceRoomConfig(site.kru1, "1#1#101", "777777");
    site.page->QueryAllKruConfig();
    QVERIFY(HostFixture::WaitHostIdle());
    const auto queries = HostFixture::Sdk()->Requests("GetConfig");
    QCOMPARE(int(queries.size()), 2);
    QCOMPARE(queries[0].channel, -1);
    QCOMPARE(queries[0].configType, int(ZrSdk::EM_DEVCONFIG_VDP_CONTROL));
    // kru1 reported 777777; kru2 has no configuration and reports none.
    QCOMPARE(site.Room().password, std::string("777777"));
    const auto kru = KruRequests();
    QCOMPARE(int(kru.size()), 2);
    QCOMPARE(PasswordOf(kru[0]), std::string("777777"));
    QVERIFY(Notes().isEmpty());
}

// The operator changes the password (as the room dialog does: new password,
// "Not Issued") while an issue of the old one runs: it must not end "Issued".
void TestIssue::passwordEditedWhileIssuing_data()
{
    QTest::addColumn<int>("editAfterTicks");
    QTest::newRow("indoor-monitor phase") << 2;
    QTest::newRow("door-station phase") << 5;
}

void TestIssue::passwordEditedWhileIssuing()
{
    QFETCH(int, editAfterTicks);
    IssueSite site;
    site.page->SyncRoomPassword(int(site.room), true);
    site.Tick(editAfterTicks);
    const size_t kduBefore = KduRequests().size();
    site.SetPassword("999999");
    site.Tick(8);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_NOT_ISSUED));
    for (const auto& r : KduRequests())
        QVERIFY(PasswordOf(r) != "999999");
    QCOMPARE(KduRequests().size(), kduBefore);   // the old issue sent nothing more
    // And the new password can be issued at once.
    ClearNotes();
    site.page->SyncRoomPassword(int(site.room), true);
    QVERIFY(Notes().isEmpty());
    QVERIFY(!KruRequests().empty());
    QCOMPARE(PasswordOf(KruRequests().back()), std::string("999999"));
    site.Tick(6);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUED));
    QVERIFY(!KduRequests().empty());
    QCOMPARE(PasswordOf(KduRequests().back()), std::string("999999"));
}

void TestIssue::deviceReportsNewPasswordDuringIndoorPhase()
{
    IssueSite site;
    site.page->SyncRoomPassword(int(site.room), true);
    site.Tick(2);
    HostFixture::Sdk()->ReportPasswordChange(site.kru2, "246810");
    site.Tick();
    // The door stations get the new password at once; the old issue is dropped
    // and never sends the old one to them.
    auto kdu = KduRequests();
    QCOMPARE(int(kdu.size()), 2);
    QCOMPARE(PasswordOf(kdu[0]), std::string("246810"));
    site.Tick(6);
    kdu = KduRequests();
    QCOMPARE(int(kdu.size()), 2);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUED));
}

void TestIssue::removedDoorStationIsCleared()
{
    IssueSite site;
    QVERIFY(HostFixture::Store()->DeleteOneDevice(site.kdu1));
    QVERIFY(HostFixture::WaitHostIdle());
    const auto sent = HostFixture::Sdk()->Requests("SendCBMessage");
    QCOMPARE(int(sent.size()), 1);
    QCOMPARE(sent[0].devId, site.kdu1);
    auto* message = static_cast<ZrSdk::DelKDURoomPasswordMsg*>(sent[0].message.get());
    QCOMPARE(message->code, int(ZrSdk::EM_SDK_MSG_DEL_KDU_ROOM_PASSWORD));
    QVERIFY(message->clearAll);
    QVERIFY(message->roomKey.empty());
    CorvLogic::IDevice* device = CorvLogic::HostDeviceManager()->GetDevice(site.kdu1);
    QVERIFY(device);
    QCOMPARE(message->loginHandle, device->GetLoginHandle());
    device->Release();
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_NOT_ISSUED));
}

void TestIssue::removedIndoorMonitor_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("status");
    QTest::newRow("its room") << "room" << int(CorvModel::EM_DOWN_NOT_ISSUED);
    QTest::newRow("a unit sharing the room's id") << "unit" << int(CorvModel::EM_DOWN_ISSUED);
    QTest::newRow("a building sharing the room's id") << "building" << int(CorvModel::EM_DOWN_ISSUED);
}

void TestIssue::removedIndoorMonitor()
{
    QFETCH(QString, from);
    QFETCH(int, status);
    IssueSite site;
    site.page->SyncRoomPassword(int(site.room), true);
    site.Tick(6);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUED));

    int64_t devId = site.kru1;
    if (from != "room") {
        // A monitor placed on a node whose id equals the room's.
        const bool unit = from == "unit";
        int64_t node = unit ? site.unit : site.building;
        while (node < site.room)
            node = unit ? site.host.AddUnit(site.building, std::to_string(node + 10)) : site.host.AddBuilding(std::to_string(node + 10));
        QCOMPARE(node, site.room);
        devId = site.host.AddIndoorMonitor("elsewhere", "10.0.0.41");
        site.host.PlaceDevice(devId, node, unit ? CorvModel::EM_NODE_UNIT : CorvModel::EM_NODE_BUILDING);
        HostFixture::WaitHostIdle();
    }
    QVERIFY(HostFixture::Store()->DeleteOneDevice(devId));
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(site.Status(), status);
    QVERIFY(HostFixture::Sdk()->Requests("SendCBMessage").empty());
}

void TestIssue::statusWrittenOnlyOnChange()
{
    IssueSite site;
    site.page->SyncRoomPassword(int(site.room), true);
    site.Tick();
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUING));
    // Ticks 2 to 4 would write the same "Issuing": one armed store failure
    // is still unused afterwards when none of them wrote.
    HostSim::StoreControl::Instance()->FailOperation("ModifyOneRoom", 1);
    site.Tick(3);
    QVERIFY(!HostFixture::Store()->ModifyOneRoom(site.room, site.Room()));
    HostSim::StoreControl::Instance()->ClearFailures();
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUING));
    site.Tick(2);
    QCOMPARE(site.Status(), int(CorvModel::EM_DOWN_ISSUED));
}

void TestIssue::noReplyAfterPageDestroyed()
{
    IssueSite site;
    site.page->SyncRoomPassword(int(site.room), true);
    site.Script(site.kru1, 0);   // answers after 5 ms
    ZrSdk::ZRSDKPasswordChangedMsg change;
    change.code = ZrSdk::EM_SDK_MSG_PASSWORD_CHANGED;
    change.kind = ZrSdk::EM_SDK_MSG_KIND_NOTIFY;
    change.devId = site.kru1;
    change.password = "111111";
    HostFixture::Sdk()->Deliver(change, false, 0);
    site.page.reset();   // replies and the change notice may still be on their way
    QCOMPARE(HostFixture::Sdk()->CallbackCount(), size_t(0));
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(site.Room().password, std::string("123456"));
}

// The edit dialog keeps the room-cache mutex for as long as it is open; the
// door stations' replies must still get through, and the timer, running in
// the dialog's loop, still takes the mutex on the same thread.
void TestIssue::repliesWhileTheEditDialogIsOpen()
{
    IssueSite site;
    site.Show();
    site.page->SyncRoomPassword(int(site.room), true);
    site.Tick(4);
    ZrSdk::SdkDeviceScript slow;
    slow.delayMs = 300;
    HostFixture::Sdk()->SetDeviceScript(site.kdu1, slow);
    HostFixture::Sdk()->SetDeviceScript(site.kdu2, slow);
    site.Tick();   // 5: the door stations answer in 300 ms
    QVERIFY(HostFixture::Sdk()->PendingAnswers() >= 2);

    bool pendingAtOpen = false, idle = false;
    int statusInside = -1;
    QString rowInside;
    auto ran = WidgetDriver::WhenModal([&](QWidget* modal) {
        pendingAtOpen = HostFixture::Sdk()->PendingAnswers() >= 2;
        idle = HostFixture::WaitHostIdle(3000);   // the SDK thread never waits for this thread
        site.page->OnTimerCheck();
        statusInside = site.Status();
        rowInside = site.RowStatus();
        WidgetDriver::PressFloatClose(qobject_cast<UICommonMdl::CFloatDialog*>(modal));
    });
    QVERIFY(site.ClickRowButton(0, RoomButtonModify));   // "Modify"
    QVERIFY(*ran);
    QVERIFY(pendingAtOpen);
    QVERIFY(idle);
    QCOMPARE(statusInside, int(CorvModel::EM_DOWN_ISSUED));
    QCOMPARE(rowInside, QString("Issued"));
}

// The demo park against its simulated devices, as the demo host shows it.
void TestIssue::demoHostRooms()
{
    HostFixture host(0);
    QVERIFY(HostDemo::InitHostServices(host.DataDir() + "/demo"));
    HostFixture::ResetUi();
    BuildingManager page;
    DialogTestUtil::StopSecondTimers(&page);
    page.resize(1200, 700);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* table = page.findChild<KxGUI::KxTableView*>("tabviewDevice");
    auto rowOf = [table](const QString& organization) {
        for (int row = 0; row < table->model()->rowCount(); ++row)
            if (table->model()->index(row, 3).data().toString() == organization)
                return row;
        return -1;
    };
    const QStringList rooms{"1#1#101", "2#2#102", "1#1#201"};
    for (const QString& room : rooms) {
        QVERIFY2(rowOf(room) >= 0, qPrintable(room));
        QVERIFY(WidgetDriver::ClickPixmapButton(table, rowOf(room), RoomColOperation, RoomButtonSync));
    }
    for (int tick = 0; tick < 6; ++tick) {
        QVERIFY(HostFixture::WaitHostIdle());
        page.OnTimerCheck();
    }
    QCOMPARE(table->model()->index(rowOf("1#1#101"), 4).data().toString(), QString("Issued"));
    QCOMPARE(table->model()->index(rowOf("2#2#102"), 4).data().toString(), QString("Issue failed(KRU Offline)"));
    QCOMPARE(table->model()->index(rowOf("1#1#201"), 4).data().toString(), QString("Issue failed(No available KRU)"));
}

QTEST_MAIN(TestIssue)
#include "tst_issue.moc"
