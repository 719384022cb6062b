#include "corvmodel/VIRecDBManager.h"

namespace CorvModel {

VIRecDBManager* VIRecDBManager::GetInstance()
{
    static VIRecDBManager instance;
    return &instance;
}

bool VIRecDBManager::DeleteDataForDevID(int64_t)
{
    return true;
}

} // namespace CorvModel
