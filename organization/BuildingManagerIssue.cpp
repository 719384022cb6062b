#include "BuildingManager.h"
#include "ui_BuildingManager.h"

#include "CBatchDownRoom.h"
#include "BuildingManagerConstants.h"
#include "OrganizationLevel.h"
#include "PageModal.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/IZRSDK.h"
#include "systemcommon/QModuleWaiting.h"
#include "zel/DPrintLog.h"

#include <QPointer>
#include <QPushButton>
#include <QStringList>
#include <QWriteLocker>

// Room password issuing: indoor monitors first, then, four ticks later, the
// door stations of the room's unit, building or park. The SDK callback only
// marks replies (under m_issueLock) or hands data to the GUI thread; all the
// rest runs on the GUI thread.
//
// Lock order: batch queue lock (CBatchDownRoom), m_issueLock, m_roomCacheMutex.

namespace VIntercomConfigUI {

namespace {

// Runs send(loginHandle) when the host knows the device; the device object is
// always released again.
template <class Send>
void WithLoginHandle(int64_t devId, Send send)
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    CorvLogic::IDevice* device = devices ? devices->GetDevice(devId) : nullptr;
    if (!device)
        return;
    send(device->GetLoginHandle());
    device->Release();
}

CorvModel::VIParkDataManagerEx* Store(int level)
{
    return CorvModel::VIParkDataManagerEx::GetInstance(level);
}

} // namespace

// ---------------------------------------------------------------------------
// helpers

QString BuildingManager::RoomKeyFor(int roomId)
{
    CorvModel::tagVIRoomInfo room;
    room.id = roomId;
    Store(m_organizationLevel)->GetRoom(roomId, room);
    return RoomKeyOf(room);
}

QString BuildingManager::RoomKeyOf(const CorvModel::tagVIRoomInfo& room)
{
    const QString number = FromStd(room.roomNumber);
    if (m_organizationLevel == kLevelPark)
        return number;
    const QPair<qint64, int> node(room.parentId, room.parentType);
    auto cached = m_inTick ? m_tickOrganizationText.constFind(node) : m_tickOrganizationText.constEnd();
    QString organization;
    if (cached != m_tickOrganizationText.constEnd()) {
        organization = *cached;
    } else {
        Store(m_organizationLevel)->GetRoomOrganazation(room.id, organization);
        if (m_inTick)
            m_tickOrganizationText.insert(node, organization);
    }
    return organization + QLatin1Char('#') + number;
}

QString BuildingManager::DeviceIpList(const std::set<int64_t>& devIds) const
{
    QStringList ips;
    for (int64_t id : devIds) {
        tagDeviceInfo info;
        if (PluginApiTable::deviceManager)
            PluginApiTable::deviceManager->GetDeviceInfo(id, info);
        ips << FromStd(info.ip);
    }
    return ips.join(QLatin1Char(','));
}

void BuildingManager::IssueNotify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

bool BuildingManager::IsTaskStale(const RoomIssueTask& task, const CorvModel::tagVIRoomInfo& room)
{
    // A task carries the password it sent; once the room's password changed,
    // a confirmation of the old one must not mark the room as issued.
    for (const RoomIssueRequest& request : task.requests)
        if (request.password != room.password)
            return true;
    return false;
}

void BuildingManager::DropStaleTasksLocked(const CorvModel::tagVIRoomInfo& room)
{
    auto drop = [&](QList<RoomIssueTask>& tasks) {
        for (auto it = tasks.begin(); it != tasks.end();) {
            if (it->roomId == int32_t(room.id) && IsTaskStale(*it, room)) {
                zel::DPrintLog::instance()->Log("BuildingManager", __LINE__,
                                                "VIntercomConfigUI::BuildingManager::DropStaleTasksLocked", "", 4,
                                                "room %d: password changed, pending issue dropped", int(room.id));
                it = tasks.erase(it);
            } else {
                ++it;
            }
        }
    };
    drop(m_kruTasks);
    drop(m_kduTasks);
}

QMap<int32_t, RoomIssueRequest> BuildingManager::SendKduRequestsLocked(const CorvModel::tagVIRoomInfo& room,
                                                                       const std::set<int64_t>& doorStations)
{
    QMap<int32_t, RoomIssueRequest> requests;
    if (!m_pDevConfig || doorStations.empty())
        return requests;
    const std::string& password = room.password;
    const std::string roomKey = ToStd(RoomKeyOf(room));
    for (int64_t devId : doorStations) {
        auto* config = new ZrSdk::DevConfigAccessResetPassword;
        config->resetType = 0;
        config->enable = 1;
        config->roomKey = roomKey;
        config->password = password;
        const int requestId = m_pDevConfig->SetConfig(int(devId), -1, config);
        delete config;
        RoomIssueRequest request;
        request.devId = int32_t(devId);
        request.success = false;
        request.roomKey = roomKey;
        request.password = password;
        requests.insert(requestId, request);
    }
    return requests;
}

void BuildingManager::UpdateCachedRoomStatus(int roomId, const std::string& roomNumber, int status,
                                             const std::string& details)
{
    zel::DMutexGuard guard(m_roomCacheMutex);
    for (size_t i = 0; i < m_roomCache.size(); ++i) {
        CorvModel::VIRoomNumInfo& entry = m_roomCache[i];
        if (entry.roomId != roomId || entry.roomNumber != roomNumber)
            continue;
        if (entry.downStatus != status || entry.errorDetails != details) {
            entry.downStatus = status;
            entry.errorDetails = details;
            UpdateRoomRow(int(i), entry);
        }
        return;
    }
}

void BuildingManager::WriteRoomStatus(CorvModel::tagVIRoomInfo& room, CorvModel::EM_DOWN_STATUS status,
                                      const QString& details)
{
    const std::string text = ToStd(details);
    if (room.downStatus != int(status) || room.errorDetails != text) {
        CorvModel::tagVIRoomInfo changed = room;
        changed.downStatus = int(status);
        changed.errorDetails = text;
        if (!Store(m_organizationLevel)->ModifyOneRoom(room.id, changed))
            return;
        room.downStatus = changed.downStatus;
        room.errorDetails = text;
    }
    UpdateCachedRoomStatus(int(room.id), room.roomNumber, int(status), text);
}

// ---------------------------------------------------------------------------
// status

void BuildingManager::UpdateRoomDownStatus(int iRoomId, CorvModel::EM_DOWN_STATUS emDownStatus, QString strErrorDetails)
{
    CorvModel::tagVIRoomInfo room;
    if (Store(m_organizationLevel)->GetRoom(iRoomId, room) != 0)
        return;
    WriteRoomStatus(room, emDownStatus, strErrorDetails);
}

void BuildingManager::UpdateRoomDownStatus(int iRoomId, CorvModel::EM_DOWN_STATUS emDownStatus)
{
    UpdateRoomDownStatus(iRoomId, emDownStatus, QString());
}

// ---------------------------------------------------------------------------
// starting an issue

void BuildingManager::SyncRoomPasswordAt(int row)
{
    int roomId = -1;
    {
        zel::DMutexGuard guard(m_roomCacheMutex);
        if (row < 0 || row >= int(m_roomCache.size()))
            return;
        roomId = m_roomCache[size_t(row)].roomId;
    }
    SyncRoomPassword(roomId, true);
}

void BuildingManager::SyncRoomPassword(int roomId, bool showMessages)
{
    if (roomId == -1) {
        UpdateRoomDownStatus(-1, CorvModel::EM_DOWN_FAILED, tr("Room error"));
        return;
    }
    CorvModel::tagVIRoomInfo room;
    Store(m_organizationLevel)->GetRoom(roomId, room);
    const QString number = FromStd(room.roomNumber);
    if (room.roomNumber.empty()) {
        if (showMessages)
            IssueNotify(tr("The room number is empty."));
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_FAILED, tr("Empty room number"));
        return;
    }

    QWriteLocker lock(&m_issueLock);
    DropStaleTasksLocked(room);
    for (const RoomIssueTask& task : m_kruTasks) {
        if (task.roomId == roomId) {
            if (showMessages)
                IssueNotify(tr("The room :%1 is syncing.").arg(number));
            WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUING, QString());
            return;
        }
    }
    if (room.password.empty()) {
        if (showMessages)
            IssueNotify(tr("The room :%1 has no password.").arg(number));
        WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, tr("No password"));
        return;
    }

    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    std::set<int64_t> offline, targets;
    for (int64_t devId : room.deviceIds) {
        if (!devices || !devices->IsOnline(devId))
            offline.insert(devId);
        else if (devices->GetDeviceType(devId) == EM_DEVICE_TYPE_KRU)
            targets.insert(devId);
    }
    if (!offline.empty()) {
        if (showMessages)
            IssueNotify(tr("KRU") + QLatin1Char(' ') + tr("Device Offline") + QStringLiteral(":%1").arg(DeviceIpList(offline)));
        WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, tr("KRU Offline"));
        if (offline.size() == room.deviceIds.size()) {
            IssueNotify(tr("The room number:%1 down failed.").arg(number));
            return;
        }
    }
    if (targets.empty()) {
        if (showMessages)
            IssueNotify(tr("There is no KRU available to the room: %1.").arg(number));
        WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, tr("No available KRU"));
        return;
    }
    if (!m_pDevConfig) {
        WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, tr("SDK error"));
        return;
    }

    RoomIssueTask task;
    task.roomId = roomId;
    const std::string roomKey = ToStd(RoomKeyOf(room));
    for (int64_t devId : targets) {
        auto* config = new ZrSdk::DevConfigVDPControlEX;
        config->orgLevel = m_organizationLevel;
        config->enable = 1;
        config->roomKey = roomKey;
        config->password = room.password;
        const int requestId = m_pDevConfig->SetConfig(int(devId), 0, config);
        delete config;
        RoomIssueRequest request;
        request.devId = int32_t(devId);
        request.roomKey = roomKey;
        request.password = room.password;
        task.requests.insert(requestId, request);
    }
    m_kruTasks.append(task);
    // The next tick writes "Issuing".
}

void BuildingManager::IssueRoomPasswordToKdu(int roomId)
{
    if (roomId == -1) {
        UpdateRoomDownStatus(-1, CorvModel::EM_DOWN_FAILED, tr("Room error"));
        return;
    }
    QWriteLocker lock(&m_issueLock);
    CorvModel::tagVIRoomInfo room;
    Store(m_organizationLevel)->GetRoom(roomId, room);
    DropStaleTasksLocked(room);
    for (const RoomIssueTask& task : m_kruTasks)
        if (task.roomId == roomId)
            return;   // that task reaches the door stations itself
    if (!m_pDevConfig) {
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_FAILED, tr("SDK error"));
        return;
    }
    const std::set<int64_t> doorStations = GetIssueTargetDevices(roomId);
    RoomIssueTask task;
    task.roomId = roomId;
    task.requests = SendKduRequestsLocked(room, doorStations);
    if (task.requests.isEmpty())
        return;   // GetIssueTargetDevices wrote the reason
    m_kduTasks.append(task);
    UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_ISSUING);
}

std::set<int64_t> BuildingManager::GetIssueTargetDevices(int roomId)
{
    CorvModel::tagVIRoomInfo room;
    room.id = -1;
    room.parentId = -1;
    Store(m_organizationLevel)->GetRoom(roomId, room);
    room.id = roomId;
    return IssueTargetsOf(room, nullptr);
}

std::set<int64_t> BuildingManager::IssueTargetsOf(const CorvModel::tagVIRoomInfo& room, bool* statusWritten)
{
    CorvModel::VIParkDataManagerEx* store = Store(m_organizationLevel);
    const int roomId = int(room.id);
    if (statusWritten)
        *statusWritten = false;

    std::set<int64_t> candidates;
    auto cached = m_inTick ? m_tickNodeDevices.constFind(room.parentId) : m_tickNodeDevices.constEnd();
    if (cached != m_tickNodeDevices.constEnd()) {
        candidates = *cached;
    } else {
        if (m_organizationLevel == kLevelUnits) {
            CorvModel::tagVIUnitInfo unit;
            if (store->GetUnit(room.parentId, unit) == 0)
                candidates = unit.deviceIds;
        } else if (m_organizationLevel == kLevelBuildings) {
            CorvModel::tagVIBuildingInfo building;
            if (store->GetBuilding(room.parentId, building) == 0)
                candidates = building.deviceIds;
        } else {
            CorvModel::tagVIParkInfo park;
            if (store->GetParkInfo(room.parentId, park) == 0)
                candidates = park.deviceIds;
        }
        if (m_inTick)
            m_tickNodeDevices.insert(room.parentId, candidates);
    }

    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    std::set<int64_t> result, offline;
    for (int64_t devId : candidates) {
        if (!devices || !devices->IsOnline(devId))
            offline.insert(devId);
        else if (devices->GetDeviceType(devId) == EM_DEVICE_TYPE_KDU)
            result.insert(devId);
    }
    if (!offline.empty()) {
        IssueNotify(tr("KDU") + QLatin1Char(' ') + tr("Device Offline") + QStringLiteral(":%1").arg(DeviceIpList(offline)));
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_FAILED, tr("KDU Offline"));
        if (statusWritten)
            *statusWritten = true;
    }
    if (result.empty()) {
        IssueNotify(tr("There is no KDU available to the Unit of the room: %1.").arg(FromStd(room.roomNumber)));
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_FAILED, tr("No available KDU"));
        if (statusWritten)
            *statusWritten = true;
    }
    return result;
}

// ---------------------------------------------------------------------------
// the issue timer

void BuildingManager::OnTimerCheck()
{
    QWriteLocker lock(&m_issueLock);
    CorvModel::VIParkDataManagerEx* store = Store(m_organizationLevel);
    m_tickOrganizationText.clear();
    m_tickNodeDevices.clear();
    m_inTick = true;
    struct TickEnd
    {
        BuildingManager* page;
        ~TickEnd()
        {
            page->m_inTick = false;
            page->m_tickOrganizationText.clear();
            page->m_tickNodeDevices.clear();
        }
    } tickEnd{this};

    for (auto it = m_kruTasks.begin(); it != m_kruTasks.end();) {
        CorvModel::tagVIRoomInfo room;
        const bool found = store->GetRoom(it->roomId, room) == 0;
        if (found && IsTaskStale(*it, room)) {
            zel::DPrintLog::instance()->Log("BuildingManager", __LINE__, "VIntercomConfigUI::BuildingManager::OnTimerCheck",
                                            "", 4, "room %d: password changed, pending issue dropped", int(it->roomId));
            it = m_kruTasks.erase(it);
            continue;
        }
        if (it->ticks < kKruPhaseTicks) {
            ++it->ticks;
            if (found)
                WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUING, QString());
            ++it;
            continue;
        }

        const int roomId = it->roomId;
        const QString number = FromStd(room.roomNumber);
        if (!found) {
            room = CorvModel::tagVIRoomInfo();
            room.id = roomId;
        }
        bool statusWritten = false;
        const std::set<int64_t> doorStations = IssueTargetsOf(room, &statusWritten);
        if (doorStations.empty()) {
            it = m_kruTasks.erase(it);
            IssueNotify(tr("The room number:%1 down failed.").arg(number));
            continue;
        }
        RoomIssueTask next;
        next.roomId = roomId;
        next.requests = SendKduRequestsLocked(room, doorStations);
        if (!next.requests.isEmpty())
            m_kduTasks.append(next);

        std::set<int64_t> unconfirmed;
        for (const RoomIssueRequest& request : it->requests)
            if (!request.success)
                unconfirmed.insert(request.devId);
        if (!unconfirmed.empty())
            IssueNotify(tr("%1 Device:%2 failed to issue the door opening password for room:%3")
                            .arg(QStringLiteral("KRU"), DeviceIpList(unconfirmed), number));
        if (statusWritten)
            UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_ISSUING);
        else if (found)
            WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUING, QString());
        it = m_kruTasks.erase(it);
    }

    for (auto it = m_kduTasks.begin(); it != m_kduTasks.end();) {
        CorvModel::tagVIRoomInfo room;
        const bool found = store->GetRoom(it->roomId, room) == 0;
        if (found && IsTaskStale(*it, room)) {
            zel::DPrintLog::instance()->Log("BuildingManager", __LINE__, "VIntercomConfigUI::BuildingManager::OnTimerCheck",
                                            "", 4, "room %d: password changed, pending issue dropped", int(it->roomId));
            it = m_kduTasks.erase(it);
            continue;
        }
        const QString number = FromStd(room.roomNumber);
        if (it->ticks >= kKduTimeoutTicks) {
            std::set<int64_t> unconfirmed;
            for (const RoomIssueRequest& request : it->requests)
                if (!request.success)
                    unconfirmed.insert(request.devId);
            if (!unconfirmed.empty())
                IssueNotify(tr("%1 Device:%2 failed to issue the door opening password for room:%3")
                                .arg(QStringLiteral("KDU"), DeviceIpList(unconfirmed), number));
            IssueNotify(tr("The room number:%1 down failed.").arg(number));
            if (found)
                WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, tr("KDU failed"));
            it = m_kduTasks.erase(it);
            continue;
        }

        ++it->ticks;
        const int n = it->requests.size();
        int ok = 0;
        for (const RoomIssueRequest& request : it->requests)
            if (request.success)
                ++ok;
        const int r = it->responses;
        if (n != 0 && r == n) {
            if (ok == n) {
                if (found)
                    WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUED, QString());
            } else {
                IssueNotify(tr("The room number:%1 down failed.").arg(number));
                if (found)
                    WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, tr("KDU failed"));
            }
            it = m_kduTasks.erase(it);
            continue;
        }
        if (found)
            WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUING, QString());
        ++it;
    }
}

// ---------------------------------------------------------------------------
// SDK callback (SDK thread)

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
    if (!message)
        return -1;
    if (message->code == ZrSdk::EM_SDK_MSG_GETCONFIG) {
        const auto* reply = static_cast<const ZrSdk::ZRSDKConfigMsg*>(message);
        const int devId = int(int32_t(message->devId));
        if (message->errorCode == 0 && reply->config &&
            reply->config->GetConfigType() == ZrSdk::EM_DEVCONFIG_VDP_CONTROL && devId != -1) {
            const auto* config = static_cast<const ZrSdk::DevConfigVDPControlEX*>(reply->config);
            emit sgnKruConfigReceived(devId, FromStd(config->password));
        }
        return 0;
    }
    if (message->code == ZrSdk::EM_SDK_MSG_SETCONFIG) {
        std::string failedKey;
        bool kduFailed = false;
        {
            QWriteLocker lock(&m_issueLock);
            const int32_t requestId = message->requestId;
            const bool success = message->errorCode == 0;
            for (RoomIssueTask& task : m_kruTasks) {
                auto found = task.requests.find(requestId);
                if (found != task.requests.end()) {
                    ++task.responses;
                    found->success = success;
                    break;
                }
            }
            for (RoomIssueTask& task : m_kduTasks) {
                auto found = task.requests.find(requestId);
                if (found != task.requests.end()) {
                    ++task.responses;
                    found->success = success;
                    if (!success) {
                        kduFailed = true;
                        failedKey = found->roomKey;
                    }
                    break;
                }
            }
        }
        if (kduFailed)
            zel::DPrintLog::instance()->Log("BuildingManager", __LINE__,
                                            "VIntercomConfigUI::BuildingManager::HandlePlatformSDKResponse", "", 4,
                                            "KDU Down :%s Failed!!", failedKey.c_str());
        return 0;
    }
    return 0;
}

int BuildingManager::HandlePlatformSDKNotify(ZrSdk::ZRSDKCBMessage* message)
{
    if (!message)
        return -1;
    if (message->code == ZrSdk::EM_SDK_MSG_PASSWORD_CHANGED) {
        const int devId = int(int32_t(message->devId));
        if (devId != -1) {
            const auto* notice = static_cast<const ZrSdk::ZRSDKPasswordChangedMsg*>(message);
            emit sgnKruPasswordChanged(devId, FromStd(notice->password));
        }
    }
    return 0;
}

void BuildingManager::OnSipServerNotify(const ZrSdk::tagServerCallBackNotifyParam&, void*) {}

// ---------------------------------------------------------------------------
// passwords reported by indoor monitors (GUI thread)

void BuildingManager::HandleKruConfigResponse(int devId, QString password)
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!devices || devices->GetDeviceType(devId) != EM_DEVICE_TYPE_KRU)
        return;
    CorvModel::tagVIRoomInfo room;
    Store(m_organizationLevel)->GetRoomByKRUDeviceID(devId, room);
    if (room.parentId == -1)
        return;
    if (!password.isEmpty())
        room.password = ToStd(password);
    if (!Store(m_organizationLevel)->ModifyOneRoom(room.id, room))
        return;
    SyncRoomPassword(int(room.id), false);
}

void BuildingManager::OnKruPasswordChanged(int devId, QString password)
{
    CorvModel::tagVIRoomInfo room;
    Store(m_organizationLevel)->GetRoomByKRUDeviceID(devId, room);
    if (room.roomNumber.empty() || password.isEmpty())
        return;
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!devices || devices->GetDeviceType(devId) != EM_DEVICE_TYPE_KRU) {
        zel::DPrintLog::instance()->Log("BuildingManager", __LINE__,
                                        "VIntercomConfigUI::BuildingManager::OnKruPasswordChanged", "", 4,
                                        "device %d is no indoor monitor: reported password ignored", devId);
        return;
    }
    room.password = ToStd(password);
    if (!Store(m_organizationLevel)->ModifyOneRoom(room.id, room)) {
        zel::DPrintLog::instance()->Log("BuildingManager", __LINE__,
                                        "VIntercomConfigUI::BuildingManager::OnKruPasswordChanged", "", 4,
                                        "room %d: reported password not stored, not passed on", int(room.id));
        return;
    }
    IssueRoomPasswordToKdu(int(room.id));
}

// ---------------------------------------------------------------------------
// device removal

void BuildingManager::HandleDeviceRemoval(int devId, int64_t nodeId, int nodeType, int devType)
{
    if (devId == -1)
        return;
    if (devType == EM_DEVICE_TYPE_KDU) {
        DelKduRoomPassword(devId);
    } else if (devType == EM_DEVICE_TYPE_KRU) {
        // An indoor monitor leaving a unit, building or park says nothing
        // about the room that happens to share the node's id.
        if (nodeType == CorvModel::EM_NODE_ROOM)
            UpdateRoomDownStatus(int(nodeId), CorvModel::EM_DOWN_NOT_ISSUED);
    }
}

void BuildingManager::OnRemoveDevice(int iUniqueID, int64_t nBuildId, int iNodeType)
{
    m_removalMarked = false;
    if (iUniqueID == -1)
        return;
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    const int devType = devices ? devices->GetDeviceType(iUniqueID) : -1;
    HandleDeviceRemoval(iUniqueID, nBuildId, iNodeType, devType);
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
    HandleDeviceRemoval(iUniqueID, nBuildId, iNodeType, iDeviceType);
}

void BuildingManager::DelKduRoomPassword(int devId)
{
    if (!m_pDevConfig)
        return;
    WithLoginHandle(devId, [&](int64_t loginHandle) {
        auto* message = new ZrSdk::DelKDURoomPasswordMsg;
        message->loginHandle = loginHandle;
        message->devId = devId;
        message->clearAll = true;
        m_pDevConfig->SendCBMessage(message);
        delete message;
    });
}

// ---------------------------------------------------------------------------
// offered, not called by the module

void BuildingManager::QueryAllKruConfig()
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!m_pDevConfig || !devices)
        return;
    std::set<int64_t> all;
    Store(m_organizationLevel)->GetAllDevice(all);
    for (int64_t devId : all) {
        if (devices->IsOnline(devId) && devices->GetDeviceType(devId) == EM_DEVICE_TYPE_KRU && IsKruBoundToRoom(devId))
            m_pDevConfig->GetConfig(devId, -1, ZrSdk::EM_DEVCONFIG_VDP_CONTROL);
    }
}

bool BuildingManager::IsKruBoundToRoom(int64_t devId)
{
    CorvModel::tagVIRoomInfo room;
    Store(m_organizationLevel)->GetRoomByKRUDeviceID(devId, room);
    return room.parentId != -1 && !room.roomNumber.empty();
}

void BuildingManager::SendSynchroMailList(int64_t devId, const std::vector<std::string>& numbers, const std::string&,
                                          bool flag)
{
    if (!m_pDevConfig)
        return;
    WithLoginHandle(devId, [&](int64_t loginHandle) {
        auto* info = new ZrSdk::SynchroMailListInfo;
        info->loginHandle = loginHandle;
        info->numbers = numbers;
        info->mode = 1;
        info->flag = flag;
        m_pDevConfig->SendMailList(info);
        delete info;
    });
}

void BuildingManager::RefreshFirstRoomRow()
{
    zel::DMutexGuard lock(m_roomCacheMutex);
    if (!m_roomCache.empty())
        UpdateRoomRow(0, m_roomCache.front());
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
