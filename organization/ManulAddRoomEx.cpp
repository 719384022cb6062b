#include "ManulAddRoomEx.h"
#include "ui_ManulAddRoomEx.h"

#include "BuildingManager.h"
#include "CAuthenPassword.h"
#include "CCommunityComboBox.h"
#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "StdText.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "uicommon/CFloatDialog.h"
#include "uicommon/CommonFun.h"
#include "zel/DPrintLog.h"

#include <QEvent>
#include <QRegExp>
#include <QRegExpValidator>
#include <QTextEdit>
#include <QToolTip>

namespace VIntercomConfigUI {

namespace {

constexpr int kFrameWidth = 440;
constexpr int kRoomNumberLength = 6;
constexpr int kRoomNameLength = 32;
constexpr int kRemarkBytes = 100;

void Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

void TipAt(QWidget* field, const QString& text)
{
    QToolTip::showText(field->mapToGlobal(QPoint(0, 0)), text);
}

void PlaceCursor(QTextEdit* edit, QTextCursor& cursor, int position)
{
    cursor = edit->textCursor();
    cursor.setPosition(qBound(0, position, edit->document()->characterCount() - 1));
    edit->setTextCursor(cursor);
}

} // namespace

ManulAddRoomEx::ManulAddRoomEx(int roomId, QWidget* parent, BuildingManager* owner)
    : FloatFormDialog(parent, QStringLiteral("ManulAddRoomEx"), QStringLiteral("ManulAddRoom.css"))
    , ownerPage(owner)
    , editRoomId(roomId)
    , ui(new Ui_ManulAddRoomEx)
{
    OrganizationLevel = GetOrganizationLevel();
    dialogMode = 0;
    InitUi();
}

ManulAddRoomEx::~ManulAddRoomEx()
{
    DeleteFrame();
    delete ui;
}

void ManulAddRoomEx::InitUi()
{
    SetupForm(kFrameWidth, ui);
    connect(ui->btnAddDev, &QAbstractButton::clicked, this, &ManulAddRoomEx::OnBtnAddClicked);
    connect(ui->btnCancel, &QAbstractButton::clicked, this, &FloatFormDialog::OnBtnCancelClicked);

    ui->comboBoxOrganization->InitTree();
    connect(ui->comboBoxOrganization, &CCommunityComboBox::SignalClickedNode, this, &ManulAddRoomEx::OnSelectTreeNode);
}

void ManulAddRoomEx::OnBtnAddClicked()
{
    CommitAndClose();
}

void ManulAddRoomEx::SetMode(int64_t roomId, int mode)
{
    editRoomId = roomId;
    dialogMode = mode;
    connect(ui->lineEditRemark, &QTextEdit::textChanged, this, &ManulAddRoomEx::OnTextEditChanged, Qt::UniqueConnection);

    // Forget the previous room's remark before the field is cleared, so the
    // limiter can never put it back into this room.
    lastRemark.clear();
    ClearFields();

    // The validators are set anew for every use; the previous ones go.
    delete ui->lineEditRoomID->validator();
    delete ui->lineEditRoomName->validator();
    ui->lineEditRoomID->setEnabled(true);
    ui->lineEditRoomID->setMaxLength(kRoomNumberLength);
    ui->lineEditRoomID->setValidator(
        new QRegExpValidator(QRegExp("^[1-9A-Z][0-9A-Z]*$", Qt::CaseSensitive, QRegExp::RegExp), ui->lineEditRoomID));
    ui->comboBoxOrganization->setEnabled(true);
    ui->lineEditRoomName->setValidator(new QRegExpValidator(
        QRegExp(QStringLiteral("[^\\\\/:!@;*?'\"<>|]*"), Qt::CaseSensitive, QRegExp::RegExp), ui->lineEditRoomName));
    ui->lineEditRoomName->setMaxLength(kRoomNameLength);

    if (mode == 0)
        ShowAddMode();
    else if (mode == 1)
        ShowEditMode();
}

void ManulAddRoomEx::ShowAddMode()
{
    FloatDialog()->SetTitle(tr("Add room"));
    ui->btnAddDev->setText(tr("Add"));
}

void ManulAddRoomEx::ShowEditMode()
{
    FloatDialog()->SetTitle(tr("Edit room"));
    ui->btnAddDev->setText(tr("Save"));
    if (ownerPage && ownerPage->RoomHasBoundDevice(int(editRoomId)))
        ui->lineEditRoomID->setEnabled(false);   // a room bound to devices keeps its number
    ui->comboBoxOrganization->setEnabled(false);
}

void ManulAddRoomEx::ClearFields()
{
    ui->comboBoxOrganization->clear();
    ui->lineEditRoomID->clear();
    ui->lineEditRoomName->clear();
    ui->m_pPassword->ClearPassword();
    ui->lineEditRemark->clear();
}

void ManulAddRoomEx::LoadRoom(const CorvModel::VIRoomNumInfo& row)
{
    lastRemark.clear();
    const QString organization = FromStd(row.organization);
    const QStringList parts = organization.split('#', Qt::KeepEmptyParts);
    const QString building = parts.value(0);
    const QString unit = parts.value(1);

    QString shown = organization;
    if (building.isEmpty() && unit.isEmpty()) {
        CorvModel::tagVIParkInfo park;
        if (CorvModel::VIParkDataManagerEx::GetInstance(0)->GetParkInfo(kParkId, park) == 0)
            shown = FromStd(park.name);
    }
    ui->comboBoxOrganization->clear();
    ui->comboBoxOrganization->addItem(shown);
    ui->comboBoxOrganization->setCurrentIndex(0);

    ui->lineEditRoomID->setText(FromStd(row.roomNumber));
    ui->lineEditRoomName->setText(FromStd(row.roomName));
    ui->m_pPassword->SetPassword(FromStd(row.password));
    ui->lineEditRemark->setPlainText(FromStd(row.remark));

    editRoomId = row.roomId;
    lastRemark = FromStd(row.remark);
}

bool ManulAddRoomEx::Save()
{
    const QString number = ui->lineEditRoomID->text();
    const QString name = ui->lineEditRoomName->text();
    const QString password = ui->m_pPassword->GetPassword();
    const QString remark = ui->lineEditRemark->toPlainText();
    const QString organization = ui->comboBoxOrganization->currentText();

    if (!ownerPage)
        return false;
    if (organization.isEmpty()) {
        Notify(tr("Please Select Organization"));
        return false;
    }
    if (number.isEmpty()) {
        TipAt(ui->lineEditRoomID, tr("The room number is empty."));
        return false;
    }
    if (name.isEmpty()) {
        TipAt(ui->lineEditRoomName, tr("Room name is empty"));
        return false;
    }
    if (dialogMode == 0)
        return SaveNew(organization, number, name, password, remark);
    if (dialogMode == 1)
        return SaveEdit(organization, number, name, password, remark);
    return true;
}

bool ManulAddRoomEx::SaveNew(const QString& organization, const QString& number, const QString& name,
                             const QString& password, const QString& remark)
{
    CCommunityComboBox* picker = ui->comboBoxOrganization;
    int64_t nodeId = picker->selectedParkId;
    const int nodeType = RoomParentKind(OrganizationLevel);
    if (nodeType == CorvModel::EM_NODE_UNIT)
        nodeId = picker->selectedUnitId;
    else if (nodeType == CorvModel::EM_NODE_BUILDING)
        nodeId = picker->selectedBuildingId;

    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    if (store->ExistRoom(ToStd(number), ToStd(name), nodeId, nodeType)) {
        Notify(tr("The Room number already exists"));
        return false;
    }

    CorvModel::tagVIRoomInfo room;
    room.roomNumber = ToStd(number);
    room.roomName = ToStd(name);
    room.password = ToStd(password);
    room.remark = ToStd(remark);
    room.parentId = nodeId;
    room.parentType = nodeType;
    room.downStatus = CorvModel::EM_DOWN_NOT_ISSUED;
    int64_t newId = -1;
    if (!store->InsertOneRoom(newId, room)) {
        zel::DPrintLog::instance()->Log("ManulAddRoomEx", __LINE__, "VIntercomConfigUI::ManulAddRoomEx::Save", "", 4,
                                        "insert of room %s under node %lld (type %d) failed", room.roomNumber.c_str(),
                                        static_cast<long long>(nodeId), nodeType);
        Notify(tr("Failed to add room number"));
        return false;
    }

    const QString rowOrganization = organization + "#" + number;
    if (!ownerPage->AddRoomInfo(newId, ToStd(rowOrganization), room.roomNumber, room.roomName,
                                CorvModel::EM_DOWN_NOT_ISSUED, room.password, room.remark))
        return false;
    ownerPage->RenumberRows();
    return true;
}

bool ManulAddRoomEx::SaveEdit(const QString& organization, const QString& number, const QString& name,
                              const QString& password, const QString& remark)
{
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    CorvModel::tagVIRoomInfo room;
    // A room that cannot be read back must not be rewritten with default
    // parent fields.
    if (editRoomId == -1 || store->GetRoom(editRoomId, room) != 0) {
        Notify(tr("Failed to obtain the current room number information"));
        return false;
    }

    if (ToStd(number) != room.roomNumber
        && store->ExistRoom(ToStd(number), ToStd(name), room.parentId, room.parentType)) {
        Notify(tr("The room number :%1 has exist.").arg(number));
        return false;
    }

    if (ui->lineEditRoomID->isEnabled())
        room.roomNumber = ToStd(number);
    room.roomName = ToStd(name);
    room.remark = ToStd(remark);
    if (ToStd(password) != room.password)
        room.downStatus = CorvModel::EM_DOWN_NOT_ISSUED;
    room.password = ToStd(password);

    if (!store->ModifyOneRoom(editRoomId, room)) {
        zel::DPrintLog::instance()->Log("ManulAddRoomEx", __LINE__, "VIntercomConfigUI::ManulAddRoomEx::Save", "", 4,
                                        "update of room %lld failed", static_cast<long long>(editRoomId));
        Notify(tr("Failed to modify room number information"));
        return false;
    }

    // The row gets what the store now holds: the kept number of a bound room
    // and the kept issue status when the password did not change.
    if (!ownerPage->ModifyRoomInfo(ToStd(organization), room.roomNumber, room.roomName, room.downStatus, room.password,
                                   room.remark))
        return false;
    ownerPage->LoadRoomTable();
    return true;
}

void ManulAddRoomEx::OnTextEditChanged()
{
    auto* edit = qobject_cast<QTextEdit*>(sender());
    if (!edit)
        return;
    QString text = edit->toPlainText().trimmed();
    if (text.isEmpty() || text == lastRemark || edit != ui->lineEditRemark)
        return;

    if (text.toLocal8Bit().size() > kRemarkBytes) {
        if (lastRemark.toLocal8Bit().size() >= kRemarkBytes) {
            edit->setPlainText(lastRemark);
        } else {
            const QString cut = UICommonMdl::CommonFun::GetLocal8BitValidByteLenString(text, kRemarkBytes);
            lastRemark = cut.trimmed();
            edit->setPlainText(cut);
        }
        PlaceCursor(edit, remarkCursor, lastRemark.length());
        return;
    }

    if (text.endsWith('\'')) {
        // A typed trailing quote is dropped at once.
        text.chop(1);
        edit->setPlainText(text);
        PlaceCursor(edit, remarkCursor, text.length());
    }
    remarkCursor = edit->textCursor();
    if (remarkCursor.position() <= 0) {
        remarkCursor.setPosition(qBound(0, lastRemark.length(), edit->document()->characterCount() - 1));
        if (!lastRemark.isEmpty())
            edit->setTextCursor(remarkCursor);
    }
    lastRemark = text;
}

void ManulAddRoomEx::OnSelectTreeNode(int64_t nNodeId, int64_t nNodeType)
{
    if (OrganizationLevel != kLevelBuildings || nNodeType != KxGUI::struTreeViewData::TreeNodeBuilding)
        return;
    CorvModel::tagVIBuildingInfo building;
    if (CorvModel::VIParkDataManagerEx::GetInstance(0)->GetBuilding(nNodeId, building) == 0 && building.name == kReservedBuildingName)
        Notify(tr("Unable to create a new room for Building 99"));
}

} // namespace VIntercomConfigUI
