#include "BuildingManager.h"

#include "BuildingManagerConstants.h"
#include "DialRecordMerge.h"
#include "ModuleConstants.h"
#include "PagedTable.h"
#include "RoomRows.h"
#include "StdText.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QVector>
#include <QElapsedTimer>
#include <QPointer>

#include <algorithm>

// The row buttons and the deletes.

#define BM_DELETE_LOG(func, ...) \
    zel::DPrintLog::instance()->Log("BuildingManager", __LINE__, "VIntercomConfigUI::BuildingManager::" func, "", 4, \
                                    __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {
// A long deletion lets the window breathe every kYieldIntervalMs. The rows of
// the rooms deleted so far leave the table at a breath at most this often
// (every breath would redraw the table each time).
constexpr int kRowsIntervalMs = 150;
} // namespace

// --- row buttons -----------------------------------------------------------------------

void BuildingManager::OnOperateBtnClicked(QModelIndex miItem, KxGUI::struTreeViewData::KxItemDataRole enumItemRole)
{
    const int index = m_table->RecordIndexAt(miItem);
    if (index < 0)
        return;
    switch (int(enumItemRole)) {
    case PixmapButtonRoleOf(RoomButtonModify): {
        m_editRoomId = m_rows->Contains(index) ? m_rows->At(index).roomId : -1;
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

bool BuildingManager::ConfirmDelete()
{
    return KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"),
                                                KxGUI::KxMessageBox::OkCancel) == KxGUI::KxMessageBox::Ok;
}

void BuildingManager::DeleteRoomFromRow(int index)
{
    if (!m_rows->Contains(index))
        return;
    const int roomId = m_rows->At(index).roomId;
    // The box runs an event loop: the room is found again by its id
    // afterwards, and the host may delete the page meanwhile.
    QPointer<BuildingManager> self(this);
    if (!ConfirmDelete() || !self)
        return;
    QString notice;
    const int now = CacheIndexOfRoom(roomId, index);
    if (now >= 0) {
        const CorvModel::VIRoomNumInfo entry = m_rows->At(now);
        if (RoomHasBoundDevice(entry.roomId))
            notice = tr("Room has bind to KRU,cannot delete.") + FromStd(entry.roomNumber);
        else if (!DeleteRoomAt(now))
            notice = tr("The room %1 could not be deleted.").arg(FromStd(entry.roomNumber));
    }
    RenumberRows();
    if (!notice.isEmpty())
        ShowPrompt(notice);   // last: the page may be gone when it returns
}

// --- deleting the checked rooms ---------------------------------------------------------

void BuildingManager::OnBtnDelClicked()
{
    // Ids, not rows: the rows may move while the box or a breathing pause runs.
    const QVector<int> rows = m_rows->CheckedIndexes();
    QVector<int> roomIds;
    for (int row : rows)
        roomIds.append(m_rows->At(row).roomId);
    if (roomIds.isEmpty()) {
        ShowPrompt(tr("Please select at least one room."));
        return;
    }
    QPointer<BuildingManager> self(this);   // the host may delete the page in any event loop below
    if (!ConfirmDelete() || !self)
        return;

    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(true);
    CheckedDelete outcome;
    const bool stayed = DeleteRooms(roomIds, rows, &outcome);
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
    if (!stayed)
        return;
    BM_DELETE_LOG("OnBtnDelClicked", "Deleted rooms:%d of %d", outcome.deleted, int(roomIds.size()));
    RenumberRows();
    m_table->ClearHeaderTick();
    ApplyBatchAddRule();
    // The notices come last: the host may delete the page while one is open.
    if (outcome.anyBound)
        ShowPrompt(tr("Room has bind to KRU,cannot delete."));
    if (self && !outcome.failed.isEmpty())
        ShowPrompt(tr("The room %1 could not be deleted.").arg(outcome.failed.join(QStringLiteral(", "))));
}

// Deletes the rooms that are still listed and bound to no device. The rows
// and cache entries of the rooms the store deleted leave together
// (RoomRows::EraseAll) at a breath, at most every kRowsIntervalMs, and at the
// end; until then rows and cache still hold them, in step. False when the
// page went away during a breath.
bool BuildingManager::DeleteRooms(const QVector<int>& roomIds, const QVector<int>& rows, CheckedDelete* outcome)
{
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    QPointer<BuildingManager> self(this);
    struct Deleted
    {
        int roomId;
        int index;   // where it was; found again by id when a reload moved it
    };
    QVector<Deleted> pending;
    int removed = 0;   // entries erased so far: row - removed is where a room is now
    int sinceBreath = 0;   // rooms handled since the last breath
    QElapsedTimer breath, sinceRows;
    breath.start();
    sinceRows.start();
    auto flush = [&] {
        QVector<int> indexes;
        indexes.reserve(pending.size());
        for (const Deleted& d : pending) {
            const int index = m_rows->IndexOf(d.roomId, d.index);
            if (index >= 0)
                indexes.append(index);
        }
        std::sort(indexes.begin(), indexes.end());
        m_rows->EraseAll(indexes);
        removed += indexes.size();
        pending.clear();
        sinceRows.restart();
    };
    for (int k = 0; k < roomIds.size(); ++k) {
        const int roomId = roomIds[k];
        // By time, not by count: on a loaded machine each room takes longer.
        if (sinceBreath > 0 && breath.elapsed() >= kYieldIntervalMs) {
            if (sinceRows.elapsed() >= kRowsIntervalMs)
                flush();
            QCoreApplication::processEvents();
            if (!self)
                return false;
            sinceBreath = 0;
            breath.restart();
        }
        ++sinceBreath;
        const int index = m_rows->IndexOf(roomId, rows[k] - removed);
        if (index < 0)
            continue;   // gone meanwhile
        const CorvModel::VIRoomNumInfo& entry = m_rows->At(index);
        if (RoomHasBoundDevice(entry.roomId)) {
            outcome->anyBound = true;
            continue;
        }
        if (!store->DeleteOneRoom(entry.roomId)) {
            BM_DELETE_LOG("OnBtnDelClicked", "Delete room failed:%d", entry.roomId);
            outcome->failed.append(FromStd(entry.roomNumber));
            continue;
        }
        ++outcome->deleted;
        pending.append({roomId, index});
    }
    flush();
    return true;
}

// Removes the rows of every unbound room from the table (not from the store);
// their cache entries go with them, so rows and cache stay in step.
void BuildingManager::OnBtnDelClickedEx()
{
    bool anyBound = false;
    QVector<int> unbound;
    for (int i = 0; i < m_rows->Size(); ++i) {
        if (RoomHasBoundDevice(m_rows->At(i).roomId))
            anyBound = true;
        else
            unbound.append(i);
    }
    m_rows->EraseAll(unbound);
    RenumberRows();
    ApplyBatchAddRule();
    if (anyBound)
        ShowPrompt(tr("Room has bind to KRU,cannot delete."));
}

std::vector<CorvModel::VIDevNumInfo> BuildingManager::mergeMap(std::vector<CorvModel::VIDevNumInfo> mapSrc,
                                                               std::vector<CorvModel::VIDevNumInfo>& mapDst)
{
    MergeByAddress(mapSrc, mapDst);
    return mapDst;
}

// The cache always follows the source rows (the proxy never sorts), so there
// is nothing to reorder; reordering the cache to the filtered rows would
// break the link between a row's number and its entry.
void BuildingManager::AdjustingMemoryData() {}

} // namespace VIntercomConfigUI
