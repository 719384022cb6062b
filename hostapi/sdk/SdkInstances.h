#pragma once

namespace ZrSdk {
class IZRSDKDevConfig;
class IZRSDKFuncProvider;

// The host's SDK service instances (what the host's service manager hands out).
IZRSDKDevConfig* HostSdkDevConfig();
IZRSDKFuncProvider* HostSdkFuncProvider();
} // namespace ZrSdk
