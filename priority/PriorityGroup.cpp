/*
 * Runs the page that edits call priority rules: a rule list, and for the chosen rule its name,
 * buildings, selected targets and remaining candidates. Showing the page rereads targets and
 * buildings, and RefreshRuleList redraws the rows so that row i stands for rule i of m_rules. One
 * edit state decides which controls work; ShowRuleDetail fills them from a rule, and saving reads
 * them back into a draft, which is checked and then stored. Store and SIP core can answer
 * differently, so a refusal by the core gets its own message. Online changes arrive on host
 * threads and are queued to the page.
 */
#include "PriorityGroup.h"
#include "ui_PriorityGroup.h"

#include "CBuildingCombox.h"
#include "DeviceStatusForward.h"
#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "PriorityGroupConstants.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "uicommon/CommonFun.h"
#include "uicommon/KxStandardItemModelEx.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DPrintLog.h"

#include <QHeaderView>
#include <QIcon>
#include <QAbstractItemView>
#include <QMetaType>
#include <QScrollBar>
#include <QStandardItem>
#include <QToolTip>

#include <algorithm>
#include <map>

namespace VIntercomConfigUI {

namespace {

using Roles = KxGUI::struTreeViewData;

QStandardItem* PlainItem(const QString& text = QString())
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    return item;
}

QStandardItem* CheckItem()
{
    QStandardItem* item = PlainItem();
    item->setCheckable(true);
    item->setCheckState(Qt::Unchecked);
    return item;
}

void ClearRows(QStandardItemModel* model)
{
    // Unlike clear(), this keeps the columns with their header texts and ticks.
    model->removeRows(0, model->rowCount());
}

// These texts are only marked for translation here: the log takes them as they stand, while the
// notifications pass them through tr().
const char* const kIncompleteList =
    QT_TRANSLATE_NOOP("VIntercomConfigUI::PriorityGroup", "The list could not be read completely from the store.");
// The store kept the change; the SIP core refused it.
const char* const kRuleNotSent =
    QT_TRANSLATE_NOOP("VIntercomConfigUI::PriorityGroup", "The rule %1 could not be sent to the SIP server.");
const char* const kRuleNotRemoved =
    QT_TRANSLATE_NOOP("VIntercomConfigUI::PriorityGroup", "The rule %1 could not be removed from the SIP server.");

} // namespace

// --- construction and destruction -------------------------------------------

PriorityGroup::PriorityGroup(QWidget* parent)
    : QWidget(parent),
      m_store(CorvModel::VideoTalkDataManager::GetInstance()),
      m_sipCore(ZrSdk::CVideoIntercomServerCore::Instance(0)),
      m_rules(m_store, m_sipCore)
{
    // The online change crosses from a host thread in a queued call.
    qRegisterMetaType<int64_t>("int64_t");
    // At kLevelPark the page hides the building choice and OnAddBtn allows a single rule.
    m_level = GetOrganizationLevel();
    ui = new Ui_PriorityGroup;
    ui->setupUi(this);
    m_currentRuleIndex = -1;
    m_buildingCombo = ui->comboBoxBuilding;
    // Only the combo box is touched: it may go after the page.
    CBuildingCombox* combo = m_buildingCombo;
    // sigHide comes before the popup really closes, and the direct call scrolls the list up while
    // it is still there, so the next opening starts at the top.
    connect(combo, &CBuildingCombox::sigHide, combo, [combo] {
        if (QScrollBar* bar = combo->view()->verticalScrollBar())
            bar->setValue(0);
    }, Qt::DirectConnection);
    setObjectName("PriorityGroup");
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), "PriorityGroup.css", "VIntercomConfigUI");
    ui->tabSelectClient->horizontalHeader()->setStyleSheet("border-bottom:0px");
    // Order matters: AddGroupRow needs the button pictures, and LoadRules fills the models that
    // InitTables creates.
    LoadSkinPixmaps();
    InitTables();
    LoadRules();
    // Connected before the observer exists: the first event may come at once.
    connect(this, &PriorityGroup::SignalDeviceStatusChanged, this, &PriorityGroup::OnDeviceStatusChanged);
    m_observer.Subscribe(PluginApiTable::deviceManager, this);
    if (m_level == kLevelPark) {
        ui->label_3->hide();
        ui->comboBoxBuilding->hide();
    }
}

PriorityGroup::~PriorityGroup()
{
    // After this no host thread runs or starts a callback into the page.
    m_observer.Release();
    // The views let go of the proxies first, then the proxies go before the models they read from.
    for (KxGUI::KxTableView* view : {ui->tabLeftDev, ui->tabSelectClient, ui->tabSelectList})
        view->setModel(nullptr);
    delete m_groupProxy;
    delete m_candidateProxy;
    delete m_selectedProxy;
    delete m_groupModel;
    delete m_candidateModel;
    delete m_selectedModel;
    delete ui;
    ui = nullptr;
}

// --- set-up ---------------------------------------------------------------

void PriorityGroup::LoadSkinPixmaps()
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    m_modifyLooks = PagedTable::CutStrip(skin + "Modify.png", kButtonIconSide);
    m_deleteLooks = PagedTable::CutStrip(skin + "delete.png", kButtonIconSide);
}

void PriorityGroup::InitButtonIcons()
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    const struct
    {
        QPushButton* button;
        const char* file;
    } icons[] = {{ui->btnAdd, "add.png"}, {ui->btnDelete, "delete.png"}};
    // The leftmost square of each strip is the button's picture; a strip that cannot be loaded
    // leaves the icon as it was.
    for (const auto& icon : icons) {
        const QPixmap strip(skin + icon.file);
        if (!strip.isNull())
            icon.button->setIcon(QIcon(strip.copy(0, 0, kButtonIconSide, kButtonIconSide)));
    }
}

void PriorityGroup::InitTable(KxGUI::KxTableView* view, UICommonMdl::KxStandardItemModelEx* model,
                              QListSortFilterProxyModel* proxy, const QStringList& labels, bool headerTick)
{
    for (int c = 0; c < labels.size(); ++c) {
        model->setHeaderData(c, Qt::Horizontal, labels[c], Qt::EditRole);
        model->setHeaderData(c, Qt::Horizontal, kHeaderSectionFlag, Roles::HeaderSectionFlagRole);
    }
    if (headerTick)
        model->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
    proxy->setSourceModel(model);
    view->setModel(proxy);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    view->setFocusPolicy(Qt::NoFocus);
}

void PriorityGroup::InitTables()
{
    InitButtonIcons();
    m_groupModel = new UICommonMdl::KxStandardItemModelEx(0, GroupColumnCount, true);
    m_groupProxy = new QListSortFilterProxyModel(nullptr);
    InitTable(ui->tabLeftDev, m_groupModel, m_groupProxy,
              {QString(), QCoreApplication::translate("PriorityGroup", "GroupName"), tr("Operation")}, true);
    // Widths can be set only now, since the view has no columns before InitTable gives it a model.
    ui->tabLeftDev->setColumnWidth(GroupColCheck, kGroupCheckWidth);
    ui->tabLeftDev->setColumnWidth(GroupColName, kGroupNameWidth);

    m_candidateModel = new UICommonMdl::KxStandardItemModelEx(0, CandidateColumnCount, true);
    m_candidateProxy = new QListSortFilterProxyModel(nullptr);
    InitTable(ui->tabSelectClient, m_candidateModel, m_candidateProxy, {QString(), QObject::tr("KMU dev name")}, true);
    ui->tabSelectClient->setColumnWidth(CandidateColCheck, kCandidateCheckWidth);

    m_selectedModel = new UICommonMdl::KxStandardItemModelEx(0, SelectedColumnCount, true);
    m_selectedProxy = new QListSortFilterProxyModel(nullptr);
    InitTable(ui->tabSelectList, m_selectedModel, m_selectedProxy, {QObject::tr("Selected Dev"), tr("Operation")},
              false);
    ui->tabSelectList->setColumnWidth(SelectedColName, kSelectedNameWidth);
    m_selected = SelectedTargetTable(m_selectedModel);

    // Both tables report to one slot, which tells the buttons apart by their role.
    connect(ui->tabSelectList, &KxGUI::KxTableView::SignalPixmapClicked, this, &PriorityGroup::OnOperateBtnClicked);
    connect(ui->tabLeftDev, &KxGUI::KxTableView::SignalPixmapClicked, this, &PriorityGroup::OnOperateBtnClicked);
    connect(ui->tabLeftDev, &QAbstractItemView::pressed, this, &PriorityGroup::OnSignalClicked);
    connect(ui->btnSelect, &QPushButton::clicked, this, &PriorityGroup::OnSlectedBtn);
    connect(ui->btnOK, &QPushButton::clicked, this, &PriorityGroup::OnSaveBtn);
    connect(ui->btnCancel, &QPushButton::clicked, this, &PriorityGroup::OnCancelBtn);
    connect(ui->btnAdd, &QPushButton::clicked, this, &PriorityGroup::OnAddBtn);
    connect(ui->btnDelete, &QPushButton::clicked, this, &PriorityGroup::OnDeleteBtn);
    connect(ui->btnGotoAdd, &QPushButton::clicked, this, &PriorityGroup::OnBnClickedBtnAdd);
    // textEdited fires for typing only, so a name put in by setText() does not reach the slot.
    connect(ui->editGroupName, &QLineEdit::textEdited, this, &PriorityGroup::OnGroupNameEditingFinish);
    ui->editGroupName->setMaxLength(kGroupNameMaxLength);
}

// --- loading and showing ----------------------------------------------------

void PriorityGroup::LoadRules()
{
    const bool read = m_rules.Load();
    // Shown whatever Load() answered, so an incomplete read still lists the rules that m_rules
    // holds.
    RefreshRuleList();
    if (!read)
        TellIncompleteList("LoadRules", "rules");
}

void PriorityGroup::showEvent(QShowEvent* event)
{
    // Each showing starts afresh: RefreshRuleList leaves the page in view state, or in add state
    // without rules, so an unfinished edit does not survive.
    ReloadCallTargets();
    QWidget::showEvent(event);
}

// Rereads what a rule can refer to, the KMUs, clients and buildings; the rules stay as the
// constructor loaded them and later changes left them.
void PriorityGroup::ReloadCallTargets()
{
    ClearTables(true);
    m_targets.kmus.clear();
    m_targets.clients.clear();
    m_sipCore->GetKmuAndCvn(m_targets.kmus, m_targets.clients);
    const bool buildingsRead = m_buildingCombo->InitBuildingList();
    RefreshRuleList();
    // Once per showing: each rule shown reads the buildings again.
    if (!buildingsRead)
        TellIncompleteList("ReloadCallTargets", "buildings");
}

void PriorityGroup::RefreshRuleList()
{
    ClearTables(true);
    if (m_rules.Size() == 0) {
        SetEditState(PriorityStateAdd);
        ShowRuleDetail(CorvModel::VIPriorityRuleInfo());
        ui->stackedWidget->setCurrentWidget(ui->page_2);
        return;
    }
    ui->stackedWidget->setCurrentWidget(ui->page);
    for (int i = 0; i < m_rules.Size(); ++i) {
        // Rows are added in the order of m_rules; the handlers below use a row number as a rule
        // index and depend on it.
        AddGroupRow(m_rules.At(i).name);
        if (i == 0) {
            SetEditState(PriorityStateView);
            ShowRuleDetail(m_rules.At(0));
        }
    }
}

// Asks the host for the device's present name; without a manager or device it answers false and
// leaves name alone.
bool PriorityGroup::HostDeviceName(int64_t devId, std::string& name) const
{
    CorvLogic::IDeviceManager* manager = PluginApiTable::deviceManager;
    CorvLogic::IDevice* device = manager ? manager->GetDevice(devId) : nullptr;
    if (!device)
        return false;
    // Copied before Release(), after which the device may be gone.
    name = device->GetName();
    device->Release();
    return true;
}

// Splits the known targets between the two tables: those of the rule are selected, in the rule's
// order, and the rest stay candidates. With KMUs 5 and 7, some clients and a rule of 7 and Client,
// the selected rows are 7 and Client, and 5 is the one candidate.
void PriorityGroup::ShowRuleDetail(const CorvModel::VIPriorityRuleInfo& rule)
{
    ClearTables(false);
    m_buildingCombo->InitBuildingList();
    // InitBuildingList has just dropped the check marks, so the rule's buildings are ticked again
    // here.
    m_buildingCombo->SetSelectBuilding(rule.buildings);
    // Copies, because used targets are struck out below and m_targets has to stay whole for the
    // next rule and for TakeDraft.
    std::map<std::string, int64_t> kmus = m_targets.kmus;
    std::map<int64_t, std::string> clients = m_targets.clients;
    ui->editGroupName->setText(FromStd(rule.name));
    for (int64_t id : rule.targets) {
        if (id == kClientTargetId) {
            m_selected.AddSelectedRow(kClientTargetId, ToStd(tr("Client")));
            // One row stands for all clients, so the whole map is emptied and no Client candidate
            // is offered.
            clients.clear();
            continue;
        }
        std::string name;
        // A device the host cannot name gets no row.
        if (!HostDeviceName(id, name))
            continue;
        m_selected.AddSelectedRow(id, name);
        auto kmu = std::find_if(kmus.begin(), kmus.end(), [id](const auto& entry) { return entry.second == id; });
        if (kmu != kmus.end())
            kmus.erase(kmu);
    }
    // Left until the last row is in, because a row's neighbours decide whether it can move.
    m_selected.UpdateMoveButtons();
    for (const auto& kmu : kmus) {
        std::string name;
        if (HostDeviceName(kmu.second, name))
            AddCandidateRow(kmu.second, name);
    }
    if (!clients.empty())
        AddCandidateRow(kClientTargetId, ToStd(tr("Client")));
}

// With false the rule list stays, which lets ShowRuleDetail run while RefreshRuleList is still
// adding rows.
void PriorityGroup::ClearTables(bool withGroups)
{
    ui->editGroupName->clear();
    if (withGroups)
        ClearRows(m_groupModel);
    ClearRows(m_candidateModel);
    ClearRows(m_selectedModel);
}

// Sets the controls for the state and remembers it, but loads no rule; callers follow it with
// ShowRuleDetail when the content has to change.
void PriorityGroup::SetEditState(int state)
{
    m_editState = state;
    const bool editing = state != PriorityStateView;
    if (state == PriorityStateAdd)
        ui->editGroupName->clear();
    ui->editGroupName->setReadOnly(!editing);
    ui->btnSelect->setVisible(editing);
    ui->btnOK->setVisible(editing);
    ui->btnCancel->setVisible(editing);
    ui->comboBoxBuilding->setEnabled(editing);
}

bool PriorityGroup::IsEditing() const
{
    return m_editState == PriorityStateEdit || m_editState == PriorityStateAdd;
}

// --- rows -------------------------------------------------------------------

void PriorityGroup::AddGroupRow(const std::string& name)
{
    QStandardItem* operation = PlainItem();
    PagedTable::SetButton(operation, GroupButtonModify, m_modifyLooks, tr("Modify"));
    PagedTable::SetButton(operation, GroupButtonDelete, m_deleteLooks, tr("Delete"));
    // The order has to match the GroupCol constants, by which the cells are read back.
    m_groupModel->appendRow({CheckItem(), PlainItem(FromStd(name)), operation});
}

void PriorityGroup::AddCandidateRow(int64_t id, const std::string& name)
{
    QStandardItem* check = CheckItem();
    // The id travels on the check cell, where OnSlectedBtn reads it.
    check->setData(qint64(id), Roles::RowIdRole);
    m_candidateModel->appendRow({check, PlainItem(FromStd(name))});
}

// Moves a target back to the end of the candidates; when TakeTarget gives none, no row is added.
void PriorityGroup::RemoveSelectedRow(int row)
{
    int64_t id = 0;
    std::string name;
    if (m_selected.TakeTarget(row, id, name))
        AddCandidateRow(id, name);
}

// --- operator actions -----------------------------------------------------

void PriorityGroup::OnSignalClicked(QModelIndex miItem)
{
    // The row is the view's, so it names the right rule only while the proxy keeps the order of
    // the source rows.
    const int row = miItem.row();
    if (row < 0 || row >= m_groupModel->rowCount() || !m_rules.Contains(row))
        return;
    // Choosing a rule ends an edit without saving it.
    SetEditState(PriorityStateView);
    ShowRuleDetail(m_rules.At(row));
}

void PriorityGroup::OnOperateBtnClicked(QModelIndex miItem, KxGUI::struTreeViewData::KxItemDataRole enumItemRole)
{
    const int row = miItem.row();
    const int selectedRows = m_selected.RowCount();
    // One role per button serves both tables, so row counts rules in the group cases and selected
    // targets in the others.
    switch (PixmapButtonOfRole(enumItemRole)) {
    case GroupButtonModify:
        if (row < 0 || row >= m_groupModel->rowCount() || !m_rules.Contains(row))
            return;
        m_currentRuleIndex = row;
        SetEditState(PriorityStateEdit);
        ShowRuleDetail(m_rules.At(row));
        return;
    case GroupButtonDelete:
        DeleteGroupRow(row);
        return;
    case SelectedButtonUp:
        // Of three rows, 1 and 2 can go up, and 0 and 1 can go down.
        if (IsEditing() && row >= 1 && row < selectedRows)
            m_selected.MoveSelectedRow(row, row - 1);
        return;
    case SelectedButtonDown:
        if (IsEditing() && row >= 0 && row < selectedRows - 1)
            m_selected.MoveSelectedRow(row, row + 1);
        return;
    case SelectedButtonDelete:
        if (IsEditing() && row >= 0 && row < selectedRows)
            RemoveSelectedRow(row);
        return;
    default:
        return;
    }
}

void PriorityGroup::OnSlectedBtn()
{
    // r moves on only past rows that stay, since a removal brings the next row to r. With A and C
    // ticked in A, B, C, r is 0 for A, 0 for B and 1 for C.
    for (int r = 0; r < m_candidateModel->rowCount();) {
        QStandardItem* check = m_candidateModel->item(r, CandidateColCheck);
        QStandardItem* name = m_candidateModel->item(r, CandidateColName);
        if (!check || check->checkState() != Qt::Checked) {
            ++r;
            continue;
        }
        // The id and name are read before removeRow(), which deletes the items.
        m_selected.AddSelectedRow(check->data(Roles::RowIdRole).toLongLong(), ToStd(name ? name->text() : QString()));
        m_candidateModel->removeRow(r);
    }
    m_selected.UpdateMoveButtons();
}

void PriorityGroup::OnAddBtn()
{
    if (m_level == kLevelPark && m_rules.Size() > 0) {
        Prompt(tr("The Park Call Rule has Exist!"));
        return;
    }
    SetEditState(PriorityStateAdd);
    // An empty rule leaves the buildings unticked and offers the targets the host can name as
    // candidates.
    ShowRuleDetail(CorvModel::VIPriorityRuleInfo());
    ui->stackedWidget->setCurrentWidget(ui->page);
}

void PriorityGroup::OnBnClickedBtnAdd()
{
    OnAddBtn();
}

// A new rule is dropped by redrawing the whole list, an edited one by showing its stored form
// again.
void PriorityGroup::OnCancelBtn()
{
    if (m_editState == PriorityStateAdd) {
        RefreshRuleList();
        return;
    }
    if (m_editState != PriorityStateEdit || !m_rules.Contains(m_currentRuleIndex))
        return;
    SetEditState(PriorityStateView);
    ShowRuleDetail(m_rules.At(m_currentRuleIndex));
}

void PriorityGroup::OnGroupNameEditingFinish(QString qstrText)
{
    ui->editGroupName->setToolTip(qstrText);
}

// --- online changes -----------------------------------------------------------

int PriorityGroup::OnLogicEvent(CorvLogicEvent*)
{
    return 0;
}

int PriorityGroup::OnDeviceStateEvent(CorvLogicEvent* event)
{
    // Values, not the event, cross to the page's thread, so the queued call does not refer to the
    // event after this returns.
    if (event && event->code == EM_LOGIC_EVENT_DEVICE_ONLINE)
        emit SignalDeviceStatusChanged(event->devId, event->online);
    return 0;
}

void PriorityGroup::OnDeviceStatusChanged(int64_t iUniqueID, bool bOnline)
{
    ForwardDeviceStatus(PluginApiTable::deviceManager, m_sipCore, iUniqueID, bOnline);
}

// --- saving and deleting -------------------------------------------------------

PriorityRuleDraft PriorityGroup::TakeDraft() const
{
    PriorityRuleDraft draft;
    draft.name = ToStd(ui->editGroupName->text());
    // These are the names from the last time the popup closed or a rule was shown, not the live
    // check marks.
    m_buildingCombo->GetSelectBuilding(draft.buildings);
    for (int r = 0; r < m_selected.RowCount(); ++r) {
        const int64_t id = m_selected.TargetAt(r);
        std::string key;
        // An id without a key is left out of both lists, which keeps targets and targetKeys paired
        // by position.
        if (!m_targets.KeyOf(id, key))
            continue;
        draft.targets.push_back(id);
        draft.targetKeys.push_back(key);
    }
    return draft;
}

void PriorityGroup::OnSaveBtn()
{
    if (m_editState == PriorityStateView)
        return;
    const PriorityRuleDraft draft = TakeDraft();
    // The value -1 tells the check that the draft is new; otherwise it names the rule being
    // replaced.
    const int editedIndex = m_editState == PriorityStateEdit ? m_currentRuleIndex : -1;
    const RuleCheckResult check = CheckPriorityRule(draft, m_rules.Rules(), editedIndex, m_level);
    // A refused draft leaves state and input as they are, so the operator can go on correcting
    // them.
    if (check.refusal != RuleRefusal::None) {
        ShowRefusal(check);
        return;
    }
    if (m_editState == PriorityStateAdd)
        SaveNewRule(draft);
    else
        SaveEditedRule(draft);
}

void PriorityGroup::ShowRefusal(const RuleCheckResult& check)
{
    switch (check.refusal) {
    case RuleRefusal::NameEmpty: ShowNameTip(tr("name is empty")); return;
    case RuleRefusal::NoBuilding: Notify(tr("Floor is empty")); return;
    case RuleRefusal::NoTarget: Notify(tr("The list of selected devices must not be empty.")); return;
    case RuleRefusal::NameTaken: ShowNameTip(tr("name is exist")); return;
    case RuleRefusal::BuildingTaken: Notify(tr("Building %1 has groups").arg(FromStd(check.building))); return;
    case RuleRefusal::None: return;
    }
}

void PriorityGroup::SaveNewRule(const PriorityRuleDraft& draft)
{
    const RuleChange change = m_rules.Add(draft);
    // Nothing on the page changes until the store has the rule; on failure the page stays in add
    // state.
    if (!change.stored) {
        Notify(tr("save is fail"));
        return;
    }
    AddGroupRow(draft.name);
    SetEditState(PriorityStateView);
    Notify(tr("save is succeed"));
    // The rule is stored by now, so a refusal by the core comes as a second message and undoes
    // nothing.
    if (change.CoreRefused())
        TellCoreRefusal("SaveNewRule", kRuleNotSent, change.coreAnswer, FromStd(draft.name));
}

void PriorityGroup::SaveEditedRule(const PriorityRuleDraft& draft)
{
    if (!m_rules.Contains(m_currentRuleIndex))
        return;
    const RuleChange change = m_rules.Modify(m_currentRuleIndex, draft);
    if (!change.stored) {
        Notify(tr("edit is fail"));
        return;
    }
    if (QStandardItem* name = m_groupModel->item(m_currentRuleIndex, GroupColName))
        name->setText(FromStd(draft.name));
    SetEditState(PriorityStateView);
    Notify(tr("edit is succeed"));
    if (change.CoreRefused())
        TellCoreRefusal("SaveEditedRule", kRuleNotSent, change.coreAnswer, FromStd(draft.name));
}

// Removes one rule and its row together, so later rows and rules still match. False means that the
// row stayed.
bool PriorityGroup::DeleteRule(int row, RefusedRemovals* coreRefused)
{
    if (row < 0 || row >= m_groupModel->rowCount() || !m_rules.Contains(row))
        return false;
    // Taken before Remove(), after which this index no longer holds the rule.
    const QString name = FromStd(m_rules.At(row).name);
    const RuleChange change = m_rules.Remove(row);
    if (!change.stored)
        return false;
    m_groupModel->removeRow(row);
    if (change.CoreRefused() && coreRefused) {
        // Names add up over several calls, but answer keeps just the last one.
        coreRefused->names << name;
        coreRefused->answer = change.coreAnswer;
    }
    return true;
}

void PriorityGroup::DeleteGroupRow(int row)
{
    // DeleteRule tests the row after the box has closed, so a row beyond the list is refused even
    // if the list shrank meanwhile.
    if (!Confirm(tr("Are you sure to deleteEX?")))
        return;
    RefusedRemovals refused;
    if (!DeleteRule(row, &refused)) {
        Notify(tr("Delete Failure"));
        return;
    }
    Notify(tr("Delete Success"));
    RefreshRuleList();
    TellRefusedRemovals("DeleteGroupRow", refused);
}

void PriorityGroup::OnDeleteBtn()
{
    std::vector<int> rows;
    for (int r = 0; r < m_groupModel->rowCount(); ++r) {
        const QStandardItem* check = m_groupModel->item(r, GroupColCheck);
        if (check && check->checkState() == Qt::Checked)
            rows.push_back(r);
    }
    if (rows.empty()) {
        Prompt(tr("No Rule is selected!"));
        return;
    }
    if (!Confirm(tr("Are you sure to deleteEX?")))
        return;
    int deleted = 0;
    RefusedRemovals refused;
    // Each removal moves the later rows up by one. For rows 1, 3 and 4 the calls are 1, 2 and 2;
    // should the second fail, the third is 3.
    for (int row : rows)
        if (DeleteRule(row - deleted, &refused))
            ++deleted;
    if (deleted == 0) {
        Notify(tr("Delete Failure"));
        return;
    }
    RefreshRuleList();
    Notify(deleted == int(rows.size()) ? tr("Delete Success") : tr("Partially deleted successfully"));
    TellRefusedRemovals("OnDeleteBtn", refused);
}

// --- messages -------------------------------------------------------------------

// False also when the page went away while the box was open (the box then
// answers Cancel): the caller returns without touching the page.
bool PriorityGroup::Confirm(const QString& text)
{
    return KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), text, KxGUI::KxMessageBox::OkCancel) ==
           KxGUI::KxMessageBox::Ok;
}

void PriorityGroup::Prompt(const QString& text)
{
    KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), text, KxGUI::KxMessageBox::Notice);
}

void PriorityGroup::Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

// The log gets the untranslated text and the core's answer, the operator the translated text
// without it.
void PriorityGroup::TellCoreRefusal(const char* function, const char* text, int answer, const QString& names)
{
    const QByteArray qualified = QByteArray("VIntercomConfigUI::PriorityGroup::") + function;
    zel::DPrintLog::instance()->Log("PriorityGroup", __LINE__, qualified.constData(), "", zel::DLOG_LEVEL_NORMAL,
                                    "%s (SIP server answer %d)",
                                    qUtf8Printable(QString::fromLatin1(text).arg(names)), answer);
    Notify(tr(text).arg(names));
}

void PriorityGroup::TellRefusedRemovals(const char* function, const RefusedRemovals& refused)
{
    // Several refusals become one message, with the names joined and the answer of the last.
    if (!refused.names.isEmpty())
        TellCoreRefusal(function, kRuleNotRemoved, refused.answer, refused.names.join(QStringLiteral(", ")));
}

void PriorityGroup::TellIncompleteList(const char* function, const char* what)
{
    const QByteArray qualified = QByteArray("VIntercomConfigUI::PriorityGroup::") + function;
    zel::DPrintLog::instance()->Log("PriorityGroup", __LINE__, qualified.constData(), "", zel::DLOG_LEVEL_NORMAL,
                                    "%s (%s)", kIncompleteList, what);
    Notify(tr(kIncompleteList));
}

void PriorityGroup::ShowNameTip(const QString& text)
{
    // showText() takes screen coordinates, so the field's top left corner is mapped first.
    QToolTip::showText(ui->editGroupName->mapToGlobal(QPoint(0, 0)), text);
}

} // namespace VIntercomConfigUI
