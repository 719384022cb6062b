/*
 * Keeps the entries in a list, in the order added, with two hash indexes of list iterators, by
 * number and by device. This rests on std::list keeping iterators and addresses valid while other
 * entries come and go. Adding, erasing and renumbering must leave the list and both indexes in
 * step.
 */
#include "videointercom/SipNumberBook.h"

#include <algorithm>

namespace ZrSdk {

bool SipNumberBook::Add(const SipNumberEntry& entry)
{
    if (entry.number.empty() || m_byNumber.count(entry.number))
        return false;
    const Iterator it = m_entries.insert(m_entries.end(), entry);
    m_byNumber.emplace(entry.number, it);
    m_byDevice[entry.devId].push_back(it);
    return true;
}

// The pointer leads to the stored entry and holds until that entry is erased. Don't change number
// or devId through it, as the indexes are keyed on them; Renumber changes the number.
SipNumberEntry* SipNumberBook::FindNumber(const std::string& number)
{
    auto found = m_byNumber.find(number);
    return found == m_byNumber.end() ? nullptr : &*found->second;
}

const SipNumberEntry* SipNumberBook::FindNumber(const std::string& number) const
{
    return const_cast<SipNumberBook*>(this)->FindNumber(number);
}

SipNumberEntry* SipNumberBook::FindDevice(int64_t devId)
{
    auto found = m_byDevice.find(devId);
    return found == m_byDevice.end() || found->second.empty() ? nullptr : &*found->second.front();
}

const SipNumberEntry* SipNumberBook::FindDevice(int64_t devId) const
{
    return const_cast<SipNumberBook*>(this)->FindDevice(devId);
}

// The list node goes last, because both index lookups read their keys from it.
void SipNumberBook::Forget(Iterator it)
{
    m_byNumber.erase(it->number);
    auto device = m_byDevice.find(it->devId);
    if (device != m_byDevice.end()) {
        std::vector<Iterator>& list = device->second;
        // Erasing keeps the order of the rest, so FindDevice moves on to the next number added.
        list.erase(std::find(list.begin(), list.end(), it));
        if (list.empty())
            m_byDevice.erase(device);
    }
    m_entries.erase(it);
}

bool SipNumberBook::EraseNumber(const std::string& number)
{
    auto found = m_byNumber.find(number);
    if (found == m_byNumber.end())
        return false;
    Forget(found->second);
    return true;
}

size_t SipNumberBook::EraseDevice(int64_t devId)
{
    auto device = m_byDevice.find(devId);
    if (device == m_byDevice.end())
        return 0;
    // A copy, because Forget shrinks the device's own vector and drops it from the map with its
    // last entry.
    const std::vector<Iterator> list = device->second;
    for (Iterator it : list)
        Forget(it);
    return list.size();
}

bool SipNumberBook::Renumber(SipNumberEntry* entry, const std::string& number)
{
    // Compared by address, so a copy of an entry, such as one from All(), is refused.
    auto held = m_byNumber.find(entry->number);
    if (held == m_byNumber.end() || &*held->second != entry)
        return false;
    // Without this, the entry's own number would count as held below and be refused.
    if (number == entry->number)
        return true;
    if (number.empty() || m_byNumber.count(number))
        return false;
    const Iterator it = held->second;
    m_byNumber.erase(held);
    // The list node stays where it is, so the order and the device index need no change.
    it->number = number;
    m_byNumber.emplace(number, it);
    return true;
}

std::vector<SipNumberEntry> SipNumberBook::All() const
{
    return std::vector<SipNumberEntry>(m_entries.begin(), m_entries.end());
}

void SipNumberBook::Clear()
{
    m_byNumber.clear();
    m_byDevice.clear();
    m_entries.clear();
}

} // namespace ZrSdk
