/*
 * Shows a device tree whose rows are filtered by kind and device type without removing anything
 * from the model. The filter and check box setters store their value and then run Refresh, which
 * walks all rows, sets their visibility and check boxes, and expands the tree. The model's reload
 * signal leads to the same walk, so settings may be made before or after the model is set. Mouse
 * clicks reach the outside through an event filter on the view.
 */
#include "corvcomponent/GroupTreeCtrl.h"

#include "corvcomponent/TreeClickFilter.h"
#include "corvcomponent/TreeModelSwitch.h"
#include "corvlogic/SipKindDevice.h"
#include "corvmodel/GroupTreeModel.h"
#include "kxgui/KxRoles.h"

#include <QStandardItem>
#include <QTreeView>
#include <QVBoxLayout>

namespace CorvComponent {

using Roles = KxGUI::struTreeViewData;
using CorvModel::GroupTreeModel;

namespace {
constexpr int kEveryType = -1;
} // namespace

GroupTreeCtrl::GroupTreeCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_view = new QTreeView(this);
    m_view->setObjectName("groupTreeView");
    m_view->setHeaderHidden(true);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setUniformRowHeights(true);
    m_view->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_view);
    auto* clicks = new TreeClickFilter(m_view);
    connect(clicks, &TreeClickFilter::Clicked, this, &GroupTreeCtrl::SignalClicked);
}

GroupTreeCtrl::~GroupTreeCtrl()
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
}

void GroupTreeCtrl::SetDeviceManager(CorvLogic::IDeviceManager* deviceManager)
{
    m_deviceManager = deviceManager;
}

void GroupTreeCtrl::SetModel(GroupTreeModel* model)
{
    // When the switch reports false, nothing is connected, which keeps a reload from triggering
    // Refresh twice.
    if (!SwitchTreeModel(this, m_view, m_model, model))
        return;
    connect(model, &GroupTreeModel::SignalReloaded, this, &GroupTreeCtrl::Refresh);
    Refresh();
}

void GroupTreeCtrl::SetDragDropMode(int mode)
{
    m_view->setDragDropMode(QAbstractItemView::DragDropMode(mode));
}

void GroupTreeCtrl::AddDeviceWhiteList(int deviceType)
{
    m_whiteList.insert(deviceType);
    Refresh();
}

void GroupTreeCtrl::HideNodeEmap(bool hide)
{
    m_hideEmap = hide;
    Refresh();
}

void GroupTreeCtrl::HideNodeChannel(bool hide)
{
    m_hideChannel = hide;
    Refresh();
}

void GroupTreeCtrl::EnableCheckBox(bool enable)
{
    m_checkBoxes = enable;
    Refresh();
}

void GroupTreeCtrl::SetFilterUnknownDevice(bool filter)
{
    m_filterUnknown = filter;
    Refresh();
}

void GroupTreeCtrl::SetAcceptQMRWithSIPVI(bool accept)
{
    m_acceptQmr = accept;
}

QStandardItem* GroupTreeCtrl::GetItem(const QModelIndex& index) const
{
    if (!m_model || !index.isValid() || index.model() != m_model)
        return nullptr;
    return m_model->itemFromIndex(index);
}

// Decides on the item alone; parents are not considered. With a white list of only type 10, a
// device of type 12 is hidden, while a group passes before any type is read. Channels have to pass
// the type tests as well.
bool GroupTreeCtrl::IsShownKind(const QStandardItem* item) const
{
    const int kind = item->data(Roles::TreeNodeTypeRole).toInt();
    if (kind == GroupTreeModel::NodeEmap)
        return !m_hideEmap;
    if (kind == GroupTreeModel::NodeChannel && m_hideChannel)
        return false;
    if (kind != GroupTreeModel::NodeDevice && kind != GroupTreeModel::NodeChannel)
        return true;
    const int type = item->data(GroupTreeModel::DeviceTypeRole).toInt();
    if (m_filterUnknown && !CorvLogic::IsHostDeviceType(type))
        return false;
    return m_whiteList.isEmpty() || m_whiteList.contains(kEveryType) || m_whiteList.contains(type);
}

bool GroupTreeCtrl::IsItemShown(const QStandardItem* item) const
{
    if (!m_model || !item || item->model() != m_model)
        return false;
    // The view records hiding per row, so a child of a hidden parent does not count as hidden
    // itself; the whole chain has to be checked.
    for (const QStandardItem* it = item; it; it = it->parent()) {
        const QModelIndex index = m_model->indexFromItem(it);
        if (m_view->isRowHidden(index.row(), index.parent()))
            return false;
    }
    return true;
}

void GroupTreeCtrl::Refresh()
{
    if (!m_model)
        return;
    ApplyRows(QModelIndex());
    m_view->expandAll();
}

void GroupTreeCtrl::ApplyRows(const QModelIndex& parent)
{
    const int rows = m_model->rowCount(parent);
    for (int r = 0; r < rows; ++r) {
        QStandardItem* item = m_model->itemFromIndex(m_model->index(r, 0, parent));
        if (!item)
            continue;
        m_view->setRowHidden(r, parent, !IsShownKind(item));
        const bool device = item->data(Roles::TreeNodeTypeRole).toInt() == GroupTreeModel::NodeDevice;
        // Touches only items that differ from the setting, so a later Refresh keeps the boxes the
        // user has ticked. On removal the check state is cleared too, because a view draws a box
        // wherever that role holds a value.
        if (device && m_checkBoxes != item->isCheckable()) {
            item->setCheckable(m_checkBoxes);
            item->setData(m_checkBoxes ? QVariant(Qt::Unchecked) : QVariant(), Qt::CheckStateRole);
        }
        // Descends into hidden rows as well, so their children are already up to date when a
        // setting shows them again.
        ApplyRows(item->index());
    }
}

} // namespace CorvComponent
