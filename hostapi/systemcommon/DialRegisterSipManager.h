#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// A recorded Set*Info call of the dial register.
struct DialRegisterCall
{
    std::string op;          // "SetVDPInfo", "SetKDUInfoEx", "SetKRUInfoEx", "SetKMUInfoEx"
    int64_t devId = -1;
    std::string number;
    std::string password;
    int kind = -1;           // last argument of the *Ex calls
};

// The host's dial register. LoadDB reads the stored dial records. An import
// pool (SetDialDevNumInfo) is announced back by sgnNotifyInsertDialTable from
// the register's own thread once the host device manager has added each
// entry's device (matched by IP and port) while QSystem::deviceAutoLogin is
// on; announced entries carry the new device id and are stored and
// registered with the SIP core first.
class DialRegisterSipManager : public QObject
{
    Q_OBJECT
public:
    static DialRegisterSipManager* GetInstance();

    std::vector<CorvModel::VIDevNumInfo> LoadDB();
    void SetDialDevNumInfo(const std::vector<CorvModel::VIDevNumInfo>& pool);
    void SetVDPInfo(int64_t devId, const std::string& number, const std::string& password);
    void SetKDUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind);
    void SetKRUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind);
    void SetKMUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind);

    // --- simulation --------------------------------------------------------
    // Entries per signal (default 1). A chunk holds what is ready when it
    // goes out; for exact chunks turn auto report off and SimFlush().
    void SimSetChunkSize(int entries);
    void SimSetReportDelayMs(int ms);              // before each chunk (default 10)
    // Entries for which the filter answers false are never reported.
    void SimSetReportFilter(std::function<bool(const CorvModel::VIDevNumInfo&)> filter);
    // Off: ready entries wait for SimFlush(), which reports all of them.
    void SimSetAutoReport(bool on);
    void SimFlush();
    size_t SimPendingCount() const;                // pool entries not reported yet
    bool SimWaitIdle(int timeoutMs = 5000);
    std::vector<DialRegisterCall> SimCalls() const;
    std::vector<std::vector<CorvModel::VIDevNumInfo>> SimReports() const;   // every signal's list
    void SimReset();
    void Shutdown();

signals:
    void sgnNotifyInsertDialTable(const std::vector<CorvModel::VIDevNumInfo>& records);

private:
    DialRegisterSipManager();
    ~DialRegisterSipManager() override;
    struct Impl;
    Impl* d;
};
