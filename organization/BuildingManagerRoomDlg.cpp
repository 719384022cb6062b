#include "BuildingManager.h"

// Add / edit room hand-over with the room dialog. (Being built.)

namespace VIntercomConfigUI {

void BuildingManager::OnBtnAddClicked() {}
void BuildingManager::ShowModifyRoomDlg(int) {}
void BuildingManager::DestroyRoomDialog() {}

} // namespace VIntercomConfigUI
