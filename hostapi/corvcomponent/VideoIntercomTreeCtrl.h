#pragma once
#include <QModelIndex>
#include <QSet>
#include <QWidget>

#include <cstdint>

class QStandardItem;
class QTreeView;

namespace KxGUI {
class KxSearchEdit;
}
namespace CorvLogic {
class IDeviceManager;
}
namespace CorvModel {
class VideoIntercomTreeModelEx;
}

namespace CorvComponent {

// The host's organization tree control: an optional search edit above a tree
// view over a VideoIntercomTreeModelEx.
//
// - SignalClicked(index of the model, Qt::MouseButton) for every click on an
//   item; GetItem maps such an index back to the model's item.
// - The first top-level item (the park) is selected when a model is set and
//   whenever a rebuild of the model loses the selection; a rebuild restores a
//   selected node that still exists.
// - The search edit hides the items whose name (and whose descendants' names)
//   do not contain its text.
// - Device nodes are not shown by this control; the device settings are kept
//   for the host's other trees.
class VideoIntercomTreeCtrl : public QWidget
{
    Q_OBJECT
public:
    explicit VideoIntercomTreeCtrl(QWidget* parent = nullptr);
    ~VideoIntercomTreeCtrl() override;

    void SetVisibleSearchEdit(bool visible);
    void AddDeviceWhiteList(int deviceType);      // -1: every kind
    void SetFilterUnknownDevice(bool filter);
    void SetDeviceManager(CorvLogic::IDeviceManager* deviceManager);
    void SetModel(CorvModel::VideoIntercomTreeModelEx* model);
    void HideNodeDevice(bool hide);
    // Expands the item and everything below it; all items without one.
    void ExpandAllItem(QStandardItem* item = nullptr);

    QStandardItem* GetSelectedItem() const;
    QStandardItem* GetItem(const QModelIndex& index) const;
    // Selects the item (no click signal).
    void SetSelectedItem(QStandardItem* item);

    CorvModel::VideoIntercomTreeModelEx* Model() const { return m_model; }
    QTreeView* TreeView() const { return m_view; }
    KxGUI::KxSearchEdit* SearchEdit() const { return m_search; }
    bool IsSearchEditVisible() const { return m_searchVisible; }
    bool IsNodeDeviceHidden() const { return m_hideDevices; }
    bool IsFilterUnknownDevice() const { return m_filterUnknown; }
    QSet<int> DeviceWhiteList() const { return m_whiteList; }
    CorvLogic::IDeviceManager* DeviceManager() const { return m_deviceManager; }

signals:
    void SignalClicked(const QModelIndex& index, int button);

private:
    void OnModelReloaded();
    void ApplySearch(const QString& text);
    bool FilterRows(const QModelIndex& parent, const QString& text);
    void SelectFirstIfNone();

    KxGUI::KxSearchEdit* m_search = nullptr;
    QTreeView* m_view = nullptr;
    CorvModel::VideoIntercomTreeModelEx* m_model = nullptr;
    CorvLogic::IDeviceManager* m_deviceManager = nullptr;
    QSet<int> m_whiteList;
    bool m_searchVisible = true;
    bool m_hideDevices = false;
    bool m_filterUnknown = false;
    int m_savedType = -1;
    int64_t m_savedId = -1;
};

} // namespace CorvComponent
