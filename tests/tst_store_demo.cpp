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
