#include "sim/DemoSeedDial.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sdk/ZrSdkTypes.h"

#include <QRandomGenerator>

#include <string>

namespace HostDemo {

namespace {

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
    int host = 11;
    for (const char* b : {"1", "2"}) {
        const int64_t buildingId = park->GetBuildingId(b);
        for (const char* u : {"1", "2"}) {
            const int64_t unitId = buildingId < 0 ? -1 : park->GetUnitId(buildingId, u);
            for (const char* r : {"101", "102"}) {
                const int64_t roomId = unitId < 0 ? -1 : park->GetRoomId(unitId, CorvModel::EM_NODE_UNIT, r);
                for (int ext = 1; ext <= 2; ++ext) {
                    const std::string number = std::string(b) + "#" + u + "#" + r + "#" + std::to_string(ext);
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
                    CorvModel::VIDevNumInfo record;
                    record.devId = id;
                    record.sipNumber = number;
                    record.ip = desc.ip;
                    record.port = desc.port;
                    record.name = desc.name;
                    record.devType = ZrSdk::EM_SIPDEV_KRU;
                    record.online = desc.online;
                    record.sipPassword = Digits(6);
                    record.loginUser = desc.loginUser;
                    record.loginPassword = desc.loginPassword;
                    dial->WriteVIDevNum(record);
                }
            }
        }
    }
}

} // namespace HostDemo
