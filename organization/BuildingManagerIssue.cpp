#include "BuildingManager.h"

// Room password issuing, the SDK callback, device removal and batch issue. (Being built.)

namespace VIntercomConfigUI {

void BuildingManager::SyncRoomPassword(int, bool) {}
void BuildingManager::SyncRoomPasswordAt(int) {}
void BuildingManager::IssueRoomPasswordToKdu(int) {}
std::set<int64_t> BuildingManager::GetIssueTargetDevices(int) { return {}; }
void BuildingManager::DelKduRoomPassword(int) {}
void BuildingManager::QueryAllKruConfig() {}
bool BuildingManager::IsKruBoundToRoom(int64_t) { return false; }
void BuildingManager::SendSynchroMailList(int64_t, const std::vector<std::string>&, const std::string&, bool) {}
int BuildingManager::PlatformSDKCallback(int, ZrSdk::ZRSDKCBMessage* message, void*) { return message ? 0 : -1; }
int BuildingManager::HandlePlatformSDKResponse(ZrSdk::ZRSDKCBMessage* message) { return message ? 0 : -1; }
int BuildingManager::HandlePlatformSDKNotify(ZrSdk::ZRSDKCBMessage* message) { return message ? 0 : -1; }
void BuildingManager::OnSipServerNotify(const ZrSdk::tagServerCallBackNotifyParam&, void*) {}
void BuildingManager::OnTimerCheck() {}
void BuildingManager::UpdateRoomDownStatus(int, CorvModel::EM_DOWN_STATUS, QString) {}
void BuildingManager::UpdateRoomDownStatus(int, CorvModel::EM_DOWN_STATUS) {}
void BuildingManager::OnBtnBatchDownClicked() {}
void BuildingManager::StopWaitDialog() {}
void BuildingManager::OnRemoveDevice(int, int64_t, int) {}
void BuildingManager::OnRemoveDeviceEx(int, int64_t, int, int) {}
void BuildingManager::HandleKruConfigResponse(int, QString) {}
void BuildingManager::OnKruPasswordChanged(int, QString) {}
QString BuildingManager::RoomKeyFor(int) { return QString(); }
void BuildingManager::DestroyBatchDownDialog() {}

} // namespace VIntercomConfigUI
