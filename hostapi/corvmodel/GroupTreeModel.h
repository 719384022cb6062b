#pragma once
#include <QHash>
#include <QStandardItemModel>

#include <cstdint>
#include <memory>

namespace CorvLogic {
class IDeviceManager;
}

namespace CorvModel {

// The host's device tree: the device groups with their devices (and, when
// asked for, each camera device's video channel) and the groups' e-maps.
// Items carry TreeIdRole (qint64: the group's, e-map's or device's id; a
// channel carries its device's id), TreeNodeTypeRole (one of NodeKind) and,
// on devices and channels, DeviceTypeRole (EM_DEVICE_TYPE). Group and e-map
// ids never equal a device id.
//
// The model follows the host by itself: devices added, deleted or renamed
// and group changes rebuild it on its own thread, once per burst of changes,
// followed by SignalReloaded.
class GroupTreeModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum NodeKind : int
    {
        NodeGroup = 1,
        NodeDevice = 2,
        NodeChannel = 3,
        NodeEmap = 4
    };
    static constexpr int DeviceTypeRole = 1059;
    // treeKind 1 lists the devices in their groups; any other value the
    // groups alone. withChannels lists each camera device's channel below it.
    // Without a device manager the tree holds the groups alone.
    enum TreeKind : int
    {
        TreeGroupsOnly = 0,
        TreeDevices = 1
    };

    GroupTreeModel(const CorvLogic::IDeviceManager* deviceManager, int treeKind, QObject* parent = nullptr,
                   bool withChannels = false);
    ~GroupTreeModel() override;

    const CorvLogic::IDeviceManager* DeviceManager() const { return m_deviceManager; }
    // The item of a device or a group; null when the tree has none.
    QStandardItem* FindDevice(int64_t devId) const;
    QStandardItem* FindGroup(int64_t groupId) const;
    // Reads the groups and devices again (always).
    void Reload();

signals:
    void SignalReloaded();

private:
    struct Relay;
    void OnHostChanged();
    QStandardItem* MakeItem(const QString& text, int64_t id, int kind);

    const CorvLogic::IDeviceManager* m_deviceManager = nullptr;
    int m_treeKind = TreeDevices;
    bool m_withChannels = false;
    QHash<qint64, QStandardItem*> m_devices;
    QHash<qint64, QStandardItem*> m_groups;
    std::shared_ptr<Relay> m_relay;
    int m_deviceListener = 0;
    int m_groupListener = 0;
};

} // namespace CorvModel
