#include "DialNumberList.h"

#include <algorithm>

namespace VIntercomConfigUI {

namespace {
constexpr int64_t kUnbound = -1;

QByteArray TextKey(const std::string& number)
{
    return QByteArray(number.data(), int(number.size()));
}
} // namespace

DialNumberList::Key DialNumberList::KeyOf(const CorvModel::VIDevNumInfo& entry)
{
    Key key;
    key.devId = entry.devId;
    if (entry.devId == kUnbound)
        key.number = entry.sipNumber;
    return key;
}

bool DialNumberList::Matches(const Key& key, const CorvModel::VIDevNumInfo& entry)
{
    return entry.devId == key.devId && (key.devId != kUnbound || entry.sipNumber == key.number);
}

QByteArray DialNumberList::AddressKey(const std::string& ip, int port)
{
    QByteArray key(ip.data(), int(ip.size()));
    key.append('\0');
    key.append(QByteArray::number(port));
    return key;
}

void DialNumberList::Assign(std::vector<CorvModel::VIDevNumInfo> entries)
{
    m_entries = std::move(entries);
    ForgetIndexes();
}

void DialNumberList::Clear()
{
    m_entries.clear();
    ForgetIndexes();
}

void DialNumberList::Append(CorvModel::VIDevNumInfo entry)
{
    m_entries.push_back(std::move(entry));
    if (!m_slotsValid)
        return;
    const int i = Size() - 1;
    m_slotOf.push_back(int(m_indexOf.size()));
    m_indexOf.push_back(i);
    AddKeys(i);
    AddIp(i);
}

void DialNumberList::Insert(int i, CorvModel::VIDevNumInfo entry)
{
    if (i >= Size()) {
        Append(std::move(entry));
        return;
    }
    i = std::max(0, i);
    m_entries.insert(m_entries.begin() + i, std::move(entry));
    if (!m_slotsValid)
        return;
    m_slotOf.insert(m_slotOf.begin() + i, int(m_indexOf.size()));
    m_indexOf.push_back(i);
    for (int j = i + 1; j < Size(); ++j)
        m_indexOf[size_t(m_slotOf[size_t(j)])] = j;
    AddKeys(i);
    AddIp(i);
}

void DialNumberList::Replace(int i, CorvModel::VIDevNumInfo entry)
{
    if (!IsIndex(i))
        return;
    CorvModel::VIDevNumInfo& held = m_entries[size_t(i)];
    // State changes (registration, online, name) keep the indexes; the slot
    // stays either way.
    if (held.devId != entry.devId || held.sipNumber != entry.sipNumber || held.ip != entry.ip ||
        held.port != entry.port) {
        m_keysValid = false;
        m_ipsValid = false;
    }
    held = std::move(entry);
}

void DialNumberList::Erase(int i)
{
    if (IsIndex(i))
        EraseSorted({i});
}

void DialNumberList::EraseSorted(const QVector<int>& indexes)
{
    if (indexes.isEmpty())
        return;
    if (m_slotsValid) {
        for (int i : indexes) {
            if (!IsIndex(i))
                continue;
            RemoveKeys(i);
            m_indexOf[size_t(m_slotOf[size_t(i)])] = -1;
        }
    }
    const size_t first = size_t(std::max(0, indexes.first()));
    size_t write = first;
    int next = 0;
    for (size_t read = write; read < m_entries.size(); ++read) {
        if (next < indexes.size() && int(read) == indexes[next]) {
            ++next;
            continue;
        }
        if (write != read) {
            m_entries[write] = std::move(m_entries[read]);
            if (m_slotsValid)
                m_slotOf[write] = m_slotOf[read];
        }
        ++write;
    }
    m_entries.resize(write);
    if (!m_slotsValid)
        return;
    m_slotOf.resize(write);
    for (size_t j = first; j < write; ++j)
        m_indexOf[size_t(m_slotOf[j])] = int(j);
    FindLostFirsts(int(first));
}

// --- the indexes --------------------------------------------------------------------

void DialNumberList::EnsureSlots() const
{
    if (m_slotsValid)
        return;
    m_slotOf.resize(m_entries.size());
    for (int i = 0; i < Size(); ++i)
        m_slotOf[size_t(i)] = i;
    m_indexOf = m_slotOf;
    m_slotsValid = true;
}

void DialNumberList::EnsureKeys() const
{
    if (m_keysValid)
        return;
    EnsureSlots();
    m_byDevice.clear();
    m_byNumber.clear();
    m_byAddress.clear();
    m_byDevice.reserve(Size());
    m_byAddress.reserve(Size());
    m_keysValid = true;
    for (int i = 0; i < Size(); ++i)
        AddKeys(i);
}

void DialNumberList::EnsureIps() const
{
    if (m_ipsValid)
        return;
    EnsureSlots();
    m_byIp.clear();
    m_byIp.reserve(m_entries.size());
    m_ipsValid = true;
    for (int i = 0; i < Size(); ++i)
        AddIp(i);
}

void DialNumberList::AddKeys(int i) const
{
    if (!m_keysValid)
        return;
    const CorvModel::VIDevNumInfo& e = m_entries[size_t(i)];
    const int slot = m_slotOf[size_t(i)];
    // The earlier of two entries of a key is its first.
    auto takeFirst = [this, i, slot](auto& index, const auto& key) {
        const auto it = index.find(key);
        if (it == index.end())
            index.insert(key, slot);
        else if (m_indexOf[size_t(it.value())] > i)
            it.value() = slot;
    };
    if (e.devId != kUnbound)
        takeFirst(m_byDevice, qint64(e.devId));
    else
        takeFirst(m_byNumber, TextKey(e.sipNumber));
    m_byAddress.insert(AddressKey(e.ip, e.port), slot);
}

void DialNumberList::AddIp(int i) const
{
    if (!m_ipsValid)
        return;
    const int slot = m_slotOf[size_t(i)];
    const auto placed = m_byIp.emplace(m_entries[size_t(i)].ip, slot);
    if (!placed.second && m_indexOf[size_t(placed.first->second)] > i)
        placed.first->second = slot;
}

void DialNumberList::RemoveKeys(int i)
{
    const CorvModel::VIDevNumInfo& e = m_entries[size_t(i)];
    const int slot = m_slotOf[size_t(i)];
    if (m_keysValid) {
        if (e.devId != kUnbound) {
            if (m_byDevice.value(e.devId, -1) == slot) {
                m_byDevice.remove(e.devId);
                m_lostDevices.insert(e.devId);
            }
        } else {
            const QByteArray number = TextKey(e.sipNumber);
            if (m_byNumber.value(number, -1) == slot) {
                m_byNumber.remove(number);
                m_lostNumbers.insert(number);
            }
        }
        m_byAddress.remove(AddressKey(e.ip, e.port), slot);
    }
    if (m_ipsValid) {
        const auto it = m_byIp.find(e.ip);
        if (it != m_byIp.end() && it->second == slot) {
            m_byIp.erase(it);
            m_lostIps.insert(e.ip);
        }
    }
}

void DialNumberList::FindLostFirsts(int from)
{
    if (m_lostDevices.isEmpty() && m_lostNumbers.isEmpty() && m_lostIps.empty())
        return;
    // A first entry that went had no other of its key before it.
    for (int i = from; i < Size(); ++i) {
        const CorvModel::VIDevNumInfo& e = m_entries[size_t(i)];
        const int slot = m_slotOf[size_t(i)];
        if (e.devId != kUnbound) {
            if (m_lostDevices.contains(e.devId) && !m_byDevice.contains(e.devId))
                m_byDevice.insert(e.devId, slot);
        } else if (!m_lostNumbers.isEmpty()) {
            const QByteArray number = TextKey(e.sipNumber);
            if (m_lostNumbers.contains(number) && !m_byNumber.contains(number))
                m_byNumber.insert(number, slot);
        }
        if (!m_lostIps.empty() && m_lostIps.count(e.ip) != 0)
            m_byIp.emplace(e.ip, slot);   // keeps the first
    }
    m_lostDevices.clear();
    m_lostNumbers.clear();
    m_lostIps.clear();
}

// --- lookups --------------------------------------------------------------------------

int DialNumberList::Find(const Key& key, int hint) const
{
    if (IsIndex(hint) && Matches(key, m_entries[size_t(hint)]))
        return hint;
    EnsureKeys();
    const int slot =
        key.devId != kUnbound ? m_byDevice.value(key.devId, -1) : m_byNumber.value(TextKey(key.number), -1);
    return slot < 0 ? -1 : m_indexOf[size_t(slot)];
}

int DialNumberList::FirstOfIp(const std::string& ip) const
{
    EnsureIps();
    const auto it = m_byIp.find(ip);
    return it == m_byIp.end() ? -1 : m_indexOf[size_t(it->second)];
}

QVector<int> DialNumberList::IndexesOfAddress(const std::string& ip, int port) const
{
    EnsureKeys();
    QVector<int> indexes;
    const QByteArray key = AddressKey(ip, port);
    for (auto it = m_byAddress.constFind(key); it != m_byAddress.constEnd() && it.key() == key; ++it)
        indexes.append(m_indexOf[size_t(it.value())]);
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

} // namespace VIntercomConfigUI
