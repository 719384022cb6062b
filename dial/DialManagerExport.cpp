#include "DialManager.h"

#include "DialNumberRows.h"
#include "FileChooser.h"
#include "NumberPlanExport.h"
#include "PageModal.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/QSystem.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

// "Export": the ticked entries into number-plan workbooks.

namespace VIntercomConfigUI {

namespace {

const char kSuffix[] = ".xlsx";
const char kStampFormat[] = "yyyy-MM-dd_hh_mm_ss";

// The suffix from the last "." on, exactly (".XLSX" is not one).
bool HasWorkbookSuffix(const QString& path)
{
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot >= 0 && path.mid(dot) == QLatin1String(kSuffix);
}

} // namespace

QVector<DialNumberList::Key> DialManager::CheckedKeys()
{
    zel::DMutexGuard lock(listMutex);
    QVector<DialNumberList::Key> keys;
    for (int r : m_rows->CheckedIndexes())
        keys.append(DialNumberList::KeyOf(m_rows->At(r)));
    return keys;
}

void DialManager::OnBtnExport()
{
    if (m_exporting)
        return;
    // What identifies the ticked entries, taken now: rows may move or go
    // while the save dialog and the export let events run.
    const QVector<DialNumberList::Key> keys = CheckedKeys();
    if (keys.isEmpty()) {
        KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("You must select an item at least!"),
                                             KxGUI::KxMessageBox::Notice);
        return;
    }
    QPointer<DialManager> self(this);
    m_exporting = true;
    RunWithButtonsDisabled(this, closing, OperationButtons(), [&] {
        // Qt's own save dialog adds no suffix: the proposed name carries it.
        const QString proposed = tr("Video Intercom number record") +
                                 QDateTime::currentDateTime().toString(QLatin1String(kStampFormat)) +
                                 QLatin1String(kSuffix);
        // The dialog would ask about the chosen file alone: the export asks
        // once about every file it would replace.
        const QString path =
            FileChooser::GetSaveFileName(this, tr("Save as..."), proposed, tr("EXCEL files (*.xlsx)"), false);
        if (!self || path.isEmpty() || !HasWorkbookSuffix(path))
            return;
        if (!ConfirmReplacing(path, keys.size()) || !self)
            return;
        ExportEntries(path, keys);
    });
    if (self)
        m_exporting = false;
}

bool DialManager::ConfirmReplacing(const QString& path, int entries)
{
    const int files = (entries + NumberPlanExport::kEntriesPerFile - 1) / NumberPlanExport::kEntriesPerFile;
    QStringList existing;
    for (int n = 0; n < files; ++n) {
        const QString file = n == 0 ? path : NumberPlanExport::FurtherFile(path, n);
        const QFileInfo info(file);
        if (info.exists() && !info.isDir())   // a folder is not replaced: the writer names it
            existing << QDir::toNativeSeparators(file);
    }
    if (existing.isEmpty())
        return true;
    const QString text =
        tr("These files already exist. Do you want to replace them?") + QLatin1Char('\n') + existing.join(QLatin1Char('\n'));
    return KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), text, KxGUI::KxMessageBox::OkCancel) ==
           KxGUI::KxMessageBox::Ok;
}

void DialManager::ExportDialTable(QString path, std::vector<int> rows)
{
    QVector<DialNumberList::Key> keys;
    {
        zel::DMutexGuard lock(listMutex);
        for (int i : rows)
            if (m_rows->IsIndex(i))
                keys.append(DialNumberList::KeyOf(m_rows->At(i)));
    }
    if (keys.isEmpty())
        return;
    ExportEntries(path, keys);
}

void DialManager::ExportEntries(const QString& path, const QVector<DialNumberList::Key>& keys)
{
    const QSystem* system = QSystem::GetInstance();
    NumberPlanExport exporter(system->buildingEnable != 0, system->unitEnable != 0, PluginApiTable::deviceManager);
    QPointer<DialManager> self(this);
    int next = 0;   // where the next entry is looked for first: the list keeps their order
    const auto entryAt = [this, &keys, &next](int i, CorvModel::VIDevNumInfo& entry) {
        zel::DMutexGuard lock(listMutex);
        const int at = m_rows->Find(keys[i], next);
        if (at < 0)
            return false;
        entry = m_rows->At(at);
        next = at + 1;
        return true;
    };
    // Between rows the page stays responsive; the host may delete it.
    const auto yield = [&self] {
        QCoreApplication::processEvents();
        return !self.isNull();
    };
    const NumberPlanExport::Result result = exporter.Write(path, keys.size(), entryAt, yield);
    if (!self)
        return;
    switch (result.status) {
    case NumberPlanExport::Written:
        KxGUI::KxMessageNotify::GetInstance()->AddFileNotification(tr("Export successfully!"), path);
        break;
    case NumberPlanExport::OpenFailed:
        zel::DPrintLog::instance()->Log("DialManager", __LINE__, "VIntercomConfigUI::DialManager::ExportDialTable", "",
                                        zel::DLOG_LEVEL_NORMAL, "The workbook %s cannot be opened: %s",
                                        ToStd(result.file).c_str(), ToStd(result.reason).c_str());
        KxGUI::KxMessageBox::ShowInformation(
            this, tr("Prompt"),
            tr("Failure to open,be sure to close file.") + QLatin1Char('\n') + QDir::toNativeSeparators(result.file) +
                (result.reason.isEmpty() ? QString() : QLatin1Char('\n') + result.reason),
            KxGUI::KxMessageBox::Notice);
        break;
    case NumberPlanExport::SaveFailed:
        KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Open excel file failed."),
                                             KxGUI::KxMessageBox::Notice);
        break;
    case NumberPlanExport::Nothing:
    case NumberPlanExport::Stopped:
        break;
    }
}

} // namespace VIntercomConfigUI
