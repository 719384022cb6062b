#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QString>

// Why reading a workbook stopped: the first failure wins. "Too large" is a
// bound passed (WorkbookLimits) or memory running out; anything else is
// damage.
class WorkbookReadFailure
{
public:
    // Both answer false, for `return failure.Damaged(...);`.
    bool Damaged(const QString& why) { return Set(why, false); }
    bool TooLarge(const QString& why) { return Set(why, true); }

    bool Failed() const { return !m_why.isEmpty(); }
    bool IsTooLarge() const { return m_tooLarge; }
    QString Why() const { return m_why; }
    void Clear()
    {
        m_why.clear();
        m_tooLarge = false;
    }

private:
    bool Set(const QString& why, bool tooLarge)
    {
        if (m_why.isEmpty()) {
            m_why = why;
            m_tooLarge = tooLarge;
        }
        return false;
    }

    QString m_why;
    bool m_tooLarge = false;
};
