#pragma once
#include <cstdint>
#include <string>

namespace CorvModel {

// The host's intercom record store (call records, snapshots, ...).
class VIRecDBManager
{
public:
    static VIRecDBManager* GetInstance();
    bool DeleteDataForDevID(int64_t devId);
    bool AddRecord(int64_t devId, const std::string& text);   // host side / tests
    int RecordCount(int64_t devId);

private:
    VIRecDBManager() = default;
};

} // namespace CorvModel
