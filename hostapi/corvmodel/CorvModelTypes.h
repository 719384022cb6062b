#pragma once
#include <QMetaType>
#include <QString>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// Records of the host organization and dial store. Texts are UTF-8; ids are
// assigned by the store (from 1, below 2^31); id sets iterate ascending.

namespace CorvModel {

enum EM_NODE_TYPE : int
{
    EM_NODE_PARK = 0,
    EM_NODE_BUILDING = 1,
    EM_NODE_UNIT = 2,
    EM_NODE_ROOM = 3,
};

enum EM_DOWN_STATUS : int
{
    EM_DOWN_ISSUING = 0,
    EM_DOWN_NOT_ISSUED = 1,
    EM_DOWN_ISSUED = 2,
    EM_DOWN_FAILED = 3,
};

// childIds follow the organization level in force when the record is read:
// park -> buildings (levels 0, 1) or its rooms (level 2); building -> units
// (level 0) or its rooms (levels 1, 2); unit -> rooms. buildingIds/unitIds/
// roomIds always hold the direct children of that kind.
struct tagVIParkInfo
{
    int64_t id = -1;
    std::string name;
    std::set<int64_t> childIds;
    std::set<int64_t> deviceIds;
    std::set<int64_t> buildingIds;
    std::set<int64_t> roomIds;
};

struct tagVIBuildingInfo
{
    int64_t id = -1;
    int64_t parkId = -1;
    std::string name;
    std::set<int64_t> childIds;
    std::set<int64_t> deviceIds;
    std::set<int64_t> unitIds;
    std::set<int64_t> roomIds;
};

struct tagVIUnitInfo
{
    int64_t id = -1;
    int64_t parentId = -1;       // the building
    std::string name;
    std::string alias;           // second text: the store keeps the unit's name here too
    std::set<int64_t> childIds;  // rooms
    std::set<int64_t> deviceIds;
};

struct tagVIRoomInfo
{
    int64_t id = -1;
    int64_t parentId = -1;
    int parentType = EM_NODE_UNIT;   // EM_NODE_TYPE
    std::string roomNumber;
    std::string roomName;
    std::string password;
    std::string remark;
    std::set<int64_t> deviceIds;
    int downStatus = EM_DOWN_NOT_ISSUED;
    std::string errorDetails;
};

// One row of the room table.
struct VIRoomNumInfo
{
    int32_t roomId = -1;
    std::string organization;
    std::string roomNumber;
    std::string roomName;
    int32_t downStatus = EM_DOWN_NOT_ISSUED;
    std::string reserved;
    std::string password;
    std::string remark;
    std::string errorDetails;
};

// Dial-number record of one device.
struct VIDevNumInfo
{
    int64_t devId = -1;          // -1: not bound to a host device
    std::string sipNumber;
    std::string ip;
    int32_t port = 0;
    std::string name;
    int32_t devType = 8;         // ZrSdk::EM_SIPDEV_TYPE
    bool sipRegistered = false;
    bool online = false;
    std::string sipPassword;
    std::string loginUser;
    std::string loginPassword;
    // filled by an import
    std::string buildingName;
    std::string unitName;
    int32_t addFlag1 = 0;        // handed on to IDeviceManager::AddDevice
    int32_t addFlag2 = 0;
    bool importRejected = false;
    bool skip = false;
    int32_t typeFixEnable = 0;
};

struct VIPriorityRuleInfo
{
    std::string oldName;
    std::string name;
    std::vector<std::string> buildings;
    std::vector<int64_t> targets;   // -2 = this client
};

// Records of an organization kept by an older host version (the move).
struct tagParkInfo
{
    QString name;
    std::set<int32_t> deviceIds;
};

struct tagBuilding
{
    QString name;
    std::set<int64_t> unitKeys;
};

struct tagBuildingUnit
{
    QString name;
    std::set<int32_t> deviceIds;
};

// 0, 1 or 2 from QSystem::buildingEnable/unitEnable, read now.
int CurrentOrganizationLevel();

} // namespace CorvModel

// std::string is declared here once for the whole host library.
#ifndef CORVHOST_STD_STRING_METATYPE
#define CORVHOST_STD_STRING_METATYPE
Q_DECLARE_METATYPE(std::string)
#endif
Q_DECLARE_METATYPE(CorvModel::VIDevNumInfo)
Q_DECLARE_METATYPE(std::vector<CorvModel::VIDevNumInfo>)
Q_DECLARE_METATYPE(CorvModel::tagVIRoomInfo)
Q_DECLARE_METATYPE(CorvModel::VIRoomNumInfo)
