#include "BuildingManager.h"
#include "ui_BuildingManager.h"

#include "CBatchDownRoom.h"
#include "PageModal.h"
#include "PluginApiTable.h"
#include "RoomIssueEngine.h"
#include "RoomRows.h"
#include "StdText.h"
#include "corvlogic/IDeviceManager.h"
#include "systemcommon/QModuleWaiting.h"

// Room password issuing: the page's side. The work is RoomIssueEngine's; the
// page forwards to it, relays the SDK callback and shows the statuses it
// writes in the room rows.
//
// Lock order: the batch queue lock (CBatchDownRoom), then the engine's
// issue-request lock (never held across store or SDK calls). The room rows
// take none: they change on the GUI thread only.

namespace VIntercomConfigUI {

void BuildingManager::ConnectIssueEngine()
{
    // Made before any callback is registered: the SDK thread may report at once.
    connect(m_issues, &RoomIssueEngine::KruConfigReceived, this, &BuildingManager::sgnKruConfigReceived,
            Qt::DirectConnection);
    connect(m_issues, &RoomIssueEngine::KruPasswordChanged, this, &BuildingManager::sgnKruPasswordChanged,
            Qt::DirectConnection);
    connect(this, &BuildingManager::sgnKruConfigReceived, this, &BuildingManager::HandleKruConfigResponse,
            Qt::QueuedConnection);
    connect(this, &BuildingManager::sgnKruPasswordChanged, this, &BuildingManager::OnKruPasswordChanged,
            Qt::QueuedConnection);
    connect(m_issues, &RoomIssueEngine::RoomStatusChanged, this, &BuildingManager::ShowRoomStatus);
}

QString BuildingManager::RoomKeyFor(int roomId)
{
    return m_issues->RoomKeyFor(roomId);
}

void BuildingManager::ShowRoomStatus(int roomId, const QString& roomNumber, int status, const QString& details)
{
    m_rows->SetStatus(roomId, ToStd(roomNumber), status, ToStd(details));
}

void BuildingManager::UpdateRoomDownStatus(int iRoomId, CorvModel::EM_DOWN_STATUS emDownStatus, QString strErrorDetails)
{
    m_issues->UpdateRoomDownStatus(iRoomId, emDownStatus, strErrorDetails);
}

void BuildingManager::UpdateRoomDownStatus(int iRoomId, CorvModel::EM_DOWN_STATUS emDownStatus)
{
    m_issues->UpdateRoomDownStatus(iRoomId, emDownStatus, QString());
}

void BuildingManager::SyncRoomPasswordAt(int row)
{
    if (m_rows->Contains(row))
        SyncRoomPassword(m_rows->At(row).roomId, true);
}

void BuildingManager::SyncRoomPassword(int roomId, bool showMessages)
{
    m_issues->SyncRoomPassword(roomId, showMessages);
}

void BuildingManager::IssueRoomPasswordToKdu(int roomId)
{
    m_issues->IssueRoomPasswordToKdu(roomId);
}

std::set<int64_t> BuildingManager::GetIssueTargetDevices(int roomId)
{
    return m_issues->GetIssueTargetDevices(roomId);
}

void BuildingManager::OnTimerCheck()
{
    m_issues->Tick();
}

// SDK thread: the page is the callback's user; the engine marks or hands on.
int BuildingManager::PlatformSDKCallback(int, ZrSdk::ZRSDKCBMessage* message, void* user)
{
    if (!message)
        return -1;
    auto* page = static_cast<BuildingManager*>(user);
    if (!page)
        return 0;
    if (message->kind == ZrSdk::EM_SDK_MSG_KIND_RESPONSE)
        page->HandlePlatformSDKResponse(message);
    else if (message->kind == ZrSdk::EM_SDK_MSG_KIND_NOTIFY)
        page->HandlePlatformSDKNotify(message);
    return 0;
}

int BuildingManager::HandlePlatformSDKResponse(ZrSdk::ZRSDKCBMessage* message)
{
    return m_issues->HandleResponse(message);
}

int BuildingManager::HandlePlatformSDKNotify(ZrSdk::ZRSDKCBMessage* message)
{
    return m_issues->HandleNotify(message);
}

void BuildingManager::OnSipServerNotify(const ZrSdk::tagServerCallBackNotifyParam&, void*) {}

void BuildingManager::HandleKruConfigResponse(int devId, QString password)
{
    m_issues->HandleKruConfig(devId, password);
}

void BuildingManager::OnKruPasswordChanged(int devId, QString password)
{
    m_issues->HandleKruPasswordChanged(devId, password);
}

// ---------------------------------------------------------------------------
// device removal

void BuildingManager::OnRemoveDevice(int iUniqueID, int64_t nBuildId, int iNodeType)
{
    m_removalMarked = false;
    if (iUniqueID == -1)
        return;
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    const int devType = devices ? devices->GetDeviceType(iUniqueID) : -1;
    m_issues->HandleDeviceRemoval(iUniqueID, nBuildId, iNodeType, devType);
    m_lastRemoval = RemovalMark{iUniqueID, nBuildId, iNodeType};
    m_removalMarked = true;
}

void BuildingManager::OnRemoveDeviceEx(int iUniqueID, int64_t nBuildId, int iNodeType, int iDeviceType)
{
    // The store reports one removal through both signals, plain first.
    if (m_removalMarked && m_lastRemoval.devId == iUniqueID && m_lastRemoval.nodeId == nBuildId &&
        m_lastRemoval.nodeType == iNodeType) {
        m_removalMarked = false;
        return;
    }
    m_removalMarked = false;
    m_issues->HandleDeviceRemoval(iUniqueID, nBuildId, iNodeType, iDeviceType);
}

void BuildingManager::DelKduRoomPassword(int devId)
{
    m_issues->DelKduRoomPassword(devId);
}

// ---------------------------------------------------------------------------
// offered, not called by the module

void BuildingManager::QueryAllKruConfig()
{
    m_issues->QueryAllKruConfig();
}

bool BuildingManager::IsKruBoundToRoom(int64_t devId)
{
    return m_issues->IsKruBoundToRoom(devId);
}

void BuildingManager::SendSynchroMailList(int64_t devId, const std::vector<std::string>& numbers, const std::string&,
                                          bool flag)
{
    m_issues->SendSynchroMailList(devId, numbers, flag);
}

void BuildingManager::RefreshFirstRoomRow()
{
    if (m_rows->Size() > 0)
        UpdateRoomRow(0, m_rows->At(0));
}

void BuildingManager::RefreshFirstRoomRow(const QString&, const QString&)
{
    RefreshFirstRoomRow();
}

void BuildingManager::StopWaitDialog()
{
    if (m_pWaiting)
        m_pWaiting->StopWaiting();
}

// ---------------------------------------------------------------------------
// batch issue

void BuildingManager::OnBtnBatchDownClicked()
{
    if (!m_pBatchDownDialog)
        m_pBatchDownDialog = new CBatchDownRoom(m_organizationLevel, this, this);
    if (m_pBatchDownDialog->IsBatchSending()) {
        PluginApiTable::ShowNotify(QString(), tr("Currently in the process of batch sending"), EM_NOTIFY_TYPE_TEXT);
        return;
    }
    m_pBatchDownDialog->Reset();
    RunWithButtonsDisabled(this, m_closing, {ui->btnAdd, ui->btnDelete, ui->btnBatchAdd},
                           [this] { m_pBatchDownDialog->exec(); });
}

void BuildingManager::DestroyBatchDownDialog()
{
    delete m_pBatchDownDialog;
    m_pBatchDownDialog = nullptr;
}

} // namespace VIntercomConfigUI
