#pragma once
#include "sdk/ZrSdkTypes.h"
#include "videointercom/CVideoIntercomServerCore.h"

namespace CorvLogic {
class IDeviceManager;
class ICorvLogicObserver;
}
namespace ZrSdk {
class IZRSDKDevConfig;
class IZRSDKFuncBase;
class IZRSDKFuncProvider;
}

namespace VIntercomConfigUI {

// Host registrations as members: each one is made by Subscribe() (nothing
// when the host entry is null) and undone by Release() or the destructor.
// The host's removals wait for a running callback and start none later, so
// a member released before what its callback touches goes keeps the host
// from calling into a half-destroyed object. An owner declares them after
// what they call, or releases them first thing in its destructor.

// An observer of the host device manager.
class ObserverSubscription
{
public:
    ObserverSubscription() = default;
    ~ObserverSubscription() { Release(); }
    ObserverSubscription(const ObserverSubscription&) = delete;
    ObserverSubscription& operator=(const ObserverSubscription&) = delete;

    void Subscribe(CorvLogic::IDeviceManager* manager, CorvLogic::ICorvLogicObserver* observer);
    void Release();
    // The manager the observer is registered with (null when none).
    CorvLogic::IDeviceManager* Manager() const { return m_manager; }

private:
    CorvLogic::IDeviceManager* m_manager = nullptr;
    CorvLogic::ICorvLogicObserver* m_observer = nullptr;
};

// A device-SDK message callback, with the configuration interface or with
// the device-control function object (function EM_SDK_FUNC_DEVCONTROL).
class SdkCallbackSubscription
{
public:
    SdkCallbackSubscription() = default;
    ~SdkCallbackSubscription() { Release(); }
    SdkCallbackSubscription(const SdkCallbackSubscription&) = delete;
    SdkCallbackSubscription& operator=(const SdkCallbackSubscription&) = delete;

    void SubscribeConfig(ZrSdk::IZRSDKDevConfig* config, ZrSdk::ZRSDKMsgCallBack callback, void* user);
    // Only when the provider's object is the device-control object.
    void SubscribeDevControl(ZrSdk::IZRSDKFuncProvider* provider, ZrSdk::ZRSDKMsgCallBack callback, void* user);
    void Release();
    bool IsActive() const { return m_config || m_function; }
    // The device-control function object subscribed to (null when none).
    ZrSdk::IZRSDKFuncBase* Function() const { return m_function; }

private:
    ZrSdk::IZRSDKDevConfig* m_config = nullptr;
    ZrSdk::IZRSDKFuncBase* m_function = nullptr;
    ZrSdk::ZRSDKMsgCallBack m_callback = nullptr;
    void* m_user = nullptr;
};

// A SIP-server-core notification callback.
class SipCallbackSubscription
{
public:
    SipCallbackSubscription() = default;
    ~SipCallbackSubscription() { Release(); }
    SipCallbackSubscription(const SipCallbackSubscription&) = delete;
    SipCallbackSubscription& operator=(const SipCallbackSubscription&) = delete;

    void Subscribe(ZrSdk::CVideoIntercomServerCore* core, ZrSdk::VICallCallBack callback, void* user);
    void Release();

private:
    ZrSdk::CVideoIntercomServerCore* m_core = nullptr;
    void* m_user = nullptr;
};

} // namespace VIntercomConfigUI
