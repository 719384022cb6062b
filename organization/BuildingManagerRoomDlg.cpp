#include "BuildingManager.h"
#include "ui_BuildingManager.h"

#include "ManulAddRoomEx.h"
#include "PageModal.h"

#include <QPointer>
#include <QPushButton>

// Add / edit room hand-over with the room dialog.

namespace VIntercomConfigUI {

void BuildingManager::OnBtnAddClicked()
{
    if (!m_pRoomDialog)
        m_pRoomDialog = new ManulAddRoomEx(-1, this, this);
    m_pRoomDialog->SetMode(-1, 0);

    RunWithButtonsDisabled(this, m_closing, {ui->btnDelete, ui->btnBatchDown, ui->btnBatchAdd},
                           [this] { m_pRoomDialog->exec(); });
}

void BuildingManager::ShowModifyRoomDlg(int index)
{
    // The cache mutex is not held across the dialog: every cache change runs
    // on this thread, and ModifyRoomInfo finds the edited room by its id.
    CorvModel::VIRoomNumInfo entry;
    {
        zel::DMutexGuard lock(m_roomCacheMutex);
        if (index < 0 || index >= int(m_roomCache.size()))
            return;
        entry = m_roomCache[size_t(index)];
    }
    if (!m_pRoomDialog)
        m_pRoomDialog = new ManulAddRoomEx(entry.roomId, this, this);
    m_pRoomDialog->SetMode(entry.roomId, 1);
    m_pRoomDialog->LoadRoom(entry);
    m_editRow = index;

    RunWithButtonsDisabled(this, m_closing, {ui->btnAdd, ui->btnDelete, ui->btnBatchDown, ui->btnBatchAdd},
                           [this] { m_pRoomDialog->exec(); });
}

void BuildingManager::DestroyRoomDialog()
{
    delete m_pRoomDialog;
    m_pRoomDialog = nullptr;
}

} // namespace VIntercomConfigUI
