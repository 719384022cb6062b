#pragma once
#include <vector>

namespace VIntercomConfigUI {

// The kinds (ZrSdk::EM_SIPDEV_TYPE) a host device may be numbered as, by its
// host type (EM_DEVICE_TYPE) and, for door stations, the sub-type it
// reports (EM_KDU_SUBTYPE):
//
//   door station, villa                    VILLA                    4
//   door station, apartment                Apartment KDU            6
//   door station, second confirmation      2nd Confirm              5
//   door station, unit or default          KDU, FENCE               the wanted 0 or 2
//   door station, other (or no sub-type)   none
//   management station                     KMU                      3
//   indoor monitor                         KRU                      1
//   access-control device                  KDU, KRU, KMU, FENCE     the wanted 1, 2 or 3, else 0
//   any other type                         none, and the device is not taken
struct DeviceKindOffer
{
    std::vector<int> kinds;   // in the order offered
    int selected = 0;         // index into kinds of the kind to show
    bool reportsKind = false; // realKind says which kind the device is now
    int realKind = -1;
    bool takesDevice = false; // a type the dialog numbers (even with no kind to offer)

    // `wantedKind` is the stored kind when editing, -1 when adding.
    // `isDoorStationObject`: the host gave a door-station object, whose
    // sub-type is `subType`.
    static DeviceKindOffer For(int deviceType, bool isDoorStationObject, int subType, int wantedKind);
};

} // namespace VIntercomConfigUI
