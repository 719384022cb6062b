// Must not link: the module's link line has no simulation library, so a call
// into it, declared by hand, stays undefined.
namespace HostSim {
class DeviceControl
{
public:
    static DeviceControl* Instance();
};
} // namespace HostSim

void* ReachTheSimulation()
{
    return HostSim::DeviceControl::Instance();
}
