#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif
#include "corvlogic/SimDeviceManager.h"
#include "corvmodel/CorvModelTypes.h"

#include <cstdint>
#include <string>

namespace HostDemo {

// The demo's simulated devices: made in the device manager and kept in the
// store's device table, so that a later start restores them.

std::string RandomDigits(int n);
// A device answering on port 8000 with its own random login password.
CorvLogic::SimDeviceSpec DemoSpec(int type, int subType, const std::string& name, const std::string& ip,
                                  bool online = true);
bool SaveDevice(int64_t devId, const CorvLogic::SimDeviceSpec& desc);
// Made and kept; -1 when the store refuses it.
int64_t CreateDevice(const CorvLogic::SimDeviceSpec& desc);
// The dial record of a device under a number: what the device describes,
// without SIP password or registration.
CorvModel::VIDevNumInfo DialRecord(int64_t devId, const CorvLogic::SimDeviceSpec& desc, const std::string& number,
                                   int sipKind);
// Its dial record stored (with a random SIP password).
bool WriteNumber(int64_t devId, const CorvLogic::SimDeviceSpec& desc, const std::string& number, int sipKind);

} // namespace HostDemo
