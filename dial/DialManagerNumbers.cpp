#include "DialManager.h"
#include "ui_DialManager.h"

#include "DialManagerConstants.h"
#include "DeviceRef.h"
#include "DialRecordMerge.h"
#include "ManulAddDeviceEx.h"
#include "ModuleConstants.h"
#include "NumberedCheckModel.h"
#include "PageModal.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "zel/DNetUtil.h"
#include "zel/DPrintLog.h"

#include <QCoreApplication>
#include <QPointer>

#include <algorithm>
#include <set>

// The number operations, the row buttons and the deletes.

#define DM_LOG(func, ...) \
    zel::DPrintLog::instance()->Log("DialManager", __LINE__, "VIntercomConfigUI::DialManager::" func, "", 4, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

constexpr int64_t kUnbound = -1;
constexpr int kAnswerOk = KxGUI::KxMessageBox::Ok;
constexpr int kPromptConfirm = KxGUI::KxMessageBox::OkCancel;
constexpr int kPromptNotice = KxGUI::KxMessageBox::Notice;
// The numeric form of an address: the text up to the first zero of this buffer.
constexpr size_t kResolvedIpBytes = 46;
// The change flag of a request: set on add and delete.
constexpr unsigned char kChangeFlagSet = 1;
constexpr unsigned char kChangeFlagNone = 0;
// The last two arguments of IDeviceManager::ModifyDevice for a rename.
constexpr int kModifyFlag1 = 1;
constexpr int kModifyFlag2 = 0;

enum DeviceDialogMode : int
{
    DeviceDialogAdd = 0,
    DeviceDialogEdit = 1
};

std::string ResolvedIp(const std::string& ip)
{
    char buffer[kResolvedIpBytes] = {};
    zel::DNetUtil::ResolveAddr(ip.c_str(), buffer, sizeof(buffer));
    buffer[kResolvedIpBytes - 1] = '\0';
    return std::string(buffer);
}

ZrSdk::tagSIP_NUMADNDEV_INFO SipRequest(int operate, const std::string& number, int type, const std::string& password,
                                        const std::string& ip, int64_t devId, unsigned char changeFlag)
{
    ZrSdk::tagSIP_NUMADNDEV_INFO request;
    request.number = number;
    request.type = type;
    request.password = password;
    request.ip = ip;
    request.devId = devId;
    request.operate = operate;
    request.reserved = 0;
    request.changeFlag = changeFlag;
    return request;
}

ZrSdk::tagSIP_NUMADNDEV_INFO AddRequest(int64_t devId, const std::string& number, int kind, const std::string& password,
                                        const std::string& ip)
{
    return SipRequest(ZrSdk::EM_SIPNUM_ADD, number, kind, password, ResolvedIp(ip), devId, kChangeFlagSet);
}

// A bound number goes by its device. Every unbound entry carries device id
// -1, so an unbound one goes by its number (device id 0), which removes it
// alone.
ZrSdk::tagSIP_NUMADNDEV_INFO DeleteRequest(const CorvModel::VIDevNumInfo& entry)
{
    const bool unbound = entry.devId == kUnbound;
    return SipRequest(ZrSdk::EM_SIPNUM_DELETE, unbound ? entry.sipNumber : std::string(), ZrSdk::EM_SIPDEV_NONE,
                      std::string(), std::string(), unbound ? 0 : entry.devId, kChangeFlagSet);
}

ZrSdk::tagSIP_NUMADNDEV_INFO QueryRequest(const std::string& number)
{
    return SipRequest(ZrSdk::EM_SIPNUM_QUERY, number, ZrSdk::EM_SIPDEV_NONE, std::string(), std::string(), 0, kChangeFlagNone);
}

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

} // namespace

bool DialManager::IsDeviceInTalk(int64_t devId) const
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    return devices && devices->IsDeviceInTalk(devId);
}

// --- add, change and delete a number ------------------------------------------------

bool DialManager::AddDevNum(int64_t devId, std::string number, int kind, std::string sipPassword)
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!devices)
        return false;
    DeviceRef device(devices->GetDevice(devId));
    if (!device)
        return false;
    ZrSdk::tagSIP_NUMADNDEV_INFO request = AddRequest(devId, number, kind, sipPassword, device->GetIP());
    const int answer = m_sipCore->OperateOneSipDev(request);
    if (answer == ZrSdk::EM_SIPRETURN_NUMBER_EXISTS) {
        Notify(tr("SIP number already exists"));
        return false;
    }
    if (answer == ZrSdk::EM_SIPRETURN_DEVICE_NUMBERED) {
        Notify(tr("The device has a number"));
        return false;
    }
    const CorvModel::VIDevNumInfo entry = NewEntry(device, devId, number, kind, sipPassword);
    device.Release();
    if (!m_dataManager->WriteVIDevNum(entry)) {
        // The core must not keep a number the store does not know: a second
        // add would be refused with no row left to delete it.
        WithdrawFromCore(entry);
        DM_LOG("AddDevNum", "The store refused the number of device %lld", static_cast<long long>(devId));
        Notify(tr("The number %1 could not be saved.").arg(FromStd(number)));
        return false;
    }

    zel::DMutexGuard lock(listMutex);
    ReplaceSameAddress(entry);
    TellDialRegister(entry);
    return true;
}

void DialManager::WithdrawFromCore(const CorvModel::VIDevNumInfo& entry)
{
    ZrSdk::tagSIP_NUMADNDEV_INFO request = DeleteRequest(entry);
    m_sipCore->OperateOneSipDev(request);
}

// Entries of the new number's address (another device's, or records bound
// to none) give way to it: their numbers leave the SIP core and their
// records the store, so a reload lists what the table shows. The new entry
// comes last, as the store now holds it. A record the store keeps stays
// listed beside it.
void DialManager::ReplaceSameAddress(const CorvModel::VIDevNumInfo& entry)
{
    const DialNumberList::Key key = DialNumberList::KeyOf(entry);
    QVector<int> gone;
    std::set<std::string> removedUnbound;
    for (int i : numberList.IndexesOfAddress(entry.ip, entry.port)) {
        const CorvModel::VIDevNumInfo& held = numberList.At(i);
        const bool sameRecord = DialNumberList::Matches(key, held) ||
                                (held.devId == kUnbound && removedUnbound.count(held.sipNumber) != 0);
        if (!sameRecord && !ForgetStoredNumber(held))
            continue;
        if (held.devId == kUnbound)
            removedUnbound.insert(held.sipNumber);
        gone.append(i);
    }
    if (!gone.isEmpty())
        RemoveEntries(gone);
    numberList.Append(entry);
    AppendRow(entry);
    if (!gone.isEmpty())
        RenumberRows();
}

bool DialManager::ForgetStoredNumber(const CorvModel::VIDevNumInfo& held)
{
    const bool removed = held.devId == kUnbound ? m_dataManager->DeleteUnboundDevNum(held.sipNumber)
                                                : m_dataManager->DeleteDevForID(held.devId);
    if (!removed) {
        DM_LOG("ReplaceSameAddress", "The store kept the number %s of %s", held.sipNumber.c_str(), held.ip.c_str());
        Notify(tr("The number %1 could not be removed from the store.").arg(FromStd(held.sipNumber)));
        return false;
    }
    WithdrawFromCore(held);
    return true;
}

void DialManager::TellDialRegister(const CorvModel::VIDevNumInfo& entry)
{
    m_dialRegister->SetVDPInfo(entry.devId, entry.sipNumber, entry.sipPassword);
    switch (entry.devType) {
    case ZrSdk::EM_SIPDEV_KDU:
    case ZrSdk::EM_SIPDEV_VILLA:
    case ZrSdk::EM_SIPDEV_APARTMENT:
        // Villa and apartment door stations register as door stations.
        m_dialRegister->SetKDUInfoEx(entry.devId, entry.sipNumber, entry.sipPassword, ZrSdk::EM_SIPDEV_KDU);
        break;
    case ZrSdk::EM_SIPDEV_KRU:
        m_dialRegister->SetKRUInfoEx(entry.devId, entry.sipNumber, entry.sipPassword, ZrSdk::EM_SIPDEV_KRU);
        break;
    case ZrSdk::EM_SIPDEV_FENCE:
    case ZrSdk::EM_SIPDEV_2ND_CONFIRM:
        m_dialRegister->SetKDUInfoEx(entry.devId, entry.sipNumber, entry.sipPassword, entry.devType);
        break;
    case ZrSdk::EM_SIPDEV_KMU:
        m_dialRegister->SetKMUInfoEx(entry.devId, entry.sipNumber, entry.sipPassword, ZrSdk::EM_SIPDEV_KMU);
        break;
    default:
        break;
    }
}

void DialManager::DeleteDevNum(int index)
{
    zel::DMutexGuard lock(listMutex);
    if (!numberList.IsIndex(index))
        return;
    const CorvModel::VIDevNumInfo entry = numberList.At(index);
    RemoveTableRow(index);
    numberList.Erase(index);
    DeleteHostNumber(entry);
}

void DialManager::DeleteHostNumber(const CorvModel::VIDevNumInfo& entry)
{
    WithdrawFromCore(entry);
    if (entry.devId == kUnbound) {
        // The other unbound records keep theirs; no device leaves the organization.
        m_dataManager->DeleteUnboundDevNum(entry.sipNumber);
        return;
    }
    m_dataManager->DeleteDevForID(entry.devId);
    CorvModel::VIParkDataManagerEx::GetInstance(0)->DeleteOneDevice(entry.devId);
}

bool DialManager::ModifyDevNum(std::string name, std::string number, int kind, std::string sipPassword)
{
    zel::DMutexGuard lock(listMutex);
    // The entry opened for editing, wherever the list has moved it meanwhile.
    const int i = editRow < 0 ? -1 : numberList.Find(m_editKey, editRow);
    if (i < 0)
        return false;
    const CorvModel::VIDevNumInfo old = numberList.At(i);

    if (number != old.sipNumber) {
        ZrSdk::tagSIP_NUMADNDEV_INFO query = QueryRequest(number);
        if (m_sipCore->OperateOneSipDev(query) == ZrSdk::EM_SIPRETURN_OK) {
            Notify(tr("SIP number already exists"));
            return false;
        }
    }

    m_applied = AppliedEdit();
    const bool renumber = number != old.sipNumber || kind != old.devType || sipPassword != old.sipPassword;
    if (renumber) {
        std::vector<std::pair<int64_t, int>> placements;
        if (old.devId != kUnbound)
            CorvModel::VIParkDataManagerEx::GetInstance(0)->GetDeviceNodes(old.devId, placements);
        DeleteDevNum(i);
        if (!AddDevNum(old.devId, number, kind, sipPassword)) {
            if (RestoreNumber(i, old, placements))
                Notify(tr("The number could not be changed; the device keeps the number %1.")
                           .arg(FromStd(old.sipNumber)));
            RenumberRows();
            return false;
        }
        RenumberRows();
        editRow = numberList.Find(m_editKey);
    }
    m_applied = AppliedEdit{true, renumber, name != old.name, i, old};

    if (name != old.name) {
        CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
        DeviceRef device(devices, old.devId);
        // The host's device-modified event brings the new name to the list.
        if (device)
            devices->ModifyDevice(old.devId, name, device->GetIP(), device->GetPort(), device->GetLoginUser(),
                                  device->GetLoginPassword(), kModifyFlag1, kModifyFlag2);
    }
    Notify(tr("edit is succeed"));
    return true;
}

bool DialManager::RestoreNumber(int index, const CorvModel::VIDevNumInfo& entry,
                                const std::vector<std::pair<int64_t, int>>& placements)
{
    ZrSdk::tagSIP_NUMADNDEV_INFO request =
        AddRequest(entry.devId, entry.sipNumber, entry.devType, entry.sipPassword, entry.ip);
    const int answer = m_sipCore->OperateOneSipDev(request);
    // A number the core refuses back is written nowhere else either.
    const bool refused = answer == ZrSdk::EM_SIPRETURN_NUMBER_EXISTS || answer == ZrSdk::EM_SIPRETURN_DEVICE_NUMBERED;
    if (refused || !m_dataManager->WriteVIDevNum(entry)) {
        if (refused)
            DM_LOG("RestoreNumber", "SIP core refused the number back:%d", answer);
        else
            WithdrawFromCore(entry);
        DM_LOG("RestoreNumber", "The number %s of device %lld is lost", entry.sipNumber.c_str(),
               static_cast<long long>(entry.devId));
        Notify(tr("The number %1 could not be given back to the device.").arg(FromStd(entry.sipNumber)));
        return false;
    }
    for (const auto& node : placements)
        if (!CorvModel::VIParkDataManagerEx::GetInstance(0)->InsertOneDevice(entry.devId, node.first, node.second))
            DM_LOG("RestoreNumber", "Device %lld not placed back on node %lld", static_cast<long long>(entry.devId),
                   static_cast<long long>(node.first));
    const int at = std::min(index, numberList.Size());
    numberList.Insert(at, entry);
    InsertTableRow(at, entry);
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
    if (applied.renamed) {
        CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
        DeviceRef device(devices, old.devId);
        if (device)
            devices->ModifyDevice(old.devId, old.name, device->GetIP(), device->GetPort(), device->GetLoginUser(),
                                  device->GetLoginPassword(), kModifyFlag1, kModifyFlag2);
    }
    if (!applied.renumbered)
        return true;
    const int now = numberList.Find(m_editKey, editRow);
    if (now >= 0)
        DeleteDevNum(now);
    const bool restored = RestoreNumber(applied.index, old, {});
    RenumberRows();
    editRow = numberList.Find(m_editKey);
    return restored;
}

bool DialManager::WithdrawNumber(int64_t devId)
{
    zel::DMutexGuard lock(listMutex);
    const int i = numberList.Find(DialNumberList::Key{devId, std::string()});
    if (i < 0)
        return false;
    const CorvModel::VIDevNumInfo entry = numberList.At(i);
    if (!m_dataManager->DeleteDevForID(devId)) {
        DM_LOG("WithdrawNumber", "The store kept the number of device %lld", static_cast<long long>(devId));
        Notify(tr("The number %1 could not be removed from the store.").arg(FromStd(entry.sipNumber)));
        return false;
    }
    WithdrawFromCore(entry);
    RemoveTableRow(i);
    numberList.Erase(i);
    RenumberRows();
    return true;
}

// --- the dialog and the row buttons -----------------------------------------------

void DialManager::RunDeviceDialog(int64_t devId, int mode, const CorvModel::VIDevNumInfo* entry)
{
    if (!m_deviceDialog) {
        m_deviceDialog = new ManulAddDeviceEx(this, this);
        m_deviceDialog->SetSipServer(m_sipCore->GetSipIp(), m_sipCore->GetSipPort());
    }
    ManulAddDeviceEx* dialog = m_deviceDialog;
    dialog->SetMode(devId, mode);
    if (mode == DeviceDialogEdit && entry)
        dialog->SetEditData(entry->sipNumber, entry->devType, entry->sipPassword);
    RunWithButtonsDisabled(this, closing, OperationButtons(), [dialog] { dialog->exec(); });
}

void DialManager::OnBtnAddClicked()
{
    RunDeviceDialog(kUnbound, DeviceDialogAdd);
}

bool DialManager::EntryAt(int index, CorvModel::VIDevNumInfo* entry)
{
    zel::DMutexGuard lock(listMutex);
    if (!numberList.IsIndex(index))
        return false;
    *entry = numberList.At(index);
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
    RunDeviceDialog(entry.devId, DeviceDialogEdit, &entry);
}

void DialManager::OnOperateBtnClicked(QModelIndex miItem, KxGUI::struTreeViewData::KxItemDataRole enumItemRole)
{
    const int index = m_table->RecordIndexAt(miItem);
    {
        zel::DMutexGuard lock(listMutex);
        if (!numberList.IsIndex(index))
            return;
    }
    switch (PixmapButtonOfRole(enumItemRole)) {
    case DialButtonModify:
        EditRow(index);
        break;
    case DialButtonDelete:
        DeleteRowWithConfirmation(index);
        break;
    case DialButtonSynchro:
        SynchroMailList(index, true);
        break;
    default:
        break;
    }
}

void DialManager::DeleteRowWithConfirmation(int index)
{
    CorvModel::VIDevNumInfo entry;
    if (!EntryAt(index, &entry) || RefusedInTalk(entry.devId))
        return;
    // The box runs an event loop: the entry is found again afterwards, and the
    // host may delete the page meanwhile. No guard of the list lives across it.
    QPointer<DialManager> self(this);
    if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"), kPromptConfirm) !=
            kAnswerOk ||
        !self)
        return;
    zel::DMutexGuard lock(listMutex);
    const int now = numberList.Find(DialNumberList::KeyOf(entry), index);
    if (now < 0)
        return;   // gone meanwhile
    DeleteDevNum(now);
    RenumberRows();
}

// --- deleting the checked rows ---------------------------------------------------------

void DialManager::OnBtnDelClicked()
{
    // Keys, not rows: the rows may move while the box or a yield runs.
    NumberedCheckModel* source = m_table->Source();
    QVector<DialNumberList::Key> keys;
    QVector<int> rows;
    {
        zel::DMutexGuard lock(listMutex);
        const int count = std::min(source->rowCount(), numberList.Size());
        for (int r = 0; r < count; ++r) {
            if (source->CheckState(r) != Qt::Checked)
                continue;
            const CorvModel::VIDevNumInfo& entry = numberList.At(r);
            if (IsDeviceInTalk(entry.devId)) {
                tagDeviceInfo info;
                if (PluginApiTable::deviceManager->GetDeviceInfo(entry.devId, info) != 0)
                    info.name = entry.name;
                Notify(tr("Device %1 is performing an intercom service, and the operation cannot be performed")
                           .arg(FromStd(info.name)));
                return;
            }
            keys.append(DialNumberList::KeyOf(entry));
            rows.append(r);
        }
    }
    if (keys.isEmpty() || source->rowCount() == 0) {
        KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("You must select an item at least!"), kPromptNotice);
        return;
    }
    QPointer<DialManager> self(this);   // the host may delete the page in any event loop below
    if (KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), tr("Are you sure to deleteEX?"), kPromptConfirm) !=
            kAnswerOk ||
        !self)
        return;

    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(true);
    // The host forgets each number at once; the entries and rows deleted
    // since the last yield go together before the next one (the list and the
    // table in one pass each), while no event runs between them.
    QVector<int> pending;
    int removed = 0;
    int deleted = 0;
    auto flush = [&] {
        if (pending.isEmpty())
            return;
        RemoveEntries(pending);
        removed += pending.size();
        pending.clear();
    };
    for (int k = 0; k < keys.size(); ++k) {
        {
            zel::DMutexGuard lock(listMutex);
            int i = numberList.Find(keys[k], rows[k] - removed);
            if (i >= 0 && !pending.isEmpty() && i <= pending.last()) {
                // Found before an entry already deleted: keep `pending` ascending.
                flush();
                i = numberList.Find(keys[k], rows[k] - removed);
            }
            if (i < 0)
                continue;   // gone meanwhile
            DeleteHostNumber(numberList.At(i));
            pending.append(i);
            if (++deleted % kDialDeletesPerYield != 0)
                continue;
            flush();
        }
        QCoreApplication::processEvents();
        if (!self) {
            KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
            return;
        }
    }
    {
        zel::DMutexGuard lock(listMutex);
        flush();
    }
    DM_LOG("OnBtnDelClicked", "Deleted numbers:%d of %d", deleted, int(keys.size()));
    RenumberRows();
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
    m_table->ClearHeaderTick();
}

// Takes every row out of the table (not out of the host), unless a device is
// in a call; the list follows, so rows and entries stay in step.
void DialManager::OnBtnDelClickedEx()
{
    {
        zel::DMutexGuard lock(listMutex);
        QVector<int> all;
        all.reserve(numberList.Size());
        for (int i = 0; i < numberList.Size(); ++i) {
            if (IsDeviceInTalk(numberList.At(i).devId))
                return;
            all.append(i);
        }
        RemoveEntries(all);
    }
    RenumberRows();
}

std::vector<CorvModel::VIDevNumInfo> DialManager::mergeMap(std::vector<CorvModel::VIDevNumInfo> mapSrc,
                                                           std::vector<CorvModel::VIDevNumInfo>& mapDst)
{
    zel::DMutexGuard lock(listMutex);
    MergeByAddress(mapSrc, mapDst);
    return mapDst;
}

// The table was just built in list order and the sort-filter proxy never
// sorts, so there is nothing to reorder; moving entries without their rows
// would break the link between a row's "No." and its entry.
void DialManager::AdjustingMemoryData() {}

} // namespace VIntercomConfigUI
