#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif

namespace HostDemo {

// The "Message Manager" part of the demo park: a message file in the user
// configuration directory with three text messages to the demo's door
// stations and indoor monitors, and a picture and an audio/video message
// whose media files lie in "demo-media" beside it (not copied to the ftp
// folder yet: editing the message copies them). Written only when no
// message file exists. Call after the devices are placed.
void SeedDemoMessages();

} // namespace HostDemo
