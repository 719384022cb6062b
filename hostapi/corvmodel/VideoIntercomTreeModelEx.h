#pragma once
#include <QHash>
#include <QStandardItemModel>

#include <cstdint>
#include <string>

namespace CorvLogic {
class IDeviceManager;
}
namespace ZrSdk {
class CVideoIntercomServerCore;
}

namespace CorvModel {

class VIParkDataManagerEx;

// The host's organization tree: the park, its buildings (levels 0 and 1) and
// their units (level 0). Items carry TreeIdRole (qint64 id) and
// TreeNodeTypeRole (256 park, 257 building, 258 unit); their text is the
// node's name. Buildings and units are kept in natural order of their names
// ("2" before "10", numbers before other names).
//
// The model follows the store by itself: inserted, renamed and deleted nodes
// change single items (so the view keeps its selection); a reset of the
// organization rebuilds the tree at once and emits SignalReloaded, unless
// nothing was written to the store since the last rebuild (a batch's own
// reset followed by a refresh rebuilds once). SignalInsertNewData follows
// every insertion and every rebuild.
class VideoIntercomTreeModelEx : public QStandardItemModel
{
    Q_OBJECT
public:
    VideoIntercomTreeModelEx(CorvLogic::IDeviceManager* deviceManager, VIParkDataManagerEx* store, int level,
                             QObject* parent = nullptr);
    ~VideoIntercomTreeModelEx() override;

    void SetVideoIntercomServerCore(ZrSdk::CVideoIntercomServerCore* core);
    ZrSdk::CVideoIntercomServerCore* VideoIntercomServerCore() const { return m_core; }
    CorvLogic::IDeviceManager* DeviceManager() const { return m_deviceManager; }
    int Level() const { return m_level; }

    // The item of a node (treeNodeType 256/257/258), or null.
    QStandardItem* FindNode(int treeNodeType, int64_t id) const;
    // Reads the whole organization again (always).
    void Reload();

    // Natural order of two node names.
    static bool NameLess(const QString& a, const QString& b);

signals:
    void SignalInsertNewData();
    void SignalAboutToReload();
    void SignalReloaded();

private:
    QStandardItem* MakeItem(const std::string& name, int64_t id, int treeNodeType);
    QStandardItem* MakeItem(const QString& name, int64_t id, int treeNodeType);
    void InsertSorted(QStandardItem* parent, QStandardItem* item);
    void ForgetSubtree(QStandardItem* item);
    static quint64 Key(int treeNodeType, int64_t id);

    void OnNodeInserted(int64_t id, int nodeType, int64_t parentId, int parentType);
    void OnNodeRenamed(int64_t id, int nodeType, const std::string& name);
    void OnNodeDeleted(int64_t id, int nodeType, int64_t parentId, int parentType);
    void OnOrganizationReset();

    CorvLogic::IDeviceManager* m_deviceManager = nullptr;
    VIParkDataManagerEx* m_store = nullptr;
    ZrSdk::CVideoIntercomServerCore* m_core = nullptr;
    int m_level = 0;
    QHash<quint64, QStandardItem*> m_nodes;
    quint64 m_loadedRevision = 0;   // the store's revision the tree was built from; 0: none
};

} // namespace CorvModel
