#include "ImportDropRules.h"

#include <algorithm>
#include <climits>

namespace VIntercomConfigUI {

ImportDropRules::ImportDropRules(const std::vector<CorvModel::VIDevNumInfo>& listed)
{
    m_byIp.reserve(listed.size());
    m_byName.reserve(listed.size());
    m_byNumber.reserve(listed.size());
    for (const CorvModel::VIDevNumInfo& entry : listed)
        Add(entry);
}

void ImportDropRules::Add(const CorvModel::VIDevNumInfo& entry)
{
    // emplace keeps the first index of a text.
    m_byIp.emplace(entry.ip, m_count);
    m_byName.emplace(entry.name, m_count);
    m_byNumber.emplace(entry.sipNumber, m_count);
    ++m_count;
}

int ImportDropRules::FirstOf(const std::unordered_map<std::string, int>& index, const std::string& key)
{
    const auto it = index.find(key);
    return it == index.end() ? INT_MAX : it->second;
}

ImportDropRules::Verdict ImportDropRules::Judge(const CorvModel::VIDevNumInfo& parsed)
{
    if (parsed.importRejected)
        return ParserRejected;
    // The first entry that matches in any way decides; when it matches in
    // more than one, the IP goes before the name and the name before the
    // number (its index is then the first of that field too).
    const int ip = FirstOf(m_byIp, parsed.ip);
    const int name = FirstOf(m_byName, parsed.name);
    const int number = FirstOf(m_byNumber, parsed.sipNumber);
    const int first = std::min({ip, name, number});
    if (first == INT_MAX) {
        Add(parsed);
        return Accept;
    }
    if (first == ip)
        return SameIp;
    return first == name ? SameName : SameNumber;
}

ImportDropRules::Result ImportDropRules::Apply(const std::vector<CorvModel::VIDevNumInfo>& listed,
                                               const std::vector<CorvModel::VIDevNumInfo>& parsed)
{
    ImportDropRules rules(listed);
    Result result;
    for (const CorvModel::VIDevNumInfo& entry : parsed) {
        const Verdict verdict = rules.Judge(entry);
        if (verdict == Accept)
            result.accepted.push_back(entry);
        else if (verdict == SameNumber)
            result.existingNumbers.push_back(entry.sipNumber);
    }
    return result;
}

} // namespace VIntercomConfigUI
