/*
 * Formats log lines, keeps the latest in memory and appends them to a file when a path is set. Log
 * drops lines below the threshold first, formats without a lock, then takes the mutex for both the
 * memory list and the file, so that lines from several threads do not mix.
 */
#include "zel/DPrintLog.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <cstdarg>
#include <cstdio>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zel {

namespace {
constexpr int kRecentLines = 2000;

// The log is the operator's: a file it creates is readable by its owner only.
bool OpenForAppend(QFile& out, const QString& path)
{
#ifdef Q_OS_UNIX
    // The mode counts only when this call creates the file; an existing file keeps its
    // permissions.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC,
                          S_IRUSR | S_IWUSR);
    if (fd < 0)
        return false;
    // With AutoCloseHandle the QFile closes the descriptor; if this open fails, it is still ours
    // to close.
    if (out.open(fd, QIODevice::Append | QIODevice::Text, QFileDevice::AutoCloseHandle))
        return true;
    ::close(fd);
    return false;
#else
    out.setFileName(path);
    return out.open(QIODevice::Append | QIODevice::Text);
#endif
}
} // namespace

DPrintLog* DPrintLog::instance()
{
    static DPrintLog log;
    return &log;
}

void DPrintLog::Log(const char* file, int line, const char* func, const char* tag, int level, const char* fmt, ...)
{
    if (!IsEnabled(level))
        return;
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Measuring uses up the argument list, hence the copy. "%d" with 42 needs 2, so the buffer
    // gets 3 bytes with the terminator.
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::vector<char> buffer(needed > 0 ? size_t(needed) + 1 : 1, '\0');
    if (needed > 0)
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    va_end(args);

    const QString message = QString::fromUtf8(buffer.data());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_recent.append(message);
    // With 2000 lines held, the next one pushes out the oldest.
    while (m_recent.size() > kRecentLines)
        m_recent.removeFirst();
    if (m_path.isEmpty())
        return;
    QFile out;
    if (!OpenForAppend(out, m_path))
        return;
    // Declared after the file, so it is destroyed first and flushes while the file is still open.
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    stream << QDateTime::currentDateTime().toString(Qt::ISODateWithMs) << " [" << level << "] "
           << file << ':' << line << ' ' << func << (tag && *tag ? " " : "") << (tag ? tag : "")
           << " - " << message << '\n';
}

void DPrintLog::SetThreshold(int level)
{
    // Relaxed order is enough, as the level guards no other data.
    m_threshold.store(level, std::memory_order_relaxed);
}

int DPrintLog::Threshold() const
{
    return m_threshold.load(std::memory_order_relaxed);
}

void DPrintLog::SetLogFile(const QString& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_path = path;
    // An older log, perhaps written before it was kept private, is tightened.
    if (!path.isEmpty() && QFile::exists(path))
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QStringList DPrintLog::RecentLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_recent;
}

bool DPrintLog::Contains(const QString& message) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Matches a whole message, not a part of one.
    return m_recent.contains(message);
}

void DPrintLog::ClearRecent()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_recent.clear();
}

} // namespace zel
