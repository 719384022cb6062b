#pragma once
#include "DialNumberList.h"
#include "DialRowBuilder.h"
#include "NumberedCheckModel.h"

#include "corvmodel/CorvModelTypes.h"

#include <QVariant>
#include <QVector>

#include <string>
#include <vector>

namespace VIntercomConfigUI {

class PagedTable;

// The "Dial Manager" page's number list and the number table's source rows
// as one: entry i is source row i (whose "No." is i + 1). The rows are
// listed rows of the source model (NumberedCheckModel), their cells answered
// from the entries, so the list is the one truth and a change of an entry
// is a change of its row. Only a row made to show something else than its
// entry (UpdateRow with another entry, AppendRow) holds items of its own.
//
// All on the GUI thread; the page's list mutex guards it where the Parts
// take it.
class DialNumberRows : public RowCells
{
public:
    using Key = DialNumberList::Key;

    explicit DialNumberRows(PagedTable* table);
    ~DialNumberRows() override;
    DialNumberRows(const DialNumberRows&) = delete;
    DialNumberRows& operator=(const DialNumberRows&) = delete;

    // --- the list ----------------------------------------------------------------
    int Size() const { return m_list.Size(); }
    bool IsIndex(int i) const { return m_list.IsIndex(i); }
    const CorvModel::VIDevNumInfo& At(int i) const { return m_list.At(i); }
    const std::vector<CorvModel::VIDevNumInfo>& Entries() const { return m_list.Entries(); }
    // See DialNumberList.
    int Find(const Key& key, int hint = -1) const { return m_list.Find(key, hint); }
    int FirstOfIp(const std::string& ip) const { return m_list.FirstOfIp(ip); }
    QVector<int> IndexesOfAddress(const std::string& ip, int port) const { return m_list.IndexesOfAddress(ip, port); }
    // Ticked rows, ascending.
    QVector<int> CheckedIndexes() const;

    // --- entries and rows together -----------------------------------------------
    void Reset(std::vector<CorvModel::VIDevNumInfo> entries);
    void Append(const CorvModel::VIDevNumInfo& entry);
    void Insert(int index, const CorvModel::VIDevNumInfo& entry);
    // The entry and its row take the new values. A door station's row keeps
    // its address-book button when its kind changes.
    void Replace(int index, const CorvModel::VIDevNumInfo& entry);
    void Erase(int index);
    // Erases many (ascending): the rows by runs (or at once, see
    // PagedTable::RemoveSourceRows), then the list compacted in one pass.
    void EraseAll(const QVector<int>& indexes);
    void Clear();
    // The rows' "No." changed since the last call is announced; the pager
    // counts the rows that pass the search.
    void Renumber();

    // --- rows alone --------------------------------------------------------------
    // A row of items after the listed ones, drawn from the entry.
    void AppendRow(const CorvModel::VIDevNumInfo& entry);
    // The row's columns 1 to 8 show the entry (the number and check state
    // stay; a door station's button is added, never removed).
    void UpdateRow(int row, const CorvModel::VIDevNumInfo& entry);

    // --- RowCells ------------------------------------------------------------------
    QVariant CellData(int row, int column, int role) const override;
    Qt::ItemFlags CellFlags(int column) const override;

private:
    // The row gets items showing `shown`, then rewritten for `entry`, keeping
    // its check state.
    void GiveRowItems(int row, const CorvModel::VIDevNumInfo& shown, const CorvModel::VIDevNumInfo& entry);

    PagedTable* m_table;
    DialNumberList m_list;
    DialRowBuilder m_looks;
};

} // namespace VIntercomConfigUI
