#pragma once
#include "pluginapi/CvnServiceList.h"
#include "pluginapi/KxPluginAPI.h"

#include <string>

namespace CorvLogic { class IDeviceManager; }
namespace ZrSdk {
class IZRSDKDevConfig;
class IZRSDKFuncProvider;
}

namespace KxPluginAPI {

// A host service the module only passes around.
class IHostService
{
public:
    virtual ~IHostService() = default;
    virtual std::string GetServiceName() const = 0;
};

// The host's service manager, handed over as the resource manager named
// "CvnPluginManager". Each getter may answer null when the host does not
// offer that service.
class ICvnManager : public IAbstractResourceManager
{
public:
#define KX_CVN_DECLARE_GETTER(Name, entry) virtual IHostService* Get##Name() = 0;
    KX_CVN_UNREAD_SERVICES(KX_CVN_DECLARE_GETTER)
#undef KX_CVN_DECLARE_GETTER

    virtual ZrSdk::IZRSDKFuncProvider* GetSdkFuncProvider() = 0;
    virtual ZrSdk::IZRSDKDevConfig* GetSdkDevConfig() = 0;
    virtual CorvLogic::IDeviceManager* GetDeviceManager() = 0;
};

} // namespace KxPluginAPI

namespace DeviceFuncLogical {

// The host's device-function manager, handed over as "DeviceFunction".
class IDeviceFunctionManager : public KxPluginAPI::IAbstractResourceManager
{
};

} // namespace DeviceFuncLogical
