// The demo host's SIP registrations at start: the seeded, numbered devices
// that are online register with the stand-in's SIP core a moment after
// start, as with a live server, and the registration is kept where the host
// keeps it, so the "Dial Manager" page built afterwards shows it; a
// registration an earlier run stored for a device that is offline now goes.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "HostFixture.h"
#include "TableDriver.h"
#include "WidgetDriver.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "sim/DemoHost.h"
#include "systemcommon/QPageComponent.h"
#include "zel/DPrintLog.h"

#include <QTest>

#include <memory>

using CorvModel::VIDevNumInfo;
using CorvModel::VideoTalkDataManager;

namespace {

std::vector<VIDevNumInfo> DialRecords()
{
    std::vector<VIDevNumInfo> records;
    VideoTalkDataManager::GetInstance()->QueryVIDevNum(VideoTalkDataManager::kQueryDevNum, records);
    return records;
}

bool Online(int64_t devId)
{
    return CorvLogic::HostDeviceManager()->IsOnline(devId);
}

constexpr int kStartWaitMs = 20000;   // the demo's registrations are due within a few seconds

} // namespace

class TestDemoRegistration : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    void init() { host.reset(new HostFixture(0)); }
    void cleanup()
    {
        HostFixture::Sip()->WaitIdle(kStartWaitMs);
        zel::DPrintLog::instance()->SetLogFile(QString());
        host.reset();
    }

    void seededOnlineDevicesRegister_data();
    void seededOnlineDevicesRegister();
};

void TestDemoRegistration::seededOnlineDevicesRegister_data()
{
    QTest::addColumn<bool>("restartWithAStaleRegistration");
    QTest::newRow("first start") << false;
    QTest::newRow("restart, an offline device stored as registered") << true;
}

void TestDemoRegistration::seededOnlineDevicesRegister()
{
    QFETCH(bool, restartWithAStaleRegistration);
    const QString dir = host->DataDir() + "/demo";
    QVERIFY(HostDemo::InitHostServices(dir));
    if (restartWithAStaleRegistration) {
        QVERIFY(HostFixture::Sip()->WaitIdle(kStartWaitMs));
        int stale = 0;
        for (VIDevNumInfo record : DialRecords()) {
            if (Online(record.devId))
                continue;
            record.sipRegistered = true;
            QVERIFY(VideoTalkDataManager::GetInstance()->UpdateVIDevNum(record));
            ++stale;
        }
        QVERIFY(stale > 0);
        HostSim::DeviceControl::Instance()->Reset();
        QVERIFY(HostDemo::InitHostServices(dir));
    }
    QVERIFY(HostFixture::Sip()->WaitIdle(kStartWaitMs));

    // Stored as the devices are: registered exactly when online.
    int online = 0, offline = 0;
    for (const VIDevNumInfo& record : DialRecords()) {
        QVERIFY2(record.sipRegistered == Online(record.devId), record.sipNumber.c_str());
        ++(Online(record.devId) ? online : offline);
    }
    QVERIFY(online > 10);
    QVERIFY(offline > 0);
    for (const ZrSdk::SipNumberEntry& entry : HostFixture::Sip()->Numbers())
        QVERIFY2(entry.registered == Online(entry.devId), entry.number.c_str());

    // The page built afterwards lists them so.
    VIntercomConfigUI::DialManager page;
    QVERIFY(WidgetDriver::ShowPage(&page, QSize(1400, 800)));
    page.LoadDialTable();
    const TableDriver table(page.findChild<KxGUI::KxTableView*>("tabviewDevice"),
                            page.findChild<KxGUI::KxSearchEdit*>("m_pSearchDevBar"),
                            page.findChild<QPageComponent*>("m_pPageBar"), VIntercomConfigUI::DialColOperation);
    const QStringList status = table.Column(VIntercomConfigUI::DialColSipStatus);
    QCOMPARE(status.count("Registered"), online);
    QCOMPARE(status.count("Unregistered"), offline);
}

QTEST_MAIN(TestDemoRegistration)
#include "tst_demoregistration.moc"
