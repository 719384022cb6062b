#pragma once

namespace VIntercomConfigUI {

// The one-time move of an organization imported earlier into the host's
// organization store. Run by the main page before any page is built.
void UpgradeLoadXMLOrganization(int organizationLevel);

} // namespace VIntercomConfigUI
