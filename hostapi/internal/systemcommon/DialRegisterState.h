#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "corvlogic/DelayedWorker.h"
#include "corvlogic/Recording.h"
#include "systemcommon/DialRegisterSipManager.h"

#include <cstdint>
#include <deque>
#include <map>
#include <functional>
#include <mutex>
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

// The simulated register: the import pool, how it is announced back, the
// records, and the register's thread; the simulation's controls
// (HostSim::DialRegisterControl) change them.
struct DialRegisterState
{
    static DialRegisterState& Of();

    struct PoolEntry
    {
        CorvModel::VIDevNumInfo info;
        bool ready = false;      // its device exists
        bool done = false;       // reported or filtered out
    };
    // Asks the register's thread to report what is ready.
    struct ReportRound
    {
    };

    explicit DialRegisterState(DialRegisterSipManager* owner) : q(owner) {}

    DialRegisterSipManager* q;
    mutable std::mutex mutex;
    std::vector<PoolEntry> pool;
    // Pool entries whose device the host has not been asked for yet, by
    // address in pool order; those the host answered with a new device, by
    // its id, until its 1019 comes; and those whose device is there, in the
    // order the devices came.
    std::map<std::string, std::deque<size_t>> waiting;
    std::map<int64_t, size_t> added;
    std::deque<size_t> ready;
    HostSim::Recording<DialRegisterCall> calls;
    HostSim::Recording<std::vector<CorvModel::VIDevNumInfo>> reports;
    int chunkSize = 1;
    int delayMs = 10;
    bool autoReport = true;
    bool flushRequested = false;
    uint64_t generation = 0;   // bumped by a reset
    std::function<bool(const CorvModel::VIDevNumInfo&)> filter;
    int listener = 0;
    int addWatcher = 0;

    // Under the mutex.
    bool HasWork() const { return (autoReport || flushRequested) && !ready.empty(); }
    size_t Pending() const;
    void ClearPool();
    // A pool whose entries are all done is dropped.
    void PruneDone();
    // The host answered an add at this address (id -1: refused): the first
    // entry waiting there is the one it answered. A refused entry is done,
    // never reported; an added one waits for its device's event.
    void Answered(const std::string& ip, int port, int64_t devId);
    // The device exists now: the entry the host added it for is ready, else
    // (a device added some other way) the first entry waiting at its
    // address. false when no entry waits for it.
    bool MarkReady(const std::string& ip, int port, int64_t devId);
    // The first entry waiting at the address, taken off the waiting list;
    // kNoEntry when none waits there.
    static constexpr size_t kNoEntry = size_t(-1);
    size_t TakeWaiting(const std::string& ip, int port);
    // With mutex held, after anything that may have made work.
    void Kick()
    {
        if (HasWork())
            worker.Schedule(ReportRound());
    }
    // One chunk on the register's thread: stored, registered with the SIP
    // core, then announced.
    void ReportChunk();

    // Last: its thread reports through the members above.
    HostSim::DelayedWorker<ReportRound> worker{[this](ReportRound&) { ReportChunk(); }};
};
