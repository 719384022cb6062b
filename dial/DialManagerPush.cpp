#include "DialManager.h"

#include "AddressBookCollector.h"
#include "DialNumberRows.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "StoreReadNotice.h"
#include "corvlogic/IDeviceManager.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/IZRSDK.h"
#include "zel/DPrintLog.h"

#include <QStringList>

// The address-book push of a door station.

#define PUSH_LOG(...)                                                                                          \
    zel::DPrintLog::instance()->Log("DialManager", __LINE__, "VIntercomConfigUI::DialManager::SynchroMailList", \
                                    "", zel::DLOG_LEVEL_NORMAL, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

// The constant field of the address-book message.
constexpr int32_t kMailListMode = 1;

void Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

// The IPs of the devices, in order, joined by ",".
QString IpsOf(const std::vector<int64_t>& devIds)
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    QStringList ips;
    for (int64_t devId : devIds) {
        tagDeviceInfo info;
        if (devices && devices->GetDeviceInfo(devId, info) == 0)
            ips << FromStd(info.ip);
    }
    return ips.join(QLatin1Char(','));
}

} // namespace

void DialManager::SynchroMailList(int index, bool flag)
{
    zel::DMutexGuard lock(listMutex);
    if (!m_rows->IsIndex(index))
        return;
    const CorvModel::VIDevNumInfo station = m_rows->At(index);
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    AddressBookCollector::Book book =
        AddressBookCollector(m_organizationLevel, devices, m_sipCore).Collect(station.devType, station.sipNumber);

    // An empty book goes out only to clear the book of a station whose rooms
    // hold no monitor: not when its node is missing or its monitors are offline.
    if (!book.nodeFound) {
        Notify(tr("The building or unit of the door station %1 is not in the organization; no address book was sent.")
                   .arg(FromStd(station.sipNumber)));
        return;
    }
    if (!book.complete) {
        // A book that misses a monitor would replace the station's whole one.
        StoreReadNotice::Tell("DialManager", "VIntercomConfigUI::DialManager::SynchroMailList", "GetRoom");
        return;
    }
    if (book.numbers.empty() && !book.offline.empty()) {
        Notify(tr("Devices offline:%1").arg(IpsOf(book.offline)));
        return;
    }
    const bool sent = SendSynchroMailList(station.devId, book.numbers, flag);
    if (book.numbers.empty()) {
        Notify(tr("There is no Kru under this unit!"));
        if (!sent)
            Notify(tr("The address book could not be sent to the door station."));
        return;
    }
    if (devices && devices->GetDeviceType(station.devId) == EM_DEVICE_TYPE_KDU && !devices->IsOnline(station.devId)) {
        book.offline.push_back(station.devId);
        PUSH_LOG("kdu device id is %lld", static_cast<long long>(station.devId));
    }
    if (!sent)
        Notify(tr("The address book could not be sent to the door station."));
    if (!book.offline.empty())
        Notify(tr("Devices offline:%1").arg(IpsOf(book.offline)));
    else if (sent)
        Notify(tr("SynchroMailList Success!"));
}

bool DialManager::SendSynchroMailList(int64_t devId, std::vector<std::string> numbers, bool flag)
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!m_devConfig || !devices)
        return false;
    CorvLogic::IDevice* device = devices->GetDevice(devId);
    if (!device)
        return false;
    // The SDK copies the message during the call.
    ZrSdk::SynchroMailListInfo message;
    message.loginHandle = device->GetLoginHandle();
    message.orgLevel = m_organizationLevel;
    message.numbers = std::move(numbers);
    message.mode = kMailListMode;
    message.flag = flag;
    m_devConfig->SendMailList(&message);
    device->Release();
    return true;
}

} // namespace VIntercomConfigUI
