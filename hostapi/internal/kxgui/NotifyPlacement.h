#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

namespace KxGUI {

// Where the host's toasts go, as plain geometry (global coordinates): a
// column in the bottom-right corner of the window they belong to, the
// oldest at the bottom and each newer one above it, inside the part of the
// window that is on its screen, and clear of the windows open over it (a
// floating frame with its OK and Cancel, a dialog): the column moves left of
// such a window, into the corner of the window that stays in view.
struct NotifyArea
{
    QRect window;               // the window's inside
    QRect screen;               // the available part of its screen
    QVector<QRect> obstacles;   // windows over it that no toast may cover
};

class NotifyPlacement
{
public:
    static constexpr int kMargin = 16;    // from the window's edges and from an obstacle
    static constexpr int kSpacing = 8;    // between two toasts

    // The rectangle toasts may use: the window on its screen, less the
    // margin (the screen alone when the window is off it).
    static QRect Usable(const NotifyArea& area);
    // How many of the newest toasts fit in the column, for toasts of these
    // sizes (oldest first); the older ones have to go.
    static int Fitting(const NotifyArea& area, const QVector<QSize>& sizes);
    // Top-left corners for toasts of these sizes, oldest first. Toasts that
    // do not fit (see Fitting) are placed as if the column went on upwards.
    static QVector<QPoint> Place(const NotifyArea& area, const QVector<QSize>& sizes);

private:
    // The right edge for a toast at [top, top + height): left of every
    // obstacle the column would meet; the usable right edge when it cannot
    // clear them all within the usable area.
    static int RightEdge(const NotifyArea& area, const QRect& usable, int top, const QSize& size);
};

} // namespace KxGUI
