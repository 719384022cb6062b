#pragma once
#include "sdk/ZrSdkTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ZrSdk {

// Base of the SDK function objects. Callbacks run on the SDK's own thread;
// UnregisterCallback returns only when no callback for that (callback, user)
// runs, and none starts afterwards.
class IZRSDKFuncBase
{
public:
    virtual ~IZRSDKFuncBase() = default;
    virtual int RegisterCallback(ZRSDKMsgCallBack callback, void* user) = 0;     // 0 on success
    virtual int UnregisterCallback(ZRSDKMsgCallBack callback, void* user) = 0;
};

// Device control (function id 101). Results come back as 11057 / 11106.
class IZRSDKDevControl
{
public:
    virtual ~IZRSDKDevControl() = default;
    virtual int SendTextMsg(int64_t devId, int64_t start, int64_t end, const char* theme, const char* content,
                            std::vector<std::string>* sipNumbers, const std::string& msgId) = 0;
    virtual int SendAVMsg(int64_t devId, int64_t start, int64_t end, int playMode, std::vector<AdvertFileItem>* files,
                          const std::string& msgId) = 0;
};

class IZRSDKFuncProvider
{
public:
    virtual ~IZRSDKFuncProvider() = default;
    // 101 answers an object that is both IZRSDKFuncBase and IZRSDKDevControl;
    // unknown ids answer null.
    virtual IZRSDKFuncBase* GetFunction(int funcId) = 0;
};

// Device configuration. Every message is copied at the call; answers come
// later on the SDK thread, never inside the call.
class IZRSDKDevConfig
{
public:
    virtual ~IZRSDKDevConfig() = default;
    virtual int RegisterCallback(ZRSDKMsgCallBack callback, void* user) = 0;
    virtual int UnregisterCallback(ZRSDKMsgCallBack callback, void* user) = 0;
    // Answers a fresh request id (> 0); its 769 reply carries it. -1 for a null config.
    virtual int SetConfig(int devId, int channel, IDevConfigEx* config) = 0;
    // Asks for a configuration; the device answers with 768.
    virtual int GetConfig(int64_t devId, int channel, int configType) = 0;
    virtual int SendMailList(SynchroMailListInfo* info) = 0;
    virtual int SendCBMessage(ZRSDKCBMessage* message) = 0;
};

} // namespace ZrSdk
