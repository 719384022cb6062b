#pragma once
#include "pluginapi/ICvnManager.h"

#include <memory>
#include <vector>

namespace KxPluginAPI {

// The demo host's service manager. The three services the module calls come
// from the host singletons; the others are named placeholders.
class CvnPluginManager : public ICvnManager
{
public:
    CvnPluginManager();
    ~CvnPluginManager() override;

    std::string GetName() override;   // "CvnPluginManager"

#define KX_CVN_OVERRIDE_GETTER(Name, entry) IHostService* Get##Name() override;
    KX_CVN_UNREAD_SERVICES(KX_CVN_OVERRIDE_GETTER)
#undef KX_CVN_OVERRIDE_GETTER

    ZrSdk::IZRSDKFuncProvider* GetSdkFuncProvider() override;
    ZrSdk::IZRSDKDevConfig* GetSdkDevConfig() override;
    CorvLogic::IDeviceManager* GetDeviceManager() override;

private:
    IHostService* Service(int index);
    std::vector<std::unique_ptr<IHostService>> m_services;
};

} // namespace KxPluginAPI
