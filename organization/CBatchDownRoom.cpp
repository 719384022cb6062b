#include "CBatchDownRoom.h"
#include "ui_CBatchDownRoom.h"

#include "BuildingManager.h"
#include "CCommunityComboBox.h"
#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "StdText.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "uicommon/CFloatDialog.h"
#include "uicommon/CommonFun.h"
#include "uicommon/KxStandardItemModelEx.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QMutexLocker>

namespace VIntercomConfigUI {

namespace {

constexpr int kFrameWidth = 780;
constexpr int kRoomsPerTick = 10;
constexpr int kBatchIntervalMs = 1000;
constexpr int kPollIntervalMs = 100;
const int kRowIdRole = KxGUI::struTreeViewData::RowIdRole;

void SetupTable(KxGUI::KxTableView* view, QObject* filter)
{
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalScrollBar()->installEventFilter(filter);
    view->viewport()->installEventFilter(filter);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    view->setFocusPolicy(Qt::NoFocus);
}

void SetColumnTitle(QStandardItemModel* model, int section, const QString& title)
{
    model->setHeaderData(section, Qt::Horizontal, title, Qt::DisplayRole);
    model->setHeaderData(section, Qt::Horizontal, kHeaderSectionFlag, KxGUI::struTreeViewData::HeaderSectionFlagRole);
}

} // namespace

CBatchDownRoom::CBatchDownRoom(int organizationLevel, QWidget* parent, BuildingManager* owner)
    : FloatFormDialog(parent, QStringLiteral("CBatchDownRoom"), QStringLiteral("CBatchDownRoom.css")),
      m_organizationLevel(organizationLevel),
      m_pOwner(owner)
{
    InitUi();
    ui->tabSelectClient->horizontalHeader()->setStyleSheet(QStringLiteral("border-bottom:0px"));
    ClearTables();

    m_pPollTimer = new QTimer(this);
    connect(m_pPollTimer, &QTimer::timeout, this, &CBatchDownRoom::OnTimer);
    m_pPollTimer->start(kPollIntervalMs);
    m_pBatchTimer = new QTimer(this);
    connect(m_pBatchTimer, &QTimer::timeout, this, &CBatchDownRoom::OnTimerBatchDown);
}

CBatchDownRoom::~CBatchDownRoom()
{
    m_pPollTimer->stop();
    m_pBatchTimer->stop();
    DeleteFrame();   // the views go with it, before their models
    delete ui;
    delete m_pRoomProxy;
    delete m_pRoomModel;
    delete m_pSelectedProxy;
    delete m_pSelectedModel;
}

void CBatchDownRoom::InitUi()
{
    ui = new Ui_CBatchDownRoom;
    SetupForm(kFrameWidth, ui);
    FloatDialog()->SetTitle(tr("Batch downroom number"));

    m_pRoomModel = new UICommonMdl::KxStandardItemModelEx(0, 2, true, nullptr);
    m_pRoomProxy = new QListSortFilterProxyModel(nullptr);
    m_pRoomProxy->setSourceModel(m_pRoomModel);
    ui->tabSelectClient->setModel(m_pRoomProxy);
    SetupTable(ui->tabSelectClient, this);
    ui->tabSelectClient->setColumnWidth(0, 40);
    SetColumnTitle(m_pRoomModel, 0, QObject::tr(""));
    SetColumnTitle(m_pRoomModel, 1, QObject::tr("Room Number"));
    m_pRoomModel->setHeaderData(0, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);

    m_pSelectedModel = new UICommonMdl::KxStandardItemModelEx(0, 1, true, nullptr);
    m_pSelectedProxy = new QListSortFilterProxyModel(nullptr);
    m_pSelectedProxy->setSourceModel(m_pSelectedModel);
    ui->tabSelectList->setModel(m_pSelectedModel);
    SetupTable(ui->tabSelectList, this);
    SetColumnTitle(m_pSelectedModel, 0, QObject::tr("Selected room"));
    ui->tabSelectList->setColumnWidth(0, 200);

    connect(ui->tabSelectClient, &KxGUI::KxTableView::SignalClicked, this, &CBatchDownRoom::OnClicked);
    connect(ui->btnOK, &QAbstractButton::clicked, this, &CBatchDownRoom::OnSaveBtn);
    connect(ui->btnCancel, &QAbstractButton::clicked, this, &CBatchDownRoom::OnCancelBtn);
    connect(ui->m_pBtnClean, &QAbstractButton::clicked, this, &CBatchDownRoom::OnBtnCleanClicked);
    ui->comboBoxOrganization->InitTree();
    connect(ui->comboBoxOrganization, &CCommunityComboBox::SignalClickedNode, this, &CBatchDownRoom::OnSelectTreeNode);
}

int CBatchDownRoom::QueuedCount()
{
    QMutexLocker lock(&m_queueLock);
    return m_queue.size();
}

void CBatchDownRoom::Reset()
{
    ui->comboBoxOrganization->clear();
    ui->comboBoxOrganization->selectedUnitId = -1;
    ui->comboBoxOrganization->selectedBuildingId = -1;
    ui->comboBoxOrganization->selectedParkId = -1;
    ClearTables();
}

void CBatchDownRoom::OnFrameOpening()
{
    m_pPollTimer->start(kPollIntervalMs);
}

void CBatchDownRoom::OnFrameClosing(int)
{
    m_pPollTimer->stop();
}

void CBatchDownRoom::OnSaveBtn()
{
    CommitAndClose();
}

// Queues the selected rooms; the dialog closes in every case.
bool CBatchDownRoom::Commit()
{
    if (!m_pOwner)
        return false;
    m_pOwner->LoadRoomTable();
    const int selected = m_pSelectedModel->rowCount();
    {
        QMutexLocker lock(&m_queueLock);
        for (int row = 0; row < selected; ++row)
            m_queue.append(int32_t(m_pSelectedModel->item(row, 0)->data(kRowIdRole).toLongLong()));
        if (!m_queue.isEmpty()) {
            m_sending = true;
            m_pBatchTimer->start(kBatchIntervalMs);
        }
    }
    if (selected == 0)
        KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(tr("No room is selected."));
    return true;
}

void CBatchDownRoom::OnCancelBtn()
{
    OnBtnCancelClicked();
}

void CBatchDownRoom::showEvent(QShowEvent* event)
{
    ResetOnShow();
    KxGUI::KxCustomDialog::showEvent(event);
}

void CBatchDownRoom::OnSelectTreeNode(int64_t nNodeId, int64_t nNodeType)
{
    ClearTables();
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    if (m_organizationLevel == kLevelUnits && nNodeType == KxGUI::struTreeViewData::TreeNodeUnit)
        store->GetRoomsByNode(nNodeId, CorvModel::EM_NODE_UNIT, rooms);
    else if (m_organizationLevel == kLevelBuildings && nNodeType == KxGUI::struTreeViewData::TreeNodeBuilding)
        store->GetRoomsByNode(nNodeId, CorvModel::EM_NODE_BUILDING, rooms);
    else if (m_organizationLevel == kLevelPark && nNodeType == KxGUI::struTreeViewData::TreeNodePark)
        store->GetAllRooms(rooms);

    // Rows go in behind a detached proxy: a proxy re-maps on every insert.
    m_pRoomProxy->setSourceModel(nullptr);
    for (const CorvModel::tagVIRoomInfo& room : rooms)
        AddRoomRow(room.id, FromStd(room.roomNumber), true);
    m_pRoomProxy->setSourceModel(m_pRoomModel);
    ui->tabSelectClient->setColumnWidth(0, 40);
    SyncSelectedRooms();
}

void CBatchDownRoom::OnClicked(QModelIndex iIndex, int)
{
    if (!iIndex.isValid())
        return;
    const QModelIndex source = m_pRoomProxy->mapToSource(iIndex);
    const int row = source.row();
    QStandardItem* check = m_pRoomModel->item(row, 0);
    if (!check)
        return;
    QStandardItem* numberItem = m_pRoomModel->item(row, 1);
    const QString number = numberItem ? numberItem->text() : QString();
    const qlonglong id = check->data(kRowIdRole).toLongLong();
    int found = -1;
    for (int i = 0; i < m_pSelectedModel->rowCount(); ++i) {
        QStandardItem* item = m_pSelectedModel->item(i, 0);
        if (item && item->text() == number && item->data(kRowIdRole).toLongLong() == id) {
            found = i;
            break;
        }
    }
    const bool ticked = check->checkState() == Qt::Checked;
    if (ticked && found < 0)
        AddSelectedRow(id, number);
    else if (!ticked && found >= 0)
        m_pSelectedModel->removeRow(found);
}

void CBatchDownRoom::OnBtnCleanClicked()
{
    for (int row = 0; row < m_pRoomModel->rowCount(); ++row)
        if (QStandardItem* item = m_pRoomModel->item(row, 0))
            item->setCheckState(Qt::Unchecked);
    m_pSelectedModel->removeRows(0, m_pSelectedModel->rowCount());
}

void CBatchDownRoom::OnTimer()
{
    const QVariant state = m_pRoomModel->headerData(0, Qt::Horizontal, Qt::CheckStateRole);
    if (!state.isValid())
        return;
    switch (state.toInt()) {
    case Qt::Unchecked:
        if (m_pSelectedModel->rowCount() > 0)
            m_pSelectedModel->removeRows(0, m_pSelectedModel->rowCount());
        break;
    case Qt::Checked: {
        // Rebuilding would give the same rows when the list already matches
        // the ticked rows; spare the views that work every 100 ms.
        int selectedRow = 0;
        bool same = true;
        for (int row = 0; row < m_pRoomModel->rowCount() && same; ++row) {
            QStandardItem* check = m_pRoomModel->item(row, 0);
            if (!check || check->checkState() != Qt::Checked)
                continue;
            QStandardItem* selected = m_pSelectedModel->item(selectedRow++, 0);
            QStandardItem* numberItem = m_pRoomModel->item(row, 1);
            same = selected && numberItem && selected->text() == numberItem->text() &&
                   selected->data(kRowIdRole) == check->data(kRowIdRole);
        }
        if (same && selectedRow == m_pSelectedModel->rowCount())
            break;
        m_pSelectedModel->removeRows(0, m_pSelectedModel->rowCount());
        SyncSelectedRooms();
        break;
    }
    default:
        break;
    }
}

void CBatchDownRoom::OnTimerBatchDown()
{
    QMutexLocker lock(&m_queueLock);
    if (m_queue.isEmpty()) {
        m_sending = false;
        m_pBatchTimer->stop();
        return;
    }
    QList<int32_t> chunk;
    while (!m_queue.isEmpty() && chunk.size() < kRoomsPerTick)
        chunk.append(m_queue.takeFirst());
    for (int32_t roomId : chunk)
        if (m_pOwner)
            m_pOwner->SyncRoomPassword(roomId, true);
}

void CBatchDownRoom::ResetOnShow()
{
    ClearTables();
}

void CBatchDownRoom::AddRoomRow(int64_t roomId, const QString& roomNumber, bool ticked)
{
    auto* check = new QStandardItem;
    check->setEditable(false);
    check->setCheckable(true);
    check->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    check->setData(qlonglong(roomId), kRowIdRole);
    auto* number = new QStandardItem(roomNumber);
    number->setEditable(false);
    m_pRoomModel->appendRow({check, number});
}

void CBatchDownRoom::AddSelectedRow(int64_t roomId, const QString& roomNumber)
{
    auto* item = new QStandardItem(roomNumber);
    item->setEditable(false);
    item->setData(qlonglong(roomId), kRowIdRole);
    m_pSelectedModel->appendRow(item);
}

void CBatchDownRoom::SyncSelectedRooms()
{
    for (int row = 0; row < m_pRoomModel->rowCount(); ++row) {
        QStandardItem* check = m_pRoomModel->item(row, 0);
        if (!check || check->checkState() != Qt::Checked)
            continue;
        QStandardItem* number = m_pRoomModel->item(row, 1);
        AddSelectedRow(check->data(kRowIdRole).toLongLong(), number ? number->text() : QString());
    }
}

void CBatchDownRoom::ClearTables()
{
    m_pRoomModel->removeRows(0, m_pRoomModel->rowCount());
    m_pSelectedModel->removeRows(0, m_pSelectedModel->rowCount());
}

} // namespace VIntercomConfigUI
