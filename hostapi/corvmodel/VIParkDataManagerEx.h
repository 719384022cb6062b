#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace CorvModel {

// The organization store: one park (id 1), buildings, units, rooms and device
// placements, kept in HostStore. All names are stored exactly as given.
//
// Deleting a building or unit that still has children (units or rooms) is
// refused; devices placed on a deleted node (or room) leave it, with the
// device signals. Deleting a room removes it from its parent.
class VIParkDataManagerEx : public QObject
{
    Q_OBJECT
public:
    // The same store whatever n.
    static VIParkDataManagerEx* GetInstance(int n = 0);

    // Nodes
    bool InsertOnePark(const std::string& name);                  // only one park
    bool InsertOneBuilding(int64_t parkId, const std::string& name);   // refuses a duplicate name
    bool InsertOneUnit(int64_t buildingId, const std::string& name);   // refuses a duplicate name
    bool ModifyOnePark(int64_t id, const std::string& name);
    bool ModifyOneBuilding(int64_t id, const std::string& name);
    bool ModifyOneUnit(int64_t id, const std::string& name);
    bool DeleteOneBuilding(int64_t id);
    bool DeleteOneUnit(int64_t id);
    int GetParkCount();
    int GetAllPark(std::vector<tagVIParkInfo>& parks);                  // 0 on success
    int GetAllBuilding(std::vector<tagVIBuildingInfo>& buildings);     // 0 on success
    int GetAllUnits(std::vector<tagVIUnitInfo>& units);                 // 0 on success
    int GetParkInfo(int64_t id, tagVIParkInfo& park);                   // 0 when found
    int GetBuilding(int64_t id, tagVIBuildingInfo& building);
    int GetUnit(int64_t id, tagVIUnitInfo& unit);
    int64_t GetBuildingId(const std::string& name);                     // -1 when none
    int64_t GetUnitId(int64_t buildingId, const std::string& name);    // -1 when none
    int64_t GetUnitIDForName(const std::string& buildingName, const std::string& unitName);   // -1 when none
    bool GetOrganizationExist();          // any building, unit or room
    // Keys: EM_NODE_BUILDING, EM_NODE_UNIT, EM_NODE_ROOM. Builds the product
    // under the park (rooms under units, buildings or the park by the level)
    // in one transaction. Existing buildings/units of the same name are
    // reused, existing room numbers are kept; all or nothing.
    bool BatchAddOrganization(const QMap<EM_NODE_TYPE, QStringList>& names);
    void RefreshBuildingNodes();          // tells the tree models to reload
    // Moves on with every write to the store (and every reopening): tree
    // models skip a reset when nothing changed since their last rebuild.
    quint64 Revision() const;
    // An organization from an older host version, offered once.
    bool GetUpgradeOrganizationPark(QMap<int64_t, tagParkInfo>& parks, QMap<int64_t, tagBuilding>& buildings,
                                    QMap<int64_t, tagBuildingUnit>& units);

    // Rooms
    bool InsertOneRoom(int64_t& newId, const tagVIRoomInfo& room);    // refuses a duplicate number under the parent
    bool ModifyOneRoom(int64_t id, const tagVIRoomInfo& room);        // id, parent and devices stay
    bool DeleteOneRoom(int64_t id);
    bool ExistRoom(const std::string& number, const std::string& name, int64_t parentId, int parentType);   // by number
    int64_t GetRoomId(int64_t parentId, int parentType, const std::string& number);   // -1 when none
    int GetRoom(int64_t id, tagVIRoomInfo& room);
    int GetRoomByKRUDeviceID(int64_t devId, tagVIRoomInfo& room);     // parentId -1 when none
    bool GetAllRooms(std::vector<tagVIRoomInfo>& rooms);
    bool GetRoomsByNode(int64_t nodeId, int nodeType, std::vector<tagVIRoomInfo>& rooms);   // whole subtree
    // "building#unit" (level 0), "building" (level 1), the park's name (level 2).
    bool GetRoomOrganazation(int64_t roomId, QString& text);

    // Device placement
    bool InsertOneDevice(int64_t devId, int64_t nodeId, int nodeType);
    bool DeleteOneDevice(int64_t devId);          // from every node; false when it was placed nowhere
    bool ExistDevice(int64_t devId, int64_t nodeId, int nodeType);
    bool GetAllDevice(std::set<int64_t>& devIds);
    bool GetDeviceNodes(int64_t devId, std::vector<std::pair<int64_t, int>>& nodes);

signals:
    void SignalInsertDevice(int64_t devId, int64_t nodeId, int nodeType);
    void SignalDeleteDevice(int64_t devId, int64_t nodeId, int nodeType);
    void SignalDeleteDeviceEx(int64_t devId, int64_t nodeId, int nodeType, int devType);
    // Change notifications for the tree models (rooms included, type 3).
    void SignalNodeInserted(int64_t id, int nodeType, int64_t parentId, int parentType);
    void SignalNodeRenamed(int64_t id, int nodeType, const std::string& name);
    void SignalNodeDeleted(int64_t id, int nodeType, int64_t parentId, int parentType);
    void SignalOrganizationReset();   // after batches, moves and RefreshBuildingNodes

private:
    VIParkDataManagerEx();
};

} // namespace CorvModel
