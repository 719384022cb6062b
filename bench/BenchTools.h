#pragma once
// Measuring helpers shared by the benchmarks.
#include <QApplication>
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace Bench {

// Milliseconds that f takes.
inline double Ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// A "Vm...:" figure of /proc/self/status in KiB; -1 when unknown.
inline long StatusKb(const char* key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

// One figure beside its reference: what, size ("rooms=10000"), both values, ratio.
inline void Line(const char* what, const char* sizeName, int size, double value, double reference,
                 const char* unit = "ms")
{
    std::printf("%-36s %s=%-7d page=%10.1f %s  reference=%10.1f %s  ratio=%6.2f\n", what, sizeName, size, value, unit,
                reference, unit, reference > 0 ? value / reference : 0.0);
    std::fflush(stdout);
}

// The reference of a header tick: the check state of column 0 of every row
// of a plain model, item by item.
inline void SetAllChecks(QStandardItemModel& model, Qt::CheckState state)
{
    for (int r = 0; r < model.rowCount(); ++r)
        model.item(r, 0)->setCheckState(state);
}

// The longest time the event loop did not turn while `work` ran: a timer of
// interval 0 beats at every turn.
inline qint64 LongestStretchWithoutEvents(const std::function<void()>& work)
{
    QElapsedTimer clock;
    qint64 lastBeat = 0, longest = 0;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - lastBeat);
        lastBeat = now;
    });
    beat.start();
    clock.start();
    work();
    return std::max(longest, clock.elapsed() - lastBeat);
}

// Before the application is made: the offscreen platform unless another is set.
inline void OffscreenByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// Qt's own start-up (fonts, style, the platform's first window) happens once
// per process, in whichever widget is shown first: a plain table window takes
// it before the first measured page.
inline void WarmUpQt()
{
    QWidget window;
    auto* view = new QTableView(&window);
    QStandardItemModel model(3, 3);
    view->setModel(&model);
    window.setStyleSheet("QTableView { border: none; }");
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
}

} // namespace Bench
