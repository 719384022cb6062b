#include "DialNumberRows.h"

#include "DialManagerConstants.h"
#include "PagedTable.h"

#include <QStandardItem>

#include <algorithm>

namespace VIntercomConfigUI {

DialNumberRows::DialNumberRows(PagedTable* table) : m_table(table)
{
    m_table->Source()->SetRowCells(this);
}

DialNumberRows::~DialNumberRows()
{
    m_table->Source()->SetRowCells(nullptr);
}

QVector<int> DialNumberRows::CheckedIndexes() const
{
    return m_table->Source()->CheckedRows(Size());
}

// --- entries and rows ------------------------------------------------------------

void DialNumberRows::Reset(std::vector<CorvModel::VIDevNumInfo> entries)
{
    m_table->BeginFill();   // no rows, nothing watching
    m_list.Assign(std::move(entries));
    m_table->Source()->AppendListedRows(Size());
    m_table->EndFill();
}

void DialNumberRows::Append(const CorvModel::VIDevNumInfo& entry)
{
    m_list.Append(entry);
    m_table->Source()->AppendListedRows(1);
}

void DialNumberRows::Insert(int index, const CorvModel::VIDevNumInfo& entry)
{
    const int at = std::max(0, std::min(index, Size()));
    // The entry first: the proxies read the new row as soon as it is there.
    m_list.Insert(at, entry);
    m_table->Source()->insertRows(at, 1);
}

void DialNumberRows::Replace(int index, const CorvModel::VIDevNumInfo& entry)
{
    if (!IsIndex(index))
        return;
    const CorvModel::VIDevNumInfo before = At(index);
    m_list.Replace(index, entry);
    NumberedCheckModel* source = m_table->Source();
    if (index >= source->rowCount())
        return;
    if (!source->IsListed(index, DialColIp)) {
        UpdateRow(index, entry);
        return;
    }
    if (before.devType == ZrSdk::EM_SIPDEV_KDU && entry.devType != ZrSdk::EM_SIPDEV_KDU) {
        GiveRowItems(index, before, entry);
        return;
    }
    source->AnnounceRow(index, DialColIp);
}

void DialNumberRows::Erase(int index)
{
    if (!IsIndex(index))
        return;
    m_table->RemoveSourceRow(index);
    m_list.Erase(index);
}

void DialNumberRows::EraseAll(const QVector<int>& indexes)
{
    if (indexes.isEmpty())
        return;
    // Rows first: while they go, the rows above each run still show their entries.
    m_table->RemoveSourceRows(indexes);
    m_list.EraseSorted(indexes);
}

void DialNumberRows::Clear()
{
    m_list.Clear();
}

void DialNumberRows::Renumber()
{
    m_table->Renumber();
}

// --- rows alone -------------------------------------------------------------------

void DialNumberRows::AppendRow(const CorvModel::VIDevNumInfo& entry)
{
    m_table->Source()->appendRow(m_looks.MakeRow(entry));
}

void DialNumberRows::UpdateRow(int row, const CorvModel::VIDevNumInfo& entry)
{
    NumberedCheckModel* source = m_table->Source();
    if (row < 0 || row >= source->rowCount())
        return;
    if (source->IsListed(row, DialColIp)) {
        if (IsIndex(row) && DialRowBuilder::ShowsSame(At(row), entry)) {
            source->AnnounceRow(row, DialColIp);
            return;
        }
        CorvModel::VIDevNumInfo shown = IsIndex(row) ? At(row) : entry;
        GiveRowItems(row, shown, entry);
        return;
    }
    QList<QStandardItem*> items;
    for (int c = 0; c < DialColumnCount; ++c)
        items.append(source->item(row, c));
    if (items.contains(nullptr))
        return;
    m_looks.FillRow(items, entry);
}

void DialNumberRows::GiveRowItems(int row, const CorvModel::VIDevNumInfo& shown, const CorvModel::VIDevNumInfo& entry)
{
    NumberedCheckModel* source = m_table->Source();
    const Qt::CheckState check = source->CheckState(row);
    QList<QStandardItem*> items = m_looks.MakeRow(shown);
    m_looks.FillRow(items, entry);
    // The items' row goes in above the listed one, which then goes.
    source->insertRow(row, items);
    source->removeRow(row + 1);
    if (check != Qt::Unchecked)
        source->setData(source->index(row, DialColNo), int(check), Qt::CheckStateRole);
}

// --- the cells of listed rows --------------------------------------------------------

QVariant DialNumberRows::CellData(int row, int column, int role) const
{
    if (!IsIndex(row))
        return QVariant();
    return m_looks.Cell(At(row), column, role);
}

Qt::ItemFlags DialNumberRows::CellFlags(int column) const
{
    return m_looks.Flags(column);
}

} // namespace VIntercomConfigUI
