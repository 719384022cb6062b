#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "videointercom/CVideoIntercomServerCore.h"

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

namespace ZrSdk {

// A number the core holds.
struct SipNumberEntry
{
    std::string number;
    int type = EM_SIPDEV_NONE;
    std::string password;
    std::string ip;
    int64_t devId = -1;
    bool registered = false;
};

// The numbers the SIP server core holds, in the order they were added, found
// by number and by device without a scan: a park numbers tens of thousands
// of devices.
class SipNumberBook
{
public:
    // false when the number is held already (or empty).
    bool Add(const SipNumberEntry& entry);
    SipNumberEntry* FindNumber(const std::string& number);
    const SipNumberEntry* FindNumber(const std::string& number) const;
    // The first number added for the device.
    SipNumberEntry* FindDevice(int64_t devId);
    const SipNumberEntry* FindDevice(int64_t devId) const;
    bool EraseNumber(const std::string& number);
    // Every number of the device; answers how many went.
    size_t EraseDevice(int64_t devId);
    // Gives a held entry another number; false when that number is held by
    // another entry.
    bool Renumber(SipNumberEntry* entry, const std::string& number);
    std::vector<SipNumberEntry> All() const;
    const std::list<SipNumberEntry>& Entries() const { return m_entries; }
    void Clear();

private:
    using Iterator = std::list<SipNumberEntry>::iterator;
    void Forget(Iterator it);

    std::list<SipNumberEntry> m_entries;
    std::unordered_map<std::string, Iterator> m_byNumber;
    std::unordered_map<int64_t, std::vector<Iterator>> m_byDevice;   // in the order added
};

} // namespace ZrSdk
