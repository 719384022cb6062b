#pragma once
#include "HostFixture.h"
#include "TableDriver.h"

#include "corvmodel/CorvModelTypes.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
namespace KxGUI {
class KxLineEdit;
}
namespace VIntercomConfigUI {
class CBuildingCombox;
class PriorityGroup;
}

// A "Priority Manager" page over a fresh host. Seed first (buildings,
// management stations numbered in the SIP core, stored rules), then
// MakePage: the page reads the rules once, when it is built, and the call
// targets and buildings whenever it is shown (MakePage shows it).
// The three tables: Groups() ("Operation" in column 2), Candidates(),
// Selected() ("Operation" in column 1).
class PriorityPageFixture
{
public:
    explicit PriorityPageFixture(int organizationLevel = 0);
    ~PriorityPageFixture();

    HostFixture& Host() { return *m_host; }

    // --- seeding ---------------------------------------------------------------
    int64_t AddBuilding(const std::string& name);
    // A management station the SIP core knows under `key` (its number).
    int64_t AddKmu(const std::string& name, const std::string& key);
    // A rule in the store and in the SIP core, as at start-up.
    void StoreRule(const std::string& name, const std::vector<std::string>& buildings,
                   const std::vector<int64_t>& targets);
    // Clients the SIP core reports (start: {1, "client-1"}).
    void SetClients(const std::map<int64_t, std::string>& clients);

    // --- the page --------------------------------------------------------------
    VIntercomConfigUI::PriorityGroup* MakePage(bool show = true);
    void DestroyPage();
    VIntercomConfigUI::PriorityGroup* Page() const { return m_page; }
    // Hides and shows the page again, as switching pages does.
    void ShowAgain();

    TableDriver Groups() const;
    TableDriver Candidates() const;
    TableDriver Selected() const;
    QPushButton* Button(const QString& objectName) const;
    KxGUI::KxLineEdit* NameEdit() const;
    VIntercomConfigUI::CBuildingCombox* Buildings() const;
    QWidget* CurrentStackPage() const;

    // --- operator steps (real clicks and keys) --------------------------------------
    bool Click(const QString& buttonName);
    void TypeName(const QString& name);
    // Opens the building popup, clicks the boxes whose state differs from
    // `names` (checked exactly for those), and closes it.
    void ChooseBuildings(const QStringList& names);
    // Ticks the candidates named and presses "Select".
    void SelectCandidates(const QStringList& names);
    bool TickGroup(int row) const { return Groups().TickRow(row); }
    // A press on a group row (its name cell).
    void PressGroup(int row);

    // --- reading -------------------------------------------------------------------
    QStringList GroupNames() const;
    QStringList CandidateNames() const;
    QStringList SelectedNames() const;
    std::vector<int64_t> SelectedIds() const;
    QStringList CheckedBuildingNames() const;   // the popup's boxes, as they are now
    QStringList Notifications() const;
    static std::vector<CorvModel::VIPriorityRuleInfo> StoredRules();
    static std::vector<ZrSdk::tagOPERATE_KMU_RULE_INFO> RuleCalls();

private:
    std::unique_ptr<HostFixture> m_host;
    VIntercomConfigUI::PriorityGroup* m_page = nullptr;
};
