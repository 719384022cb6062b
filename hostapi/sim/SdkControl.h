#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif
#include "sdk/SimSdk.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace HostSim {

// Scripting and records of the simulated device SDK: how each device answers,
// what the devices report on their own, and every request the module sent.
class SdkControl
{
public:
    static SdkControl* Instance();

    void SetDefaultScript(const ZrSdk::SdkDeviceScript& script);
    void SetDeviceScript(int64_t devId, const ZrSdk::SdkDeviceScript& script);
    void SetOfflineSilent(bool silent);          // default false: answer with the offline error
    void SetOfflineErrorCode(int code);          // default -2
    // The configuration (type 8) an indoor monitor reports to GetConfig. A
    // successful SetConfig of type 8 replaces it.
    void SetDeviceRoomConfig(int64_t devId, const std::string& roomKey, const std::string& password);
    bool DeviceRoomConfig(int64_t devId, std::string& roomKey, std::string& password) const;
    // An indoor monitor reports a password changed on the device (11111),
    // delivered on the SDK thread after delayMs.
    void ReportPasswordChange(int64_t devId, const std::string& password, int delayMs = 0);
    // Delivers any message to the callbacks (devControl: to the function
    // object's callbacks instead of the configuration ones).
    void Deliver(const ZrSdk::ZRSDKCBMessage& message, bool devControl, int delayMs = 0);
    // Whether the SDK offers its device-control object (function 101) at
    // all; false plays a host without it. Reset offers it again.
    void SetDeviceControlOffered(bool offered);
    // A message result (11057 for text, 11106 for picture / audio-video) as
    // a device would send it, on the SDK thread after delayMs.
    void DeliverMessageResult(bool text, int64_t devId, int errorCode, const std::string& msgId, int delayMs = 0);

    // Requests and deliveries, the last RecordLimit() of each (100,000
    // unless set; 0 keeps none).
    std::vector<ZrSdk::SdkRequest> Requests() const;
    std::vector<ZrSdk::SdkRequest> Requests(const std::string& op) const;
    std::vector<ZrSdk::SdkDelivery> Deliveries() const;
    void ClearRecords();
    void SetRecordLimit(size_t entries);
    size_t RecordLimit() const;
    // Blocks until every answer already due has been delivered (silent ones
    // excepted). false on timeout.
    bool WaitIdle(int timeoutMs = 5000);
    size_t PendingAnswers() const;
    std::thread::id SdkThreadId() const;
    size_t CallbackCount() const;      // both interfaces

    // Drops pending answers, scripts and records (the limit back to its
    // default); callbacks stay registered.
    void Reset();

private:
    SdkControl() = default;
};

} // namespace HostSim
