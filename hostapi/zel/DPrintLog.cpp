#include "zel/DPrintLog.h"

#include <QDateTime>
#include <QFile>
#include <QTextStream>
#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zel {

namespace {
constexpr int kRecentLines = 2000;
}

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
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::vector<char> buffer(needed > 0 ? size_t(needed) + 1 : 1, '\0');
    if (needed > 0)
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
    va_end(args);

    const QString message = QString::fromUtf8(buffer.data());
    std::lock_guard<std::mutex> lock(m_mutex);
    m_recent.append(message);
    while (m_recent.size() > kRecentLines)
        m_recent.removeFirst();
    if (m_path.isEmpty())
        return;
    QFile out(m_path);
    if (!out.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    stream << QDateTime::currentDateTime().toString(Qt::ISODateWithMs) << " [" << level << "] "
           << file << ':' << line << ' ' << func << (tag && *tag ? " " : "") << (tag ? tag : "")
           << " - " << message << '\n';
}

void DPrintLog::SetThreshold(int level)
{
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
}

QStringList DPrintLog::RecentLines() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_recent;
}

bool DPrintLog::Contains(const QString& message) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_recent.contains(message);
}

void DPrintLog::ClearRecent()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_recent.clear();
}

} // namespace zel
