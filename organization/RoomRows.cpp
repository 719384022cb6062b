/*
 * Answers the cells of the room table from a vector of entries and keeps that vector, an
 * id-to-index hash and the rows of the source model in step. Reset and Append store the entries
 * before the rows appear, while Erase and EraseAll take the rows away before the entries, so a row
 * asked for its cells finds its entry. Index repairs are put off: a change marks the first entry
 * that moved, and the next lookup by id renews the hash from there. A row that has to differ from
 * its entry is swapped for items cloned from prototypes.
 */
#include "RoomRows.h"

#include "BuildingManagerConstants.h"
#include "NumberedCheckModel.h"
#include "PagedTable.h"
#include "StdText.h"

#include "uicommon/CommonFun.h"

#include <QCoreApplication>
#include <QIcon>
#include <QStandardItem>

#include <algorithm>

namespace VIntercomConfigUI {

namespace {

using Roles = KxGUI::struTreeViewData;
constexpr int kStatusIconSide = 12;

// The page's texts, translated in its context.
QString PageText(const char* text)
{
    return QCoreApplication::translate("VIntercomConfigUI::BuildingManager", text);
}

// A text cell may be narrower than its text: its tooltip gives the whole.
void SetCellText(QStandardItem* item, const QString& text)
{
    item->setText(text);
    item->setToolTip(text);
}

} // namespace

// The looks come first because the prototypes copy them, and the model gets this object last, when
// the cells can be answered.
RoomRows::RoomRows(PagedTable* table) : m_table(table)
{
    LoadLooks();
    BuildPrototypes();
    m_table->Source()->SetRowCells(this);
}

RoomRows::~RoomRows()
{
    // Takes this object back from the model, so the table has to outlive it.
    m_table->Source()->SetRowCells(nullptr);
}

void RoomRows::LoadLooks()
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    m_modifyPixmaps = PagedTable::CutStrip(skin + "Modify.png", 18);
    m_deletePixmaps = PagedTable::CutStrip(skin + "delete.png", 18);
    m_syncPixmaps = PagedTable::CutStrip(skin + "password_sync.png", 20);
    const QPixmap states(skin + "OnlineState.png");
    for (int i = 0; i < 3; ++i)
        m_statusIcons[i] = states.isNull() ? QPixmap()
                                           : states.copy(i * kStatusIconSide, 0, kStatusIconSide, kStatusIconSide);
    m_tipModify = PageText("Modify");
    m_tipDelete = PageText("Delete");
    m_tipSync = PageText("Synchronize room password");

    // By StatusLook: the text and the cell of "OnlineState.png".
    m_statusTexts[CorvModel::EM_DOWN_ISSUING] = PageText("Issuing");
    m_statusTexts[CorvModel::EM_DOWN_NOT_ISSUED] = PageText("Not Issued");
    m_statusTexts[CorvModel::EM_DOWN_ISSUED] = PageText("Issued");
    m_statusTexts[CorvModel::EM_DOWN_FAILED] = PageText("Issue failed");
    // Issuing and Not Issued share the middle cell; Issued takes the first and a failed issue the
    // third.
    m_statusIconOf[CorvModel::EM_DOWN_ISSUING] = QIcon(m_statusIcons[1]);
    m_statusIconOf[CorvModel::EM_DOWN_NOT_ISSUED] = QIcon(m_statusIcons[1]);
    m_statusIconOf[CorvModel::EM_DOWN_ISSUED] = QIcon(m_statusIcons[0]);
    m_statusIconOf[CorvModel::EM_DOWN_FAILED] = QIcon(m_statusIcons[2]);
}

void RoomRows::SetRowButtons(QStandardItem* item) const
{
    PagedTable::SetButton(item, RoomButtonModify, m_modifyPixmaps, m_tipModify);
    PagedTable::SetButton(item, RoomButtonDelete, m_deletePixmaps, m_tipDelete);
    PagedTable::SetButton(item, RoomButtonSync, m_syncPixmaps, m_tipSync);
}

// Turns any stored status into an index for the arrays of four: one outside the enum's range, say
// 7, reads as Not Issued instead of running past their end.
int RoomRows::StatusLook(int downStatus)
{
    return downStatus >= CorvModel::EM_DOWN_ISSUING && downStatus <= CorvModel::EM_DOWN_FAILED
               ? downStatus
               : CorvModel::EM_DOWN_NOT_ISSUED;
}

// Details follow the text in brackets without a space: "Issue failed" with "timeout" gives "Issue
// failed(timeout)".
QString RoomRows::StatusText(int downStatus, const std::string& errorDetails) const
{
    const QString& text = m_statusTexts[StatusLook(downStatus)];
    if (errorDetails.empty())
        return text;
    return text + QLatin1Char('(') + FromStd(errorDetails) + QLatin1Char(')');
}

void RoomRows::SetStatusCell(QStandardItem* item, int downStatus, const std::string& errorDetails) const
{
    SetCellText(item, StatusText(downStatus, errorDetails));
    item->setData(m_statusIconOf[StatusLook(downStatus)], Qt::DecorationRole);
}

void RoomRows::BuildPrototypes()
{
    m_plainProto.reset(new QStandardItem);
    m_plainProto->setEditable(false);
    // Clones keep the flags, so the prototypes below are read-only too; this one is checkable as
    // well, which CellFlags passes on to listed rows.
    m_noProto.reset(m_plainProto->clone());
    m_noProto->setCheckable(true);
    m_opProto.reset(m_plainProto->clone());
    SetRowButtons(m_opProto.get());
    // A prototype's place has to equal its status value, since MakeRowItems picks it by
    // StatusLook.
    const int statuses[4] = {CorvModel::EM_DOWN_ISSUING, CorvModel::EM_DOWN_NOT_ISSUED, CorvModel::EM_DOWN_ISSUED,
                             CorvModel::EM_DOWN_FAILED};
    for (int i = 0; i < 4; ++i) {
        m_statusProto[i].reset(m_plainProto->clone());
        SetStatusCell(m_statusProto[i].get(), statuses[i], std::string());
    }
}

QList<QStandardItem*> RoomRows::MakeRowItems(const CorvModel::VIRoomNumInfo& entry) const
{
    // "No." and the check state come from the model (NumberedCheckModel).
    QStandardItem* no = m_noProto->clone();
    no->setData(entry.roomId, Roles::RowIdRole);
    QStandardItem* name = m_plainProto->clone();
    SetCellText(name, FromStd(entry.roomName));
    QStandardItem* number = m_plainProto->clone();
    SetCellText(number, FromStd(entry.roomNumber));
    QStandardItem* organization = m_plainProto->clone();
    SetCellText(organization, FromStd(entry.organization));
    QStandardItem* status = m_statusProto[StatusLook(entry.downStatus)]->clone();
    // The clone already shows the bare status, so only an entry with details needs its text made
    // anew.
    if (!entry.errorDetails.empty())
        SetStatusCell(status, entry.downStatus, entry.errorDetails);
    return {no, name, number, organization, status, m_opProto->clone()};
}

// --- the cells of listed rows ------------------------------------------------------

QVariant RoomRows::CellData(int row, int column, int role) const
{
    if (!Contains(row))
        return QVariant();
    const CorvModel::VIRoomNumInfo& entry = m_entries[size_t(row)];
    // The tooltip of a text cell is its text (a cell may cut it).
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ToolTipRole;
    switch (column) {
    case RoomColNo:
        return role == Roles::RowIdRole ? QVariant(entry.roomId) : QVariant();
    case RoomColName:
        return text ? QVariant(FromStd(entry.roomName)) : QVariant();
    case RoomColNumber:
        return text ? QVariant(FromStd(entry.roomNumber)) : QVariant();
    case RoomColOrganization:
        return text ? QVariant(FromStd(entry.organization)) : QVariant();
    case RoomColStatus:
        if (text)
            return StatusText(entry.downStatus, entry.errorDetails);
        return role == Qt::DecorationRole ? m_statusIconOf[StatusLook(entry.downStatus)] : QVariant();
    case RoomColOperation:
        return m_opProto->data(role);
    default:
        return QVariant();
    }
}

Qt::ItemFlags RoomRows::CellFlags(int column) const
{
    return column == RoomColNo ? m_noProto->flags() : m_plainProto->flags();
}

// The id is left out because a row keeps its own, and statuses count as the same when they look
// the same.
bool RoomRows::ShowsSame(const CorvModel::VIRoomNumInfo& a, const CorvModel::VIRoomNumInfo& b)
{
    return a.roomName == b.roomName && a.roomNumber == b.roomNumber && a.organization == b.organization &&
           StatusLook(a.downStatus) == StatusLook(b.downStatus) && a.errorDetails == b.errorDetails;
}

// --- lookups ------------------------------------------------------------------

int RoomRows::IndexOf(int roomId, int hint) const
{
    // A right hint is answered from the entry itself, even while the hash is out of date.
    if (Contains(hint) && m_entries[size_t(hint)].roomId == roomId)
        return hint;
    RefreshIndex();
    const int index = m_index.value(roomId, -1);
    // A hash hit counts only if the entry at that place carries the id.
    return Contains(index) && m_entries[size_t(index)].roomId == roomId ? index : -1;
}

void RoomRows::RefreshIndex() const
{
    if (m_staleFrom < 0)
        return;
    // Inserting overwrites the old place. After erasing entry 2 of five, only the new entries 2
    // and 3 are written again; should an id occur twice among them, the later entry wins.
    for (size_t i = size_t(m_staleFrom); i < m_entries.size(); ++i)
        m_index.insert(m_entries[i].roomId, int(i));
    m_staleFrom = -1;
}

QVector<int> RoomRows::CheckedIndexes() const
{
    return m_table->Source()->CheckedRows(Size());
}

void RoomRows::IndexFrom(int first)
{
    first = std::max(first, 0);
    // Only the lowest mark is kept: with 7 pending, a change at 3 lowers it to 3, and one at 5
    // then leaves it.
    if (m_staleFrom < 0 || first < m_staleFrom)
        m_staleFrom = first;
}

// --- entries and rows ------------------------------------------------------------

void RoomRows::Reset(std::vector<CorvModel::VIRoomNumInfo> entries)
{
    m_table->BeginFill();
    // The entries have to be in place before the listed rows are appended, as those rows are
    // answered from them.
    m_entries = std::move(entries);
    m_index.clear();
    m_index.reserve(Size());
    m_staleFrom = -1;
    m_table->Source()->AppendListedRows(Size());
    IndexFrom(0);
    m_table->EndFill();
}

void RoomRows::Append(const CorvModel::VIRoomNumInfo& entry)
{
    m_entries.push_back(entry);
    m_index.insert(entry.roomId, Size() - 1);
    m_table->Source()->AppendListedRows(1);
}

void RoomRows::Replace(int index, const CorvModel::VIRoomNumInfo& entry)
{
    if (!Contains(index))
        return;
    if (m_entries[size_t(index)].roomId != entry.roomId) {
        m_index.remove(m_entries[size_t(index)].roomId);
        m_index.insert(entry.roomId, index);
    }
    // Stored before UpdateRow, so a listed row compares equal to its entry and is merely announced
    // instead of being given items.
    m_entries[size_t(index)] = entry;
    UpdateRow(index, entry);
}

void RoomRows::SetStatus(int roomId, const std::string& roomNumber, int status, const std::string& details)
{
    const int index = IndexOf(roomId);
    if (index < 0)
        return;
    CorvModel::VIRoomNumInfo& entry = m_entries[size_t(index)];
    // A status for a room whose number differs is dropped, and an unchanged one does not redraw
    // the row.
    if (entry.roomNumber != roomNumber || (entry.downStatus == status && entry.errorDetails == details))
        return;
    entry.downStatus = status;
    entry.errorDetails = details;
    UpdateRow(index, entry);
}

void RoomRows::Erase(int index)
{
    if (!Contains(index))
        return;
    // The row goes while its entry still exists; after the erase, the entries behind it sit one
    // place lower and are marked for a new index.
    RemoveRow(index);
    m_index.remove(m_entries[size_t(index)].roomId);
    m_entries.erase(m_entries.begin() + index);
    IndexFrom(index);
}

void RoomRows::EraseAll(const QVector<int>& indexes)
{
    if (indexes.isEmpty())
        return;
    // Rows first: while they go, the rows above each run still show their entries.
    m_table->RemoveSourceRows(indexes);
    // w is the next place to fill and p the next index to drop. Dropping 1 and 3 of five entries
    // moves entry 2 to place 1 and entry 4 to place 2, leaving three. The indexes must rise
    // strictly: a repeated one would hold p back, and the later ones would stay.
    size_t w = size_t(indexes.first());
    int p = 0;
    for (size_t i = w; i < m_entries.size(); ++i) {
        if (p < indexes.size() && int(i) == indexes[p]) {
            m_index.remove(m_entries[i].roomId);
            ++p;
            continue;
        }
        if (w != i)
            m_entries[w] = std::move(m_entries[i]);
        ++w;
    }
    m_entries.resize(w);
    IndexFrom(indexes.first());
}

// Forgets the entries and the hash only; the source model's rows are not touched here.
void RoomRows::Clear()
{
    m_entries.clear();
    m_index.clear();
    m_staleFrom = -1;
}

void RoomRows::AppendRow(const CorvModel::VIRoomNumInfo& entry)
{
    m_table->Source()->appendRow(MakeRowItems(entry));
}

void RoomRows::UpdateRow(int row, const CorvModel::VIRoomNumInfo& entry)
{
    NumberedCheckModel* source = m_table->Source();
    if (row < 0 || row >= source->rowCount())
        return;
    // A listed row has no items to write to: it is either announced, when its entry already shows
    // the same, or swapped for items of its own.
    if (source->IsListed(row, RoomColName)) {
        if (!Contains(row) || !ShowsSame(m_entries[size_t(row)], entry)) {
            GiveRowItems(row, entry);
            return;
        }
        source->AnnounceRow(row, RoomColName);
        return;
    }
    QList<QStandardItem*> items;
    for (int c = 0; c < RoomColumnCount; ++c)
        items.append(source->item(row, c));
    // Tested before the first cell is written, so a row lacking an item is left as it was.
    if (items.contains(nullptr))
        return;
    SetCellText(items[RoomColName], FromStd(entry.roomName));
    SetCellText(items[RoomColNumber], FromStd(entry.roomNumber));
    SetCellText(items[RoomColOrganization], FromStd(entry.organization));
    SetStatusCell(items[RoomColStatus], entry.downStatus, entry.errorDetails);
    SetRowButtons(items[RoomColOperation]);
}

void RoomRows::GiveRowItems(int row, const CorvModel::VIRoomNumInfo& entry)
{
    NumberedCheckModel* source = m_table->Source();
    // The row keeps the id and check state it had, both read before the listed row is removed.
    const Qt::CheckState check = source->CheckState(row);
    CorvModel::VIRoomNumInfo shown = entry;
    shown.roomId = source->index(row, RoomColNo).data(Roles::RowIdRole).toInt();
    // The items' row goes in above the listed one, which then goes.
    source->insertRow(row, MakeRowItems(shown));
    source->removeRow(row + 1);
    if (check != Qt::Unchecked)
        source->setData(source->index(row, RoomColNo), int(check), Qt::CheckStateRole);
}

void RoomRows::RemoveRow(int row)
{
    m_table->RemoveSourceRow(row);
}

} // namespace VIntercomConfigUI
