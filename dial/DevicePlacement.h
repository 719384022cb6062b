#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <string>

namespace VIntercomConfigUI {

// Places a numbered device in the park's organization, making the building,
// unit and room its number names when they are missing:
//
//   kind                    building level off    building on, unit off    both on
//   management station      the park, when its number has 9 characters, else nowhere
//   fence door station      the park              building "99"            building "99"
//   indoor monitor, 2nd     room R of the park    room R of building B     room R of unit U of B
//   confirmation
//   any other kind          the park              building B               unit U of B
//
// B and U are the entry's building and unit names, R the room part of its
// number. New rooms get the default project password, "Not Issued".
//
// An entry that cannot be placed is refused with a reason for the operator
// (and a log line): no park, no host device, an empty or reserved ("99")
// building name, an empty unit name, a building or unit that can neither be
// found nor made, a number without a room. Nothing is placed on a node that
// does not exist.
class DevicePlacement
{
    Q_DECLARE_TR_FUNCTIONS(VIntercomConfigUI::DevicePlacement)

public:
    enum Status
    {
        Placed,
        NotPlaced,    // a management station whose number is not 9 characters: left out by design
        Refused,      // `reason` says why
        RoomFailed    // the room could not be added
    };
    struct Outcome
    {
        Status status = Placed;
        QString reason;
    };

    // The levels the placement follows.
    DevicePlacement(bool buildingLevel, bool unitLevel);
    // The host's levels in force now.
    static DevicePlacement ForHost();

    Outcome Place(int64_t parkId, const CorvModel::VIDevNumInfo& entry);

    // The building of that name in the park, made when missing; -1 when it
    // can neither be found nor made.
    static int64_t EnsureBuilding(int64_t parkId, const std::string& name);
    // The unit of that name in the building, made when missing; -1 the same.
    static int64_t EnsureUnit(int64_t buildingId, const std::string& buildingName, const std::string& unitName);

private:
    struct Node
    {
        int64_t id = -1;
        int type = CorvModel::EM_NODE_PARK;
    };
    Outcome PlaceFence(int64_t parkId, const CorvModel::VIDevNumInfo& entry);
    Outcome FindNode(int64_t parkId, const CorvModel::VIDevNumInfo& entry, Node& node);
    Outcome PlaceInRoom(const Node& node, int64_t devId, const std::string& roomNumber);
    Outcome Refuse(const CorvModel::VIDevNumInfo& entry, const QString& reason) const;
    // The default project password, read once per placement object.
    const std::string& RoomPassword();

    bool m_buildingLevel;
    bool m_unitLevel;
    bool m_passwordRead = false;
    std::string m_roomPassword;
};

} // namespace VIntercomConfigUI
