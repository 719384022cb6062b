/*
 * Runs the form that picks a host device and the kind of SIP number it gets. InitUi wires the
 * widgets once, and SetMode then resets the inputs for each use and shows the add or the edit
 * layout. Picking a device goes through OnSelectDeviceEX, which requires an organization, to
 * OnSelectDevice, which asks DeviceKindOffer for the possible kinds, fills the kind list and takes
 * over the device's name and address. Kinds travel through the combo box as translated text and
 * are turned back into numbers with kindByText. SetSipServer has to run before SetMode, which
 * copies the server into the form.
 */
#include "ManulAddDeviceEx.h"
#include "ui_ManulAddDeviceEx.h"

#include "CCommunityComboBox.h"
#include "CTreeComboBox.h"
#include "DeviceKindOffer.h"
#include "DeviceRef.h"
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "ModuleSettings.h"
#include "OrganizationLevel.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "StoreReadNotice.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/QCommon.h"
#include "uicommon/CFloatDialog.h"

#include <QRegExp>
#include <QRegExpValidator>
#include <QSignalBlocker>

// Frame, modes, the device and its kinds.

namespace VIntercomConfigUI {

namespace {

constexpr int kFrameWidth = 540;
constexpr int kDeviceNameBytes = 50;

// Any text of U+0020 to U+FFFD but for " # $ ' * / : < >.
const char kDeviceNamePattern[] = "[^\\x0000-\\x001f\"#$'*/:<>\\xfffe\\xffff]*";
// Up to 15 characters, none a space or from U+04BB to U+FFFD.
const char kSipPasswordPattern[] = "[^ \\x04bb-\\xfffd]{0,15}";

enum DialogMode : int
{
    ModeAdd = 0,
    ModeEdit = 1
};

void Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

} // namespace

ManulAddDeviceEx::ManulAddDeviceEx(QWidget* parent, DialManager* owner)
    : FloatFormDialog(parent, QStringLiteral("ManulAddDeviceEx"), QStringLiteral("ManulAddDevice.css"))
    , ownerPage(owner)
    , ui(new Ui_ManulAddDeviceEx)
{
    InitUi();
    dialogMode = ModeAdd;
}

ManulAddDeviceEx::~ManulAddDeviceEx()
{
    DeleteFrame();
    delete ui;
}

void ManulAddDeviceEx::InitUi()
{
    // Has to come first: the ui members used below have no widgets until the form is set up.
    SetupForm(kFrameWidth, ui);
    connect(ui->btnAddDev, &QPushButton::clicked, this, &ManulAddDeviceEx::OnBtnAddClicked);
    connect(ui->btnCancel, &QPushButton::clicked, this, &ManulAddDeviceEx::OnBtnCancelClicked);

    ui->comboBoxDevTree->InitTree();
    connect(ui->comboBoxDevTree, &CTreeComboBox::SignalSelectDevice, this, &ManulAddDeviceEx::OnSelectDeviceEX);
    ui->comboBoxOrganization->InitTree();
    connect(ui->comboBoxOrganization, &CCommunityComboBox::SignalClickedNode, this,
            &ManulAddDeviceEx::OnSelectTreeNode);
    connect(ui->comboBoxRoom, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ManulAddDeviceEx::OnCmbRoomSelectChanged);

    OrganizationLevel = GetOrganizationLevel();

    connect(ui->comboBoxType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ManulAddDeviceEx::OnCmbCurrentIndexChanged);
    // textEdited fires for typing only, so the setText calls in SetMode don't run these handlers.
    // The two extension fields share one handler.
    connect(ui->lineEditNum1, &QLineEdit::textEdited, this, &ManulAddDeviceEx::OnEditNum1EditingFinish);
    connect(ui->lineEditNum2, &QLineEdit::textEdited, this, &ManulAddDeviceEx::OnEditNum2EditingFinish);
    connect(ui->lineEditExNo, &QLineEdit::textEdited, this, &ManulAddDeviceEx::OnEditNum2EditingFinish);

    {
        // The list is set up for every device; no kind change runs for it here.
        const QSignalBlocker quiet(ui->comboBoxType);
        // Relies on the kinds being consecutive values from EM_SIPDEV_KDU to EM_SIPDEV_APARTMENT.
        for (int kind = ZrSdk::EM_SIPDEV_KDU; kind <= ZrSdk::EM_SIPDEV_APARTMENT; ++kind) {
            const QString text = tr(SipKindText(kind));
            ui->comboBoxType->addItem(text);
            // Filled once and kept when the combo box is cleared later. The text is the key, so
            // the kinds need distinct translations.
            kindByText[text] = kind;
        }
    }
    InitNumberFields();

    // The validator matches the whole text, so the pattern needs no anchors. It restrains typing
    // only; setText is not checked against it.
    ui->lineEditPort_2->setValidator(new QRegExpValidator(
        QRegExp(QString::fromLatin1(kDeviceNamePattern), Qt::CaseSensitive, QRegExp::RegExp), this));
    ui->lineEditSipPassword->setValidator(new QRegExpValidator(
        QRegExp(QString::fromLatin1(kSipPasswordPattern), Qt::CaseSensitive, QRegExp::RegExp), this));
    // textChanged, unlike textEdited, also fires for setText, so a name taken from a device is cut
    // to the byte limit as well.
    connect(ui->lineEditPort_2, &QLineEdit::textChanged, this, &ManulAddDeviceEx::OnEditChanged);
}

void ManulAddDeviceEx::InitNumberFields()
{
    ui->lineEditNum1->setPlaceholderText(tr("No."));
    ui->lineEditNum2->setPlaceholderText(tr("Ext Number"));
    ui->lineEditNum2->setToolTip(tr("0-99"));
    const QString confirmRange = tr("The range of 2nd confirm Ext Number is 200-299.");
    ui->lineEditExNo->setPlaceholderText(confirmRange);
    ui->lineEditExNo->setToolTip(confirmRange);
}

void ManulAddDeviceEx::SetSipServer(std::string address, int port)
{
    sipServerIp = std::move(address);
    sipServerPort = port;
}

void ManulAddDeviceEx::OnBtnAddClicked()
{
    CommitAndClose();
}

void ManulAddDeviceEx::SetMode(int64_t nDeviceID, int mode)
{
    // Ids of an earlier use would place this device where the text no longer says.
    CCommunityComboBox* organization = ui->comboBoxOrganization;
    organization->selectedUnitId = -1;
    organization->selectedBuildingId = -1;
    organization->selectedParkId = -1;
    dialogMode = mode;
    numberPrefix.clear();
    editedNumber.clear();
    ui->comboBoxDevTree->clear();

    ui->lineEditServerIp->setText(FromStd(sipServerIp));
    ui->lineEditServerIp->setEnabled(false);
    ui->lineEditServerPort->setText(QString::number(sipServerPort));
    ui->lineEditServerPort->setEnabled(false);
    ui->lineEditIP->setEnabled(false);
    ui->lineEditPort->setEnabled(false);
    // Signals are not blocked here: clearing a filled list reports index -1 to
    // OnCmbCurrentIndexChanged in the middle of the reset. The number fields are therefore cleared
    // and hidden further down, after that handler has run.
    ui->comboBoxType->clear();
    ui->comboBoxType->setEnabled(false);

    ui->lineEditIP->clear();
    ui->lineEditPort->clear();
    ui->lineEditPort_2->clear();
    // The project's default, masked; it is never shown in the clear, logged or notified.
    ui->lineEditSipPassword->setEchoMode(QLineEdit::Password);
    ui->lineEditSipPassword->setText(ModuleSettings::DefaultProjectPassword());

    ui->lineEditNumber->clear();
    ui->lineEditNumber->setEnabled(false);
    organization->clear();
    organization->setEnabled(false);
    ui->lineEditNum1->clear();
    ui->comboBoxRoom->clear();
    ui->lineEditNum2->setText(QStringLiteral("0"));
    ui->labelNumber->clear();
    ui->lineEditExNo->clear();
    // The casts give the list one element type; with differing pointer types the loop would not
    // compile.
    for (QWidget* w : {static_cast<QWidget*>(ui->lineEditExNo), static_cast<QWidget*>(ui->lineEditNum1),
                       static_cast<QWidget*>(ui->lineEditNum2), static_cast<QWidget*>(ui->comboBoxRoom),
                       static_cast<QWidget*>(ui->label_11)})
        w->hide();

    // When adding, this is the caller's -1 until OnSelectDevice accepts a device.
    deviceId = nDeviceID;
    if (mode == ModeAdd)
        ShowAddMode();
    else if (mode == ModeEdit)
        ShowEditMode();
}

void ManulAddDeviceEx::ShowAddMode()
{
    FloatDialog()->SetTitle(tr("Add Device"));
    ui->btnAddDev->setText(tr("Add"));
    ui->comboBoxDevTree->show();
    // The field holds the device name despite its own name. OnSelectDevice fills it in add mode
    // too, while it is hidden.
    ui->lineEditPort_2->hide();
}

void ManulAddDeviceEx::ShowEditMode()
{
    FloatDialog()->SetTitle(tr("Edit Device"));
    ui->btnAddDev->setText(tr("Save"));
    ui->comboBoxDevTree->hide();
    ui->lineEditPort_2->show();
}

// --- the device and its kinds ----------------------------------------------------------

bool ManulAddDeviceEx::CurrentKind(int* kind) const
{
    // With no match, as for an empty list, *kind is left unwritten, so callers must test the
    // result first.
    const auto it = kindByText.find(ui->comboBoxType->currentText());
    if (it == kindByText.end())
        return false;
    *kind = it->second;
    return true;
}

QString ManulAddDeviceEx::KindText(int kind) const
{
    for (const auto& entry : kindByText)
        if (entry.second == kind)
            return entry.first;
    // A kind that InitUi did not register has no text.
    return QString();
}

void ManulAddDeviceEx::OnSelectDeviceEX(int64_t nDeviceID)
{
    std::vector<CorvModel::tagVIParkInfo> parks;
    // A failed read and an empty result are told apart: only the second asks the operator to
    // create an organization. Both clear the picker.
    if (CorvModel::VIParkDataManagerEx::GetInstance(0)->GetAllPark(parks) != 0) {
        ui->comboBoxDevTree->clear();
        StoreReadNotice::Tell("ManulAddDeviceEx", "VIntercomConfigUI::ManulAddDeviceEx::OnSelectDeviceEX", "GetAllPark");
        return;
    }
    if (parks.empty()) {
        ui->comboBoxDevTree->clear();
        Notify(tr("Please create an organization"));
        return;
    }
    // The picker has no kind to suggest, hence -1, and the reported kind is not used here.
    int nRealType = -1;
    OnSelectDevice(nDeviceID, -1, nRealType);
}

void ManulAddDeviceEx::OnSelectDevice(int64_t nDeviceID, int nDevType, int& nRealType)
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    tagDeviceInfo info;
    // Without the manager or the device's data, the form, deviceId and nRealType all stay as they
    // were.
    if (!devices || devices->GetDeviceInfo(nDeviceID, info) != 0)
        return;
    const int type = devices->GetDeviceType(nDeviceID);
    DeviceKindOffer offer;
    {
        // The door station is reached through this reference, so it is used only inside this
        // scope; just the offer outlives it. A device that is no door station passes -1 as its
        // subtype.
        DeviceRef device(devices, nDeviceID);
        CorvLogic::IDeviceKDU* door = device.DoorStation();
        offer = DeviceKindOffer::For(type, door != nullptr, door ? door->GetSubType() : -1, nDevType);
    }
    // Written only when the offer reports a kind, so the caller has to preset nRealType.
    if (offer.reportsKind)
        nRealType = offer.realKind;
    // The list is rebuilt even for a device that is not taken; the name, address and deviceId
    // change only after the check below.
    OfferKinds(offer);
    if (!offer.takesDevice)
        return;
    ui->comboBoxType->setEnabled(true);
    ui->lineEditPort_2->setText(FromStd(info.name));
    ui->lineEditIP->setText(FromStd(info.ip));
    ui->lineEditPort->setText(QString::number(info.port));
    // Set last, so the kind change that OfferKinds runs above still sees the earlier id.
    deviceId = nDeviceID;
}

void ManulAddDeviceEx::OfferKinds(const DeviceKindOffer& offer)
{
    {
        // One kind change for the device, below, not one per item.
        const QSignalBlocker quiet(ui->comboBoxType);
        ui->comboBoxType->clear();
        for (int kind : offer.kinds)
            ui->comboBoxType->addItem(KindText(kind));
        // An empty offer selects nothing. The explicit call matters because adding the first item
        // to an empty combo box already selects index 0.
        if (offer.takesDevice)
            ui->comboBoxType->setCurrentIndex(offer.kinds.empty() ? -1 : offer.selected);
    }
    // Called by hand because the blocker swallowed the signals; it therefore runs once per taken
    // device, even when the index is the same as for the device before.
    if (offer.takesDevice)
        OnCmbCurrentIndexChanged(ui->comboBoxType->currentIndex());
}

void ManulAddDeviceEx::OnEditChanged(QString strInput)
{
    // Works only as a slot of the name field; in a direct call sender() is null and nothing
    // happens.
    if (sender() != ui->lineEditPort_2)
        return;
    KxGUI::KxLineEdit* edit = ui->lineEditPort_2;
    // The limit counts bytes, not characters: 17 characters of three bytes each make 51 and go
    // over it.
    const QString cut = QCommon::GetValidByteLenString(strInput, kDeviceNameBytes);
    if (cut != strInput) {
        const int cursor = edit->cursorPosition();
        // Without the blocker setText would enter this slot again. It also moves the cursor to the
        // end, so the old position is put back, limited to the new length: 60 becomes 50 when 50
        // characters remain.
        const QSignalBlocker quiet(edit);
        edit->setText(cut);
        edit->setCursorPosition(qMin(cursor, cut.size()));
    }
    // An emptied field keeps whatever hint it shows; the first text entered takes it away.
    if (!cut.isEmpty())
        edit->showErrorHint(false, QString(), KxGUI::KxLineEdit::HintRight);
}

// --- device categories --------------------------------------------------------------------

QString ManulAddDeviceEx::GetDeviceCategoryName(int category, const QString& typeText) const
{
    // Host device categories; the access-control one covers attendance terminals too.
    enum Category : int
    {
        CategoryRecorder = 1,
        CategoryCamera = 2,
        CategoryDecoder = 3,
        CategoryMatrix = 4,
        CategoryScreen = 5,
        CategoryDoorStation = 6,
        CategoryAccess = 7,
        CategoryAlarmHost = 8,
        CategoryGate = 9,
        CategoryLast = 26
    };
    switch (category) {
    case CategoryRecorder: return tr("Video recorder");
    case CategoryCamera: return tr("Camera");
    case CategoryDecoder: return tr("Decoder");
    case CategoryMatrix: return tr("Matrix");
    case CategoryScreen: return tr("Screen");
    case CategoryDoorStation: return tr("Door station");
    case CategoryAccess:
        // The English word is matched in any letter case, so typeText must not be translated:
        // "attendance terminal" gives the attendance name.
        return typeText.contains(QLatin1String("Attendance"), Qt::CaseInsensitive) ? tr("Attendance device")
                                                                                    : tr("Access control device");
    case CategoryAlarmHost: return tr("Alarm host");
    case CategoryGate: return tr("Security gate");
    // Codes 10 to 26 share one name, so 12 gives "Other device", while 0 and 27 give an empty
    // string.
    default: return category > CategoryGate && category <= CategoryLast ? tr("Other device") : QString();
    }
}

} // namespace VIntercomConfigUI
