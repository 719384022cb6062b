#include "kxgui/KxSPageProxyModel.h"

#include <algorithm>

namespace KxGUI {

KxSPageProxyModel::KxSPageProxyModel(QObject* parent)
    : QAbstractProxyModel(parent)
{
}

KxSPageProxyModel::~KxSPageProxyModel()
{
    disconnectSource();
}

void KxSPageProxyModel::disconnectSource()
{
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
}

int KxSPageProxyModel::pagesFor(int rows) const
{
    return std::max(1, (rows + m_perPage - 1) / m_perPage);
}

int KxSPageProxyModel::pagesCount() const
{
    return pagesFor(m_srcRows);
}

int KxSPageProxyModel::pageRows() const
{
    return std::max(0, std::min(m_perPage, m_srcRows - firstRow()));
}

void KxSPageProxyModel::beginReset()
{
    if (m_resetDepth++ == 0) {
        m_pagesAtReset = pagesCount();
        beginResetModel();
    }
}

void KxSPageProxyModel::endReset()
{
    if (--m_resetDepth > 0)
        return;
    const int oldPages = m_pagesAtReset;
    m_srcRows = m_source ? m_source->rowCount() : 0;
    m_srcCols = m_source ? m_source->columnCount() : 0;
    if (m_page >= pagesCount())
        m_page = pagesCount() - 1;
    endResetModel();
    afterCountChange(oldPages);
}

void KxSPageProxyModel::afterCountChange(int oldPages)
{
    const int pages = pagesCount();
    if (pages != oldPages) {
        emit PagesCountChanged(pages);
        emit PageIdChanged(m_page);
    }
}

void KxSPageProxyModel::setSourceModel(QAbstractItemModel* source)
{
    beginReset();
    disconnectSource();
    QAbstractProxyModel::setSourceModel(source);
    m_source = source;
    if (source) {
        m_connections << connect(source, &QObject::destroyed, this, &KxSPageProxyModel::onSourceDestroyed);
        m_connections << connect(source, &QAbstractItemModel::rowsInserted, this, &KxSPageProxyModel::onRowsInserted);
        m_connections << connect(source, &QAbstractItemModel::rowsRemoved, this, &KxSPageProxyModel::onRowsRemoved);
        m_connections << connect(source, &QAbstractItemModel::dataChanged, this, &KxSPageProxyModel::onDataChanged);
        m_connections << connect(source, &QAbstractItemModel::headerDataChanged, this,
                                 &KxSPageProxyModel::onHeaderDataChanged);
        auto begin = [this] { beginReset(); };
        auto end = [this] { endReset(); };
        m_connections << connect(source, &QAbstractItemModel::modelAboutToBeReset, this, begin);
        m_connections << connect(source, &QAbstractItemModel::modelReset, this, end);
        m_connections << connect(source, &QAbstractItemModel::layoutAboutToBeChanged, this, begin);
        m_connections << connect(source, &QAbstractItemModel::layoutChanged, this, end);
        m_connections << connect(source, &QAbstractItemModel::rowsAboutToBeMoved, this, begin);
        m_connections << connect(source, &QAbstractItemModel::rowsMoved, this, end);
        m_connections << connect(source, &QAbstractItemModel::columnsAboutToBeInserted, this, begin);
        m_connections << connect(source, &QAbstractItemModel::columnsInserted, this, end);
        m_connections << connect(source, &QAbstractItemModel::columnsAboutToBeRemoved, this, begin);
        m_connections << connect(source, &QAbstractItemModel::columnsRemoved, this, end);
        m_connections << connect(source, &QAbstractItemModel::columnsAboutToBeMoved, this, begin);
        m_connections << connect(source, &QAbstractItemModel::columnsMoved, this, end);
    }
    m_page = 0;
    endReset();
}

void KxSPageProxyModel::onSourceDestroyed()
{
    // QAbstractProxyModel drops its pointer on its own; keep our copy in step.
    beginResetModel();
    disconnectSource();
    m_source = nullptr;
    m_srcRows = 0;
    m_srcCols = 0;
    m_page = 0;
    m_resetDepth = 0;
    endResetModel();
}

void KxSPageProxyModel::gotoPage(int page)
{
    page = std::max(0, std::min(page, pagesCount() - 1));
    if (page == m_page)
        return;
    beginResetModel();
    m_page = page;
    endResetModel();
    emit PageIdChanged(m_page);
}

void KxSPageProxyModel::setItemsPerPage(int count)
{
    if (count < 1 || count == m_perPage)
        return;
    const int oldPages = pagesCount();
    const int oldPage = m_page;
    beginResetModel();
    m_perPage = count;
    m_page = 0;
    endResetModel();
    if (pagesCount() != oldPages)
        emit PagesCountChanged(pagesCount());
    if (m_page != oldPage || pagesCount() != oldPages)
        emit PageIdChanged(m_page);
}

void KxSPageProxyModel::invalidate()
{
    beginReset();
    endReset();
}

void KxSPageProxyModel::onRowsInserted(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || m_resetDepth > 0)
        return;
    const int oldPages = pagesCount();
    const int count = last - first + 1;
    const int windowEnd = firstRow() + m_perPage;
    if (first >= windowEnd) {
        m_srcRows += count;
    } else if (first >= m_srcRows && first >= firstRow()) {
        // Appended at the end of a page that still has room.
        const int oldRows = pageRows();
        const int newRows = std::min(m_perPage, m_srcRows + count - firstRow());
        if (newRows > oldRows) {
            beginInsertRows(QModelIndex(), oldRows, newRows - 1);
            m_srcRows += count;
            endInsertRows();
        } else {
            m_srcRows += count;
        }
    } else {
        beginResetModel();
        m_srcRows += count;
        endResetModel();
    }
    afterCountChange(oldPages);
}

void KxSPageProxyModel::onRowsRemoved(const QModelIndex& parent, int first, int last)
{
    if (parent.isValid() || m_resetDepth > 0)
        return;
    const int oldPages = pagesCount();
    const int count = last - first + 1;
    const int windowEnd = firstRow() + m_perPage;
    if (first >= windowEnd) {
        m_srcRows -= count;
    } else {
        beginResetModel();
        m_srcRows -= count;
        if (m_page >= pagesCount())
            m_page = pagesCount() - 1;
        endResetModel();
    }
    afterCountChange(oldPages);
}

void KxSPageProxyModel::onDataChanged(const QModelIndex& tl, const QModelIndex& br, const QVector<int>& roles)
{
    if (tl.parent().isValid() || m_resetDepth > 0)
        return;
    const int from = std::max(tl.row(), firstRow());
    const int to = std::min(br.row(), firstRow() + pageRows() - 1);
    if (from > to)
        return;
    emit dataChanged(index(from - firstRow(), tl.column()), index(to - firstRow(), br.column()), roles);
}

void KxSPageProxyModel::onHeaderDataChanged(Qt::Orientation orientation, int first, int last)
{
    if (orientation == Qt::Horizontal) {
        emit headerDataChanged(orientation, first, last);
        return;
    }
    const int from = std::max(first, firstRow());
    const int to = std::min(last, firstRow() + pageRows() - 1);
    if (from <= to)
        emit headerDataChanged(orientation, from - firstRow(), to - firstRow());
}

QModelIndex KxSPageProxyModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!m_source || !proxyIndex.isValid() || proxyIndex.model() != this)
        return QModelIndex();
    return m_source->index(firstRow() + proxyIndex.row(), proxyIndex.column());
}

QModelIndex KxSPageProxyModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    if (!m_source || !sourceIndex.isValid() || sourceIndex.model() != m_source || sourceIndex.parent().isValid())
        return QModelIndex();
    const int row = sourceIndex.row() - firstRow();
    if (row < 0 || row >= pageRows())
        return QModelIndex();
    return createIndex(row, sourceIndex.column());
}

QModelIndex KxSPageProxyModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || column < 0 || row >= pageRows() || column >= m_srcCols)
        return QModelIndex();
    return createIndex(row, column);
}

QModelIndex KxSPageProxyModel::parent(const QModelIndex&) const
{
    return QModelIndex();
}

QModelIndex KxSPageProxyModel::sibling(int row, int column, const QModelIndex&) const
{
    return index(row, column);
}

int KxSPageProxyModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : pageRows();
}

int KxSPageProxyModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_srcCols;
}

bool KxSPageProxyModel::hasChildren(const QModelIndex& parent) const
{
    return !parent.isValid() && pageRows() > 0 && m_srcCols > 0;
}

QVariant KxSPageProxyModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!m_source)
        return QVariant();
    if (orientation == Qt::Vertical)
        section += firstRow();
    return m_source->headerData(section, orientation, role);
}

bool KxSPageProxyModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    if (!m_source)
        return false;
    if (orientation == Qt::Vertical)
        section += firstRow();
    return m_source->setHeaderData(section, orientation, value, role);
}

} // namespace KxGUI
