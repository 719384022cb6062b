#pragma once
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace CorvLogic {
class IDeviceManager;
}
namespace ZrSdk {
class CVideoIntercomServerCore;
}

namespace VIntercomConfigUI {

// The address book of a door station: the SIP numbers of the online indoor
// monitors placed in the rooms under its node, which its number names by the
// organization level (level 0 the unit B#U, level 1 the building B, level 2
// the park). Rooms and their devices are visited in ascending id order; the
// rooms are read together.
class AddressBookCollector
{
public:
    struct Book
    {
        bool nodeFound = false;               // the station's unit, building or park is there
        std::vector<std::string> numbers;     // online monitors the SIP core knows as indoor monitors
        std::vector<int64_t> offline;         // offline monitors, in visiting order
        bool complete = true;                 // every room of the node was read
    };

    // `devices` may be null (nothing is collected then).
    AddressBookCollector(int level, CorvLogic::IDeviceManager* devices, ZrSdk::CVideoIntercomServerCore* core);

    // The book of a door station of that kind and number.
    Book Collect(int kind, const std::string& number) const;

private:
    struct Node
    {
        int64_t id = -1;
        int type = 0;   // CorvModel::EM_NODE_TYPE
    };
    // The rooms the node holds directly, and the node.
    bool RoomIds(int kind, const std::string& number, Node& node, std::set<int64_t>& rooms) const;
    // The monitor's number when the SIP core has it registered as an indoor monitor.
    bool MonitorNumber(int64_t devId, std::string& number) const;

    int m_level;
    CorvLogic::IDeviceManager* m_devices;
    ZrSdk::CVideoIntercomServerCore* m_core;
};

} // namespace VIntercomConfigUI
