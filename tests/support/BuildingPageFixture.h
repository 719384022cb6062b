#pragma once
#include "HostFixture.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QStandardItem;
class QStandardItemModel;
class QSortFilterProxyModel;
class QPageComponent;
class QPushButton;
class QTreeView;
namespace KxGUI {
class KxTableView;
class KxHeaderView;
class KxSearchEdit;
class KxSPageProxyModel;
}
namespace CorvComponent {
class VideoIntercomTreeCtrl;
}
namespace VIntercomConfigUI {
class BuildingManager;
}

// A "Building Manager" page over a fresh host with a seeded park, shown at
// 1400x800 (table narrower than 1301 pixels).
//
// Seed (level 0): buildings "1", "2", "3"; units "1", "2" in each; rooms
// "101", "102", "201", "202" in each unit (24 rooms, more than one page of
// 20). Level 1: the same buildings with eight rooms each ("101".."104",
// "201".."204"). Level 2: 24 rooms "101".."124" under the park. Room names
// are "R" + number. With seed false only the park exists.
//
// The page is built after the seed; RecreatePage builds a new one (the old
// one is destroyed first).
class BuildingPageFixture
{
public:
    explicit BuildingPageFixture(int organizationLevel = 0, bool seed = true);
    ~BuildingPageFixture();

    HostFixture& Host() { return *m_host; }
    VIntercomConfigUI::BuildingManager* Page() const { return m_page; }
    void RecreatePage();
    void DestroyPage();

    // --- seeded ids -------------------------------------------------------
    int64_t ParkId() const { return m_parkId; }
    int64_t BuildingId(const std::string& name) const;                        // -1 when not seeded
    int64_t UnitId(const std::string& building, const std::string& unit) const;
    // Seeded room by its parent (building / unit names as seeded; empty for
    // the level's missing parts) and number; -1 when none.
    int64_t RoomId(const std::string& building, const std::string& unit, const std::string& number) const;
    const std::vector<int64_t>& SeededRooms() const { return m_rooms; }   // in insertion order

    // --- the page's widgets and models -------------------------------------
    CorvComponent::VideoIntercomTreeCtrl* Tree() const;
    QTreeView* TreeView() const;
    KxGUI::KxTableView* Table() const;
    KxGUI::KxHeaderView* Header() const;
    KxGUI::KxSearchEdit* SearchEdit() const;
    QPageComponent* PageBar() const;
    QPushButton* Button(const QString& objectName) const;
    KxGUI::KxSPageProxyModel* PageProxy() const;          // the view's model
    QSortFilterProxyModel* SortFilter() const;            // the page proxy's source
    QStandardItemModel* Source() const;                   // the sort-filter proxy's source

    // --- driving -------------------------------------------------------------
    // The tree item of a node (treeNodeType 256/257/258), or null.
    QStandardItem* TreeItem(int treeNodeType, int64_t id) const;
    // A real mouse click on the tree item; false when it is not shown.
    bool ClickTreeNode(int treeNodeType, int64_t id);
    // Types the keyword into the search edit and presses Enter.
    void Search(const QString& keyword);
    // Clicks the page bar's page (1-based) through the bar's own action.
    void GotoPage(int page);

    // --- reading the table ----------------------------------------------------
    int VisibleRows() const;                 // rows of the view's model (this page)
    int FilteredRows() const;                // rows that pass the search, all pages
    QString Cell(int viewRow, int column) const;          // display text of the view's row
    QStringList Column(int column) const;                 // display texts of all source rows
    QStringList FilteredColumn(int column) const;         // display texts of all filtered rows
    bool IsSourceRowChecked(int sourceRow) const;
    // Asserts (returns false with a message in `why`) that the page's cache
    // and the source rows are in step: same count, "No." i + 1 on row i.
    bool RowsInStep(QString* why = nullptr) const;

private:
    void Seed();

    std::unique_ptr<HostFixture> m_host;
    VIntercomConfigUI::BuildingManager* m_page = nullptr;
    int m_level = 0;
    int64_t m_parkId = -1;
    QMap<std::string, int64_t> m_buildings;
    QMap<std::string, int64_t> m_units;        // "b#u"
    QMap<std::string, int64_t> m_roomIds;      // "b#u#number"
    std::vector<int64_t> m_rooms;
};
