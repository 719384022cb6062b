#include "BuildingManager.h"

// Tree buttons, node edits and batch creation. (Being built.)

namespace VIntercomConfigUI {

void BuildingManager::OnBtnBatchAddClicked() {}
void BuildingManager::OnBtnTreeAddClicked() {}
void BuildingManager::OnBtnTreeModifyClicked() {}
void BuildingManager::OnBtnTreeDelClicked() {}
void BuildingManager::OnNodeEditFinish(EM_NEW_NODE_TYPE, int64_t, QString) {}
void BuildingManager::DestroyBatchAddDialog() {}

} // namespace VIntercomConfigUI
