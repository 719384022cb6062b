#include "sim/StoreControl.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/LegacyOrganization.h"

#include <mutex>

namespace HostSim {

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;
using CorvModel::HostStore;
using CorvModel::LegacyOrganization;
} // namespace

StoreControl* StoreControl::Instance()
{
    static StoreControl control;
    return &control;
}

void StoreControl::FailOperation(const std::string& operation, int times, int skip)
{
    Guard lock(HostStore::Instance()->Mutex());
    HostStore::Instance()->Faults()[operation] = HostStore::Fault{skip, times};
}

void StoreControl::ClearFailures()
{
    Guard lock(HostStore::Instance()->Mutex());
    HostStore::Instance()->Faults().clear();
}

void StoreControl::SeedUpgradeOrganization(const QMap<int64_t, CorvModel::tagParkInfo>& parks,
                                           const QMap<int64_t, CorvModel::tagBuilding>& buildings,
                                           const QMap<int64_t, CorvModel::tagBuildingUnit>& units)
{
    Guard lock(HostStore::Instance()->Mutex());
    LegacyOrganization& legacy = LegacyOrganization::Of();
    legacy.seeded = true;
    legacy.moved = false;
    legacy.parks = parks;
    legacy.buildings = buildings;
    legacy.units = units;
}

bool StoreControl::UpgradeOrganizationMoved() const
{
    Guard lock(HostStore::Instance()->Mutex());
    return LegacyOrganization::Of().moved;
}

void StoreControl::ForgetUpgradeOrganization()
{
    Guard lock(HostStore::Instance()->Mutex());
    LegacyOrganization::Of() = LegacyOrganization();
}

} // namespace HostSim
