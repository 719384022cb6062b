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
// data folder holds the store with its passwords. Folders that exist already
// are left as they are. false when it cannot be created.
bool CreatePrivateFolder(const QString& dir);

// Opens the host services on the data folder (created owner-only when
// missing): log file, store file, simulated devices, SDK and SIP core. On
// first run it seeds the demo park of the organization level in force, with
// devices of every kind answering (see SeedDemoPark). Answers false when the
// store cannot be opened or the seeding fails.
bool InitHostServices(const QString& dataDir);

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

// Stops the simulated services' threads; called once before the host exits.
void ShutdownHostServices();

} // namespace HostDemo
