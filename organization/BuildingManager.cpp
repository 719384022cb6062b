#include "BuildingManager.h"

#include "PluginApiTable.h"
#include "corvlogic/IDeviceManager.h"

// Frame, room table and room deletion. (Being built.)

namespace VIntercomConfigUI {

BuildingManager::BuildingManager(QWidget* parent) : QWidget(parent)
{
    setObjectName("BuildingManager");
    if (PluginApiTable::deviceManager) {
        m_observedManager = PluginApiTable::deviceManager;
        m_observedManager->AddObserver(this);
    }
}

BuildingManager::~BuildingManager()
{
    m_closing = true;
    if (m_observedManager)
        m_observedManager->RemoveObserver(this);
    DestroyRoomDialog();
    DestroyBatchDownDialog();
    DestroyBatchAddDialog();
}

int BuildingManager::OnLogicEvent(CorvLogicEvent*) { return 0; }
int BuildingManager::OnDeviceStateEvent(CorvLogicEvent*) { return 0; }

void BuildingManager::LoadRoomTable() {}
void BuildingManager::AppendRoomRow(CorvModel::VIRoomNumInfo) {}
void BuildingManager::UpdateRoomRow(int, CorvModel::VIRoomNumInfo) {}
void BuildingManager::RenumberRows() {}
void BuildingManager::RemoveTableRow(int) {}
void BuildingManager::DeleteRoomAt(int) {}
bool BuildingManager::RoomHasBoundDevice(int) { return false; }
bool BuildingManager::AddRoomInfo(int64_t, const std::string&, const std::string&, const std::string&, int,
                                  const std::string&, const std::string&)
{
    return false;
}
bool BuildingManager::ModifyRoomInfo(const std::string&, const std::string&, const std::string&, int,
                                     const std::string&, const std::string&)
{
    return false;
}

void BuildingManager::OnPagesCountChanged(int) {}
void BuildingManager::OnPageIdChanged(int) {}
void BuildingManager::OnSignalOnPerPage(int) {}
void BuildingManager::OnSignalOnPage(int) {}
void BuildingManager::OnSignalHeadClicked(Qt::CheckState) {}
void BuildingManager::OnClickDevSearchBtnEX(QString&) {}
QString BuildingManager::ReplaceStr(QString& strKeyword) { return strKeyword; }
void BuildingManager::OnBtnDelClicked() {}
void BuildingManager::OnBtnDelClickedEx() {}
void BuildingManager::OnOperateBtnClicked(QModelIndex, KxGUI::struTreeViewData::KxItemDataRole) {}
void BuildingManager::OnPerPage(int) {}
void BuildingManager::OnPage(int) {}
std::vector<CorvModel::VIDevNumInfo> BuildingManager::mergeMap(std::vector<CorvModel::VIDevNumInfo>,
                                                               std::vector<CorvModel::VIDevNumInfo>& mapDst)
{
    return mapDst;
}
void BuildingManager::AdjustingMemoryData() {}
void BuildingManager::SlotClicked(QModelIndex, int) {}
void BuildingManager::OnInsertDevice(int64_t, int64_t, int) {}
void BuildingManager::resizeEvent(QResizeEvent* event) { QWidget::resizeEvent(event); }
void BuildingManager::InitTableView() {}
void BuildingManager::InitButtonIcons() {}
void BuildingManager::OnTreeDataInserted() {}
void BuildingManager::ApplyBatchAddRule() {}

} // namespace VIntercomConfigUI
