#include "DialManager.h"

#include "DialManagerConstants.h"
#include "DialNumberHost.h"
#include "DialNumberRows.h"
#include "DialRecordMerge.h"
#include "ElapsedYield.h"
#include "ModuleConstants.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "StoredNumbers.h"
#include "corvlogic/IDeviceManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QPointer>

// The row buttons, the row delete and the delete of checked rows.

namespace VIntercomConfigUI {

namespace {

constexpr int kAnswerOk = KxGUI::KxMessageBox::Ok;
constexpr int kPromptConfirm = KxGUI::KxMessageBox::OkCancel;
constexpr int kPromptNotice = KxGUI::KxMessageBox::Notice;

void Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

// Centred on the page that waits, not on the whole window.
void ShowProgress(bool on, QWidget* page = nullptr)
{
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(on, page);
}

} // namespace

// --- the row buttons -----------------------------------------------------------------------

void DialManager::OnOperateBtnClicked(QModelIndex miItem, KxGUI::struTreeViewData::KxItemDataRole enumItemRole)
{
    const int index = m_table->RecordIndexAt(miItem);
    {
        zel::DMutexGuard lock(listMutex);
        if (!m_rows->IsIndex(index))
            return;
    }
    switch (PixmapButtonOfRole(enumItemRole)) {
    case DialButtonModify:
        EditRow(index);
        break;
    case DialButtonDelete:
        DeleteRowWithConfirmation(index);
        break;
    case DialButtonSynchro:
        SynchroMailList(index, true);
        break;
    default:
        break;
    }
}

void DialManager::DeleteRowWithConfirmation(int index)
{
    CorvModel::VIDevNumInfo entry;
    if (!EntryAt(index, &entry) || RefusedInTalk(entry.devId))
        return;
    // The box runs an event loop: the entry is found again afterwards, and the
    // host may delete the page meanwhile. No guard of the list lives across it.
    QPointer<DialManager> self(this);
    if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"), kPromptConfirm) !=
            kAnswerOk ||
        !self)
        return;
    zel::DMutexGuard lock(listMutex);
    const int now = m_rows->Find(DialNumberList::KeyOf(entry), index);
    if (now < 0)
        return;   // gone meanwhile
    if (!DeleteDevNum(now)) {
        Notify(tr("The number %1 could not be deleted.").arg(FromStd(entry.sipNumber)));
        return;
    }
    RenumberRows();
}

// --- deleting the checked rows ---------------------------------------------------------------

bool DialManager::CheckedEntries(QVector<DialNumberList::Key>* keys, QVector<int>* rows)
{
    zel::DMutexGuard lock(listMutex);
    for (int r : m_rows->CheckedIndexes()) {
        const CorvModel::VIDevNumInfo& entry = m_rows->At(r);
        if (IsDeviceInTalk(entry.devId)) {
            tagDeviceInfo info;
            if (PluginApiTable::deviceManager->GetDeviceInfo(entry.devId, info) != 0)
                info.name = entry.name;
            Notify(tr("Device %1 is performing an intercom service, and the operation cannot be performed")
                       .arg(FromStd(info.name)));
            return false;
        }
        keys->append(DialNumberList::KeyOf(entry));
        rows->append(r);
    }
    return true;
}

void DialManager::OnBtnDelClicked()
{
    // Keys, not rows: the rows may move while the box or a yield runs.
    QVector<DialNumberList::Key> keys;
    QVector<int> rows;
    if (!CheckedEntries(&keys, &rows))
        return;
    if (keys.isEmpty() || m_table->Source()->rowCount() == 0) {
        KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("You must select an item at least!"), kPromptNotice);
        return;
    }
    QPointer<DialManager> self(this);   // the host may delete the page in any event loop below
    if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"), kPromptConfirm) !=
            kAnswerOk ||
        !self)
        return;

    ShowProgress(true, this);
    // The host forgets each number at once; the entries and rows deleted
    // since the last yield go together before the next one (the list and the
    // table in one pass each), while no event runs between them.
    QVector<int> pending;
    int removed = 0;
    int deleted = 0;
    QStringList refused;   // numbers whose records the store kept: they stay listed
    StoredNumbers stored(m_dataManager);
    auto flush = [&] {
        removed += pending.size();
        m_rows->EraseAll(pending);
        pending.clear();
    };
    ElapsedYield yield(kDialYieldIntervalMs);
    for (int k = 0; k < keys.size(); ++k) {
        {
            zel::DMutexGuard lock(listMutex);
            int i = m_rows->Find(keys[k], rows[k] - removed);
            if (i >= 0 && !pending.isEmpty() && i <= pending.last()) {
                // Found before an entry already deleted: keep `pending` ascending.
                flush();
                i = m_rows->Find(keys[k], rows[k] - removed);
            }
            if (i < 0)
                continue;   // gone meanwhile
            if (!m_host->DeleteEverywhere(m_rows->At(i), &stored)) {
                refused << FromStd(m_rows->At(i).sipNumber);
                continue;
            }
            pending.append(i);
            ++deleted;
            if (!yield.Due())
                continue;
            flush();
        }
        QCoreApplication::processEvents();
        if (!self) {
            ShowProgress(false);
            return;
        }
    }
    {
        zel::DMutexGuard lock(listMutex);
        flush();
    }
    zel::DPrintLog::instance()->Log("DialManager", __LINE__, "VIntercomConfigUI::DialManager::OnBtnDelClicked", "",
                                    zel::DLOG_LEVEL_NORMAL, "Deleted numbers:%d of %d", deleted, int(keys.size()));
    RenumberRows();
    ShowProgress(false);
    m_table->ClearHeaderTick();
    if (!refused.isEmpty())
        Notify(tr("The number %1 could not be deleted.").arg(refused.join(QStringLiteral(", "))));
}

// Takes every row out of the table (not out of the host), unless a device is
// in a call; the list follows, so rows and entries stay in step.
void DialManager::OnBtnDelClickedEx()
{
    {
        zel::DMutexGuard lock(listMutex);
        QVector<int> all;
        all.reserve(m_rows->Size());
        for (int i = 0; i < m_rows->Size(); ++i) {
            if (IsDeviceInTalk(m_rows->At(i).devId))
                return;
            all.append(i);
        }
        m_rows->EraseAll(all);
    }
    RenumberRows();
}

std::vector<CorvModel::VIDevNumInfo> DialManager::mergeMap(std::vector<CorvModel::VIDevNumInfo> mapSrc,
                                                           std::vector<CorvModel::VIDevNumInfo>& mapDst)
{
    zel::DMutexGuard lock(listMutex);
    MergeByAddress(mapSrc, mapDst);
    return mapDst;
}

// The table was just built in list order and the sort-filter proxy never
// sorts, so there is nothing to reorder; moving entries without their rows
// would break the link between a row's "No." and its entry.
void DialManager::AdjustingMemoryData() {}

} // namespace VIntercomConfigUI
