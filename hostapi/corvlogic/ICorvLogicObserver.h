#pragma once
#include <cstdint>
#include <string>

// Codes of host observer events.
enum EM_LOGIC_EVENT
{
    EM_LOGIC_EVENT_DEVICE_ADDED = 1019,
    EM_LOGIC_EVENT_DEVICE_DELETED = 1020,
    EM_LOGIC_EVENT_DEVICE_MODIFIED = 1021,
    EM_LOGIC_EVENT_DEVICE_ONLINE = 1041,
};

// The record handed to both observer operations. `name` is meaningful for
// 1019 to 1021, `online` for 1041.
struct CorvLogicEvent
{
    int32_t code = 0;
    int32_t result = 0;     // 0 = the host's operation succeeded
    int64_t devId = -1;
    std::string name;       // UTF-8
    bool online = false;
    std::string ip;         // UTF-8
    int32_t port = 0;
};

namespace CorvLogic {

// Observer of the host device manager. Both operations are called on a host
// thread and answer 0.
class ICorvLogicObserver
{
public:
    virtual ~ICorvLogicObserver() = default;
    virtual int OnLogicEvent(CorvLogicEvent* event) = 0;
    virtual int OnDeviceStateEvent(CorvLogicEvent* event) = 0;
};

} // namespace CorvLogic
