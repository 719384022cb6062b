#pragma once
// Constants every page of the module shares. Host codes (device types, SDK
// functions and messages, message-box buttons, item roles) are named in the
// host headers they come from; page-specific ones live beside their page.
#include "kxgui/KxRoles.h"

#include <Qt>

#include <cstdint>

namespace VIntercomConfigUI {

// The one park of an installation.
constexpr int64_t kParkId = 1;

// Building reserved for fence door stations: no rooms, units or renaming.
constexpr const char kReservedBuildingName[] = "99";

// Table pixmap buttons: button k of a cell keeps its looks under
// PixmapButtonRole + k and its tooltip under PixmapTipRole + k; the cell's
// buttons are centred (PixmapAlignRole = 132).
constexpr int kPixmapButtonAlign = int(Qt::AlignCenter);
constexpr int PixmapButtonRoleOf(int k)
{
    return KxGUI::struTreeViewData::PixmapButtonRole + k;
}
constexpr int PixmapTipRoleOf(int k)
{
    return KxGUI::struTreeViewData::PixmapTipRole + k;
}
// k of a clicked button's role; -1 for a role that is no button.
constexpr int PixmapButtonOfRole(int role)
{
    return role >= KxGUI::struTreeViewData::PixmapButtonRole &&
                   role < KxGUI::struTreeViewData::PixmapButtonRole + KxGUI::struTreeViewData::MaxPixmapButtons
               ? role - KxGUI::struTreeViewData::PixmapButtonRole
               : -1;
}

// The value HeaderSectionFlagRole carries on every header section.
constexpr int kHeaderSectionFlag = 1;

// A long loop on the GUI thread lets the window have its events once this
// much time has passed since the last time (about one frame), whatever the
// loop got done meanwhile: a count of items would take longer on a loaded
// machine.
constexpr int kYieldIntervalMs = 16;

} // namespace VIntercomConfigUI
