#include "MessageDevices.h"

#include "PluginApiTable.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"

#include <set>

namespace VIntercomConfigUI {

namespace {

// A door station that reports the unit sub-type; the device object is released.
bool IsUnitDoorStation(CorvLogic::IDeviceManager* devices, int64_t id)
{
    CorvLogic::IDevice* device = devices->GetDevice(id);
    if (!device)
        return false;
    auto* door = dynamic_cast<CorvLogic::IDeviceKDU*>(device);
    const bool unit = door && door->GetSubType() == EM_KDU_SUBTYPE_UNIT;
    device->Release();
    return unit;
}

} // namespace

std::vector<MessageDevices::Device> MessageDevices::Offered(bool textMessage)
{
    std::vector<Device> offered;
    std::set<int64_t> ids;
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!devices || !CorvModel::VIParkDataManagerEx::GetInstance(0)->GetAllDevice(ids))
        return offered;
    for (int64_t id : ids) {
        const int type = devices->GetDeviceType(id);
        const bool wanted = (type == EM_DEVICE_TYPE_KRU && textMessage) ||
                            (type == EM_DEVICE_TYPE_KDU && IsUnitDoorStation(devices, id));
        tagDeviceInfo info;
        if (wanted && devices->GetDeviceInfo(id, info) == 0)
            offered.push_back({FromStd(info.name), id});
    }
    return offered;
}

} // namespace VIntercomConfigUI
