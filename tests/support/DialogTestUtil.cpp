/*
 * Prepares host data and quiets tooltips and timers for widget tests; the helpers are independent
 * and keep no state of their own.
 */
#include "DialogTestUtil.h"

#include "HostFixture.h"

#include "videointercom/CVideoIntercomServerCore.h"

#include <QTimer>
#include <QToolTip>
#include <QtTest>

namespace DialogTestUtil {

void ClearTip()
{
    QToolTip::hideText();
    // At most 100 waits of 10 ms, about a second, so a tip that stays visible cannot hang the
    // test.
    for (int i = 0; i < 100 && QToolTip::isVisible(); ++i)
        QTest::qWait(10);
}

QString ShownTip()
{
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void AddPriorityRule(const std::string& building)
{
    ZrSdk::tagOPERATE_KMU_RULE_INFO rule;
    rule.name = "rule-" + building;
    rule.operate = ZrSdk::EM_KMU_RULE_ADD;
    rule.buildings = {building};
    ZrSdk::CVideoIntercomServerCore::Instance(0)->OperateKmuRule(rule);
}

void StopSecondTimers(QObject* owner)
{
    // Timers are picked by their interval alone; those of deeper descendants keep running.
    for (QTimer* timer : owner->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->interval() == 1000)
            timer->stop();
}

RoomParent AddRoomParent(HostFixture& host, int level)
{
    RoomParent where;
    where.building = host.AddBuilding("1");
    // Level 0 passes both conditions, so the unit replaces the building as parent. Level 2 passes
    // neither and keeps the park defaults, although building "1" was added.
    if (level <= 1) {
        where.parent = where.building;
        where.type = CorvModel::EM_NODE_BUILDING;
    }
    if (level == 0) {
        where.unit = host.AddUnit(where.building, "1");
        where.parent = where.unit;
        where.type = CorvModel::EM_NODE_UNIT;
    }
    return where;
}

} // namespace DialogTestUtil
