#pragma once
#include "uicommon/KxStandardItemModelEx.h"

#include <QVector>

namespace VIntercomConfigUI {

// Where the cells of listed rows come from (below): the page's own list of
// records, row i being record i.
class RowCells
{
public:
    virtual ~RowCells() = default;
    virtual QVariant CellData(int row, int column, int role) const = 0;
    virtual Qt::ItemFlags CellFlags(int column) const = 0;
};

// The source model of a paged table whose column 0 shows "No." (source row
// + 1) with a check box. Both are answered by the model rather than stored
// in the items: they follow the rows through insertions and removals by
// construction, and changing them never makes QStandardItem look for its
// own position, which costs a scan after rows above it were removed.
// Read and set them through data()/setData() (or a proxy), not
// QStandardItem::checkState().
//
// Listed rows hold no items at all: the model answers their cells from a
// RowCells list. Such a row costs a few pointers instead of an item per
// cell, and inserting or removing rows never makes Qt search its items
// (after removals in the middle, every later item would be searched for
// from its old place, by the view, by a status change, by the next clear).
// Rows with items may sit beside them; a cell with an item answers from it.
// Listed cells are read-only.
class NumberedCheckModel : public UICommonMdl::KxStandardItemModelEx
{
    Q_OBJECT
public:
    explicit NumberedCheckModel(int columns);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QMap<int, QVariant> itemData(const QModelIndex& index) const override;

    Qt::CheckState CheckState(int row) const;
    // The ticked rows below `limit` (the rows a page lists), ascending.
    QVector<int> CheckedRows(int limit) const;
    // Sets the state of the rows (ascending) and announces each run of
    // consecutive changed rows once.
    void SetCheckStates(const QVector<int>& rows, Qt::CheckState state);
    // "No." of the rows from `first` on changed (rows above were removed).
    void AnnounceNumbersFrom(int first);

    // --- listed rows ---------------------------------------------------------
    // The list must outlive the listed rows (or be replaced first).
    void SetRowCells(const RowCells* cells);
    void AppendListedRows(int count);
    bool IsListed(int row, int column) const;
    // The row's cells from `firstColumn` on show other data now.
    void AnnounceRow(int row, int firstColumn);
    // Removes the rows (ascending) while nothing else watches the model (no
    // proxy attached): when every row from the first on is listed, the rows
    // are all alike, so the last ones go in one step and only the check
    // states move. Otherwise (or when rows have items) run by run.
    void RemoveRowsUnwatched(const QVector<int>& rows);

private:
    const RowCells* m_cells = nullptr;
    QVector<quint8> m_checks;
    bool m_checksMoved = false;   // RemoveRowsUnwatched moved them already
};

} // namespace VIntercomConfigUI
