#pragma once
#include "corvmodel/CorvModelTypes.h"
#include "kxgui/KxRoles.h"
#include "systemcommon/QSystem.h"

namespace VIntercomConfigUI {

// Values of OrganizationLevel: which node holds the rooms.
enum OrganizationLevelValue : int
{
    kLevelUnits = 0,       // park, buildings and units: rooms under units
    kLevelBuildings = 1,   // park and buildings: rooms under buildings
    kLevelPark = 2,        // the park alone: rooms under the park
};

// How deep the organization is (above). The unit flag without the building
// flag counts as kLevelUnits. Each class reads it once, when it is built.
inline int GetOrganizationLevel()
{
    const QSystem* system = QSystem::GetInstance();
    const bool building = system->buildingEnable != 0;
    const bool unit = system->unitEnable != 0;
    if (building)
        return unit ? kLevelUnits : kLevelBuildings;
    return unit ? kLevelUnits : kLevelPark;
}

// The store's kind (CorvModel::EM_NODE_TYPE) of the node that holds rooms.
inline int RoomParentKind(int level)
{
    switch (level) {
    case kLevelUnits: return CorvModel::EM_NODE_UNIT;
    case kLevelBuildings: return CorvModel::EM_NODE_BUILDING;
    default: return CorvModel::EM_NODE_PARK;
    }
}

// The tree's type (TreeNodeType) of the node that holds rooms.
inline int RoomParentTreeType(int level)
{
    switch (level) {
    case kLevelUnits: return KxGUI::struTreeViewData::TreeNodeUnit;
    case kLevelBuildings: return KxGUI::struTreeViewData::TreeNodeBuilding;
    default: return KxGUI::struTreeViewData::TreeNodePark;
    }
}

// A tree item's TreeNodeType as the store's node kind; anything else is the park.
inline int NodeKindOfTreeType(int treeNodeType)
{
    switch (treeNodeType) {
    case KxGUI::struTreeViewData::TreeNodeBuilding: return CorvModel::EM_NODE_BUILDING;
    case KxGUI::struTreeViewData::TreeNodeUnit: return CorvModel::EM_NODE_UNIT;
    default: return CorvModel::EM_NODE_PARK;
    }
}

} // namespace VIntercomConfigUI
