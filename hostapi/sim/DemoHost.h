#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif
#include <QString>

namespace HostDemo {

// The host's files in its data folder: the store, the log (the user
// configuration folder "conf" beside them).
constexpr const char kStoreFileName[] = "corvhost.db";
constexpr const char kLogFileName[] = "intercom-host.log";

// Creates the folder and any missing parent owner-only (0700): the host's
// data folder holds the store with its passwords. A folder that exists
// already is tightened to its owner (group and others lose every right; its
// parents are left as they are). false, with the system's reason in `why`,
// when it cannot be created or tightened.
bool CreatePrivateFolder(const QString& dir, QString* why = nullptr);

// Opens the host services on the data folder (created owner-only when
// missing): log file, store file, simulated devices, SDK and SIP core. On
// first run it seeds the demo park of the organization level in force, with
// devices of every kind answering (see SeedDemoPark). Answers false, with
// the reason in `why` (SQLite's message for the store: malformed, read-only,
// disk full) and logged, when the folder or the store cannot be used or the
// seeding fails. Whatever it answers, ShutdownHostServices must run before
// the program ends: the store may have been opened.
bool InitHostServices(const QString& dataDir, QString* why = nullptr);

// Offers an organization kept by an older host version, which the module
// moves into the store when its page is built: park "Old Riverside",
// buildings 10 and 11 with units, a door station on unit 10#1 and indoor
// monitors numbered into their rooms (10#1#0101 twice, 10#1#0102, 10#2#0201,
// 11#1#0101). The devices and their dial records are made once per data
// folder. Call after InitHostServices.
void SeedLegacyOrganization();

// The demo host reads none of the simulation's records: keep none, as they
// would hold a copy of every request, passwords included.
void KeepNoRecords();

// Stops the simulated services' threads and closes the store; called before
// the host exits, also when InitHostServices failed. Once is enough; more
// calls do nothing.
void ShutdownHostServices();

} // namespace HostDemo
