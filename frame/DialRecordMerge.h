#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <vector>

namespace VIntercomConfigUI {

// Merges dial records by address: every record of `dst` with the IP and
// port of a record of `src` takes that record; a record of `src` whose
// address `dst` lacks is appended once (and later ones of its address
// replace it). Found through a hash of the addresses, not by scanning.
void MergeByAddress(const std::vector<CorvModel::VIDevNumInfo>& src, std::vector<CorvModel::VIDevNumInfo>& dst);

} // namespace VIntercomConfigUI
