#include "sdk/SdkInstances.h"

#include "sdk/SimSdk.h"

namespace ZrSdk {

IZRSDKDevConfig* HostSdkDevConfig()
{
    return SimSdk::Instance();
}

IZRSDKFuncProvider* HostSdkFuncProvider()
{
    return SimSdk::Instance();
}

} // namespace ZrSdk
