#pragma once
#include "corvlogic/SimDeviceManager.h"

#include <cstdint>
#include <functional>

namespace HostDemo {

// The "Dial Manager" part of the demo park: two more indoor monitors
// (extensions 1 and 2) in room 101 of units 1 and 2 of buildings 1 and 2,
// numbered and stored, placed in their room when the organization has it,
// so that the number table fills more than one page.
// `saveDevice` keeps each new device across restarts of the demo.
void SeedDemoDialNumbers(const std::function<void(int64_t, const CorvLogic::SimDeviceSpec&)>& saveDevice);

} // namespace HostDemo
