#include "DialManager.h"

#include "DeviceRef.h"
#include "PluginApiTable.h"
#include "SipNumberRules.h"
#include "StdText.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VideoTalkDataManager.h"

// Live registration and device state: the SIP core's notifications (on the
// core's thread) and the host's device events (through the main page).

namespace VIntercomConfigUI {

namespace {

constexpr int64_t kUnbound = -1;

} // namespace

// The SIP core's thread: reads the record and the core, emits; nothing else
// of the page is touched here.
void DialManager::OnSipServerNotify(const ZrSdk::tagServerCallBackNotifyParam& param, void* user)
{
    if (!user || param.kind != ZrSdk::EM_SERVER_NOTIFY_REGISTER || !param.data)
        return;
    const auto* payload = static_cast<const ZrSdk::tagSipRegisterNotify*>(param.data);
    const std::string number = payload->number;
    const bool registered = payload->registered != 0;
    auto* page = static_cast<DialManager*>(user);
    int64_t devId = kUnbound;
    if (page->m_sipCore->GetDevIdForNum(number, devId))
        emit page->sgnVIClientStateChanage(devId, registered);
}

bool DialManager::DeviceAddress(int64_t devId, std::string* ip)
{
    tagDeviceInfo info;
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!devices || devices->GetDeviceInfo(devId, info) != 0 || info.ip.empty())
        return false;
    *ip = info.ip;
    return true;
}

int DialManager::EntryForDevice(int64_t devId) const
{
    // The host's address of the device finds the entry; without one the
    // device's own entry does (an empty address would match others).
    std::string ip;
    if (DeviceAddress(devId, &ip))
        return numberList.FirstOfIp(ip);
    return numberList.Find(DialNumberList::Key{devId, std::string()});
}

void DialManager::OnVIClientStateChanage(int64_t devUniqueID, bool isOnline)
{
    const bool registered = isOnline;   // the signal carries the registered flag
    zel::DMutexGuard lock(listMutex);
    const int i = EntryForDevice(devUniqueID);
    if (i < 0)
        return;
    CorvModel::VIDevNumInfo entry = numberList.At(i);
    if (registered && entry.typeFixEnable != 0)
        CorrectKind(devUniqueID, entry);
    entry.sipRegistered = registered;
    UpdateRow(i, entry);
    numberList.Replace(i, std::move(entry));
}

// The kind a registered, online door station reports by its sub-type,
// stored when it differs.
void DialManager::CorrectKind(int64_t devId, CorvModel::VIDevNumInfo& entry)
{
    DeviceRef device(PluginApiTable::deviceManager, devId);
    if (!device || !device->IsOnline() || device->GetType() != EM_DEVICE_TYPE_KDU)
        return;
    CorvLogic::IDeviceKDU* door = device.DoorStation();
    if (!door)
        return;
    const int kind = SipNumberRules::KindForSubType(door->GetSubType(), FromStd(entry.sipNumber), entry.devType);
    if (kind == entry.devType)
        return;
    entry.devType = kind;
    m_dataManager->UpdateVIDevNum(entry);
}

void DialManager::OnDeviceAdded(int, int64_t)
{
    // New devices appear when they get a number, or through an import.
}

void DialManager::OnDeviceDeleted(int iResult, int64_t devUniqueID)
{
    if (iResult != 0)
        return;
    // Without the host's address only the device's own entry goes: unbound
    // entries are never matched by an empty address.
    std::string ip;
    const bool known = DeviceAddress(devUniqueID, &ip);
    zel::DMutexGuard lock(listMutex);
    // Unbound entries of the device's address before its own entry, and its own.
    QVector<int> gone;
    for (int i = 0; i < numberList.Size(); ++i) {
        const CorvModel::VIDevNumInfo& e = numberList.At(i);
        if (e.devId == devUniqueID) {
            gone.append(i);
            break;
        }
        if (known && e.devId == kUnbound && e.ip == ip)
            gone.append(i);
    }
    if (gone.isEmpty())
        return;
    RemoveEntries(gone);
    RenumberRows();
}

void DialManager::OnDeviceOnlineChanged(int64_t devUniqueID, bool isOnline)
{
    zel::DMutexGuard lock(listMutex);
    const int i = numberList.Find(DialNumberList::Key{devUniqueID, std::string()});
    if (i < 0)
        return;
    CorvModel::VIDevNumInfo entry = numberList.At(i);
    entry.online = isOnline;
    UpdateRow(i, entry);
    numberList.Replace(i, std::move(entry));
}

void DialManager::OnDeviceModified(int64_t devUniqueID, const std::string& name, const std::string& ip, int port)
{
    zel::DMutexGuard lock(listMutex);
    const int i = numberList.Find(DialNumberList::Key{devUniqueID, std::string()});
    if (i < 0)
        return;
    CorvModel::VIDevNumInfo entry = numberList.At(i);
    // Another address is another registration: both states are unknown again.
    if (entry.ip != ip || entry.port != port) {
        entry.sipRegistered = false;
        entry.online = false;
    }
    entry.name = name;
    entry.ip = ip;
    entry.port = port;
    UpdateRow(i, entry);
    numberList.Replace(i, std::move(entry));
}

} // namespace VIntercomConfigUI
