#pragma once
#include "kxgui/KxComboBoxPopupContainer.h"

#include <cstdint>

namespace VIntercomConfigUI {

class CTreeComboBox;
class VIConfigSearchTree;

// The device picker's popup: it carries the device-tree panel, passes its
// clicks on, and keeps the press that closes it from reopening it.
class CPopTree : public KxGUI::KxComboBoxPopupContainer
{
    Q_OBJECT
public:
    explicit CPopTree(CTreeComboBox* parent);
    ~CPopTree() override;

    // Builds the device-tree panel (once).
    void InitTree();
    VIConfigSearchTree* SearchTree() const { return searchTree; }

signals:
    void SignalClickedDevice(int64_t nDeviceID);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VIConfigSearchTree* searchTree = nullptr;
};

} // namespace VIntercomConfigUI
