#pragma once
#include "corvmodel/CorvModelTypes.h"
#include "sdk/ZrSdkTypes.h"

#include <QHash>
#include <QMap>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QSet>
#include <QString>

#include <cstdint>
#include <functional>
#include <list>
#include <set>
#include <string>

namespace CorvModel {
class VIParkDataManagerEx;
}
namespace CorvLogic {
class IDeviceManager;
}
namespace ZrSdk {
class IZRSDKDevConfig;
}

namespace VIntercomConfigUI {

// One password request sent to one device, kept until its task ends.
struct RoomIssueRequest
{
    int32_t devId = -1;
    bool success = false;
    std::string roomKey;
    std::string password;
};

// One room in one phase of a password issue.
struct RoomIssueTask
{
    int32_t roomId = -1;
    int32_t ticks = 0;
    int32_t responses = 0;
    QMap<int32_t, RoomIssueRequest> requests;   // keyed by request id
};

// Issuing room passwords, without a widget: the indoor monitors of a room
// first, then, four ticks later, the door stations of its unit, building or
// park, until all confirmed, one failed or the time ran out. Store, devices
// and the SDK's configuration interface are given; every status it writes
// to the store goes out as RoomStatusChanged.
//
// Threads: the SDK thread only marks replies (HandleResponse) under the
// issue-request lock, or hands data to the GUI thread through the two
// signals; everything else runs on the GUI thread. The lock guards the task
// lists and their reply marks and is never held across a store, SDK or
// notification call, so a reply waits microseconds. Requests go out before
// their task is listed; a reply that comes first is kept until it is.
class RoomIssueEngine : public QObject
{
    Q_OBJECT
public:
    RoomIssueEngine(int organizationLevel, CorvModel::VIParkDataManagerEx* store, CorvLogic::IDeviceManager* devices,
                    ZrSdk::IZRSDKDevConfig* config, QObject* parent = nullptr);

    // --- GUI thread ----------------------------------------------------------
    // Starts an issue at the indoor monitors; messages only when asked.
    void SyncRoomPassword(int roomId, bool showMessages);
    // Starts an issue at the door stations.
    void IssueRoomPasswordToKdu(int roomId);
    // The online door stations of the room's node (reports the offline ones).
    std::set<int64_t> GetIssueTargetDevices(int roomId);
    void UpdateRoomDownStatus(int roomId, CorvModel::EM_DOWN_STATUS status, const QString& details);
    // One tick of the issue timer.
    void Tick();
    // A configuration an indoor monitor reported (code 768): stored, issued again.
    void HandleKruConfig(int devId, const QString& password);
    // A password changed on an indoor monitor (code 11111): stored, sent to the door stations.
    void HandleKruPasswordChanged(int devId, const QString& password);
    // A device removed from a node: a door station forgets all room
    // passwords, an indoor monitor's room goes back to "Not Issued".
    void HandleDeviceRemoval(int devId, int64_t nodeId, int nodeType, int devType);
    void DelKduRoomPassword(int devId);
    void QueryAllKruConfig();
    bool IsKruBoundToRoom(int64_t devId);
    void SendSynchroMailList(int64_t devId, const std::vector<std::string>& numbers, bool flag);
    QString RoomKeyFor(int roomId);

    // Pending tasks (for tests and benchmarks).
    int KruTaskCount();
    int KduTaskCount();

    // --- SDK thread ------------------------------------------------------------
    int HandleResponse(ZrSdk::ZRSDKCBMessage* message);
    int HandleNotify(ZrSdk::ZRSDKCBMessage* message);

signals:
    // GUI thread: the store now holds this status for the room.
    void RoomStatusChanged(int roomId, const QString& roomNumber, int status, const QString& details);
    // SDK thread: connect with a queued connection.
    void KruConfigReceived(int devId, QString password);
    void KruPasswordChanged(int devId, QString password);

private:
    using TaskList = std::list<RoomIssueTask>;
    using Requests = QMap<int32_t, RoomIssueRequest>;
    enum Phase { KruPhase, KduPhase };

    // Sends one request per device (outside the lock) and lists the task.
    bool StartTask(Phase phase, const CorvModel::tagVIRoomInfo& room, const std::set<int64_t>& devices);
    Requests SendRequests(Phase phase, const CorvModel::tagVIRoomInfo& room, const std::set<int64_t>& devices);
    void ListTask(Phase phase, RoomIssueTask task);
    void EraseTask(Phase phase, TaskList::iterator it);
    // Devices of the task whose request is not confirmed, and the counts.
    std::set<int64_t> Unconfirmed(const RoomIssueTask& task);
    void Counts(const RoomIssueTask& task, int* requests, int* confirmed, int* responses);
    bool MarkReply(QHash<int32_t, TaskList::iterator>& index, int32_t requestId, bool success,
                   std::string* roomKey);

    void KruStep();
    void KduStep();
    // The end of the indoor-monitor phase: on to the door stations.
    void EndKruPhase(const CorvModel::tagVIRoomInfo& room, bool found, TaskList::iterator it);
    void DropStaleTasks(const CorvModel::tagVIRoomInfo& room);
    static bool IsTaskStale(const RoomIssueTask& task, const CorvModel::tagVIRoomInfo& room);

    std::set<int64_t> IssueTargetsOf(const CorvModel::tagVIRoomInfo& room, bool* statusWritten);
    std::set<int64_t> NodeDevices(const CorvModel::tagVIRoomInfo& room);
    QString RoomKeyOf(const CorvModel::tagVIRoomInfo& room);
    // Writes a status from a room just read; the store only on a change.
    void WriteRoomStatus(CorvModel::tagVIRoomInfo& room, CorvModel::EM_DOWN_STATUS status, const QString& details);
    QString DeviceIpList(const std::set<int64_t>& devIds) const;
    void Notify(const QString& text);
    template <class Send>
    void WithLoginHandle(int64_t devId, Send send);

    const int m_level;
    CorvModel::VIParkDataManagerEx* const m_store;
    CorvLogic::IDeviceManager* const m_devices;
    ZrSdk::IZRSDKDevConfig* const m_config;

    // The issue-request lock (non-recursive): the task lists' structure, the
    // request indexes, the reply marks and the early replies. The lists'
    // other fields (room, ticks, sent requests) change on the GUI thread only.
    QMutex m_lock;
    TaskList m_kruTasks;
    TaskList m_kduTasks;
    QHash<int32_t, TaskList::iterator> m_kruIndex;   // request id -> task
    QHash<int32_t, TaskList::iterator> m_kduIndex;
    int m_sendsInFlight = 0;
    QHash<int32_t, int> m_earlyReplies;   // request id -> error code, while sends are in flight
    int32_t m_failedKey = -1;             // keys of requests SetConfig refused (negative)

    QSet<int32_t> m_kruRooms;   // rooms with an indoor-monitor task (GUI thread)

    // Within one tick the organization does not change: node texts and node
    // devices are read once per node, not once per room.
    bool m_inTick = false;
    QHash<QPair<qint64, int>, QString> m_tickOrganizationText;
    QHash<qint64, std::set<int64_t>> m_tickNodeDevices;
};

} // namespace VIntercomConfigUI
