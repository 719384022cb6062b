#include "CBatchAddOrganization.h"

#include "ui_CBatchAddOrganization.h"

#include "BuildingManager.h"
#include "OrganizationLevel.h"
#include "PluginApiTable.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/QSystem.h"
#include "uicommon/CFloatDialog.h"
#include "uicommon/CommonFun.h"
#include "zel/DPrintLog.h"

#include <QEvent>
#include <functional>
#include <QRegExp>
#include <QRegExpValidator>
#include <QSignalBlocker>
#include <QToolTip>

namespace VIntercomConfigUI {

namespace {

constexpr int kFrameWidth = 563;
constexpr int kMaxBuilding = 98;
constexpr int kMaxUnit = 80;
constexpr int kMaxRoomNameLength = 6;
constexpr int kMaxTotal = 2000;

QRegExpValidator* MakeValidator(const char* pattern, QObject* parent)
{
    return new QRegExpValidator(QRegExp(QLatin1String(pattern), Qt::CaseSensitive, QRegExp::RegExp), parent);
}

// Splits a room start into the text before its digit tail and the tail.
void SplitRoomStart(const QString& start, QString& prefix, QString& tail)
{
    int i = start.size();
    while (i > 0 && start.at(i - 1).isDigit() && start.at(i - 1).unicode() < 128)
        --i;
    prefix = start.left(i);
    tail = start.mid(i);
}

bool EndsWithDigit(const QString& text)
{
    return !text.isEmpty() && text.back() >= QLatin1Char('0') && text.back() <= QLatin1Char('9');
}

} // namespace

CBatchAddOrganization::CBatchAddOrganization(QWidget* parent, BuildingManager* owner)
    : FloatFormDialog(parent, QStringLiteral("CBatchAddOrganization"), QStringLiteral("BatchAddOrganization.css")),
      ownerPage(owner)
{
    OrganizationLevel = GetOrganizationLevel();
    InitUi();
}

CBatchAddOrganization::~CBatchAddOrganization()
{
    DeleteFrame();
    delete ui;
}

void CBatchAddOrganization::InitUi()
{
    ui = new Ui_CBatchAddOrganization;
    SetupForm(kFrameWidth, ui);
    ui->chkBuilding->setCheckState(Qt::Checked);
    ui->chkUnit->setCheckState(Qt::Checked);
    ui->chkRoom->setCheckState(Qt::Checked);

    connect(ui->btnOK, &QAbstractButton::clicked, this, &CBatchAddOrganization::OnBtnOKClicked);
    connect(ui->btnCancel, &QAbstractButton::clicked, this, &FloatFormDialog::OnBtnCancelClicked);

    ui->lineEditBuildingNo->setValidator(MakeValidator("^[1-9][0-9]", ui->lineEditBuildingNo));
    ui->lineEditCount1->setValidator(MakeValidator("^[1-9][0-9]", ui->lineEditCount1));
    ui->lineEditUnitNo->setValidator(MakeValidator("^([1-7][0-9]?|80|[8-9])$", ui->lineEditUnitNo));
    ui->lineEditCount2->setValidator(MakeValidator("^([1-7][0-9]?|80|[8-9])$", ui->lineEditCount2));
    ui->lineEditRoomNo->setValidator(MakeValidator("^[1-9A-Z][0-9A-Z]*$", ui->lineEditRoomNo));
    ui->lineEditRoomNo->setMaxLength(kMaxRoomNameLength);
    ui->lineEditCount3->setValidator(
        MakeValidator("^[1-9][0-9][0-9]?|[1][0-9][0-9][0-9]?|2000", ui->lineEditCount3));
    ui->lineEditBuildingNo->setEnabled(true);
    ui->lineEditUnitNo->setEnabled(true);
    ui->lineEditRoomNo->setEnabled(true);

    switch (OrganizationLevel) {
    case kLevelUnits:
        ui->label_RoomTip->setText(tr("The same number of rooms will be created for each unit."));
        break;
    case kLevelBuildings:
        ui->chkUnit->hide();
        ui->wgtUnit->hide();
        ui->label_RoomTip->setText(tr("The same number of rooms will be created for each building."));
        break;
    default:
        ui->chkBuilding->hide();
        ui->chkUnit->hide();
        ui->wgtBuilding->hide();
        ui->wgtUnit->hide();
        ui->label_RoomTip->setText(tr("New rooms will be added under the park."));
        break;
    }

    connect(ui->lineEditBuildingNo, &QLineEdit::textChanged, this, &CBatchAddOrganization::OnTextBuildingEditChanged);
    connect(ui->lineEditCount1, &QLineEdit::textChanged, this, &CBatchAddOrganization::OnTextBuildingEditChanged);
    connect(ui->lineEditUnitNo, &QLineEdit::textChanged, this, &CBatchAddOrganization::OnTextUnitEditChanged);
    connect(ui->lineEditCount2, &QLineEdit::textChanged, this, &CBatchAddOrganization::OnTextUnitEditChanged);
    connect(ui->lineEditRoomNo, &QLineEdit::textChanged, this, &CBatchAddOrganization::OnTextRoomEditChanged);
    connect(ui->lineEditCount3, &QLineEdit::textChanged, this, &CBatchAddOrganization::OnTextRoomEditChanged);
    connect(ui->chkBuilding, &QAbstractButton::clicked, this, &CBatchAddOrganization::OnCheckBoxBuilding);
    connect(ui->chkUnit, &QAbstractButton::clicked, this, &CBatchAddOrganization::OnCheckBoxUnit);
    connect(ui->chkRoom, &QAbstractButton::clicked, this, &CBatchAddOrganization::OnCheckBoxRoom);
}

void CBatchAddOrganization::OnBtnOKClicked()
{
    CommitAndClose();
}

void CBatchAddOrganization::ShowAddMode()
{
    FloatDialog()->SetTitle(tr("Bacth Add Organizations"));
    ui->btnOK->setText(tr("Add"));
}

void CBatchAddOrganization::ClearEdits()
{
    ui->lineEditBuildingNo->clear();
    ui->lineEditUnitNo->clear();
    ui->lineEditRoomNo->clear();
}

// --- names ------------------------------------------------------------------

QStringList CBatchAddOrganization::NumberNames(int start, int quantity)
{
    QStringList names;
    names.reserve(qMax(quantity, 0));
    for (int i = 0; i < quantity; ++i)
        names.append(QString::number(start + i));
    return names;
}

QString CBatchAddOrganization::RoomName(const QString& start, int index)
{
    QString prefix, tail;
    SplitRoomStart(start, prefix, tail);
    return prefix + QString::number(tail.toLongLong() + index);
}

QStringList CBatchAddOrganization::RoomNames(const QString& start, int quantity)
{
    QString prefix, tail;
    SplitRoomStart(start, prefix, tail);
    const qlonglong first = tail.toLongLong();
    QStringList names;
    names.reserve(qMax(quantity, 0));
    for (int i = 0; i < quantity; ++i)
        names.append(prefix + QString::number(first + i));
    return names;
}

// --- checks -----------------------------------------------------------------

void CBatchAddOrganization::ShowTip(QLineEdit* at, const QString& text)
{
    QToolTip::showText(at->mapToGlobal(QPoint(0, 20)), text);
}

QString CBatchAddOrganization::CheckNumberRow(QLineEdit* start, QLineEdit* count, int maximum,
                                              const QString& emptyStart, const QString& emptyCount,
                                              const QString& tooHigh, QLineEdit** at) const
{
    if (start->text().isEmpty()) {
        *at = start;
        return emptyStart;
    }
    if (count->text().isEmpty()) {
        *at = count;
        return emptyCount;
    }
    const int last = start->text().toInt() + count->text().toInt() - 1;
    if (last > maximum) {
        *at = start;
        return tooHigh.arg(last);
    }
    return QString();
}

QString CBatchAddOrganization::CheckBuildingRow(QLineEdit** at) const
{
    return CheckNumberRow(ui->lineEditBuildingNo, ui->lineEditCount1, kMaxBuilding,
                          tr("The starting building number is empty."), tr("The building quantity is empty."),
                          tr("The maximum building number :%1 exceeds 98."), at);
}

QString CBatchAddOrganization::CheckUnitRow(QLineEdit** at) const
{
    return CheckNumberRow(ui->lineEditUnitNo, ui->lineEditCount2, kMaxUnit, tr("The starting unit number is empty."),
                          tr("The unit quantity is empty."), tr("The maximum unit number :%1 exceeds 80."), at);
}

QString CBatchAddOrganization::CheckRoomRow(QLineEdit** at)
{
    const QString start = ui->lineEditRoomNo->text();
    *at = ui->lineEditRoomNo;
    if (start.isEmpty())
        return tr("The starting room number is empty.");
    if (ui->lineEditCount3->text().isEmpty()) {
        *at = ui->lineEditCount3;
        return tr("The room quantity is empty.");
    }
    if (!EndsWithDigit(start)) {
        if (start.size() > 5) {
            // Room for a digit; the change must not re-run this check.
            const QSignalBlocker blocker(ui->lineEditRoomNo);
            ui->lineEditRoomNo->setText(start.left(5));
        }
        return tr("The last digit of the room number created in bulk cannot be a letter.");
    }
    const QString last = RoomName(start, ui->lineEditCount3->text().toInt() - 1);
    if (last.size() > kMaxRoomNameLength)
        return tr("The maximum room number :%1 created in bulk exceeds six characters in length.").arg(last);
    return QString();
}

void CBatchAddOrganization::OnTextBuildingEditChanged(QString)
{
    if (!ui->chkBuilding->isChecked())
        return;
    QLineEdit* at = nullptr;
    const QString problem = CheckBuildingRow(&at);
    if (!problem.isEmpty())
        ShowTip(at, problem);
}

void CBatchAddOrganization::OnTextUnitEditChanged(QString)
{
    if (!ui->chkUnit->isChecked())
        return;
    QLineEdit* at = nullptr;
    const QString problem = CheckUnitRow(&at);
    if (!problem.isEmpty())
        ShowTip(at, problem);
}

void CBatchAddOrganization::OnTextRoomEditChanged(QString)
{
    if (!ui->chkRoom->isChecked())
        return;
    QLineEdit* at = nullptr;
    const QString problem = CheckRoomRow(&at);
    if (!problem.isEmpty())
        ShowTip(at, problem);
    else
        QToolTip::hideText();
}

// --- level boxes --------------------------------------------------------------

void CBatchAddOrganization::OnCheckBoxBuilding()
{
    if (ui->chkBuilding->isChecked()) {
        ui->wgtBuilding->setEnabled(true);
        ui->chkUnit->setEnabled(true);
        ui->chkRoom->setEnabled(true);
        OnTextBuildingEditChanged(QString());
    } else {
        ui->wgtBuilding->setEnabled(false);
        ui->chkUnit->setChecked(false);
        ui->chkRoom->setChecked(false);
        OnCheckBoxUnit();
        OnCheckBoxRoom();
    }
}

void CBatchAddOrganization::OnCheckBoxUnit()
{
    if (ui->chkUnit->isChecked()) {
        ui->chkBuilding->setChecked(true);
        ui->wgtUnit->setEnabled(true);
        OnTextUnitEditChanged(QString());
        OnCheckBoxBuilding();
    } else {
        ui->chkRoom->setChecked(false);
        ui->wgtUnit->setEnabled(false);
        OnCheckBoxRoom();
    }
}

void CBatchAddOrganization::OnCheckBoxRoom()
{
    if (ui->chkRoom->isChecked()) {
        ui->chkBuilding->setChecked(true);
        ui->chkUnit->setChecked(true);
        ui->wgtRoom->setEnabled(true);
        OnTextRoomEditChanged(QString());
        OnCheckBoxBuilding();
        OnCheckBoxUnit();
    } else {
        ui->wgtRoom->setEnabled(false);
    }
}

// --- commit -------------------------------------------------------------------

bool CBatchAddOrganization::DoBatchAdd()
{
    if (!ownerPage)
        return false;
    BatchRequest request;
    if (!CollectRequest(&request) || !WithinTotals(request))
        return false;
    if (!AnyLevelTicked()) {
        PluginApiTable::ShowNotify(QString(), tr("Enable unchecked, no organization created!"), EM_NOTIFY_TYPE_TEXT);
        return false;
    }
    return SendRequest(request);
}

// One row: its check, then its names under the node kind; false (with the
// row's tooltip) on the first problem.
bool CBatchAddOrganization::CollectRow(BatchRequest* request, CorvModel::EM_NODE_TYPE kind, const RowCheck& check,
                                       const std::function<QStringList()>& names)
{
    QLineEdit* at = nullptr;
    const QString problem = check(&at);
    if (!problem.isEmpty()) {
        ShowTip(at, problem);
        return false;
    }
    request->names.insert(kind, names());
    return true;
}

bool CBatchAddOrganization::CollectRequest(BatchRequest* request)
{
    QSystem* system = QSystem::GetInstance();
    request->useBuildings = system->buildingEnable && ui->wgtBuilding->isEnabled() && ui->chkBuilding->isChecked();
    request->useUnits = system->unitEnable && ui->wgtUnit->isEnabled() && ui->chkUnit->isChecked();
    request->useRooms = ui->wgtRoom->isEnabled() && ui->chkRoom->isChecked();
    if (request->useBuildings &&
        !CollectRow(request, CorvModel::EM_NODE_BUILDING, [this](QLineEdit** at) { return CheckBuildingRow(at); },
                    [this] {
                        return NumberNames(ui->lineEditBuildingNo->text().toInt(), ui->lineEditCount1->text().toInt());
                    }))
        return false;
    if (request->useUnits &&
        !CollectRow(request, CorvModel::EM_NODE_UNIT, [this](QLineEdit** at) { return CheckUnitRow(at); },
                    [this] { return NumberNames(ui->lineEditUnitNo->text().toInt(), ui->lineEditCount2->text().toInt()); }))
        return false;
    if (request->useRooms &&
        !CollectRow(request, CorvModel::EM_NODE_ROOM, [this](QLineEdit** at) { return CheckRoomRow(at); },
                    [this] { return RoomNames(ui->lineEditRoomNo->text(), ui->lineEditCount3->text().toInt()); }))
        return false;
    return true;
}

// A count whose row was not used counts as 1.
int CBatchAddOrganization::BatchRequest::Count(CorvModel::EM_NODE_TYPE kind) const
{
    return names.contains(kind) ? names.value(kind).size() : 1;
}

bool CBatchAddOrganization::WithinTotals(const BatchRequest& request)
{
    const qint64 buildings = request.Count(CorvModel::EM_NODE_BUILDING);
    const qint64 units = request.Count(CorvModel::EM_NODE_UNIT);
    const qint64 rooms = request.Count(CorvModel::EM_NODE_ROOM);
    QString refusal;
    if (request.useUnits && units * buildings > kMaxTotal)
        refusal = tr("The total number of units cannot exceed 2000, please fill in again");
    else if (request.useRooms && rooms * units * buildings > kMaxTotal)
        refusal = tr("The total number of rooms cannot exceed 2000, please fill in again");
    if (refusal.isEmpty())
        return true;
    KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), refusal, KxGUI::KxMessageBox::Ok);
    return false;
}

// At least one level box shown at the organization level is ticked.
bool CBatchAddOrganization::AnyLevelTicked() const
{
    switch (OrganizationLevel) {
    case kLevelUnits:
        return ui->chkBuilding->isChecked() || ui->chkUnit->isChecked() || ui->chkRoom->isChecked();
    case kLevelBuildings:
        return ui->chkBuilding->isChecked() || ui->chkRoom->isChecked();
    default:
        return ui->chkRoom->isChecked();
    }
}

bool CBatchAddOrganization::SendRequest(const BatchRequest& request)
{
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    KxGUI::KxMessageNotify* notify = KxGUI::KxMessageNotify::GetInstance();
    notify->ShowModalProgressBar(true);
    const bool added = store->BatchAddOrganization(request.names);
    notify->ShowModalProgressBar(false);
    // After the batch, so that the tree reloads with the new nodes whether
    // or not the host signals the batch itself.
    store->RefreshBuildingNodes();
    ownerPage->LoadRoomTable();
    if (added)
        return true;
    zel::DPrintLog::instance()->Log(
        "CBatchAddOrganization", __LINE__, "VIntercomConfigUI::CBatchAddOrganization::DoBatchAdd", "", 4,
        "BatchAddOrganization failed: %d buildings, %d units, %d rooms",
        request.useBuildings ? request.Count(CorvModel::EM_NODE_BUILDING) : 0,
        request.useUnits ? request.Count(CorvModel::EM_NODE_UNIT) : 0,
        request.useRooms ? request.Count(CorvModel::EM_NODE_ROOM) : 0);
    notify->AddTextNotification(tr("Failed to create the organization, nothing was added."));
    return false;
}

} // namespace VIntercomConfigUI
