#pragma once
#include <QString>
#include <QStringList>
#include <mutex>
#include <string>

namespace zel {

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

    void SetLogFile(const QString& path);
    QStringList RecentLines() const;     // formatted messages only, oldest first
    bool Contains(const QString& message) const;
    void ClearRecent();

private:
    DPrintLog() = default;
    mutable std::mutex m_mutex;
    QString m_path;
    QStringList m_recent;
};

} // namespace zel
