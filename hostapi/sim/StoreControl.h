#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host simulation is for the tests, the benchmarks and the demo host"
#endif
#include "corvmodel/CorvModelTypes.h"

#include <QMap>

#include <cstdint>
#include <string>

namespace HostSim {

// Failure injection and the older host version's organization of the store.
class StoreControl
{
public:
    static StoreControl* Instance();

    // The named operation (the public method's name, e.g. "GetAllBuilding",
    // "WritePriorityRule", "BatchAddOrganization", "DeleteOneRoom") fails
    // `times` times after `skip` successful calls (times < 0: always).
    void FailOperation(const std::string& operation, int times = 1, int skip = 0);
    void ClearFailures();

    // An organization kept by an older host version, which
    // GetUpgradeOrganizationPark offers once.
    void SeedUpgradeOrganization(const QMap<int64_t, CorvModel::tagParkInfo>& parks,
                                 const QMap<int64_t, CorvModel::tagBuilding>& buildings,
                                 const QMap<int64_t, CorvModel::tagBuildingUnit>& units);
    bool UpgradeOrganizationMoved() const;
    void ForgetUpgradeOrganization();

private:
    StoreControl() = default;
};

} // namespace HostSim
