#include "BuildingPageFixture.h"

#include "BuildingManager.h"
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
    : m_host(new HostFixture(organizationLevel)), m_level(organizationLevel)
{
    m_parkId = m_host->AddPark("Park");
    if (seed)
        Seed();
    RecreatePage();
}

BuildingPageFixture::~BuildingPageFixture()
{
    DestroyPage();
    m_host.reset();
}

void BuildingPageFixture::Seed()
{
    auto addRoom = [this](int64_t parent, int type, const std::string& key, const std::string& number) {
        const int64_t id = m_host->AddRoom(parent, type, number, "123456", "R" + number);
        m_roomIds.insert(key + "#" + number, id);
        m_rooms.push_back(id);
    };
    if (m_level == 2) {
        for (int n = 101; n <= 124; ++n)
            addRoom(m_parkId, CorvModel::EM_NODE_PARK, "#", std::to_string(n));
        return;
    }
    for (const std::string b : {"1", "2", "3"}) {
        const int64_t bid = m_host->AddBuilding(b, m_parkId);
        m_buildings.insert(b, bid);
        if (m_level == 1) {
            for (const std::string n : {"101", "102", "103", "104", "201", "202", "203", "204"})
                addRoom(bid, CorvModel::EM_NODE_BUILDING, b + "#", n);
            continue;
        }
        for (const std::string u : {"1", "2"}) {
            const int64_t uid = m_host->AddUnit(bid, u);
            m_units.insert(b + "#" + u, uid);
            for (const std::string n : {"101", "102", "201", "202"})
                addRoom(uid, CorvModel::EM_NODE_UNIT, b + "#" + u, n);
        }
    }
}

void BuildingPageFixture::DestroyPage()
{
    delete m_page;
    m_page = nullptr;
}

void BuildingPageFixture::RecreatePage()
{
    DestroyPage();
    m_page = new VIntercomConfigUI::BuildingManager;
    m_page->resize(1400, 800);
    m_page->show();
    QTest::qWaitForWindowExposed(m_page);
    QApplication::processEvents();
}

int64_t BuildingPageFixture::BuildingId(const std::string& name) const { return m_buildings.value(name, -1); }

int64_t BuildingPageFixture::UnitId(const std::string& building, const std::string& unit) const
{
    return m_units.value(building + "#" + unit, -1);
}

int64_t BuildingPageFixture::RoomId(const std::string& building, const std::string& unit,
                                    const std::string& number) const
{
    return m_roomIds.value(building + "#" + unit + "#" + number, -1);
}

CorvComponent::VideoIntercomTreeCtrl* BuildingPageFixture::Tree() const
{
    return m_page ? m_page->findChild<CorvComponent::VideoIntercomTreeCtrl*>("treePark") : nullptr;
}

QTreeView* BuildingPageFixture::TreeView() const { return Tree() ? Tree()->TreeView() : nullptr; }

KxGUI::KxTableView* BuildingPageFixture::Table() const
{
    return m_page ? m_page->findChild<KxGUI::KxTableView*>("tabviewDevice") : nullptr;
}

KxGUI::KxHeaderView* BuildingPageFixture::Header() const { return Table() ? Table()->KxHeader() : nullptr; }

KxGUI::KxSearchEdit* BuildingPageFixture::SearchEdit() const
{
    return m_page ? m_page->findChild<KxGUI::KxSearchEdit*>("m_pSearchDevBar") : nullptr;
}

QPageComponent* BuildingPageFixture::PageBar() const
{
    return m_page ? m_page->findChild<QPageComponent*>("m_pPageBar") : nullptr;
}

QPushButton* BuildingPageFixture::Button(const QString& objectName) const
{
    return m_page ? m_page->findChild<QPushButton*>(objectName) : nullptr;
}

KxGUI::KxSPageProxyModel* BuildingPageFixture::PageProxy() const
{
    return Table() ? qobject_cast<KxGUI::KxSPageProxyModel*>(Table()->model()) : nullptr;
}

QSortFilterProxyModel* BuildingPageFixture::SortFilter() const
{
    return PageProxy() ? qobject_cast<QSortFilterProxyModel*>(PageProxy()->sourceModel()) : nullptr;
}

QStandardItemModel* BuildingPageFixture::Source() const
{
    return SortFilter() ? qobject_cast<QStandardItemModel*>(SortFilter()->sourceModel()) : nullptr;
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
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    if (r.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    return true;
}

void BuildingPageFixture::Search(const QString& keyword)
{
    KxGUI::KxSearchEdit* edit = SearchEdit();
    edit->setFocus();
    edit->selectAll();
    edit->clear();
    if (!keyword.isEmpty())
        QTest::keyClicks(edit, keyword);
    QTest::keyClick(edit, Qt::Key_Return);
}

void BuildingPageFixture::GotoPage(int page) { PageBar()->GotoPage(page); }

int BuildingPageFixture::VisibleRows() const { return PageProxy()->rowCount(); }
int BuildingPageFixture::FilteredRows() const { return SortFilter()->rowCount(); }

QString BuildingPageFixture::Cell(int viewRow, int column) const
{
    return PageProxy()->index(viewRow, column).data().toString();
}

QStringList BuildingPageFixture::Column(int column) const
{
    QStringList texts;
    for (int r = 0; r < Source()->rowCount(); ++r)
        texts << Source()->index(r, column).data().toString();
    return texts;
}

QStringList BuildingPageFixture::FilteredColumn(int column) const
{
    QStringList texts;
    for (int r = 0; r < SortFilter()->rowCount(); ++r)
        texts << SortFilter()->index(r, column).data().toString();
    return texts;
}

bool BuildingPageFixture::IsSourceRowChecked(int sourceRow) const
{
    return Source()->index(sourceRow, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked;
}

bool BuildingPageFixture::RowsInStep(QString* why) const
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (m_page->RoomCacheSize() != Source()->rowCount())
        return fail(QString("cache %1 entries, table %2 rows").arg(m_page->RoomCacheSize()).arg(Source()->rowCount()));
    for (int r = 0; r < Source()->rowCount(); ++r)
    {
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
