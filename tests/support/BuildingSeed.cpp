/*
 * Fills a host's store with a park of fixed content and remembers the ids under text keys, so that
 * tests can ask for a node by its names. Plant must run before the lookups, which otherwise give
 * -1; it clears nothing, so a second call on the same object adds to the recorded rooms.
 */
#include "BuildingSeed.h"

#include "HostFixture.h"

#include "OrganizationLevel.h"

void BuildingSeed::Plant(HostFixture& host, int level, bool rooms)
{
    m_parkId = host.AddPark("Park");
    if (!rooms)
        return;
    // The key has the form RoomId builds, with missing parts left empty: "1#2#101" for a room in a
    // unit, "1##101" under a building, "##101" under the park.
    auto addRoom = [&](int64_t parent, int type, const std::string& key, const std::string& number) {
        const int64_t id = host.AddRoom(parent, type, number, "123456", "R" + number);
        m_roomIds.insert(key + "#" + number, id);
        m_rooms.push_back(id);
    };
    if (level == VIntercomConfigUI::kLevelPark) {
        for (int n = 101; n <= 124; ++n)
            addRoom(m_parkId, CorvModel::EM_NODE_PARK, "#", std::to_string(n));
        return;
    }
    for (const std::string b : {"1", "2", "3"}) {
        const int64_t bid = host.AddBuilding(b, m_parkId);
        m_buildings.insert(b, bid);
        if (level == VIntercomConfigUI::kLevelBuildings) {
            for (const std::string n : {"101", "102", "103", "104", "201", "202", "203", "204"})
                addRoom(bid, CorvModel::EM_NODE_BUILDING, b + "#", n);
            continue;
        }
        for (const std::string u : {"1", "2"}) {
            const int64_t uid = host.AddUnit(bid, u);
            m_units.insert(b + "#" + u, uid);
            for (const std::string n : {"101", "102", "201", "202"})
                addRoom(uid, CorvModel::EM_NODE_UNIT, b + "#" + u, n);
        }
    }
}

int64_t BuildingSeed::BuildingId(const std::string& name) const
{
    return m_buildings.value(name, -1);
}

int64_t BuildingSeed::UnitId(const std::string& building, const std::string& unit) const
{
    return m_units.value(building + "#" + unit, -1);
}

int64_t BuildingSeed::RoomId(const std::string& building, const std::string& unit, const std::string& number) const
{
    return m_roomIds.value(building + "#" + unit + "#" + number, -1);
}
