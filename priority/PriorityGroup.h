#pragma once
#include "HostSubscription.h"
#include "PriorityRuleCheck.h"
#include "PriorityRuleList.h"
#include "SelectedTargetTable.h"

#include "corvlogic/ICorvLogicObserver.h"
#include "corvmodel/CorvModelTypes.h"
#include "kxgui/KxRoles.h"

#include <QModelIndex>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QListSortFilterProxyModel;
class QStandardItem;
class Ui_PriorityGroup;
namespace CorvModel {
class VideoTalkDataManager;
}
namespace KxGUI {
class KxTableView;
}
namespace UICommonMdl {
class KxStandardItemModelEx;
}
namespace ZrSdk {
class CVideoIntercomServerCore;
}

namespace VIntercomConfigUI {

class CBuildingCombox;

// Page 2, "Priority Manager": the call-priority groups (rules) of the park.
// On the left the groups; on the right, for the rule shown, the candidate
// call targets and the chosen ones in their order. The rules are read from
// the store once, at construction; the call targets (SIP core) and the
// buildings are read again whenever the page is shown. Every change goes to
// the store first and reaches the SIP core only when the store took it; a
// change the core refuses stays stored and is told.
// The page also hands every device online change (1041) to the SIP core.
//
// The rules and their writing: PriorityRuleList; checks of a rule:
// PriorityRuleCheck; the chosen targets' rows: SelectedTargetTable; online
// changes: DeviceStatusForward; building choice: CBuildingCombox.
class PriorityGroup : public QWidget, public CorvLogic::ICorvLogicObserver
{
    Q_OBJECT
public:
    explicit PriorityGroup(QWidget* parent = nullptr);
    ~PriorityGroup() override;

    // Host thread: only hands 1041 over to the GUI thread.
    int OnLogicEvent(CorvLogicEvent* event) override;
    int OnDeviceStateEvent(CorvLogicEvent* event) override;

    // Read-only views for tests.
    int EditState() const { return m_editState; }
    int CurrentRuleIndex() const { return m_currentRuleIndex; }
    const std::vector<CorvModel::VIPriorityRuleInfo>& Rules() const { return m_rules.Rules(); }

signals:
    void SignalDeviceStatusChanged(int64_t iUniqueID, bool bOnline);

public slots:
    void OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline);
    void OnGroupNameEditingFinish(QString qstrText);
    void OnSlectedBtn();
    void OnSaveBtn();
    void OnCancelBtn();
    void OnAddBtn();
    void OnDeleteBtn();
    void OnOperateBtnClicked(QModelIndex miItem, KxGUI::struTreeViewData::KxItemDataRole enumItemRole);
    void OnSignalClicked(QModelIndex miItem);
    void OnBnClickedBtnAdd();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // --- set-up
    void InitTables();
    void InitButtonIcons();
    void LoadSkinPixmaps();
    void InitTable(KxGUI::KxTableView* view, UICommonMdl::KxStandardItemModelEx* model,
                   QListSortFilterProxyModel* proxy, const QStringList& labels, bool headerTick);

    // --- loading and showing
    void LoadRules();
    void ReloadCallTargets();
    void RefreshRuleList();
    void ShowRuleDetail(const CorvModel::VIPriorityRuleInfo& rule);
    void ClearTables(bool withGroups);
    void SetEditState(int state);
    // The host's name of a device (UTF-8); false when the host does not know it.
    bool HostDeviceName(int64_t devId, std::string& name) const;

    // --- rows
    void AddGroupRow(const std::string& name);
    void AddCandidateRow(int64_t id, const std::string& name);
    // A chosen target back to the end of the candidates.
    void RemoveSelectedRow(int row);
    bool IsEditing() const;

    // --- saving and deleting
    PriorityRuleDraft TakeDraft() const;
    void ShowRefusal(const RuleCheckResult& check);
    void SaveNewRule(const PriorityRuleDraft& draft);
    void SaveEditedRule(const PriorityRuleDraft& draft);
    // Rules the store deleted and the SIP core refused to remove.
    struct RefusedRemovals
    {
        QStringList names;
        int answer = 0;   // the core's last refusal
    };
    // True when the store deleted it; a removal the SIP core then refused
    // goes to `coreRefused`.
    bool DeleteRule(int row, RefusedRemovals* coreRefused = nullptr);
    void DeleteGroupRow(int row);
    // The store kept a change the SIP core refused: told and logged (`text`
    // untranslated, "%1" the rules' names).
    void TellCoreRefusal(const char* function, const char* text, int answer, const QString& names);
    void TellRefusedRemovals(const char* function, const RefusedRemovals& refused);
    bool Confirm(const QString& text);
    void Prompt(const QString& text);
    void Notify(const QString& text);
    void ShowNameTip(const QString& text);
    // The store gave only part of a list (`what`, for the log).
    void TellIncompleteList(const char* function, const char* what);

    Ui_PriorityGroup* ui = nullptr;
    UICommonMdl::KxStandardItemModelEx* m_groupModel = nullptr;
    QListSortFilterProxyModel* m_groupProxy = nullptr;
    UICommonMdl::KxStandardItemModelEx* m_candidateModel = nullptr;
    QListSortFilterProxyModel* m_candidateProxy = nullptr;
    UICommonMdl::KxStandardItemModelEx* m_selectedModel = nullptr;
    QListSortFilterProxyModel* m_selectedProxy = nullptr;
    CorvModel::VideoTalkDataManager* m_store = nullptr;
    ZrSdk::CVideoIntercomServerCore* m_sipCore = nullptr;
    int m_editState = 0;
    CallTargetMaps m_targets;   // the management-station map and the client map
    int m_currentRuleIndex = -1;
    PriorityRuleList m_rules;   // row i of the groups table is rule i
    CBuildingCombox* m_buildingCombo = nullptr;
    int m_level = 0;
    SelectedTargetTable m_selected;   // the rows of m_selectedModel

    // Group-row button pictures, loaded once and shared by every row.
    KxGUI::ItemPixmapValue m_modifyLooks, m_deleteLooks;

    // Last: released first, before what its callback touches.
    ObserverSubscription m_observer;
};

} // namespace VIntercomConfigUI
