/*
 * Stacks a search field, a table view and a page bar, and hands all three to a paged table. The
 * slots pass page, tick and search events on to that table, which does the work. What the host
 * adds itself is the list of clicked records.
 */
#include "PagedTableHost.h"

#include "ModuleConstants.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"

#include <QVBoxLayout>

PagedTableHost::PagedTableHost(const QStringList& labels, int labelRole)
{
    auto* layout = new QVBoxLayout(this);
    view = new KxGUI::KxTableView(this);
    bar = new QPageComponent(this);
    search = new KxGUI::KxSearchEdit(this);
    layout->addWidget(search);
    layout->addWidget(view);
    layout->addWidget(bar);
    // Comes last because it takes the three widgets, which must exist by then.
    table = new VIntercomConfigUI::PagedTable(this, {view, bar, search}, labels, labelRole);
}

void PagedTableHost::OnPagesCountChanged(int) { table->OnPagesCountChanged(); }
void PagedTableHost::OnPageIdChanged(int id) { table->OnPageIdChanged(id); }
void PagedTableHost::OnSignalOnPerPage(int n) { table->OnSignalOnPerPage(n); }
void PagedTableHost::OnSignalOnPage(int p) { table->OnSignalOnPage(p); }
void PagedTableHost::OnSignalHeadClicked(Qt::CheckState s) { table->TickAll(s); }
void PagedTableHost::OnClickDevSearchBtnEX(QString& k) { table->Search(k); }

void PagedTableHost::OnOperateBtnClicked(QModelIndex index, KxGUI::struTreeViewData::KxItemDataRole role)
{
    // Clicks on other buttons leave the list unchanged.
    if (VIntercomConfigUI::PixmapButtonOfRole(role) == 1)
        clicked << table->RecordIndexAt(index);
}
