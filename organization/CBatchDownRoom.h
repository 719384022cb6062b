#pragma once
#include "FloatFormDialog.h"

#include <QList>
#include <QModelIndex>
#include <QMutex>

#include <cstdint>

class QTimer;
class QShowEvent;
class QListSortFilterProxyModel;
class Ui_CBatchDownRoom;

namespace UICommonMdl {
class CFloatDialog;
class KxStandardItemModelEx;
}

namespace VIntercomConfigUI {

class BuildingManager;

// "Batch down": pick an organization node, choose among its rooms, and issue
// their passwords ten rooms a second after OK. The dialog itself is never
// shown; its form lives on a floating frame that slides in and out.
class CBatchDownRoom : public FloatFormDialog
{
    Q_OBJECT
public:
    CBatchDownRoom(int organizationLevel, QWidget* parent, BuildingManager* owner);
    ~CBatchDownRoom() override;

    bool IsBatchSending() const { return m_sending; }
    void Reset();

    // For tests: the frame and the queue length.
    UICommonMdl::CFloatDialog* FloatFrame() const { return FloatDialog(); }
    int QueuedCount();

public slots:
    void OnSaveBtn();
    void OnCancelBtn();
    void showEvent(QShowEvent* event) override;
    void OnSelectTreeNode(int64_t nNodeId, int64_t nNodeType);
    void OnClicked(QModelIndex iIndex, int iMouseButton);
    void OnBtnCleanClicked();
    void OnTimer();
    void OnTimerBatchDown();

private:
    bool Commit() override;
    void OnFrameOpening() override;
    void OnFrameClosing(int result) override;
    void InitUi();
    void ResetOnShow();
    void AddRoomRow(int64_t roomId, const QString& roomNumber, bool ticked);
    void AddSelectedRow(int64_t roomId, const QString& roomNumber);
    void SyncSelectedRooms();
    void ClearTables();

    Ui_CBatchDownRoom* ui = nullptr;
    int m_organizationLevel = 0;
    BuildingManager* m_pOwner = nullptr;
    UICommonMdl::KxStandardItemModelEx* m_pRoomModel = nullptr;
    QListSortFilterProxyModel* m_pRoomProxy = nullptr;
    UICommonMdl::KxStandardItemModelEx* m_pSelectedModel = nullptr;
    QListSortFilterProxyModel* m_pSelectedProxy = nullptr;
    QTimer* m_pPollTimer = nullptr;
    QTimer* m_pBatchTimer = nullptr;
    QMutex m_queueLock;   // the batch-queue lock, first in the lock order
    QList<int32_t> m_queue;
    bool m_sending = false;
};

} // namespace VIntercomConfigUI
