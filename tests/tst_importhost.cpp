// The host's side of a number-plan import after the parse: the pool handed
// to the dial register, the devices the device manager adds from the
// parser's kind, and the entries reported back in chunks from the
// register's own thread.
#include "WorkbookFiles.h"

#include "corvlogic/IDeviceManager.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/ImportOrExportVIConfig.h"
#include "systemcommon/QSystem.h"

#include <QThread>
#include <QtTest>

#include <memory>
#include <set>

using CorvModel::VIDevNumInfo;

namespace {

QStringList Row(const QString& ip, const QString& type, const QString& number, const QString& name)
{
    return {ip, "8000", name, type, number, "Unregistered", "Offline", "admin", "pw"};
}

// Collects what the register reports, on the receiver's thread.
class Reports : public QObject
{
public:
    Reports()
    {
        connect(DialRegisterSipManager::GetInstance(), &DialRegisterSipManager::sgnNotifyInsertDialTable, this,
                [this](const std::vector<VIDevNumInfo>& records) {
                    chunks.push_back(records);
                    onGuiThread = onGuiThread && QThread::currentThread() == thread();
                });
    }
    int Total() const
    {
        int n = 0;
        for (const auto& c : chunks)
            n += int(c.size());
        return n;
    }
    std::vector<std::vector<VIDevNumInfo>> chunks;
    bool onGuiThread = true;
};

// What the module does with accepted entries: the pool to the register,
// then one AddDevice per entry with the parser's two integers.
void HandOver(const std::vector<VIDevNumInfo>& pool)
{
    DialRegisterSipManager::GetInstance()->SetDialDevNumInfo(pool);
    for (const VIDevNumInfo& e : pool)
        if (!e.importRejected)
            CorvLogic::HostDeviceManager()->AddDevice(1, e.name, e.ip, e.port, e.loginUser, e.loginPassword,
                                                      e.addFlag1, e.addFlag2);
}

} // namespace

class TestImportHost : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<WorkbookSite> m_site;

    std::vector<VIDevNumInfo> Parse(const QList<QStringList>& rows)
    {
        const QString path = m_site->Path("plan.xlsx");
        std::vector<VIDevNumInfo> entries;
        if (!WorkbookFiles::WriteQuillor(path, "", "", rows))
            return entries;
        VIConfig_ImportOrExport::ImportOrExportVIConfig parser;
        parser.InnerImportVIConfig(path);
        parser.GetVec(entries);
        return entries;
    }

private slots:
    void init()
    {
        m_site.reset(new WorkbookSite);
        HostFixture::DialRegister()->SetReportDelayMs(0);
    }
    void cleanup() { m_site.reset(); }

    // Parsed entries come back with their new devices, of the kind the row
    // named; the rejected one is neither added nor reported.
    void parsedPlanComesBackInChunks()
    {
        const auto pool = Parse({Row("10.0.5.1", "KRU", "1#1#101#1", "Flat 101"),
                                 Row("10.0.5.2", "VILLA", "1#1#8001", "Villa gate"),
                                 Row("10.0.5.3", "Doorbell", "1#1#8002", "Refused"),
                                 Row("10.0.5.4", "KMU", "888888101", "Desk"),
                                 Row("10.0.5.5", "2nd Confirm", "1#1#101#250", "Confirm")});
        QCOMPARE(int(pool.size()), 5);
        QVERIFY(pool[2].importRejected);
        HostFixture::DialRegister()->SetChunkSize(2);
        HostFixture::DialRegister()->SetAutoReport(false);
        Reports reports;
        HandOver(pool);
        QVERIFY(HostFixture::WaitHostIdle());
        QCOMPARE(int(HostFixture::DialRegister()->PendingCount()), 4);   // ready, held for the flush
        HostFixture::DialRegister()->Flush();
        QVERIFY(HostFixture::WaitHostIdle());

        QCOMPARE(int(reports.chunks.size()), 2);
        QCOMPARE(int(reports.chunks[0].size()), 2);
        QCOMPARE(reports.Total(), 4);
        QVERIFY(reports.onGuiThread);
        QCOMPARE(int(HostFixture::DialRegister()->PendingCount()), 0);
        const int expectedType[] = {EM_DEVICE_TYPE_KRU, EM_DEVICE_TYPE_KDU, EM_DEVICE_TYPE_KMU, EM_DEVICE_TYPE_KDU};
        const int expectedSub[] = {0, EM_KDU_SUBTYPE_VILLA, 0, EM_KDU_SUBTYPE_2ND_CONFIRM};
        int i = 0;
        for (const auto& chunk : reports.chunks) {
            for (const VIDevNumInfo& r : chunk) {
                QCOMPARE(r.devId, HostFixture::Devices()->FindByAddress(r.ip, r.port));
                CorvLogic::SimDeviceSpec desc;
                QVERIFY(HostFixture::Devices()->GetSpec(r.devId, desc));
                QCOMPARE(desc.type, expectedType[i]);
                if (desc.type == EM_DEVICE_TYPE_KDU)
                    QCOMPARE(desc.subType, expectedSub[i]);
                QCOMPARE(desc.loginPassword, std::string("pw"));
                QVERIFY(r.online);
                ++i;
            }
        }
        QCOMPARE(HostFixture::Devices()->FindByAddress("10.0.5.3", 8000), int64_t(-1));
        QCOMPARE(int(DialRegisterSipManager::GetInstance()->LoadDB().size()), 4);
    }

    // With the host's automatic login off the devices stay offline and
    // nothing comes back.
    void autoLoginOffReportsNothing()
    {
        QSystem::GetInstance()->deviceAutoLogin = 0;
        const auto pool = Parse({Row("10.0.6.1", "KRU", "1#1#101#1", "A"), Row("10.0.6.2", "KDU", "1#1#8001", "B")});
        Reports reports;
        HandOver(pool);
        QVERIFY(HostFixture::WaitHostIdle());
        QCOMPARE(reports.Total(), 0);
        QCOMPARE(int(HostFixture::DialRegister()->PendingCount()), 2);
        const int64_t id = HostFixture::Devices()->FindByAddress("10.0.6.1", 8000);
        QVERIFY(id > 0);
        QVERIFY(!CorvLogic::HostDeviceManager()->IsOnline(id));
    }

    // An address the host already has is refused: that entry never comes
    // back and leaves the pool at the refusal, the others come back. Of two
    // rows at one address the first is added, its twin refused: the first
    // comes back with its own row.
    void refusedAddressNeverComesBack_data()
    {
        QTest::addColumn<QString>("known");           // an address the host has already; empty: none
        QTest::addColumn<QString>("secondIp");        // the second row's (the first is at 10.0.7.1)
        QTest::addColumn<QString>("reportedName");    // the one entry that comes back
        QTest::newRow("known address") << "10.0.7.1" << "10.0.7.2" << "B";
        QTest::newRow("twin rows at one address") << "" << "10.0.7.1" << "A";
    }
    void refusedAddressNeverComesBack()
    {
        QFETCH(QString, known);
        QFETCH(QString, secondIp);
        QFETCH(QString, reportedName);
        if (!known.isEmpty())
            m_site->host.AddIndoorMonitor("Old", known.toStdString());
        const auto pool = Parse({Row("10.0.7.1", "KRU", "1#1#101#1", "A"), Row(secondIp, "KRU", "1#1#102#1", "B")});
        Reports reports;
        HandOver(pool);
        QVERIFY(HostFixture::WaitHostIdle());
        QCOMPARE(reports.Total(), 1);
        QCOMPARE(QString::fromStdString(reports.chunks[0][0].name), reportedName);
        QCOMPARE(reports.chunks[0][0].devId,
                 HostFixture::Devices()->FindByAddress(reports.chunks[0][0].ip, reports.chunks[0][0].port));
        QCOMPARE(int(HostFixture::DialRegister()->PendingCount()), 0);
    }

    // A large plan: every entry back once, under its own device.
    void largePlanEveryEntryOnce()
    {
        const int n = 2000;
        std::vector<VIDevNumInfo> pool(n);
        for (int i = 0; i < n; ++i) {
            pool[size_t(i)].ip = "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250 + 1);
            pool[size_t(i)].port = 8000;
            pool[size_t(i)].name = "Flat " + std::to_string(i);
            pool[size_t(i)].sipNumber = "1#1#" + std::to_string(1000 + i) + "#1";
            pool[size_t(i)].devType = ZrSdk::EM_SIPDEV_KRU;
            pool[size_t(i)].addFlag1 = EM_DEVICE_TYPE_KRU;
        }
        HostFixture::DialRegister()->SetChunkSize(64);
        Reports reports;
        HandOver(pool);
        QVERIFY(HostFixture::WaitHostIdle(20000));
        QCOMPARE(reports.Total(), n);
        std::set<int64_t> ids;
        for (const auto& chunk : reports.chunks) {
            QVERIFY(int(chunk.size()) <= 64);
            for (const VIDevNumInfo& r : chunk)
                ids.insert(r.devId);
        }
        QCOMPARE(int(ids.size()), n);
        QCOMPARE(int(HostFixture::DialRegister()->PendingCount()), 0);
    }
};

QTEST_MAIN(TestImportHost)
#include "tst_importhost.moc"
