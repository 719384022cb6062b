#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "corvmodel/CorvModelTypes.h"
#include "corvmodel/StoreSql.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace CorvModel {

// The organization's rows as the store keeps them (park, building, unit and
// room tables and the device placements): read into the host's records and
// looked up by name or number. Every call binds its values and runs under
// the store's mutex, which the caller holds.
namespace ParkRows {

bool NodeExists(int64_t id, int type);
std::set<int64_t> PlacedAt(int64_t nodeId, int type);
// The rooms hung directly on a node.
std::set<int64_t> DirectRooms(int64_t nodeId, int type);

using IdMap = std::unordered_map<int64_t, std::set<int64_t>>;

// Every (key, id) pair a two-column statement answers, grouped by key: the
// children or placements of all nodes of one kind in one read.
template <class... A>
IdMap Grouped(const char* sql, const A&... args)
{
    IdMap map;
    Sql::Rows([&map](QSqlQuery& q) { map[q.value(0).toLongLong()].insert(q.value(1).toLongLong()); }, sql, args...);
    return map;
}

// The ids under `key`, taken out of the map.
std::set<int64_t> Take(IdMap& map, int64_t key);
IdMap RoomsByParent(int type);
IdMap PlacementsByNode(int type);
// The table of a node type, null for others.
const char* NodeTable(int type);

// Rooms matching `where` (a fixed clause with placeholders for `values`), in
// id order, each with its placed devices.
bool QueryRooms(std::vector<tagVIRoomInfo>& rooms, const QString& where, const std::vector<QVariant>& values);
bool ReadRoom(int64_t id, tagVIRoomInfo& room);
// `level` decides which children a park or building lists as `childIds`.
bool ReadPark(int64_t id, tagVIParkInfo& park, int level);
bool ReadBuilding(int64_t id, tagVIBuildingInfo& building, int level);
bool ReadUnit(int64_t id, tagVIUnitInfo& unit);

// -1 when there is none.
int64_t FirstParkId();
int64_t BuildingByName(int64_t parkId, const std::string& name);
int64_t UnitByName(int64_t buildingId, const std::string& name);
int64_t RoomByNumber(int64_t parentId, int parentType, const std::string& number);
// Inserts the room when its parent exists and holds no room of that number;
// the new id, -1 when refused or failed.
int64_t InsertRoomRow(const tagVIRoomInfo& room);

} // namespace ParkRows
} // namespace CorvModel
