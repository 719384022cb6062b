#pragma once
#include <cstdint>

namespace CorvModel {

// Dial numbers, priority rules and alarm entries of the host store.
class VideoTalkDataManager
{
public:
    static VideoTalkDataManager* GetInstance();
    bool DeleteAlarmInfoForID(int64_t devId);

private:
    VideoTalkDataManager() = default;
};

} // namespace CorvModel
