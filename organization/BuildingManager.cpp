#include "BuildingManager.h"
#include "ui_BuildingManager.h"

#include "BuildingManagerConstants.h"
#include "HostSubscription.h"
#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "OrganizationTexts.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "RoomIssueEngine.h"
#include "RoomRows.h"
#include "SkinStrip.h"
#include "StdText.h"

#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxProgressBar.h"
#include "systemcommon/QModuleWaiting.h"
#include "uicommon/CommonFun.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItem>
#include <QTimer>

#include <algorithm>

// Frame, the tree panel, the room table's loading and the room hand-over.

#define BM_LOG(func, ...) \
    zel::DPrintLog::instance()->Log("BuildingManager", __LINE__, "VIntercomConfigUI::BuildingManager::" func, "", 4, \
                                    __VA_ARGS__)

namespace VIntercomConfigUI {

using Roles = KxGUI::struTreeViewData;

namespace {

const char* const kIncompleteList =
    QT_TRANSLATE_NOOP("VIntercomConfigUI::BuildingManager", "The list could not be read completely from the store.");

} // namespace

// --- construction and destruction -------------------------------------------

BuildingManager::BuildingManager(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<KxGUI::ItemPixmapValue>("KxGUI::ItemPixmapValue");
    qRegisterMetaType<KxGUI::struTreeViewData::KxItemDataRole>("KxGUI::struTreeViewData::KxItemDataRole");

    m_organizationLevel = GetOrganizationLevel();

    m_pDevConfig = PluginApiTable::sdkDevConfig;
    m_issues = new RoomIssueEngine(m_organizationLevel, CorvModel::VIParkDataManagerEx::GetInstance(m_organizationLevel),
                                   PluginApiTable::deviceManager, m_pDevConfig, this);
    ConnectIssueEngine();

    m_pSipServerCore = ZrSdk::CVideoIntercomServerCore::Instance(0);
    m_sipCallback.Subscribe(m_pSipServerCore, &BuildingManager::OnSipServerNotify, this);
    m_observer.Subscribe(PluginApiTable::deviceManager, this);
    m_devControlCallback.SubscribeDevControl(PluginApiTable::sdkFuncProvider, &BuildingManager::PlatformSDKCallback,
                                             this);
    m_devConfigCallback.SubscribeConfig(m_pDevConfig, &BuildingManager::PlatformSDKCallback, this);

    m_pVideoTalkData = CorvModel::VideoTalkDataManager::GetInstance();

    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(m_organizationLevel);
    connect(store, &CorvModel::VIParkDataManagerEx::SignalInsertDevice, this, &BuildingManager::OnInsertDevice,
            Qt::QueuedConnection);
    connect(store, &CorvModel::VIParkDataManagerEx::SignalDeleteDevice, this, &BuildingManager::OnRemoveDevice,
            Qt::QueuedConnection);
    connect(store, &CorvModel::VIParkDataManagerEx::SignalDeleteDeviceEx, this, &BuildingManager::OnRemoveDeviceEx,
            Qt::QueuedConnection);

    ui = new Ui_BuildingManager;
    ui->setupUi(this);

    InitTableView();
    InitButtonIcons();

    setObjectName("BuildingManager");
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), "BuildingManager.css", "VIntercomConfigUI");

    m_pIssueTimer = new QTimer(this);
    connect(m_pIssueTimer, &QTimer::timeout, this, &BuildingManager::OnTimerCheck);
    m_pIssueTimer->start(kIssueTickMs);

    LoadRoomTable();

    m_pWaiting = new QModuleWaiting(this);
}

BuildingManager::~BuildingManager()
{
    m_closing = true;
    if (m_pIssueTimer)
        m_pIssueTimer->stop();
    if (ui && ui->treePark)
        ui->treePark->SetModel(nullptr);
    delete m_pTreeModel;
    m_pTreeModel = nullptr;

    // After these return no host thread runs or starts a callback into the page.
    m_devConfigCallback.Release();
    m_devControlCallback.Release();
    m_sipCallback.Release();
    m_observer.Release();

    m_rows.reset();
    delete m_table;
    m_table = nullptr;

    DestroyRoomDialog();
    DestroyBatchDownDialog();
    DestroyBatchAddDialog();
    delete m_pProgressBar;
    m_pProgressBar = nullptr;

    delete m_pWaiting;
    m_pWaiting = nullptr;
    delete ui;
    ui = nullptr;
}

int BuildingManager::RoomCacheSize() const
{
    return m_rows->Size();
}

CorvModel::VIRoomNumInfo BuildingManager::RoomCacheAt(int i) const
{
    return m_rows->Contains(i) ? m_rows->At(i) : CorvModel::VIRoomNumInfo();
}

int BuildingManager::OnLogicEvent(CorvLogicEvent*) { return 0; }
int BuildingManager::OnDeviceStateEvent(CorvLogicEvent*) { return 0; }

void BuildingManager::InitTableView()
{
    CorvComponent::VideoIntercomTreeCtrl* tree = ui->treePark;
    tree->SetVisibleSearchEdit(false);
    tree->AddDeviceWhiteList(-1);
    tree->SetFilterUnknownDevice(true);

    m_pTreeModel = new CorvModel::VideoIntercomTreeModelEx(
        PluginApiTable::deviceManager, CorvModel::VIParkDataManagerEx::GetInstance(m_organizationLevel),
        m_organizationLevel, this);
    m_pTreeModel->SetVideoIntercomServerCore(m_pSipServerCore);
    tree->SetDeviceManager(PluginApiTable::deviceManager);
    tree->SetModel(m_pTreeModel);
    tree->HideNodeDevice(true);

    connect(m_pTreeModel, &CorvModel::VideoIntercomTreeModelEx::SignalInsertNewData, this,
            &BuildingManager::OnTreeDataInserted);
    connect(tree, &CorvComponent::VideoIntercomTreeCtrl::SignalClicked, this, &BuildingManager::SlotClicked);
    connect(ui->pushButtonTreeAdd, &QPushButton::clicked, this, &BuildingManager::OnBtnTreeAddClicked);
    connect(ui->pushButtonTreeModify, &QPushButton::clicked, this, &BuildingManager::OnBtnTreeModifyClicked);
    connect(ui->pushButtonTreeDel, &QPushButton::clicked, this, &BuildingManager::OnBtnTreeDelClicked);
    tree->ExpandAllItem();

    m_pProgressBar = new KxGUI::KxProgressBar(this);
    m_pProgressBar->setTextVisible(false);
    m_pProgressBar->setStyleSheet("QProgressBar {border: none;background-color: #63676C;}");
    m_pProgressBar->hide();
    m_pProgressBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_pProgressBar->setAttribute(Qt::WA_ShowModal);

    const QStringList labels{QCoreApplication::translate("QObject", "No."), tr("Room Name"),   tr("Room Number"),
                             tr("Organization"),                          tr("Issue Status"), tr("Operation")};
    m_table = new PagedTable(this, {ui->tabviewDevice, ui->m_pPageBar, ui->m_pSearchDevBar}, labels);
    m_table->SetColumnWidths({80, 150, 140, 150, 210, 50}, {140, 260, 240, 260, 360, 90});
    m_rows.reset(new RoomRows(m_table));

    connect(ui->btnAdd, &QAbstractButton::clicked, this, &BuildingManager::OnBtnAddClicked);
    connect(ui->btnDelete, &QAbstractButton::clicked, this, &BuildingManager::OnBtnDelClicked);
    connect(ui->btnBatchDown, &QAbstractButton::clicked, this, &BuildingManager::OnBtnBatchDownClicked);
    connect(ui->btnBatchAdd, &QAbstractButton::clicked, this, &BuildingManager::OnBtnBatchAddClicked);

    ApplyBatchAddRule();
}

void BuildingManager::InitButtonIcons()
{
    SetStripIcons({{ui->btnAdd, "add.png"},
                   {ui->btnDelete, "delete.png"},
                   {ui->btnBatchDown, "batch_down.png"},
                   {ui->btnBatchAdd, "batch_add.png"}},
                  18);
}

void BuildingManager::OnTreeDataInserted()
{
    if (ui && ui->treePark)
        ui->treePark->ExpandAllItem();
}

void BuildingManager::ApplyBatchAddRule()
{
    ui->btnBatchAdd->setVisible(!CorvModel::VIParkDataManagerEx::GetInstance(0)->GetOrganizationExist());
}

void BuildingManager::ShowPrompt(const QString& text)
{
    KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), text, KxGUI::KxMessageBox::Notice);
}

// --- layout -------------------------------------------------------------------

void BuildingManager::resizeEvent(QResizeEvent* event)
{
    if (m_pProgressBar) {
        m_pProgressBar->setFixedSize(800, 20);
        const QPoint topLeft = mapToGlobal(QPoint(0, 0));
        m_pProgressBar->move(topLeft.x() + width() / 2 - 400, topLeft.y() + height() / 2 - 10);
    }
    m_table->ApplyColumnWidths();
    QWidget::resizeEvent(event);
}

// --- paging and search ----------------------------------------------------------

void BuildingManager::OnPagesCountChanged(int) { m_table->OnPagesCountChanged(); }
void BuildingManager::OnPageIdChanged(int nPageId) { m_table->OnPageIdChanged(nPageId); }
void BuildingManager::OnSignalOnPerPage(int iCount) { m_table->OnSignalOnPerPage(iCount); }
void BuildingManager::OnSignalOnPage(int iPage) { m_table->OnSignalOnPage(iPage); }
void BuildingManager::OnPerPage(int) {}
void BuildingManager::OnPage(int) {}
void BuildingManager::OnSignalHeadClicked(Qt::CheckState enumCheckState) { m_table->TickAll(enumCheckState); }
void BuildingManager::OnClickDevSearchBtnEX(QString& strKeyword) { m_table->Search(strKeyword); }
QString BuildingManager::ReplaceStr(QString& strKeyword) { return PagedTable::EscapeKeyword(strKeyword); }

// --- tree -------------------------------------------------------------------------

void BuildingManager::SlotClicked(QModelIndex iIndex, int)
{
    QStandardItem* item = ui->treePark->GetItem(iIndex);
    if (!item)
        return;
    m_currentNodeId = int32_t(item->data(Roles::TreeIdRole).toLongLong());
    m_currentNodeKind = NodeKindOfTreeType(item->data(Roles::TreeNodeTypeRole).toInt());
    LoadRoomTable();
}

void BuildingManager::OnInsertDevice(int64_t, int64_t, int) {}

// --- the room table -----------------------------------------------------------------

void BuildingManager::LoadRoomTable()
{
    QStandardItem* selected = ui->treePark->GetSelectedItem();
    if (!selected)
        return;
    m_currentNodeId = int32_t(selected->data(Roles::TreeIdRole).toLongLong());
    m_currentNodeKind = NodeKindOfTreeType(selected->data(Roles::TreeNodeTypeRole).toInt());

    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(m_organizationLevel);
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    const bool roomsRead = m_organizationLevel != kLevelPark && m_currentNodeKind != CorvModel::EM_NODE_PARK
                               ? store->GetRoomsByNode(m_currentNodeId, m_currentNodeKind, rooms)
                               : store->GetAllRooms(rooms);
    bool textsRead = true;
    m_rows->Reset(OrganizationTexts::RoomEntries(store, std::move(rooms), tr("#"), &textsRead));
    ApplyBatchAddRule();
    // What could be read is listed, but never as if it were the whole list.
    if (roomsRead && textsRead)
        return;
    BM_LOG("LoadRoomTable", "%s Node:%d kind:%d rooms read:%d texts read:%d", kIncompleteList, m_currentNodeId,
           m_currentNodeKind, roomsRead ? 1 : 0, textsRead ? 1 : 0);
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(tr(kIncompleteList));
}

void BuildingManager::AppendRoomRow(CorvModel::VIRoomNumInfo entry)
{
    m_rows->AppendRow(entry);
}

void BuildingManager::UpdateRoomRow(int row, CorvModel::VIRoomNumInfo entry)
{
    m_rows->UpdateRow(row, entry);
}

void BuildingManager::RenumberRows()
{
    m_table->Renumber();
}

void BuildingManager::RemoveTableRow(int row)
{
    // The row's entry goes with it: the rows show their entries, so a row
    // removed alone would leave every later row showing its neighbour's.
    m_rows->Erase(row);
}

int BuildingManager::CacheIndexOfRoom(int roomId, int hint) const
{
    return m_rows->IndexOf(roomId, hint);
}

bool BuildingManager::DeleteRoomAt(int index)
{
    if (!m_rows->Contains(index))
        return false;
    const int roomId = m_rows->At(index).roomId;
    // The row and the entry go only with the store's room, so the table never
    // shows a deletion that did not happen.
    if (!CorvModel::VIParkDataManagerEx::GetInstance(0)->DeleteOneRoom(roomId)) {
        BM_LOG("DeleteRoomAt", "Delete room failed:%d", roomId);
        return false;
    }
    BM_LOG("DeleteRoomAt", "Delete room:%d", roomId);
    m_rows->Erase(index);
    return true;
}

bool BuildingManager::RoomHasBoundDevice(int roomId)
{
    if (roomId == -1)
        return false;
    CorvModel::tagVIRoomInfo room;
    if (CorvModel::VIParkDataManagerEx::GetInstance(0)->GetRoom(roomId, room) != 0)
        return false;
    return !room.deviceIds.empty();
}

bool BuildingManager::AddRoomInfo(int64_t roomId, const std::string& organization, const std::string& roomNumber,
                                  const std::string& roomName, int downStatus, const std::string& password,
                                  const std::string& remark)
{
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    CorvModel::tagVIRoomInfo room;
    if (store->GetRoom(roomId, room) != 0)
        return false;

    const bool nodeSelected = (m_organizationLevel == kLevelUnits && (m_currentNodeKind == CorvModel::EM_NODE_BUILDING ||
                                                                       m_currentNodeKind == CorvModel::EM_NODE_UNIT)) ||
                              (m_organizationLevel == kLevelBuildings && m_currentNodeKind == CorvModel::EM_NODE_BUILDING);
    if (nodeSelected) {
        std::vector<CorvModel::tagVIRoomInfo> rooms;
        store->GetRoomsByNode(m_currentNodeId, m_currentNodeKind, rooms);
        const bool belongs = std::any_of(rooms.begin(), rooms.end(),
                                         [roomId](const CorvModel::tagVIRoomInfo& r) { return r.id == roomId; });
        if (!belongs)
            return true;
    }

    CorvModel::VIRoomNumInfo entry;
    entry.roomId = int32_t(roomId);
    entry.organization = organization;
    entry.roomNumber = roomNumber;
    entry.roomName = roomName;
    entry.downStatus = downStatus;
    entry.password = password;
    entry.remark = remark;

    // One row, one entry: a room already listed (a reload ran meanwhile) is
    // refreshed in place; a new one is appended to both.
    const int existing = m_rows->IndexOf(entry.roomId);
    if (existing >= 0) {
        entry.errorDetails = m_rows->At(existing).errorDetails;
        m_rows->Replace(existing, entry);
        return true;
    }
    m_rows->Append(entry);
    return true;
}

bool BuildingManager::ModifyRoomInfo(const std::string& organization, const std::string& roomNumber,
                                     const std::string& roomName, int downStatus, const std::string& password,
                                     const std::string& remark)
{
    int row = m_editRow;
    if (m_editRoomId >= 0)
        row = CacheIndexOfRoom(m_editRoomId, m_editRow);
    if (!m_rows->Contains(row)) {
        BM_LOG("ModifyRoomInfo", "Edited room no longer listed, row:%d", m_editRow);
        if (m_editRoomId < 0)
            return false;   // no edit is running
        // The store holds the change already; the reload that follows shows it.
        KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(tr("edit is succeed"));
        return true;
    }
    CorvModel::VIRoomNumInfo entry = m_rows->At(row);
    entry.organization = organization;
    entry.roomNumber = roomNumber;
    entry.roomName = roomName;
    entry.downStatus = downStatus;
    entry.password = password;
    entry.remark = remark;
    m_rows->Replace(row, entry);
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(tr("edit is succeed"));
    return true;
}

} // namespace VIntercomConfigUI
