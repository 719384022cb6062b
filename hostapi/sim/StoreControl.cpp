#include "sim/StoreControl.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"

namespace HostSim {

StoreControl* StoreControl::Instance()
{
    static StoreControl control;
    return &control;
}

void StoreControl::FailOperation(const std::string& operation, int times, int skip) { CorvModel::HostStore::Instance()->FailOperation(operation, times, skip); }
void StoreControl::ClearFailures() { CorvModel::HostStore::Instance()->ClearFailures(); }
void StoreControl::SeedUpgradeOrganization(const QMap<int64_t, CorvModel::tagParkInfo>& parks, const QMap<int64_t, CorvModel::tagBuilding>& buildings, const QMap<int64_t, CorvModel::tagBuildingUnit>& units) { CorvModel::VIParkDataManagerEx::GetInstance(0)->SeedUpgradeOrganization(parks, buildings, units); }
bool StoreControl::UpgradeOrganizationMoved() const { return CorvModel::VIParkDataManagerEx::GetInstance(0)->UpgradeOrganizationMoved(); }
void StoreControl::ForgetUpgradeOrganization() { CorvModel::VIParkDataManagerEx::GetInstance(0)->ResetForTests(); }

} // namespace HostSim
