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

    ui->btnAdd->setEnabled(false);
    ui->btnDelete->setEnabled(false);
    ui->btnBatchDown->setEnabled(false);
    ui->btnBatchAdd->setEnabled(false);
    QPointer<BuildingManager> self(this);
    m_pRoomDialog->exec();
    if (!self || m_closing)
        return;
    ui->btnAdd->setEnabled(true);
    ui->btnDelete->setEnabled(true);
    ui->btnBatchDown->setEnabled(true);
    ui->btnBatchAdd->setEnabled(true);
}

void BuildingManager::DestroyRoomDialog()
{
    delete m_pRoomDialog;
    m_pRoomDialog = nullptr;
}

} // namespace VIntercomConfigUI
