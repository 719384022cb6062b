#include "corvlogic/IDeviceManager.h"

namespace CorvLogic {

// Replaced by the simulated device manager.
IDeviceManager* HostDeviceManager()
{
    return nullptr;
}

} // namespace CorvLogic
