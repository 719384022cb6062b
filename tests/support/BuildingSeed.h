#pragma once
#include <QMap>

#include <cstdint>
#include <string>
#include <vector>

class HostFixture;

// The seeded park of the "Building Manager" tests, in the host's store.
//
// Level 0: buildings "1", "2", "3"; units "1", "2" in each; rooms "101",
// "102", "201", "202" in each unit (24 rooms, more than one page of 20).
// Level 1: the same buildings with eight rooms each ("101".."104",
// "201".."204"). Level 2: 24 rooms "101".."124" under the park. Room names
// are "R" + number. Without rooms only the park exists.
class BuildingSeed
{
public:
    void Plant(HostFixture& host, int organizationLevel, bool rooms = true);

    int64_t ParkId() const { return m_parkId; }
    int64_t BuildingId(const std::string& name) const;                        // -1 when not seeded
    int64_t UnitId(const std::string& building, const std::string& unit) const;
    // Seeded room by its parent (building / unit names as seeded; empty for
    // the level's missing parts) and number; -1 when none.
    int64_t RoomId(const std::string& building, const std::string& unit, const std::string& number) const;
    const std::vector<int64_t>& SeededRooms() const { return m_rooms; }   // in insertion order

private:
    int64_t m_parkId = -1;
    QMap<std::string, int64_t> m_buildings;
    QMap<std::string, int64_t> m_units;        // "b#u"
    QMap<std::string, int64_t> m_roomIds;      // "b#u#number"
    std::vector<int64_t> m_rooms;
};
