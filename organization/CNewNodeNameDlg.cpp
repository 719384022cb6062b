#include "CNewNodeNameDlg.h"
#include "StdText.h"

#include "ui_CNewNodeNameDlg.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "uicommon/CommonFun.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QRegExp>
#include <QRegExpValidator>
#include <QToolTip>

#include <vector>

namespace VIntercomConfigUI {

namespace {

// Characters a park name may not hold (file-name and markup characters).
const char* const kParkNamePattern = "[^\\\\/:!@;*?\"<>|]*";
const char* const kBuildingPattern = "^([1-8][0-9]?|90|91|92|93|94|95|96|97|98)$";
const char* const kUnitPattern = "^([1-7][0-9]?|80|[8-9])$";
const char* const kTwoDigitPattern = "^[0-9][0-9]";
constexpr int kParkNameMaxLength = 16;
constexpr int kNameMaxBytes = 32;

CorvModel::VIParkDataManagerEx* Store()
{
    return CorvModel::VIParkDataManagerEx::GetInstance(0);
}

bool PriorityUses(const std::string& buildingName)
{
    return ZrSdk::CVideoIntercomServerCore::Instance(0)->GetPriorityEnable(buildingName);
}

// The first unit of the building (ascending id) with devices placed on it.
bool FirstUnitWithDevices(const CorvModel::tagVIBuildingInfo& building, CorvModel::tagVIUnitInfo& found)
{
    for (int64_t unitId : building.unitIds) {
        CorvModel::tagVIUnitInfo unit;
        if (Store()->GetUnit(unitId, unit) == 0 && !unit.deviceIds.empty()) {
            found = unit;
            return true;
        }
    }
    return false;
}

} // namespace

CNewNodeNameDlg::CNewNodeNameDlg(QWidget* parent, EM_NEW_NODE_TYPE emNodeType, int64_t nUniqueID,
                                 const QString& strText)
    : KxGUI::KxCustomDialog(KxGUI::KxCustomDialog::Ok | KxGUI::KxCustomDialog::Cancel, parent, 1),
      ui(new Ui_NewNodeNameDlg), m_nodeType(emNodeType), m_nodeId(nUniqueID)
{
    auto* form = new QWidget(this);
    ui->setupUi(form);
    SetTitle(tr("Rename Node"));
    AddCentralWidget(form);
    SetButtonText(KxGUI::KxCustomDialog::Ok, tr("Save"));
    SetButtonText(KxGUI::KxCustomDialog::Cancel, tr("Cancel"));
    setFixedSize(330, 150);
    setAttribute(Qt::WA_DeleteOnClose);
    connect(this, &KxGUI::KxCustomDialog::SignalOkButtonClicked, this, &CNewNodeNameDlg::OnBtnSave);
    connect(this, &KxGUI::KxCustomDialog::SignalCancelButtonClicked, this, &CNewNodeNameDlg::OnBtnCancel);

    QString pattern;
    QString prompt;
    switch (m_nodeType) {
    case EM_NEW_PARK:
        prompt = tr("Please enter the park name");
        Q_FALLTHROUGH();
    case EM_RENAME_PARK:
        pattern = QLatin1String(kParkNamePattern);
        ui->edtName->setMaxLength(kParkNameMaxLength);
        break;
    case EM_NEW_BUILDING:
        prompt = tr("Please enter the building number");
        Q_FALLTHROUGH();
    case EM_RENAME_BUILDING:
        pattern = QLatin1String(kBuildingPattern);
        break;
    case EM_NEW_UNIT:
        prompt = tr("Please enter the unit number");
        Q_FALLTHROUGH();
    case EM_RENAME_UNIT:
        pattern = QLatin1String(kUnitPattern);
        break;
    default:
        pattern = QLatin1String(kTwoDigitPattern);
        break;
    }
    ui->edtName->setValidator(new QRegExpValidator(QRegExp(pattern, Qt::CaseSensitive, QRegExp::RegExp), ui->edtName));
    ui->edtName->setPlaceholderText(strText);
    if (!prompt.isEmpty()) {
        ui->edtName->setPlaceholderText(prompt);
        ui->edtName->setToolTip(prompt);
    }
}

CNewNodeNameDlg::~CNewNodeNameDlg()
{
    delete ui;
}

bool CNewNodeNameDlg::IsBlankName(const QString& strName)
{
    QString copy = strName;
    copy.replace(QRegExp(QStringLiteral("[ \\x3000]"), Qt::CaseSensitive, QRegExp::RegExp), QString());
    return copy.isEmpty();
}

void CNewNodeNameDlg::OnBtnCancel()
{
    close();
}

void CNewNodeNameDlg::OnTextChanged(QString strText)
{
    if (strText.size() < kNameMaxBytes)
        return;
    const int cursor = ui->edtName->cursorPosition();
    ui->edtName->setText(UICommonMdl::CommonFun::GetUtf8ValidByteLenString(strText, kNameMaxBytes));
    ui->edtName->setCursorPosition(cursor);
}

void CNewNodeNameDlg::OnBtnSave()
{
    const QString name = ui->edtName->text();
    const QString problem = CheckName(name);
    if (!problem.isEmpty()) {
        QToolTip::showText(ui->edtName->mapToGlobal(QPoint(0, 0)), problem);
        return;
    }
    emit signaRenameNode(m_nodeType, m_nodeId, name);
    close();
}

QString CNewNodeNameDlg::CheckName(const QString& name) const
{
    if (IsBlankName(name))
        return tr("please input the Node name !");
    if (m_nodeType == EM_NEW_PARK || m_nodeType == EM_RENAME_PARK)
        return QString();

    const int number = name.toInt();   // 0 when not a number
    if (m_nodeType == EM_NEW_UNIT || m_nodeType == EM_RENAME_UNIT) {
        if (number < 1 || number > 80)
            return tr("please input 1 - 80 !");
    } else if (number < 1 || number > 98) {
        return tr("please input 1 - 98 !");
    }

    switch (m_nodeType) {
    case EM_NEW_BUILDING: {
        std::vector<CorvModel::tagVIBuildingInfo> buildings;
        Store()->GetAllBuilding(buildings);
        const std::string wanted = ToStd(name);
        for (const auto& building : buildings)
            if (building.name == wanted)
                return tr("building %1 is exist").arg(FromStd(building.name));
        return QString();
    }
    case EM_RENAME_BUILDING:
        return CheckBuildingRename(name);
    case EM_NEW_UNIT:
        return CheckUnitAdd(name);
    case EM_RENAME_UNIT:
        return CheckUnitRename(name);
    default:
        return QString();
    }
}

QString CNewNodeNameDlg::CheckBuildingRename(const QString& name) const
{
    std::vector<CorvModel::tagVIBuildingInfo> buildings;
    Store()->GetAllBuilding(buildings);
    const std::string wanted = ToStd(name);
    bool found = false;
    std::string oldName;
    for (const auto& building : buildings) {
        if (building.id == m_nodeId) {
            found = true;
            oldName = building.name;
            if (!building.deviceIds.empty())
                return tr("building %1 has equipment").arg(FromStd(oldName));
            CorvModel::tagVIUnitInfo unit;
            if (FirstUnitWithDevices(building, unit))
                return tr("building %1 unit %2 has equipment").arg(FromStd(oldName), FromStd(unit.name));
        } else if (building.name == wanted) {
            return tr("building %1 is exist").arg(FromStd(building.name));
        }
    }
    if (!found)
        return tr("the build is no exist");
    if (PriorityUses(oldName))
        return tr("building %1 has priority rules").arg(FromStd(oldName));
    return QString();
}

QString CNewNodeNameDlg::CheckUnitAdd(const QString& name) const
{
    CorvModel::tagVIBuildingInfo building;
    if (Store()->GetBuilding(m_nodeId, building) != 0)
        return QString();
    const std::string wanted = ToStd(name);
    for (int64_t unitId : building.unitIds) {
        CorvModel::tagVIUnitInfo unit;
        if (Store()->GetUnit(unitId, unit) == 0 && unit.name == wanted)
            return tr("building %1 unit %2 is exist").arg(FromStd(building.name), FromStd(unit.name));
    }
    return QString();
}

QString CNewNodeNameDlg::CheckUnitRename(const QString& name) const
{
    CorvModel::tagVIUnitInfo unit;
    if (Store()->GetUnit(m_nodeId, unit) != 0)
        return QString();
    CorvModel::tagVIBuildingInfo building;
    Store()->GetBuilding(unit.parentId, building);
    if (!unit.deviceIds.empty())
        return tr("building %1 unit %2 has equipment").arg(FromStd(building.name), FromStd(unit.name));
    const std::string wanted = ToStd(name);
    for (int64_t unitId : building.unitIds) {
        if (unitId == m_nodeId)
            continue;
        CorvModel::tagVIUnitInfo other;
        if (Store()->GetUnit(unitId, other) == 0 && other.name == wanted)
            return tr("building %1 unit %2 is exist").arg(FromStd(building.name), FromStd(other.name));
    }
    if (PriorityUses(building.name))
        return tr("building %1 has priority rules").arg(FromStd(building.name));
    return QString();
}

} // namespace VIntercomConfigUI
