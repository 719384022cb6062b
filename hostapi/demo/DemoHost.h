#pragma once
#include <QString>

namespace HostDemo {

// Opens the host services on the data folder (store file, simulated devices,
// SDK and SIP core). On first run it seeds a demo park with devices of every
// kind, online and answering. Answers false when the store cannot be opened.
bool InitHostServices(const QString& dataDir);

// Stops the simulated services' threads; called once before the host exits.
void ShutdownHostServices();

} // namespace HostDemo
