#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace CorvModel {
class VideoTalkDataManager;
}

namespace VIntercomConfigUI {

// The dial records the store holds, read once, at the first question. The
// store answers false both when it refuses a delete and when the record was
// gone already; this tells the two apart, for a run of deletes with one read.
class StoredNumbers
{
public:
    explicit StoredNumbers(CorvModel::VideoTalkDataManager* store);

    // The store holds the entry's record: a bound device's, or one bound to
    // no device with its number. True when the store cannot be read.
    bool Holds(const CorvModel::VIDevNumInfo& entry);

private:
    void Read();

    CorvModel::VideoTalkDataManager* m_store;
    bool m_read = false;
    bool m_readable = false;
    std::unordered_set<int64_t> m_devices;
    std::unordered_set<std::string> m_unbound;   // numbers of records bound to no device
};

} // namespace VIntercomConfigUI
