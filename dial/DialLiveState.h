#pragma once
#include <cstdint>
#include <string>

namespace zel {
class DMutex;
}
namespace CorvModel {
class VideoTalkDataManager;
}

namespace VIntercomConfigUI {

class DialNumberRows;

// The live state of the listed numbers on the GUI thread: a number's
// registration (the SIP core's notification, queued over from its thread),
// and the host's device events as the main page forwards them. Each takes
// the page's list mutex (recursive: it may run in a nested event loop of a
// dialog that holds it).
class DialLiveState
{
public:
    DialLiveState(DialNumberRows& rows, zel::DMutex& listMutex, CorvModel::VideoTalkDataManager* store);

    // The entry of the device's host address (or, without one, the device's
    // own) takes the flag; a registered door station's kind follows its
    // sub-type, stored when it changes.
    void RegistrationChanged(int64_t devId, bool registered);
    // The device's entry and the unbound entries of its address before it
    // go; true when any went (the rows are to be renumbered).
    bool DeviceDeleted(int64_t devId);
    void OnlineChanged(int64_t devId, bool online);
    // Another address is another registration: both states are cleared.
    void Modified(int64_t devId, const std::string& name, const std::string& ip, int port);

private:
    // The host's address of a device; false when the host gives none.
    static bool DeviceAddress(int64_t devId, std::string* ip);
    int EntryForDevice(int64_t devId) const;
    int EntryOfDevice(int64_t devId) const;
    void CorrectKind(int64_t devId, int& kind, const std::string& number) const;

    DialNumberRows& m_rows;
    zel::DMutex& m_mutex;
    CorvModel::VideoTalkDataManager* m_store;
};

} // namespace VIntercomConfigUI
