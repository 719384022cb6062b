/*
 * Decides whether a drafted rule may be stored, and finds the key that belongs to a call target's
 * id. The checks only read the draft and the rules passed in; the outcome goes back in the result,
 * so telling the operator and storing are left to the caller. Names and buildings match only when
 * their bytes are equal.
 */
#include "PriorityRuleCheck.h"

#include "OrganizationLevel.h"
#include "PriorityGroupConstants.h"

#include <algorithm>

namespace VIntercomConfigUI {

bool CallTargetMaps::KeyOf(int64_t targetId, std::string& key) const
{
    if (targetId == kClientTargetId) {
        auto it = clients.find(kThisClientEntry);
        if (it == clients.end())
            return false;
        key = it->second;
        return true;
    }
    auto it = std::find_if(kmus.begin(), kmus.end(), [targetId](const auto& kmu) { return kmu.second == targetId; });
    if (it == kmus.end())
        return false;
    key = it->first;
    return true;
}

namespace {

bool NameTaken(const std::string& name, const std::vector<CorvModel::VIPriorityRuleInfo>& rules, int exceptIndex)
{
    // An exceptIndex of -1 equals no position, so a new rule is compared with every rule, while an
    // edited one may keep its own name.
    for (size_t i = 0; i < rules.size(); ++i)
        if (int(i) != exceptIndex && rules[i].name == name)
            return true;
    return false;
}

// The first chosen building (in the draft's order) that another rule covers.
bool TakenBuilding(const std::vector<std::string>& chosen, const std::vector<CorvModel::VIPriorityRuleInfo>& rules,
                   int exceptIndex, std::string& building)
{
    // The draft's order decides: with "B", "A" chosen, rule 0 covering "A" and rule 1 covering
    // "B", the building told is "B".
    for (const std::string& name : chosen)
        for (size_t i = 0; i < rules.size(); ++i) {
            if (int(i) == exceptIndex)
                continue;
            const auto& covered = rules[i].buildings;
            if (std::find(covered.begin(), covered.end(), name) != covered.end()) {
                building = name;
                return true;
            }
        }
    return false;
}

} // namespace

RuleCheckResult CheckPriorityRule(const PriorityRuleDraft& draft, const std::vector<CorvModel::VIPriorityRuleInfo>& rules,
                                  int exceptIndex, int level)
{
    RuleCheckResult result;
    // At the park level an empty building list passes here, and the building check below then has
    // nothing to find.
    if (draft.name.empty())
        result.refusal = RuleRefusal::NameEmpty;
    else if (draft.buildings.empty() && level != kLevelPark)
        result.refusal = RuleRefusal::NoBuilding;
    else if (draft.targets.empty())
        result.refusal = RuleRefusal::NoTarget;
    else if (NameTaken(draft.name, rules, exceptIndex))
        result.refusal = RuleRefusal::NameTaken;
    else if (TakenBuilding(draft.buildings, rules, exceptIndex, result.building))
        result.refusal = RuleRefusal::BuildingTaken;
    return result;
}

} // namespace VIntercomConfigUI
