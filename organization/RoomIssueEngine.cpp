#include "RoomIssueEngine.h"

#include "BuildingManagerConstants.h"
#include "OrganizationLevel.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/IZRSDK.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QStringList>

#define ISSUE_LOG(func, ...)                                                                                  \
    zel::DPrintLog::instance()->Log("BuildingManager", __LINE__, "VIntercomConfigUI::BuildingManager::" func, "", 4, \
                                    __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

// The texts are the page's, translated in its context.
QString PageText(const char* text)
{
    return QCoreApplication::translate("VIntercomConfigUI::BuildingManager", text);
}

} // namespace

RoomIssueEngine::RoomIssueEngine(int organizationLevel, CorvModel::VIParkDataManagerEx* store,
                                 CorvLogic::IDeviceManager* devices, ZrSdk::IZRSDKDevConfig* config, QObject* parent)
    : QObject(parent), m_level(organizationLevel), m_store(store), m_devices(devices), m_config(config)
{
}

// ---------------------------------------------------------------------------
// helpers

template <class Send>
void RoomIssueEngine::WithLoginHandle(int64_t devId, Send send)
{
    CorvLogic::IDevice* device = m_devices ? m_devices->GetDevice(devId) : nullptr;
    if (!device)
        return;
    send(device->GetLoginHandle());
    device->Release();
}

QString RoomIssueEngine::RoomKeyFor(int roomId)
{
    CorvModel::tagVIRoomInfo room;
    room.id = roomId;
    m_store->GetRoom(roomId, room);
    return RoomKeyOf(room);
}

QString RoomIssueEngine::RoomKeyOf(const CorvModel::tagVIRoomInfo& room)
{
    const QString number = FromStd(room.roomNumber);
    if (m_level == kLevelPark)
        return number;
    const QPair<qint64, int> node(room.parentId, room.parentType);
    auto cached = m_inTick ? m_tickOrganizationText.constFind(node) : m_tickOrganizationText.constEnd();
    QString organization;
    if (cached != m_tickOrganizationText.constEnd()) {
        organization = *cached;
    } else {
        m_store->GetRoomOrganazation(room.id, organization);
        if (m_inTick)
            m_tickOrganizationText.insert(node, organization);
    }
    return organization + QLatin1Char('#') + number;
}

QString RoomIssueEngine::DeviceIpList(const std::set<int64_t>& devIds) const
{
    QStringList ips;
    for (int64_t id : devIds) {
        tagDeviceInfo info;
        if (m_devices)
            m_devices->GetDeviceInfo(id, info);
        ips << FromStd(info.ip);
    }
    return ips.join(QLatin1Char(','));
}

void RoomIssueEngine::Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

int RoomIssueEngine::KruTaskCount()
{
    QMutexLocker lock(&m_lock);
    return int(m_kruTasks.size());
}

int RoomIssueEngine::KduTaskCount()
{
    QMutexLocker lock(&m_lock);
    return int(m_kduTasks.size());
}

// ---------------------------------------------------------------------------
// tasks

RoomIssueEngine::Requests RoomIssueEngine::SendRequests(Phase phase, const CorvModel::tagVIRoomInfo& room,
                                                        const std::set<int64_t>& devices)
{
    Requests requests;
    if (!m_config || devices.empty())
        return requests;
    const std::string roomKey = ToStd(RoomKeyOf(room));
    for (int64_t devId : devices) {
        int requestId = -1;
        if (phase == KruPhase) {
            ZrSdk::DevConfigVDPControlEX config;
            config.orgLevel = m_level;
            config.enable = 1;
            config.roomKey = roomKey;
            config.password = room.password;
            requestId = m_config->SetConfig(int(devId), 0, &config);
        } else {
            ZrSdk::DevConfigAccessResetPassword config;
            config.resetType = 0;
            config.enable = 1;
            config.roomKey = roomKey;
            config.password = room.password;
            requestId = m_config->SetConfig(int(devId), -1, &config);
        }
        RoomIssueRequest request;
        request.devId = int32_t(devId);
        request.roomKey = roomKey;
        request.password = room.password;
        if (requestId < 0) {
            // Never sent: answered as failed at once, under a key no reply has.
            ISSUE_LOG("SendRequests", "device %d: request refused (%d)", int(devId), requestId);
            requestId = m_failedKey--;
        }
        requests.insert(requestId, request);
    }
    return requests;
}

bool RoomIssueEngine::StartTask(Phase phase, const CorvModel::tagVIRoomInfo& room, const std::set<int64_t>& devices)
{
    {
        QMutexLocker lock(&m_lock);
        ++m_sendsInFlight;
    }
    RoomIssueTask task;
    task.roomId = int32_t(room.id);
    task.requests = SendRequests(phase, room, devices);
    const bool any = !task.requests.isEmpty();
    ListTask(phase, std::move(task));
    return any;
}

// Lists the task (unless it sent nothing) and gives it the replies that came first.
void RoomIssueEngine::ListTask(Phase phase, RoomIssueTask task)
{
    QMutexLocker lock(&m_lock);
    if (!task.requests.isEmpty()) {
        for (auto request = task.requests.begin(); request != task.requests.end(); ++request) {
            if (request.key() < 0) {
                ++task.responses;   // refused by SetConfig
                continue;
            }
            auto early = m_earlyReplies.find(request.key());
            if (early == m_earlyReplies.end())
                continue;
            ++task.responses;
            request->success = *early == 0;
            m_earlyReplies.erase(early);
        }
        TaskList& tasks = phase == KruPhase ? m_kruTasks : m_kduTasks;
        QHash<int32_t, TaskList::iterator>& index = phase == KruPhase ? m_kruIndex : m_kduIndex;
        const int32_t roomId = task.roomId;
        auto it = tasks.insert(tasks.end(), std::move(task));
        for (auto request = it->requests.cbegin(); request != it->requests.cend(); ++request)
            if (request.key() >= 0 && !index.contains(request.key()))
                index.insert(request.key(), it);
        if (phase == KruPhase)
            m_kruRooms.insert(roomId);
    }
    if (--m_sendsInFlight == 0)
        m_earlyReplies.clear();
}

void RoomIssueEngine::EraseTask(Phase phase, TaskList::iterator it)
{
    QMutexLocker lock(&m_lock);
    QHash<int32_t, TaskList::iterator>& index = phase == KruPhase ? m_kruIndex : m_kduIndex;
    for (auto request = it->requests.cbegin(); request != it->requests.cend(); ++request) {
        auto entry = index.find(request.key());
        if (entry != index.end() && *entry == it)
            index.erase(entry);
    }
    if (phase == KruPhase)
        m_kruRooms.remove(it->roomId);
    (phase == KruPhase ? m_kruTasks : m_kduTasks).erase(it);
}

std::set<int64_t> RoomIssueEngine::Unconfirmed(const RoomIssueTask& task)
{
    QMutexLocker lock(&m_lock);
    std::set<int64_t> devices;
    for (const RoomIssueRequest& request : task.requests)
        if (!request.success)
            devices.insert(request.devId);
    return devices;
}

void RoomIssueEngine::Counts(const RoomIssueTask& task, int* requests, int* confirmed, int* responses)
{
    QMutexLocker lock(&m_lock);
    *requests = task.requests.size();
    *confirmed = 0;
    for (const RoomIssueRequest& request : task.requests)
        if (request.success)
            ++*confirmed;
    *responses = task.responses;
}

bool RoomIssueEngine::IsTaskStale(const RoomIssueTask& task, const CorvModel::tagVIRoomInfo& room)
{
    // A task carries the password it sent; once the room's password changed,
    // a confirmation of the old one must not mark the room as issued.
    for (const RoomIssueRequest& request : task.requests)
        if (request.password != room.password)
            return true;
    return false;
}

void RoomIssueEngine::DropStaleTasks(const CorvModel::tagVIRoomInfo& room)
{
    for (Phase phase : {KruPhase, KduPhase}) {
        TaskList& tasks = phase == KruPhase ? m_kruTasks : m_kduTasks;
        for (auto it = tasks.begin(); it != tasks.end();) {
            auto next = std::next(it);
            if (it->roomId == int32_t(room.id) && IsTaskStale(*it, room)) {
                ISSUE_LOG("DropStaleTasksLocked", "room %d: password changed, pending issue dropped", int(room.id));
                EraseTask(phase, it);
            }
            it = next;
        }
    }
}

// ---------------------------------------------------------------------------
// statuses

void RoomIssueEngine::WriteRoomStatus(CorvModel::tagVIRoomInfo& room, CorvModel::EM_DOWN_STATUS status,
                                      const QString& details)
{
    const std::string text = ToStd(details);
    if (room.downStatus != int(status) || room.errorDetails != text) {
        CorvModel::tagVIRoomInfo changed = room;
        changed.downStatus = int(status);
        changed.errorDetails = text;
        if (!m_store->ModifyOneRoom(room.id, changed))
            return;
        room.downStatus = changed.downStatus;
        room.errorDetails = text;
    }
    emit RoomStatusChanged(int(room.id), FromStd(room.roomNumber), int(status), details);
}

void RoomIssueEngine::UpdateRoomDownStatus(int roomId, CorvModel::EM_DOWN_STATUS status, const QString& details)
{
    CorvModel::tagVIRoomInfo room;
    if (m_store->GetRoom(roomId, room) != 0)
        return;
    WriteRoomStatus(room, status, details);
}

// ---------------------------------------------------------------------------
// starting an issue

void RoomIssueEngine::SyncRoomPassword(int roomId, bool showMessages)
{
    if (roomId == -1) {
        UpdateRoomDownStatus(-1, CorvModel::EM_DOWN_FAILED, PageText("Room error"));
        return;
    }
    CorvModel::tagVIRoomInfo room;
    m_store->GetRoom(roomId, room);
    const QString number = FromStd(room.roomNumber);
    auto notify = [&](const QString& text) {
        if (showMessages)
            Notify(text);
    };
    if (room.roomNumber.empty()) {
        notify(PageText("The room number is empty."));
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_FAILED, PageText("Empty room number"));
        return;
    }
    DropStaleTasks(room);
    if (m_kruRooms.contains(roomId)) {
        notify(PageText("The room :%1 is syncing.").arg(number));
        WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUING, QString());
        return;
    }
    if (room.password.empty()) {
        notify(PageText("The room :%1 has no password.").arg(number));
        WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, PageText("No password"));
        return;
    }

    std::set<int64_t> offline, targets;
    for (int64_t devId : room.deviceIds) {
        if (!m_devices || !m_devices->IsOnline(devId))
            offline.insert(devId);
        else if (m_devices->GetDeviceType(devId) == EM_DEVICE_TYPE_KRU)
            targets.insert(devId);
    }
    if (!offline.empty()) {
        notify(PageText("KRU") + QLatin1Char(' ') + PageText("Device Offline") + QStringLiteral(":%1").arg(DeviceIpList(offline)));
        WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, PageText("KRU Offline"));
        if (offline.size() == room.deviceIds.size()) {
            Notify(PageText("The room number:%1 down failed.").arg(number));
            return;
        }
    }
    if (targets.empty()) {
        notify(PageText("There is no KRU available to the room: %1.").arg(number));
        WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, PageText("No available KRU"));
        return;
    }
    if (!m_config) {
        WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, PageText("SDK error"));
        return;
    }
    StartTask(KruPhase, room, targets);
    // The next tick writes "Issuing".
}

void RoomIssueEngine::IssueRoomPasswordToKdu(int roomId)
{
    if (roomId == -1) {
        UpdateRoomDownStatus(-1, CorvModel::EM_DOWN_FAILED, PageText("Room error"));
        return;
    }
    CorvModel::tagVIRoomInfo room;
    m_store->GetRoom(roomId, room);
    DropStaleTasks(room);
    if (m_kruRooms.contains(roomId))
        return;   // that task reaches the door stations itself
    if (!m_config) {
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_FAILED, PageText("SDK error"));
        return;
    }
    const std::set<int64_t> doorStations = GetIssueTargetDevices(roomId);
    if (StartTask(KduPhase, room, doorStations))
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_ISSUING, QString());
    // Without a request GetIssueTargetDevices wrote the reason.
}

std::set<int64_t> RoomIssueEngine::GetIssueTargetDevices(int roomId)
{
    CorvModel::tagVIRoomInfo room;
    room.id = -1;
    room.parentId = -1;
    m_store->GetRoom(roomId, room);
    room.id = roomId;
    return IssueTargetsOf(room, nullptr);
}

std::set<int64_t> RoomIssueEngine::NodeDevices(const CorvModel::tagVIRoomInfo& room)
{
    auto cached = m_inTick ? m_tickNodeDevices.constFind(room.parentId) : m_tickNodeDevices.constEnd();
    if (cached != m_tickNodeDevices.constEnd())
        return *cached;
    std::set<int64_t> candidates;
    if (m_level == kLevelUnits) {
        CorvModel::tagVIUnitInfo unit;
        if (m_store->GetUnit(room.parentId, unit) == 0)
            candidates = unit.deviceIds;
    } else if (m_level == kLevelBuildings) {
        CorvModel::tagVIBuildingInfo building;
        if (m_store->GetBuilding(room.parentId, building) == 0)
            candidates = building.deviceIds;
    } else {
        CorvModel::tagVIParkInfo park;
        if (m_store->GetParkInfo(room.parentId, park) == 0)
            candidates = park.deviceIds;
    }
    if (m_inTick)
        m_tickNodeDevices.insert(room.parentId, candidates);
    return candidates;
}

std::set<int64_t> RoomIssueEngine::IssueTargetsOf(const CorvModel::tagVIRoomInfo& room, bool* statusWritten)
{
    const int roomId = int(room.id);
    if (statusWritten)
        *statusWritten = false;
    std::set<int64_t> result, offline;
    for (int64_t devId : NodeDevices(room)) {
        if (!m_devices || !m_devices->IsOnline(devId))
            offline.insert(devId);
        else if (m_devices->GetDeviceType(devId) == EM_DEVICE_TYPE_KDU)
            result.insert(devId);
    }
    if (!offline.empty()) {
        Notify(PageText("KDU") + QLatin1Char(' ') + PageText("Device Offline") + QStringLiteral(":%1").arg(DeviceIpList(offline)));
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_FAILED, PageText("KDU Offline"));
        if (statusWritten)
            *statusWritten = true;
    }
    if (result.empty()) {
        Notify(PageText("There is no KDU available to the Unit of the room: %1.").arg(FromStd(room.roomNumber)));
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_FAILED, PageText("No available KDU"));
        if (statusWritten)
            *statusWritten = true;
    }
    return result;
}

// ---------------------------------------------------------------------------
// the tick: the lock is taken only around the lists and the marks

void RoomIssueEngine::Tick()
{
    m_tickOrganizationText.clear();
    m_tickNodeDevices.clear();
    m_inTick = true;
    KruStep();
    KduStep();   // includes the door-station tasks KruStep just listed
    m_inTick = false;
    m_tickOrganizationText.clear();
    m_tickNodeDevices.clear();
}

void RoomIssueEngine::KruStep()
{
    for (auto it = m_kruTasks.begin(); it != m_kruTasks.end();) {
        const auto next = std::next(it);
        CorvModel::tagVIRoomInfo room;
        const bool found = m_store->GetRoom(it->roomId, room) == 0;
        if (found && IsTaskStale(*it, room)) {
            ISSUE_LOG("OnTimerCheck", "room %d: password changed, pending issue dropped", int(it->roomId));
            EraseTask(KruPhase, it);
        } else if (it->ticks < kKruPhaseTicks) {
            ++it->ticks;
            if (found)
                WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUING, QString());
        } else {
            EndKruPhase(room, found, it);
        }
        it = next;
    }
}

void RoomIssueEngine::EndKruPhase(const CorvModel::tagVIRoomInfo& roomRead, bool found, TaskList::iterator it)
{
    const int roomId = it->roomId;
    CorvModel::tagVIRoomInfo room = roomRead;
    if (!found) {
        room = CorvModel::tagVIRoomInfo();
        room.id = roomId;
    }
    const QString number = FromStd(room.roomNumber);
    bool statusWritten = false;
    const std::set<int64_t> doorStations = IssueTargetsOf(room, &statusWritten);
    const std::set<int64_t> unconfirmed = Unconfirmed(*it);
    EraseTask(KruPhase, it);
    if (doorStations.empty()) {
        Notify(PageText("The room number:%1 down failed.").arg(number));
        return;
    }
    StartTask(KduPhase, room, doorStations);
    if (!unconfirmed.empty())
        Notify(PageText("%1 Device:%2 failed to issue the door opening password for room:%3")
                   .arg(QStringLiteral("KRU"), DeviceIpList(unconfirmed), number));
    if (statusWritten)
        UpdateRoomDownStatus(roomId, CorvModel::EM_DOWN_ISSUING, QString());
    else if (found)
        WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUING, QString());
}

void RoomIssueEngine::KduStep()
{
    for (auto it = m_kduTasks.begin(); it != m_kduTasks.end();) {
        const auto next = std::next(it);
        CorvModel::tagVIRoomInfo room;
        const bool found = m_store->GetRoom(it->roomId, room) == 0;
        const QString number = FromStd(room.roomNumber);
        if (found && IsTaskStale(*it, room)) {
            ISSUE_LOG("OnTimerCheck", "room %d: password changed, pending issue dropped", int(it->roomId));
            EraseTask(KduPhase, it);
            it = next;
            continue;
        }
        if (it->ticks >= kKduTimeoutTicks) {
            const std::set<int64_t> unconfirmed = Unconfirmed(*it);
            EraseTask(KduPhase, it);
            if (!unconfirmed.empty())
                Notify(PageText("%1 Device:%2 failed to issue the door opening password for room:%3")
                           .arg(QStringLiteral("KDU"), DeviceIpList(unconfirmed), number));
            Notify(PageText("The room number:%1 down failed.").arg(number));
            if (found)
                WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, PageText("KDU failed"));
            it = next;
            continue;
        }
        ++it->ticks;
        int n = 0, ok = 0, r = 0;
        Counts(*it, &n, &ok, &r);
        if (n != 0 && r == n) {
            EraseTask(KduPhase, it);
            if (ok == n) {
                if (found)
                    WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUED, QString());
            } else {
                Notify(PageText("The room number:%1 down failed.").arg(number));
                if (found)
                    WriteRoomStatus(room, CorvModel::EM_DOWN_FAILED, PageText("KDU failed"));
            }
        } else if (found) {
            WriteRoomStatus(room, CorvModel::EM_DOWN_ISSUING, QString());
        }
        it = next;
    }
}

// ---------------------------------------------------------------------------
// SDK thread

bool RoomIssueEngine::MarkReply(QHash<int32_t, TaskList::iterator>& index, int32_t requestId, bool success,
                                std::string* roomKey)
{
    auto entry = index.find(requestId);
    if (entry == index.end())
        return false;
    RoomIssueTask& task = **entry;
    auto request = task.requests.find(requestId);
    ++task.responses;
    request->success = success;
    if (roomKey)
        *roomKey = request->roomKey;
    return true;
}

int RoomIssueEngine::HandleResponse(ZrSdk::ZRSDKCBMessage* message)
{
    if (!message)
        return -1;
    if (message->code == ZrSdk::EM_SDK_MSG_GETCONFIG) {
        const auto* reply = static_cast<const ZrSdk::ZRSDKConfigMsg*>(message);
        const int devId = int(int32_t(message->devId));
        if (message->errorCode == 0 && reply->config &&
            reply->config->GetConfigType() == ZrSdk::EM_DEVCONFIG_VDP_CONTROL && devId != -1) {
            const auto* config = static_cast<const ZrSdk::DevConfigVDPControlEX*>(reply->config);
            emit KruConfigReceived(devId, FromStd(config->password));
        }
        return 0;
    }
    if (message->code != ZrSdk::EM_SDK_MSG_SETCONFIG)
        return 0;
    const int32_t requestId = message->requestId;
    const bool success = message->errorCode == 0;
    std::string failedKey;
    bool kduFailed = false;
    {
        QMutexLocker lock(&m_lock);
        const bool kru = MarkReply(m_kruIndex, requestId, success, nullptr);
        const bool kdu = MarkReply(m_kduIndex, requestId, success, &failedKey);
        kduFailed = kdu && !success;
        if (!kru && !kdu && m_sendsInFlight > 0)
            m_earlyReplies.insert(requestId, message->errorCode);
    }
    if (kduFailed)
        ISSUE_LOG("HandlePlatformSDKResponse", "KDU Down :%s Failed!!", failedKey.c_str());
    return 0;
}

int RoomIssueEngine::HandleNotify(ZrSdk::ZRSDKCBMessage* message)
{
    if (!message)
        return -1;
    if (message->code == ZrSdk::EM_SDK_MSG_PASSWORD_CHANGED) {
        const int devId = int(int32_t(message->devId));
        if (devId != -1) {
            const auto* notice = static_cast<const ZrSdk::ZRSDKPasswordChangedMsg*>(message);
            emit KruPasswordChanged(devId, FromStd(notice->password));
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------
// passwords reported by indoor monitors, device removal (GUI thread)

void RoomIssueEngine::HandleKruConfig(int devId, const QString& password)
{
    if (!m_devices || m_devices->GetDeviceType(devId) != EM_DEVICE_TYPE_KRU)
        return;
    CorvModel::tagVIRoomInfo room;
    m_store->GetRoomByKRUDeviceID(devId, room);
    if (room.parentId == -1)
        return;
    if (!password.isEmpty())
        room.password = ToStd(password);
    if (!m_store->ModifyOneRoom(room.id, room))
        return;
    SyncRoomPassword(int(room.id), false);
}

void RoomIssueEngine::HandleKruPasswordChanged(int devId, const QString& password)
{
    CorvModel::tagVIRoomInfo room;
    m_store->GetRoomByKRUDeviceID(devId, room);
    if (room.roomNumber.empty() || password.isEmpty())
        return;
    if (!m_devices || m_devices->GetDeviceType(devId) != EM_DEVICE_TYPE_KRU) {
        ISSUE_LOG("OnKruPasswordChanged", "device %d is no indoor monitor: reported password ignored", devId);
        return;
    }
    room.password = ToStd(password);
    if (!m_store->ModifyOneRoom(room.id, room)) {
        ISSUE_LOG("OnKruPasswordChanged", "room %d: reported password not stored, not passed on", int(room.id));
        return;
    }
    IssueRoomPasswordToKdu(int(room.id));
}

void RoomIssueEngine::HandleDeviceRemoval(int devId, int64_t nodeId, int nodeType, int devType)
{
    if (devId == -1)
        return;
    if (devType == EM_DEVICE_TYPE_KDU) {
        DelKduRoomPassword(devId);
    } else if (devType == EM_DEVICE_TYPE_KRU) {
        // An indoor monitor leaving a unit, building or park says nothing
        // about the room that happens to share the node's id.
        if (nodeType == CorvModel::EM_NODE_ROOM)
            UpdateRoomDownStatus(int(nodeId), CorvModel::EM_DOWN_NOT_ISSUED, QString());
    }
}

void RoomIssueEngine::DelKduRoomPassword(int devId)
{
    if (!m_config)
        return;
    WithLoginHandle(devId, [&](int64_t loginHandle) {
        ZrSdk::DelKDURoomPasswordMsg message;
        message.loginHandle = loginHandle;
        message.devId = devId;
        message.clearAll = true;
        m_config->SendCBMessage(&message);
    });
}

void RoomIssueEngine::QueryAllKruConfig()
{
    if (!m_config || !m_devices)
        return;
    std::set<int64_t> all;
    m_store->GetAllDevice(all);
    for (int64_t devId : all) {
        if (m_devices->IsOnline(devId) && m_devices->GetDeviceType(devId) == EM_DEVICE_TYPE_KRU &&
            IsKruBoundToRoom(devId))
            m_config->GetConfig(devId, -1, ZrSdk::EM_DEVCONFIG_VDP_CONTROL);
    }
}

bool RoomIssueEngine::IsKruBoundToRoom(int64_t devId)
{
    CorvModel::tagVIRoomInfo room;
    m_store->GetRoomByKRUDeviceID(devId, room);
    return room.parentId != -1 && !room.roomNumber.empty();
}

void RoomIssueEngine::SendSynchroMailList(int64_t devId, const std::vector<std::string>& numbers, bool flag)
{
    if (!m_config)
        return;
    WithLoginHandle(devId, [&](int64_t loginHandle) {
        ZrSdk::SynchroMailListInfo info;
        info.loginHandle = loginHandle;
        info.numbers = numbers;
        info.mode = 1;
        info.flag = flag;
        m_config->SendMailList(&info);
    });
}

} // namespace VIntercomConfigUI
