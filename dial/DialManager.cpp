#include "DialManager.h"
#include "ui_DialManager.h"

#include "DialImportSession.h"
#include "DialLiveState.h"
#include "DialManagerConstants.h"
#include "DialNumberHost.h"
#include "DialNumberRows.h"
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
#include "kxgui/KxSPageProxyModel.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/ImportOrExportVIConfig.h"
#include "systemcommon/QSystem.h"
#include "uicommon/CommonFun.h"

#include <QCoreApplication>
#include <QResizeEvent>
#include <QTimer>

// Frame, table and rows, paging, search, header tick, status prompt; the
// live state's and the import's slots, forwarded.

namespace VIntercomConfigUI {

namespace {

constexpr int kButtonIconSide = 18;
constexpr int64_t kUnbound = -1;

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
    InitTableView();
    InitButtonIcons();
    m_live.reset(new DialLiveState(*m_rows, listMutex, m_dataManager));

    setObjectName("DialManager");
    UICommonMdl::CommonFun::SetStyleSheet(this, QString::fromLatin1(kPageStyle), "DialManager.css",
                                          "VIntercomConfigUI");

    // Made before the callback is registered: the core's thread may report at once.
    connect(this, &DialManager::sgnVIClientStateChanage, this, &DialManager::OnVIClientStateChanage);
    m_sipCore = ZrSdk::CVideoIntercomServerCore::Instance(0);
    m_sipCallback.Subscribe(m_sipCore, &DialManager::OnSipServerNotify, this);

    m_importer.reset(new VIConfig_ImportOrExport::ImportOrExportVIConfig);
    m_dialRegister = DialRegisterSipManager::GetInstance();
    m_host.reset(new DialNumberHost(m_sipCore, m_dataManager, m_dialRegister));
    m_import.reset(new DialImportSession(this, *m_rows, listMutex, *m_host, m_importer.get(), m_dialRegister,
                                         m_organizationLevel));
    connect(&m_import->Watchdog(), &QTimer::timeout, this, &DialManager::StopProgressBar);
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

    delete m_deviceDialog;
    m_deviceDialog = nullptr;
    m_dataManager = nullptr;
    m_import.reset();   // the progress bar and the watchdog, the pool
    m_importer.reset();
    m_live.reset();
    {
        zel::DMutexGuard lock(listMutex);
        m_rows.reset();
    }
    delete m_table;
    m_table = nullptr;
    delete ui;
    ui = nullptr;
}

int DialManager::OnLogicEvent(CorvLogicEvent*) { return 0; }
int DialManager::OnDeviceStateEvent(CorvLogicEvent*) { return 0; }

void DialManager::InitTableView()
{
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
    m_rows.reset(new DialNumberRows(m_table));

    m_checkConnection = connect(m_table->PageProxy(), &QAbstractItemModel::dataChanged, this,
                                &DialManager::OnCheckBoxStateChanged);
    connect(ui->btnAdd, &QPushButton::clicked, this, &DialManager::OnBtnAddClicked);
    connect(ui->btnDelete, &QPushButton::clicked, this, &DialManager::OnBtnDelClicked);
    connect(ui->btnImport, &QPushButton::clicked, this, &DialManager::OnBtnImport);
    connect(ui->btnExport, &QPushButton::clicked, this, &DialManager::OnBtnExport);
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
    std::vector<CorvModel::VIDevNumInfo> records;
    m_listComplete = m_dialRegister->LoadDB(records);
    m_rows->Reset(std::move(records));
    if (!m_listComplete)
        StoreReadNotice::Tell("DialManager", "VIntercomConfigUI::DialManager::LoadDialTable", "QueryVIDevNum");
}

void DialManager::AppendRow(CorvModel::VIDevNumInfo entry)
{
    m_rows->AppendRow(entry);
}

void DialManager::UpdateRow(int row, CorvModel::VIDevNumInfo& entry)
{
    m_rows->UpdateRow(row, entry);
}

void DialManager::RenumberRows()
{
    m_rows->Renumber();
}

void DialManager::RemoveTableRow(int row)
{
    m_rows->Erase(row);
}

int DialManager::NumberCount() const
{
    return m_rows->Size();
}

CorvModel::VIDevNumInfo DialManager::NumberAt(int i) const
{
    return m_rows->IsIndex(i) ? m_rows->At(i) : CorvModel::VIDevNumInfo();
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

// --- the import's progress (DialImportSession) ------------------------------------------

void DialManager::PlaceProgressBar()
{
    if (m_import)
        m_import->PlaceBar();
}

void DialManager::ShowProgressBar()
{
    m_import->ShowBar();
}

void DialManager::StopProgressBar()
{
    m_import->Expire();
}

bool DialManager::IsImporting() const
{
    return m_import->IsImporting();
}

const QTimer& DialManager::Watchdog() const
{
    return m_import->Watchdog();
}

// --- live registration and device state (DialLiveState) ------------------------------------

// The SIP core's thread: reads the record and the core, emits; nothing else
// of the page is touched here.
void DialManager::OnSipServerNotify(const ZrSdk::tagServerCallBackNotifyParam& param, void* user)
{
    if (!user || param.kind != ZrSdk::EM_SERVER_NOTIFY_REGISTER || !param.data)
        return;
    const auto* payload = static_cast<const ZrSdk::tagSipRegisterNotify*>(param.data);
    const std::string number = payload->number;
    const bool registered = payload->registered != 0;
    auto* page = static_cast<DialManager*>(user);
    int64_t devId = kUnbound;
    if (page->m_sipCore->GetDevIdForNum(number, devId))
        emit page->sgnVIClientStateChanage(devId, registered);
}

void DialManager::OnVIClientStateChanage(int64_t devUniqueID, bool isOnline)
{
    m_live->RegistrationChanged(devUniqueID, isOnline);   // the signal carries the registered flag
}

void DialManager::OnDeviceAdded(int, int64_t)
{
    // New devices appear when they get a number, or through an import.
}

void DialManager::OnDeviceDeleted(int iResult, int64_t devUniqueID)
{
    if (iResult == 0 && m_live->DeviceDeleted(devUniqueID))
        RenumberRows();
}

void DialManager::OnDeviceOnlineChanged(int64_t devUniqueID, bool isOnline)
{
    m_live->OnlineChanged(devUniqueID, isOnline);
}

void DialManager::OnDeviceModified(int64_t devUniqueID, const std::string& name, const std::string& ip, int port)
{
    m_live->Modified(devUniqueID, name, ip, port);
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
