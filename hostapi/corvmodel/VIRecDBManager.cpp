/*
 * Adds, counts and deletes call_record rows by device id, each call holding the store mutex from
 * its readiness check to the end of its statement.
 */
#include "corvmodel/VIRecDBManager.h"

#include "corvmodel/StoreAccess.h"
#include "corvmodel/StoreSql.h"

namespace CorvModel {

using namespace Sql;
using namespace StoreAccess;

VIRecDBManager* VIRecDBManager::GetInstance()
{
    static VIRecDBManager instance;
    return &instance;
}

bool VIRecDBManager::DeleteDataForDevID(int64_t devId)
{
    Guard lock(StoreMutex());
    if (Failing("DeleteDataForDevID"))
        return false;
    return Exec("DELETE FROM call_record WHERE dev_id = ?", devId);
}

bool VIRecDBManager::AddRecord(int64_t devId, const std::string& text)
{
    Guard lock(StoreMutex());
    if (!HostStore::Instance()->Ready())
        return false;
    // Only a result above 0 from Insert is reported as a stored record.
    return Insert("call_record", "INSERT INTO call_record (dev_id, text) VALUES (?, ?)", devId, text) > 0;
}

int VIRecDBManager::RecordCount(int64_t devId)
{
    Guard lock(StoreMutex());
    // A store that is not ready gives 0, the same answer as a device without records.
    if (!HostStore::Instance()->Ready())
        return 0;
    return int(Scalar(0, "SELECT COUNT(*) FROM call_record WHERE dev_id = ?", devId));
}

} // namespace CorvModel
