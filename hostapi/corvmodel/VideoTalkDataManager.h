#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace CorvModel {

// Dial numbers, priority rules and alarm entries of the host store.
class VideoTalkDataManager
{
public:
    static VideoTalkDataManager* GetInstance();

    static constexpr const char* kQueryDevNum = "SELECT * from VideoTalkDevNum";
    static constexpr const char* kQueryPriority = "SELECT * from VideoTalkPriority";

    // Only kQueryDevNum is accepted; records in insertion order.
    bool QueryVIDevNum(const std::string& sql, std::vector<VIDevNumInfo>& records);
    // A bound device (devId != -1) has one record: writing it again replaces it.
    bool WriteVIDevNum(const VIDevNumInfo& record);
    // Matched by devId, or by ip and port for unbound records.
    bool UpdateVIDevNum(const VIDevNumInfo& record);
    bool DeleteDevForID(int64_t devId);
    // Records not bound to a device all carry devId -1: such a record goes
    // by its number (only unbound records with that number).
    bool DeleteUnboundDevNum(const std::string& sipNumber);

    // Only kQueryPriority is accepted; rules in insertion order, oldName empty.
    bool QueryPriorityRule(const std::string& sql, std::vector<VIPriorityRuleInfo>& rules);
    bool WritePriorityRule(const VIPriorityRuleInfo& rule);     // refuses an existing name
    bool ModVIRule(const VIPriorityRuleInfo& rule);             // matched by oldName
    bool DeleteRuleForName(const std::string& name);

    bool DeleteAlarmInfoForID(int64_t devId);
    bool AddAlarmInfo(int64_t devId, const std::string& text);   // host side / tests
    int AlarmInfoCount(int64_t devId);

private:
    VideoTalkDataManager() = default;
};

} // namespace CorvModel
