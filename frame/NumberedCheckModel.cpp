#include "NumberedCheckModel.h"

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
        if (!parent.isValid())
            m_checks.remove(first, last - first + 1);
    });
    connect(this, &QAbstractItemModel::modelReset, this, [this] { m_checks.fill(quint8(Qt::Unchecked), rowCount()); });
}

QVariant NumberedCheckModel::data(const QModelIndex& index, int role) const
{
    if (index.isValid() && index.column() == kNumberColumn && !index.parent().isValid()) {
        if (role == Qt::DisplayRole)
            return index.row() + 1;
        if (role == Qt::CheckStateRole)
            return int(CheckState(index.row()));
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
    return KxStandardItemModelEx::setData(index, value, role);
}

Qt::CheckState NumberedCheckModel::CheckState(int row) const
{
    return row >= 0 && row < m_checks.size() ? Qt::CheckState(m_checks[row]) : Qt::Unchecked;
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

} // namespace VIntercomConfigUI
