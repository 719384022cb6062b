#include "DevicePlacement.h"

#include "ModuleConstants.h"
#include "ModuleSettings.h"
#include "SipNumberRules.h"
#include "StdText.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "sdk/ZrSdkTypes.h"
#include "systemcommon/QSystem.h"
#include "zel/DPrintLog.h"

#define PLACE_LOG(...)                                                                                              \
    zel::DPrintLog::instance()->Log("DevicePlacement", __LINE__, "VIntercomConfigUI::DevicePlacement::Place", "", \
                                    zel::DLOG_LEVEL_NORMAL, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

// A management-station number: "8888881" and two digits.
constexpr int kManagementNumberLength = 9;

CorvModel::VIParkDataManagerEx* Store()
{
    return CorvModel::VIParkDataManagerEx::GetInstance(0);
}

DevicePlacement::Outcome Done(DevicePlacement::Status status = DevicePlacement::Placed)
{
    return DevicePlacement::Outcome{status, QString()};
}

} // namespace

DevicePlacement::DevicePlacement(bool buildingLevel, bool unitLevel)
    : m_buildingLevel(buildingLevel)
    , m_unitLevel(unitLevel)
{
}

DevicePlacement DevicePlacement::ForHost()
{
    const QSystem* system = QSystem::GetInstance();
    return DevicePlacement(system->buildingEnable != 0, system->unitEnable != 0);
}

int64_t DevicePlacement::EnsureBuilding(int64_t parkId, const std::string& name)
{
    const int64_t id = Store()->GetBuildingId(name);
    if (id >= 0)
        return id;
    Store()->InsertOneBuilding(parkId, name);
    return Store()->GetBuildingId(name);
}

int64_t DevicePlacement::EnsureUnit(int64_t buildingId, const std::string& buildingName, const std::string& unitName)
{
    const int64_t id = Store()->GetUnitIDForName(buildingName, unitName);
    if (id >= 0)
        return id;
    Store()->InsertOneUnit(buildingId, unitName);
    return Store()->GetUnitIDForName(buildingName, unitName);
}

const std::string& DevicePlacement::RoomPassword()
{
    if (!m_passwordRead) {
        m_roomPassword = ToStd(ModuleSettings::DefaultProjectPassword());
        m_passwordRead = true;
    }
    return m_roomPassword;
}

DevicePlacement::Outcome DevicePlacement::Refuse(const CorvModel::VIDevNumInfo& entry, const QString& reason) const
{
    PLACE_LOG("device %lld (%s) not placed: %s", static_cast<long long>(entry.devId), entry.ip.c_str(),
              ToStd(reason).c_str());
    return Outcome{Refused, reason};
}

DevicePlacement::Outcome DevicePlacement::Place(int64_t parkId, const CorvModel::VIDevNumInfo& entry)
{
    if (parkId < 0) {
        PLACE_LOG("CorvModel::VIParkDataManagerEx::GetInstance()->GetAllPark(vecPark),vecPark is null!");
        return Refuse(entry, tr("there is no park"));
    }
    if (entry.devId < 0)
        return Refuse(entry, tr("it is bound to no host device"));
    const long long devId = entry.devId;

    if (entry.devType == ZrSdk::EM_SIPDEV_KMU) {
        if (FromStd(entry.sipNumber).size() != kManagementNumberLength)
            return Done(NotPlaced);
        Store()->InsertOneDevice(entry.devId, parkId, CorvModel::EM_NODE_PARK);
        PLACE_LOG("insert EM_DEV_KMU:%lld", devId);
        return Done();
    }
    if (entry.devType == ZrSdk::EM_SIPDEV_FENCE)
        return PlaceFence(parkId, entry);

    Node node;
    const Outcome found = FindNode(parkId, entry, node);
    if (found.status != Placed)
        return found;
    if (!SipNumberRules::IsRoomDevice(entry.devType)) {
        Store()->InsertOneDevice(entry.devId, node.id, node.type);
        return Done();
    }
    SipNumberRules::Parts parts;
    // Without buildings the rooms are the park's, whatever the unit flag.
    SipNumberRules::Split(FromStd(entry.sipNumber), entry.devType,
                          SipNumberRules::LayoutOfFlags(m_buildingLevel, m_buildingLevel && m_unitLevel), &parts);
    if (parts.station.isEmpty())
        return Refuse(entry, tr("its number %1 names no room").arg(FromStd(entry.sipNumber)));
    return PlaceInRoom(node, entry.devId, ToStd(parts.station));
}

DevicePlacement::Outcome DevicePlacement::PlaceFence(int64_t parkId, const CorvModel::VIDevNumInfo& entry)
{
    const int64_t devId = entry.devId;
    if (!m_buildingLevel) {
        Store()->InsertOneDevice(devId, parkId, CorvModel::EM_NODE_PARK);
        PLACE_LOG("insert EM_KDU_FENCE:%lld to Park", static_cast<long long>(devId));
        return Done();
    }
    const int64_t buildingId = EnsureBuilding(parkId, kReservedBuildingName);
    if (buildingId < 0)
        return Refuse(entry, tr("building %1 could not be found or made").arg(QLatin1String(kReservedBuildingName)));
    Store()->InsertOneDevice(devId, buildingId, CorvModel::EM_NODE_BUILDING);
    PLACE_LOG("insert EM_KDU_FENCE:%lld to Building:%s", static_cast<long long>(devId), kReservedBuildingName);
    return Done();
}

DevicePlacement::Outcome DevicePlacement::FindNode(int64_t parkId, const CorvModel::VIDevNumInfo& entry, Node& node)
{
    node = Node{parkId, CorvModel::EM_NODE_PARK};
    if (!m_buildingLevel)
        return Done();
    const QString building = FromStd(entry.buildingName);
    if (building.isEmpty())
        return Refuse(entry, tr("its building name is empty"));
    if (building == QLatin1String(kReservedBuildingName))
        return Refuse(entry, tr("building %1 is kept for fence door stations").arg(building));
    const int64_t buildingId = EnsureBuilding(parkId, entry.buildingName);
    if (buildingId < 0)
        return Refuse(entry, tr("building %1 could not be found or made").arg(building));
    node = Node{buildingId, CorvModel::EM_NODE_BUILDING};
    if (!m_unitLevel)
        return Done();
    const QString unit = FromStd(entry.unitName);
    if (unit.isEmpty())
        return Refuse(entry, tr("its unit name is empty"));
    const int64_t unitId = EnsureUnit(buildingId, entry.buildingName, entry.unitName);
    if (unitId < 0)
        return Refuse(entry, tr("unit %1 of building %2 could not be found or made").arg(unit, building));
    node = Node{unitId, CorvModel::EM_NODE_UNIT};
    return Done();
}

DevicePlacement::Outcome DevicePlacement::PlaceInRoom(const Node& node, int64_t devId, const std::string& roomNumber)
{
    if (Store()->ExistRoom(roomNumber, roomNumber, node.id, node.type)) {
        const int64_t roomId = Store()->GetRoomId(node.id, node.type, roomNumber);
        if (roomId >= 0 && !Store()->ExistDevice(devId, roomId, CorvModel::EM_NODE_ROOM))
            Store()->InsertOneDevice(devId, roomId, CorvModel::EM_NODE_ROOM);
        return Done();
    }
    CorvModel::tagVIRoomInfo room;
    room.id = -1;
    room.parentId = node.id;
    room.parentType = node.type;
    room.roomNumber = roomNumber;
    room.roomName = roomNumber;
    room.password = RoomPassword();
    room.downStatus = CorvModel::EM_DOWN_NOT_ISSUED;
    int64_t newId = -1;
    if (!Store()->InsertOneRoom(newId, room) || newId < 0) {
        PLACE_LOG("CorvModel::VIParkDataManagerEx::GetInstance()->InsertOneRoom:%s Failed!", roomNumber.c_str());
        return Outcome{RoomFailed, tr("room %1 could not be added").arg(FromStd(roomNumber))};
    }
    Store()->InsertOneDevice(devId, newId, CorvModel::EM_NODE_ROOM);
    return Done();
}

} // namespace VIntercomConfigUI
