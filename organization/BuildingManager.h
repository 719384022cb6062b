#pragma once
#include "HostSubscription.h"
#include "ModuleConstants.h"
#include "NewNodeType.h"
#include "RoomIssueEngine.h"

#include "corvlogic/ICorvLogicObserver.h"
#include "corvmodel/CorvModelTypes.h"
#include "kxgui/KxRoles.h"
#include "sdk/ZrSdkTypes.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class QTimer;
class QModuleWaiting;
class Ui_BuildingManager;

namespace KxGUI {
class KxProgressBar;
}
namespace CorvModel {
class VideoTalkDataManager;
class VideoIntercomTreeModelEx;
}
namespace CorvLogic {
class IDeviceManager;
}
namespace ZrSdk {
class IZRSDKDevConfig;
}

namespace VIntercomConfigUI {

class ManulAddRoomEx;
class PagedTable;
class RoomRows;
class CBatchDownRoom;
class CBatchAddOrganization;

// Page 0, "Building Manager": the organization tree and the room table.
//
// Where each concern lives:
//   BuildingManager.cpp          frame, tree panel, loading the room table, AddRoomInfo / ModifyRoomInfo
//   BuildingManagerDelete.cpp    row buttons, the per-row, checked and table-only deletes
//   BuildingManagerRoomDlg.cpp   add / edit room hand-over with ManulAddRoomEx
//   BuildingManagerIssue.cpp     the page's side of issuing (forwards to RoomIssueEngine), SDK
//                                callback, device removal, batch issue
//   BuildingManagerTreeEdit.cpp  tree buttons, node edits, batch creation
// and the classes it is built from:
//   RoomRows           the room cache and the table rows in step (rows answered from the
//                      cache), room id -> index, row looks
//   RoomIssueEngine    pending issues, the issue-request lock, the tick, replies, statuses
//   OrganizationTexts  the "Organization" texts of many rooms from one read
//   frame/PagedTable   the paged, searchable table (chain, pager, search, header tick, widths)
//   frame/HostSubscription  the host registrations (observer, SDK and SIP callbacks)
//   frame/FloatFormDialog   the base of the room, batch-creation and batch-issue dialogs
// Every change of the room rows runs on the GUI thread; the SDK thread only
// reaches the engine, which marks replies under its own lock.
class BuildingManager : public QWidget, public CorvLogic::ICorvLogicObserver
{
    Q_OBJECT
public:
    explicit BuildingManager(QWidget* parent = nullptr);
    ~BuildingManager() override;

    int OnLogicEvent(CorvLogicEvent* event) override;
    int OnDeviceStateEvent(CorvLogicEvent* event) override;

    // --- room table (BuildingManager.cpp)
    void LoadRoomTable();
    void AppendRoomRow(CorvModel::VIRoomNumInfo entry);
    void UpdateRoomRow(int row, CorvModel::VIRoomNumInfo entry);
    void RenumberRows();
    void RemoveTableRow(int row);
    // false when nothing was deleted (index outside the cache, or the store refused).
    bool DeleteRoomAt(int index);
    bool RoomHasBoundDevice(int roomId);
    bool AddRoomInfo(int64_t roomId, const std::string& organization, const std::string& roomNumber,
                     const std::string& roomName, int downStatus, const std::string& password,
                     const std::string& remark);
    bool ModifyRoomInfo(const std::string& organization, const std::string& roomNumber, const std::string& roomName,
                        int downStatus, const std::string& password, const std::string& remark);

    // --- room dialog hand-over (BuildingManagerRoomDlg.cpp)
    void ShowModifyRoomDlg(int index);

    // --- password issuing (BuildingManagerIssue.cpp)
    void SyncRoomPassword(int roomId, bool showMessages);
    void SyncRoomPasswordAt(int row);
    void IssueRoomPasswordToKdu(int roomId);
    std::set<int64_t> GetIssueTargetDevices(int roomId);
    void DelKduRoomPassword(int devId);
    void QueryAllKruConfig();
    bool IsKruBoundToRoom(int64_t devId);
    void SendSynchroMailList(int64_t devId, const std::vector<std::string>& numbers, const std::string& password,
                             bool flag);
    // Draw table row 0 again from the first cache entry (the strings are not read).
    void RefreshFirstRoomRow();
    void RefreshFirstRoomRow(const QString& unused1, const QString& unused2);
    static int PlatformSDKCallback(int reserved, ZrSdk::ZRSDKCBMessage* message, void* user);
    int HandlePlatformSDKResponse(ZrSdk::ZRSDKCBMessage* message);
    int HandlePlatformSDKNotify(ZrSdk::ZRSDKCBMessage* message);
    static void OnSipServerNotify(const ZrSdk::tagServerCallBackNotifyParam& param, void* user);

    // Read-only views for tests and benchmarks.
    int RoomCacheSize() const;
    CorvModel::VIRoomNumInfo RoomCacheAt(int i) const;
    int CurrentNodeId() const { return m_currentNodeId; }
    int CurrentNodeKind() const { return m_currentNodeKind; }

signals:
    void sgnVIClientStateChanage(int64_t devUniqueID, bool isOnline);
    void sgnKruConfigReceived(int devId, QString password);
    void sgnKruPasswordChanged(int devId, QString password);

public slots:
    // paging and search (BuildingManager.cpp)
    void OnPagesCountChanged(int nPages);
    void OnPageIdChanged(int nPageId);
    void OnSignalOnPerPage(int iCount);
    void OnSignalOnPage(int iPage);
    void OnSignalHeadClicked(Qt::CheckState enumCheckState);
    void OnClickDevSearchBtnEX(QString& strKeyword);
    QString ReplaceStr(QString& strKeyword);

    // issuing (BuildingManagerIssue.cpp)
    void OnTimerCheck();
    void UpdateRoomDownStatus(int iRoomId, CorvModel::EM_DOWN_STATUS emDownStatus, QString strErrorDetails);
    void UpdateRoomDownStatus(int iRoomId, CorvModel::EM_DOWN_STATUS emDownStatus);

    // buttons
    void OnBtnAddClicked();        // BuildingManagerRoomDlg.cpp
    void OnBtnDelClicked();        // BuildingManager.cpp
    void OnBtnDelClickedEx();      // BuildingManager.cpp
    void OnBtnBatchDownClicked();  // BuildingManagerIssue.cpp
    void OnBtnBatchAddClicked();   // BuildingManagerTreeEdit.cpp
    void OnOperateBtnClicked(QModelIndex miItem, KxGUI::struTreeViewData::KxItemDataRole enumItemRole);
    void OnPerPage(int iCount);
    void OnPage(int iPage);
    std::vector<CorvModel::VIDevNumInfo> mergeMap(std::vector<CorvModel::VIDevNumInfo> mapSrc,
                                                  std::vector<CorvModel::VIDevNumInfo>& mapDst);
    void AdjustingMemoryData();
    void StopWaitDialog();         // BuildingManagerIssue.cpp

    // tree editing (BuildingManagerTreeEdit.cpp)
    void OnBtnTreeAddClicked();
    void OnBtnTreeModifyClicked();
    void OnBtnTreeDelClicked();
    void OnNodeEditFinish(EM_NEW_NODE_TYPE emNodeType, int64_t nUniqueID, QString strNode);

    // tree and store notifications
    void SlotClicked(QModelIndex iIndex, int iMouseButton);                          // BuildingManager.cpp
    void OnInsertDevice(int64_t iUniqueID, int64_t nBuildId, int iNodeType);         // BuildingManager.cpp
    void OnRemoveDevice(int iUniqueID, int64_t nBuildId, int iNodeType);             // BuildingManagerIssue.cpp
    void OnRemoveDeviceEx(int iUniqueID, int64_t nBuildId, int iNodeType, int iDeviceType);   // BuildingManagerIssue.cpp

private slots:
    void HandleKruConfigResponse(int devId, QString password);   // BuildingManagerIssue.cpp
    void OnKruPasswordChanged(int devId, QString password);      // BuildingManagerIssue.cpp

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void InitTableView();
    void InitButtonIcons();
    void OnTreeDataInserted();
    void ApplyBatchAddRule();
    int CacheIndexOfRoom(int roomId, int hint) const;
    void ShowPrompt(const QString& text);

    // --- deletes (BuildingManagerDelete.cpp)
    struct CheckedDelete
    {
        int deleted = 0;
        bool anyBound = false;     // a room stayed, bound to a device
        QStringList failed;        // numbers of rooms the store refused to delete
    };
    bool ConfirmDelete();
    void DeleteRoomFromRow(int index);
    bool DeleteRooms(const QVector<int>& roomIds, const QVector<int>& rows, CheckedDelete* outcome);

    QString RoomKeyFor(int roomId);   // BuildingManagerIssue.cpp

    // Each concern deletes the dialog it created (called by the destructor).
    void DestroyRoomDialog();           // BuildingManagerRoomDlg.cpp
    void DestroyBatchDownDialog();      // BuildingManagerIssue.cpp
    void DestroyBatchAddDialog();       // BuildingManagerTreeEdit.cpp

    Ui_BuildingManager* ui = nullptr;
    PagedTable* m_table = nullptr;      // the room table's models and widgets
    int m_organizationLevel = 0;
    std::unique_ptr<RoomRows> m_rows;   // the room cache, in step with the table's rows
    int32_t m_currentNodeId = int32_t(kParkId);
    int32_t m_currentNodeKind = CorvModel::EM_NODE_PARK;
    int32_t m_editRow = -1;
    CorvModel::VideoTalkDataManager* m_pVideoTalkData = nullptr;
    std::vector<CorvModel::VIDevNumInfo> m_dialRecords;
    ZrSdk::CVideoIntercomServerCore* m_pSipServerCore = nullptr;
    ZrSdk::IZRSDKDevConfig* m_pDevConfig = nullptr;
    ManulAddRoomEx* m_pRoomDialog = nullptr;
    CBatchDownRoom* m_pBatchDownDialog = nullptr;
    CBatchAddOrganization* m_pBatchAddDialog = nullptr;
    CorvModel::VideoIntercomTreeModelEx* m_pTreeModel = nullptr;
    QTimer* m_pIssueTimer = nullptr;
    QModuleWaiting* m_pWaiting = nullptr;
    KxGUI::KxProgressBar* m_pProgressBar = nullptr;
    bool m_closing = false;
    int32_t m_editRoomId = -1;       // room of the open edit dialog, when opened from its row button

    // --- issuing (BuildingManagerIssue.cpp) ---
    void ConnectIssueEngine();
    // A status the engine wrote, shown in the room's row (found by id).
    void ShowRoomStatus(int roomId, const QString& roomNumber, int status, const QString& details);
    RoomIssueEngine* m_issues = nullptr;
    // The store signals one removal twice (plain and Ex); the second is skipped.
    struct RemovalMark
    {
        int devId = -1;
        int64_t nodeId = -1;
        int nodeType = -1;
    };
    RemovalMark m_lastRemoval;
    bool m_removalMarked = false;

    // Host registrations, last: they go first, before what their callbacks
    // touch (the destructor releases them earlier still, in the host's order).
    ObserverSubscription m_observer;
    SipCallbackSubscription m_sipCallback;
    SdkCallbackSubscription m_devControlCallback;
    SdkCallbackSubscription m_devConfigCallback;

    // --- tree editing members (BuildingManagerTreeEdit.cpp) ---
    // false when the page went away or is closing while the dialog ran.
    bool RunNodeNameDialog(EM_NEW_NODE_TYPE kind, int64_t id, const QString& name);
    // The first refusal of a unit's deletion checks; empty when it may go.
    QString UnitDeleteRefusal(const CorvModel::tagVIUnitInfo& unit, const CorvModel::tagVIBuildingInfo& building);
    void DeleteUnitNode(int64_t unitId);
    void DeleteBuildingNode(int64_t buildingId);
};

} // namespace VIntercomConfigUI
