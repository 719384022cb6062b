#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace VIntercomConfigUI {

// The call targets the SIP server core reports (GetKmuAndCvn).
struct CallTargetMaps
{
    std::map<std::string, int64_t> kmus;      // target key -> management-station device id
    std::map<int64_t, std::string> clients;   // kThisClientEntry -> this client's target key

    // The key of a target: the first management station, in key order, with
    // that device id; for kClientTargetId the client's key. False when none.
    bool KeyOf(int64_t targetId, std::string& key) const;
};

// A rule as the operator entered it: the targets that have a key, in
// order, with their keys beside them.
struct PriorityRuleDraft
{
    std::string name;
    std::vector<std::string> buildings;
    std::vector<int64_t> targets;
    std::vector<std::string> targetKeys;
};

// Why "OK" refuses a draft: the first failing check, in this order.
enum class RuleRefusal
{
    None,
    NameEmpty,         // tooltip
    NoBuilding,        // notification; not at the park level
    NoTarget,          // notification
    NameTaken,         // tooltip; exact bytes
    BuildingTaken      // notification with the building
};

struct RuleCheckResult
{
    RuleRefusal refusal = RuleRefusal::None;
    std::string building;   // BuildingTaken: the first chosen building another rule covers
};

// Checks a draft against the rules (all but the one at exceptIndex, the
// rule being edited; -1 for none) at the organization level.
RuleCheckResult CheckPriorityRule(const PriorityRuleDraft& draft, const std::vector<CorvModel::VIPriorityRuleInfo>& rules,
                                  int exceptIndex, int level);

} // namespace VIntercomConfigUI
