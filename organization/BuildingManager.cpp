#include "BuildingManager.h"
#include "ui_BuildingManager.h"

#include "OrganizationLevel.h"
#include "PluginApiTable.h"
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
#include <QResizeEvent>
#include <QStandardItem>
#include <QTimer>

#include <algorithm>

// Frame, room table and room deletion.

#define BM_LOG(func, ...) \
    zel::DPrintLog::instance()->Log("BuildingManager", __LINE__, "VIntercomConfigUI::BuildingManager::" func, "", 4, \
                                    __VA_ARGS__)

namespace VIntercomConfigUI {

using Roles = KxGUI::struTreeViewData;

namespace {

constexpr int kColumnCount = 6;
constexpr int kColNo = 0, kColName = 1, kColNumber = 2, kColOrganization = 3, kColStatus = 4, kColOperation = 5;
constexpr int kPromptNotice = 16384;
constexpr int kPromptConfirm = 9216;
constexpr int kAnswerOk = 1024;
constexpr int kPixmapAlignCenter = 132;
// A long deletion lets the window breathe after this many rooms, or sooner
// when a stretch takes longer than this.
constexpr int kDeletesPerBreath = 50;
constexpr int kBreathIntervalMs = 100;

QString FromStd(const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); }

// Four equal squares of `side` pixels, left to right, out of one strip.
KxGUI::ItemPixmapValue CutStrip(const QString& file, int side)
{
    KxGUI::ItemPixmapValue looks;
    const QPixmap strip(file);
    for (int k = 0; k < 4; ++k)
        looks.insert(k, strip.isNull() ? QPixmap() : strip.copy(k * side, 0, side, side));
    return looks;
}

int NodeKindOf(const QVariant& treeNodeType)
{
    switch (treeNodeType.toInt()) {
    case Roles::TreeNodeBuilding: return CorvModel::EM_NODE_BUILDING;
    case Roles::TreeNodeUnit: return CorvModel::EM_NODE_UNIT;
    default: return CorvModel::EM_NODE_PARK;
    }
}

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
        if (m_level == 0)
            return buildingName + QLatin1Char('#') + unitName;
        if (m_level == 1)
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

    m_pSipServerCore = ZrSdk::CVideoIntercomServerCore::Instance(0);
    if (m_pSipServerCore)
        m_pSipServerCore->setVICallCallBack(&BuildingManager::OnSipServerNotify, this);

    if (PluginApiTable::deviceManager) {
        m_observedManager = PluginApiTable::deviceManager;
        m_observedManager->AddObserver(this);
    }

    m_pDevConfig = PluginApiTable::sdkDevConfig;
    if (PluginApiTable::sdkFuncProvider) {
        ZrSdk::IZRSDKFuncBase* func = PluginApiTable::sdkFuncProvider->GetFunction(101);
        if (func && dynamic_cast<ZrSdk::IZRSDKDevControl*>(func)) {
            m_pDevControlFunc = func;
            m_pDevControlFunc->RegisterCallback(&BuildingManager::PlatformSDKCallback, this);
        }
    }
    if (m_pDevConfig)
        m_pDevConfig->RegisterCallback(&BuildingManager::PlatformSDKCallback, this);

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
    m_pIssueTimer->start(1000);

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
    if (m_pDevConfig)
        m_pDevConfig->UnregisterCallback(&BuildingManager::PlatformSDKCallback, this);
    if (m_pDevControlFunc)
        m_pDevControlFunc->UnregisterCallback(&BuildingManager::PlatformSDKCallback, this);
    if (m_pSipServerCore)
        m_pSipServerCore->delVICallCallBack(this);
    if (m_observedManager)
        m_observedManager->RemoveObserver(this);

    if (ui && ui->tabviewDevice)
        ui->tabviewDevice->setModel(nullptr);
    delete m_pPageProxyModel;
    m_pPageProxyModel = nullptr;
    delete m_pSortFilterModel;
    m_pSortFilterModel = nullptr;
    delete m_pSourceModel;
    m_pSourceModel = nullptr;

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
    m_modifyPixmaps = CutStrip(skin + "Modify.png", 18);
    m_deletePixmaps = CutStrip(skin + "delete.png", 18);
    m_syncPixmaps = CutStrip(skin + "password_sync.png", 20);
    const QPixmap states(skin + "OnlineState.png");
    for (int i = 0; i < 3; ++i)
        m_statusIcons[i] = states.isNull() ? QPixmap() : states.copy(i * 12, 0, 12, 12);
    m_tipModify = tr("Modify");
    m_tipDelete = tr("Delete");
    m_tipSync = tr("Synchronize room password");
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

    // source model -> sort-filter proxy -> page proxy -> view
    m_pSourceModel = new UICommonMdl::KxStandardItemModelEx(0, kColumnCount, true, nullptr);
    const QString labels[kColumnCount] = {QCoreApplication::translate("QObject", "No."), tr("Room Name"),
                                          tr("Room Number"),  tr("Organization"),
                                          tr("Issue Status"), tr("Operation")};
    for (int c = 0; c < kColumnCount; ++c) {
        m_pSourceModel->setHeaderData(c, Qt::Horizontal, labels[c], Qt::DisplayRole);
        m_pSourceModel->setHeaderData(c, Qt::Horizontal, 1, Roles::HeaderSectionFlagRole);
    }
    m_pSortFilterModel = new QListSortFilterProxyModel(nullptr);
    m_pSortFilterModel->setSourceModel(m_pSourceModel);
    m_pPageProxyModel = new KxGUI::KxSPageProxyModel(this);
    m_pPageProxyModel->setSourceModel(m_pSortFilterModel);
    connect(m_pPageProxyModel, SIGNAL(PagesCountChanged(int)), this, SLOT(OnPagesCountChanged(int)));
    connect(m_pPageProxyModel, SIGNAL(PageIdChanged(int)), this, SLOT(OnPageIdChanged(int)));
    connect(ui->m_pPageBar, SIGNAL(SignalOnPerPage(int)), this, SLOT(OnSignalOnPerPage(int)));
    connect(ui->m_pPageBar, SIGNAL(SignalOnPage(int)), this, SLOT(OnSignalOnPage(int)));

    KxGUI::KxTableView* view = ui->tabviewDevice;
    view->setModel(m_pPageProxyModel);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setFocusPolicy(Qt::NoFocus);
    view->verticalHeader()->hide();
    if (auto* header = qobject_cast<KxGUI::KxHeaderView*>(view->horizontalHeader())) {
        header->SetAutoChangeCheckbox(false);
        connect(header, &KxGUI::KxHeaderView::SignalHeadClicked, this, &BuildingManager::OnSignalHeadClicked);
    }
    m_pSourceModel->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);

    connect(view, SIGNAL(SignalPixmapClicked(const QModelIndex&, KxGUI::struTreeViewData::KxItemDataRole)), this,
            SLOT(OnOperateBtnClicked(QModelIndex, KxGUI::struTreeViewData::KxItemDataRole)));
    connect(ui->m_pPageBar, SIGNAL(SignalOnPerPage(int)), this, SLOT(OnPerPage(int)));
    connect(ui->m_pPageBar, SIGNAL(SignalOnPage(int)), this, SLOT(OnPage(int)));
    connect(ui->btnAdd, SIGNAL(clicked()), this, SLOT(OnBtnAddClicked()));
    connect(ui->btnDelete, SIGNAL(clicked()), this, SLOT(OnBtnDelClicked()));
    connect(ui->btnBatchDown, SIGNAL(clicked()), this, SLOT(OnBtnBatchDownClicked()));
    connect(ui->btnBatchAdd, SIGNAL(clicked()), this, SLOT(OnBtnBatchAddClicked()));

    ui->m_pSearchDevBar->ClearTextContent();
    connect(ui->m_pSearchDevBar, SIGNAL(SignalSearchBtnClicked(QString&)), this,
            SLOT(OnClickDevSearchBtnEX(QString&)));
    ui->m_pSearchDevBar->show();

    ApplyBatchAddRule();
    ApplyColumnWidths();
}

void BuildingManager::InitButtonIcons()
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    const struct
    {
        QPushButton* button;
        const char* file;
    } icons[] = {{ui->btnAdd, "add.png"},
                 {ui->btnDelete, "delete.png"},
                 {ui->btnBatchDown, "batch_down.png"},
                 {ui->btnBatchAdd, "batch_add.png"}};
    for (const auto& icon : icons) {
        const QPixmap strip(skin + icon.file);
        if (!strip.isNull())
            icon.button->setIcon(QIcon(strip.copy(0, 0, 18, 18)));
    }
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

void BuildingManager::ApplyColumnWidths()
{
    static const int narrow[kColumnCount] = {80, 150, 140, 150, 210, 50};
    static const int wide[kColumnCount] = {140, 260, 240, 260, 360, 90};
    const int* widths = ui->tabviewDevice->width() < 1301 ? narrow : wide;
    for (int c = 0; c < kColumnCount; ++c)
        ui->tabviewDevice->setColumnWidth(c, widths[c]);
}

void BuildingManager::resizeEvent(QResizeEvent* event)
{
    if (m_pProgressBar) {
        m_pProgressBar->setFixedSize(800, 20);
        const QPoint topLeft = mapToGlobal(QPoint(0, 0));
        m_pProgressBar->move(topLeft.x() + width() / 2 - 400, topLeft.y() + height() / 2 - 10);
    }
    ApplyColumnWidths();
    QWidget::resizeEvent(event);
}

// --- paging and search ----------------------------------------------------------

void BuildingManager::OnPagesCountChanged(int)
{
    ui->m_pPageBar->SetCurPage(1);
    ui->m_pPageBar->SetCount(m_pSortFilterModel->rowCount());
}

void BuildingManager::OnPageIdChanged(int nPageId) { ui->m_pPageBar->SetCurPage(nPageId + 1); }
void BuildingManager::OnSignalOnPerPage(int iCount) { m_pPageProxyModel->setItemsPerPage(iCount); }
void BuildingManager::OnSignalOnPage(int iPage) { m_pPageProxyModel->gotoPage(iPage - 1); }
void BuildingManager::OnPerPage(int) {}
void BuildingManager::OnPage(int) {}

void BuildingManager::OnSignalHeadClicked(Qt::CheckState enumCheckState)
{
    auto* filtered = qobject_cast<QSortFilterProxyModel*>(m_pPageProxyModel->sourceModel());
    if (!filtered)
        return;
    // Every row that passes the search, on every page. The items are set
    // quietly and announced as runs of consecutive source rows, so that the
    // proxies see a few range changes instead of one change per row.
    auto* source = qobject_cast<QStandardItemModel*>(filtered->sourceModel());
    const int rows = filtered->rowCount();
    if (source) {
        QVector<int> sourceRows;
        sourceRows.reserve(rows);
        for (int r = 0; r < rows; ++r)
            sourceRows.append(filtered->mapToSource(filtered->index(r, 0)).row());
        std::sort(sourceRows.begin(), sourceRows.end());
        QVector<int> changed;
        changed.reserve(sourceRows.size());
        {
            const QSignalBlocker block(source);
            for (int row : sourceRows) {
                QStandardItem* item = source->item(row, kColNo);
                if (item && item->checkState() != enumCheckState) {
                    item->setCheckState(enumCheckState);
                    changed.append(row);
                }
            }
        }
        for (int i = 0; i < changed.size();) {
            int j = i;
            while (j + 1 < changed.size() && changed[j + 1] == changed[j] + 1)
                ++j;
            emit source->dataChanged(source->index(changed[i], kColNo), source->index(changed[j], kColNo),
                                     {Qt::CheckStateRole});
            i = j + 1;
        }
    } else {
        for (int r = 0; r < rows; ++r)
            filtered->setData(filtered->index(r, kColNo), int(enumCheckState), Qt::CheckStateRole);
    }
    m_pPageProxyModel->blockSignals(true);
    m_pPageProxyModel->setHeaderData(kColNo, Qt::Horizontal, int(enumCheckState), Qt::CheckStateRole);
    m_pPageProxyModel->blockSignals(false);
    m_pPageProxyModel->invalidate();
}

void BuildingManager::OnClickDevSearchBtnEX(QString& strKeyword)
{
    strKeyword = strKeyword.trimmed();
    m_pSortFilterModel->setFilterKeyColumn(-1);
    strKeyword = ReplaceStr(strKeyword);
    m_pSortFilterModel->setFilterRegExp(strKeyword);
    m_pPageProxyModel->gotoPage(0);
    ui->m_pPageBar->SetCount(m_pSortFilterModel->rowCount());
}

QString BuildingManager::ReplaceStr(QString& strKeyword)
{
    static const QString special = QStringLiteral("$^*()+[]\\{}|.?");
    QString escaped;
    escaped.reserve(strKeyword.size() * 2);
    for (const QChar ch : qAsConst(strKeyword)) {
        if (special.contains(ch))
            escaped.append(QLatin1Char('\\'));
        escaped.append(ch);
    }
    return escaped;
}

// --- tree -------------------------------------------------------------------------

void BuildingManager::SlotClicked(QModelIndex iIndex, int)
{
    QStandardItem* item = ui->treePark->GetItem(iIndex);
    if (!item)
        return;
    m_currentNodeId = int32_t(item->data(Roles::TreeIdRole).toLongLong());
    m_currentNodeKind = NodeKindOf(item->data(Roles::TreeNodeTypeRole));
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
    QStandardItem* op = items[kColOperation];
    op->setData(QVariant::fromValue(m_modifyPixmaps), Roles::PixmapButtonRole);
    op->setData(QVariant::fromValue(m_deletePixmaps), Roles::PixmapButtonRole1);
    op->setData(QVariant::fromValue(m_syncPixmaps), Roles::PixmapButtonRole2);
    op->setData(m_tipModify, Roles::PixmapTipRole);
    op->setData(m_tipDelete, Roles::PixmapTipRole1);
    op->setData(m_tipSync, Roles::PixmapTipRole2);
    op->setData(kPixmapAlignCenter, Roles::PixmapAlignRole);
}

QList<QStandardItem*> BuildingManager::MakeRowItems(const CorvModel::VIRoomNumInfo& entry, int number) const
{
    QList<QStandardItem*> items;
    items.reserve(kColumnCount);
    for (int c = 0; c < kColumnCount; ++c) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        items.append(item);
    }
    QStandardItem* no = items[kColNo];
    no->setCheckable(true);
    no->setCheckState(Qt::Unchecked);
    no->setData(number, Qt::DisplayRole);
    no->setData(entry.roomId, Roles::RowIdRole);
    FillRowItems(items, entry);
    return items;
}

void BuildingManager::LoadRoomTable()
{
    QStandardItem* selected = ui->treePark->GetSelectedItem();
    if (!selected)
        return;
    m_currentNodeId = int32_t(selected->data(Roles::TreeIdRole).toLongLong());
    m_currentNodeKind = NodeKindOf(selected->data(Roles::TreeNodeTypeRole));

    // The sort-filter proxy rebuilds its mapping on every inserted row; it is
    // detached while the table is filled and attached again once.
    m_pSortFilterModel->setSourceModel(nullptr);
    m_pSourceModel->setRowCount(0);
    m_roomCache.clear();

    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(m_organizationLevel);
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    if ((m_organizationLevel == 0 || m_organizationLevel == 1) && m_currentNodeKind != CorvModel::EM_NODE_PARK)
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

    m_pSortFilterModel->setSourceModel(m_pSourceModel);
    ApplyColumnWidths();
    ui->m_pPageBar->SetCount(m_pSortFilterModel->rowCount());
    ApplyBatchAddRule();
}

void BuildingManager::AppendRoomRow(CorvModel::VIRoomNumInfo entry)
{
    const int n = m_pSourceModel->rowCount();
    m_pSourceModel->appendRow(MakeRowItems(entry, n + 1));
}

void BuildingManager::UpdateRoomRow(int row, CorvModel::VIRoomNumInfo entry)
{
    if (row < 0 || row >= m_pSourceModel->rowCount())
        return;
    QList<QStandardItem*> items;
    for (int c = 0; c < kColumnCount; ++c)
        items.append(m_pSourceModel->item(row, c));
    if (items.contains(nullptr))
        return;
    FillRowItems(items, entry);
}

void BuildingManager::RenumberRows()
{
    // Only the rows from the first wrong number on change; they are set
    // quietly and announced as one range.
    const int rows = m_pSourceModel->rowCount();
    int first = -1;
    {
        const QSignalBlocker block(m_pSourceModel);
        for (int i = 0; i < rows; ++i) {
            QStandardItem* item = m_pSourceModel->item(i, kColNo);
            if (!item || item->data(Qt::DisplayRole) == QVariant(i + 1))
                continue;
            if (first < 0)
                first = i;
            item->setData(i + 1, Qt::DisplayRole);
        }
    }
    if (first >= 0)
        emit m_pSourceModel->dataChanged(m_pSourceModel->index(first, kColNo),
                                         m_pSourceModel->index(rows - 1, kColNo), {Qt::DisplayRole});
    ui->m_pPageBar->SetCount(m_pSortFilterModel->rowCount());
}

void BuildingManager::RemoveTableRow(int row)
{
    if (row >= 0 && row < m_pSourceModel->rowCount())
        m_pSourceModel->removeRow(row);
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

    const bool nodeSelected = (m_organizationLevel == 0 && (m_currentNodeKind == CorvModel::EM_NODE_BUILDING ||
                                                             m_currentNodeKind == CorvModel::EM_NODE_UNIT)) ||
                              (m_organizationLevel == 1 && m_currentNodeKind == CorvModel::EM_NODE_BUILDING);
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
        return false;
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
    const QModelIndex filtered = m_pPageProxyModel->mapToSource(miItem);
    if (filtered.row() < 0 || filtered.row() >= m_pSortFilterModel->rowCount())
        return;
    const int index = m_pSortFilterModel->index(filtered.row(), kColNo).data(Qt::DisplayRole).toInt() - 1;

    switch (int(enumItemRole)) {
    case Roles::PixmapButtonRole: {
        {
            zel::DMutexGuard lock(m_roomCacheMutex);
            m_editRoomId = (index >= 0 && index < int(m_roomCache.size())) ? m_roomCache[size_t(index)].roomId : -1;
        }
        ShowModifyRoomDlg(index);
        m_editRoomId = -1;
        break;
    }
    case Roles::PixmapButtonRole2:
        SyncRoomPasswordAt(index);
        break;
    case Roles::PixmapButtonRole1: {
        zel::DMutexGuard lock(m_roomCacheMutex);
        if (index < 0 || index >= int(m_roomCache.size()))
            return;
        // The box runs an event loop; the room is found again by its id afterwards.
        const int roomId = m_roomCache[size_t(index)].roomId;
        if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"),
                                                 kPromptConfirm) != kAnswerOk)
            return;
        const int now = CacheIndexOfRoom(roomId, index);
        if (now >= 0) {
            const CorvModel::VIRoomNumInfo entry = m_roomCache[size_t(now)];
            if (RoomHasBoundDevice(entry.roomId))
                ShowPrompt(tr("Room has bind to KRU,cannot delete.") + FromStd(entry.roomNumber));
            else if (!DeleteRoomAt(now))
                ShowPrompt(tr("The room %1 could not be deleted.").arg(FromStd(entry.roomNumber)));
        }
        RenumberRows();
        break;
    }
    default:
        break;
    }
}

// --- deleting the checked rooms ---------------------------------------------------------

void BuildingManager::OnBtnDelClicked()
{
    // Ids, not rows: the rows may move while the box or a breathing pause runs.
    QVector<int> roomIds;
    QVector<int> hints;
    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        const int rows = m_pSourceModel->rowCount();
        for (int r = 0; r < rows; ++r) {
            QStandardItem* item = m_pSourceModel->item(r, kColNo);
            if (item && item->checkState() == Qt::Checked && r < int(m_roomCache.size())) {
                roomIds.append(m_roomCache[size_t(r)].roomId);
                hints.append(r);
            }
        }
    }
    if (roomIds.isEmpty() || m_pSourceModel->rowCount() == 0) {
        ShowPrompt(tr("Please select at least one room."));
        return;
    }
    if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"), kPromptConfirm) !=
        kAnswerOk)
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
    // taken out: one run of consecutive source rows, removed at once.
    int runFirst = -1, runCount = 0;
    auto flushRun = [&] {
        if (runCount == 0)
            return;
        m_pSourceModel->removeRows(runFirst, runCount);
        m_roomCache.erase(m_roomCache.begin() + runFirst, m_roomCache.begin() + runFirst + runCount);
        removed += runCount;
        runFirst = -1;
        runCount = 0;
    };
    auto locate = [&](int k) {
        const int expected = hints[k] - removed;
        if (expected >= 0 && expected < int(m_roomCache.size()) && m_roomCache[size_t(expected)].roomId == roomIds[k])
            return expected;
        flushRun();
        return CacheIndexOfRoom(roomIds[k], hints[k] - removed);
    };

    for (int k = 0; k < roomIds.size(); ++k) {
        zel::DMutexGuard lock(m_roomCacheMutex);
        if (sinceBreath >= kDeletesPerBreath || breath.elapsed() >= kBreathIntervalMs) {
            flushRun();
            QCoreApplication::processEvents();
            sinceBreath = 0;
            breath.restart();
        }
        int i = locate(k);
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
        BM_LOG("OnBtnDelClicked", "Delete room:%d", entry.roomId);
        if (runCount > 0 && i != runFirst + runCount) {
            flushRun();
            i = CacheIndexOfRoom(roomIds[k], hints[k] - removed);
        }
        if (i >= 0) {
            if (runCount == 0)
                runFirst = i;
            ++runCount;
        }
        ++sinceBreath;
    }
    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        flushRun();
    }

    RenumberRows();
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
    if (anyBound)
        ShowPrompt(tr("Room has bind to KRU,cannot delete."));
    if (!failed.isEmpty())
        ShowPrompt(tr("The room %1 could not be deleted.").arg(failed.join(QStringLiteral(", "))));

    if (m_pSourceModel->headerData(kColNo, Qt::Horizontal, Qt::CheckStateRole).isValid()) {
        m_pSortFilterModel->setHeaderData(kColNo, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
        ApplyBatchAddRule();
    }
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
    for (const CorvModel::VIDevNumInfo& src : mapSrc) {
        bool found = false;
        for (CorvModel::VIDevNumInfo& dst : mapDst) {
            if (dst.ip == src.ip && dst.port == src.port) {
                dst = src;
                found = true;
            }
        }
        if (!found)
            mapDst.push_back(src);
    }
    return mapDst;
}

// The cache always follows the source rows (the proxy never sorts), so there
// is nothing to reorder; reordering the cache to the filtered rows would
// break the link between a row's number and its entry.
void BuildingManager::AdjustingMemoryData() {}

} // namespace VIntercomConfigUI
