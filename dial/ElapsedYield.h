#pragma once
#include <QtGlobal>

#include <functional>

namespace VIntercomConfigUI {

// When a long loop on the GUI thread lets events run: once a stretch of
// work has taken the interval, whatever the load (a count of rows would
// take longer on a busy machine).
class ElapsedYield
{
public:
    // The clock (milliseconds, monotonic); tests set one they move by hand.
    using Clock = std::function<qint64()>;

    explicit ElapsedYield(qint64 intervalMs);
    // True, and a new stretch starts, once the interval has passed.
    bool Due();

    // An empty clock brings the steady clock back.
    static void SetClock(Clock clock);

private:
    static qint64 Now();
    qint64 m_intervalMs;
    qint64 m_start;
};

} // namespace VIntercomConfigUI
