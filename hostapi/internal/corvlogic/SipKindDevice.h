#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif

namespace CorvLogic {

// The host device (EM_DEVICE_TYPE and door-station EM_KDU_SUBTYPE) that a
// numbered device of SIP kind `kind` (ZrSdk::EM_SIPDEV_TYPE) is: indoor
// monitor, management station, or a door station of the matching sub-type
// (fence stations are unit door stations).
void HostDeviceForSipKind(int kind, int& type, int& subType);

// True when `type` names a host device kind (EM_DEVICE_TYPE).
bool IsHostDeviceType(int type);

} // namespace CorvLogic
