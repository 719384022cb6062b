#pragma once
#include "corvmodel/CorvModelTypes.h"
#include "sim/DeviceControl.h"
#include "sim/DeviceGroupControl.h"
#include "sim/DialRegisterControl.h"
#include "sim/ResultBoxControl.h"
#include "sim/SdkControl.h"
#include "sim/SipControl.h"
#include "sim/StoreControl.h"
#include "sim/WorkbookControl.h"

#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A fresh host for one test: empty store (a file in a temporary folder),
// the organization level's QSystem flags, no devices, SDK / SIP core / dial
// register reset (records and scripts cleared), a temporary user
// configuration directory. Create one per test (e.g. in init()) and destroy
// it in cleanup(). Check LiveDeviceReferences() == 0 where a test wants every
// GetDevice released.
//
// Other helpers extend it through AddResetHook (run on construction and
// destruction, in registration order).
namespace CorvModel { class VIParkDataManagerEx; }

class HostFixture
{
public:
    explicit HostFixture(int organizationLevel = 0);
    ~HostFixture();

    static void AddResetHook(std::function<void()> hook);

    // Service table filled as by the host, scripted message boxes and result
    // boxes (empty scripts), no animations, notifications recorded and cleared.
    static void ResetUi();

    void SetOrganizationLevel(int level);     // sets QSystem flags (0: on/on, 1: on/off, 2: off/off)
    int OrganizationLevel() const { return m_level; }
    QString DataDir() const;                  // the temporary folder
    static QString FileMode(const QString& path);   // permission bits in octal ("600"), empty when missing
    QString UserConfDir() const;              // CGlobalDataCenter's directory (ends in '/')

    // --- organization helpers (through the real store) ----------------------
    int64_t AddPark(const std::string& name = "Park");
    int64_t AddBuilding(const std::string& name, int64_t parkId = 1);
    int64_t AddUnit(int64_t buildingId, const std::string& name);
    int64_t AddRoom(int64_t parentId, int parentType, const std::string& number, const std::string& password = "123456",
                    const std::string& name = std::string());

    // --- device helpers (simulated host devices) ---------------------------
    int64_t AddDevice(int type, const std::string& name, const std::string& ip, bool online = true, int subType = 2);
    int64_t AddDoorStation(const std::string& name, const std::string& ip, int subType = 2, bool online = true);
    int64_t AddIndoorMonitor(const std::string& name, const std::string& ip, bool online = true);
    int64_t AddManagementStation(const std::string& name, const std::string& ip, bool online = true);
    // Gives a device a dial number everywhere the host keeps one: stored dial
    // record, SIP core (registered or not).
    void NumberDevice(int64_t devId, const std::string& number, int sipKind, bool registered = false,
                      const std::string& sipPassword = "sip123");
    void PlaceDevice(int64_t devId, int64_t nodeId, int nodeType);

    // Device objects still held (GetDevice without Release).
    int LiveDeviceReferences() const;

    // The store, and the simulation's controls for scripting and reading
    // records (the host services themselves: CorvLogic::HostDeviceManager(),
    // ZrSdk::HostSdkDevConfig(), the singletons).
    static CorvModel::VIParkDataManagerEx* Store();
    static HostSim::DeviceControl* Devices();
    static HostSim::DeviceGroupControl* DeviceGroups();   // the host's device tree
    static HostSim::SdkControl* Sdk();
    static HostSim::SipControl* Sip();
    static HostSim::DialRegisterControl* DialRegister();
    static HostSim::WorkbookControl* Workbooks();      // writer failures, files opened
    static HostSim::ResultBoxControl* ResultBoxes();   // scripted result boxes

    // Waits until the host threads have delivered everything due (device
    // events, SDK answers, SIP notifications, dial reports), then runs the
    // event loop once so queued signals reach the GUI thread. false on timeout.
    static bool WaitHostIdle(int timeoutMs = 5000);

private:
    int m_level = 0;
    QTemporaryDir m_dir;
    std::string m_savedUserConf;
};
