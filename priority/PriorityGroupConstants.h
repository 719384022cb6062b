#pragma once
// Constants of the "Priority Manager" page: its three tables, its states and
// the ids the SIP server core names call targets by.
#include <cstdint>

namespace VIntercomConfigUI {

// What the rule detail allows.
enum PriorityEditState : int
{
    PriorityStateView = 0,   // read only
    PriorityStateEdit = 1,   // an existing rule (the current rule index)
    PriorityStateAdd = 2     // a new rule
};

// Columns of the groups table ("tabLeftDev").
enum GroupColumn : int
{
    GroupColCheck = 0,
    GroupColName = 1,
    GroupColOperation = 2,
    GroupColumnCount = 3
};

// Columns of the candidate table ("tabSelectClient").
enum CandidateColumn : int
{
    CandidateColCheck = 0,   // carries the target id (RowIdRole)
    CandidateColName = 1,
    CandidateColumnCount = 2
};

// Columns of the chosen-target table ("tabSelectList").
enum SelectedColumn : int
{
    SelectedColName = 0,     // carries the target id (RowIdRole)
    SelectedColOperation = 1,
    SelectedColumnCount = 2
};

// Pixmap buttons (k of PixmapButtonRoleOf). The two tables share one click
// slot, so their buttons have distinct numbers.
enum PriorityButton : int
{
    GroupButtonModify = 0,
    GroupButtonDelete = 1,
    SelectedButtonUp = 2,
    SelectedButtonDown = 3,
    SelectedButtonDelete = 4
};

// The call target that is this client, in rules and table rows.
constexpr int64_t kClientTargetId = -2;
// The client-map entry of this client; its value is the client's target key.
constexpr int64_t kThisClientEntry = 1;

// Form sizes the code applies.
constexpr int kGroupCheckWidth = 40;
constexpr int kGroupNameWidth = 100;
constexpr int kCandidateCheckWidth = 40;
constexpr int kSelectedNameWidth = 200;
constexpr int kGroupNameMaxLength = 16;
constexpr int kButtonIconSide = 18;   // the left piece of the add / delete strips

} // namespace VIntercomConfigUI
