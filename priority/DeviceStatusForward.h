#pragma once
#include "sdk/ZrSdkTypes.h"

#include <cstdint>

namespace CorvLogic {
class IDeviceManager;
}
namespace ZrSdk {
class CVideoIntercomServerCore;
}

namespace VIntercomConfigUI {

// The SIP device kind of a host device type (EM_DEVICE_TYPE); EM_SIPDEV_NONE
// for any type without one (access control included).
ZrSdk::EM_SIPDEV_TYPE SipKindOfHostType(int hostType);

// What became of one online change.
enum class DeviceStatusForward
{
    Sent,
    NoDevice,       // id -1, no manager or core, or the host does not know the device
    IdTooWide       // the core takes 32-bit ids: refused, never truncated
};

// Hands a device's online change to the SIP server core with its address and
// kind, as the host describes the device now.
DeviceStatusForward ForwardDeviceStatus(CorvLogic::IDeviceManager* manager, ZrSdk::CVideoIntercomServerCore* core,
                                        int64_t devId, bool online);

} // namespace VIntercomConfigUI
