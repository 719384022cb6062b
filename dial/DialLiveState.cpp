#include "DialLiveState.h"

#include "DeviceRef.h"
#include "DialNumberRows.h"
#include "PluginApiTable.h"
#include "SipNumberRules.h"
#include "StdText.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "zel/DMutex.h"

namespace VIntercomConfigUI {

namespace {
constexpr int64_t kUnbound = -1;
}

DialLiveState::DialLiveState(DialNumberRows& rows, zel::DMutex& listMutex, CorvModel::VideoTalkDataManager* store)
    : m_rows(rows)
    , m_mutex(listMutex)
    , m_store(store)
{
}

bool DialLiveState::DeviceAddress(int64_t devId, std::string* ip)
{
    tagDeviceInfo info;
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!devices || devices->GetDeviceInfo(devId, info) != 0 || info.ip.empty())
        return false;
    *ip = info.ip;
    return true;
}

int DialLiveState::EntryForDevice(int64_t devId) const
{
    // The host's address of the device finds the entry; without one the
    // device's own entry does (an empty address would match others).
    std::string ip;
    if (DeviceAddress(devId, &ip))
        return m_rows.FirstOfIp(ip);
    return EntryOfDevice(devId);
}

int DialLiveState::EntryOfDevice(int64_t devId) const
{
    return m_rows.Find(DialNumberRows::Key{devId, std::string()});
}

void DialLiveState::RegistrationChanged(int64_t devId, bool registered)
{
    zel::DMutexGuard lock(m_mutex);
    const int i = EntryForDevice(devId);
    if (i < 0)
        return;
    CorvModel::VIDevNumInfo entry = m_rows.At(i);
    entry.sipRegistered = registered;
    if (registered && entry.typeFixEnable != 0) {
        const int kind = entry.devType;
        CorrectKind(devId, entry.devType, entry.sipNumber);
        // Written with the new state: the core keeps the registration in
        // the record, and the old flag must not come back with the kind.
        if (entry.devType != kind)
            m_store->UpdateVIDevNum(entry);
    }
    m_rows.Replace(i, entry);
}

// The kind a registered, online door station reports by its sub-type.
void DialLiveState::CorrectKind(int64_t devId, int& kind, const std::string& number) const
{
    DeviceRef device(PluginApiTable::deviceManager, devId);
    if (!device || !device->IsOnline() || device->GetType() != EM_DEVICE_TYPE_KDU)
        return;
    CorvLogic::IDeviceKDU* door = device.DoorStation();
    if (!door)
        return;
    kind = SipNumberRules::KindForSubType(door->GetSubType(), FromStd(number), kind);
}

bool DialLiveState::DeviceDeleted(int64_t devId)
{
    // Without the host's address only the device's own entry goes: unbound
    // entries are never matched by an empty address.
    std::string ip;
    const bool known = DeviceAddress(devId, &ip);
    zel::DMutexGuard lock(m_mutex);
    // Unbound entries of the device's address before its own entry, and its own.
    QVector<int> gone;
    for (int i = 0; i < m_rows.Size(); ++i) {
        const CorvModel::VIDevNumInfo& e = m_rows.At(i);
        if (e.devId == devId) {
            gone.append(i);
            break;
        }
        if (known && e.devId == kUnbound && e.ip == ip)
            gone.append(i);
    }
    m_rows.EraseAll(gone);
    return !gone.isEmpty();
}

void DialLiveState::OnlineChanged(int64_t devId, bool online)
{
    zel::DMutexGuard lock(m_mutex);
    const int i = EntryOfDevice(devId);
    if (i < 0)
        return;
    CorvModel::VIDevNumInfo entry = m_rows.At(i);
    entry.online = online;
    m_rows.Replace(i, entry);
}

void DialLiveState::Modified(int64_t devId, const std::string& name, const std::string& ip, int port)
{
    zel::DMutexGuard lock(m_mutex);
    const int i = EntryOfDevice(devId);
    if (i < 0)
        return;
    CorvModel::VIDevNumInfo entry = m_rows.At(i);
    if (entry.ip != ip || entry.port != port) {
        entry.sipRegistered = false;
        entry.online = false;
    }
    entry.name = name;
    entry.ip = ip;
    entry.port = port;
    m_rows.Replace(i, entry);
}

} // namespace VIntercomConfigUI
