#pragma once
#include "systemcommon/QSystem.h"

namespace VIntercomConfigUI {

// How deep the organization is: 0 park, buildings and units; 1 park and
// buildings; 2 the park alone. The unit flag without the building flag
// counts as 0. Each class reads it once, when it is built.
inline int GetOrganizationLevel()
{
    const QSystem* system = QSystem::GetInstance();
    const bool building = system->buildingEnable != 0;
    const bool unit = system->unitEnable != 0;
    if (building)
        return unit ? 0 : 1;
    return unit ? 0 : 2;
}

} // namespace VIntercomConfigUI
