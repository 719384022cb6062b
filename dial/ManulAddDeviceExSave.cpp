#include "ManulAddDeviceEx.h"
#include "ui_ManulAddDeviceEx.h"

#include "CCommunityComboBox.h"
#include "DeviceRef.h"
#include "DialManager.h"
#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "PluginApiTable.h"
#include "SipNumberRules.h"
#include "StdText.h"
#include "StoreReadNotice.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/QSystem.h"

#include <QToolTip>

// Save: the checks in their order, the placement node, and the page's number
// operation with the placement.

namespace VIntercomConfigUI {

namespace {

constexpr int kMonitorExtensionMin = 0;
constexpr int kMonitorExtensionMax = 99;
constexpr int kConfirmExtensionMin = 200;
constexpr int kConfirmExtensionMax = 299;

enum DialogMode : int
{
    ModeAdd = 0,
    ModeEdit = 1
};

void Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

void TipAt(QWidget* field, const QString& text)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, 0)), text);
}

// A non-empty text of decimal digits whose value lies in [low, high].
bool IsDecimalIn(const QString& text, int low, int high)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= low && value <= high;
}

// The page's part of one save, finished as undone unless it stands.
class PageSave
{
public:
    explicit PageSave(DialManager* page) : m_page(page) { m_page->BeginDialogSave(); }
    ~PageSave()
    {
        if (m_page)
            m_page->FinishDialogSave(false);
    }
    PageSave(const PageSave&) = delete;
    PageSave& operator=(const PageSave&) = delete;

    void Stands()
    {
        DialManager* page = m_page;
        m_page = nullptr;
        page->FinishDialogSave(true);
    }

private:
    DialManager* m_page;
};

} // namespace

bool ManulAddDeviceEx::Save()
{
    if (!ownerPage)
        return false;
    if (deviceId < 0) {
        Notify(tr("Please Select Device"));
        return false;
    }
    {
        DeviceRef device(PluginApiTable::deviceManager, deviceId);
        if (!device || !device->IsOnline()) {
            Notify(tr("The device is offline or abnormal, unable to bind or modify the number!"));
            return false;
        }
    }
    int kind = ZrSdk::EM_SIPDEV_NONE;
    if (!CurrentKind(&kind)) {
        Notify(tr("Device Type error"));
        return false;
    }
    if (!CheckInput(kind))
        return false;
    Placement placement;
    if (!FindPlacement(kind, &placement))
        return false;
    if (dialogMode == ModeEdit)
        return SaveEdit(kind, placement);
    if (dialogMode == ModeAdd)
        return SaveAdd(kind, placement);
    return false;
}

bool ManulAddDeviceEx::CheckInput(int kind)
{
    if (ui->comboBoxOrganization->currentText().isEmpty()) {
        Notify(tr("Please Select Organization"));
        return false;
    }
    if (ui->lineEditNumber->text().isEmpty()) {
        TipAt(ui->lineEditNumber, tr("Number is null"));
        return false;
    }
    if (ui->lineEditSipPassword->text().isEmpty()) {
        TipAt(ui->lineEditSipPassword, tr("pwd is null"));
        return false;
    }
    if (SipNumberRules::IsRoomDevice(kind) && ui->comboBoxRoom->currentText().isEmpty()) {
        TipAt(ui->comboBoxRoom, tr("Please select room number"));
        return false;
    }
    if (!SipNumberRules::IsRoomDevice(kind) && ui->lineEditNum1->text().isEmpty()) {
        TipAt(ui->lineEditNum1, tr("Incomplete number"));
        return false;
    }
    if (kind == ZrSdk::EM_SIPDEV_2ND_CONFIRM &&
        !IsDecimalIn(ui->lineEditExNo->text(), kConfirmExtensionMin, kConfirmExtensionMax)) {
        TipAt(ui->lineEditExNo, tr("The range of 2nd confirm Ext Number is 200-299."));
        return false;
    }
    if (kind == ZrSdk::EM_SIPDEV_KRU &&
        !IsDecimalIn(ui->lineEditNum2->text(), kMonitorExtensionMin, kMonitorExtensionMax)) {
        TipAt(ui->lineEditNum2, tr("The range of KRU Ext Number is 0-99."));
        return false;
    }
    return true;
}

// Before anything of the device is written: a node that is not one (id -1)
// is refused here, so no number is given and no placement made for it.
bool ManulAddDeviceEx::FindPlacement(int kind, Placement* placement)
{
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    const CCommunityComboBox* organization = ui->comboBoxOrganization;
    if (kind == ZrSdk::EM_SIPDEV_FENCE && OrganizationLevel != kLevelPark) {
        // The reserved building of the fence stations, made when missing.
        if (QSystem::GetInstance()->buildingEnable)
            store->InsertOneBuilding(kParkId, kReservedBuildingName);
        *placement = Placement{CorvModel::EM_NODE_BUILDING, store->GetBuildingId(kReservedBuildingName)};
        return placement->nodeId >= 0;
    }
    if (kind == ZrSdk::EM_SIPDEV_FENCE || kind == ZrSdk::EM_SIPDEV_KMU) {
        *placement = Placement{CorvModel::EM_NODE_PARK, kParkId};
        return true;
    }
    if (SipNumberRules::IsRoomDevice(kind)) {
        bool ok = false;
        const qint64 room = ui->comboBoxRoom->currentData().toLongLong(&ok);
        *placement = Placement{CorvModel::EM_NODE_ROOM, ok ? room : -1};
        if (placement->nodeId >= 0)
            return true;
        TipAt(ui->comboBoxRoom, tr("Please select room number"));
        return false;
    }
    switch (OrganizationLevel) {
    case kLevelUnits: *placement = Placement{CorvModel::EM_NODE_UNIT, organization->selectedUnitId}; break;
    case kLevelBuildings: *placement = Placement{CorvModel::EM_NODE_BUILDING, organization->selectedBuildingId}; break;
    default: *placement = Placement{CorvModel::EM_NODE_PARK, kParkId}; break;
    }
    if (placement->nodeId >= 0)
        return true;
    Notify(tr("Please Select Organization"));
    return false;
}

bool ManulAddDeviceEx::SaveEdit(int kind, const Placement& placement)
{
    const QString name = ui->lineEditPort_2->text();
    if (name.isEmpty()) {
        TipAt(ui->lineEditPort_2, tr("name is empty"));
        return false;
    }
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    // Where the device is now, to put it back if the new node refuses it;
    // without it nothing moves.
    std::vector<std::pair<int64_t, int>> before;
    if (!store->GetDeviceNodes(deviceId, before)) {
        StoreReadNotice::Tell("ManulAddDeviceEx", "VIntercomConfigUI::ManulAddDeviceEx::SaveEdit", "GetDeviceNodes");
        return false;
    }
    PageSave save(ownerPage);
    if (!ownerPage->ModifyDevNum(ToStd(name), ToStd(ui->lineEditNumber->text()), kind,
                                 ToStd(ui->lineEditSipPassword->text())))
        return false;
    store->DeleteOneDevice(deviceId);
    if (!store->InsertOneDevice(deviceId, placement.nodeId, placement.nodeType)) {
        const bool undone = ownerPage->RevertModify();
        for (const auto& node : before)
            store->InsertOneDevice(deviceId, node.first, node.second);
        if (undone)
            Notify(tr("The device could not be placed in the organization; the edit was undone."));
        else
            Notify(tr("The device could not be placed in the organization; the number %1 could not be restored.")
                       .arg(FromStd(editedNumber)));
        ownerPage->LoadDialTable();
        return false;
    }
    save.Stands();
    ownerPage->LoadDialTable();
    return true;
}

bool ManulAddDeviceEx::SaveAdd(int kind, const Placement& placement)
{
    PageSave save(ownerPage);
    if (!ownerPage->AddDevNum(deviceId, ToStd(ui->lineEditNumber->text()), kind,
                              ToStd(ui->lineEditSipPassword->text())))
        return false;
    ownerPage->RenumberRows();
    if (!CorvModel::VIParkDataManagerEx::GetInstance(0)->InsertOneDevice(deviceId, placement.nodeId,
                                                                         placement.nodeType)) {
        // A number without its placement would be half an add.
        ownerPage->WithdrawNumber(deviceId);
        Notify(tr("The device could not be placed in the organization."));
        return false;
    }
    save.Stands();
    return true;
}

} // namespace VIntercomConfigUI
