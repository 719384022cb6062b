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
    Invalidate();
}

void DialNumberList::Append(CorvModel::VIDevNumInfo entry)
{
    m_entries.push_back(std::move(entry));
    if (!m_stale)
        IndexEntry(Size() - 1);
    if (!m_ipStale)
        m_byIp.emplace(m_entries.back().ip, Size() - 1);
}

void DialNumberList::Insert(int i, CorvModel::VIDevNumInfo entry)
{
    if (i >= Size()) {
        Append(std::move(entry));
        return;
    }
    m_entries.insert(m_entries.begin() + std::max(0, i), std::move(entry));
    Invalidate();
}

void DialNumberList::Replace(int i, CorvModel::VIDevNumInfo entry)
{
    if (!IsIndex(i))
        return;
    CorvModel::VIDevNumInfo& held = m_entries[size_t(i)];
    // State changes (registration, online, name) keep the indexes.
    if (held.devId != entry.devId || held.sipNumber != entry.sipNumber || held.ip != entry.ip ||
        held.port != entry.port)
        Invalidate();
    held = std::move(entry);
}

void DialNumberList::Erase(int i)
{
    if (!IsIndex(i))
        return;
    m_entries.erase(m_entries.begin() + i);
    Invalidate();
}

void DialNumberList::EraseSorted(const QVector<int>& indexes)
{
    if (indexes.isEmpty())
        return;
    size_t write = size_t(std::max(0, indexes.first()));
    int next = 0;
    for (size_t read = write; read < m_entries.size(); ++read) {
        if (next < indexes.size() && int(read) == indexes[next]) {
            ++next;
            continue;
        }
        if (write != read)
            m_entries[write] = std::move(m_entries[read]);
        ++write;
    }
    m_entries.resize(write);
    Invalidate();
}

void DialNumberList::Clear()
{
    m_entries.clear();
    Invalidate();
}

void DialNumberList::IndexEntry(int i) const
{
    const CorvModel::VIDevNumInfo& e = m_entries[size_t(i)];
    if (e.devId != kUnbound) {
        if (!m_byDevice.contains(e.devId))
            m_byDevice.insert(e.devId, i);
    } else {
        const QByteArray number = TextKey(e.sipNumber);
        if (!m_byNumber.contains(number))
            m_byNumber.insert(number, i);
    }
    m_byAddress.insert(AddressKey(e.ip, e.port), i);
}

void DialNumberList::Rebuild() const
{
    if (!m_stale)
        return;
    m_byDevice.clear();
    m_byNumber.clear();
    m_byAddress.clear();
    m_byDevice.reserve(Size());
    m_byAddress.reserve(Size());
    for (int i = 0; i < Size(); ++i)
        IndexEntry(i);
    m_stale = false;
}

int DialNumberList::Find(const Key& key, int hint) const
{
    if (IsIndex(hint) && Matches(key, m_entries[size_t(hint)]))
        return hint;
    Rebuild();
    if (key.devId != kUnbound)
        return m_byDevice.value(key.devId, -1);
    return m_byNumber.value(TextKey(key.number), -1);
}

void DialNumberList::RebuildIp() const
{
    if (!m_ipStale)
        return;
    m_byIp.clear();
    m_byIp.reserve(m_entries.size());
    for (int i = 0; i < Size(); ++i)
        m_byIp.emplace(m_entries[size_t(i)].ip, i);   // keeps the first of an IP
    m_ipStale = false;
}

int DialNumberList::FirstOfIp(const std::string& ip) const
{
    RebuildIp();
    const auto it = m_byIp.find(ip);
    return it == m_byIp.end() ? -1 : it->second;
}

QVector<int> DialNumberList::IndexesOfAddress(const std::string& ip, int port) const
{
    Rebuild();
    QVector<int> indexes = m_byAddress.values(AddressKey(ip, port)).toVector();
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

} // namespace VIntercomConfigUI
