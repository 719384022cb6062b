#include "CTreeComboBox.h"

#include "CPopTree.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "TreeComboPopup.h"

#include "corvlogic/IDeviceManager.h"


namespace VIntercomConfigUI {

CTreeComboBox::CTreeComboBox(QWidget* parent) : KxGUI::KxCustomComboBox(parent)
{
    InitPopTree();
}

CTreeComboBox::~CTreeComboBox()
{
    delete popup;
    popup = nullptr;
}

void CTreeComboBox::InitPopTree()
{
    if (!popup)
        popup = new CPopTree(this);
    connect(popup, &CPopTree::SignalClickedDevice, this, &CTreeComboBox::OnClickedDevice);
    AdoptPopup(this, popup);
}

void CTreeComboBox::InitTree()
{
    if (popup)
        popup->InitTree();
}

bool CTreeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    ActivateShownPopup(watched, event, popup);
    return QObject::eventFilter(watched, event);
}

void CTreeComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    if (popup)
        popup->setFixedWidth(width());
}

void CTreeComboBox::OnClickedDevice(int64_t nDeviceID)
{
    clear();
    tagDeviceInfo info;
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (devices && devices->GetDeviceInfo(nDeviceID, info) == 0) {
        const QString name = FromStd(info.name);
        SetAutoTooltip(name);
        addItem(name);
    }
    hidePopup();
    emit SignalSelectDevice(nDeviceID);
}

} // namespace VIntercomConfigUI
