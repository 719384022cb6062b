#include "AddressBookCollector.h"

#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "SipNumberRules.h"
#include "StdText.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <unordered_map>

namespace VIntercomConfigUI {

namespace {

// What GetNumForDevId leaves when it has no number.
const char kNoNumber[] = "###";

CorvModel::VIParkDataManagerEx* Store()
{
    return CorvModel::VIParkDataManagerEx::GetInstance(0);
}

} // namespace

AddressBookCollector::AddressBookCollector(int level, CorvLogic::IDeviceManager* devices,
                                           ZrSdk::CVideoIntercomServerCore* core)
    : m_level(level)
    , m_devices(devices)
    , m_core(core)
{
}

bool AddressBookCollector::RoomIds(int kind, const std::string& number, Node& node, std::set<int64_t>& rooms) const
{
    if (m_level == kLevelPark) {
        CorvModel::tagVIParkInfo park;
        if (Store()->GetParkInfo(kParkId, park) != 0)
            return false;
        node = Node{kParkId, CorvModel::EM_NODE_PARK};
        rooms = park.childIds;
        return true;
    }
    SipNumberRules::Parts parts;
    if (!SipNumberRules::Split(FromStd(number), kind, SipNumberRules::LayoutOfLevel(m_level), &parts))
        return false;
    if (m_level == kLevelBuildings) {
        const int64_t id = Store()->GetBuildingId(ToStd(parts.building));
        CorvModel::tagVIBuildingInfo building;
        if (id < 0 || Store()->GetBuilding(id, building) != 0)
            return false;
        node = Node{id, CorvModel::EM_NODE_BUILDING};
        rooms = building.childIds;
        return true;
    }
    const int64_t id = Store()->GetUnitIDForName(ToStd(parts.building), ToStd(parts.unit));
    CorvModel::tagVIUnitInfo unit;
    if (id < 0 || Store()->GetUnit(id, unit) != 0)
        return false;
    node = Node{id, CorvModel::EM_NODE_UNIT};
    rooms = unit.childIds;
    return true;
}

bool AddressBookCollector::MonitorNumber(int64_t devId, std::string& number) const
{
    number = kNoNumber;
    if (!m_core || !m_core->GetNumForDevId(devId, number))
        return false;
    ZrSdk::tagSIP_NUMADNDEV_INFO query;
    query.number = number;
    query.type = ZrSdk::EM_SIPDEV_NONE;
    query.operate = ZrSdk::EM_SIPNUM_QUERY;
    return m_core->OperateOneSipDev(query) == ZrSdk::EM_SIPRETURN_OK && query.type == ZrSdk::EM_SIPDEV_KRU;
}

AddressBookCollector::Book AddressBookCollector::Collect(int kind, const std::string& number) const
{
    Book book;
    Node node;
    std::set<int64_t> rooms;
    if (!m_devices || !RoomIds(kind, number, node, rooms))
        return book;
    book.nodeFound = true;
    // The node's rooms in one read; a room the read missed is read alone.
    std::unordered_map<int64_t, CorvModel::tagVIRoomInfo> read;
    std::vector<CorvModel::tagVIRoomInfo> subtree;
    if (Store()->GetRoomsByNode(node.id, node.type, subtree))
        for (CorvModel::tagVIRoomInfo& room : subtree)
            read.emplace(room.id, std::move(room));
    for (int64_t roomId : rooms) {
        CorvModel::tagVIRoomInfo room;
        const auto it = read.find(roomId);
        if (it != read.end())
            room = std::move(it->second);
        else if (Store()->GetRoom(roomId, room) != 0) {
            book.complete = false;   // it may hold a monitor
            continue;
        }
        for (int64_t devId : room.deviceIds) {
            if (m_devices->GetDeviceType(devId) != EM_DEVICE_TYPE_KRU)
                continue;
            if (!m_devices->IsOnline(devId)) {
                book.offline.push_back(devId);
                continue;
            }
            std::string monitor;
            if (MonitorNumber(devId, monitor))
                book.numbers.push_back(monitor);
        }
    }
    return book;
}

} // namespace VIntercomConfigUI
