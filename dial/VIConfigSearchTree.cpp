#include "VIConfigSearchTree.h"
#include "ui_VIConfigSearchTree.h"

#include "PluginApiTable.h"
#include "SkinStyleSheet.h"

#include "corvcomponent/GroupTreeCtrl.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/GroupTreeModel.h"
#include "kxgui/KxRoles.h"

#include <QAbstractItemView>
#include <QStandardItem>

namespace VIntercomConfigUI {

namespace {

constexpr int kPanelWidth = 200;
constexpr int kPanelHeight = 400;
// The tree inside the panel: its inset and what it leaves free of the panel.
constexpr int kTreeLeft = 4;
constexpr int kTreeTop = 2;
constexpr int kTreeWidthLess = 10;
constexpr int kTreeHeightLess = 20;

// The host device types the picker offers (EM_DEVICE_TYPE).
constexpr int kPickedTypes[] = {EM_DEVICE_TYPE_ACCESS, EM_DEVICE_TYPE_KDU, EM_DEVICE_TYPE_KMU, EM_DEVICE_TYPE_KRU};

} // namespace

VIConfigSearchTree::VIConfigSearchTree(QWidget* parent) : QWidget(parent), form(new Ui_VIConfigSearchTree)
{
    form->setupUi(this);
    LoadOwnStyleSheet(this);
    deviceManager = PluginApiTable::deviceManager;
    model = new CorvModel::GroupTreeModel(deviceManager, CorvModel::GroupTreeModel::TreeDevices, this, true);
    InitTree();
    resize(kPanelWidth, kPanelHeight);
}

VIConfigSearchTree::~VIConfigSearchTree()
{
    delete treeCtrl;
    treeCtrl = nullptr;
    delete model;
    model = nullptr;
    delete form;
    form = nullptr;
}

void VIConfigSearchTree::InitTree()
{
    if (treeCtrl)
        return;
    treeCtrl = new CorvComponent::GroupTreeCtrl(form->treeWidget);
    treeCtrl->SetDeviceManager(deviceManager);
    treeCtrl->SetModel(model);
    treeCtrl->SetDragDropMode(QAbstractItemView::NoDragDrop);
    for (int type : kPickedTypes)
        treeCtrl->AddDeviceWhiteList(type);
    treeCtrl->HideNodeEmap(true);
    treeCtrl->HideNodeChannel(true);
    treeCtrl->EnableCheckBox(false);
    treeCtrl->SetFilterUnknownDevice(true);
    treeCtrl->SetAcceptQMRWithSIPVI(true);
    connect(treeCtrl, &CorvComponent::GroupTreeCtrl::SignalClicked, this, &VIConfigSearchTree::OnGroupTreeItemClicked);
}

// Group items report their id like devices; the combo box then finds no device.
void VIConfigSearchTree::OnGroupTreeItemClicked(QModelIndex iIndex, int iMouseButton)
{
    if (!treeCtrl)
        return;
    QStandardItem* item = treeCtrl->GetItem(iIndex);
    if (!item)
        return;
    const int64_t id = item->data(KxGUI::struTreeViewData::TreeIdRole).toLongLong();
    if (iMouseButton == Qt::LeftButton)
        emit SignalClickedDevice(id);
}

void VIConfigSearchTree::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (treeCtrl)
        treeCtrl->setGeometry(kTreeLeft, kTreeTop, width() - kTreeWidthLess, height() - kTreeHeightLess);
}

} // namespace VIntercomConfigUI
