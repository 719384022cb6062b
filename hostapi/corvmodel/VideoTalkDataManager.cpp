#include "corvmodel/VideoTalkDataManager.h"

namespace CorvModel {

VideoTalkDataManager* VideoTalkDataManager::GetInstance()
{
    static VideoTalkDataManager instance;
    return &instance;
}

bool VideoTalkDataManager::DeleteAlarmInfoForID(int64_t)
{
    return true;
}

} // namespace CorvModel
