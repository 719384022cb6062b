#pragma once
#include "kxgui/KxCustomComboBox.h"

#include <cstdint>

namespace VIntercomConfigUI {

class CPopTree;

// The device picker of the add/edit device dialog: a combo box whose popup
// is the host's device tree. A left click on a tree item picks it: the combo
// box shows the device's name as its one item (nothing for a group or an
// unknown id), closes the popup and reports the item's id.
class CTreeComboBox : public KxGUI::KxCustomComboBox
{
    Q_OBJECT
public:
    explicit CTreeComboBox(QWidget* parent = nullptr);
    ~CTreeComboBox() override;

    // Builds the popup's tree; the dialog calls it once with its form.
    void InitTree();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CPopTree* PopTree() const { return popup; }

signals:
    // Every pick, also when the host knows no device of that id.
    void SignalSelectDevice(int64_t nDeviceID);

public slots:
    void OnClickedDevice(int64_t nDeviceID);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitPopTree();

    CPopTree* popup = nullptr;
};

} // namespace VIntercomConfigUI
