#pragma once
#include <QSortFilterProxyModel>

// Sort-filter proxy of the host's list tables. Unsorted and unfiltered until
// asked; setFilterKeyColumn(-1) filters on every column; setData and
// setHeaderData reach the source model (QSortFilterProxyModel behaviour).
class QListSortFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    explicit QListSortFilterProxyModel(QObject* parent = nullptr) : QSortFilterProxyModel(parent) {}
};
