#include "ManulAddDeviceEx.h"
#include "ui_ManulAddDeviceEx.h"

#include "CCommunityComboBox.h"
#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "SipNumberRules.h"
#include "StdText.h"
#include "StoreReadNotice.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/ZrSdkTypes.h"

#include <QIntValidator>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSignalBlocker>

// The number: kind change, node choice, room, station digits, extension, and
// a stored number taken apart for editing (layout in SipNumberRules).

namespace VIntercomConfigUI {

namespace {

using Rules = SipNumberRules;

const char kStationDigitsPattern[] = "^[0-9][0-9]";
const char kConfirmExtensionPattern[] = "^[2][0-9][0-9]";
constexpr int kMonitorExtensionMax = 99;

QRegExpValidator* PatternValidator(const char* pattern, QObject* owner)
{
    return new QRegExpValidator(QRegExp(QString::fromLatin1(pattern), Qt::CaseSensitive, QRegExp::RegExp), owner);
}

// The field's validator replaced; the old one goes.
void ReplaceValidator(QLineEdit* edit, QValidator* validator)
{
    const QValidator* old = edit->validator();
    edit->setValidator(validator);
    delete old;
}

CorvModel::VIParkDataManagerEx* Store()
{
    return CorvModel::VIParkDataManagerEx::GetInstance(0);
}

} // namespace

bool ManulAddDeviceEx::RoomsOf(int64_t nodeId, int nodeType, std::vector<CorvModel::tagVIRoomInfo>& rooms) const
{
    // The park's rooms are every room there is.
    const bool read = nodeType == CorvModel::EM_NODE_PARK ? Store()->GetAllRooms(rooms)
                                                           : Store()->GetRoomsByNode(nodeId, nodeType, rooms);
    if (!read)
        StoreReadNotice::Tell("ManulAddDeviceEx", "VIntercomConfigUI::ManulAddDeviceEx::RoomsOf",
                              nodeType == CorvModel::EM_NODE_PARK ? "GetAllRooms" : "GetRoomsByNode");
    return read;
}

QString ManulAddDeviceEx::ParkName() const
{
    std::vector<CorvModel::tagVIParkInfo> parks;
    if (Store()->GetAllPark(parks) != 0)
        StoreReadNotice::Tell("ManulAddDeviceEx", "VIntercomConfigUI::ManulAddDeviceEx::ParkName", "GetAllPark");
    return parks.empty() ? QString() : FromStd(parks.front().name);
}

void ManulAddDeviceEx::ShowOrganization(const QString& text)
{
    ui->comboBoxOrganization->clear();
    ui->comboBoxOrganization->addItem(text);
    ui->comboBoxOrganization->setCurrentIndex(0);
}

QString ManulAddDeviceEx::RoomExtension(int kind) const
{
    if (kind == ZrSdk::EM_SIPDEV_KRU)
        return ui->lineEditNum2->text();
    if (kind == ZrSdk::EM_SIPDEV_2ND_CONFIRM)
        return ui->lineEditExNo->text();
    return QString();
}

// --- kind change -----------------------------------------------------------------------

void ManulAddDeviceEx::OnCmbCurrentIndexChanged(int nIndex)
{
    int kind = ZrSdk::EM_SIPDEV_NONE;
    if (nIndex < 0 || !CurrentKind(&kind))
        return;
    ui->lineEditNumber->clear();
    ui->lineEditNum1->clear();
    ui->lineEditNum2->setText(QStringLiteral("0"));
    ui->lineEditExNo->clear();
    ReplaceValidator(ui->lineEditNum2, new QIntValidator(0, kMonitorExtensionMax, this));
    ReplaceValidator(ui->lineEditExNo, PatternValidator(kConfirmExtensionPattern, this));

    // A node chosen for another kind is forgotten.
    numberPrefix.clear();
    ui->comboBoxOrganization->clear();
    ui->labelNumber->clear();
    ShowKindFields(kind);
    if (!Rules::HasFixedPrefix(kind))
        return;
    ShowOrganization(ParkName());
    numberPrefix = Rules::FixedPrefix(kind);
    ui->lineEditNumber->setText(numberPrefix);
}

void ManulAddDeviceEx::ShowKindFields(int kind)
{
    const bool room = Rules::IsRoomDevice(kind);
    ui->lineEditNum1->setVisible(!room);
    ui->comboBoxRoom->setVisible(room);
    ui->label_11->setVisible(room);
    ui->lineEditNum2->setVisible(kind == ZrSdk::EM_SIPDEV_KRU);
    ui->lineEditExNo->setVisible(kind == ZrSdk::EM_SIPDEV_2ND_CONFIRM);
    ui->comboBoxOrganization->setEnabled(!Rules::HasFixedPrefix(kind));
    ui->labelNumber->setText(room ? tr("Select room number:")
                                  : tr("Please enter the number (no more than 2 digits), such as: 01."));
    if (Rules::TakesStationDigits(kind))
        ReplaceValidator(ui->lineEditNum1, PatternValidator(kStationDigitsPattern, this));
}

// --- node choice ---------------------------------------------------------------------------

void ManulAddDeviceEx::OnSelectTreeNode(int64_t nNodeId, int64_t nNodeType)
{
    int kind = ZrSdk::EM_SIPDEV_NONE;
    if (!CurrentKind(&kind) || Rules::HasFixedPrefix(kind))
        return;
    if (nNodeType != RoomParentTreeType(OrganizationLevel))
        return;
    CorvModel::VIParkDataManagerEx* store = Store();
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    QString building;
    QString unit;
    if (OrganizationLevel == kLevelUnits) {
        CorvModel::tagVIUnitInfo unitInfo;
        CorvModel::tagVIBuildingInfo buildingInfo;
        if (!RoomsOf(nNodeId, CorvModel::EM_NODE_UNIT, rooms) || store->GetUnit(nNodeId, unitInfo) != 0 ||
            store->GetBuilding(unitInfo.parentId, buildingInfo) != 0)
            return;
        building = FromStd(buildingInfo.name);
        unit = FromStd(unitInfo.name);
    } else if (OrganizationLevel == kLevelBuildings) {
        CorvModel::tagVIBuildingInfo buildingInfo;
        if (!RoomsOf(nNodeId, CorvModel::EM_NODE_BUILDING, rooms) || store->GetBuilding(nNodeId, buildingInfo) != 0)
            return;
        building = FromStd(buildingInfo.name);
    } else {
        CorvModel::tagVIParkInfo park;
        if (!RoomsOf(nNodeId, CorvModel::EM_NODE_PARK, rooms) || store->GetParkInfo(nNodeId, park) != 0)
            return;
    }
    if (OrganizationLevel != kLevelPark && building == QLatin1String(kReservedBuildingName)) {
        KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(
            tr("Prohibit binding devices other than Fence to Building 99"));
        return;
    }
    numberPrefix = Rules::NodePrefix(kind, OrganizationLevel, building, unit);
    QString number;
    if (Rules::IsRoomDevice(kind)) {
        ui->comboBoxRoom->setEnabled(true);
        FillRooms(rooms);
        number = Rules::RoomNumber(numberPrefix, ui->comboBoxRoom->currentText(), RoomExtension(kind));
    } else {
        number = Rules::StationNumber(numberPrefix, ui->lineEditNum1->text());
    }
    ui->lineEditNumber->setText(number);
}

void ManulAddDeviceEx::FillRooms(const std::vector<CorvModel::tagVIRoomInfo>& rooms)
{
    {
        // One room change for the new list, not one per room.
        const QSignalBlocker quiet(ui->comboBoxRoom);
        ui->comboBoxRoom->clear();
        for (const CorvModel::tagVIRoomInfo& room : rooms)
            ui->comboBoxRoom->addItem(FromStd(room.roomNumber), QVariant::fromValue<qint64>(room.id));
    }
    OnCmbRoomSelectChanged(ui->comboBoxRoom->currentIndex());
}

// --- room, digits and extension ----------------------------------------------------------

void ManulAddDeviceEx::OnCmbRoomSelectChanged(int)
{
    const QString room = ui->comboBoxRoom->currentText();
    int kind = ZrSdk::EM_SIPDEV_NONE;
    if (!CurrentKind(&kind)) {
        ui->lineEditNumber->setText(numberPrefix + room);
        return;
    }
    ui->lineEditNumber->setText(Rules::RoomNumber(numberPrefix, room, RoomExtension(kind)));
}

void ManulAddDeviceEx::OnEditNum1EditingFinish(QString qstrText)
{
    // No digits before a node is chosen (fence and management stations
    // have their prefix from the kind).
    if (numberPrefix.isEmpty()) {
        ui->lineEditNum1->clear();
        return;
    }
    if (qstrText.isEmpty()) {
        ui->lineEditNumber->setText(numberPrefix);
        return;
    }
    int kind = ZrSdk::EM_SIPDEV_NONE;
    if (!CurrentKind(&kind))
        return;
    ui->lineEditNumber->setText(Rules::TakesStationDigits(kind) ? Rules::StationNumber(numberPrefix, qstrText)
                                                                : numberPrefix);
}

void ManulAddDeviceEx::OnEditNum2EditingFinish(QString qstrText)
{
    // At level 2 an empty prefix is the room devices' own.
    if (numberPrefix.isEmpty() && OrganizationLevel != kLevelPark) {
        ui->lineEditNum2->setText(QStringLiteral("0"));
        ui->lineEditExNo->clear();
        return;
    }
    const QString room = ui->comboBoxRoom->currentText();
    int kind = ZrSdk::EM_SIPDEV_NONE;
    if (room.isEmpty() || !CurrentKind(&kind))
        return;
    QString extension = qstrText;
    if (kind == ZrSdk::EM_SIPDEV_KRU) {
        extension = Rules::MonitorExtension(qstrText);
        if (extension != qstrText)
            ui->lineEditNum2->setText(extension);
    } else if (kind != ZrSdk::EM_SIPDEV_2ND_CONFIRM) {
        return;
    }
    ui->lineEditNumber->setText(Rules::RoomNumber(numberPrefix, room, extension));
}

void ManulAddDeviceEx::ResetOrganizationToPark()
{
    int kind = ZrSdk::EM_SIPDEV_NONE;
    if (CurrentKind(&kind) && Rules::HasFixedPrefix(kind))
        ShowOrganization(ParkName());
}

// --- a stored number for editing -------------------------------------------------------------

void ManulAddDeviceEx::SetEditData(std::string number, int kind, std::string password)
{
    editedNumber = number;
    if (KindText(kind).isEmpty())
        return;
    int nRealType = -1;
    OnSelectDevice(deviceId, kind, nRealType);
    ui->lineEditSipPassword->setText(FromStd(password));
    // The device reports another kind now: the operator numbers it anew.
    if (nRealType >= 0 && nRealType != kind)
        return;

    const QString stored = FromStd(number);
    Rules::Parsed parsed;
    if (!Rules::Parse(stored, kind, OrganizationLevel, &parsed))
        return;
    const Rules::Fields& f = parsed.fields;
    if (Rules::IsRoomDevice(kind) || (Rules::IsDoorStation(kind) && OrganizationLevel != kLevelPark)) {
        if (!ShowStoredNode(kind, f.building, f.unit, f.room))
            return;
    } else if (Rules::IsDoorStation(kind)) {
        ShowOrganization(ParkName());
        ui->comboBoxOrganization->selectedParkId = kParkId;
    }
    numberPrefix = parsed.prefix;
    ui->lineEditNum1->setText(Rules::TakesStationDigits(kind) ? f.digits : QString());
    ui->lineEditNumber->setText(stored);
    ui->lineEditNum2->setText(kind == ZrSdk::EM_SIPDEV_KRU ? f.extension : QString());
    ui->lineEditExNo->setText(kind == ZrSdk::EM_SIPDEV_2ND_CONFIRM ? f.extension : QString());
}

bool ManulAddDeviceEx::ShowStoredNode(int kind, const QString& building, const QString& unit, const QString& room)
{
    CorvModel::VIParkDataManagerEx* store = Store();
    CCommunityComboBox* organization = ui->comboBoxOrganization;
    const std::string b = ToStd(building);
    const std::string u = ToStd(unit);
    int64_t buildingId = -1;
    int64_t unitId = -1;
    if (OrganizationLevel != kLevelPark && (buildingId = store->GetBuildingId(b)) < 0)
        return false;
    if (OrganizationLevel == kLevelUnits && (unitId = store->GetUnitIDForName(b, u)) < 0)
        return false;

    std::vector<CorvModel::tagVIRoomInfo> rooms;
    int64_t roomId = -1;
    if (Rules::IsRoomDevice(kind)) {
        const int64_t parentId = OrganizationLevel == kLevelUnits       ? unitId
                                 : OrganizationLevel == kLevelBuildings ? buildingId
                                                                        : kParkId;
        const int parentType = RoomParentKind(OrganizationLevel);
        if ((roomId = store->GetRoomId(parentId, parentType, ToStd(room))) < 0)
            return false;
        RoomsOf(parentId, parentType, rooms);   // the number's room is offered all the same
    }

    if (OrganizationLevel == kLevelUnits) {
        ShowOrganization(building + QLatin1String(Rules::kSeparator) + unit);
        organization->selectedUnitId = unitId;
        organization->selectedBuildingId = buildingId;
    } else if (OrganizationLevel == kLevelBuildings) {
        ShowOrganization(building);
        organization->selectedBuildingId = buildingId;
    } else {
        ShowOrganization(ParkName());
    }
    organization->selectedParkId = kParkId;
    if (!Rules::IsRoomDevice(kind))
        return true;

    // The number's room first, then the others of its node in host order.
    const QSignalBlocker quiet(ui->comboBoxRoom);
    ui->comboBoxRoom->clear();
    ui->comboBoxRoom->addItem(room, QVariant::fromValue<qint64>(roomId));
    for (const CorvModel::tagVIRoomInfo& r : rooms)
        if (FromStd(r.roomNumber) != room)
            ui->comboBoxRoom->addItem(FromStd(r.roomNumber), QVariant::fromValue<qint64>(r.id));
    ui->comboBoxRoom->setCurrentIndex(0);
    return true;
}

} // namespace VIntercomConfigUI
