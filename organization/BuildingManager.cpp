#include "BuildingManager.h"
#include "ui_BuildingManager.h"

#include "BuildingManagerConstants.h"
#include "DialRecordMerge.h"
#include "ModuleConstants.h"
#include "NumberedCheckModel.h"
#include "PagedTable.h"
#include "OrganizationLevel.h"
#include "HostSubscription.h"
#include "PluginApiTable.h"
#include "SkinStrip.h"
#include "StdText.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxProgressBar.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "sdk/IZRSDK.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "systemcommon/QModuleWaiting.h"
#include "systemcommon/QPageComponent.h"
#include "uicommon/CommonFun.h"
#include "uicommon/KxStandardItemModelEx.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QHeaderView>
#include <QPointer>
#include <QResizeEvent>
#include <QStandardItem>
#include <QTimer>

#include <algorithm>
#include <memory>

// Frame, room table and room deletion.

#define BM_LOG(func, ...) \
    zel::DPrintLog::instance()->Log("BuildingManager", __LINE__, "VIntercomConfigUI::BuildingManager::" func, "", 4, \
                                    __VA_ARGS__)

namespace VIntercomConfigUI {

using Roles = KxGUI::struTreeViewData;

namespace {

constexpr int kColumnCount = RoomColumnCount;
constexpr int kColNo = RoomColNo, kColName = RoomColName, kColNumber = RoomColNumber,
              kColOrganization = RoomColOrganization, kColStatus = RoomColStatus, kColOperation = RoomColOperation;
constexpr int kPromptNotice = KxGUI::KxMessageBox::Notice;
constexpr int kPromptConfirm = KxGUI::KxMessageBox::OkCancel;
constexpr int kAnswerOk = KxGUI::KxMessageBox::Ok;
// A long deletion lets the window breathe after this many rooms, or sooner
// when a stretch takes longer than this.
constexpr int kDeletesPerBreath = 50;
constexpr int kBreathIntervalMs = 50;

// The organization texts of many rooms from one read of the organization,
// the same texts GetRoomOrganazation gives room by room.
class OrganizationTexts
{
public:
    bool Load(CorvModel::VIParkDataManagerEx* store)
    {
        m_level = CorvModel::CurrentOrganizationLevel();
        std::vector<CorvModel::tagVIParkInfo> parks;
        std::vector<CorvModel::tagVIBuildingInfo> buildings;
        std::vector<CorvModel::tagVIUnitInfo> units;
        if (store->GetAllPark(parks) != 0 || store->GetAllBuilding(buildings) != 0 || store->GetAllUnits(units) != 0)
            return false;
        for (const auto& p : parks)
            m_parks.insert(p.id, FromStd(p.name));
        m_firstPark = parks.empty() ? -1 : parks.front().id;
        for (const auto& p : parks)
            m_firstPark = std::min(m_firstPark, p.id);
        for (const auto& b : buildings)
            m_buildings.insert(b.id, {FromStd(b.name), b.parkId});
        for (const auto& u : units)
            m_units.insert(u.id, {FromStd(u.name), u.parentId});
        return true;
    }

    QString Text(const CorvModel::tagVIRoomInfo& room) const
    {
        QString unitName, buildingName;
        int64_t buildingId = -1, parkId = -1;
        if (room.parentType == CorvModel::EM_NODE_UNIT) {
            auto it = m_units.constFind(room.parentId);
            if (it != m_units.constEnd()) {
                unitName = it->first;
                buildingId = it->second;
            }
        } else if (room.parentType == CorvModel::EM_NODE_BUILDING) {
            buildingId = room.parentId;
        } else if (room.parentType == CorvModel::EM_NODE_PARK) {
            parkId = room.parentId;
        }
        if (buildingId >= 0) {
            auto it = m_buildings.constFind(buildingId);
            if (it != m_buildings.constEnd()) {
                buildingName = it->first;
                parkId = it->second;
            }
        }
        if (m_level == kLevelUnits)
            return buildingName + QLatin1Char('#') + unitName;
        if (m_level == kLevelBuildings)
            return buildingName;
        return m_parks.value(parkId < 0 ? m_firstPark : parkId);
    }

private:
    int m_level = 0;
    int64_t m_firstPark = -1;
    QHash<int64_t, QString> m_parks;
    QHash<int64_t, QPair<QString, int64_t>> m_buildings;
    QHash<int64_t, QPair<QString, int64_t>> m_units;
};

} // namespace

// --- construction and destruction -------------------------------------------

BuildingManager::BuildingManager(QWidget* parent) : QWidget(parent)
{
    qRegisterMetaType<KxGUI::ItemPixmapValue>("KxGUI::ItemPixmapValue");
    qRegisterMetaType<KxGUI::struTreeViewData::KxItemDataRole>("KxGUI::struTreeViewData::KxItemDataRole");

    m_organizationLevel = GetOrganizationLevel();

    // Made before any callback is registered: the SDK thread may report at once.
    connect(this, &BuildingManager::sgnKruConfigReceived, this, &BuildingManager::HandleKruConfigResponse,
            Qt::QueuedConnection);
    connect(this, &BuildingManager::sgnKruPasswordChanged, this, &BuildingManager::OnKruPasswordChanged,
            Qt::QueuedConnection);

    m_pSipServerCore = ZrSdk::CVideoIntercomServerCore::Instance(0);
    m_sipCallback.Subscribe(m_pSipServerCore, &BuildingManager::OnSipServerNotify, this);
    m_observer.Subscribe(PluginApiTable::deviceManager, this);
    m_pDevConfig = PluginApiTable::sdkDevConfig;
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

    LoadSkinPixmaps();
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

    delete m_table;
    m_table = nullptr;

    DestroyRoomDialog();
    DestroyBatchDownDialog();
    DestroyBatchAddDialog();
    delete m_pProgressBar;
    m_pProgressBar = nullptr;

    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        m_roomCache.clear();
    }
    delete m_pWaiting;
    m_pWaiting = nullptr;
    delete ui;
    ui = nullptr;
}

int BuildingManager::OnLogicEvent(CorvLogicEvent*) { return 0; }
int BuildingManager::OnDeviceStateEvent(CorvLogicEvent*) { return 0; }

void BuildingManager::LoadSkinPixmaps()
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    m_modifyPixmaps = PagedTable::CutStrip(skin + "Modify.png", 18);
    m_deletePixmaps = PagedTable::CutStrip(skin + "delete.png", 18);
    m_syncPixmaps = PagedTable::CutStrip(skin + "password_sync.png", 20);
    const QPixmap states(skin + "OnlineState.png");
    for (int i = 0; i < 3; ++i)
        m_statusIcons[i] = states.isNull() ? QPixmap() : states.copy(i * 12, 0, 12, 12);
    m_tipModify = tr("Modify");
    m_tipDelete = tr("Delete");
    m_tipSync = tr("Synchronize room password");
    BuildRowPrototypes();
}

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

    connect(ui->btnAdd, SIGNAL(clicked()), this, SLOT(OnBtnAddClicked()));
    connect(ui->btnDelete, SIGNAL(clicked()), this, SLOT(OnBtnDelClicked()));
    connect(ui->btnBatchDown, SIGNAL(clicked()), this, SLOT(OnBtnBatchDownClicked()));
    connect(ui->btnBatchAdd, SIGNAL(clicked()), this, SLOT(OnBtnBatchAddClicked()));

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
    KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), text, kPromptNotice);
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

void BuildingManager::SetStatusCell(QStandardItem* item, int downStatus, const std::string& errorDetails) const
{
    QString text;
    int icon = 1;
    switch (downStatus) {
    case CorvModel::EM_DOWN_ISSUED:
        text = tr("Issued");
        icon = 0;
        break;
    case CorvModel::EM_DOWN_FAILED:
        text = tr("Issue failed");
        icon = 2;
        break;
    case CorvModel::EM_DOWN_ISSUING:
        text = tr("Issuing");
        break;
    default:
        text = tr("Not Issued");
        break;
    }
    if (!errorDetails.empty())
        text += QLatin1Char('(') + FromStd(errorDetails) + QLatin1Char(')');
    item->setText(text);
    item->setIcon(QIcon(m_statusIcons[icon]));
}

void BuildingManager::FillRowItems(const QList<QStandardItem*>& items, const CorvModel::VIRoomNumInfo& entry) const
{
    items[kColName]->setText(FromStd(entry.roomName));
    items[kColNumber]->setText(FromStd(entry.roomNumber));
    items[kColOrganization]->setText(FromStd(entry.organization));
    SetStatusCell(items[kColStatus], entry.downStatus, entry.errorDetails);
    SetRowButtons(items[kColOperation]);
}

void BuildingManager::SetRowButtons(QStandardItem* item) const
{
    PagedTable::SetButton(item, RoomButtonModify, m_modifyPixmaps, m_tipModify);
    PagedTable::SetButton(item, RoomButtonDelete, m_deletePixmaps, m_tipDelete);
    PagedTable::SetButton(item, RoomButtonSync, m_syncPixmaps, m_tipSync);
}

void BuildingManager::BuildRowPrototypes()
{
    // Rows are cloned from these: a clone shares the prototype's data until
    // it is changed, so the buttons' pictures, tips and the status looks are
    // held once, not per row.
    m_plainProto.reset(new QStandardItem);
    m_plainProto->setEditable(false);
    m_noProto.reset(m_plainProto->clone());
    m_noProto->setCheckable(true);
    m_opProto.reset(m_plainProto->clone());
    SetRowButtons(m_opProto.get());
    const int statuses[4] = {CorvModel::EM_DOWN_ISSUING, CorvModel::EM_DOWN_NOT_ISSUED, CorvModel::EM_DOWN_ISSUED,
                             CorvModel::EM_DOWN_FAILED};
    for (int i = 0; i < 4; ++i) {
        m_statusProto[i].reset(m_plainProto->clone());
        SetStatusCell(m_statusProto[i].get(), statuses[i], std::string());
    }
}

QList<QStandardItem*> BuildingManager::MakeRowItems(const CorvModel::VIRoomNumInfo& entry) const
{
    // "No." and the check state come from the model (NumberedCheckModel).
    QStandardItem* no = m_noProto->clone();
    no->setData(entry.roomId, Roles::RowIdRole);
    QStandardItem* name = m_plainProto->clone();
    name->setText(FromStd(entry.roomName));
    QStandardItem* number = m_plainProto->clone();
    number->setText(FromStd(entry.roomNumber));
    QStandardItem* organization = m_plainProto->clone();
    organization->setText(FromStd(entry.organization));
    const int known = entry.downStatus >= CorvModel::EM_DOWN_ISSUING && entry.downStatus <= CorvModel::EM_DOWN_FAILED
                          ? entry.downStatus
                          : CorvModel::EM_DOWN_NOT_ISSUED;
    QStandardItem* status = m_statusProto[known]->clone();
    if (!entry.errorDetails.empty())
        SetStatusCell(status, entry.downStatus, entry.errorDetails);
    return {no, name, number, organization, status, m_opProto->clone()};
}

void BuildingManager::LoadRoomTable()
{
    QStandardItem* selected = ui->treePark->GetSelectedItem();
    if (!selected)
        return;
    m_currentNodeId = int32_t(selected->data(Roles::TreeIdRole).toLongLong());
    m_currentNodeKind = NodeKindOfTreeType(selected->data(Roles::TreeNodeTypeRole).toInt());

    m_table->BeginFill();
    m_roomCache.clear();

    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(m_organizationLevel);
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    if (m_organizationLevel != kLevelPark && m_currentNodeKind != CorvModel::EM_NODE_PARK)
        store->GetRoomsByNode(m_currentNodeId, m_currentNodeKind, rooms);
    else
        store->GetAllRooms(rooms);

    OrganizationTexts organizations;
    const bool oneRead = organizations.Load(store);
    const QString hash = tr("#");
    m_roomCache.reserve(rooms.size());
    for (const CorvModel::tagVIRoomInfo& room : rooms) {
        QString organization;
        if (oneRead)
            organization = organizations.Text(room);
        else
            store->GetRoomOrganazation(room.id, organization);
        CorvModel::VIRoomNumInfo entry;
        entry.roomId = int32_t(room.id);
        entry.organization = (organization + hash + FromStd(room.roomNumber)).toStdString();
        entry.roomNumber = room.roomNumber;
        entry.roomName = room.roomName;
        entry.downStatus = room.downStatus;
        entry.password = room.password;
        entry.remark = room.remark;
        entry.errorDetails = room.errorDetails;
        m_roomCache.push_back(std::move(entry));
    }
    for (const CorvModel::VIRoomNumInfo& entry : m_roomCache)
        AppendRoomRow(entry);

    m_table->EndFill();
    ApplyBatchAddRule();
}

void BuildingManager::AppendRoomRow(CorvModel::VIRoomNumInfo entry)
{
    m_table->Source()->appendRow(MakeRowItems(entry));
}

void BuildingManager::UpdateRoomRow(int row, CorvModel::VIRoomNumInfo entry)
{
    if (row < 0 || row >= m_table->Source()->rowCount())
        return;
    QList<QStandardItem*> items;
    for (int c = 0; c < kColumnCount; ++c)
        items.append(m_table->Source()->item(row, c));
    if (items.contains(nullptr))
        return;
    FillRowItems(items, entry);
}

void BuildingManager::RenumberRows()
{
    m_table->Renumber();
}

void BuildingManager::RemoveTableRow(int row)
{
    m_table->RemoveSourceRow(row);
}

int BuildingManager::CacheIndexOfRoom(int roomId, int hint) const
{
    const int n = int(m_roomCache.size());
    if (hint >= 0 && hint < n && m_roomCache[size_t(hint)].roomId == roomId)
        return hint;
    for (int i = 0; i < n; ++i)
        if (m_roomCache[size_t(i)].roomId == roomId)
            return i;
    return -1;
}

bool BuildingManager::DeleteRoomAt(int index)
{
    zel::DMutexGuard lock(m_roomCacheMutex);
    if (index < 0 || index >= int(m_roomCache.size()))
        return false;
    const CorvModel::VIRoomNumInfo& entry = m_roomCache[size_t(index)];
    // The row and the entry go only with the store's room, so the table never
    // shows a deletion that did not happen.
    if (!CorvModel::VIParkDataManagerEx::GetInstance(0)->DeleteOneRoom(entry.roomId)) {
        BM_LOG("DeleteRoomAt", "Delete room failed:%d", entry.roomId);
        return false;
    }
    BM_LOG("DeleteRoomAt", "Delete room:%d", entry.roomId);
    RemoveTableRow(index);
    m_roomCache.erase(m_roomCache.begin() + index);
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

    zel::DMutexGuard lock(m_roomCacheMutex);
    // One row, one entry: a room already listed (a reload ran meanwhile) is
    // refreshed in place; a new one is appended to both.
    const int existing = CacheIndexOfRoom(entry.roomId, -1);
    if (existing >= 0) {
        entry.errorDetails = m_roomCache[size_t(existing)].errorDetails;
        m_roomCache[size_t(existing)] = entry;
        UpdateRoomRow(existing, entry);
        return true;
    }
    AppendRoomRow(entry);
    m_roomCache.push_back(entry);
    return true;
}

bool BuildingManager::ModifyRoomInfo(const std::string& organization, const std::string& roomNumber,
                                     const std::string& roomName, int downStatus, const std::string& password,
                                     const std::string& remark)
{
    zel::DMutexGuard lock(m_roomCacheMutex);
    int row = m_editRow;
    if (m_editRoomId >= 0)
        row = CacheIndexOfRoom(m_editRoomId, m_editRow);
    if (row < 0 || row >= int(m_roomCache.size())) {
        BM_LOG("ModifyRoomInfo", "Edited room no longer listed, row:%d", m_editRow);
        if (m_editRoomId < 0)
            return false;   // no edit is running
        // The store holds the change already; the reload that follows shows it.
        KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(tr("edit is succeed"));
        return true;
    }
    CorvModel::VIRoomNumInfo& entry = m_roomCache[size_t(row)];
    entry.organization = organization;
    entry.roomNumber = roomNumber;
    entry.roomName = roomName;
    entry.downStatus = downStatus;
    entry.password = password;
    entry.remark = remark;
    UpdateRoomRow(row, entry);
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(tr("edit is succeed"));
    return true;
}

// --- row buttons -----------------------------------------------------------------------

void BuildingManager::OnOperateBtnClicked(QModelIndex miItem, KxGUI::struTreeViewData::KxItemDataRole enumItemRole)
{
    const int index = m_table->RecordIndexAt(miItem);
    if (index < 0)
        return;

    switch (int(enumItemRole)) {
    case PixmapButtonRoleOf(RoomButtonModify): {
        {
            zel::DMutexGuard lock(m_roomCacheMutex);
            m_editRoomId = (index >= 0 && index < int(m_roomCache.size())) ? m_roomCache[size_t(index)].roomId : -1;
        }
        QPointer<BuildingManager> self(this);
        ShowModifyRoomDlg(index);
        if (self)   // the host may delete the page while the dialog runs
            m_editRoomId = -1;
        break;
    }
    case PixmapButtonRoleOf(RoomButtonSync):
        SyncRoomPasswordAt(index);
        break;
    case PixmapButtonRoleOf(RoomButtonDelete):
        DeleteRoomFromRow(index);
        break;
    default:
        break;
    }
}

void BuildingManager::DeleteRoomFromRow(int index)
{
    int roomId = -1;
    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        if (index < 0 || index >= int(m_roomCache.size()))
            return;
        roomId = m_roomCache[size_t(index)].roomId;
    }
    // The box runs an event loop: the room is found again by its id
    // afterwards, and the host may delete the page meanwhile. No guard of
    // the page's mutex lives across a box.
    QPointer<BuildingManager> self(this);
    if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"), kPromptConfirm) !=
            kAnswerOk ||
        !self)
        return;
    QString notice;
    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        const int now = CacheIndexOfRoom(roomId, index);
        if (now >= 0) {
            const CorvModel::VIRoomNumInfo entry = m_roomCache[size_t(now)];
            if (RoomHasBoundDevice(entry.roomId))
                notice = tr("Room has bind to KRU,cannot delete.") + FromStd(entry.roomNumber);
            else if (!DeleteRoomAt(now))
                notice = tr("The room %1 could not be deleted.").arg(FromStd(entry.roomNumber));
        }
    }
    RenumberRows();
    if (!notice.isEmpty())
        ShowPrompt(notice);   // last: the page may be gone when it returns
}

// --- deleting the checked rooms ---------------------------------------------------------

void BuildingManager::OnBtnDelClicked()
{
    // Ids, not rows: the rows may move while the box or a breathing pause runs.
    NumberedCheckModel* source = m_table->Source();
    QVector<int> roomIds;
    QVector<int> hints;
    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        const int rows = source->rowCount();
        for (int r = 0; r < rows; ++r) {
            if (source->CheckState(r) == Qt::Checked && r < int(m_roomCache.size())) {
                roomIds.append(m_roomCache[size_t(r)].roomId);
                hints.append(r);
            }
        }
    }
    if (roomIds.isEmpty() || source->rowCount() == 0) {
        ShowPrompt(tr("Please select at least one room."));
        return;
    }
    QPointer<BuildingManager> self(this);   // the host may delete the page in any event loop below
    if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"), kPromptConfirm) !=
            kAnswerOk ||
        !self)
        return;

    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(true);
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    bool anyBound = false;
    QStringList failed;
    int removed = 0;   // rows and entries already taken out
    int sinceBreath = 0;
    QElapsedTimer breath;
    breath.start();

    // Rooms deleted from the store whose rows and entries are still to be
    // taken out (ascending cache indexes; nothing else changes the cache
    // between two breaks). They go together before every break and at the
    // end: the cache in one pass, the rows run by run from the bottom, or,
    // with many runs and no search, with the sort-filter proxy detached so
    // that it does not rebuild its mapping once per run.
    QVector<int> pending;
    int deleted = 0;
    auto flushPending = [&] {
        if (pending.isEmpty())
            return;
        size_t w = size_t(pending.first());
        int p = 0;
        for (size_t i = w; i < m_roomCache.size(); ++i) {
            if (p < pending.size() && int(i) == pending[p]) {
                ++p;
                continue;
            }
            if (w != i)
                m_roomCache[w] = std::move(m_roomCache[i]);
            ++w;
        }
        m_roomCache.resize(w);

        m_table->RemoveSourceRows(pending);
        removed += pending.size();
        pending.clear();
    };
    auto locate = [&](int k) {
        const int expected = hints[k] - removed;
        if (expected >= 0 && expected < int(m_roomCache.size()) && m_roomCache[size_t(expected)].roomId == roomIds[k])
            return expected;
        flushPending();
        return CacheIndexOfRoom(roomIds[k], hints[k] - removed);
    };

    for (int k = 0; k < roomIds.size(); ++k) {
        if (sinceBreath >= kDeletesPerBreath || breath.elapsed() >= kBreathIntervalMs) {
            {
                zel::DMutexGuard lock(m_roomCacheMutex);
                flushPending();
            }
            QCoreApplication::processEvents();
            if (!self) {
                KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
                return;
            }
            sinceBreath = 0;
            breath.restart();
        }
        zel::DMutexGuard lock(m_roomCacheMutex);
        const int i = locate(k);
        if (i < 0)
            continue;   // gone meanwhile
        const CorvModel::VIRoomNumInfo& entry = m_roomCache[size_t(i)];
        if (RoomHasBoundDevice(entry.roomId)) {
            anyBound = true;
            continue;
        }
        if (!store->DeleteOneRoom(entry.roomId)) {
            BM_LOG("OnBtnDelClicked", "Delete room failed:%d", entry.roomId);
            failed.append(FromStd(entry.roomNumber));
            continue;
        }
        ++deleted;
        if (!pending.isEmpty() && i <= pending.last()) {
            // Out of order (the cache was searched): keep the list ascending.
            flushPending();
            const int now = CacheIndexOfRoom(roomIds[k], hints[k] - removed);
            if (now >= 0)
                pending.append(now);
        } else {
            pending.append(i);
        }
        ++sinceBreath;
    }
    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        flushPending();
    }
    BM_LOG("OnBtnDelClicked", "Deleted rooms:%d of %d", deleted, int(roomIds.size()));

    RenumberRows();
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
    if (source->headerData(kColNo, Qt::Horizontal, Qt::CheckStateRole).isValid()) {
        m_table->ClearHeaderTick();
        ApplyBatchAddRule();
    }
    // The notices come last: the host may delete the page while one is open.
    if (anyBound)
        ShowPrompt(tr("Room has bind to KRU,cannot delete."));
    if (self && !failed.isEmpty())
        ShowPrompt(tr("The room %1 could not be deleted.").arg(failed.join(QStringLiteral(", "))));
}

// Removes the rows of every unbound room from the table (not from the store);
// their cache entries go with them, so rows and cache stay in step.
void BuildingManager::OnBtnDelClickedEx()
{
    bool anyBound = false;
    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        for (int i = int(m_roomCache.size()) - 1; i >= 0; --i) {
            if (RoomHasBoundDevice(m_roomCache[size_t(i)].roomId)) {
                anyBound = true;
                continue;
            }
            RemoveTableRow(i);
            m_roomCache.erase(m_roomCache.begin() + i);
        }
    }
    RenumberRows();
    if (anyBound)
        ShowPrompt(tr("Room has bind to KRU,cannot delete."));
    ApplyBatchAddRule();
}

std::vector<CorvModel::VIDevNumInfo> BuildingManager::mergeMap(std::vector<CorvModel::VIDevNumInfo> mapSrc,
                                                               std::vector<CorvModel::VIDevNumInfo>& mapDst)
{
    zel::DMutexGuard lock(m_roomCacheMutex);
    MergeByAddress(mapSrc, mapDst);
    return mapDst;
}

// The cache always follows the source rows (the proxy never sorts), so there
// is nothing to reorder; reordering the cache to the filtered rows would
// break the link between a row's number and its entry.
void BuildingManager::AdjustingMemoryData() {}

} // namespace VIntercomConfigUI
