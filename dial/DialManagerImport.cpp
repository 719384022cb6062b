#include "DialManager.h"
#include "ui_DialManager.h"

#include "CImportChoiceDlg.h"
#include "DevicePlacement.h"
#include "DialManagerConstants.h"
#include "FileChooser.h"
#include "ImportDropRules.h"
#include "PageModal.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "StoreReadNotice.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxProgressBar.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/ImportOrExportVIConfig.h"
#include "systemcommon/QSystem.h"
#include "systemcommon/VariableOptionsSelectionBox.h"
#include "zel/DPrintLog.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QSaveFile>

// "Import": the template copy, the import of a workbook, the hand-over to
// the host, the progress and the entries the host reports back.

#define DM_IMPORT_LOG(...)                                                                                        \
    zel::DPrintLog::instance()->Log("DialManager", __LINE__, "VIntercomConfigUI::DialManager::slotImportExcelFinished", \
                                    "", zel::DLOG_LEVEL_NORMAL, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

const char kLineBreak[] = "\r\n";
const char kStartName[] = QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "VIConfig List Template");
const char kFilter[] = QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "EXCEL files (*.xlsx)");
// AddDevice's first argument for an imported device.
constexpr int kAddDeviceKind = 1;
// Placement refusals named one by one in a notification; the rest are counted.
constexpr int kUnplacedNamed = 20;
// Devices the host refused at the hand-over, named in the result; the rest counted.
constexpr int kRefusalsNamed = 200;

QString General(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

// The template as a new file at `target` (replacing one the dialog asked
// about), owner-writable, dated now. The birth time cannot be set on Linux
// file systems: it stays as the system makes it.
bool CopyTemplate(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.exists() || !in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return false;
    // Qt 5's commit() does not see a buffered write that failed: the flush
    // is checked first, and any error leaves the older file as it was.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    if (out.write(bytes) != bytes.size() || !out.flush() || out.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit())
        return false;
    QFile copy(target);
    if (!copy.setPermissions(copy.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (!copy.open(QIODevice::ReadWrite))
        return false;
    const QDateTime now = QDateTime::currentDateTime();
    return copy.setFileTime(now, QFileDevice::FileModificationTime) && copy.setFileTime(now, QFileDevice::FileAccessTime);
}

QString WithTotal(const QString& messages, const char* totalLabel, int total)
{
    const QString total_ = General(totalLabel) + QString::number(total);
    return messages.isEmpty() ? total_ : messages + QLatin1String(kLineBreak) + total_;
}

} // namespace

// --- the choice ---------------------------------------------------------------------

void DialManager::OnBtnImport()
{
    RunWithButtonsDisabled(this, closing, OperationButtons(), [this] {
        CImportChoiceDlg dialog;   // no parent: for this use only
        QPointer<DialManager> self(this);
        if (dialog.exec() != QDialog::Accepted || !self)
            return;
        switch (dialog.choice) {
        case CImportChoiceDlg::ChoiceCreateTemplate: CreateImportTemplate(); break;
        case CImportChoiceDlg::ChoiceImportQuillor: ImportVIConfig(); break;
        case CImportChoiceDlg::ChoiceImportBrio: ImportVIConfigBrio(); break;
        default: break;
        }
    });
}

void DialManager::CreateImportTemplate()
{
    QPointer<DialManager> self(this);
    const QString target = FileChooser::GetSaveFileName(this, tr("Save as..."), tr(kStartName), tr(kFilter));
    if (!self || target.isEmpty())
        return;
    if (!CopyTemplate(QSystem::GetInstance()->importTemplatePath, target)) {
        KxGUI::KxMessageBox::ShowInformation(this, General("Prompt"), tr("Create template file failed."),
                                             KxGUI::KxMessageBox::Notice);
        return;
    }
    KxGUI::KxMessageNotify::GetInstance()->AddFileNotification(tr("It's successful to create."), target);
}

// --- the import ---------------------------------------------------------------------

void DialManager::ImportVIConfig()
{
    ImportWorkbook(false);
}

void DialManager::ImportVIConfigBrio()
{
    ImportWorkbook(true);
}

void DialManager::ImportWorkbook(bool brio)
{
    importPool.clear();
    QPointer<DialManager> self(this);
    const QString path =
        FileChooser::GetOpenFileName(this, brio ? tr("Select a File") : tr("Select File"), tr(kStartName), tr(kFilter));
    if (!self)
        return;
    if (path.isEmpty()) {
        ui->btnImport->setEnabled(true);
        return;
    }
    // The drop rules compare with every listed number: a list read in part
    // is read again, and without it nothing is imported.
    if (!m_listComplete)
        LoadDialTable();
    if (!m_listComplete) {
        ui->btnImport->setEnabled(true);
        return;
    }
    ui->btnImport->setEnabled(false);
    // Nothing of an earlier import is reported again.
    m_importer->ClearErrorMsg();
    if (brio)
        m_importer->InnerImportVIConfigBrio(path);
    else
        m_importer->InnerImportVIConfig(path);
    std::vector<CorvModel::VIDevNumInfo> parsed;
    m_importer->GetVec(parsed);
    if (parsed.empty()) {
        ui->btnImport->setEnabled(true);
        const QString messages = m_importer->GetErrorMsg();
        m_importer->ClearErrorMsg();
        if (!messages.isEmpty())
            ShowImportResult(WithTotal(messages, QT_TRANSLATE_NOOP("QObject", "Total Import VIConfig:"), 0));
        return;
    }

    ImportDropRules::Result kept;
    {
        zel::DMutexGuard lock(listMutex);
        kept = ImportDropRules::Apply(numberList.Entries(), parsed);
    }
    for (const std::string& number : kept.existingNumbers)
        m_importer->AddErrorMsg(tr("SIP number: %1 already exists").arg(FromStd(number)));
    const int accepted = int(kept.accepted.size());
    if (accepted == 0) {
        ui->btnImport->setEnabled(true);
        const QString messages = m_importer->GetErrorMsg();
        m_importer->ClearErrorMsg();
        ShowImportResult(WithTotal(messages, QT_TRANSLATE_NOOP("QObject", "Total Import VIConfig:"), 0));
        return;
    }

    importPool.insert(importPool.end(), kept.accepted.begin(), kept.accepted.end());
    // The hand-over runs once, at the last of `accepted` turns of the event loop.
    for (int k = 1; k <= accepted; ++k) {
        if (k == accepted)
            emit sgnImportExcelFinished();
        QCoreApplication::processEvents();
        if (!self)
            return;
    }
    ui->btnImport->setEnabled(true);
    const QString messages = m_importer->GetErrorMsg();
    m_importer->ClearErrorMsg();
    if (!messages.isEmpty())
        ShowImportResult(WithTotal(messages, QT_TRANSLATE_NOOP("QObject", "Total Import Device Number:"),
                                   accepted - importRefused));
}

void DialManager::ShowImportResult(const QString& text)
{
    // Made on the heap: the page may go, with its children, while it runs.
    QPointer<SystemCommon::VariableOptionsSelectionBox> box = new SystemCommon::VariableOptionsSelectionBox(this);
    box->SetTitle(tr("Prompt"));
    box->SetTipText(text);
    box->SetFullTip(text);
    box->SetButtonText(tr("Copy Details"), QString());
    const int answer = box->exec();
    if (!box)
        return;
    delete box;
    if (answer == SystemCommon::VariableOptionsSelectionBox::FirstButton)
        QGuiApplication::clipboard()->setText(text);
}

// --- the hand-over and what the host reports back -------------------------------------

void DialManager::slotImportExcelFinished()
{
    m_dialRegister->SetDialDevNumInfo(importPool);
    importRefused = 0;
    if (!importPool.empty()) {
        importing = true;
        importTotal = int(importPool.size());
        ShowProgressBar();
    }
    // Without a device manager nothing comes back: the watchdog ends the progress.
    QStringList refused;
    if (CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager) {
        for (const CorvModel::VIDevNumInfo& e : importPool) {
            if (e.importRejected)
                continue;
            if (devices->AddDevice(kAddDeviceKind, e.name, e.ip, e.port, e.loginUser, e.loginPassword, e.addFlag1,
                                   e.addFlag2) < 0)
                refused << tr("%1 (%2)").arg(FromStd(e.name), FromStd(e.ip));
        }
    }
    importPool.clear();
    if (refused.isEmpty())
        return;
    // A device the host does not add is never reported: the progress counts
    // only the others, and the result names the refused ones.
    importRefused = refused.size();
    QStringList named = refused.mid(0, kRefusalsNamed);
    if (refused.size() > kRefusalsNamed)
        named << tr("%1 more").arg(refused.size() - kRefusalsNamed);
    m_importer->AddErrorMsg(tr("Not added by the host: %1").arg(named.join(QStringLiteral(", "))));
    DM_IMPORT_LOG("%d devices not added by the host", importRefused);
    importTotal -= importRefused;
    if (importing && importTotal <= 0)
        EndImportProgress();
}

void DialManager::slotInsertDialTable(std::vector<CorvModel::VIDevNumInfo> tempImportDevNumInfoPool)
{
    std::vector<CorvModel::tagVIParkInfo> parks;
    const bool parkRead = CorvModel::VIParkDataManagerEx::GetInstance(m_organizationLevel)->GetAllPark(parks) == 0;
    if (!parkRead)
        StoreReadNotice::Tell("DialManager", "VIntercomConfigUI::DialManager::slotInsertDialTable", "GetAllPark");
    CorvModel::tagVIParkInfo park = parks.empty() ? CorvModel::tagVIParkInfo() : parks.front();
    DevicePlacement placement = DevicePlacement::ForHost();
    {
        zel::DMutexGuard lock(listMutex);
        // Only the rows that change: a report never rebuilds the table.
        for (CorvModel::VIDevNumInfo& reported : tempImportDevNumInfoPool) {
            const QVector<int> same = numberList.IndexesOfAddress(reported.ip, reported.port);
            if (!same.isEmpty()) {
                numberList.Replace(same.first(), reported);
                UpdateRow(same.first(), reported);
                continue;
            }
            numberList.Append(reported);
            AppendRow(reported);
            if (parkRead)
                PlaceReported(placement, park.id, reported);
            else
                m_unplaced << tr("%1 (%2): %3")
                                  .arg(FromStd(reported.name), FromStd(reported.ip),
                                       tr("the organization could not be read from the store"));
        }
    }
    RenumberRows();
    NotifyUnplaced();
    if (!importing)
        return;

    importDone += int(tempImportDevNumInfoPool.size());
    m_progressBar->setValue(importDone * 100 / importTotal);
    m_progressBar->repaint();
    watchdog.stop();
    watchdog.start(kImportWatchdogMs);
    if (importDone != importTotal)
        return;
    // Idle before the box: reports that come while it runs move no progress.
    EndImportProgress();
    KxGUI::KxMessageBox::ShowInformation(this, General("Prompt"), General("It's successful to import videointercom config."),
                                         KxGUI::KxMessageBox::Notice);
}

void DialManager::EndImportProgress()
{
    watchdog.stop();
    m_progressBar->hide();
    importing = false;
    importTotal = 0;
    importDone = 0;
}

void DialManager::HandleImportDeviceOrganization(CorvModel::tagVIParkInfo& park, CorvModel::VIDevNumInfo& entry)
{
    DevicePlacement placement = DevicePlacement::ForHost();
    PlaceReported(placement, park.id, entry);
    NotifyUnplaced();
}

void DialManager::PlaceReported(DevicePlacement& placement, int64_t parkId, const CorvModel::VIDevNumInfo& entry)
{
    const DevicePlacement::Outcome outcome = placement.Place(parkId, entry);
    switch (outcome.status) {
    case DevicePlacement::Refused:
        m_unplaced << tr("%1 (%2): %3").arg(FromStd(entry.name), FromStd(entry.ip), outcome.reason);
        break;
    case DevicePlacement::RoomFailed:
        Notify(tr("Failed to add room number"));
        break;
    case DevicePlacement::Placed:
    case DevicePlacement::NotPlaced:
        break;
    }
}

void DialManager::NotifyUnplaced()
{
    if (m_unplaced.isEmpty())
        return;
    QStringList named = m_unplaced.mid(0, kUnplacedNamed);
    if (m_unplaced.size() > kUnplacedNamed)
        named << tr("%1 more").arg(m_unplaced.size() - kUnplacedNamed);
    Notify(tr("Not placed in the organization: %1").arg(named.join(QStringLiteral("; "))));
    m_unplaced.clear();
}

} // namespace VIntercomConfigUI
