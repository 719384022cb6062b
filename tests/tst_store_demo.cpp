#include "HostFixture.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sim/DemoHost.h"
#include "sim/DeviceControl.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DPrintLog.h"

#include <QtTest>
#include <memory>
#include <set>

#include <sys/stat.h>

using namespace CorvModel;

class TestDemoHost : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    void init() { host.reset(new HostFixture(0)); }
    void cleanup()
    {
        zel::DPrintLog::instance()->SetLogFile(QString());
        host.reset();
    }

    // The data folder and any missing parent are the owner's only; a folder
    // that exists already is left as it is.
    void dataFolderAndStoreAreTheOwnersOnly()
    {
        const QString existing = host->DataDir() + "/existing";
        QVERIFY(QDir().mkdir(existing));
        QVERIFY(QFile::setPermissions(existing, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                                    | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther));
        const QString dir = existing + "/intercom/data";
        const mode_t umaskBefore = ::umask(022);
        const bool opened = HostDemo::InitHostServices(dir);
        ::umask(umaskBefore);
        QVERIFY(opened);
        QCOMPARE(HostFixture::FileMode(existing), QString("755"));
        QCOMPARE(HostFixture::FileMode(existing + "/intercom"), QString("700"));
        QCOMPARE(HostFixture::FileMode(dir), QString("700"));
        for (const char* file : {"/corvhost.db", "/corvhost.db-wal", "/corvhost.db-shm"})
            QCOMPARE(HostFixture::FileMode(dir + file), QString("600"));
    }

    void firstRunSeedsAndLaterRunsRestore()
    {
        const QString dir = host->DataDir() + "/demo";
        QVERIFY(HostDemo::InitHostServices(dir));
        auto* devices = HostSim::DeviceControl::Instance();
        const std::vector<int64_t> ids = devices->DeviceIds();
        std::set<int> types, subTypes;
        for (int64_t id : ids) {
            CorvLogic::SimDeviceSpec desc;
            QVERIFY(devices->GetSpec(id, desc));
            types.insert(desc.type);
            if (desc.type == EM_DEVICE_TYPE_KDU)
                subTypes.insert(desc.subType);
        }
        QCOMPARE(types, (std::set<int>{EM_DEVICE_TYPE_KDU, EM_DEVICE_TYPE_KMU, EM_DEVICE_TYPE_KRU, EM_DEVICE_TYPE_ACCESS}));
        QCOMPARE(subTypes, (std::set<int>{EM_KDU_SUBTYPE_VILLA, EM_KDU_SUBTYPE_UNIT, EM_KDU_SUBTYPE_APARTMENT,
                                           EM_KDU_SUBTYPE_2ND_CONFIRM}));
        std::vector<tagVIRoomInfo> rooms;
        QVERIFY(VIParkDataManagerEx::GetInstance(0)->GetAllRooms(rooms));
        QVERIFY(!rooms.empty());
        for (const auto& room : rooms)
            QCOMPARE(int(room.password.size()), 6);
        std::vector<VIDevNumInfo> numbers;
        QVERIFY(VideoTalkDataManager::GetInstance()->QueryVIDevNum("SELECT * from VideoTalkDevNum", numbers));
        QVERIFY(numbers.size() > 10);
        QVERIFY(ZrSdk::CVideoIntercomServerCore::Instance(0)->GetPriorityEnable("2"));
        int64_t devId = -1;
        QVERIFY(ZrSdk::CVideoIntercomServerCore::Instance(0)->GetDevIdForNum(numbers.front().sipNumber, devId));

        // A second start re-creates the same devices from the file.
        devices->Reset();
        QVERIFY(HostDemo::InitHostServices(dir));
        QCOMPARE(devices->DeviceIds(), ids);
        std::vector<tagVIRoomInfo> again;
        VIParkDataManagerEx::GetInstance(0)->GetAllRooms(again);
        QCOMPARE(again.size(), rooms.size());
        // No password of the demo reaches the log.
        for (const QString& line : zel::DPrintLog::instance()->RecentLines())
            for (const auto& room : rooms)
                QVERIFY(!line.contains(QString::fromStdString(room.password)));
    }
};

QTEST_GUILESS_MAIN(TestDemoHost)
#include "tst_store_demo.moc"
