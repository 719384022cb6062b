/*
 * Sets up a page over a seeded host, finds its widgets, clicks in its tree and checks its room
 * table. The seed is planted before the page is made, and the page is deleted before the host it
 * works on. The widgets are looked up anew at each call, so the lookups follow RecreatePage, while
 * pointers kept from before it dangle. With no page, after DestroyPage, they give null or an empty
 * TableDriver.
 */
#include "BuildingPageFixture.h"

#include "BuildingManager.h"
#include "BuildingManagerConstants.h"
#include "WidgetDriver.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"

#include <QApplication>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>

BuildingPageFixture::BuildingPageFixture(int organizationLevel, bool seed)
    : m_host(new HostFixture(organizationLevel))
{
    Plant(*m_host, organizationLevel, seed);
    RecreatePage();
}

BuildingPageFixture::~BuildingPageFixture()
{
    DestroyPage();
    m_host.reset();
}

void BuildingPageFixture::DestroyPage()
{
    delete m_page;
    // Lets DestroyPage run again, as the destructor does after a test's own call: deleting null
    // does nothing.
    m_page = nullptr;
}

void BuildingPageFixture::RecreatePage()
{
    // The old page goes first, so this fixture never has two pages alive over one host.
    DestroyPage();
    m_page = new VIntercomConfigUI::BuildingManager;
    if (!WidgetDriver::ShowPage(m_page, QSize(1400, 800)))
        qWarning("BuildingPageFixture: the page was not exposed");
}

CorvComponent::VideoIntercomTreeCtrl* BuildingPageFixture::Tree() const
{
    return m_page ? m_page->findChild<CorvComponent::VideoIntercomTreeCtrl*>("treePark") : nullptr;
}

QTreeView* BuildingPageFixture::TreeView() const { return Tree() ? Tree()->TreeView() : nullptr; }

TableDriver BuildingPageFixture::Rooms() const
{
    if (!m_page)
        return TableDriver();
    return TableDriver(m_page->findChild<KxGUI::KxTableView*>("tabviewDevice"),
                       m_page->findChild<KxGUI::KxSearchEdit*>("m_pSearchDevBar"),
                       m_page->findChild<QPageComponent*>("m_pPageBar"), VIntercomConfigUI::RoomColOperation);
}

QPushButton* BuildingPageFixture::Button(const QString& objectName) const
{
    return m_page ? m_page->findChild<QPushButton*>(objectName) : nullptr;
}

QStandardItem* BuildingPageFixture::TreeItem(int treeNodeType, int64_t id) const
{
    auto* model = Tree() ? Tree()->Model() : nullptr;
    return model ? model->FindNode(treeNodeType, id) : nullptr;
}

bool BuildingPageFixture::ClickTreeNode(int treeNodeType, int64_t id)
{
    QStandardItem* item = TreeItem(treeNodeType, id);
    QTreeView* view = TreeView();
    if (!item || !view)
        return false;
    const QModelIndex index = item->index();
    // visualRect is in viewport coordinates, so the row must be scrolled into view before the
    // click point is taken from it; an empty rectangle means the view does not show the item.
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    if (r.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    return true;
}

// Walks the source model, not the sorted and paged view, since cache entry r belongs to source row
// r. Stops at the first mismatch; why is left alone on success. Needs a live page.
bool BuildingPageFixture::RowsInStep(QString* why) const
{
    // Returns false itself, so each check can report and leave in one statement.
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (m_page->RoomCacheSize() != Source()->rowCount())
        return fail(QString("cache %1 entries, table %2 rows").arg(m_page->RoomCacheSize()).arg(Source()->rowCount()));
    for (int r = 0; r < Source()->rowCount(); ++r)
    {
        // The shown numbers count from 1: source row 4 must show 5.
        if (Source()->index(r, 0).data().toInt() != r + 1)
            return fail(QString("row %1 shows No. %2").arg(r).arg(Source()->index(r, 0).data().toString()));
        const CorvModel::VIRoomNumInfo entry = m_page->RoomCacheAt(r);
        if (Source()->index(r, 0).data(KxGUI::struTreeViewData::RowIdRole).toInt() != entry.roomId ||
            Source()->index(r, 2).data().toString() != QString::fromStdString(entry.roomNumber))
            return fail(QString("row %1 shows room %2, cache holds %3")
                            .arg(r)
                            .arg(Source()->index(r, 0).data(KxGUI::struTreeViewData::RowIdRole).toInt())
                            .arg(entry.roomId));
    }
    return true;
}
