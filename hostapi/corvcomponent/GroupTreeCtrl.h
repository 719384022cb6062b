#pragma once
#include <QModelIndex>
#include <QSet>
#include <QWidget>

class QStandardItem;
class QTreeView;

namespace CorvLogic {
class IDeviceManager;
}
namespace CorvModel {
class GroupTreeModel;
}

namespace CorvComponent {

// The host's device-tree control: a tree view over a GroupTreeModel that
// shows only what its settings let through.
//
// - AddDeviceWhiteList: only devices of the listed types (EM_DEVICE_TYPE)
//   are shown, with their channels; -1, or no call at all, lets every type
//   through. SetFilterUnknownDevice(true) hides devices of a type the host
//   does not know. HideNodeEmap / HideNodeChannel hide those items.
//   Groups are always shown.
// - EnableCheckBox puts a check box on every device item, or takes it away.
// - SignalClicked(index of the model, Qt::MouseButton) for every click on an
//   item, of any button; GetItem maps such an index back to the model's item.
// - The tree is shown fully expanded and follows the model's rebuilds.
class GroupTreeCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit GroupTreeCtrl(QWidget* parent = nullptr);
    ~GroupTreeCtrl() override;

    void SetDeviceManager(CorvLogic::IDeviceManager* deviceManager);
    void SetModel(CorvModel::GroupTreeModel* model);
    void SetDragDropMode(int mode);          // QAbstractItemView::DragDropMode
    void AddDeviceWhiteList(int deviceType);
    void HideNodeEmap(bool hide);
    void HideNodeChannel(bool hide);
    void EnableCheckBox(bool enable);
    void SetFilterUnknownDevice(bool filter);
    // Kept for the host's own trees; the stand-in lists no such devices.
    void SetAcceptQMRWithSIPVI(bool accept);

    QStandardItem* GetItem(const QModelIndex& index) const;

    CorvModel::GroupTreeModel* Model() const { return m_model; }
    CorvLogic::IDeviceManager* DeviceManager() const { return m_deviceManager; }
    QTreeView* TreeView() const { return m_view; }
    // The item is in the model and neither it nor a parent is hidden.
    bool IsItemShown(const QStandardItem* item) const;
    QSet<int> DeviceWhiteList() const { return m_whiteList; }
    bool IsEmapHidden() const { return m_hideEmap; }
    bool IsChannelHidden() const { return m_hideChannel; }
    bool IsCheckBoxEnabled() const { return m_checkBoxes; }
    bool IsFilterUnknownDevice() const { return m_filterUnknown; }
    bool AcceptsQMRWithSIPVI() const { return m_acceptQmr; }

signals:
    void SignalClicked(const QModelIndex& index, int button);

private:
    void Refresh();
    void ApplyRows(const QModelIndex& parent);
    bool IsShownKind(const QStandardItem* item) const;

    QTreeView* m_view = nullptr;
    CorvModel::GroupTreeModel* m_model = nullptr;
    CorvLogic::IDeviceManager* m_deviceManager = nullptr;
    QSet<int> m_whiteList;
    bool m_hideEmap = false;
    bool m_hideChannel = false;
    bool m_checkBoxes = false;
    bool m_filterUnknown = false;
    bool m_acceptQmr = false;
};

} // namespace CorvComponent
