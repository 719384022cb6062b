/*
 * Keeps the rule list in memory in step with the store and passes each change on to the SIP core.
 * A change goes to the store first; if the store refuses, neither the core nor the list is
 * touched. Once stored, the list follows the store whatever the core answers, and that answer is
 * only handed back, so it means something only when stored is true.
 */
#include "PriorityRuleList.h"

#include "corvmodel/VideoTalkDataManager.h"
#include "videointercom/CVideoIntercomServerCore.h"

namespace VIntercomConfigUI {

namespace {

// The store's record of a draft (oldName: the name it is stored under, for an edit).
CorvModel::VIPriorityRuleInfo RuleOf(const PriorityRuleDraft& draft, const std::string& oldName)
{
    CorvModel::VIPriorityRuleInfo rule;
    rule.oldName = oldName;
    rule.name = draft.name;
    rule.buildings = draft.buildings;
    rule.targets = draft.targets;
    return rule;
}

// What the SIP core is told of a draft: the targets by their keys.
ZrSdk::tagOPERATE_KMU_RULE_INFO RequestOf(const PriorityRuleDraft& draft, int operate, const std::string& oldName)
{
    ZrSdk::tagOPERATE_KMU_RULE_INFO request;
    request.oldName = oldName;
    request.name = draft.name;
    request.operate = operate;
    request.buildings = draft.buildings;
    request.targetKeys = draft.targetKeys;
    return request;
}

} // namespace

PriorityRuleList::PriorityRuleList(CorvModel::VideoTalkDataManager* store, ZrSdk::CVideoIntercomServerCore* core)
    : m_store(store), m_core(core)
{
}

bool PriorityRuleList::Load()
{
    // The former rules are dropped before the query, so a failed load does not bring them back.
    m_rules.clear();
    return m_store->QueryPriorityRule(CorvModel::VideoTalkDataManager::kQueryPriority, m_rules);
}

RuleChange PriorityRuleList::Add(const PriorityRuleDraft& draft)
{
    RuleChange change;
    const CorvModel::VIPriorityRuleInfo rule = RuleOf(draft, std::string());
    if (!m_store->WritePriorityRule(rule))
        return change;
    change.stored = true;
    ZrSdk::tagOPERATE_KMU_RULE_INFO request = RequestOf(draft, ZrSdk::EM_KMU_RULE_ADD, std::string());
    change.coreAnswer = m_core->OperateKmuRule(request);
    // Appended last, so the indexes of the existing rules stay valid.
    m_rules.push_back(rule);
    return change;
}

RuleChange PriorityRuleList::Modify(int index, const PriorityRuleDraft& draft)
{
    RuleChange change;
    if (!Contains(index))
        return change;
    // The list still holds the stored name here: renaming "A" to "B" gives the store and the core
    // oldName "A" and name "B".
    CorvModel::VIPriorityRuleInfo rule = RuleOf(draft, At(index).name);
    if (!m_store->ModVIRule(rule))
        return change;
    change.stored = true;
    ZrSdk::tagOPERATE_KMU_RULE_INFO request = RequestOf(draft, ZrSdk::EM_KMU_RULE_MODIFY, rule.oldName);
    change.coreAnswer = m_core->OperateKmuRule(request);
    rule.oldName.clear();   // a later edit finds it by its new name
    m_rules[size_t(index)] = rule;
    return change;
}

RuleChange PriorityRuleList::Remove(int index)
{
    RuleChange change;
    if (!Contains(index))
        return change;
    // A delete names the rule only; its buildings and target keys go to the core empty.
    PriorityRuleDraft gone;
    gone.name = At(index).name;
    if (!m_store->DeleteRuleForName(gone.name))
        return change;
    change.stored = true;
    ZrSdk::tagOPERATE_KMU_RULE_INFO request = RequestOf(gone, ZrSdk::EM_KMU_RULE_DELETE, std::string());
    change.coreAnswer = m_core->OperateKmuRule(request);
    // Later rules move down by one: after removing index 1 of three, the former rule 2 is rule 1.
    // Removing several by index therefore has to run from the highest down.
    m_rules.erase(m_rules.begin() + index);
    return change;
}

} // namespace VIntercomConfigUI
