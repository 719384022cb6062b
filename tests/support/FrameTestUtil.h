#pragma once
// Fixtures for the module frame: a host device manager that delivers events
// from its own thread, and service managers with chosen answers.
#include "corvlogic/IDeviceManager.h"
#include "pluginapi/CvnPluginManager.h"

#include <functional>
#include <mutex>
#include <string>
#include <vector>

class QObject;

namespace FrameTest {

class FakeDeviceManager : public CorvLogic::IDeviceManager
{
public:
    bool AddObserver(CorvLogic::ICorvLogicObserver* observer) override;
    bool RemoveObserver(CorvLogic::ICorvLogicObserver* observer) override;

    CorvLogic::IDevice* GetDevice(int64_t) override { return nullptr; }
    int GetDeviceInfo(int64_t, tagDeviceInfo&) override { return -1; }
    int GetDeviceType(int64_t) override { return -1; }
    bool IsOnline(int64_t) override { return false; }
    bool IsDeviceInTalk(int64_t) override { return false; }
    int ModifyDevice(int64_t, const std::string&, const std::string&, int, const std::string&, const std::string&, int,
                     int) override
    {
        return -1;
    }
    int AddDevice(int, const std::string&, const std::string&, int, const std::string&, const std::string&, int,
                  int) override
    {
        return -1;
    }

    std::vector<CorvLogic::ICorvLogicObserver*> Observers() const;
    // Object names of the registered observers, in registration order.
    std::vector<std::string> ObserverNames() const;
    int AddCount() const;
    int RemoveCount() const;

    // Delivers `event` to every observer on a thread of its own and waits for
    // it. `afterEach` runs on that thread right after each observer returned.
    void DeliverFromHostThread(const CorvLogicEvent& event, bool stateEvent,
                               const std::function<void()>& afterEach = {});

private:
    mutable std::recursive_mutex m_mutex;
    std::vector<CorvLogic::ICorvLogicObserver*> m_observers;
    int m_adds = 0;
    int m_removes = 0;
};

// A resource manager that is only a name.
class NamedManager : public KxPluginAPI::IAbstractResourceManager
{
public:
    explicit NamedManager(std::string name) : m_name(std::move(name)) {}
    std::string GetName() override { return m_name; }

private:
    std::string m_name;
};

// The demo host's service manager with the three services the module calls
// chosen by the test.
class FakeCvnManager : public KxPluginAPI::CvnPluginManager
{
public:
    explicit FakeCvnManager(std::string name = "CvnPluginManager") : m_name(std::move(name)) {}
    std::string GetName() override { return m_name; }
    CorvLogic::IDeviceManager* GetDeviceManager() override { return deviceManager; }
    ZrSdk::IZRSDKDevConfig* GetSdkDevConfig() override { return sdkDevConfig; }
    ZrSdk::IZRSDKFuncProvider* GetSdkFuncProvider() override { return sdkFuncProvider; }

    CorvLogic::IDeviceManager* deviceManager = nullptr;
    ZrSdk::IZRSDKDevConfig* sdkDevConfig = nullptr;
    ZrSdk::IZRSDKFuncProvider* sdkFuncProvider = nullptr;

private:
    std::string m_name;
};

} // namespace FrameTest
