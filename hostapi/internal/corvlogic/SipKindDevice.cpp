#include "corvlogic/SipKindDevice.h"

#include "corvlogic/IDeviceManager.h"
#include "sdk/ZrSdkTypes.h"

namespace CorvLogic {

void HostDeviceForSipKind(int kind, int& type, int& subType)
{
    subType = EM_KDU_SUBTYPE_DEFAULT;
    switch (kind) {
    case ZrSdk::EM_SIPDEV_KRU:
        type = EM_DEVICE_TYPE_KRU;
        return;
    case ZrSdk::EM_SIPDEV_KMU:
        type = EM_DEVICE_TYPE_KMU;
        return;
    case ZrSdk::EM_SIPDEV_VILLA:
        type = EM_DEVICE_TYPE_KDU;
        subType = EM_KDU_SUBTYPE_VILLA;
        return;
    case ZrSdk::EM_SIPDEV_2ND_CONFIRM:
        type = EM_DEVICE_TYPE_KDU;
        subType = EM_KDU_SUBTYPE_2ND_CONFIRM;
        return;
    case ZrSdk::EM_SIPDEV_APARTMENT:
        type = EM_DEVICE_TYPE_KDU;
        subType = EM_KDU_SUBTYPE_APARTMENT;
        return;
    default:
        type = EM_DEVICE_TYPE_KDU;
        subType = EM_KDU_SUBTYPE_UNIT;
        return;
    }
}

bool IsHostDeviceType(int type)
{
    switch (type) {
    case EM_DEVICE_TYPE_KDU:
    case EM_DEVICE_TYPE_KMU:
    case EM_DEVICE_TYPE_KRU:
    case EM_DEVICE_TYPE_ACCESS:
    case EM_DEVICE_TYPE_VILLA:
    case EM_DEVICE_TYPE_2ND_CONFIRM:
    case EM_DEVICE_TYPE_APARTMENT:
        return true;
    default:
        return false;
    }
}

} // namespace CorvLogic
