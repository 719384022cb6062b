#include "OrganizationTexts.h"

#include "OrganizationLevel.h"
#include "StdText.h"

#include "corvmodel/CorvModelTypes.h"
#include "corvmodel/VIParkDataManagerEx.h"

#include <algorithm>

namespace VIntercomConfigUI {

bool OrganizationTexts::Load(CorvModel::VIParkDataManagerEx* store)
{
    m_level = CorvModel::CurrentOrganizationLevel();
    std::vector<CorvModel::tagVIParkInfo> parks;
    std::vector<CorvModel::tagVIBuildingInfo> buildings;
    std::vector<CorvModel::tagVIUnitInfo> units;
    if (store->GetAllPark(parks) != 0 || store->GetAllBuilding(buildings) != 0 || store->GetAllUnits(units) != 0)
        return false;
    for (const auto& p : parks)
        m_parks.insert(p.id, FromStd(p.name));
    m_firstPark = parks.empty() ? -1 : parks.front().id;
    for (const auto& p : parks)
        m_firstPark = std::min(m_firstPark, p.id);
    for (const auto& b : buildings)
        m_buildings.insert(b.id, {FromStd(b.name), b.parkId});
    for (const auto& u : units)
        m_units.insert(u.id, {FromStd(u.name), u.parentId});
    return true;
}

QString OrganizationTexts::Text(const CorvModel::tagVIRoomInfo& room) const
{
    QString unitName, buildingName;
    int64_t buildingId = -1, parkId = -1;
    if (room.parentType == CorvModel::EM_NODE_UNIT) {
        auto it = m_units.constFind(room.parentId);
        if (it != m_units.constEnd()) {
            unitName = it->first;
            buildingId = it->second;
        }
    } else if (room.parentType == CorvModel::EM_NODE_BUILDING) {
        buildingId = room.parentId;
    } else if (room.parentType == CorvModel::EM_NODE_PARK) {
        parkId = room.parentId;
    }
    if (buildingId >= 0) {
        auto it = m_buildings.constFind(buildingId);
        if (it != m_buildings.constEnd()) {
            buildingName = it->first;
            parkId = it->second;
        }
    }
    if (m_level == kLevelUnits)
        return buildingName + QLatin1Char('#') + unitName;
    if (m_level == kLevelBuildings)
        return buildingName;
    return m_parks.value(parkId < 0 ? m_firstPark : parkId);
}

std::vector<CorvModel::VIRoomNumInfo> OrganizationTexts::RoomEntries(CorvModel::VIParkDataManagerEx* store,
                                                                   std::vector<CorvModel::tagVIRoomInfo>&& rooms,
                                                                   const QString& separator, bool* complete)
{
    OrganizationTexts organizations;
    const bool oneRead = organizations.Load(store);
    bool allRead = true;
    std::vector<CorvModel::VIRoomNumInfo> entries;
    entries.reserve(rooms.size());
    for (CorvModel::tagVIRoomInfo& room : rooms) {
        QString organization;
        if (oneRead)
            organization = organizations.Text(room);
        else if (!store->GetRoomOrganazation(room.id, organization))
            allRead = false;
        CorvModel::VIRoomNumInfo entry;
        entry.roomId = int32_t(room.id);
        entry.organization = ToStd(organization + separator + FromStd(room.roomNumber));
        entry.roomNumber = std::move(room.roomNumber);
        entry.roomName = std::move(room.roomName);
        entry.downStatus = room.downStatus;
        entry.password = std::move(room.password);
        entry.remark = std::move(room.remark);
        entry.errorDetails = std::move(room.errorDetails);
        entries.push_back(std::move(entry));
    }
    rooms.clear();
    if (complete)
        *complete = allRead;
    return entries;
}

} // namespace VIntercomConfigUI
