#include "OrganizationUpgrade.h"

namespace VIntercomConfigUI {

// Nothing to move yet: the move itself is not built.
void UpgradeLoadXMLOrganization(int)
{
}

} // namespace VIntercomConfigUI
