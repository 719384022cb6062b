#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QByteArray>
#include <QHash>
#include <QMultiHash>
#include <QSet>
#include <QVector>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace VIntercomConfigUI {

// The "Dial Manager" page's number list: entry i is shown in source row i of
// its table. Entries are found by what identifies them (Key) and by IP and
// port through indexes, built in one pass at the first lookup after a new
// list. The indexes name an entry by its slot, which it keeps while entries
// come and go around it; a slot's place in the list is one integer, so an
// insertion or removal moves integers, not the keys.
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
    // Builds the slots (entry i in slot i) when a new list left none.
    void EnsureSlots() const;
    void EnsureKeys() const;
    void EnsureIps() const;
    // The keys of entry i, which has just come at that place: it becomes
    // the first of its device, number or IP when no earlier one has it.
    void AddKeys(int i) const;
    void AddIp(int i) const;
    // Entry i is about to go: its keys leave the indexes; where it was the
    // first of a device, number or IP, that is looked for again afterwards
    // (FindLostFirsts, from the entry that takes its place on).
    void RemoveKeys(int i);
    void FindLostFirsts(int from);
    void ForgetIndexes()
    {
        m_slotsValid = false;
        m_keysValid = false;
        m_ipsValid = false;
    }

    std::vector<CorvModel::VIDevNumInfo> m_entries;
    mutable bool m_slotsValid = false;
    mutable std::vector<int> m_slotOf;    // slot of entry i
    mutable std::vector<int> m_indexOf;   // place of each slot; -1 once its entry went
    mutable bool m_keysValid = false;
    mutable QHash<qint64, int> m_byDevice;              // slot of the first entry of each bound device
    mutable QHash<QByteArray, int> m_byNumber;          // slot of the first unbound entry of each number
    mutable QMultiHash<QByteArray, int> m_byAddress;    // slot of every entry, by IP and port
    // Slot of the first entry of each IP, built apart from the others: the
    // registration handler needs it alone. An IP fits a short string, so no
    // key allocates.
    mutable bool m_ipsValid = false;
    mutable std::unordered_map<std::string, int> m_byIp;
    // First entries that went, looked for again once the list has moved up.
    QSet<qint64> m_lostDevices;
    QSet<QByteArray> m_lostNumbers;
    std::unordered_set<std::string> m_lostIps;
};

} // namespace VIntercomConfigUI
