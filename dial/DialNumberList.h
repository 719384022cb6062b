#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QVector>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace VIntercomConfigUI {

// The "Dial Manager" page's number list: entry i is shown in source row i of
// its table. Entries are found by what identifies them (Key) and by IP and
// port through indexes; an index is rebuilt, in one pass, only when a lookup
// follows a removal or an insertion before the end.
class DialNumberList
{
public:
    // What identifies an entry while the list changes around it: its device,
    // or for an entry bound to no device (device id -1) its number.
    struct Key
    {
        int64_t devId = -1;
        std::string number;
    };
    static Key KeyOf(const CorvModel::VIDevNumInfo& entry);
    static bool Matches(const Key& key, const CorvModel::VIDevNumInfo& entry);

    int Size() const { return int(m_entries.size()); }
    bool IsIndex(int i) const { return i >= 0 && i < Size(); }
    const CorvModel::VIDevNumInfo& At(int i) const { return m_entries[size_t(i)]; }
    const std::vector<CorvModel::VIDevNumInfo>& Entries() const { return m_entries; }

    void Assign(std::vector<CorvModel::VIDevNumInfo> entries);
    void Append(CorvModel::VIDevNumInfo entry);
    void Insert(int i, CorvModel::VIDevNumInfo entry);
    void Replace(int i, CorvModel::VIDevNumInfo entry);
    void Erase(int i);
    // Erases the entries at these indexes (ascending), in one pass.
    void EraseSorted(const QVector<int>& indexes);
    void Clear();

    // The entry with that key: at `hint` when it is there, else the first
    // one. -1 when there is none.
    int Find(const Key& key, int hint = -1) const;
    // The first entry with this IP (any port); -1 when there is none.
    int FirstOfIp(const std::string& ip) const;
    // Every entry with this IP and port, ascending.
    QVector<int> IndexesOfAddress(const std::string& ip, int port) const;

    // The IP and port as one hash key.
    static QByteArray AddressKey(const std::string& ip, int port);

private:
    void IndexEntry(int i) const;
    void Rebuild() const;
    void Invalidate()
    {
        m_stale = true;
        m_ipStale = true;
    }

    std::vector<CorvModel::VIDevNumInfo> m_entries;
    mutable bool m_stale = false;
    mutable QHash<qint64, int> m_byDevice;              // first entry of each bound device
    mutable QHash<QByteArray, int> m_byNumber;          // first unbound entry of each number
    mutable QMultiHash<QByteArray, int> m_byAddress;    // every entry, by IP and port
    // First entry of each IP, rebuilt apart from the others: the registration
    // handler needs it alone. An IP fits a short string, so no key allocates.
    void RebuildIp() const;
    mutable bool m_ipStale = true;
    mutable std::unordered_map<std::string, int> m_byIp;
};

} // namespace VIntercomConfigUI
