#pragma once
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVector>

class QModelIndex;
class QStandardItem;
class QListSortFilterProxyModel;
class QWidget;

namespace VIntercomConfigUI {

class NumberedCheckModel;

// The paged, searchable table of a page: source model (NumberedCheckModel:
// "No." = source row + 1 in column 0, with a check box) -> sort-filter proxy
// (the search) -> page proxy (parent: the page) -> table view, with the
// host's page bar and search edit.
//
// The widgets are wired to the page's slots of the pattern, by member
// pointer, so a page without one of them (or with another signature) does
// not compile: the page proxy's PagesCountChanged / PageIdChanged to
// OnPagesCountChanged / OnPageIdChanged, the bar's SignalOnPerPage /
// SignalOnPage to OnSignalOnPerPage / OnSignalOnPage and OnPerPage / OnPage,
// the header's SignalHeadClicked to OnSignalHeadClicked, the view's
// SignalPixmapClicked to OnOperateBtnClicked and the search edit's
// SignalSearchBtnClicked to OnClickDevSearchBtnEX. The page's slots forward
// to the operations below.
//
// Rows are records of the page's own list in the same order: a row button
// finds its record through "No." (RecordIndexAt), whatever the search and
// the page shown.
class PagedTable : public QObject
{
    Q_OBJECT
public:
    struct Widgets
    {
        KxGUI::KxTableView* view = nullptr;
        QPageComponent* pageBar = nullptr;
        KxGUI::KxSearchEdit* searchEdit = nullptr;
    };

    // Column labels go on the source's header in `labelRole` (with
    // HeaderSectionFlagRole 1 on every section; section 0 unchecked). `Page`
    // is the page's own class: its slots of the pattern are wired (Wire).
    template <class Page>
    PagedTable(Page* page, const Widgets& widgets, const QStringList& labels, int labelRole = Qt::DisplayRole)
        : PagedTable(static_cast<QWidget*>(page), widgets, labels, labelRole, Unwired{})
    {
        Wire(page, widgets);
    }
    ~PagedTable() override;

    NumberedCheckModel* Source() const { return m_source; }
    QListSortFilterProxyModel* Filter() const { return m_filter; }
    KxGUI::KxSPageProxyModel* PageProxy() const { return m_pageProxy; }
    int FilteredRows() const;

    // --- the pattern's slots -------------------------------------------------
    void OnPagesCountChanged();             // bar to page 1, count of filtered rows
    void OnPageIdChanged(int pageId);       // bar shows pageId + 1
    void OnSignalOnPerPage(int count);      // page size from the bar
    void OnSignalOnPage(int barPage);       // the bar counts from 1
    // Trims, escapes (the escaped text is left in `keyword`), filters all
    // columns, goes to the first page.
    void Search(QString& keyword);
    // A backslash before each of $ ^ * ( ) + [ ] \ { } | . ? : the keyword
    // matches as plain text.
    static QString EscapeKeyword(const QString& keyword);
    // The header tick: every row that passes the search, on every page, gets
    // the state (announced as runs of rows); then header section 0.
    void TickAll(Qt::CheckState state);
    // Check state of the filtered rows together: 2 all, 1 some, 0 none (or no
    // rows), counted once.
    Qt::CheckState FilteredRowsState() const;
    // Header section 0 follows FilteredRowsState (written only on a change,
    // and only when the header carries a check state).
    void UpdateHeaderTick();
    // Header section 0 unchecked (when it carries a check state).
    void ClearHeaderTick();
    // The bar counts the rows that pass the search.
    void UpdateCount();

    // --- rows ----------------------------------------------------------------
    // Record index of a view row ("No." - 1); -1 outside the filtered rows.
    int RecordIndexAt(const QModelIndex& viewIndex) const;
    // While filling, the sort-filter proxy is detached (it would re-map on
    // every inserted row); EndFill attaches it, applies the widths, counts.
    void BeginFill();
    void EndFill();
    // Removes source rows (ascending): run by run from the bottom, or with
    // many runs and no search with the sort-filter proxy detached (listed
    // rows then go at once, NumberedCheckModel::RemoveRowsUnwatched),
    // keeping the page shown. The "No." below the first is announced by
    // Renumber.
    void RemoveSourceRows(const QVector<int>& rows);
    void RemoveSourceRow(int row);
    // Announces the numbers changed since the last call, then UpdateCount;
    // after removals the header tick follows the rows left (UpdateHeaderTick).
    void Renumber();

    // --- look ----------------------------------------------------------------
    // Widths of the leading columns below / from kWideFrom pixels of view width.
    void SetColumnWidths(const QVector<int>& narrow, const QVector<int>& wide);
    void ApplyColumnWidths();
    static constexpr int kWideFrom = 1301;

    // Four equal squares of `side` pixels, left to right, out of one strip.
    static KxGUI::ItemPixmapValue CutStrip(const QString& file, int side);
    // One image per look: `base` followed by "_n.png", "_h.png", "_p.png", "_d.png".
    static KxGUI::ItemPixmapValue LoadLooks(const QString& base);
    // Button k of a cell: its looks, its tooltip, the cell's alignment.
    static void SetButton(QStandardItem* item, int k, const KxGUI::ItemPixmapValue& looks, const QString& tip);

private:
    struct Unwired
    {
    };
    PagedTable(QWidget* page, const Widgets& widgets, const QStringList& labels, int labelRole, Unwired);

    template <class Page>
    void Wire(Page* page, const Widgets& widgets)
    {
        connect(m_pageProxy, &KxGUI::KxSPageProxyModel::PagesCountChanged, page, &Page::OnPagesCountChanged);
        connect(m_pageProxy, &KxGUI::KxSPageProxyModel::PageIdChanged, page, &Page::OnPageIdChanged);
        connect(widgets.pageBar, &QPageComponent::SignalOnPerPage, page, &Page::OnSignalOnPerPage);
        connect(widgets.pageBar, &QPageComponent::SignalOnPage, page, &Page::OnSignalOnPage);
        if (auto* header = qobject_cast<KxGUI::KxHeaderView*>(widgets.view->horizontalHeader()))
            connect(header, &KxGUI::KxHeaderView::SignalHeadClicked, page, &Page::OnSignalHeadClicked);
        connect(widgets.view, &KxGUI::KxTableView::SignalPixmapClicked, page, &Page::OnOperateBtnClicked);
        connect(widgets.pageBar, &QPageComponent::SignalOnPerPage, page, &Page::OnPerPage);
        connect(widgets.pageBar, &QPageComponent::SignalOnPage, page, &Page::OnPage);
        if (widgets.searchEdit) {
            widgets.searchEdit->ClearTextContent();
            connect(widgets.searchEdit, &KxGUI::KxSearchEdit::SignalSearchBtnClicked, page,
                    &Page::OnClickDevSearchBtnEX);
            widgets.searchEdit->show();
        }
    }
    void NoteStaleNumbersFrom(int row);

    Widgets m_widgets;
    QPointer<KxGUI::KxTableView> m_view;   // may go first, with the page's other children
    NumberedCheckModel* m_source = nullptr;
    QListSortFilterProxyModel* m_filter = nullptr;
    QPointer<KxGUI::KxSPageProxyModel> m_pageProxy;
    QVector<int> m_narrow, m_wide;
    int m_firstStaleNumber = -1;   // first source row whose "No." changed unannounced
};

} // namespace VIntercomConfigUI
