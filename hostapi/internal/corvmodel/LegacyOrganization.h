#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "corvmodel/CorvModelTypes.h"

#include <QMap>

#include <cstdint>

namespace CorvModel {

// An organization kept by an older host version: the simulation seeds it,
// VIParkDataManagerEx::GetUpgradeOrganizationPark hands it over once. Read and
// changed under the store's mutex.
struct LegacyOrganization
{
    static LegacyOrganization& Of();

    bool seeded = false;
    bool moved = false;
    QMap<int64_t, tagParkInfo> parks;
    QMap<int64_t, tagBuilding> buildings;
    QMap<int64_t, tagBuildingUnit> units;
};

} // namespace CorvModel
