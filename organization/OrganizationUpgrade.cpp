#include "OrganizationUpgrade.h"

#include "ModuleConstants.h"
#include "ModuleSettings.h"
#include "PluginApiTable.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/ZrSdkTypes.h"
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
    // Nothing (left) to move: the usual start, not worth a line.
    if (!store->GetUpgradeOrganizationPark(parks, buildings, units))
        return false;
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

// The indoor monitors of one room, in the order of their dial records.
struct RoomMonitors
{
    std::string number;
    std::set<int64_t> devIds;
};

// One unit of the dial records with its rooms.
struct UnitRooms
{
    std::string buildingName;
    std::string unitName;
    std::vector<RoomMonitors> rooms;
    QHash<QString, size_t> roomIndex;   // number -> index in rooms
};

// Groups the numbered indoor monitors by unit and room, so that each room is
// looked up and made once, with all its monitors bound in the same insert.
std::vector<UnitRooms> GroupMonitors(CorvLogic::IDeviceManager* devices,
                                     const std::vector<CorvModel::VIDevNumInfo>& records)
{
    std::vector<UnitRooms> units;
    QHash<QString, size_t> unitIndex;
    for (const CorvModel::VIDevNumInfo& record : records) {
        if (devices->GetDeviceType(record.devId) != EM_DEVICE_TYPE_KRU)
            continue;
        const std::vector<std::string> parts = QCommon::Stringsplit(record.sipNumber, "#");
        if (parts.size() < 3)
            continue;
        if (record.devType != ZrSdk::EM_SIPDEV_KRU)
            continue;
        const QString unitKey = FromStd(parts[0]) + QLatin1Char('#') + FromStd(parts[1]);
        auto u = unitIndex.find(unitKey);
        if (u == unitIndex.end()) {
            u = unitIndex.insert(unitKey, units.size());
            units.push_back(UnitRooms{parts[0], parts[1], {}, {}});
        }
        UnitRooms& unit = units[*u];
        const QString number = FromStd(parts[2]);
        auto r = unit.roomIndex.find(number);
        if (r == unit.roomIndex.end()) {
            r = unit.roomIndex.insert(number, unit.rooms.size());
            unit.rooms.push_back(RoomMonitors{parts[2], {}});
        }
        unit.rooms[*r].devIds.insert(record.devId);
    }
    return units;
}

void MoveRooms(CorvModel::VIParkDataManagerEx* store, CorvLogic::IDeviceManager* devices)
{
    if (!devices)
        return;
    const std::vector<UnitRooms> units = GroupMonitors(devices, DialRegisterSipManager::GetInstance()->LoadDB());
    if (units.empty())
        return;
    const std::string password = ToStd(ModuleSettings::DefaultProjectPassword());
    if (password.empty())
        MOVE_LOG("No default project password could be stored; rooms are made without a password");

    for (const UnitRooms& unit : units) {
        const int64_t unitId = store->GetUnitIDForName(unit.buildingName, unit.unitName);
        if (unitId < 0) {
            for (const RoomMonitors& room : unit.rooms)
                MOVE_LOG("No unit %s of building %s for room %s", unit.unitName.c_str(), unit.buildingName.c_str(),
                         room.number.c_str());
            continue;
        }
        // Rooms an earlier run made stay; their monitors are bound again.
        QHash<QString, int64_t> existing;
        std::vector<CorvModel::tagVIRoomInfo> stored;
        if (store->GetRoomsByNode(unitId, CorvModel::EM_NODE_UNIT, stored))
            for (const CorvModel::tagVIRoomInfo& room : stored)
                existing.insert(FromStd(room.roomNumber), room.id);

        for (const RoomMonitors& monitors : unit.rooms) {
            const int64_t roomId = existing.value(FromStd(monitors.number), -1);
            if (roomId >= 0) {
                for (int64_t devId : monitors.devIds)
                    store->InsertOneDevice(devId, roomId, CorvModel::EM_NODE_ROOM);
                continue;
            }
            CorvModel::tagVIRoomInfo room;
            room.parentId = unitId;
            room.parentType = CorvModel::EM_NODE_UNIT;
            room.roomNumber = monitors.number;
            room.roomName = monitors.number;
            room.password = password;
            room.downStatus = CorvModel::EM_DOWN_NOT_ISSUED;
            room.deviceIds = monitors.devIds;   // bound in the same insert
            int64_t newId = -1;
            if (!store->InsertOneRoom(newId, room) || newId < 0) {
                KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(QCoreApplication::translate(
                    "VIntercomConfigUI::VIntercomConfigCenterWidget", "Failed to add room number"));
                MOVE_LOG("CorvModel::VIParkDataManagerEx::GetInstance()->InsertOneRoom:%s Failed!",
                         room.roomNumber.c_str());
            }
        }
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
    MOVE_LOG("The Xml data has imported!");
}

} // namespace VIntercomConfigUI
