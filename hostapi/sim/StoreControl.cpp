/*
 * Sets up store failures and an older organization for the store to find, working directly on the
 * fault table of HostStore and on the shared LegacyOrganization object. The methods that touch
 * this state hold the store's mutex, so a change does not fall into the middle of an operation
 * that holds it too.
 */
#include "sim/StoreControl.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/LegacyOrganization.h"
#include "corvmodel/StoreAccess.h"

namespace HostSim {

namespace {
using CorvModel::HostStore;
using CorvModel::LegacyOrganization;
using CorvModel::StoreAccess::Guard;
using CorvModel::StoreAccess::StoreMutex;
} // namespace

StoreControl* StoreControl::Instance()
{
    static StoreControl control;
    return &control;
}

void StoreControl::FailOperation(const std::string& operation, int times, int skip)
{
    Guard lock(StoreMutex());
    // Fault takes skip first, the reverse of this method's parameters. A second call for the same
    // operation replaces the earlier plan: times 2 with skip 1 lets one call pass and fails the
    // next two.
    HostStore::Instance()->Faults()[operation] = HostStore::Fault{skip, times};
}

void StoreControl::ClearFailures()
{
    Guard lock(StoreMutex());
    HostStore::Instance()->Faults().clear();
}

void StoreControl::SeedUpgradeOrganization(const QMap<int64_t, CorvModel::tagParkInfo>& parks,
                                           const QMap<int64_t, CorvModel::tagBuilding>& buildings,
                                           const QMap<int64_t, CorvModel::tagBuildingUnit>& units)
{
    Guard lock(StoreMutex());
    LegacyOrganization& legacy = LegacyOrganization::Of();
    legacy.seeded = true;
    // Cleared so that an organization seeded again counts as not yet moved.
    legacy.moved = false;
    legacy.parks = parks;
    legacy.buildings = buildings;
    legacy.units = units;
}

bool StoreControl::UpgradeOrganizationMoved() const
{
    Guard lock(StoreMutex());
    return LegacyOrganization::Of().moved;
}

void StoreControl::ForgetUpgradeOrganization()
{
    Guard lock(StoreMutex());
    LegacyOrganization::Of() = LegacyOrganization();
}

} // namespace HostSim
