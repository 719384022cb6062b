#pragma once
// Constants of the "Building Manager" page: its room table and the timeline
// of a password issue.

namespace VIntercomConfigUI {

// Columns of the room table.
enum RoomColumn : int
{
    RoomColNo = 0,            // "No." (row + 1) and the row's check box
    RoomColName = 1,
    RoomColNumber = 2,
    RoomColOrganization = 3,
    RoomColStatus = 4,
    RoomColOperation = 5,     // the three pixmap buttons
    RoomColumnCount = 6
};

// The buttons of a row (k of PixmapButtonRoleOf).
enum RoomButton : int
{
    RoomButtonModify = 0,
    RoomButtonDelete = 1,
    RoomButtonSync = 2
};

// The issue timer and what a tick counts: the indoor monitors are given
// kKruPhaseTicks ticks, then the door stations are evaluated up to
// kKduTimeoutTicks times before the room fails.
constexpr int kIssueTickMs = 1000;
constexpr int kKruPhaseTicks = 4;
constexpr int kKduTimeoutTicks = 6;

} // namespace VIntercomConfigUI
