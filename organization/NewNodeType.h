#pragma once

namespace VIntercomConfigUI {

// The node edit handed to the node-name dialog and back with the new name.
enum EM_NEW_NODE_TYPE : int
{
    EM_NEW_PARK = 0,
    EM_RENAME_PARK = 1,
    EM_NEW_BUILDING = 2,
    EM_RENAME_BUILDING = 3,
    EM_NEW_UNIT = 4,
    EM_RENAME_UNIT = 5,
};

} // namespace VIntercomConfigUI
