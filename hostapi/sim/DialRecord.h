#pragma once
#include "corvlogic/SimDeviceManager.h"
#include "corvmodel/CorvModelTypes.h"

#include <cstdint>
#include <string>

namespace HostSim {

// The stored dial record of a simulated device given a number: its address,
// name, login and online state, the kind and the SIP password; not registered.
CorvModel::VIDevNumInfo DialRecordOf(int64_t devId, const CorvLogic::SimDeviceSpec& device, const std::string& number,
                                     int kind, const std::string& sipPassword);

} // namespace HostSim
