#include "BuildingManager.h"
#include "ui_BuildingManager.h"

#include "ManulAddRoomEx.h"
#include "PageModal.h"
#include "RoomRows.h"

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
    // ModifyRoomInfo finds the edited room by its id: the cache may change
    // while the dialog runs.
    if (!m_rows->Contains(index))
        return;
    const CorvModel::VIRoomNumInfo entry = m_rows->At(index);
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
