/*
 * Merges dial records through a hash from address to positions in the destination, kept up to date
 * while records are appended.
 */
#include "DialRecordMerge.h"

#include <QByteArray>
#include <QMultiHash>

namespace VIntercomConfigUI {

namespace {

QByteArray AddressOf(const CorvModel::VIDevNumInfo& record)
{
    // The zero byte keeps IP and port apart: without it, an IP ending in .1 with port 23 and one
    // ending in .12 with port 3 would both end in .123.
    QByteArray key(record.ip.data(), int(record.ip.size()));
    key.append('\0');
    key.append(QByteArray::number(record.port));
    return key;
}

} // namespace

void MergeByAddress(const std::vector<CorvModel::VIDevNumInfo>& src, std::vector<CorvModel::VIDevNumInfo>& dst)
{
    QMultiHash<QByteArray, size_t> byAddress;
    byAddress.reserve(int(dst.size() + src.size()));
    for (size_t i = 0; i < dst.size(); ++i)
        byAddress.insert(AddressOf(dst[i]), i);
    for (const CorvModel::VIDevNumInfo& record : src) {
        const QByteArray key = AddressOf(record);
        // The destination may already hold several records of one address, and each of them is
        // overwritten.
        const QList<size_t> same = byAddress.values(key);
        for (size_t i : same)
            dst[i] = record;
        if (same.isEmpty()) {
            // Before push_back, the size is the index the new record will get. Indexes also stay
            // valid when the vector reallocates, as pointers would not.
            byAddress.insert(key, dst.size());
            dst.push_back(record);
        }
    }
}

} // namespace VIntercomConfigUI
