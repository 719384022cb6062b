/*
 * Stores a tree of parks, buildings, units and rooms, plus the placements that tie devices to its
 * nodes, in SQL tables, and announces changes through Qt signals. A typical change takes the store
 * mutex, asks Failing, checks the parent and the name, writes, and leaves the locked scope before
 * it emits, so directly connected slots run without the lock taken here. Deletes and multi-row
 * inserts add a Transaction, and queue their signals in PendingEmits so that a failed call drops
 * them unsent. Bulk reads make a ReadCheck before the first query and let its Clean() decide the
 * result after the last. The current organization level decides which depth of the tree counts:
 * units at 0, buildings at 1, otherwise rooms directly under the park.
 */
#include "corvmodel/VIParkDataManagerEx.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/LegacyOrganization.h"
#include "corvmodel/ParkRows.h"
#include "corvmodel/StoreAccess.h"
#include "corvmodel/StoreSql.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>

namespace CorvModel {

using namespace Sql;
using namespace ParkRows;
using namespace StoreAccess;

// The one shared instance, built on the first call; C++ makes that first construction thread-safe,
// but not later access to the fields. GetUpgradeOrganizationPark reads and changes them under the
// store mutex.
LegacyOrganization& LegacyOrganization::Of()
{
    static LegacyOrganization legacy;
    return legacy;
}

namespace {

// Answers -1 when there is no device manager, so a delete signal can still go out without a known
// type.
int DeviceTypeOf(int64_t devId)
{
    CorvLogic::IDeviceManager* manager = CorvLogic::HostDeviceManager();
    return manager ? manager->GetDeviceType(devId) : -1;
}

// Removes every placement on a node, queueing the device signals.
bool RemovePlacements(VIParkDataManagerEx* self, int64_t nodeId, int type, PendingEmits& emits)
{
    // Read before the delete, since afterwards the rows no longer tell which devices to announce.
    const std::set<int64_t> devices = PlacedAt(nodeId, type);
    if (!Exec("DELETE FROM placement WHERE node_id = ? AND node_type = ?", nodeId, type))
        return false;
    for (int64_t devId : devices) {
        // Nothing is emitted here: the lambda runs in the caller's Flush, after commit and outside
        // the lock, and asks for the device type only then. It captures plain values, because the
        // placement row is gone by that time.
        emits.Add([self, devId, nodeId, type] {
            const int devType = DeviceTypeOf(devId);
            emit self->SignalDeleteDevice(devId, nodeId, type);
            emit self->SignalDeleteDeviceEx(devId, nodeId, type, devType);
        });
    }
    return true;
}

std::string ToStd(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

// The statements of a batch, prepared once for all its rows.
struct BatchStatements
{
    // Each query is tied to the given connection, so the batch must use the object on the thread
    // that owns that connection. The && chain stops at the first statement that fails to prepare
    // and leaves ok false; the caller must test ok before running any of them.
    explicit BatchStatements(const QSqlDatabase& db)
        : findBuilding(db), addBuilding(db), findUnit(db), addUnit(db), findRoom(db), addRoom(db)
    {
        ok = findBuilding.prepare(QStringLiteral("SELECT id FROM building WHERE park_id = ? AND name = ? ORDER BY id LIMIT 1")) &&
             addBuilding.prepare(QStringLiteral("INSERT INTO building (park_id, name) VALUES (?, ?)")) &&
             findUnit.prepare(QStringLiteral("SELECT id FROM unit WHERE building_id = ? AND name = ? ORDER BY id LIMIT 1")) &&
             addUnit.prepare(QStringLiteral("INSERT INTO unit (building_id, name, alias) VALUES (?, ?, ?)")) &&
             findRoom.prepare(QStringLiteral("SELECT id FROM room WHERE parent_id = ? AND parent_type = ? AND number = ?"
                                             " ORDER BY id LIMIT 1")) &&
             addRoom.prepare(QStringLiteral("INSERT INTO room (parent_id, parent_type, number, name, password, remark,"
                                            " down_status, error_details) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
    }
    static bool Run(QSqlQuery& query, std::initializer_list<QVariant> values)
    {
        // Binding by position overwrites the values of the previous row, which is what lets one
        // prepared statement serve the whole batch. The order of values must match the order of
        // the question marks.
        int i = 0;
        for (const QVariant& v : values)
            query.bindValue(i++, v);
        return query.exec();
    }
    // The first id found, -1 when none.
    static int64_t Find(QSqlQuery& query, std::initializer_list<QVariant> values)
    {
        if (!Run(query, values))
            return -1;
        const int64_t id = query.next() ? query.value(0).toLongLong() : -1;
        // Ends the SELECT but keeps it prepared, so no read cursor stays open while the batch goes
        // on to insert and commit.
        query.finish();
        return id;
    }
    // The new row's id, -1 on failure or beyond 31 bits (the caller rolls back).
    static int64_t Add(QSqlQuery& query, std::initializer_list<QVariant> values)
    {
        if (!Run(query, values))
            return -1;
        const int64_t id = query.lastInsertId().toLongLong();
        return id > 0 && id <= std::numeric_limits<int32_t>::max() ? id : -1;
    }

    QSqlQuery findBuilding, addBuilding, findUnit, addUnit, findRoom, addRoom;
    bool ok = false;
};

// The rooms of a node's subtree; the caller holds the store's mutex.
bool RoomsOfNode(int64_t nodeId, int nodeType, std::vector<tagVIRoomInfo>& rooms)
{
    // Appends the rooms at any depth below the node, by walking down with subselects. In the SQL
    // the parent_type literals 0, 1 and 2 mean a park, a building and a unit, and must stay in
    // step with the node type constants. A room has one parent, so it matches at most one arm of
    // an OR and is not listed twice.
    const QVariant id = QVariant(qlonglong(nodeId));
    switch (nodeType) {
    case EM_NODE_PARK:
        // One id per question mark: the park's own rooms, those of its buildings, and those of its
        // buildings' units.
        return QueryRooms(rooms,
                          QStringLiteral(" WHERE (parent_type = 0 AND parent_id = ?)"
                                         " OR (parent_type = 1 AND parent_id IN (SELECT id FROM building WHERE park_id = ?))"
                                         " OR (parent_type = 2 AND parent_id IN (SELECT unit.id FROM unit JOIN building"
                                         " ON building.id = unit.building_id WHERE building.park_id = ?))"),
                          {id, id, id});
    case EM_NODE_BUILDING:
        return QueryRooms(rooms,
                          QStringLiteral(" WHERE (parent_type = 1 AND parent_id = ?)"
                                         " OR (parent_type = 2 AND parent_id IN (SELECT id FROM unit WHERE building_id = ?))"),
                          {id, id});
    case EM_NODE_UNIT:
        return QueryRooms(rooms, QStringLiteral(" WHERE parent_type = 2 AND parent_id = ?"), {id});
    case EM_NODE_ROOM:
        return QueryRooms(rooms, QStringLiteral(" WHERE id = ?"), {id});
    default:
        // An unknown node type is not an error: the list stays as it came and the call succeeds.
        return true;
    }
}

} // namespace

// The argument is ignored, so every value yields the same object. It is held by a plain static
// pointer and not deleted here, so no destructor runs for it at exit.
VIParkDataManagerEx* VIParkDataManagerEx::GetInstance(int)
{
    static VIParkDataManagerEx* instance = new VIParkDataManagerEx;
    return instance;
}

// With no application object yet, the manager stays on the thread that created it. The move works
// because the constructor runs on the thread that owns the object at that moment, as Qt requires.
VIParkDataManagerEx::VIParkDataManagerEx()
{
    // Lives on the GUI thread whichever thread asked first.
    if (QCoreApplication* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

// --- nodes -----------------------------------------------------------------

bool VIParkDataManagerEx::InsertOnePark(const std::string& name)
{
    PendingEmits emits;
    {
        Guard lock(StoreMutex());
        // Only one park may exist. The fallback of 1 makes a failed count look like an existing
        // park, so the insert is refused rather than risked.
        if (Failing("InsertOnePark") || Scalar(1, "SELECT COUNT(*) FROM park") > 0)
            return false;
        const int64_t id = Insert("park", "INSERT INTO park (name) VALUES (?)", name);
        if (id < 0)
            return false;
        // The signal carries id, type, parent id and parent type; a park has no parent, hence the
        // two -1 values.
        emits.Add([this, id] { emit SignalNodeInserted(id, EM_NODE_PARK, -1, -1); });
    }
    emits.Flush();
    return true;
}

bool VIParkDataManagerEx::InsertOneBuilding(int64_t parkId, const std::string& name)
{
    PendingEmits emits;
    {
        Guard lock(StoreMutex());
        // The parent must exist, and a name may occur once per park; the mutex is held from this
        // check through the insert, so two callers cannot both find the name free.
        if (Failing("InsertOneBuilding") || !NodeExists(parkId, EM_NODE_PARK) || BuildingByName(parkId, name) >= 0)
            return false;
        const int64_t id = Insert("building", "INSERT INTO building (park_id, name) VALUES (?, ?)", parkId, name);
        if (id < 0)
            return false;
        emits.Add([this, id, parkId] { emit SignalNodeInserted(id, EM_NODE_BUILDING, parkId, EM_NODE_PARK); });
    }
    emits.Flush();
    return true;
}

bool VIParkDataManagerEx::InsertOneUnit(int64_t buildingId, const std::string& name)
{
    PendingEmits emits;
    {
        Guard lock(StoreMutex());
        if (Failing("InsertOneUnit") || !NodeExists(buildingId, EM_NODE_BUILDING) || UnitByName(buildingId, name) >= 0)
            return false;
        // A new unit's alias starts as a copy of its name; ModifyOneUnit likewise writes both
        // together.
        const int64_t id =
            Insert("unit", "INSERT INTO unit (building_id, name, alias) VALUES (?, ?, ?)", buildingId, name, name);
        if (id < 0)
            return false;
        emits.Add([this, id, buildingId] { emit SignalNodeInserted(id, EM_NODE_UNIT, buildingId, EM_NODE_BUILDING); });
    }
    emits.Flush();
    return true;
}

bool VIParkDataManagerEx::ModifyOnePark(int64_t id, const std::string& name)
{
    {
        Guard lock(StoreMutex());
        // The existence check is needed because an UPDATE that matches no row still counts as
        // having run, and the rename of a missing park would be reported and signalled as done.
        if (Failing("ModifyOnePark") || !NodeExists(id, EM_NODE_PARK))
            return false;
        if (!Exec("UPDATE park SET name = ? WHERE id = ?", name, id))
            return false;
    }
    emit SignalNodeRenamed(id, EM_NODE_PARK, name);
    return true;
}

bool VIParkDataManagerEx::ModifyOneBuilding(int64_t id, const std::string& name)
{
    {
        Guard lock(StoreMutex());
        if (Failing("ModifyOneBuilding"))
            return false;
        // The parent comes from the stored row, as names are compared only within one park. A
        // missing building and a failed read both give -1 and end the call.
        const int64_t parkId = Scalar(-1, "SELECT park_id FROM building WHERE id = ?", id);
        if (parkId < 0)
            return false;
        const int64_t same = BuildingByName(parkId, name);
        // Finding the building itself is fine, so renaming it to its present name succeeds. With
        // buildings 3 "A" and 4 "B", renaming 4 to "A" finds 3 and is refused, while renaming 4 to
        // "B" finds 4 and goes on.
        if (same >= 0 && same != id)
            return false;
        if (!Exec("UPDATE building SET name = ? WHERE id = ?", name, id))
            return false;
    }
    emit SignalNodeRenamed(id, EM_NODE_BUILDING, name);
    return true;
}

bool VIParkDataManagerEx::ModifyOneUnit(int64_t id, const std::string& name)
{
    {
        Guard lock(StoreMutex());
        if (Failing("ModifyOneUnit"))
            return false;
        const int64_t buildingId = Scalar(-1, "SELECT building_id FROM unit WHERE id = ?", id);
        if (buildingId < 0)
            return false;
        // Same rule as for buildings, within one building: two buildings may each have a unit "1".
        const int64_t same = UnitByName(buildingId, name);
        if (same >= 0 && same != id)
            return false;
        if (!Exec("UPDATE unit SET name = ?, alias = ? WHERE id = ?", name, name, id))
            return false;
    }
    emit SignalNodeRenamed(id, EM_NODE_UNIT, name);
    return true;
}

bool VIParkDataManagerEx::DeleteOneUnit(int64_t id)
{
    PendingEmits emits;
    {
        Guard lock(StoreMutex());
        if (Failing("DeleteOneUnit"))
            return false;
        // Read before the delete, because the signal at the end must name the building the unit
        // was in.
        const int64_t buildingId = Scalar(-1, "SELECT building_id FROM unit WHERE id = ?", id);
        // Only an empty unit can be deleted; its rooms must be removed first, as nothing here
        // deletes them along with it. Device placements are no obstacle and go with the unit.
        if (buildingId < 0 || !DirectRooms(id, EM_NODE_UNIT).empty())
            return false;
        Transaction tx;
        // The order matters for listeners too: RemovePlacements queues its device signals first,
        // so they arrive before the node's own deletion. If a step or the commit fails, the
        // function returns without Flush and none of them is sent.
        if (!RemovePlacements(this, id, EM_NODE_UNIT, emits) || !Exec("DELETE FROM unit WHERE id = ?", id) ||
            !tx.Commit())
            return false;
        emits.Add([this, id, buildingId] { emit SignalNodeDeleted(id, EM_NODE_UNIT, buildingId, EM_NODE_BUILDING); });
    }
    emits.Flush();
    return true;
}

bool VIParkDataManagerEx::DeleteOneBuilding(int64_t id)
{
    PendingEmits emits;
    {
        Guard lock(StoreMutex());
        if (Failing("DeleteOneBuilding"))
            return false;
        const int64_t parkId = Scalar(-1, "SELECT park_id FROM building WHERE id = ?", id);
        // Rooms directly under the building and units both block the delete. The count falls back
        // to 1, so a read that fails is taken as "has units" and the building is kept.
        if (parkId < 0 || !DirectRooms(id, EM_NODE_BUILDING).empty() ||
            Scalar(1, "SELECT COUNT(*) FROM unit WHERE building_id = ?", id) > 0)
            return false;
        Transaction tx;
        if (!RemovePlacements(this, id, EM_NODE_BUILDING, emits) || !Exec("DELETE FROM building WHERE id = ?", id) ||
            !tx.Commit())
            return false;
        emits.Add([this, id, parkId] { emit SignalNodeDeleted(id, EM_NODE_BUILDING, parkId, EM_NODE_PARK); });
    }
    emits.Flush();
    return true;
}

int VIParkDataManagerEx::GetParkCount()
{
    Guard lock(StoreMutex());
    if (Failing("GetParkCount"))
        return 0;
    // A failed count gives 0, the same answer as a store with no park.
    return int(Scalar(0, "SELECT COUNT(*) FROM park"));
}

int VIParkDataManagerEx::GetAllPark(std::vector<tagVIParkInfo>& parks)
{
    Guard lock(StoreMutex());
    parks.clear();
    if (Failing("GetAllPark"))
        return -1;
    // Made before the first read and asked after the last, so that trouble in any read between
    // them can turn the result into -1.
    const ReadCheck check;
    const int level = CurrentOrganizationLevel();
    for (int64_t id : Ids("SELECT id FROM park")) {
        tagVIParkInfo park;
        if (ReadPark(id, park, level))
            parks.push_back(park);
    }
    return check.Clean() ? 0 : -1;
}

int VIParkDataManagerEx::GetAllBuilding(std::vector<tagVIBuildingInfo>& buildings)
{
    Guard lock(StoreMutex());
    buildings.clear();
    if (Failing("GetAllBuilding"))
        return -1;
    const ReadCheck check;
    // Read once for the whole list, so all buildings are filled for the same level.
    const int level = CurrentOrganizationLevel();
    // Four reads for the lot, not four per building.
    IdMap units = Grouped("SELECT building_id, id FROM unit");
    // The maps are keyed by building id and gathered up front; the row callback below then only
    // picks its share from each.
    IdMap rooms = RoomsByParent(EM_NODE_BUILDING);
    IdMap placed = PlacementsByNode(EM_NODE_BUILDING);
    Rows(
        [&](QSqlQuery& q) {
            buildings.emplace_back();
            tagVIBuildingInfo& building = buildings.back();
            building.id = q.value(0).toLongLong();
            building.parkId = q.value(1).toLongLong();
            building.name = Str(q.value(2));
            building.unitIds = Take(units, building.id);
            building.roomIds = Take(rooms, building.id);
            // At level 0 a building's children are its units, at any other level its rooms. This
            // copies the two lists filled just above, so it must come after them.
            building.childIds = level == 0 ? building.unitIds : building.roomIds;
            building.deviceIds = Take(placed, building.id);
        },
        "SELECT id, park_id, name FROM building ORDER BY id");
    return check.Clean() ? 0 : -1;
}

int VIParkDataManagerEx::GetAllUnits(std::vector<tagVIUnitInfo>& units)
{
    Guard lock(StoreMutex());
    units.clear();
    if (Failing("GetAllUnits"))
        return -1;
    const ReadCheck check;
    // Two grouped reads serve all units. A unit's children are its rooms at every level, so no
    // organization level is needed here, unlike for buildings.
    IdMap rooms = RoomsByParent(EM_NODE_UNIT);
    IdMap placed = PlacementsByNode(EM_NODE_UNIT);
    Rows(
        [&](QSqlQuery& q) {
            units.emplace_back();
            tagVIUnitInfo& unit = units.back();
            unit.id = q.value(0).toLongLong();
            unit.parentId = q.value(1).toLongLong();
            unit.name = Str(q.value(2));
            unit.alias = Str(q.value(3));
            unit.childIds = Take(rooms, unit.id);
            unit.deviceIds = Take(placed, unit.id);
        },
        "SELECT id, building_id, name, alias FROM unit ORDER BY id");
    return check.Clean() ? 0 : -1;
}

int VIParkDataManagerEx::GetParkInfo(int64_t id, tagVIParkInfo& park)
{
    Guard lock(StoreMutex());
    if (Failing("GetParkInfo"))
        return -1;
    const ReadCheck check;
    // Clean() is asked only after ReadPark has run; a missing park and a disturbed read both end
    // as -1.
    return ReadPark(id, park, CurrentOrganizationLevel()) && check.Clean() ? 0 : -1;
}

int VIParkDataManagerEx::GetBuilding(int64_t id, tagVIBuildingInfo& building)
{
    Guard lock(StoreMutex());
    if (Failing("GetBuilding"))
        return -1;
    const ReadCheck check;
    return ReadBuilding(id, building, CurrentOrganizationLevel()) && check.Clean() ? 0 : -1;
}

int VIParkDataManagerEx::GetUnit(int64_t id, tagVIUnitInfo& unit)
{
    Guard lock(StoreMutex());
    if (Failing("GetUnit"))
        return -1;
    const ReadCheck check;
    return ReadUnit(id, unit) && check.Clean() ? 0 : -1;
}

int64_t VIParkDataManagerEx::GetBuildingId(const std::string& name)
{
    Guard lock(StoreMutex());
    if (Failing("GetBuildingId"))
        return -1;
    // The search is not limited to one park; if the name occurs more than once, the lowest id
    // wins.
    return Scalar(-1, "SELECT id FROM building WHERE name = ? ORDER BY id LIMIT 1", name);
}

int64_t VIParkDataManagerEx::GetUnitId(int64_t buildingId, const std::string& name)
{
    Guard lock(StoreMutex());
    if (Failing("GetUnitId"))
        return -1;
    return UnitByName(buildingId, name);
}

int64_t VIParkDataManagerEx::GetUnitIDForName(const std::string& buildingName, const std::string& unitName)
{
    Guard lock(StoreMutex());
    if (Failing("GetUnitIDForName"))
        return -1;
    // Names may repeat across buildings, so the unit is found through its building's name. The
    // ordering makes the answer stable: the lowest building id first, then the lowest unit id in
    // it.
    return Scalar(-1,
                  "SELECT unit.id FROM unit JOIN building ON building.id = unit.building_id"
                  " WHERE building.name = ? AND unit.name = ? ORDER BY building.id, unit.id LIMIT 1",
                  buildingName, unitName);
}

bool VIParkDataManagerEx::GetOrganizationExist()
{
    Guard lock(StoreMutex());
    if (!HostStore::Instance()->Ready())
        return false;
    // The park row is left out on purpose of the sum: a store with just a park gives 0 + 0 + 0 and
    // answers false, while a single building already gives 1 and answers true. A failed read
    // counts as 0.
    return Scalar(0, "SELECT (SELECT COUNT(*) FROM building) + (SELECT COUNT(*) FROM unit) + (SELECT COUNT(*) FROM room)") > 0;
}

// Adds a full cross product: every unit name under every building, every room number under every
// resulting parent. At level 0, 2 buildings, 3 units and 4 rooms make up to 6 units and 24 rooms.
// Names that already exist are reused, so a repeated batch adds nothing. It is all or nothing,
// with one reset signal in place of one signal per node.
bool VIParkDataManagerEx::BatchAddOrganization(const QMap<EM_NODE_TYPE, QStringList>& names)
{
    {
        Guard lock(StoreMutex());
        if (!HostStore::Instance()->Ready())
            return false;
        const int level = CurrentOrganizationLevel();
        // Names for depths the current level does not use are ignored: buildings count at levels 0
        // and 1, units at level 0 only. Rooms count at every level.
        const QStringList buildings = level < 2 ? names.value(EM_NODE_BUILDING) : QStringList();
        const QStringList units = level == 0 ? names.value(EM_NODE_UNIT) : QStringList();
        const QStringList rooms = names.value(EM_NODE_ROOM);
        const int64_t parkId = FirstParkId();
        // Units without buildings are refused, because parents would still hold the park and its
        // id would be written as the units' building_id.
        if (parkId < 0 || (!units.isEmpty() && buildings.isEmpty()))
            return false;

        Transaction tx;
        if (!tx.Active())
            return false;
        // Declared after the transaction, so it is destroyed first: on an early return the
        // statements are gone before the rollback runs.
        BatchStatements sql(HostStore::Instance()->Connection());
        if (!sql.ok)
            return false;
        // A parent this batch created holds only what the batch added under
        // it: its children's names are looked up here, not in the store.
        struct Parent
        {
            int64_t id;
            int type;
            bool created;
        };
        // The nodes that the next depth hangs under. It starts as the park and is replaced by the
        // buildings, then by the units; a depth without names is skipped, so with no buildings or
        // units given the rooms go directly under the park.
        std::vector<Parent> parents{{parkId, EM_NODE_PARK, false}};
        if (!buildings.isEmpty()) {
            parents.clear();
            for (const QString& b : buildings) {
                // This looks in the store even for names added by this batch. With "A" listed
                // twice, the first makes the row and the second finds it, giving a second entry
                // with created false; its children are then looked up in the store and found
                // rather than added again.
                int64_t id = sql.Find(sql.findBuilding, {qlonglong(parkId), b});
                const bool created = id < 0;
                if (created)
                    id = sql.Add(sql.addBuilding, {qlonglong(parkId), b});
                if (id < 0)
                    return false;
                parents.push_back({id, EM_NODE_BUILDING, created});
            }
        }
        if (!units.isEmpty()) {
            std::vector<Parent> unitParents;
            for (const Parent& building : parents) {
                QHash<QString, int64_t> added;
                for (const QString& u : units) {
                    // A building made by this batch has no stored units apart from the batch's
                    // own, so the map answers without a query. A repeated unit name finds its id
                    // there and is pushed with created false, which sends its rooms to the store
                    // lookup.
                    int64_t id = building.created ? added.value(u, -1)
                                                  : sql.Find(sql.findUnit, {qlonglong(building.id), u});
                    const bool created = id < 0;
                    if (created)
                        id = sql.Add(sql.addUnit, {qlonglong(building.id), u, u});
                    if (id < 0)
                        return false;
                    added.insert(u, id);
                    unitParents.push_back({id, EM_NODE_UNIT, created});
                }
            }
            // From here on rooms go under the units only, not under the buildings as well.
            parents = unitParents;
        }
        if (!rooms.isEmpty()) {
            const QString empty(QLatin1String(""));
            for (const Parent& parent : parents) {
                QSet<QString> added;
                for (const QString& r : rooms) {
                    // For a new parent the set catches a number repeated in the list; for an older
                    // one the query does, since rows inserted earlier in this transaction are
                    // visible to it.
                    const bool exists = parent.created ? added.contains(r)
                                                       : sql.Find(sql.findRoom, {qlonglong(parent.id), parent.type, r}) >= 0;
                    if (exists)
                        continue;
                    if (sql.Add(sql.addRoom, {qlonglong(parent.id), parent.type, r, r, empty, empty,
                                              int(EM_DOWN_NOT_ISSUED), empty}) < 0)
                        return false;
                    added.insert(r);
                }
            }
        }
        // The injected failure strikes after every row is written, so that
        // the rollback has the whole batch to undo.
        HostStore::Instance()->Touch();   // its statements are its own
        if (HostStore::Instance()->ShouldFail("BatchAddOrganization") || !tx.Commit())
            return false;
    }
    // Reached only after a successful commit and outside the lock; listeners have to reload the
    // tree, as no single node is named.
    emit SignalOrganizationReset();
    return true;
}

void VIParkDataManagerEx::RefreshBuildingNodes()
{
    // Changes nothing in the store; it only makes listeners reload.
    emit SignalOrganizationReset();
}

quint64 VIParkDataManagerEx::Revision() const
{
    return HostStore::Instance()->Revision();
}

// Hands the old organization over once. A successful call sets moved, so later calls answer false
// while it stays set; a call that answers false leaves the three maps untouched.
bool VIParkDataManagerEx::GetUpgradeOrganizationPark(QMap<int64_t, tagParkInfo>& parks,
                                                     QMap<int64_t, tagBuilding>& buildings,
                                                     QMap<int64_t, tagBuildingUnit>& units)
{
    Guard lock(StoreMutex());
    LegacyOrganization& legacy = LegacyOrganization::Of();
    if (!legacy.seeded || legacy.moved || Failing("GetUpgradeOrganizationPark"))
        return false;
    parks = legacy.parks;
    buildings = legacy.buildings;
    units = legacy.units;
    // Set only after all three copies, under the same lock as the test above, so two callers
    // cannot both receive the data.
    legacy.moved = true;
    return true;
}

// --- rooms -----------------------------------------------------------------

bool VIParkDataManagerEx::InsertOneRoom(int64_t& newId, const tagVIRoomInfo& room)
{
    PendingEmits emits;
    {
        Guard lock(StoreMutex());
        if (Failing("InsertOneRoom"))
            return false;
        // A range test, which relies on park, building and unit being consecutive node types; a
        // room cannot be the parent of a room.
        if (room.parentType < EM_NODE_PARK || room.parentType > EM_NODE_UNIT)
            return false;
        // A single insert is atomic by itself; placements join it in a transaction.
        std::unique_ptr<Transaction> tx;
        // Without devices tx stays null and the commit below is skipped. With devices, any return
        // before Commit destroys tx and rolls back the room together with its placements.
        if (!room.deviceIds.empty()) {
            tx.reset(new Transaction);
            if (!tx->Active())
                return false;
        }
        const int64_t id = InsertRoomRow(room);
        if (id < 0)
            return false;
        for (int64_t devId : room.deviceIds)
            if (!Exec("INSERT OR IGNORE INTO placement (dev_id, node_id, node_type) VALUES (?, ?, ?)", devId, id,
                      int(EM_NODE_ROOM)))
                return false;
        if (tx && !tx->Commit())
            return false;
        // Assigned only once everything is stored, so a failed call leaves the caller's variable
        // as it was.
        newId = id;
        const int64_t parentId = room.parentId;
        const int parentType = room.parentType;
        // The room is announced before its devices, so a listener knows the node by the time a
        // device is placed on it. Deletion runs the other way round.
        emits.Add([this, id, parentId, parentType] { emit SignalNodeInserted(id, EM_NODE_ROOM, parentId, parentType); });
        for (int64_t devId : room.deviceIds)
            emits.Add([this, devId, id] { emit SignalInsertDevice(devId, id, EM_NODE_ROOM); });
    }
    emits.Flush();
    return true;
}

bool VIParkDataManagerEx::ModifyOneRoom(int64_t id, const tagVIRoomInfo& room)
{
    Guard lock(StoreMutex());
    if (Failing("ModifyOneRoom"))
        return false;
    tagVIRoomInfo stored;
    if (!ReadRoom(id, stored))
        return false;
    // The stored parent is used, not the one in the argument: this call neither moves a room nor
    // changes its placements, and it emits no signal. The new number must be free under that
    // parent, or already belong to this room.
    const int64_t same = RoomByNumber(stored.parentId, stored.parentType, room.roomNumber);
    if (same >= 0 && same != id)
        return false;
    return Exec("UPDATE room SET number = ?, name = ?, password = ?, remark = ?, down_status = ?, error_details = ?"
                " WHERE id = ?",
                room.roomNumber, room.roomName, room.password, room.remark, room.downStatus, room.errorDetails, id);
}

bool VIParkDataManagerEx::DeleteOneRoom(int64_t id)
{
    PendingEmits emits;
    {
        Guard lock(StoreMutex());
        if (Failing("DeleteOneRoom"))
            return false;
        // Read first, as the parent id and type in the deletion signal are no longer in the store
        // after the delete.
        tagVIRoomInfo stored;
        if (!ReadRoom(id, stored))
            return false;
        Transaction tx;
        if (!RemovePlacements(this, id, EM_NODE_ROOM, emits) || !Exec("DELETE FROM room WHERE id = ?", id) ||
            !tx.Commit())
            return false;
        const int64_t parentId = stored.parentId;
        const int parentType = stored.parentType;
        emits.Add([this, id, parentId, parentType] { emit SignalNodeDeleted(id, EM_NODE_ROOM, parentId, parentType); });
    }
    emits.Flush();
    return true;
}

// The second argument is ignored; a room is identified by its number within one parent.
bool VIParkDataManagerEx::ExistRoom(const std::string& number, const std::string&, int64_t parentId, int parentType)
{
    Guard lock(StoreMutex());
    if (Failing("ExistRoom"))
        return false;
    return RoomByNumber(parentId, parentType, number) >= 0;
}

int64_t VIParkDataManagerEx::GetRoomId(int64_t parentId, int parentType, const std::string& number)
{
    Guard lock(StoreMutex());
    if (Failing("GetRoomId"))
        return -1;
    return RoomByNumber(parentId, parentType, number);
}

int VIParkDataManagerEx::GetRoom(int64_t id, tagVIRoomInfo& room)
{
    Guard lock(StoreMutex());
    if (Failing("GetRoom"))
        return -1;
    const ReadCheck check;
    return ReadRoom(id, room) && check.Clean() ? 0 : -1;
}

int VIParkDataManagerEx::GetRoomByKRUDeviceID(int64_t devId, tagVIRoomInfo& room)
{
    Guard lock(StoreMutex());
    // A parentId of -1 marks "no room" for callers that look at the struct and not at the result,
    // so it is set before the first possible return.
    room.parentId = -1;
    if (Failing("GetRoomByKRUDeviceID"))
        return -1;
    const ReadCheck check;
    // If the device is placed in several rooms, the one with the lowest id is answered.
    const int64_t roomId = Scalar(-1, "SELECT node_id FROM placement WHERE dev_id = ? AND node_type = ? ORDER BY node_id LIMIT 1",
                                  devId, int(EM_NODE_ROOM));
    if (roomId < 0 || !ReadRoom(roomId, room) || !check.Clean()) {
        // Set again, because ReadRoom may have filled the struct before the call turned out to
        // fail.
        room.parentId = -1;
        return -1;
    }
    return 0;
}

bool VIParkDataManagerEx::GetAllRooms(std::vector<tagVIRoomInfo>& rooms)
{
    Guard lock(StoreMutex());
    rooms.clear();
    if (Failing("GetAllRooms"))
        return false;
    const ReadCheck check;
    // An empty condition selects all rooms.
    return QueryRooms(rooms, QString(), {}) && check.Clean();
}

bool VIParkDataManagerEx::GetRoomsByNode(int64_t nodeId, int nodeType, std::vector<tagVIRoomInfo>& rooms)
{
    Guard lock(StoreMutex());
    rooms.clear();
    if (Failing("GetRoomsByNode"))
        return false;
    const ReadCheck check;
    // Success with an empty list is possible: the node may have no rooms, not exist, or be of an
    // unknown type.
    return RoomsOfNode(nodeId, nodeType, rooms) && check.Clean();
}

// Builds the room's location text by climbing from the room to its parents. A room in unit "2" of
// building "A" gives "A#2" at level 0 and "A" at level 1; at other levels the park's name is used.
bool VIParkDataManagerEx::GetRoomOrganazation(int64_t roomId, QString& text)
{
    Guard lock(StoreMutex());
    text.clear();
    if (Failing("GetRoomOrganazation"))
        return false;
    const ReadCheck check;
    tagVIRoomInfo room;
    if (!ReadRoom(roomId, room))
        return false;
    const int level = CurrentOrganizationLevel();
    std::string unitName, buildingName;
    int64_t buildingId = -1, parkId = -1;
    // Each kind of parent enters the climb at its own height: a unit leads to its building, a
    // building is used directly, and a park skips the building step.
    if (room.parentType == EM_NODE_UNIT) {
        tagVIUnitInfo unit;
        if (ReadUnit(room.parentId, unit)) {
            unitName = unit.name;
            buildingId = unit.parentId;
        }
    } else if (room.parentType == EM_NODE_BUILDING) {
        buildingId = room.parentId;
    } else if (room.parentType == EM_NODE_PARK) {
        parkId = room.parentId;
    }
    if (buildingId >= 0) {
        tagVIBuildingInfo building;
        if (ReadBuilding(buildingId, building, level)) {
            buildingName = building.name;
            parkId = building.parkId;
        }
    }
    if (level == 0) {
        // The separator is written even when a name is missing: a room directly under building "A"
        // gives "A#" at level 0.
        text = FromUtf8(buildingName) + QLatin1Char('#') + FromUtf8(unitName);
    } else if (level == 1) {
        text = FromUtf8(buildingName);
    } else {
        tagVIParkInfo park;
        // The climb may have ended without a park, for example when a parent could not be read;
        // the first park then stands in.
        if (parkId < 0)
            parkId = FirstParkId();
        if (ReadPark(parkId, park, level))
            text = FromUtf8(park.name);
    }
    return check.Clean();
}

// --- device placement ------------------------------------------------------

bool VIParkDataManagerEx::InsertOneDevice(int64_t devId, int64_t nodeId, int nodeType)
{
    bool inserted = false;
    {
        Guard lock(StoreMutex());
        // NodeTable must be non-null before its name is put into the SQL below; a table name
        // cannot be bound as a value.
        if (Failing("InsertOneDevice") || !NodeTable(nodeType))
            return false;
        // Placed when the node exists; an existing placement is left as it is.
        const QString sql = QStringLiteral("INSERT OR IGNORE INTO placement (dev_id, node_id, node_type)"
                                           " SELECT ?, ?, ? WHERE EXISTS (SELECT 1 FROM %1 WHERE id = ?)")
                                .arg(QLatin1String(NodeTable(nodeType)));
        Statement st(sql);
        // The node id is bound twice, once as the value to insert and once for the EXISTS test.
        if (!st.Exec(devId, nodeId, nodeType, nodeId))
            return false;
        // One affected row means a new placement. Zero has two causes, told apart by the next
        // check: the node is missing, which fails, or the device was already there, which succeeds
        // without a signal.
        inserted = st->numRowsAffected() == 1;
        if (!inserted && !NodeExists(nodeId, nodeType))
            return false;
    }
    if (inserted)
        emit SignalInsertDevice(devId, nodeId, nodeType);
    return true;
}

bool VIParkDataManagerEx::DeleteOneDevice(int64_t devId)
{
    std::vector<std::pair<int64_t, int>> nodes;
    {
        Guard lock(StoreMutex());
        if (Failing("DeleteOneDevice"))
            return false;
        // Collected before the delete, since each former node gets its own signals afterwards. A
        // device with no placement makes the call answer false.
        Rows([&nodes](QSqlQuery& q) { nodes.emplace_back(q.value(0).toLongLong(), q.value(1).toInt()); },
             "SELECT node_id, node_type FROM placement WHERE dev_id = ? ORDER BY node_type, node_id", devId);
        if (nodes.empty() || !Exec("DELETE FROM placement WHERE dev_id = ?", devId))
            return false;
    }
    // Asked once for all nodes and after the lock is released. A device that was on two nodes
    // causes four signals, a plain one and one with the type for each node.
    const int devType = DeviceTypeOf(devId);
    for (const auto& node : nodes) {
        emit SignalDeleteDevice(devId, node.first, node.second);
        emit SignalDeleteDeviceEx(devId, node.first, node.second, devType);
    }
    return true;
}

bool VIParkDataManagerEx::ExistDevice(int64_t devId, int64_t nodeId, int nodeType)
{
    Guard lock(StoreMutex());
    if (Failing("ExistDevice"))
        return false;
    return Scalar(0, "SELECT COUNT(*) FROM placement WHERE dev_id = ? AND node_id = ? AND node_type = ?", devId, nodeId,
                  nodeType) > 0;
}

bool VIParkDataManagerEx::GetAllDevice(std::set<int64_t>& devIds)
{
    Guard lock(StoreMutex());
    devIds.clear();
    if (Failing("GetAllDevice"))
        return false;
    const ReadCheck check;
    // A device placed on several nodes appears once.
    devIds = Ids("SELECT DISTINCT dev_id FROM placement");
    return check.Clean();
}

bool VIParkDataManagerEx::GetDeviceNodes(int64_t devId, std::vector<std::pair<int64_t, int>>& nodes)
{
    Guard lock(StoreMutex());
    nodes.clear();
    if (Failing("GetDeviceNodes") || !HostStore::Instance()->Ready())
        return false;
    const ReadCheck check;
    // A device without placements gives an empty list and still succeeds, unlike in
    // DeleteOneDevice, where it is a failure.
    return Rows([&nodes](QSqlQuery& q) { nodes.emplace_back(q.value(0).toLongLong(), q.value(1).toInt()); },
                "SELECT node_id, node_type FROM placement WHERE dev_id = ? ORDER BY node_type, node_id", devId) &&
           check.Clean();
}

} // namespace CorvModel
