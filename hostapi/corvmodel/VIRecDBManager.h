#pragma once
#include <cstdint>

namespace CorvModel {

// The host's intercom record store (call records, snapshots, ...).
class VIRecDBManager
{
public:
    static VIRecDBManager* GetInstance();
    bool DeleteDataForDevID(int64_t devId);

private:
    VIRecDBManager() = default;
};

} // namespace CorvModel
