#include "sim/DemoSeedDial.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sdk/ZrSdkTypes.h"
#include "sim/DialRecord.h"

#include <QRandomGenerator>

#include <string>

namespace HostDemo {

namespace {

// Monitors added to each room 101; few, so that the demo's start-up
// registrations stay short.
constexpr int kExtensions = 2;

std::string Digits(int n)
{
    std::string digits;
    for (int i = 0; i < n; ++i)
        digits.push_back(char('0' + QRandomGenerator::global()->bounded(10)));
    return digits;
}

} // namespace

void SeedDemoDialNumbers(const std::function<void(int64_t, const CorvLogic::SimDeviceSpec&)>& saveDevice)
{
    auto* park = CorvModel::VIParkDataManagerEx::GetInstance(0);
    auto* dial = CorvModel::VideoTalkDataManager::GetInstance();
    auto* devices = CorvLogic::SimDeviceManager::Instance();
    const std::string room = "101";
    int host = 11;
    for (const char* b : {"1", "2"}) {
        const int64_t buildingId = park->GetBuildingId(b);
        for (const char* u : {"1", "2"}) {
            const int64_t unitId = buildingId < 0 ? -1 : park->GetUnitId(buildingId, u);
            const int64_t roomId = unitId < 0 ? -1 : park->GetRoomId(unitId, CorvModel::EM_NODE_UNIT, room);
            for (int ext = 1; ext <= kExtensions; ++ext) {
                const std::string number = std::string(b) + "#" + u + "#" + room + "#" + std::to_string(ext);
                CorvLogic::SimDeviceSpec desc;
                desc.type = EM_DEVICE_TYPE_KRU;
                desc.subType = 0;
                desc.name = "Indoor " + number;
                desc.ip = "192.168.20." + std::to_string(host++);
                desc.loginPassword = Digits(8);
                const int64_t id = devices->SimAddDevice(desc, false);
                saveDevice(id, desc);
                if (roomId >= 0)
                    park->InsertOneDevice(id, roomId, CorvModel::EM_NODE_ROOM);
                dial->WriteVIDevNum(HostSim::DialRecordOf(id, desc, number, ZrSdk::EM_SIPDEV_KRU, Digits(6)));
            }
        }
    }
}

} // namespace HostDemo
