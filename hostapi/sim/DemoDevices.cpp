#include "sim/DemoDevices.h"

#include "corvmodel/StoreSql.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "sim/DeviceControl.h"

#include <QRandomGenerator>

namespace HostDemo {

std::string RandomDigits(int n)
{
    std::string digits;
    for (int i = 0; i < n; ++i)
        digits.push_back(char('0' + QRandomGenerator::global()->bounded(10)));
    return digits;
}

CorvLogic::SimDeviceSpec DemoSpec(int type, int subType, const std::string& name, const std::string& ip, bool online)
{
    CorvLogic::SimDeviceSpec desc;
    desc.type = type;
    desc.subType = subType;
    desc.name = name;
    desc.ip = ip;
    desc.port = 8000;
    desc.loginUser = "admin";
    desc.loginPassword = RandomDigits(8);   // each demo device gets its own
    desc.online = online;
    return desc;
}

bool SaveDevice(int64_t devId, const CorvLogic::SimDeviceSpec& s)
{
    return CorvModel::Sql::Exec("INSERT OR REPLACE INTO sim_device"
                                " (id, type, sub_type, name, ip, port, login_user, login_password, online)"
                                " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                                devId, s.type, s.subType, s.name, s.ip, s.port, s.loginUser, s.loginPassword, s.online);
}

int64_t CreateDevice(const CorvLogic::SimDeviceSpec& desc)
{
    const int64_t id = HostSim::DeviceControl::Instance()->AddDevice(desc, false);
    return SaveDevice(id, desc) ? id : -1;
}

CorvModel::VIDevNumInfo DialRecord(int64_t devId, const CorvLogic::SimDeviceSpec& desc, const std::string& number,
                                   int sipKind)
{
    CorvModel::VIDevNumInfo record;
    record.devId = devId;
    record.sipNumber = number;
    record.ip = desc.ip;
    record.port = desc.port;
    record.name = desc.name;
    record.devType = sipKind;
    record.online = desc.online;
    record.loginUser = desc.loginUser;
    record.loginPassword = desc.loginPassword;
    return record;
}

bool WriteNumber(int64_t devId, const CorvLogic::SimDeviceSpec& desc, const std::string& number, int sipKind)
{
    CorvModel::VIDevNumInfo record = DialRecord(devId, desc, number, sipKind);
    record.sipPassword = RandomDigits(6);
    record.typeFixEnable = desc.type == EM_DEVICE_TYPE_KDU ? 1 : 0;
    return CorvModel::VideoTalkDataManager::GetInstance()->WriteVIDevNum(record);
}

} // namespace HostDemo
