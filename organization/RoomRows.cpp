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

} // namespace

RoomRows::RoomRows(PagedTable* table) : m_table(table)
{
    LoadLooks();
    BuildPrototypes();
}

RoomRows::~RoomRows() = default;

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
}

void RoomRows::SetRowButtons(QStandardItem* item) const
{
    PagedTable::SetButton(item, RoomButtonModify, m_modifyPixmaps, m_tipModify);
    PagedTable::SetButton(item, RoomButtonDelete, m_deletePixmaps, m_tipDelete);
    PagedTable::SetButton(item, RoomButtonSync, m_syncPixmaps, m_tipSync);
}

void RoomRows::SetStatusCell(QStandardItem* item, int downStatus, const std::string& errorDetails) const
{
    QString text;
    int icon = 1;
    switch (downStatus) {
    case CorvModel::EM_DOWN_ISSUED:
        text = PageText("Issued");
        icon = 0;
        break;
    case CorvModel::EM_DOWN_FAILED:
        text = PageText("Issue failed");
        icon = 2;
        break;
    case CorvModel::EM_DOWN_ISSUING:
        text = PageText("Issuing");
        break;
    default:
        text = PageText("Not Issued");
        break;
    }
    if (!errorDetails.empty())
        text += QLatin1Char('(') + FromStd(errorDetails) + QLatin1Char(')');
    item->setText(text);
    item->setIcon(QIcon(m_statusIcons[icon]));
}

void RoomRows::BuildPrototypes()
{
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

QList<QStandardItem*> RoomRows::MakeRowItems(const CorvModel::VIRoomNumInfo& entry) const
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

// --- lookups ------------------------------------------------------------------

int RoomRows::IndexOf(int roomId, int hint) const
{
    if (Contains(hint) && m_entries[size_t(hint)].roomId == roomId)
        return hint;
    RefreshIndex();
    const int index = m_index.value(roomId, -1);
    return Contains(index) && m_entries[size_t(index)].roomId == roomId ? index : -1;
}

void RoomRows::RefreshIndex() const
{
    if (m_staleFrom < 0)
        return;
    for (size_t i = size_t(m_staleFrom); i < m_entries.size(); ++i)
        m_index.insert(m_entries[i].roomId, int(i));
    m_staleFrom = -1;
}

QVector<int> RoomRows::CheckedIndexes() const
{
    QVector<int> rows;
    NumberedCheckModel* source = m_table->Source();
    const int count = std::min(source->rowCount(), Size());
    for (int r = 0; r < count; ++r)
        if (source->CheckState(r) == Qt::Checked)
            rows.append(r);
    return rows;
}

void RoomRows::IndexFrom(int first)
{
    first = std::max(first, 0);
    if (m_staleFrom < 0 || first < m_staleFrom)
        m_staleFrom = first;
}

// --- entries and rows ------------------------------------------------------------

void RoomRows::Reset(std::vector<CorvModel::VIRoomNumInfo> entries)
{
    m_table->BeginFill();
    m_entries = std::move(entries);
    m_index.clear();
    m_index.reserve(Size());
    m_staleFrom = -1;
    for (const CorvModel::VIRoomNumInfo& entry : m_entries)
        AppendRow(entry);
    IndexFrom(0);
    m_table->EndFill();
}

void RoomRows::Append(const CorvModel::VIRoomNumInfo& entry)
{
    AppendRow(entry);
    m_entries.push_back(entry);
    m_index.insert(entry.roomId, Size() - 1);
}

void RoomRows::Replace(int index, const CorvModel::VIRoomNumInfo& entry)
{
    if (!Contains(index))
        return;
    if (m_entries[size_t(index)].roomId != entry.roomId) {
        m_index.remove(m_entries[size_t(index)].roomId);
        m_index.insert(entry.roomId, index);
    }
    m_entries[size_t(index)] = entry;
    UpdateRow(index, entry);
}

void RoomRows::SetStatus(int roomId, const std::string& roomNumber, int status, const std::string& details)
{
    const int index = IndexOf(roomId);
    if (index < 0)
        return;
    CorvModel::VIRoomNumInfo& entry = m_entries[size_t(index)];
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
    RemoveRow(index);
    m_index.remove(m_entries[size_t(index)].roomId);
    m_entries.erase(m_entries.begin() + index);
    IndexFrom(index);
}

void RoomRows::EraseAll(const QVector<int>& indexes)
{
    if (indexes.isEmpty())
        return;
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
    m_table->RemoveSourceRows(indexes);
    IndexFrom(indexes.first());
}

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
    QList<QStandardItem*> items;
    for (int c = 0; c < RoomColumnCount; ++c)
        items.append(source->item(row, c));
    if (items.contains(nullptr))
        return;
    items[RoomColName]->setText(FromStd(entry.roomName));
    items[RoomColNumber]->setText(FromStd(entry.roomNumber));
    items[RoomColOrganization]->setText(FromStd(entry.organization));
    SetStatusCell(items[RoomColStatus], entry.downStatus, entry.errorDetails);
    SetRowButtons(items[RoomColOperation]);
}

void RoomRows::RemoveRow(int row)
{
    m_table->RemoveSourceRow(row);
}

} // namespace VIntercomConfigUI
