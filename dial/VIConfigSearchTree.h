#pragma once
#include <QModelIndex>
#include <QWidget>

#include <cstdint>

class Ui_VIConfigSearchTree;
namespace CorvLogic {
class IDeviceManager;
}
namespace CorvModel {
class GroupTreeModel;
}
namespace CorvComponent {
class GroupTreeCtrl;
}

namespace VIntercomConfigUI {

// The panel inside the device picker's popup: the host's device tree,
// limited to the intercom device types (access-control devices, door
// stations, management stations, indoor monitors), without e-maps, channels
// or check boxes. A left click on any item, group or device, reports its id.
class VIConfigSearchTree : public QWidget
{
    Q_OBJECT
public:
    explicit VIConfigSearchTree(QWidget* parent = nullptr);
    ~VIConfigSearchTree() override;

    void InitTree();

    CorvComponent::GroupTreeCtrl* TreeCtrl() const { return treeCtrl; }
    CorvModel::GroupTreeModel* Model() const { return model; }

signals:
    void SignalClickedDevice(int64_t nDeviceID);

public slots:
    void OnGroupTreeItemClicked(QModelIndex iIndex, int iMouseButton);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Ui_VIConfigSearchTree* form = nullptr;
    CorvLogic::IDeviceManager* deviceManager = nullptr;
    CorvModel::GroupTreeModel* model = nullptr;
    CorvComponent::GroupTreeCtrl* treeCtrl = nullptr;
};

} // namespace VIntercomConfigUI
