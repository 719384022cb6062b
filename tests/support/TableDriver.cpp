#include "TableDriver.h"

#include "WidgetDriver.h"

#include "kxgui/KxHeaderView.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"

#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

TableDriver::TableDriver(KxGUI::KxTableView* view, KxGUI::KxSearchEdit* search, QPageComponent* pageBar,
                         int buttonColumn)
    : m_view(view), m_search(search), m_pageBar(pageBar), m_buttonColumn(buttonColumn)
{
}

KxGUI::KxHeaderView* TableDriver::Header() const
{
    return m_view ? qobject_cast<KxGUI::KxHeaderView*>(m_view->horizontalHeader()) : nullptr;
}

KxGUI::KxSPageProxyModel* TableDriver::PageProxy() const
{
    return m_view ? qobject_cast<KxGUI::KxSPageProxyModel*>(m_view->model()) : nullptr;
}

QSortFilterProxyModel* TableDriver::SortFilter() const
{
    if (PageProxy())
        return qobject_cast<QSortFilterProxyModel*>(PageProxy()->sourceModel());
    // A table without pages shows the sort-filter proxy itself.
    return m_view ? qobject_cast<QSortFilterProxyModel*>(m_view->model()) : nullptr;
}

QStandardItemModel* TableDriver::Source() const
{
    return SortFilter() ? qobject_cast<QStandardItemModel*>(SortFilter()->sourceModel()) : nullptr;
}

bool TableDriver::ClickButton(int viewRow, int k) const
{
    return WidgetDriver::ClickPixmapButton(m_view, viewRow, m_buttonColumn, k);
}

bool TableDriver::TickRow(int viewRow) const
{
    return WidgetDriver::ClickRowCheckBox(m_view, viewRow);
}

bool TableDriver::TickHeader() const
{
    return WidgetDriver::ClickHeaderCheckBox(m_view);
}

void TableDriver::Search(const QString& keyword) const
{
    m_search->setFocus();
    m_search->selectAll();
    m_search->clear();
    if (!keyword.isEmpty())
        QTest::keyClicks(m_search, keyword);
    QTest::keyClick(m_search, Qt::Key_Return);
}

void TableDriver::GotoPage(int page) const
{
    m_pageBar->GotoPage(page);
}

int TableDriver::VisibleRows() const
{
    return m_view->model()->rowCount();
}

int TableDriver::FilteredRows() const
{
    return SortFilter()->rowCount();
}

QString TableDriver::Cell(int viewRow, int column) const
{
    return m_view->model()->index(viewRow, column).data().toString();
}

QStringList TableDriver::Column(int column) const
{
    QStringList texts;
    for (int r = 0; r < Source()->rowCount(); ++r)
        texts << Source()->index(r, column).data().toString();
    return texts;
}

QStringList TableDriver::FilteredColumn(int column) const
{
    QStringList texts;
    for (int r = 0; r < SortFilter()->rowCount(); ++r)
        texts << SortFilter()->index(r, column).data().toString();
    return texts;
}

bool TableDriver::IsSourceRowChecked(int sourceRow) const
{
    return Source()->index(sourceRow, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}
