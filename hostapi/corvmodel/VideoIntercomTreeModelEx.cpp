/*
 * Mirrors the organization store as a tree of parks, buildings and units, cut off at the depth
 * given by the level. Reload reads the store and rebuilds the whole tree, while the OnNode slots
 * apply single inserts, renames and deletions to the existing items. Both paths share m_nodes, an
 * index from type and id to item, which has to be updated whenever an item is made or removed.
 * They must also agree on sibling order, so the sort used for a rebuild follows the same rules as
 * NameLess.
 */
#include "corvmodel/VideoIntercomTreeModelEx.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/StoreSql.h"
#include "corvmodel/Utf8Text.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxRoles.h"

#include <QCollator>

#include <algorithm>
#include <vector>

namespace CorvModel {

using Roles = KxGUI::struTreeViewData;

namespace {

// Rooms and other unlisted types give -1. No item is created here with that type, so FindNode
// misses and the rename and delete slots ignore such nodes.
int TreeTypeOf(int nodeType)
{
    switch (nodeType) {
    case EM_NODE_PARK: return Roles::TreeNodePark;
    case EM_NODE_BUILDING: return Roles::TreeNodeBuilding;
    case EM_NODE_UNIT: return Roles::TreeNodeUnit;
    default: return -1;
    }
}

QString FromStd(const std::string& s) { return FromUtf8(s); }

// Orders siblings by name, naturally; equal names keep their order.
class NodeItem : public QStandardItem
{
public:
    using QStandardItem::QStandardItem;
    // Without this override a clone would be a plain QStandardItem and would lose the natural
    // ordering below.
    QStandardItem* clone() const override { return new NodeItem(*this); }
    bool operator<(const QStandardItem& other) const override
    {
        return VideoIntercomTreeModelEx::NameLess(text(), other.text());
    }
};

} // namespace

VideoIntercomTreeModelEx::VideoIntercomTreeModelEx(CorvLogic::IDeviceManager* deviceManager,
                                                   VIParkDataManagerEx* store, int level, QObject* parent)
    : QStandardItemModel(parent), m_deviceManager(deviceManager), m_store(store), m_level(level)
{
    setColumnCount(1);
    if (m_store) {
        connect(m_store, &VIParkDataManagerEx::SignalNodeInserted, this, &VideoIntercomTreeModelEx::OnNodeInserted);
        connect(m_store, &VIParkDataManagerEx::SignalNodeRenamed, this, &VideoIntercomTreeModelEx::OnNodeRenamed);
        connect(m_store, &VIParkDataManagerEx::SignalNodeDeleted, this, &VideoIntercomTreeModelEx::OnNodeDeleted);
        connect(m_store, &VIParkDataManagerEx::SignalOrganizationReset, this,
                &VideoIntercomTreeModelEx::OnOrganizationReset);
    }
    // The signals of this first load are emitted before a caller can connect to the new object, so
    // the caller must take the initial tree as already loaded.
    Reload();
}

VideoIntercomTreeModelEx::~VideoIntercomTreeModelEx() = default;

void VideoIntercomTreeModelEx::SetVideoIntercomServerCore(ZrSdk::CVideoIntercomServerCore* core) { m_core = core; }

// The type sits in the top 16 bits, so a unit and a building with the same id get different keys.
// With a type value of 2 and id 5 the key is 0x0002000000000005. Ids from 0 up to 2^48 - 1 leave
// the type bits untouched.
quint64 VideoIntercomTreeModelEx::Key(int treeNodeType, int64_t id)
{
    return (quint64(quint16(treeNodeType)) << 48) ^ quint64(id);
}

QStandardItem* VideoIntercomTreeModelEx::FindNode(int treeNodeType, int64_t id) const
{
    return m_nodes.value(Key(treeNodeType, id), nullptr);
}

// Whole numbers come first by value, then other names in natural order without regard to case:
// "9", "10", "A2", "A10". Numbers of equal value, such as "7" and "007", go on to the text
// comparisons.
bool VideoIntercomTreeModelEx::NameLess(const QString& a, const QString& b)
{
    bool aNum = false, bNum = false;
    const qlonglong na = a.toLongLong(&aNum);
    const qlonglong nb = b.toLongLong(&bNum);
    if (aNum && bNum && na != nb)
        return na < nb;
    if (aNum != bNum)
        return aNum;   // numbers first
    // Set up once per thread, as this comparison runs for each sibling visited.
    static thread_local QCollator collator = [] {
        QCollator c;
        c.setNumericMode(true);
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const int c = collator.compare(a, b);
    if (c != 0)
        return c < 0;
    // Names the collator holds equal, such as those differing only in case, still get a fixed
    // order.
    return a < b;
}

QStandardItem* VideoIntercomTreeModelEx::MakeItem(const std::string& name, int64_t id, int treeNodeType)
{
    return MakeItem(FromStd(name), id, treeNodeType);
}

QStandardItem* VideoIntercomTreeModelEx::MakeItem(const QString& name, int64_t id, int treeNodeType)
{
    auto* item = new NodeItem(name);
    item->setEditable(false);
    // ForgetSubtree reads this id and the type back to rebuild the key, so both must stay as set
    // here.
    item->setData(QVariant::fromValue<qint64>(id), Roles::TreeIdRole);
    item->setData(treeNodeType, Roles::TreeNodeTypeRole);
    item->setToolTip(item->text());
    // The index holds plain pointers and does not own the items; the caller must attach the item
    // to a parent, which then owns it.
    m_nodes.insert(Key(treeNodeType, id), item);
    return item;
}

void VideoIntercomTreeModelEx::InsertSorted(QStandardItem* parent, QStandardItem* item)
{
    // Children are few (buildings of a park, units of a building): a scan is enough.
    int row = 0;
    const int n = parent->rowCount();
    // Stops at the first sibling that sorts after the item, so an equal name lands behind those
    // present. Inserting "10" among "9", "10" and "A" gives row 2.
    while (row < n && !NameLess(item->text(), parent->child(row)->text()))
        ++row;
    parent->insertRow(row, item);
}

// Must run while the items still exist, since it walks the children and reads the keys from them.
void VideoIntercomTreeModelEx::ForgetSubtree(QStandardItem* item)
{
    for (int r = 0; r < item->rowCount(); ++r)
        if (QStandardItem* c = item->child(r))
            ForgetSubtree(c);
    m_nodes.remove(Key(item->data(Roles::TreeNodeTypeRole).toInt(), item->data(Roles::TreeIdRole).toLongLong()));
}

void VideoIntercomTreeModelEx::OnOrganizationReset()
{
    // A loaded revision of 0 counts as not loaded. The single-node slots leave m_loadedRevision
    // alone, so a reset that follows their changes still rebuilds.
    if (m_store && m_loadedRevision != 0 && m_loadedRevision == m_store->Revision())
        return;   // the tree shows the store as it is
    Reload();
}

namespace {

// A node with its sort key worked out once.
struct SortEntry
{
    QString text;
    qlonglong number = 0;
    bool numeric = false;
    int64_t id = 0;
    int64_t parentId = 0;
};

// Id, parent and name of every node of a table, in one read: a rebuild
// needs none of the child lists and placements the store's records carry.
std::vector<SortEntry> ReadNodes(const char* sql)
{
    std::vector<SortEntry> entries;
    std::lock_guard<std::recursive_mutex> lock(HostStore::Instance()->Mutex());
    if (!HostStore::Instance()->Ready())
        return entries;
    Sql::Rows(
        [&entries](QSqlQuery& q) {
            SortEntry e;
            e.id = q.value(0).toLongLong();
            e.parentId = q.value(1).toLongLong();
            e.text = FromStd(Sql::Str(q.value(2)));
            // "12" gives 12 with numeric set; "12A" gives 0 with numeric cleared, so the number is
            // compared only when both flags are set.
            e.number = e.text.toLongLong(&e.numeric);
            entries.push_back(std::move(e));
        },
        sql);
    return entries;
}

// NameLess, then id, on the precomputed keys.
void SortEntries(std::vector<SortEntry>& entries)
{
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(entries.begin(), entries.end(), [&collator](const SortEntry& a, const SortEntry& b) {
        if (a.numeric && b.numeric && a.number != b.number)
            return a.number < b.number;
        if (a.numeric != b.numeric)
            return a.numeric;
        if (a.text != b.text) {
            const int c = collator.compare(a.text, b.text);
            if (c != 0)
                return c < 0;
            return a.text < b.text;
        }
        // std::sort does not keep equal elements in order, so the id makes the result for
        // duplicate names repeatable.
        return a.id < b.id;
    });
}

} // namespace

void VideoIntercomTreeModelEx::Reload()
{
    // Built detached and inserted at once: one insertion for the views.
    emit SignalAboutToReload();
    // Cleared along with the rows, because removing them deletes the items the index points to.
    m_nodes.clear();
    removeRows(0, rowCount());
    if (!m_store) {
        emit SignalReloaded();
        return;
    }
    // Taken before reading: a write while the tree is read brings another rebuild.
    m_loadedRevision = m_store->Revision();
    std::vector<tagVIParkInfo> parks;
    m_store->GetAllPark(parks);
    std::vector<SortEntry> buildings;
    std::vector<SortEntry> units;
    // Level 0 shows parks, buildings and units, level 1 stops at buildings, and higher levels show
    // parks alone.
    if (m_level <= 1)
        buildings = ReadNodes("SELECT id, park_id, name FROM building ORDER BY id");
    if (m_level == 0)
        units = ReadNodes("SELECT id, building_id, name FROM unit ORDER BY id");
    SortEntries(buildings);
    SortEntries(units);

    QList<QStandardItem*> top;
    QHash<int64_t, QStandardItem*> parkItems;
    for (const tagVIParkInfo& p : parks) {
        QStandardItem* item = MakeItem(p.name, p.id, Roles::TreeNodePark);
        parkItems.insert(p.id, item);
        top.append(item);
    }
    // Children gathered per parent in order, then appended in one go each.
    QHash<QStandardItem*, QList<QStandardItem*>> children;
    QHash<int64_t, QStandardItem*> buildingItems;
    buildingItems.reserve(int(buildings.size()));
    for (const SortEntry& b : buildings) {
        // A building whose park is not in the list goes under the first park; with no park at all
        // it is skipped, and its units with it.
        QStandardItem* parent = parkItems.value(b.parentId, top.isEmpty() ? nullptr : top.first());
        if (!parent)
            continue;
        QStandardItem* item = MakeItem(b.text, b.id, Roles::TreeNodeBuilding);
        // The buildings are sorted as one list, so each parent's share arrives in order and needs
        // no sort of its own.
        children[parent].append(item);
        buildingItems.insert(b.id, item);
    }
    for (const SortEntry& u : units) {
        QStandardItem* parent = buildingItems.value(u.parentId, nullptr);
        if (!parent)
            continue;
        children[parent].append(MakeItem(u.text, u.id, Roles::TreeNodeUnit));
    }
    for (auto it = children.begin(); it != children.end(); ++it)
        it.key()->appendRows(it.value());
    // One by one: appendRows does not hand the model down to grandchildren.
    for (QStandardItem* item : top)
        appendRow(item);
    emit SignalReloaded();
    emit SignalInsertNewData();
}

void VideoIntercomTreeModelEx::OnNodeInserted(int64_t id, int nodeType, int64_t parentId, int parentType)
{
    // A node already in the tree is left alone, so a repeated notification adds no second item.
    if (!m_store || FindNode(TreeTypeOf(nodeType), id))
        return;
    if (nodeType == EM_NODE_PARK) {
        tagVIParkInfo park;
        if (m_store->GetParkInfo(id, park) != 0)
            return;
        // Parks are appended in arrival order, not sorted by name.
        appendRow(MakeItem(park.name, id, Roles::TreeNodePark));
    } else if (nodeType == EM_NODE_BUILDING && m_level <= 1) {
        QStandardItem* parent = FindNode(TreeTypeOf(parentType), parentId);
        tagVIBuildingInfo building;
        // The signal carries no name, so the record is read from the store. A missing parent or
        // record leaves the tree unchanged.
        if (!parent || m_store->GetBuilding(id, building) != 0)
            return;
        InsertSorted(parent, MakeItem(building.name, id, Roles::TreeNodeBuilding));
    } else if (nodeType == EM_NODE_UNIT && m_level == 0) {
        QStandardItem* parent = FindNode(TreeTypeOf(parentType), parentId);
        tagVIUnitInfo unit;
        if (!parent || m_store->GetUnit(id, unit) != 0)
            return;
        InsertSorted(parent, MakeItem(unit.name, id, Roles::TreeNodeUnit));
    } else {
        return;   // rooms and nodes this level does not show
    }
    emit SignalInsertNewData();
}

void VideoIntercomTreeModelEx::OnNodeRenamed(int64_t id, int nodeType, const std::string& name)
{
    QStandardItem* item = FindNode(TreeTypeOf(nodeType), id);
    if (!item)
        return;
    const QString text = FromStd(name);
    if (item->text() == text)
        return;
    item->setText(text);
    item->setToolTip(text);
    // Top-level items have a null parent(), so their siblings are reached through the invisible
    // root.
    QStandardItem* parent = item->parent() ? item->parent() : invisibleRootItem();
    const int row = item->row();
    // Checking the two neighbours is enough, because the other siblings are already in order. With
    // "A1", "A3", "A5", renaming "A3" to "A4" keeps its place, while "A6" fails against "A5" and
    // leads to the sort. Equal names pass as ordered.
    const bool afterPrev = row == 0 || !NameLess(text, parent->child(row - 1)->text());
    const bool beforeNext = row + 1 >= parent->rowCount() || !NameLess(parent->child(row + 1)->text(), text);
    if (afterPrev && beforeNext)
        return;
    // A sort is a layout change: persistent indexes (the selection) follow the item.
    parent->sortChildren(0);
}

void VideoIntercomTreeModelEx::OnNodeDeleted(int64_t id, int nodeType, int64_t, int)
{
    QStandardItem* item = FindNode(TreeTypeOf(nodeType), id);
    if (!item)
        return;
    // Comes before removeRow, which deletes the item with its children; entries left in m_nodes
    // would then be dangling pointers.
    ForgetSubtree(item);
    QStandardItem* parent = item->parent() ? item->parent() : invisibleRootItem();
    parent->removeRow(item->row());
}

} // namespace CorvModel
