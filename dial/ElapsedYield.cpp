/*
 * Measures stretches of work against a clock and reports when the interval has passed, using a
 * replaceable clock or else one steady timer shared by all instances.
 */
#include "ElapsedYield.h"

#include <QElapsedTimer>

namespace VIntercomConfigUI {

namespace {

ElapsedYield::Clock& TestClock()
{
    static ElapsedYield::Clock clock;
    return clock;
}

} // namespace

ElapsedYield::ElapsedYield(qint64 intervalMs) : m_intervalMs(intervalMs), m_start(Now()) {}

bool ElapsedYield::Due()
{
    const qint64 now = Now();
    if (now - m_start < m_intervalMs)
        return false;
    // Counts from now, not from the missed deadline, so one long stretch yields once.
    m_start = now;
    return true;
}

void ElapsedYield::SetClock(Clock clock)
{
    TestClock() = std::move(clock);
}

qint64 ElapsedYield::Now()
{
    if (TestClock())
        return TestClock()();
    static const QElapsedTimer steady = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return steady.elapsed();
}

} // namespace VIntercomConfigUI
