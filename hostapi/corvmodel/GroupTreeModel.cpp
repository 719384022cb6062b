/*
 * Builds the tree of groups, e-maps and devices from the host's shared state and rebuilds it whole
 * after a change. Listeners registered in the constructor call Relay, which queues one
 * OnHostChanged on the model's thread; that call runs Reload. Reload deletes all items and fills
 * the two id indexes again, so pointers from FindDevice and FindGroup last only until the next
 * reload.
 */
#include "corvmodel/GroupTreeModel.h"

#include "corvlogic/DeviceGroupState.h"
#include "corvlogic/SimDeviceManager.h"
#include "corvmodel/Utf8Text.h"
#include "kxgui/KxRoles.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <mutex>
#include <set>
#include <vector>

namespace CorvModel {

using Roles = KxGUI::struTreeViewData;
using CorvLogic::DeviceGroupState;
using CorvLogic::DeviceManagerState;

namespace {

const char kChannelName[] = "Channel 1";

// Device types that carry a camera, listed with their video channel.
bool HasVideoChannel(int type)
{
    return type == EM_DEVICE_TYPE_KDU || type == EM_DEVICE_TYPE_ACCESS || type == EM_DEVICE_TYPE_VILLA ||
           type == EM_DEVICE_TYPE_2ND_CONFIRM || type == EM_DEVICE_TYPE_APARTMENT;
}

struct DeviceRow
{
    int64_t id = -1;
    std::string name;
    int type = -1;
};

// Copies what the tree needs under the device mutex, so Reload creates items and emits signals
// without holding it.
std::vector<DeviceRow> CurrentDevices()
{
    DeviceManagerState& d = DeviceManagerState::Of();
    std::lock_guard<std::mutex> lock(d.mutex);
    std::vector<DeviceRow> rows;
    rows.reserve(d.devices.size());
    for (const auto& entry : d.devices)
        if (!entry.second.removed)
            rows.push_back(DeviceRow{entry.first, entry.second.desc.name, entry.second.desc.type});
    return rows;
}

} // namespace

// Hands host-thread changes to the model's thread: one queued reload at a
// time, and none once the model has begun to go.
struct GroupTreeModel::Relay
{
    // Guards model and pending, which host threads and the model's thread both use.
    std::mutex mutex;
    GroupTreeModel* model = nullptr;
    // True from queueing a reload until OnHostChanged starts: five changes before the event loop
    // gets there cause one reload.
    bool pending = false;

    void Post()
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (!model || pending)
            return;
        pending = true;
        GroupTreeModel* target = model;
        // Queued with the mutex still held: the destructor needs the same mutex to clear model, so
        // the target cannot go away during this call. Qt drops a queued call whose target is
        // destroyed first.
        QMetaObject::invokeMethod(target, [target] { target->OnHostChanged(); }, Qt::QueuedConnection);
    }
};

GroupTreeModel::GroupTreeModel(const CorvLogic::IDeviceManager* deviceManager, int treeKind, QObject* parent,
                               bool withChannels)
    : QStandardItemModel(parent)
    , m_deviceManager(deviceManager)
    , m_treeKind(treeKind)
    , m_withChannels(withChannels)
    , m_relay(std::make_shared<Relay>())
{
    setColumnCount(1);
    // Set before the listeners are registered, as Post ignores changes while model is null.
    m_relay->model = this;
    // The listeners share the relay and do not capture the model, because Deliver works on a copy
    // of its list and may call one after RemoveListener.
    std::shared_ptr<Relay> relay = m_relay;
    m_groupListener = DeviceGroupState::Of().AddListener([relay] { relay->Post(); });
    // Online changes are left out, since the items show no online state.
    m_deviceListener = CorvLogic::SimDeviceManager::Instance()->AddListener([relay](const CorvLogicEvent& event) {
        if (event.code == EM_LOGIC_EVENT_DEVICE_ADDED || event.code == EM_LOGIC_EVENT_DEVICE_DELETED ||
            event.code == EM_LOGIC_EVENT_DEVICE_MODIFIED)
            relay->Post();
    });
    // Comes after the registration, so a change made while the tree is first read queues another
    // reload and is not missed.
    Reload();
}

GroupTreeModel::~GroupTreeModel()
{
    {
        std::lock_guard<std::mutex> lock(m_relay->mutex);
        // Cut off first, so a listener that still fires during the removals below finds no model.
        m_relay->model = nullptr;
    }
    CorvLogic::SimDeviceManager::Instance()->RemoveListener(m_deviceListener);
    DeviceGroupState::Of().RemoveListener(m_groupListener);
}

void GroupTreeModel::OnHostChanged()
{
    {
        std::lock_guard<std::mutex> lock(m_relay->mutex);
        // Cleared before the state is read: a change arriving during Reload then queues a new one.
        // Cleared afterwards, that change could be lost.
        m_relay->pending = false;
    }
    Reload();
}

QStandardItem* GroupTreeModel::FindDevice(int64_t devId) const
{
    return m_devices.value(devId, nullptr);
}

QStandardItem* GroupTreeModel::FindGroup(int64_t groupId) const
{
    return m_groups.value(groupId, nullptr);
}

QStandardItem* GroupTreeModel::MakeItem(const QString& text, int64_t id, int kind)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setData(QVariant::fromValue<qint64>(id), Roles::TreeIdRole);
    item->setData(kind, Roles::TreeNodeTypeRole);
    item->setToolTip(text);
    return item;
}

void GroupTreeModel::Reload()
{
    // The indexes go before the rows, because removeRows deletes the items they point to and its
    // signals may lead a slot to FindDevice.
    m_devices.clear();
    m_groups.clear();
    removeRows(0, rowCount());

    const std::vector<DeviceGroupState::Group> groups = DeviceGroupState::Of().Groups();
    std::set<int64_t> grouped;
    for (const auto& g : groups)
        grouped.insert(g.deviceIds.begin(), g.deviceIds.end());
    std::vector<DeviceRow> devices;
    // The manager pointer is only tested for null; the rows come from the shared state.
    if (m_deviceManager && m_treeKind == TreeDevices)
        devices = CurrentDevices();
    // Points into devices, which must not change from here on.
    QHash<qint64, const DeviceRow*> byId;
    for (const DeviceRow& d : devices)
        byId.insert(d.id, &d);

    auto addDevice = [&](QStandardItem* parent, const DeviceRow& d) {
        QStandardItem* item = MakeItem(FromUtf8(d.name), d.id, NodeDevice);
        item->setData(d.type, DeviceTypeRole);
        if (m_withChannels && HasVideoChannel(d.type)) {
            QStandardItem* channel = MakeItem(QString::fromLatin1(kChannelName), d.id, NodeChannel);
            channel->setData(d.type, DeviceTypeRole);
            item->appendRow(channel);
        }
        parent->appendRow(item);
        // A device listed in several groups gets an item in each, and the index keeps the last
        // one.
        m_devices.insert(d.id, item);
    };

    // Parents come before their children (groups are kept in creation order).
    for (const auto& g : groups) {
        QStandardItem* item = MakeItem(FromUtf8(g.name), g.id, NodeGroup);
        // A group whose parent is 0 or not yet in the index becomes a top-level row.
        QStandardItem* parent = g.parentId != 0 ? m_groups.value(g.parentId, nullptr) : nullptr;
        if (parent)
            parent->appendRow(item);
        else
            appendRow(item);
        m_groups.insert(g.id, item);
        for (const auto& emap : g.emaps)
            item->appendRow(MakeItem(FromUtf8(emap.name), emap.id, NodeEmap));
        // The default group shows the devices that no group names: with devices 1, 2 and 3 and
        // only 2 in a group, it lists 1 and 3.
        if (g.id == DeviceGroupState::kDefaultGroupId) {
            for (const DeviceRow& d : devices)
                if (!grouped.count(d.id))
                    addDevice(item, d);
            continue;
        }
        // Ids without a current device are skipped, which also leaves the groups empty when
        // devices are not listed.
        for (int64_t id : g.deviceIds)
            if (const DeviceRow* d = byId.value(id, nullptr))
                addDevice(item, *d);
    }
    emit SignalReloaded();
}

} // namespace CorvModel
