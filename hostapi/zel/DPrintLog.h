#pragma once
#include <QString>
#include <QStringList>
#include <atomic>
#include <mutex>
#include <string>

namespace zel {

// Levels of the host logger, least important first.
enum DPrintLogLevel : int
{
    DLOG_LEVEL_TRACE = 0,    // a line per widget event: dropped unless the threshold is lowered
    DLOG_LEVEL_DEBUG = 1,
    DLOG_LEVEL_NORMAL = 4,   // the modules' ordinary lines
};

// The host logger. Lines go to the host's log file (when one is set) and the
// last lines are kept in memory so that tests can read them back.
class DPrintLog
{
public:
    static DPrintLog* instance();

    // printf-style; %s arguments are UTF-8 char*.
    void Log(const char* file, int line, const char* func, const char* tag, int level, const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 7, 8)))
#endif
        ;

    // Lines below the threshold (DLOG_LEVEL_DEBUG at start) are dropped
    // before they are formatted, so a chatty caller costs a comparison.
    void SetThreshold(int level);
    int Threshold() const;
    bool IsEnabled(int level) const { return level >= m_threshold.load(std::memory_order_relaxed); }

    // The file is created readable by its owner only; an older one is
    // tightened to that.
    void SetLogFile(const QString& path);
    QStringList RecentLines() const;     // formatted messages only, oldest first
    bool Contains(const QString& message) const;
    void ClearRecent();

private:
    DPrintLog() = default;
    mutable std::mutex m_mutex;
    QString m_path;
    QStringList m_recent;
    std::atomic<int> m_threshold{DLOG_LEVEL_DEBUG};
};

} // namespace zel
