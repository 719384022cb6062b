#pragma once
#include "PriorityRuleCheck.h"

#include "corvmodel/CorvModelTypes.h"

#include <vector>

namespace CorvModel {
class VideoTalkDataManager;
}
namespace ZrSdk {
class CVideoIntercomServerCore;
}

namespace VIntercomConfigUI {

// What became of a change: the store refused it (nothing changed), or took
// it and then the SIP core answered (0: taken). A change the core refused is
// kept in the store and the list: the store is the truth the core is loaded
// from when it starts.
struct RuleChange
{
    bool stored = false;
    int coreAnswer = 0;
    bool CoreRefused() const { return stored && coreAnswer != 0; }
};

// The priority rules of the "Priority Manager" page, in the order the store
// returned them, new ones appended. Every change is written to the store
// first; only when the store took it is the SIP server core told and the list
// changed.
class PriorityRuleList
{
public:
    PriorityRuleList(CorvModel::VideoTalkDataManager* store, ZrSdk::CVideoIntercomServerCore* core);

    // All rules from the store; false when it could not give them all (the
    // list then holds those it gave).
    bool Load();
    const std::vector<CorvModel::VIPriorityRuleInfo>& Rules() const { return m_rules; }
    int Size() const { return int(m_rules.size()); }
    bool Contains(int index) const { return index >= 0 && index < Size(); }
    const CorvModel::VIPriorityRuleInfo& At(int index) const { return m_rules[size_t(index)]; }

    RuleChange Add(const PriorityRuleDraft& draft);
    // The rule at index takes the draft; the store finds it by its name.
    RuleChange Modify(int index, const PriorityRuleDraft& draft);
    RuleChange Remove(int index);

private:
    CorvModel::VideoTalkDataManager* m_store = nullptr;
    ZrSdk::CVideoIntercomServerCore* m_core = nullptr;
    std::vector<CorvModel::VIPriorityRuleInfo> m_rules;
};

} // namespace VIntercomConfigUI
