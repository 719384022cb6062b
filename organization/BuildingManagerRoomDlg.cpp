#include "BuildingManager.h"
#include "ui_BuildingManager.h"

#include "ManulAddRoomEx.h"

#include <QPointer>
#include <QPushButton>

// Add / edit room hand-over with the room dialog.

namespace VIntercomConfigUI {

void BuildingManager::OnBtnAddClicked()
{
    if (!m_pRoomDialog)
        m_pRoomDialog = new ManulAddRoomEx(-1, this, this);
    m_pRoomDialog->SetMode(-1, 0);

    ui->btnDelete->setEnabled(false);
    ui->btnBatchDown->setEnabled(false);
    ui->btnBatchAdd->setEnabled(false);
    // The host may delete the page while the dialog runs.
    QPointer<BuildingManager> self(this);
    m_pRoomDialog->exec();
    if (self && !m_closing) {
        ui->btnDelete->setEnabled(true);
        ui->btnBatchDown->setEnabled(true);
        ui->btnBatchAdd->setEnabled(true);
    }
}

void BuildingManager::ShowModifyRoomDlg(int index)
{
    // Held until the dialog has closed; the dialog's ModifyRoomInfo takes it
    // again on this thread. Not a scoped guard: when the host deletes the page
    // while the dialog runs, the mutex is gone with it.
    m_roomCacheMutex.Lock();
    if (index < 0 || index >= int(m_roomCache.size())) {
        m_roomCacheMutex.Unlock();
        return;
    }
    const CorvModel::VIRoomNumInfo entry = m_roomCache[size_t(index)];
    if (!m_pRoomDialog)
        m_pRoomDialog = new ManulAddRoomEx(entry.roomId, this, this);
    m_pRoomDialog->SetMode(entry.roomId, 1);
    m_pRoomDialog->LoadRoom(entry);
    m_editRow = index;

    ui->btnAdd->setEnabled(false);
    ui->btnDelete->setEnabled(false);
    ui->btnBatchDown->setEnabled(false);
    ui->btnBatchAdd->setEnabled(false);
    QPointer<BuildingManager> self(this);
    m_pRoomDialog->exec();
    if (!self)
        return;
    if (!m_closing) {
        ui->btnAdd->setEnabled(true);
        ui->btnDelete->setEnabled(true);
        ui->btnBatchDown->setEnabled(true);
        ui->btnBatchAdd->setEnabled(true);
    }
    m_roomCacheMutex.Unlock();
}

void BuildingManager::DestroyRoomDialog()
{
    delete m_pRoomDialog;
    m_pRoomDialog = nullptr;
}

} // namespace VIntercomConfigUI
