#include "demo/DemoHost.h"

namespace HostDemo {

// Replaced once the store and the simulated devices exist.
bool InitHostServices(const QString&)
{
    return true;
}

void ShutdownHostServices()
{
}

} // namespace HostDemo
