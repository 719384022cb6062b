#pragma once
#include "corvlogic/IDeviceManager.h"

#include <cstdint>

namespace VIntercomConfigUI {

// A device object of the host, released when it goes (every GetDevice is
// balanced by a Release).
class DeviceRef
{
public:
    explicit DeviceRef(CorvLogic::IDevice* device) : m_device(device) {}
    // The device of that id from the manager; none without a manager.
    DeviceRef(CorvLogic::IDeviceManager* devices, int64_t devId)
        : m_device(devices ? devices->GetDevice(devId) : nullptr)
    {
    }
    ~DeviceRef() { Release(); }
    DeviceRef(const DeviceRef&) = delete;
    DeviceRef& operator=(const DeviceRef&) = delete;

    CorvLogic::IDevice* operator->() const { return m_device; }
    CorvLogic::IDevice* get() const { return m_device; }
    explicit operator bool() const { return m_device != nullptr; }
    // The door-station object of the device; null for other devices.
    CorvLogic::IDeviceKDU* DoorStation() const { return dynamic_cast<CorvLogic::IDeviceKDU*>(m_device); }

    void Release()
    {
        if (m_device)
            m_device->Release();
        m_device = nullptr;
    }

private:
    CorvLogic::IDevice* m_device = nullptr;
};

} // namespace VIntercomConfigUI
