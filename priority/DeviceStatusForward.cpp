/*
 * Looks a device up with the host and reports its online change to the SIP core, giving up early
 * when an id is missing, unknown or too wide for the core.
 */
#include "DeviceStatusForward.h"

#include "corvlogic/IDeviceManager.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DPrintLog.h"

#include <limits>

namespace VIntercomConfigUI {

namespace {
constexpr int64_t kNoDevice = -1;
}

ZrSdk::EM_SIPDEV_TYPE SipKindOfHostType(int hostType)
{
    switch (hostType) {
    case EM_DEVICE_TYPE_KDU: return ZrSdk::EM_SIPDEV_KDU;
    case EM_DEVICE_TYPE_KMU: return ZrSdk::EM_SIPDEV_KMU;
    case EM_DEVICE_TYPE_KRU: return ZrSdk::EM_SIPDEV_KRU;
    case EM_DEVICE_TYPE_VILLA: return ZrSdk::EM_SIPDEV_VILLA;
    case EM_DEVICE_TYPE_2ND_CONFIRM: return ZrSdk::EM_SIPDEV_2ND_CONFIRM;
    case EM_DEVICE_TYPE_APARTMENT: return ZrSdk::EM_SIPDEV_APARTMENT;
    // Any other type maps to the empty kind; ForwardDeviceStatus still sends the change with it.
    default: return ZrSdk::EM_SIPDEV_NONE;
    }
}

DeviceStatusForward ForwardDeviceStatus(CorvLogic::IDeviceManager* manager, ZrSdk::CVideoIntercomServerCore* core,
                                        int64_t devId, bool online)
{
    if (devId == kNoDevice || !manager || !core)
        return DeviceStatusForward::NoDevice;
    // Ids are 64-bit at the host and 32-bit in the core: 4294967301 would be cut to 5.
    if (devId < std::numeric_limits<int32_t>::min() || devId > std::numeric_limits<int32_t>::max()) {
        // Cut to 32 bits it would name another device.
        zel::DPrintLog::instance()->Log("PriorityGroup", __LINE__, "VIntercomConfigUI::PriorityGroup::OnDeviceStatusChanged",
                                        "", zel::DLOG_LEVEL_NORMAL,
                                        "device id %lld does not fit 32 bits: online state %d not forwarded",
                                        static_cast<long long>(devId), online ? 1 : 0);
        return DeviceStatusForward::IdTooWide;
    }
    const ZrSdk::EM_SIPDEV_TYPE kind = SipKindOfHostType(manager->GetDeviceType(devId));
    tagDeviceInfo info;
    // Without its description the device has no address to send, so it counts as unknown.
    if (manager->GetDeviceInfo(devId, info) != 0)
        return DeviceStatusForward::NoDevice;
    // The range test above keeps this cast from changing the id.
    core->DeviceStatusChanged(static_cast<int32_t>(devId), info.ip, info.port, kind, online);
    return DeviceStatusForward::Sent;
}

} // namespace VIntercomConfigUI
