#include "sim/DialRecord.h"

namespace HostSim {

CorvModel::VIDevNumInfo DialRecordOf(int64_t devId, const CorvLogic::SimDeviceSpec& device, const std::string& number,
                                     int kind, const std::string& sipPassword)
{
    CorvModel::VIDevNumInfo record;
    record.devId = devId;
    record.sipNumber = number;
    record.ip = device.ip;
    record.port = device.port;
    record.name = device.name;
    record.devType = kind;
    record.online = device.online;
    record.sipPassword = sipPassword;
    record.loginUser = device.loginUser;
    record.loginPassword = device.loginPassword;
    return record;
}

} // namespace HostSim
