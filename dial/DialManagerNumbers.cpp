#include "DialManager.h"
#include "ui_DialManager.h"

#include "DeviceRef.h"
#include "DialManagerConstants.h"
#include "DialNumberHost.h"
#include "DialNumberRows.h"
#include "ManulAddDeviceEx.h"
#include "PageModal.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "SameAddressMerge.h"
#include "StdText.h"
#include "StoreReadNotice.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "zel/DPrintLog.h"

#include <algorithm>

// The number operations: add, change (and its undoing), delete, the dialog.

#define DM_LOG(func, ...) \
    zel::DPrintLog::instance()->Log("DialManager", __LINE__, "VIntercomConfigUI::DialManager::" func, "", 4, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

constexpr int64_t kUnbound = -1;
// The last two arguments of IDeviceManager::ModifyDevice for a rename.
constexpr int kModifyFlag1 = 1;
constexpr int kModifyFlag2 = 0;

enum DeviceDialogMode : int
{
    DeviceDialogAdd = 0,
    DeviceDialogEdit = 1
};

CorvModel::VIDevNumInfo NewEntry(const DeviceRef& device, int64_t devId, const std::string& number, int kind,
                                 const std::string& password)
{
    CorvModel::VIDevNumInfo entry;
    entry.devId = devId;
    entry.sipNumber = number;
    entry.online = device->IsOnline();
    entry.sipRegistered = false;
    entry.ip = device->GetIP();
    entry.port = device->GetPort();
    entry.name = device->GetName();
    entry.devType = kind;
    entry.sipPassword = password;
    return entry;
}

void Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

// The host's device gets this name (its address and login as the device has them).
void Rename(int64_t devId, const std::string& name)
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    DeviceRef device(devices, devId);
    if (device)
        devices->ModifyDevice(devId, name, device->GetIP(), device->GetPort(), device->GetLoginUser(),
                              device->GetLoginPassword(), kModifyFlag1, kModifyFlag2);
}

} // namespace

bool DialManager::IsDeviceInTalk(int64_t devId) const
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    return devices && devices->IsDeviceInTalk(devId);
}

// --- adding -----------------------------------------------------------------------------

bool DialManager::AddDevNum(int64_t devId, std::string number, int kind, std::string sipPassword)
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!devices)
        return false;
    DeviceRef device(devices->GetDevice(devId));
    if (!device)
        return false;
    const int answer = m_host->AddAtCore(devId, number, kind, sipPassword, device->GetIP());
    if (answer == ZrSdk::EM_SIPRETURN_NUMBER_EXISTS) {
        Notify(tr("SIP number already exists"));
        return false;
    }
    if (answer == ZrSdk::EM_SIPRETURN_DEVICE_NUMBERED) {
        Notify(tr("The device has a number"));
        return false;
    }
    if (!DialNumberHost::Added(answer)) {
        DM_LOG("AddDevNum", "SIP core refused the number of device %lld:%d", static_cast<long long>(devId), answer);
        Notify(tr("The number %1 could not be added at the SIP server.").arg(FromStd(number)));
        return false;
    }
    const CorvModel::VIDevNumInfo entry = NewEntry(device, devId, number, kind, sipPassword);
    device.Release();
    if (!m_host->Store(entry)) {
        // The core must not keep a number the store does not know: a second
        // add would be refused with no row left to delete it.
        m_host->WithdrawFromCore(entry);
        DM_LOG("AddDevNum", "The store refused the number of device %lld", static_cast<long long>(devId));
        Notify(tr("The number %1 could not be saved.").arg(FromStd(number)));
        return false;
    }

    zel::DMutexGuard lock(listMutex);
    m_added = DialNumberList::KeyOf(entry);
    if (m_save.open) {
        // Listed beside the entries of its address until the dialog's save
        // stands: an undone save loses none of them.
        m_rows->Append(entry);
        m_save.added = true;
        m_save.entry = entry;
        return true;
    }
    SettleNumber(entry);
    return true;
}

void DialManager::SettleNumber(const CorvModel::VIDevNumInfo& entry)
{
    zel::DMutexGuard lock(listMutex);
    // Entries of its address give way to it (another device's, or records
    // bound to none), so a reload lists what the table shows.
    if (SameAddressMerge::Take(*m_rows, *m_host, entry))
        RenumberRows();
    m_host->TellRegister(entry);
}

// --- deleting ---------------------------------------------------------------------------

bool DialManager::DeleteDevNum(int index)
{
    zel::DMutexGuard lock(listMutex);
    if (!m_rows->IsIndex(index))
        return false;
    const CorvModel::VIDevNumInfo entry = m_rows->At(index);
    if (!m_host->DeleteEverywhere(entry)) {
        DM_LOG("DeleteDevNum", "The store kept the number %s", entry.sipNumber.c_str());
        return false;
    }
    m_rows->Erase(index);
    return true;
}

bool DialManager::WithdrawNumber(int64_t devId)
{
    zel::DMutexGuard lock(listMutex);
    const int i = m_rows->Find(DialNumberList::Key{devId, std::string()});
    if (i < 0)
        return false;
    const CorvModel::VIDevNumInfo entry = m_rows->At(i);
    if (!m_host->Forget(entry)) {
        DM_LOG("WithdrawNumber", "The store kept the number of device %lld", static_cast<long long>(devId));
        Notify(tr("The number %1 could not be removed from the store.").arg(FromStd(entry.sipNumber)));
        return false;
    }
    m_rows->Erase(i);
    RenumberRows();
    return true;
}

// --- changing ---------------------------------------------------------------------------

bool DialManager::ModifyDevNum(std::string name, std::string number, int kind, std::string sipPassword)
{
    zel::DMutexGuard lock(listMutex);
    // The entry opened for editing, wherever the list has moved it meanwhile.
    const int i = editRow < 0 ? -1 : m_rows->Find(m_editKey, editRow);
    if (i < 0)
        return false;
    const CorvModel::VIDevNumInfo old = m_rows->At(i);

    if (number != old.sipNumber && m_host->CoreHolds(number)) {
        Notify(tr("SIP number already exists"));
        return false;
    }

    m_applied = AppliedEdit();
    const bool renumber = number != old.sipNumber || kind != old.devType || sipPassword != old.sipPassword;
    if (renumber) {
        // Where the device is placed, to give it back with the old number if
        // the new one is refused; without it the number stays as it is.
        std::vector<std::pair<int64_t, int>> placements;
        if (old.devId != kUnbound &&
            !CorvModel::VIParkDataManagerEx::GetInstance(0)->GetDeviceNodes(old.devId, placements)) {
            StoreReadNotice::Tell("DialManager", "VIntercomConfigUI::DialManager::ModifyDevNum", "GetDeviceNodes");
            return false;
        }
        if (!DeleteDevNum(i)) {
            Notify(tr("The number could not be changed; the device keeps the number %1.").arg(FromStd(old.sipNumber)));
            return false;
        }
        if (!AddDevNum(old.devId, number, kind, sipPassword)) {
            if (RestoreNumber(i, old, placements))
                Notify(tr("The number could not be changed; the device keeps the number %1.")
                           .arg(FromStd(old.sipNumber)));
            else
                Notify(tr("The number %1 could not be given back to the device.").arg(FromStd(old.sipNumber)));
            RenumberRows();
            return false;
        }
        RenumberRows();
        editRow = m_rows->Find(m_editKey);
    }
    m_applied = AppliedEdit{true, renumber, name != old.name, i, old};

    // The host's device-modified event brings the new name to the list.
    if (name != old.name)
        Rename(old.devId, name);
    // The dialog's edit is done once its placement stands too.
    if (m_save.open)
        m_save.edited = true;
    else
        Notify(tr("edit is succeed"));
    return true;
}

bool DialManager::RestoreNumber(int index, const CorvModel::VIDevNumInfo& entry,
                                const std::vector<std::pair<int64_t, int>>& placements)
{
    const int answer = m_host->AddAtCore(entry.devId, entry.sipNumber, entry.devType, entry.sipPassword, entry.ip);
    // A number the core refuses back is written nowhere else either.
    const bool refused = !DialNumberHost::Added(answer);
    if (refused || !m_host->Store(entry)) {
        if (refused)
            DM_LOG("RestoreNumber", "SIP core refused the number back:%d", answer);
        else
            m_host->WithdrawFromCore(entry);
        DM_LOG("RestoreNumber", "The number %s of device %lld is lost", entry.sipNumber.c_str(),
               static_cast<long long>(entry.devId));
        return false;
    }
    for (const auto& node : placements)
        if (!CorvModel::VIParkDataManagerEx::GetInstance(0)->InsertOneDevice(entry.devId, node.first, node.second))
            DM_LOG("RestoreNumber", "Device %lld not placed back on node %lld", static_cast<long long>(entry.devId),
                   static_cast<long long>(node.first));
    m_rows->Insert(index, entry);
    RenumberRows();
    return true;
}

bool DialManager::RevertModify()
{
    zel::DMutexGuard lock(listMutex);
    const AppliedEdit applied = m_applied;
    m_applied = AppliedEdit();
    if (!applied.valid)
        return false;
    const CorvModel::VIDevNumInfo& old = applied.entry;
    if (applied.renamed)
        Rename(old.devId, old.name);
    if (!applied.renumbered)
        return true;
    const int now = m_rows->Find(m_editKey, editRow);
    if (now >= 0 && !DeleteDevNum(now))
        return false;   // the new number stays: the old one cannot come back beside it
    const bool restored = RestoreNumber(applied.index, old, {});
    RenumberRows();
    editRow = m_rows->Find(m_editKey);
    return restored;
}

void DialManager::BeginDialogSave()
{
    m_save = DialogSave();
    m_save.open = true;
}

void DialManager::FinishDialogSave(bool stands)
{
    const DialogSave save = m_save;
    m_save = DialogSave();
    if (!stands)
        return;
    if (save.added) {
        zel::DMutexGuard lock(listMutex);
        const int i = m_rows->Find(DialNumberList::KeyOf(save.entry));
        if (i >= 0)
            SettleNumber(CorvModel::VIDevNumInfo(m_rows->At(i)));
    }
    if (save.edited)
        Notify(tr("edit is succeed"));
}

// --- the dialog ---------------------------------------------------------------------------

bool DialManager::RunDeviceDialog(int64_t devId, int mode, const CorvModel::VIDevNumInfo* entry)
{
    if (!m_deviceDialog) {
        m_deviceDialog = new ManulAddDeviceEx(this, this);
        m_deviceDialog->SetSipServer(m_sipCore->GetSipIp(), m_sipCore->GetSipPort());
    }
    ManulAddDeviceEx* dialog = m_deviceDialog;
    dialog->SetMode(devId, mode);
    if (mode == DeviceDialogEdit && entry)
        dialog->SetEditData(entry->sipNumber, entry->devType, entry->sipPassword);
    return RunWithButtonsDisabled(this, closing, OperationButtons(), [dialog] { dialog->exec(); });
}

// The page shown stays (an added row comes last, maybe on a later page);
// the new row is scrolled to when that page holds it.
void DialManager::OnBtnAddClicked()
{
    m_added = DialNumberList::Key();
    const int shownPage = m_table->PageProxy()->currentPage();
    if (!RunDeviceDialog(kUnbound, DeviceDialogAdd) || m_added.devId == kUnbound)
        return;
    KeepInView(m_added, shownPage, false);
}

void DialManager::KeepInView(const DialNumberList::Key& key, int shownPage, bool followEntry)
{
    KxGUI::KxSPageProxyModel* pages = m_table->PageProxy();
    const int i = m_rows->Find(key);
    const QModelIndex filtered =
        i < 0 ? QModelIndex() : m_table->Filter()->mapFromSource(m_table->Source()->index(i, DialColNo));
    const int page = filtered.isValid() && followEntry ? filtered.row() / pages->itemsPerPage() : shownPage;
    pages->gotoPage(page);   // within the pages there are
    const QModelIndex shown = filtered.isValid() ? pages->mapFromSource(filtered) : QModelIndex();
    if (shown.isValid())
        ui->tabviewDevice->scrollTo(shown);
}

bool DialManager::EntryAt(int index, CorvModel::VIDevNumInfo* entry)
{
    zel::DMutexGuard lock(listMutex);
    if (!m_rows->IsIndex(index))
        return false;
    *entry = m_rows->At(index);
    return true;
}

bool DialManager::RefusedInTalk(int64_t devId)
{
    if (!IsDeviceInTalk(devId))
        return false;
    Notify(tr("The device is performing an intercom service, and the operation cannot be performed"));
    return true;
}

void DialManager::EditRow(int index)
{
    CorvModel::VIDevNumInfo entry;
    if (!EntryAt(index, &entry))
        return;
    if (m_sipCore->GetPriorityEnableForDevID(entry.devId)) {
        Notify(tr("The device has been configured with a call group and cannot be edited"));
        return;
    }
    if (RefusedInTalk(entry.devId))
        return;
    // No lock across the dialog: the save path finds the entry again by its key.
    editRow = index;
    m_editKey = DialNumberList::KeyOf(entry);
    // A save reloads the table: the operator is brought back to the entry's
    // page (the one shown, unless a new number moved the entry to the end).
    const int shownPage = m_table->PageProxy()->currentPage();
    if (RunDeviceDialog(entry.devId, DeviceDialogEdit, &entry))
        KeepInView(m_editKey, shownPage, true);
}

} // namespace VIntercomConfigUI
