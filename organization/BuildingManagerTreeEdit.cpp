#include "BuildingManager.h"

#include "ui_BuildingManager.h"

#include "CBatchAddOrganization.h"
#include "CNewNodeNameDlg.h"
#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "PageModal.h"
#include "PluginApiTable.h"
#include "StdText.h"

#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "zel/DPrintLog.h"

#include <QPointer>
#include <QPushButton>
#include <QStandardItem>

// Tree buttons, node edits and batch creation.

#define TREE_DEL_LOG(...)                                                                                  \
    zel::DPrintLog::instance()->Log("BuildingManager", __LINE__, "VIntercomConfigUI::BuildingManager::OnBtnTreeDelClicked", \
                                    "", 4, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

using KxGUI::struTreeViewData;

CorvModel::VIParkDataManagerEx* Store(int level)
{
    return CorvModel::VIParkDataManagerEx::GetInstance(level);
}

void Notify(const QString& text)
{
    PluginApiTable::ShowNotify(QString(), text, EM_NOTIFY_TYPE_TEXT);
}

bool PriorityUses(const std::string& buildingName)
{
    return ZrSdk::CVideoIntercomServerCore::Instance(0)->GetPriorityEnable(buildingName);
}

void TextNotify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

struct SelectedNode
{
    bool valid = false;
    int type = 0;       // TreeNodeType
    int64_t id = -1;
    QString text;
};

SelectedNode ReadSelection(CorvComponent::VideoIntercomTreeCtrl* tree)
{
    SelectedNode node;
    QStandardItem* item = tree ? tree->GetSelectedItem() : nullptr;
    if (!item)
        return node;
    node.valid = true;
    node.type = item->data(struTreeViewData::TreeNodeTypeRole).toInt();
    node.id = item->data(struTreeViewData::TreeIdRole).toLongLong();
    node.text = item->text();
    return node;
}

} // namespace

bool BuildingManager::RunNodeNameDialog(EM_NEW_NODE_TYPE kind, int64_t id, const QString& name)
{
    QPointer<CNewNodeNameDlg> dialog = new CNewNodeNameDlg(this, kind, id, name);
    connect(dialog.data(), &CNewNodeNameDlg::signaRenameNode, this, &BuildingManager::OnNodeEditFinish);
    // The host may delete the page while the dialog runs.
    QPointer<BuildingManager> self(this);
    dialog->exec();
    return self && !m_closing;
}

void BuildingManager::OnBtnTreeAddClicked()
{
    CorvModel::VIParkDataManagerEx* store = Store(m_organizationLevel);
    const SelectedNode node = ReadSelection(ui->treePark);
    if (!node.valid) {
        if (store->GetParkCount() > 0) {
            Notify(tr("The park already exists"));
            return;
        }
        if (!RunNodeNameDialog(EM_NEW_PARK, 0, QString()))
            return;
    } else if (node.type == struTreeViewData::TreeNodePark) {
        if (m_organizationLevel == kLevelPark) {
            Notify(tr("Building enabling is not enabled and cannot be added. Please enable building enabling in "
                      "system configuration first."));
            return;
        }
        if (!RunNodeNameDialog(EM_NEW_BUILDING, node.id, QString()))
            return;
    } else if (node.type == struTreeViewData::TreeNodeBuilding) {
        if (m_organizationLevel != kLevelUnits) {
            Notify(tr("Unit enabling is not enabled and cannot be added. Please enable unit enabling in system "
                      "configuration first."));
            return;
        }
        CorvModel::tagVIBuildingInfo building;
        if (store->GetBuilding(node.id, building) != 0)
            return;
        if (building.name == kReservedBuildingName) {
            TextNotify(tr("Building 99 is prohibited from being used for building new units"));
            return;
        }
        if (!RunNodeNameDialog(EM_NEW_UNIT, node.id, QString()))
            return;
    } else {
        Notify(tr("Unable to add nodes under unit organization."));
        return;
    }
    ApplyBatchAddRule();
}

void BuildingManager::OnBtnTreeModifyClicked()
{
    CorvModel::VIParkDataManagerEx* store = Store(m_organizationLevel);
    const SelectedNode node = ReadSelection(ui->treePark);
    if (!node.valid) {
        Notify(tr("Please select the node to be modified"));
        return;
    }
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    if (node.type == struTreeViewData::TreeNodeBuilding)
        store->GetRoomsByNode(node.id, CorvModel::EM_NODE_BUILDING, rooms);
    else if (node.type == struTreeViewData::TreeNodeUnit)
        store->GetRoomsByNode(node.id, CorvModel::EM_NODE_UNIT, rooms);
    for (const CorvModel::tagVIRoomInfo& room : rooms) {
        if (RoomHasBoundDevice(int(room.id))) {
            Notify(tr("Room :%1 has bind to device.").arg(FromStd(room.roomNumber)));
            return;
        }
    }

    switch (node.type) {
    case struTreeViewData::TreeNodePark:
        if (!RunNodeNameDialog(EM_RENAME_PARK, node.id, node.text))
            return;
        break;
    case struTreeViewData::TreeNodeBuilding: {
        CorvModel::tagVIBuildingInfo building;
        if (store->GetBuilding(node.id, building) != 0)
            return;
        if (building.name == kReservedBuildingName) {
            TextNotify(tr("Prohibit modifying Building 99"));
            return;
        }
        if (!RunNodeNameDialog(EM_RENAME_BUILDING, node.id, node.text))
            return;
        break;
    }
    case struTreeViewData::TreeNodeUnit:
        if (!RunNodeNameDialog(EM_RENAME_UNIT, node.id, node.text))
            return;
        break;
    default:
        break;
    }
    ApplyBatchAddRule();
}

void BuildingManager::OnNodeEditFinish(EM_NEW_NODE_TYPE emNodeType, int64_t nUniqueID, QString strNode)
{
    CorvModel::VIParkDataManagerEx* store = Store(m_organizationLevel);
    const std::string name = ToStd(strNode);
    switch (emNodeType) {
    case EM_NEW_PARK:
        store->InsertOnePark(name);
        break;
    case EM_RENAME_PARK:
        store->ModifyOnePark(nUniqueID, name);
        break;
    case EM_NEW_BUILDING:
        store->InsertOneBuilding(nUniqueID, name);
        break;
    case EM_RENAME_BUILDING:
        store->ModifyOneBuilding(nUniqueID, name);
        break;
    case EM_NEW_UNIT:
        store->InsertOneUnit(nUniqueID, name);
        break;
    case EM_RENAME_UNIT:
        store->ModifyOneUnit(nUniqueID, name);
        break;
    default:
        break;
    }
    LoadRoomTable();
}

QString BuildingManager::UnitDeleteRefusal(const CorvModel::tagVIUnitInfo& unit,
                                           const CorvModel::tagVIBuildingInfo& building)
{
    // Devices placed on the unit would lose their place: refuse while any
    // is there, numbered or not.
    if (!unit.deviceIds.empty())
        return tr("building %1 unit %2 has equipment").arg(FromStd(building.name), FromStd(unit.name));
    if (PriorityUses(building.name))
        return tr("building %1 has priority rules").arg(FromStd(building.name));
    if (!unit.childIds.empty())
        return tr("unit %1 has rooms,cannot delete").arg(FromStd(unit.name));
    return QString();
}

void BuildingManager::DeleteUnitNode(int64_t unitId)
{
    CorvModel::VIParkDataManagerEx* store = Store(m_organizationLevel);
    CorvModel::tagVIUnitInfo unit;
    if (store->GetUnit(unitId, unit) != 0)
        return;
    CorvModel::tagVIBuildingInfo building;
    store->GetBuilding(unit.parentId, building);
    const QString refusal = UnitDeleteRefusal(unit, building);
    if (!refusal.isEmpty()) {
        Notify(refusal);
        return;
    }
    if (!store->DeleteOneUnit(unitId))
        TextNotify(tr("Unit %1 could not be deleted.").arg(FromStd(unit.name)));
}

void BuildingManager::DeleteBuildingNode(int64_t buildingId)
{
    CorvModel::VIParkDataManagerEx* store = Store(m_organizationLevel);
    if (m_organizationLevel == kLevelPark) {
        TREE_DEL_LOG("Error No Building Delete Building:%d", int(buildingId));
        return;
    }
    CorvModel::tagVIBuildingInfo building;
    if (store->GetBuilding(buildingId, building) != 0)
        return;
    const QString name = FromStd(building.name);
    if (PriorityUses(building.name)) {
        Notify(tr("building %1 has priority rules").arg(name));
        return;
    }
    if (!building.deviceIds.empty()) {
        Notify(tr("building %1 has equipment").arg(name));
        return;
    }
    if (m_organizationLevel == kLevelBuildings) {
        if (!building.roomIds.empty()) {
            Notify(tr("building %1 has rooms,cannot delete").arg(name));
            return;
        }
        TREE_DEL_LOG("Delete Building:%d", int(buildingId));
        if (!store->DeleteOneBuilding(buildingId))
            TextNotify(tr("Building %1 could not be deleted.").arg(name));
        return;
    }

    // Every unit, and the building itself, passes its checks before anything
    // is deleted, so a refusal never leaves a building stripped of its units.
    // Rooms hung on the building itself (from an earlier level) keep it too.
    if (!building.roomIds.empty()) {
        Notify(tr("building %1 has rooms,cannot delete").arg(name));
        return;
    }
    const QString failed = tr("Building %1 could not be deleted.").arg(name);
    std::vector<CorvModel::tagVIUnitInfo> units;
    for (int64_t unitId : building.unitIds) {
        CorvModel::tagVIUnitInfo unit;
        if (store->GetUnit(unitId, unit) != 0) {
            TextNotify(failed);
            return;
        }
        const QString refusal = UnitDeleteRefusal(unit, building);
        if (!refusal.isEmpty()) {
            Notify(refusal);
            return;
        }
        units.push_back(unit);
    }
    for (const CorvModel::tagVIUnitInfo& unit : units) {
        TREE_DEL_LOG("Delete Unit:%d", int(unit.id));
        if (!store->DeleteOneUnit(unit.id)) {
            TextNotify(failed);
            return;
        }
    }
    TREE_DEL_LOG("Delete Building:%d", int(buildingId));
    if (!store->DeleteOneBuilding(buildingId))
        TextNotify(failed);
}

void BuildingManager::OnBtnTreeDelClicked()
{
    const SelectedNode node = ReadSelection(ui->treePark);
    if (!node.valid) {
        Notify(tr("Please select the node to be modified"));
        return;
    }
    if (node.type == struTreeViewData::TreeNodePark) {
        TextNotify(tr("Cannot delete the park"));
        return;
    }
    QPointer<BuildingManager> self(this);
    if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"),
                                             KxGUI::KxMessageBox::OkCancel) != KxGUI::KxMessageBox::Ok)
        return;
    if (!self || m_closing)
        return;
    if (node.type == struTreeViewData::TreeNodeUnit)
        DeleteUnitNode(node.id);
    else if (node.type == struTreeViewData::TreeNodeBuilding)
        DeleteBuildingNode(node.id);
    ApplyBatchAddRule();
}

void BuildingManager::OnBtnBatchAddClicked()
{
    if (!ui->treePark->GetSelectedItem()) {
        Notify(tr("Please select the park node for creation"));
        return;
    }
    if (!m_pBatchAddDialog)
        m_pBatchAddDialog = new CBatchAddOrganization(this, this);
    m_pBatchAddDialog->ShowAddMode();
    if (RunWithButtonsDisabled(this, m_closing, {ui->btnAdd, ui->btnDelete, ui->btnBatchDown},
                               [this] { m_pBatchAddDialog->exec(); }))
        ApplyBatchAddRule();
}

void BuildingManager::DestroyBatchAddDialog()
{
    delete m_pBatchAddDialog;
    m_pBatchAddDialog = nullptr;
}

} // namespace VIntercomConfigUI
