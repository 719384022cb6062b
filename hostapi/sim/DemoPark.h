#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif

namespace HostDemo {

// Seeds the demo park of a first start for an organization level (0 park,
// buildings and units; 1 park and buildings; 2 the park alone): rooms with
// numbers unique under each node that holds rooms, door stations of every
// kind and indoor monitors numbered by the level's layout and placed, two
// management stations, a priority rule and three devices without a number.
// One store transaction: a start that stops half-way leaves nothing behind,
// and the next start seeds again. false (and nothing stored) on a store
// failure; the simulated devices made meanwhile are then the caller's to
// reset.
bool SeedDemoPark(int level);

} // namespace HostDemo
