/*
 * Keeps one registration at a time with a device manager, an SDK object or a call core, together
 * with the arguments needed to undo it. Subscribing first releases the previous registration and
 * then checks the arguments, so a call with a null one leaves nothing subscribed. The targets
 * aren't owned but are called again on release, so they must still be alive then.
 */
#include "HostSubscription.h"

#include "corvlogic/IDeviceManager.h"
#include "sdk/IZRSDK.h"

namespace VIntercomConfigUI {

void ObserverSubscription::Subscribe(CorvLogic::IDeviceManager* manager, CorvLogic::ICorvLogicObserver* observer)
{
    Release();
    if (!manager || !observer)
        return;
    manager->AddObserver(observer);
    m_manager = manager;
    m_observer = observer;
}

void ObserverSubscription::Release()
{
    if (m_manager)
        m_manager->RemoveObserver(m_observer);
    m_manager = nullptr;
    m_observer = nullptr;
}

void SdkCallbackSubscription::SubscribeConfig(ZrSdk::IZRSDKDevConfig* config, ZrSdk::ZRSDKMsgCallBack callback,
                                              void* user)
{
    Release();
    if (!config || !callback)
        return;
    config->RegisterCallback(callback, user);
    m_config = config;
    m_callback = callback;
    m_user = user;
}

void SdkCallbackSubscription::SubscribeDevControl(ZrSdk::IZRSDKFuncProvider* provider,
                                                  ZrSdk::ZRSDKMsgCallBack callback, void* user)
{
    Release();
    if (!provider || !callback)
        return;
    ZrSdk::IZRSDKFuncBase* function = provider->GetFunction(ZrSdk::EM_SDK_FUNC_DEVCONTROL);
    // The cast serves only as a type test: a function object without the device control interface
    // is not registered with. Registration itself goes through the base class.
    if (!function || !dynamic_cast<ZrSdk::IZRSDKDevControl*>(function))
        return;
    function->RegisterCallback(callback, user);
    m_function = function;
    m_callback = callback;
    m_user = user;
}

void SdkCallbackSubscription::Release()
{
    // At most one of the two targets is set, because both subscribe methods start with Release.
    // The callback and user pointer are passed just as they were registered, so they are cleared
    // only afterwards.
    if (m_config)
        m_config->UnregisterCallback(m_callback, m_user);
    if (m_function)
        m_function->UnregisterCallback(m_callback, m_user);
    m_config = nullptr;
    m_function = nullptr;
    m_callback = nullptr;
    m_user = nullptr;
}

void SipCallbackSubscription::Subscribe(ZrSdk::CVideoIntercomServerCore* core, ZrSdk::VICallCallBack callback,
                                        void* user)
{
    Release();
    if (!core || !callback)
        return;
    core->setVICallCallBack(callback, user);
    m_core = core;
    m_user = user;
}

void SipCallbackSubscription::Release()
{
    // Removal takes the user pointer alone, which is why the callback isn't stored.
    if (m_core)
        m_core->delVICallCallBack(m_user);
    m_core = nullptr;
    m_user = nullptr;
}

} // namespace VIntercomConfigUI
