#pragma once
#include "BuildingSeed.h"
#include "HostFixture.h"
#include "RowsInStep.h"
#include "TableDriver.h"

#include <QString>
#include <QStringList>

#include <memory>

class QStandardItem;
class QPushButton;
class QTreeView;
namespace CorvComponent {
class VideoIntercomTreeCtrl;
}
namespace VIntercomConfigUI {
class BuildingManager;
}

// A "Building Manager" page over a fresh host with the seeded park of
// BuildingSeed, shown at 1400x800 (table narrower than 1301 pixels). The
// page is built after the seed; RecreatePage builds a new one (the old one
// is destroyed first). Rooms() drives its room table; the table calls below
// are Rooms()'s, for short.
class BuildingPageFixture : public BuildingSeed
{
public:
    explicit BuildingPageFixture(int organizationLevel = 0, bool seed = true);
    ~BuildingPageFixture();

    HostFixture& Host() { return *m_host; }
    VIntercomConfigUI::BuildingManager* Page() const { return m_page; }
    void RecreatePage();
    void DestroyPage();

    // --- the page's widgets ----------------------------------------------------
    CorvComponent::VideoIntercomTreeCtrl* Tree() const;
    QTreeView* TreeView() const;
    QPushButton* Button(const QString& objectName) const;
    TableDriver Rooms() const;   // the room table ("Operation" holds the buttons)

    // --- the tree ----------------------------------------------------------------
    // The tree item of a node (treeNodeType 256/257/258), or null.
    QStandardItem* TreeItem(int treeNodeType, int64_t id) const;
    // A real mouse click on the tree item; false when it is not shown.
    bool ClickTreeNode(int treeNodeType, int64_t id);

    // --- the room table (Rooms()) --------------------------------------------------
    KxGUI::KxTableView* Table() const { return Rooms().View(); }
    KxGUI::KxHeaderView* Header() const { return Rooms().Header(); }
    KxGUI::KxSearchEdit* SearchEdit() const { return Rooms().SearchEdit(); }
    QPageComponent* PageBar() const { return Rooms().PageBar(); }
    KxGUI::KxSPageProxyModel* PageProxy() const { return Rooms().PageProxy(); }
    QSortFilterProxyModel* SortFilter() const { return Rooms().SortFilter(); }
    QStandardItemModel* Source() const { return Rooms().Source(); }
    bool ClickRowButton(int viewRow, int button) const { return Rooms().ClickButton(viewRow, button); }
    bool TickRow(int viewRow) const { return Rooms().TickRow(viewRow); }
    void Search(const QString& keyword) { Rooms().Search(keyword); }
    void GotoPage(int page) { Rooms().GotoPage(page); }
    int VisibleRows() const { return Rooms().VisibleRows(); }
    int FilteredRows() const { return Rooms().FilteredRows(); }
    QString Cell(int viewRow, int column) const { return Rooms().Cell(viewRow, column); }
    QStringList Column(int column) const { return Rooms().Column(column); }
    QStringList FilteredColumn(int column) const { return Rooms().FilteredColumn(column); }
    bool IsSourceRowChecked(int sourceRow) const { return Rooms().IsSourceRowChecked(sourceRow); }

    // False (with a message in `why`) unless the page's cache and the source
    // rows are in step: same count, "No." i + 1 on row i, same room.
    bool RowsInStep(QString* why = nullptr) const;

private:
    std::unique_ptr<HostFixture> m_host;
    VIntercomConfigUI::BuildingManager* m_page = nullptr;
};
