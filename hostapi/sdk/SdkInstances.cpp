#include "sdk/SdkInstances.h"

namespace ZrSdk {

// Replaced by the simulated SDK.
IZRSDKDevConfig* HostSdkDevConfig()
{
    return nullptr;
}

IZRSDKFuncProvider* HostSdkFuncProvider()
{
    return nullptr;
}

} // namespace ZrSdk
