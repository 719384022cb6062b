#include "sim/DemoPark.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/StoreSql.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sdk/ZrSdkTypes.h"
#include "sim/DemoDevices.h"

#include <mutex>
#include <string>
#include <vector>

namespace HostDemo {

namespace {

using namespace CorvModel;
using CorvLogic::SimDeviceSpec;

constexpr int64_t kParkId = 1;
const char* const kBuildings[] = {"1", "2"};
const char* const kUnits[] = {"1", "2"};
const char* const kFenceBuilding = "99";

// A node that holds rooms and door stations; its part of their SIP numbers
// ("1#2#" at level 0, "1#" at level 1, "" at level 2) and of device names.
struct RoomHolder
{
    int64_t id = -1;
    int type = EM_NODE_PARK;
    std::string prefix;
    std::string label;
};

class DemoPark
{
public:
    explicit DemoPark(int level) : m_level(level) {}

    bool Seed()
    {
        if (!m_store->InsertOnePark("Sunrise Garden") || !MakeHolders())
            return false;
        for (const RoomHolder& holder : m_holders)
            if (!Rooms(holder) || !Place(Door(holder)))
                return false;
        return Stations() && Unnumbered() && Rule();
    }

private:
    std::string NextIp() { return "192.168.10." + std::to_string(m_host++); }

    int64_t Building(const char* name)
    {
        return m_store->InsertOneBuilding(kParkId, name) ? m_store->GetBuildingId(name) : -1;
    }

    bool MakeHolders()
    {
        if (m_level == 2) {
            m_holders.push_back(RoomHolder{kParkId, EM_NODE_PARK, "", ""});
            return true;
        }
        for (const char* b : kBuildings) {
            const int64_t building = Building(b);
            if (building < 0)
                return false;
            if (m_level == 1) {
                m_holders.push_back(RoomHolder{building, EM_NODE_BUILDING, std::string(b) + "#", b});
                continue;
            }
            for (const char* u : kUnits) {
                if (!m_store->InsertOneUnit(building, u))
                    return false;
                m_holders.push_back(RoomHolder{m_store->GetUnitId(building, u), EM_NODE_UNIT,
                                               std::string(b) + "#" + u + "#", std::string(b) + "-" + u});
            }
        }
        return true;
    }

    // The park alone holds as many rooms as one building's units do.
    std::vector<std::string> RoomNumbers() const
    {
        if (m_level == 2)
            return {"101", "102", "103", "201", "202", "203"};
        return {"101", "102", "201"};
    }

    // Rooms with an indoor monitor each, but for the x01 rooms of the second
    // floor; the last node's 102 monitor is offline, so both states show.
    bool Rooms(const RoomHolder& holder)
    {
        for (const std::string& number : RoomNumbers()) {
            tagVIRoomInfo room;
            room.parentId = holder.id;
            room.parentType = holder.type;
            room.roomNumber = room.roomName = number;
            room.password = RandomDigits(6);
            room.downStatus = EM_DOWN_NOT_ISSUED;
            int64_t roomId = -1;
            if (!m_store->InsertOneRoom(roomId, room))
                return false;
            if (number == "201")
                continue;
            const bool online = number != "102" || &holder != &m_holders.back();
            const SimDeviceSpec monitor =
                DemoSpec(EM_DEVICE_TYPE_KRU, 0, "Indoor " + holder.prefix + number, NextIp(), online);
            if (!Place(Device{monitor, holder.prefix + number, ZrSdk::EM_SIPDEV_KRU, roomId, EM_NODE_ROOM}))
                return false;
            if (number == "101" && !Extensions(holder, roomId))
                return false;
        }
        return true;
    }

    // Two more monitors (extensions 1 and 2) in each room 101, so that the
    // number table fills more than one page; few, so that the demo's
    // start-up registrations stay short.
    bool Extensions(const RoomHolder& holder, int64_t roomId)
    {
        for (int ext = 1; ext <= 2; ++ext) {
            const std::string number = holder.prefix + "101#" + std::to_string(ext);
            const SimDeviceSpec monitor = DemoSpec(EM_DEVICE_TYPE_KRU, 0, "Indoor " + number, NextIp());
            if (!Place(Device{monitor, number, ZrSdk::EM_SIPDEV_KRU, roomId, EM_NODE_ROOM}))
                return false;
        }
        return true;
    }

    struct Device
    {
        SimDeviceSpec desc;
        std::string number;      // empty: no dial number yet
        int sipKind = ZrSdk::EM_SIPDEV_NONE;
        int64_t nodeId = -1;
        int nodeType = -1;
    };

    Device Door(const RoomHolder& holder)
    {
        const std::string name = holder.label.empty() ? "Door" : "Door " + holder.label;
        return Device{DemoSpec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_UNIT, name, NextIp()), holder.prefix + "8001",
                      ZrSdk::EM_SIPDEV_KDU, holder.id, holder.type};
    }

    // Made, stored, numbered and placed.
    bool Place(const Device& device)
    {
        const int64_t id = CreateDevice(device.desc);
        if (id < 0)
            return false;
        if (device.sipKind == ZrSdk::EM_SIPDEV_KMU && m_kmu < 0)
            m_kmu = id;
        if (device.nodeId >= 0 && !m_store->InsertOneDevice(id, device.nodeId, device.nodeType))
            return false;
        return device.number.empty() || WriteNumber(id, device.desc, device.number, device.sipKind);
    }

    // The fence door station (under building 99 where there are buildings),
    // the villa, apartment and second-confirmation stations, the management
    // stations.
    bool Stations()
    {
        RoomHolder fence{kParkId, EM_NODE_PARK, "", ""};
        if (m_level != 2) {
            fence.id = Building(kFenceBuilding);
            fence.type = EM_NODE_BUILDING;
            if (fence.id < 0)
                return false;
        }
        const RoomHolder& first = m_holders.front();
        const RoomHolder& villa = m_holders[m_holders.size() > 2 ? 2 : m_holders.size() - 1];
        const RoomHolder& last = m_holders.back();
        const std::vector<Device> stations = {
            {DemoSpec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_UNIT, "Fence Gate", NextIp()), "99#09#8001",
             ZrSdk::EM_SIPDEV_FENCE, fence.id, fence.type},
            {DemoSpec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_VILLA, "Villa Door", NextIp()), villa.prefix + "8002",
             ZrSdk::EM_SIPDEV_VILLA, villa.id, villa.type},
            {DemoSpec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_APARTMENT, "Apartment Door", NextIp()), last.prefix + "8003",
             ZrSdk::EM_SIPDEV_APARTMENT, last.id, last.type},
            {DemoSpec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_2ND_CONFIRM, "Second Confirm", NextIp()),
             first.prefix + "101#200", ZrSdk::EM_SIPDEV_2ND_CONFIRM, first.id, first.type},
            {DemoSpec(EM_DEVICE_TYPE_KMU, 0, "Guard Station", NextIp()), "888888101", ZrSdk::EM_SIPDEV_KMU, kParkId,
             EM_NODE_PARK},
            {DemoSpec(EM_DEVICE_TYPE_KMU, 0, "Lobby Station", NextIp()), "888888102", ZrSdk::EM_SIPDEV_KMU, kParkId,
             EM_NODE_PARK},
        };
        for (const Device& station : stations)
            if (!Place(station))
                return false;
        return true;
    }

    // Devices without a number, for the add dialog.
    bool Unnumbered()
    {
        const SimDeviceSpec unnumbered[] = {
            DemoSpec(EM_DEVICE_TYPE_KDU, EM_KDU_SUBTYPE_UNIT, "New Door Station", NextIp()),
            DemoSpec(EM_DEVICE_TYPE_KRU, 0, "New Indoor Monitor", NextIp()),
            DemoSpec(EM_DEVICE_TYPE_ACCESS, 0, "Access Controller", NextIp()),
        };
        for (const SimDeviceSpec& desc : unnumbered)
            if (!Place(Device{desc}))
                return false;
        return true;
    }

    // Building 2 calls the guard station, then this client; without
    // buildings, one rule covers the whole park.
    bool Rule()
    {
        VIPriorityRuleInfo rule;
        rule.name = m_level == 2 ? "Park" : "Building 2";
        if (m_level != 2)
            rule.buildings = {kBuildings[1]};
        rule.targets = {m_kmu, -2};
        return VideoTalkDataManager::GetInstance()->WritePriorityRule(rule);
    }

    const int m_level;
    VIParkDataManagerEx* const m_store = VIParkDataManagerEx::GetInstance(0);
    std::vector<RoomHolder> m_holders;
    int m_host = 11;
    int64_t m_kmu = -1;
};

} // namespace

bool SeedDemoPark(int level)
{
    std::lock_guard<std::recursive_mutex> lock(HostStore::Instance()->Mutex());
    Sql::Transaction transaction;
    if (!transaction.Active())
        return false;
    DemoPark park(level);
    return park.Seed() && transaction.Commit();
}

} // namespace HostDemo
