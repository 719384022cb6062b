#include "DialManager.h"
#include "ui_DialManager.h"

#include "DialManagerConstants.h"
#include "DialRowBuilder.h"
#include "ManulAddDeviceEx.h"
#include "ModuleConstants.h"
#include "ModuleMetaTypes.h"
#include "NumberedCheckModel.h"
#include "OrganizationLevel.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "SkinStrip.h"
#include "StoreReadNotice.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxProgressBar.h"
#include "kxgui/KxSPageProxyModel.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/ImportOrExportVIConfig.h"
#include "systemcommon/QSystem.h"
#include "uicommon/CommonFun.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QStandardItem>

// Frame, table and rows, paging, search, header tick, status prompt.

namespace VIntercomConfigUI {

namespace {

constexpr int kProgressWidth = 800;
constexpr int kProgressHeight = 20;
constexpr int kButtonIconSide = 18;

const char kPageStyle[] = "#btnExport:hover{background:transparent;border:none;color:#225212;}";

} // namespace

// --- construction and destruction -------------------------------------------

DialManager::DialManager(QWidget* parent) : QWidget(parent)
{
    // The registration state crosses from the SIP core's thread.
    RegisterModuleMetaTypes();

    m_organizationLevel = GetOrganizationLevel();
    m_observer.Subscribe(PluginApiTable::deviceManager, this);
    m_devConfig = PluginApiTable::sdkDevConfig;
    m_dataManager = CorvModel::VideoTalkDataManager::GetInstance();

    ui = new Ui_DialManager;
    ui->setupUi(this);
    importPool.clear();
    InitTableView();
    InitButtonIcons();

    setObjectName("DialManager");
    UICommonMdl::CommonFun::SetStyleSheet(this, QString::fromLatin1(kPageStyle), "DialManager.css",
                                          "VIntercomConfigUI");

    // Made before the callback is registered: the core's thread may report at once.
    connect(this, &DialManager::sgnVIClientStateChanage, this, &DialManager::OnVIClientStateChanage);
    m_sipCore = ZrSdk::CVideoIntercomServerCore::Instance(0);
    m_sipCallback.Subscribe(m_sipCore, &DialManager::OnSipServerNotify, this);

    m_importer.reset(new VIConfig_ImportOrExport::ImportOrExportVIConfig);
    m_dialRegister = DialRegisterSipManager::GetInstance();
    connect(this, &DialManager::sgnImportExcelFinished, this, &DialManager::slotImportExcelFinished);

    LoadDialTable();
    AdjustingMemoryData();

    connect(m_dialRegister, &DialRegisterSipManager::sgnNotifyInsertDialTable, this, &DialManager::slotInsertDialTable);
}

DialManager::~DialManager()
{
    closing = true;
    // After these return no host thread runs or starts a callback into the page.
    m_observer.Release();
    m_sipCallback.Release();

    watchdog.stop();
    delete m_deviceDialog;
    m_deviceDialog = nullptr;
    delete m_table;
    m_table = nullptr;
    m_dataManager = nullptr;
    delete m_progressBar;
    m_progressBar = nullptr;
    m_importer.reset();
    {
        zel::DMutexGuard lock(listMutex);
        numberList.Clear();
        importPool.clear();
    }
    delete ui;
    ui = nullptr;
}

int DialManager::OnLogicEvent(CorvLogicEvent*) { return 0; }
int DialManager::OnDeviceStateEvent(CorvLogicEvent*) { return 0; }

void DialManager::InitTableView()
{
    m_progressBar = new KxGUI::KxProgressBar(this);
    m_progressBar->setTextVisible(true);
    m_progressBar->setStyleSheet("QProgressBar {border: none;background-color: #63676C;}");
    m_progressBar->hide();
    m_progressBar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_progressBar->setAttribute(Qt::WA_ShowModal);

    const QStringList labels{QCoreApplication::translate("QObject", "No."),
                             tr("IP"),
                             tr("Port"),
                             tr("Name"),
                             tr("Device Type"),
                             tr("SIP Number"),
                             tr("SIP Status"),
                             tr("Online Status"),
                             tr("Operation")};
    m_table = new PagedTable(this, {ui->tabviewDevice, ui->m_pPageBar, ui->m_pSearchDevBar}, labels, Qt::EditRole);
    m_table->SetColumnWidths({100, 145, 100, 100, 145, 150, 110, 100}, {170, 260, 260, 170, 260, 170, 170, 170});
    m_rows.reset(new DialRowBuilder);

    m_checkConnection = connect(m_table->PageProxy(), &QAbstractItemModel::dataChanged, this,
                                &DialManager::OnCheckBoxStateChanged);
    connect(ui->btnAdd, &QPushButton::clicked, this, &DialManager::OnBtnAddClicked);
    connect(ui->btnDelete, &QPushButton::clicked, this, &DialManager::OnBtnDelClicked);
    connect(ui->btnImport, &QPushButton::clicked, this, &DialManager::OnBtnImport);
    connect(ui->btnExport, &QPushButton::clicked, this, &DialManager::OnBtnExport);
    watchdog.setInterval(kImportWatchdogMs);
    connect(&watchdog, &QTimer::timeout, this, &DialManager::StopProgressBar);
}

void DialManager::InitButtonIcons()
{
    SetStripIcons({{ui->btnAdd, "add.png"},
                   {ui->btnDelete, "delete.png"},
                   {ui->btnImport, "import.png"},
                   {ui->btnExport, "export.png"}},
                  kButtonIconSide);
}

QList<QAbstractButton*> DialManager::OperationButtons() const
{
    return {ui->btnAdd, ui->btnDelete, ui->btnImport, ui->btnExport};
}

// --- the table ------------------------------------------------------------------

void DialManager::LoadDialTable()
{
    m_table->BeginFill();
    std::vector<CorvModel::VIDevNumInfo> records;
    m_listComplete = m_dialRegister->LoadDB(records);
    numberList.Assign(std::move(records));
    for (const CorvModel::VIDevNumInfo& entry : numberList.Entries())
        AppendRow(entry);
    m_table->EndFill();
    if (!m_listComplete)
        StoreReadNotice::Tell("DialManager", "VIntercomConfigUI::DialManager::LoadDialTable", "QueryVIDevNum");
}

void DialManager::AppendRow(CorvModel::VIDevNumInfo entry)
{
    m_table->Source()->appendRow(m_rows->MakeRow(entry));
}

void DialManager::InsertTableRow(int row, const CorvModel::VIDevNumInfo& entry)
{
    m_table->Source()->insertRow(row, m_rows->MakeRow(entry));
}

void DialManager::UpdateRow(int row, CorvModel::VIDevNumInfo& entry)
{
    NumberedCheckModel* source = m_table->Source();
    if (row < 0 || row >= source->rowCount())
        return;
    QList<QStandardItem*> items;
    for (int c = 0; c < DialColumnCount; ++c)
        items.append(source->item(row, c));
    if (items.contains(nullptr))
        return;
    m_rows->FillRow(items, entry);
}

void DialManager::RenumberRows()
{
    m_table->Renumber();
}

void DialManager::RemoveTableRow(int row)
{
    m_table->RemoveSourceRow(row);
}

void DialManager::RemoveTableRowLocked(int i)
{
    zel::DMutexGuard lock(listMutex);
    if (numberList.IsIndex(i))
        RemoveTableRow(i);
}

void DialManager::RemoveEntries(const QVector<int>& indexes)
{
    numberList.EraseSorted(indexes);
    m_table->RemoveSourceRows(indexes);
}

// --- paging, search and the header tick ---------------------------------------------

void DialManager::OnPagesCountChanged(int) { m_table->OnPagesCountChanged(); }
void DialManager::OnPageIdChanged(int nPageId) { m_table->OnPageIdChanged(nPageId); }
void DialManager::OnSignalOnPerPage(int iCount) { m_table->OnSignalOnPerPage(iCount); }
void DialManager::OnSignalOnPage(int iPage) { m_table->OnSignalOnPage(iPage); }
void DialManager::OnPerPage(int) {}
void DialManager::OnPage(int) {}
void DialManager::OnClickDevSearchBtnEX(QString& strKeyword) { m_table->Search(strKeyword); }
QString DialManager::ReplaceStr(QString& strKeyword) { return PagedTable::EscapeKeyword(strKeyword); }

void DialManager::OnSignalHeadClicked(Qt::CheckState enumCheckState)
{
    // Every matching row changes: the header is set once at the end, not
    // computed again for each run of rows.
    disconnect(m_checkConnection);
    m_table->TickAll(enumCheckState);
    m_checkConnection = connect(m_table->PageProxy(), &QAbstractItemModel::dataChanged, this,
                                &DialManager::OnCheckBoxStateChanged);
}

void DialManager::OnCheckBoxStateChanged(QModelIndex first, QModelIndex)
{
    if (first.column() == DialColNo)
        OnUpdateCheckState();
}

void DialManager::OnUpdateCheckState()
{
    m_table->UpdateHeaderTick();
}

// --- layout -----------------------------------------------------------------------

void DialManager::resizeEvent(QResizeEvent* event)
{
    PlaceProgressBar();
    m_table->ApplyColumnWidths();
    QWidget::resizeEvent(event);
}

void DialManager::PlaceProgressBar()
{
    if (!m_progressBar)
        return;
    m_progressBar->setFixedSize(kProgressWidth, kProgressHeight);
    // Centred over the page (its own top-left corner on the screen).
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_progressBar->move(topLeft.x() - kProgressWidth / 2 + width() / 2,
                        topLeft.y() - kProgressHeight / 2 + height() / 2);
}

void DialManager::ShowProgressBar()
{
    PlaceProgressBar();
    m_progressBar->setRange(0, 100);
    m_progressBar->setValue(0);
    m_progressBar->show();
    watchdog.stop();
    watchdog.start(kImportWatchdogMs);
}

void DialManager::StopProgressBar()
{
    EndImportProgress();
    if (QSystem::GetInstance()->deviceAutoLogin == 0)
        PluginApiTable::ShowNotify(QString(),
                                   tr("The device automatic login enable has been turned off in the system "
                                      "configuration, and importing the video intercom device failed"),
                                   EM_NOTIFY_TYPE_TEXT);
}

// --- the status prompt ----------------------------------------------------------------

void DialManager::ShowSipServerStatus()
{
    const QString status = QSystem::GetInstance()->sipServerStatus;
    ui->wgtStatus->hide();
    if (!sipStatusPending || status.isEmpty())
        return;
    sipStatusPending = false;
    ui->lblSIPStatus->setText(status);
    KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), status, KxGUI::KxMessageBox::Ok);
}

} // namespace VIntercomConfigUI
