#include "corvmodel/ParkRows.h"

namespace CorvModel {
namespace ParkRows {

using namespace Sql;

bool NodeExists(int64_t id, int type)
{
    switch (type) {
    case EM_NODE_PARK:
        return Scalar(0, "SELECT COUNT(*) FROM park WHERE id = ?", id) > 0;
    case EM_NODE_BUILDING:
        return Scalar(0, "SELECT COUNT(*) FROM building WHERE id = ?", id) > 0;
    case EM_NODE_UNIT:
        return Scalar(0, "SELECT COUNT(*) FROM unit WHERE id = ?", id) > 0;
    case EM_NODE_ROOM:
        return Scalar(0, "SELECT COUNT(*) FROM room WHERE id = ?", id) > 0;
    default:
        return false;
    }
}

std::set<int64_t> PlacedAt(int64_t nodeId, int type)
{
    return Ids("SELECT dev_id FROM placement WHERE node_id = ? AND node_type = ?", nodeId, type);
}

std::set<int64_t> DirectRooms(int64_t nodeId, int type)
{
    return Ids("SELECT id FROM room WHERE parent_id = ? AND parent_type = ?", nodeId, type);
}

std::set<int64_t> Take(IdMap& map, int64_t key)
{
    auto it = map.find(key);
    if (it == map.end())
        return {};
    std::set<int64_t> ids = std::move(it->second);
    map.erase(it);
    return ids;
}

IdMap RoomsByParent(int type)
{
    return Grouped("SELECT parent_id, id FROM room WHERE parent_type = ?", type);
}

IdMap PlacementsByNode(int type)
{
    return Grouped("SELECT node_id, dev_id FROM placement WHERE node_type = ?", type);
}

const char* NodeTable(int type)
{
    switch (type) {
    case EM_NODE_PARK: return "park";
    case EM_NODE_BUILDING: return "building";
    case EM_NODE_UNIT: return "unit";
    case EM_NODE_ROOM: return "room";
    default: return nullptr;
    }
}

namespace {

const char* const kRoomColumns = "SELECT id, parent_id, parent_type, number, name, password, remark, down_status, error_details FROM room";

void FillRoomRow(QSqlQuery& query, tagVIRoomInfo& room)
{
    room.id = query.value(0).toLongLong();
    room.parentId = query.value(1).toLongLong();
    room.parentType = query.value(2).toInt();
    room.roomNumber = Str(query.value(3));
    room.roomName = Str(query.value(4));
    room.password = Str(query.value(5));
    room.remark = Str(query.value(6));
    room.downStatus = query.value(7).toInt();
    room.errorDetails = Str(query.value(8));
}

} // namespace

bool QueryRooms(std::vector<tagVIRoomInfo>& rooms, const QString& where, const std::vector<QVariant>& values)
{
    const size_t first = rooms.size();
    {
        Statement st(QString::fromLatin1(kRoomColumns) + where + QStringLiteral(" ORDER BY id"));
        if (!st.ExecValues(values))
            return false;
        while (st->next()) {
            rooms.emplace_back();
            FillRoomRow(st.Query(), rooms.back());
        }
    }
    // A few rooms read their devices one by one, many in one read of the
    // placements of the same rooms.
    if (rooms.size() - first <= 8) {
        for (size_t i = first; i < rooms.size(); ++i)
            rooms[i].deviceIds = PlacedAt(rooms[i].id, EM_NODE_ROOM);
        return true;
    }
    IdMap placed;
    {
        Statement st(QStringLiteral("SELECT node_id, dev_id FROM placement WHERE node_type = ? AND node_id IN"
                                    " (SELECT id FROM room") + where + QLatin1Char(')'));
        std::vector<QVariant> all{QVariant(int(EM_NODE_ROOM))};
        all.insert(all.end(), values.begin(), values.end());
        if (!st.ExecValues(all))
            return false;
        while (st->next())
            placed[st->value(0).toLongLong()].insert(st->value(1).toLongLong());
    }
    for (size_t i = first; i < rooms.size(); ++i)
        rooms[i].deviceIds = Take(placed, rooms[i].id);
    return true;
}

bool ReadRoom(int64_t id, tagVIRoomInfo& room)
{
    std::vector<tagVIRoomInfo> rooms;
    if (!QueryRooms(rooms, QStringLiteral(" WHERE id = ?"), {QVariant(qlonglong(id))}) || rooms.empty())
        return false;
    room = rooms.front();
    return true;
}

bool ReadPark(int64_t id, tagVIParkInfo& park, int level)
{
    {
        Statement query("SELECT id, name FROM park WHERE id = ?");
        if (!query.Exec(id) || !query->next())
            return false;
        park = tagVIParkInfo();
        park.id = query->value(0).toLongLong();
        park.name = Str(query->value(1));
    }
    park.buildingIds = Ids("SELECT id FROM building WHERE park_id = ?", park.id);
    park.roomIds = DirectRooms(park.id, EM_NODE_PARK);
    park.childIds = level == 2 ? park.roomIds : park.buildingIds;
    park.deviceIds = PlacedAt(park.id, EM_NODE_PARK);
    return true;
}

bool ReadBuilding(int64_t id, tagVIBuildingInfo& building, int level)
{
    {
        Statement query("SELECT id, park_id, name FROM building WHERE id = ?");
        if (!query.Exec(id) || !query->next())
            return false;
        building = tagVIBuildingInfo();
        building.id = query->value(0).toLongLong();
        building.parkId = query->value(1).toLongLong();
        building.name = Str(query->value(2));
    }
    building.unitIds = Ids("SELECT id FROM unit WHERE building_id = ?", building.id);
    building.roomIds = DirectRooms(building.id, EM_NODE_BUILDING);
    building.childIds = level == 0 ? building.unitIds : building.roomIds;
    building.deviceIds = PlacedAt(building.id, EM_NODE_BUILDING);
    return true;
}

bool ReadUnit(int64_t id, tagVIUnitInfo& unit)
{
    {
        Statement query("SELECT id, building_id, name, alias FROM unit WHERE id = ?");
        if (!query.Exec(id) || !query->next())
            return false;
        unit = tagVIUnitInfo();
        unit.id = query->value(0).toLongLong();
        unit.parentId = query->value(1).toLongLong();
        unit.name = Str(query->value(2));
        unit.alias = Str(query->value(3));
    }
    unit.childIds = DirectRooms(unit.id, EM_NODE_UNIT);
    unit.deviceIds = PlacedAt(unit.id, EM_NODE_UNIT);
    return true;
}

int64_t FirstParkId()
{
    return Scalar(-1, "SELECT id FROM park ORDER BY id LIMIT 1");
}

int64_t BuildingByName(int64_t parkId, const std::string& name)
{
    return Scalar(-1, "SELECT id FROM building WHERE park_id = ? AND name = ? ORDER BY id LIMIT 1", parkId, name);
}

int64_t UnitByName(int64_t buildingId, const std::string& name)
{
    return Scalar(-1, "SELECT id FROM unit WHERE building_id = ? AND name = ? ORDER BY id LIMIT 1", buildingId, name);
}

int64_t RoomByNumber(int64_t parentId, int parentType, const std::string& number)
{
    return Scalar(-1, "SELECT id FROM room WHERE parent_id = ? AND parent_type = ? AND number = ? ORDER BY id LIMIT 1",
                  parentId, parentType, number);
}

// Both checks are one indexed read.
int64_t InsertRoomRow(const tagVIRoomInfo& room)
{
#define CHECK_ROOM_UNDER(table)                                                                                      \
    "SELECT EXISTS (SELECT 1 FROM " table " WHERE id = ?),"                                                           \
    " EXISTS (SELECT 1 FROM room WHERE parent_id = ? AND parent_type = ? AND number = ?)"
    const char* check = nullptr;
    switch (room.parentType) {
    case EM_NODE_PARK: check = CHECK_ROOM_UNDER("park"); break;
    case EM_NODE_BUILDING: check = CHECK_ROOM_UNDER("building"); break;
    case EM_NODE_UNIT: check = CHECK_ROOM_UNDER("unit"); break;
    default: return -1;
    }
#undef CHECK_ROOM_UNDER
    {
        Statement st(check);
        if (!st.Exec(room.parentId, room.parentId, room.parentType, room.roomNumber) || !st->next() ||
            !st->value(0).toBool() || st->value(1).toBool())
            return -1;
    }
    return Insert("room",
                  "INSERT INTO room (parent_id, parent_type, number, name, password, remark, down_status, error_details)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  room.parentId, room.parentType, room.roomNumber, room.roomName, room.password, room.remark,
                  room.downStatus, room.errorDetails);
}

} // namespace ParkRows
} // namespace CorvModel
