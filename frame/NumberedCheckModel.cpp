#include "NumberedCheckModel.h"

#include <algorithm>

namespace VIntercomConfigUI {

namespace {
constexpr int kNumberColumn = 0;
}

NumberedCheckModel::NumberedCheckModel(int columns) : KxStandardItemModelEx(0, columns, true, nullptr)
{
    // Connected before any proxy, so the states are in step when they hear of a change.
    connect(this, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid())
            m_checks.insert(first, last - first + 1, quint8(Qt::Unchecked));
    });
    connect(this, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent, int first, int last) {
        if (!parent.isValid() && !m_checksMoved)
            m_checks.remove(first, last - first + 1);
    });
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_checks.fill(quint8(Qt::Unchecked), rowCount()); });
}

QVariant NumberedCheckModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && !index.parent().isValid()) {
        if (index.column() == kNumberColumn) {
            if (role == Qt::DisplayRole)
                return index.row() + 1;
            if (role == Qt::CheckStateRole)
                return int(CheckState(index.row()));
        }
        if (IsListed(index.row(), index.column()))
            return m_cells->CellData(index.row(), index.column(), role);
    }
    return KxStandardItemModelEx::data(index, role);
}

bool NumberedCheckModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (index.isValid() && index.column() == kNumberColumn && !index.parent().isValid() &&
        role == Qt::CheckStateRole) {
        if (index.row() >= m_checks.size())
            return false;
        m_checks[index.row()] = quint8(value.toInt());
        emit dataChanged(index, index, {Qt::CheckStateRole});
        return true;
    }
    if (index.isValid() && !index.parent().isValid() && IsListed(index.row(), index.column()))
        return false;
    return KxStandardItemModelEx::setData(index, value, role);
}

Qt::ItemFlags NumberedCheckModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.parent().isValid() || !IsListed(index.row(), index.column()))
        return KxStandardItemModelEx::flags(index);
    Qt::ItemFlags f = m_cells->CellFlags(index.column());
    if (CheckFlag() && index.column() == kNumberColumn)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QMap<int, QVariant> NumberedCheckModel::itemData(const QModelIndex& index) const
{
    if (index.isValid() && !index.parent().isValid() && IsListed(index.row(), index.column()))
        return QAbstractItemModel::itemData(index);
    return KxStandardItemModelEx::itemData(index);
}

Qt::CheckState NumberedCheckModel::CheckState(int row) const
{
    return row >= 0 && row < m_checks.size() ? Qt::CheckState(m_checks[row]) : Qt::Unchecked;
}

QVector<int> NumberedCheckModel::CheckedRows(int limit) const
{
    QVector<int> rows;
    const int count = std::min(rowCount(), limit);
    for (int r = 0; r < count; ++r)
        if (CheckState(r) == Qt::Checked)
            rows.append(r);
    return rows;
}

void NumberedCheckModel::SetCheckStates(const QVector<int>& rows, Qt::CheckState state)
{
    int runFirst = -1, runLast = -1;
    auto flush = [&] {
        if (runFirst >= 0)
            emit dataChanged(index(runFirst, kNumberColumn), index(runLast, kNumberColumn), {Qt::CheckStateRole});
        runFirst = runLast = -1;
    };
    for (int row : rows) {
        if (row < 0 || row >= m_checks.size() || m_checks[row] == quint8(state))
            continue;
        m_checks[row] = quint8(state);
        if (runFirst >= 0 && row == runLast + 1) {
            runLast = row;
            continue;
        }
        flush();
        runFirst = runLast = row;
    }
    flush();
}

void NumberedCheckModel::AnnounceNumbersFrom(int first)
{
    if (first >= 0 && first < rowCount())
        emit dataChanged(index(first, kNumberColumn), index(rowCount() - 1, kNumberColumn), {Qt::DisplayRole});
}

void NumberedCheckModel::SetRowCells(const RowCells* cells)
{
    m_cells = cells;
}

void NumberedCheckModel::AppendListedRows(int count)
{
    if (count > 0)
        insertRows(rowCount(), count);   // no items: the rows are listed
}

bool NumberedCheckModel::IsListed(int row, int column) const
{
    return m_cells && row >= 0 && row < rowCount() && !item(row, column);
}

void NumberedCheckModel::AnnounceRow(int row, int firstColumn)
{
    if (row >= 0 && row < rowCount() && firstColumn < columnCount())
        emit dataChanged(index(row, firstColumn), index(row, columnCount() - 1));
}

void NumberedCheckModel::RemoveRowsUnwatched(const QVector<int>& rows)
{
    if (rows.isEmpty())
        return;
    // Rows all alike from the first on, and no index kept into them.
    bool alike = m_cells != nullptr && rows.last() < rowCount() && persistentIndexList().isEmpty();
    for (int r = rows.first(); alike && r < rowCount(); ++r)
        for (int c = 0; alike && c < columnCount(); ++c)
            alike = !item(r, c);
    if (!alike) {
        for (int i = rows.size() - 1; i >= 0; --i) {
            const int last = rows[i];
            int first = last;
            while (i > 0 && rows[i - 1] == first - 1)
                first = rows[--i];
            removeRows(first, last - first + 1);
        }
        return;
    }
    int w = rows.first(), p = 0;
    for (int r = rows.first(); r < m_checks.size(); ++r) {
        if (p < rows.size() && rows[p] == r) {
            ++p;
            continue;
        }
        m_checks[w++] = m_checks[r];
    }
    m_checks.resize(w);
    m_checksMoved = true;
    removeRows(rowCount() - rows.size(), rows.size());
    m_checksMoved = false;
}

} // namespace VIntercomConfigUI
