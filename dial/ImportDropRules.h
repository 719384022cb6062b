#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace VIntercomConfigUI {

// Which parsed entries of a number-plan workbook an import adds. An entry
// the parser rejected is dropped. Any other is compared with the listed
// entries in list order, then with the workbook's entries accepted before
// it: the first of them that has the same IP, the same name or the same
// number decides, checked in that order. The same IP or name drops the entry
// silently (the device is there already); the same number drops it with a
// line for the operator. An entry that matches none is accepted.
//
// Lookups go through hashes of the first index of each IP, name and number.
class ImportDropRules
{
public:
    enum Verdict
    {
        Accept,
        ParserRejected,
        SameIp,
        SameName,
        SameNumber
    };

    explicit ImportDropRules(const std::vector<CorvModel::VIDevNumInfo>& listed);

    // The verdict on the next parsed entry; an accepted one is compared with
    // the entries after it.
    Verdict Judge(const CorvModel::VIDevNumInfo& parsed);

    struct Result
    {
        std::vector<CorvModel::VIDevNumInfo> accepted;   // in the workbook's order
        std::vector<std::string> existingNumbers;        // numbers of the entries dropped as SameNumber, in order
    };
    static Result Apply(const std::vector<CorvModel::VIDevNumInfo>& listed,
                        const std::vector<CorvModel::VIDevNumInfo>& parsed);

private:
    void Add(const CorvModel::VIDevNumInfo& entry);
    static int FirstOf(const std::unordered_map<std::string, int>& index, const std::string& key);

    std::unordered_map<std::string, int> m_byIp, m_byName, m_byNumber;
    int m_count = 0;
};

} // namespace VIntercomConfigUI
