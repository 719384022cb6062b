#include "pluginapi/CvnPluginManager.h"

#include "corvlogic/IDeviceManager.h"
#include "sdk/SdkInstances.h"

namespace KxPluginAPI {

namespace {

class NamedHostService : public IHostService
{
public:
    explicit NamedHostService(const char* name) : m_name(name) {}
    std::string GetServiceName() const override { return m_name; }

private:
    std::string m_name;
};

const char* const kServiceNames[] = {
#define KX_CVN_NAME(Name, entry) #Name,
    KX_CVN_UNREAD_SERVICES(KX_CVN_NAME)
#undef KX_CVN_NAME
};

enum ServiceIndex
{
#define KX_CVN_INDEX(Name, entry) Index##Name,
    KX_CVN_UNREAD_SERVICES(KX_CVN_INDEX)
#undef KX_CVN_INDEX
    ServiceCount
};
static_assert(ServiceCount == kCvnUnreadServiceCount, "service list and count disagree");

} // namespace

CvnPluginManager::CvnPluginManager()
{
    for (const char* name : kServiceNames)
        m_services.emplace_back(new NamedHostService(name));
}

CvnPluginManager::~CvnPluginManager() = default;

std::string CvnPluginManager::GetName()
{
    return "CvnPluginManager";
}

IHostService* CvnPluginManager::Service(int index)
{
    return m_services[size_t(index)].get();
}

#define KX_CVN_DEFINE_GETTER(Name, entry) \
    IHostService* CvnPluginManager::Get##Name() { return Service(Index##Name); }
KX_CVN_UNREAD_SERVICES(KX_CVN_DEFINE_GETTER)
#undef KX_CVN_DEFINE_GETTER

ZrSdk::IZRSDKFuncProvider* CvnPluginManager::GetSdkFuncProvider()
{
    return ZrSdk::HostSdkFuncProvider();
}

ZrSdk::IZRSDKDevConfig* CvnPluginManager::GetSdkDevConfig()
{
    return ZrSdk::HostSdkDevConfig();
}

CorvLogic::IDeviceManager* CvnPluginManager::GetDeviceManager()
{
    return CorvLogic::HostDeviceManager();
}

} // namespace KxPluginAPI
