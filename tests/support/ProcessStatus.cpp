/*
 * Takes the first status line that starts with the key: "VmRSS:" on "VmRSS:  1234 kB" gives 1234.
 */
#include "ProcessStatus.h"

#include <QByteArray>
#include <QFile>

long ProcessStatusKb(const char* key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}
