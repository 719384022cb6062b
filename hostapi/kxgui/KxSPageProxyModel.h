#pragma once
#include <QAbstractProxyModel>
#include <QMetaObject>

namespace KxGUI {

// Shows one page of the rows of a flat source model (usually a sort-filter
// proxy). Page numbers count from 0. Every call is O(1) in the number of
// source rows: the page is a window [page * perPage, page * perPage + perPage)
// over the source rows.
//
// The proxy keeps its own copy of the source row count and updates it only
// while it announces the change, so views never see a count that does not
// match the signals they got. A change inside or before the current window
// resets the proxy (the window is small); appends at the end of a short last
// page are inserted; changes after the window only update the count.
//
// PagesCountChanged(n) is emitted whenever the number of pages changes and is
// always followed by PageIdChanged(current page), so a pager that jumps back
// to the first page on a new count is put back on the current one. There is
// always at least one page (an empty one when the source has no rows).
class KxSPageProxyModel : public QAbstractProxyModel
{
    Q_OBJECT
public:
    static constexpr int DefaultItemsPerPage = 20;

    explicit KxSPageProxyModel(QObject* parent = nullptr);
    ~KxSPageProxyModel() override;

    void setSourceModel(QAbstractItemModel* source) override;

    int itemsPerPage() const { return m_perPage; }
    int currentPage() const { return m_page; }
    int pagesCount() const;

    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    bool hasChildren(const QModelIndex& parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;

public slots:
    void gotoPage(int page);
    void setItemsPerPage(int count);
    // Re-reads the source and refreshes the views.
    void invalidate();

signals:
    void PagesCountChanged(int pages);
    void PageIdChanged(int page);

private:
    int firstRow() const { return m_page * m_perPage; }
    int pageRows() const;
    int pagesFor(int rows) const;
    void disconnectSource();
    void beginReset();
    void endReset();
    void afterCountChange(int oldPages);
    void onRowsInserted(const QModelIndex& parent, int first, int last);
    void onRowsRemoved(const QModelIndex& parent, int first, int last);
    void onDataChanged(const QModelIndex& tl, const QModelIndex& br, const QVector<int>& roles);
    void onHeaderDataChanged(Qt::Orientation orientation, int first, int last);
    void onSourceDestroyed();

    QAbstractItemModel* m_source = nullptr;
    int m_srcRows = 0;
    int m_srcCols = 0;
    int m_page = 0;
    int m_perPage = DefaultItemsPerPage;
    int m_resetDepth = 0;
    int m_pagesAtReset = 1;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace KxGUI
