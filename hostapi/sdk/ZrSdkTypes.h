#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZrSdk {

// Kinds of a numbered device.
enum EM_SIPDEV_TYPE : int
{
    EM_SIPDEV_KDU = 0,
    EM_SIPDEV_KRU = 1,
    EM_SIPDEV_FENCE = 2,
    EM_SIPDEV_KMU = 3,
    EM_SIPDEV_VILLA = 4,
    EM_SIPDEV_2ND_CONFIRM = 5,
    EM_SIPDEV_APARTMENT = 6,
    EM_SIPDEV_NONE = 8,
};

enum EM_SDK_FUNC_ID
{
    EM_SDK_FUNC_DEVCONTROL = 101,
};

enum EM_SDK_MSG_KIND
{
    EM_SDK_MSG_KIND_RESPONSE = 1,
    EM_SDK_MSG_KIND_NOTIFY = 2,
};

enum EM_SDK_MSG_CODE
{
    EM_SDK_MSG_GETCONFIG = 768,           // a device's configuration (ZRSDKConfigMsg)
    EM_SDK_MSG_SETCONFIG = 769,           // reply to SetConfig (requestId, errorCode)
    EM_SDK_MSG_TEXTMSG_RESULT = 11057,    // ZRSDKTextMsgResult
    EM_SDK_MSG_AVMSG_RESULT = 11106,      // ZRSDKAVMsgResult
    EM_SDK_MSG_PASSWORD_CHANGED = 11111,  // ZRSDKPasswordChangedMsg (indoor monitor)
    EM_SDK_MSG_DEL_KDU_ROOM_PASSWORD = 20001,   // DelKDURoomPasswordMsg (sent)
};

enum EM_DEVCONFIG_TYPE
{
    EM_DEVCONFIG_VDP_CONTROL = 8,
    EM_DEVCONFIG_ACCESS_RESET_PASSWORD = 21,
};

// A configuration sent with SetConfig or answered to GetConfig.
class IDevConfigEx
{
public:
    virtual ~IDevConfigEx() = default;
    virtual int GetConfigType() const = 0;
    virtual IDevConfigEx* Clone() const = 0;
};

// Indoor-monitor room configuration (type 8).
class DevConfigVDPControlEX : public IDevConfigEx
{
public:
    int GetConfigType() const override { return EM_DEVCONFIG_VDP_CONTROL; }
    IDevConfigEx* Clone() const override { return new DevConfigVDPControlEX(*this); }

    int32_t orgLevel = 0;
    int32_t enable = 0;
    std::string roomKey;
    std::string password;
};

// Door-station access-password reset.
class DevConfigAccessResetPassword : public IDevConfigEx
{
public:
    int GetConfigType() const override { return EM_DEVCONFIG_ACCESS_RESET_PASSWORD; }
    IDevConfigEx* Clone() const override { return new DevConfigAccessResetPassword(*this); }

    int32_t resetType = 0;
    int32_t enable = 0;
    std::string roomKey;
    std::string password;
};

// A message handed to a ZRSDKMsgCallBack (and, for DelKDURoomPasswordMsg,
// sent with SendCBMessage). The code tells which record it is.
class ZRSDKCBMessage
{
public:
    virtual ~ZRSDKCBMessage() = default;
    virtual ZRSDKCBMessage* Clone() const { return new ZRSDKCBMessage(*this); }

    int32_t code = 0;         // EM_SDK_MSG_CODE
    int32_t kind = 0;         // EM_SDK_MSG_KIND
    int32_t requestId = 0;
    int32_t errorCode = 0;    // 0 = success
    int64_t devId = -1;
};

// 768: the configuration of type config->GetConfigType(); owned by the message.
class ZRSDKConfigMsg : public ZRSDKCBMessage
{
public:
    ZRSDKConfigMsg() = default;
    ZRSDKConfigMsg(const ZRSDKConfigMsg& other) : ZRSDKCBMessage(other), config(other.config ? other.config->Clone() : nullptr) {}
    ZRSDKConfigMsg& operator=(const ZRSDKConfigMsg&) = delete;
    ~ZRSDKConfigMsg() override { delete config; }
    ZRSDKCBMessage* Clone() const override { return new ZRSDKConfigMsg(*this); }

    IDevConfigEx* config = nullptr;
};

// 11111: a password changed on an indoor monitor.
class ZRSDKPasswordChangedMsg : public ZRSDKCBMessage
{
public:
    ZRSDKCBMessage* Clone() const override { return new ZRSDKPasswordChangedMsg(*this); }
    std::string password;
};

// 11057: result of a text message.
class ZRSDKTextMsgResult : public ZRSDKCBMessage
{
public:
    ZRSDKCBMessage* Clone() const override { return new ZRSDKTextMsgResult(*this); }
    std::string msgId;
};

// 11106: result of a picture or audio/video message (the message id follows
// the play mode in this record).
class ZRSDKAVMsgResult : public ZRSDKCBMessage
{
public:
    ZRSDKCBMessage* Clone() const override { return new ZRSDKAVMsgResult(*this); }
    int32_t playMode = 0;
    std::string msgId;
};

// The message id of a 11057 or 11106 result; empty for other codes.
inline std::string MessageIdOf(const ZRSDKCBMessage* message)
{
    if (!message)
        return {};
    if (message->code == EM_SDK_MSG_TEXTMSG_RESULT)
        return static_cast<const ZRSDKTextMsgResult*>(message)->msgId;
    if (message->code == EM_SDK_MSG_AVMSG_RESULT)
        return static_cast<const ZRSDKAVMsgResult*>(message)->msgId;
    return {};
}

// Tells a door station to delete room passwords (all of them with clearAll).
class DelKDURoomPasswordMsg : public ZRSDKCBMessage
{
public:
    DelKDURoomPasswordMsg() { code = EM_SDK_MSG_DEL_KDU_ROOM_PASSWORD; }
    ZRSDKCBMessage* Clone() const override { return new DelKDURoomPasswordMsg(*this); }
    int64_t loginHandle = 0;
    std::string roomKey;
    bool clearAll = false;
};

// Address book for a door station.
class SynchroMailListInfo
{
public:
    virtual ~SynchroMailListInfo() = default;
    int64_t loginHandle = 0;
    int32_t orgLevel = 0;
    std::vector<std::string> numbers;
    int32_t mode = 0;
    bool flag = false;
};
static_assert(sizeof(void*) != 8 || sizeof(SynchroMailListInfo) == 56, "the SDK's address-book record is 56 bytes");

// One media file of SendAVMsg.
struct AdvertFileItem
{
    int32_t fileType = 0;    // 2 picture, 1 audio/video
    int32_t duration = 0;
    int32_t flag = 0;
    std::string url;         // local 8-bit
};

typedef int (*ZRSDKMsgCallBack)(int reserved, ZRSDKCBMessage* message, void* user);

} // namespace ZrSdk
