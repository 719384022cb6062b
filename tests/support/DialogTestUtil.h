#pragma once
// Small helpers shared by the dialog and page tests.
#include "corvmodel/CorvModelTypes.h"

#include <QString>

#include <cstdint>
#include <string>

class HostFixture;
class QObject;

namespace DialogTestUtil {

// Hides a shown tooltip and waits until it is gone (hiding takes a moment).
void ClearTip();
// The text of the tooltip shown now; empty when none is shown.
QString ShownTip();

// A priority rule that names the building (it keeps the building in use).
void AddPriorityRule(const std::string& building);

// Stops the one-second timers among the object's direct children, so that
// the test is the clock.
void StopSecondTimers(QObject* owner);

// Where a site's rooms go by the organization level: building "1" (levels
// 0 and 1) and its unit "1" (level 0) added; otherwise the park (id 1).
struct RoomParent
{
    int64_t building = -1;
    int64_t unit = -1;
    int64_t parent = 1;
    int type = CorvModel::EM_NODE_PARK;
};
RoomParent AddRoomParent(HostFixture& host, int level);

} // namespace DialogTestUtil
