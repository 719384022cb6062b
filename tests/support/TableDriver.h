#pragma once
#include <QModelIndex>
#include <QString>
#include <QStringList>

class QPageComponent;
class QSortFilterProxyModel;
class QStandardItemModel;
namespace KxGUI {
class KxHeaderView;
class KxSearchEdit;
class KxSPageProxyModel;
class KxTableView;
}

// Drives a paged table (source model -> sort-filter proxy -> page proxy ->
// view, a page bar and a search edit) as an operator does, and reads it.
// Rows are rows of the view (the page shown) unless said otherwise. A table
// without pages (source -> sort-filter proxy -> view, no bar, no search)
// is driven the same way; PageProxy() is then null.
class TableDriver
{
public:
    TableDriver() = default;
    TableDriver(KxGUI::KxTableView* view, KxGUI::KxSearchEdit* search, QPageComponent* pageBar, int buttonColumn);

    KxGUI::KxTableView* View() const { return m_view; }
    KxGUI::KxHeaderView* Header() const;
    KxGUI::KxSearchEdit* SearchEdit() const { return m_search; }
    QPageComponent* PageBar() const { return m_pageBar; }
    KxGUI::KxSPageProxyModel* PageProxy() const;   // the view's model
    QSortFilterProxyModel* SortFilter() const;     // the page proxy's source
    QStandardItemModel* Source() const;            // the sort-filter proxy's source

    // --- driving -------------------------------------------------------------
    // A real click on pixmap button k of the row's button cell.
    bool ClickButton(int viewRow, int k) const;
    // A real click on the row's column-0 check box.
    bool TickRow(int viewRow) const;
    // A real click on the header's check box.
    bool TickHeader() const;
    // Types the keyword into the search edit and presses Enter.
    void Search(const QString& keyword) const;
    // Clicks the page bar's page (1-based) through the bar's own action.
    void GotoPage(int page) const;

    // --- reading -------------------------------------------------------------
    int VisibleRows() const;                   // rows of the page shown
    int FilteredRows() const;                  // rows that pass the search, all pages
    QString Cell(int viewRow, int column) const;
    QStringList Column(int column) const;          // all source rows
    QStringList FilteredColumn(int column) const;  // all filtered rows
    bool IsSourceRowChecked(int sourceRow) const;

private:
    KxGUI::KxTableView* m_view = nullptr;
    KxGUI::KxSearchEdit* m_search = nullptr;
    QPageComponent* m_pageBar = nullptr;
    int m_buttonColumn = -1;
};
