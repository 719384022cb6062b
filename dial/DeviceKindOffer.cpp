#include "DeviceKindOffer.h"

#include "corvlogic/IDeviceManager.h"
#include "sdk/ZrSdkTypes.h"

#include <algorithm>

namespace VIntercomConfigUI {

namespace {

DeviceKindOffer Only(int kind)
{
    DeviceKindOffer offer;
    offer.kinds = {kind};
    offer.reportsKind = true;
    offer.realKind = kind;
    offer.takesDevice = true;
    return offer;
}

// Selects the wanted kind among those offered when it is one of `choosable`,
// else the first kind (reported as `fallback` when that is not negative).
DeviceKindOffer Choice(std::vector<int> kinds, const std::vector<int>& choosable, int wantedKind, int fallback)
{
    DeviceKindOffer offer;
    offer.kinds = std::move(kinds);
    offer.takesDevice = true;
    const bool chosen = std::find(choosable.begin(), choosable.end(), wantedKind) != choosable.end();
    if (chosen) {
        offer.selected = int(std::find(offer.kinds.begin(), offer.kinds.end(), wantedKind) - offer.kinds.begin());
        offer.reportsKind = true;
        offer.realKind = wantedKind;
    } else if (fallback >= 0) {
        offer.reportsKind = true;
        offer.realKind = fallback;
    }
    return offer;
}

DeviceKindOffer ForDoorStation(bool isDoorStationObject, int subType, int wantedKind)
{
    if (!isDoorStationObject) {
        DeviceKindOffer none;
        none.takesDevice = true;
        return none;
    }
    switch (subType) {
    case EM_KDU_SUBTYPE_VILLA: return Only(ZrSdk::EM_SIPDEV_VILLA);
    case EM_KDU_SUBTYPE_APARTMENT: return Only(ZrSdk::EM_SIPDEV_APARTMENT);
    case EM_KDU_SUBTYPE_2ND_CONFIRM: return Only(ZrSdk::EM_SIPDEV_2ND_CONFIRM);
    case EM_KDU_SUBTYPE_DEFAULT:
    case EM_KDU_SUBTYPE_UNIT:
        return Choice({ZrSdk::EM_SIPDEV_KDU, ZrSdk::EM_SIPDEV_FENCE}, {ZrSdk::EM_SIPDEV_KDU, ZrSdk::EM_SIPDEV_FENCE},
                      wantedKind, -1);
    default: {
        DeviceKindOffer none;
        none.takesDevice = true;
        return none;
    }
    }
}

} // namespace

DeviceKindOffer DeviceKindOffer::For(int deviceType, bool isDoorStationObject, int subType, int wantedKind)
{
    switch (deviceType) {
    case EM_DEVICE_TYPE_KDU: return ForDoorStation(isDoorStationObject, subType, wantedKind);
    case EM_DEVICE_TYPE_KMU: return Only(ZrSdk::EM_SIPDEV_KMU);
    case EM_DEVICE_TYPE_KRU: return Only(ZrSdk::EM_SIPDEV_KRU);
    case EM_DEVICE_TYPE_ACCESS:
        return Choice({ZrSdk::EM_SIPDEV_KDU, ZrSdk::EM_SIPDEV_KRU, ZrSdk::EM_SIPDEV_KMU, ZrSdk::EM_SIPDEV_FENCE},
                      {ZrSdk::EM_SIPDEV_KRU, ZrSdk::EM_SIPDEV_FENCE, ZrSdk::EM_SIPDEV_KMU}, wantedKind,
                      ZrSdk::EM_SIPDEV_KDU);
    default: return DeviceKindOffer();
    }
}

} // namespace VIntercomConfigUI
