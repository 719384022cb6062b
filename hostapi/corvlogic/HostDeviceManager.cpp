/*
 * Binds the host's device manager accessor to the simulated manager's instance.
 */
#include "corvlogic/SimDeviceManager.h"

namespace CorvLogic {

IDeviceManager* HostDeviceManager()
{
    return SimDeviceManager::Instance();
}

} // namespace CorvLogic
