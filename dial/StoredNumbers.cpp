#include "StoredNumbers.h"

#include "corvmodel/VideoTalkDataManager.h"

#include <vector>

namespace VIntercomConfigUI {

namespace {
constexpr int64_t kUnbound = -1;
}

StoredNumbers::StoredNumbers(CorvModel::VideoTalkDataManager* store) : m_store(store) {}

bool StoredNumbers::Holds(const CorvModel::VIDevNumInfo& entry)
{
    if (!m_read)
        Read();
    if (!m_readable)
        return true;   // what cannot be read counts as kept
    return entry.devId == kUnbound ? m_unbound.count(entry.sipNumber) != 0 : m_devices.count(entry.devId) != 0;
}

void StoredNumbers::Read()
{
    m_read = true;
    std::vector<CorvModel::VIDevNumInfo> records;
    m_readable = m_store->QueryVIDevNum(CorvModel::VideoTalkDataManager::kQueryDevNum, records);
    if (!m_readable)
        return;
    for (const CorvModel::VIDevNumInfo& r : records) {
        if (r.devId == kUnbound)
            m_unbound.insert(r.sipNumber);
        else
            m_devices.insert(r.devId);
    }
}

} // namespace VIntercomConfigUI
