#include "OrganizationUpgrade.h"

#include "ModuleSettings.h"
#include "PluginApiTable.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/QCommon.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QHash>

#define MOVE_LOG(...)                                                                                   \
    zel::DPrintLog::instance()->Log("VIntercomConfigCenterWidget", __LINE__,                           \
                                    "VIntercomConfigUI::VIntercomConfigCenterWidget::UpgradeLoadXMLOrganization", \
                                    "", 4, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

constexpr int64_t kParkId = 1;

std::string ToStd(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

// True when the host knows the device (the device object is released again).
bool KnownDevice(CorvLogic::IDeviceManager* devices, int64_t devId)
{
    if (!devices)
        return false;
    CorvLogic::IDevice* device = devices->GetDevice(devId);
    if (!device)
        return false;
    device->Release();
    return true;
}

// Places the known devices on a node; false (logged by the caller) when a
// placement fails.
bool PlaceDevices(CorvModel::VIParkDataManagerEx* store, CorvLogic::IDeviceManager* devices,
                  const std::set<int32_t>& devIds, int64_t nodeId, int nodeType, int32_t& failedId)
{
    for (int32_t devId : devIds) {
        if (!KnownDevice(devices, devId))
            continue;
        if (!store->InsertOneDevice(devId, nodeId, nodeType)) {
            failedId = devId;
            return false;
        }
    }
    return true;
}

// The building of that name under the park, made when missing; -1 when it
// can be neither found nor made.
int64_t FindOrMakeBuilding(CorvModel::VIParkDataManagerEx* store, const std::string& name)
{
    int64_t id = store->GetBuildingId(name);
    if (id < 0 && store->InsertOneBuilding(kParkId, name))
        id = store->GetBuildingId(name);
    return id;
}

int64_t FindOrMakeUnit(CorvModel::VIParkDataManagerEx* store, int64_t buildingId, const std::string& name)
{
    int64_t id = store->GetUnitId(buildingId, name);
    if (id < 0 && store->InsertOneUnit(buildingId, name))
        id = store->GetUnitId(buildingId, name);
    return id;
}

// Moves parks, buildings, units and their devices. False when the move must
// stop before the rooms.
bool MoveNodes(CorvModel::VIParkDataManagerEx* store, CorvLogic::IDeviceManager* devices)
{
    QMap<int64_t, CorvModel::tagParkInfo> parks;
    QMap<int64_t, CorvModel::tagBuilding> buildings;
    QMap<int64_t, CorvModel::tagBuildingUnit> units;
    if (!store->GetUpgradeOrganizationPark(parks, buildings, units)) {
        MOVE_LOG("The Xml data has imported!");
        return false;
    }
    if (parks.size() != 1) {
        MOVE_LOG("Park Count Error!!:%d", int(parks.size()));
        return false;
    }

    const CorvModel::tagParkInfo& park = parks.first();
    const std::string parkName = ToStd(park.name);
    if (!store->ModifyOnePark(kParkId, parkName)) {
        MOVE_LOG("ModifyOnePark :%s Failed!!", parkName.c_str());
        return false;
    }
    int32_t failedId = -1;
    if (!PlaceDevices(store, devices, park.deviceIds, kParkId, CorvModel::EM_NODE_PARK, failedId)) {
        MOVE_LOG("InsertOneDevice :%d to Park :%s Failed!!", failedId, parkName.c_str());
        return false;
    }

    for (auto b = buildings.cbegin(); b != buildings.cend(); ++b) {
        const std::string buildingName = ToStd(b->name);
        const int64_t buildingId = FindOrMakeBuilding(store, buildingName);
        if (buildingId < 0) {
            // Its units would have no parent: skip them with it.
            MOVE_LOG("InsertOneBuilding :%s Failed!!", buildingName.c_str());
            continue;
        }
        for (auto u = units.cbegin(); u != units.cend(); ++u) {
            if (b->unitKeys.count(u.key()) == 0)
                continue;
            const std::string unitName = ToStd(u->name);
            const int64_t unitId = FindOrMakeUnit(store, buildingId, unitName);
            if (unitId < 0) {
                MOVE_LOG("InsertOneUnit :%s to Building :%s Failed!!", unitName.c_str(), buildingName.c_str());
                continue;
            }
            if (!PlaceDevices(store, devices, u->deviceIds, unitId, CorvModel::EM_NODE_UNIT, failedId)) {
                MOVE_LOG("InsertOneDevice :%d to Unit :%s Failed!!", failedId, unitName.c_str());
                return false;
            }
        }
    }
    return true;
}

// One unit's rooms by number: those stored before the move and those it made.
struct UnitRooms
{
    int64_t unitId = -1;
    bool loaded = false;
    QHash<QString, int64_t> byNumber;
};

void MoveRooms(CorvModel::VIParkDataManagerEx* store, CorvLogic::IDeviceManager* devices)
{
    if (!devices)
        return;
    const std::string password = ToStd(ModuleSettings::DefaultProjectPassword());
    if (password.empty())
        MOVE_LOG("No default project password could be stored; rooms are made without a password");
    const std::vector<CorvModel::VIDevNumInfo> records = DialRegisterSipManager::GetInstance()->LoadDB();
    // Many monitors share a unit: look each unit and its rooms up once.
    QHash<QString, UnitRooms> units;
    for (const CorvModel::VIDevNumInfo& record : records) {
        if (devices->GetDeviceType(record.devId) != EM_DEVICE_TYPE_KRU)
            continue;
        const std::vector<std::string> parts = QCommon::Stringsplit(record.sipNumber, "#");
        if (parts.size() < 3)
            continue;
        if (record.devType != 1)   // ZrSdk::EM_SIPDEV_TYPE KRU
            continue;
        const QString unitKey = QString::fromStdString(parts[0]) + QLatin1Char('#') + QString::fromStdString(parts[1]);
        UnitRooms& unit = units[unitKey];
        if (!unit.loaded) {
            unit.loaded = true;
            unit.unitId = store->GetUnitIDForName(parts[0], parts[1]);
            std::vector<CorvModel::tagVIRoomInfo> existing;
            if (unit.unitId >= 0 && store->GetRoomsByNode(unit.unitId, CorvModel::EM_NODE_UNIT, existing))
                for (const CorvModel::tagVIRoomInfo& room : existing)
                    unit.byNumber.insert(QString::fromStdString(room.roomNumber), room.id);
        }
        if (unit.unitId < 0) {
            MOVE_LOG("No unit %s of building %s for room %s", parts[1].c_str(), parts[0].c_str(), parts[2].c_str());
            continue;
        }
        // Monitors of one room share it; a room made by an earlier run is kept.
        const QString number = QString::fromStdString(parts[2]);
        int64_t roomId = unit.byNumber.value(number, -1);
        if (roomId < 0) {
            CorvModel::tagVIRoomInfo room;
            room.parentId = unit.unitId;
            room.parentType = CorvModel::EM_NODE_UNIT;
            room.roomNumber = parts[2];
            room.roomName = parts[2];
            room.password = password;
            room.downStatus = CorvModel::EM_DOWN_NOT_ISSUED;
            int64_t newId = -1;
            if (!store->InsertOneRoom(newId, room) || newId < 0) {
                KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(QCoreApplication::translate(
                    "VIntercomConfigUI::VIntercomConfigCenterWidget", "Failed to add room number"));
                MOVE_LOG("CorvModel::VIParkDataManagerEx::GetInstance()->InsertOneRoom:%s Failed!",
                         room.roomNumber.c_str());
                continue;
            }
            roomId = newId;
            unit.byNumber.insert(number, roomId);
        }
        store->InsertOneDevice(record.devId, roomId, CorvModel::EM_NODE_ROOM);
    }
}

} // namespace

void UpgradeLoadXMLOrganization(int)
{
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!MoveNodes(store, devices))
        return;
    MoveRooms(store, devices);
}

} // namespace VIntercomConfigUI
