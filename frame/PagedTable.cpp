#include "PagedTable.h"

#include "ModuleConstants.h"
#include "NumberedCheckModel.h"

#include "kxgui/KxHeaderView.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "systemcommon/QPageComponent.h"

#include <QHeaderView>
#include <QPair>
#include <QPixmap>
#include <QStandardItem>

#include <algorithm>

namespace VIntercomConfigUI {

namespace {
using Roles = KxGUI::struTreeViewData;
constexpr int kNumberColumn = 0;
// More runs than this are removed behind a detached sort-filter proxy.
constexpr int kRunsBeforeDetach = 8;
} // namespace

PagedTable::PagedTable(QWidget* page, const Widgets& widgets, const QStringList& labels, int labelRole, Unwired)
    : QObject(page), m_widgets(widgets), m_view(widgets.view)
{
    m_source = new NumberedCheckModel(labels.size());
    for (int c = 0; c < labels.size(); ++c) {
        m_source->setHeaderData(c, Qt::Horizontal, labels[c], labelRole);
        m_source->setHeaderData(c, Qt::Horizontal, kHeaderSectionFlag, Roles::HeaderSectionFlagRole);
    }
    m_filter = new QListSortFilterProxyModel(nullptr);
    m_filter->setSourceModel(m_source);
    m_pageProxy = new KxGUI::KxSPageProxyModel(page);
    m_pageProxy->setSourceModel(m_filter);

    KxGUI::KxTableView* view = widgets.view;
    view->setModel(m_pageProxy);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    view->setFocusPolicy(Qt::NoFocus);
    view->verticalHeader()->hide();
    if (auto* header = qobject_cast<KxGUI::KxHeaderView*>(view->horizontalHeader()))
        header->SetAutoChangeCheckbox(false);
    m_source->setHeaderData(kNumberColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
}

PagedTable::~PagedTable()
{
    if (m_view)
        m_view->setModel(nullptr);
    delete m_pageProxy.data();
    delete m_filter;
    delete m_source;
}

int PagedTable::FilteredRows() const
{
    return m_filter->rowCount();
}

void PagedTable::OnPagesCountChanged()
{
    m_widgets.pageBar->SetCurPage(1);
    UpdateCount();
}

void PagedTable::OnPageIdChanged(int pageId)
{
    m_widgets.pageBar->SetCurPage(pageId + 1);
}

void PagedTable::OnSignalOnPerPage(int count)
{
    m_pageProxy->setItemsPerPage(count);
}

void PagedTable::OnSignalOnPage(int barPage)
{
    m_pageProxy->gotoPage(barPage - 1);
}

void PagedTable::UpdateCount()
{
    m_widgets.pageBar->SetCount(m_filter->rowCount());
}

void PagedTable::Search(QString& keyword)
{
    keyword = keyword.trimmed();
    m_filter->setFilterKeyColumn(-1);
    keyword = EscapeKeyword(keyword);
    m_filter->setFilterRegExp(keyword);
    m_pageProxy->gotoPage(0);
    UpdateCount();
}

QString PagedTable::EscapeKeyword(const QString& keyword)
{
    static const QString special = QStringLiteral("$^*()+[]\\{}|.?");
    QString escaped;
    escaped.reserve(keyword.size() * 2);
    for (const QChar ch : keyword) {
        if (special.contains(ch))
            escaped.append(QLatin1Char('\\'));
        escaped.append(ch);
    }
    return escaped;
}

void PagedTable::TickAll(Qt::CheckState state)
{
    const int rows = m_filter->rowCount();
    QVector<int> sourceRows;
    sourceRows.reserve(rows);
    for (int r = 0; r < rows; ++r)
        sourceRows.append(m_filter->mapToSource(m_filter->index(r, kNumberColumn)).row());
    std::sort(sourceRows.begin(), sourceRows.end());
    m_source->SetCheckStates(sourceRows, state);
    m_pageProxy->blockSignals(true);
    m_pageProxy->setHeaderData(kNumberColumn, Qt::Horizontal, int(state), Qt::CheckStateRole);
    m_pageProxy->blockSignals(false);
    m_pageProxy->invalidate();
}

Qt::CheckState PagedTable::FilteredRowsState() const
{
    const int rows = m_filter->rowCount();
    int checked = 0;
    for (int r = 0; r < rows; ++r)
        if (m_source->CheckState(m_filter->mapToSource(m_filter->index(r, kNumberColumn)).row()) == Qt::Checked)
            ++checked;
    if (checked == 0)
        return Qt::Unchecked;
    return checked == rows ? Qt::Checked : Qt::PartiallyChecked;
}

void PagedTable::UpdateHeaderTick()
{
    const QVariant now = m_filter->headerData(kNumberColumn, Qt::Horizontal, Qt::CheckStateRole);
    if (!now.isValid())
        return;
    const int state = int(FilteredRowsState());
    if (now.toInt() != state)
        m_filter->setHeaderData(kNumberColumn, Qt::Horizontal, state, Qt::CheckStateRole);
}

void PagedTable::ClearHeaderTick()
{
    if (m_source->headerData(kNumberColumn, Qt::Horizontal, Qt::CheckStateRole).isValid())
        m_filter->setHeaderData(kNumberColumn, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);
}

int PagedTable::RecordIndexAt(const QModelIndex& viewIndex) const
{
    const QModelIndex filtered = m_pageProxy->mapToSource(viewIndex);
    if (filtered.row() < 0 || filtered.row() >= m_filter->rowCount())
        return -1;
    return m_filter->index(filtered.row(), kNumberColumn).data(Qt::DisplayRole).toInt() - 1;
}

void PagedTable::BeginFill()
{
    m_filter->setSourceModel(nullptr);
    m_source->setRowCount(0);
    m_firstStaleNumber = -1;
}

void PagedTable::EndFill()
{
    m_filter->setSourceModel(m_source);
    ApplyColumnWidths();
    UpdateCount();
}

void PagedTable::RemoveSourceRow(int row)
{
    if (row < 0 || row >= m_source->rowCount())
        return;
    m_source->removeRow(row);
    NoteStaleNumbersFrom(row);
}

void PagedTable::RemoveSourceRows(const QVector<int>& rows)
{
    if (rows.isEmpty())
        return;
    QVector<QPair<int, int>> runs;   // first, count
    for (int row : rows) {
        if (!runs.isEmpty() && runs.last().first + runs.last().second == row)
            ++runs.last().second;
        else
            runs.append({row, 1});
    }
    const bool detach = runs.size() > kRunsBeforeDetach && m_filter->filterRegExp().isEmpty();
    const int shownPage = m_pageProxy->currentPage();
    if (detach) {
        m_filter->setSourceModel(nullptr);
        m_source->RemoveRowsUnwatched(rows);
    } else {
        for (int r = runs.size() - 1; r >= 0; --r)
            m_source->removeRows(runs[r].first, runs[r].second);
    }
    if (detach) {
        m_filter->setSourceModel(m_source);
        ApplyColumnWidths();
        // Detaching empties the proxies for a moment; keep the operator's page.
        m_pageProxy->gotoPage(qMin(shownPage, m_pageProxy->pagesCount() - 1));
    }
    NoteStaleNumbersFrom(rows.first());
}

void PagedTable::NoteStaleNumbersFrom(int row)
{
    if (m_firstStaleNumber < 0 || row < m_firstStaleNumber)
        m_firstStaleNumber = row;
}

void PagedTable::Renumber()
{
    // Row i always shows i + 1; what is left is telling the proxies from the
    // first row whose number changed since the last time.
    const bool removed = m_firstStaleNumber >= 0;
    if (removed)
        m_source->AnnounceNumbersFrom(m_firstStaleNumber);
    m_firstStaleNumber = -1;
    UpdateCount();
    // The header follows the rows that are left, also when no "No." below
    // changed (the last rows went) or no row is left.
    if (removed)
        UpdateHeaderTick();
}

void PagedTable::SetColumnWidths(const QVector<int>& narrow, const QVector<int>& wide)
{
    m_narrow = narrow;
    m_wide = wide;
    ApplyColumnWidths();
}

void PagedTable::ApplyColumnWidths()
{
    const QVector<int>& widths = m_widgets.view->width() < kWideFrom ? m_narrow : m_wide;
    for (int c = 0; c < widths.size(); ++c)
        m_widgets.view->setColumnWidth(c, widths[c]);
}

KxGUI::ItemPixmapValue PagedTable::CutStrip(const QString& file, int side)
{
    KxGUI::ItemPixmapValue looks;
    const QPixmap strip(file);
    for (int k = KxGUI::PixmapNormal; k <= KxGUI::PixmapDisabled; ++k)
        looks.insert(k, strip.isNull() ? QPixmap() : strip.copy(k * side, 0, side, side));
    return looks;
}

KxGUI::ItemPixmapValue PagedTable::LoadLooks(const QString& base)
{
    static const char* const suffixes[] = {"_n.png", "_h.png", "_p.png", "_d.png"};
    KxGUI::ItemPixmapValue looks;
    for (int k = KxGUI::PixmapNormal; k <= KxGUI::PixmapDisabled; ++k)
        looks.insert(k, QPixmap(base + QLatin1String(suffixes[k])));
    return looks;
}

void PagedTable::SetButton(QStandardItem* item, int k, const KxGUI::ItemPixmapValue& looks, const QString& tip)
{
    item->setData(QVariant::fromValue(looks), PixmapButtonRoleOf(k));
    item->setData(tip, PixmapTipRoleOf(k));
    item->setData(kPixmapButtonAlign, Roles::PixmapAlignRole);
}

} // namespace VIntercomConfigUI
