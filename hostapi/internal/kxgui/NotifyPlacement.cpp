/*
 * Turns toast sizes and window rectangles into screen positions, keeping no state between calls.
 * The usable rectangle bounds both the count of toasts that fit and the corners. Corners are
 * stacked upwards from the bottom, and each toast finds its own right edge, so one column may be
 * ragged where an obstacle covers only part of its height.
 */
#include "kxgui/NotifyPlacement.h"

#include <algorithm>

namespace KxGUI {

QRect NotifyPlacement::Usable(const NotifyArea& area)
{
    QRect usable = area.window.intersected(area.screen);
    if (usable.isEmpty())
        usable = area.screen;
    return usable.adjusted(kMargin, kMargin, -kMargin, -kMargin);
}

int NotifyPlacement::Fitting(const NotifyArea& area, const QVector<QSize>& sizes)
{
    const int room = Usable(area).height();
    int used = 0;
    int fitting = 0;
    for (int i = sizes.size() - 1; i >= 0; --i) {
        // Spacing counts from the second toast on: with room 100 and heights of 40, used goes 40,
        // 88, 136, so two fit.
        used += sizes[i].height() + (fitting ? kSpacing : 0);
        if (used > room)
            break;
        ++fitting;
    }
    // The newest toast is shown even when it is taller than the window.
    return std::max(fitting, sizes.isEmpty() ? 0 : 1);
}

int NotifyPlacement::RightEdge(const NotifyArea& area, const QRect& usable, int top, const QSize& size)
{
    int right = usable.right();
    // Each move left may meet another obstacle; at most one move per obstacle.
    for (int pass = 0; pass <= area.obstacles.size(); ++pass) {
        const QRect toast(right - size.width() + 1, top, size.width(), size.height());
        auto hit = std::find_if(area.obstacles.begin(), area.obstacles.end(),
                                [&toast](const QRect& o) { return o.intersects(toast); });
        if (hit == area.obstacles.end())
            return right;
        // QRect::right() is the last pixel inside, hence the extra 1: an obstacle starting at 500
        // gives 483, leaving pixels 484 to 499 free.
        right = hit->left() - kMargin - 1;
        if (right - size.width() + 1 < usable.left())
            return usable.right();
    }
    return usable.right();
}

QVector<QPoint> NotifyPlacement::Place(const NotifyArea& area, const QVector<QSize>& sizes)
{
    const QRect usable = Usable(area);
    QVector<QPoint> corners;
    corners.reserve(sizes.size());
    int bottom = usable.bottom();
    for (const QSize& size : sizes) {
        const int top = bottom - size.height() + 1;
        const int right = RightEdge(area, usable, top, size);
        corners.append(QPoint(std::max(usable.left(), right - size.width() + 1), top));
        bottom = top - kSpacing - 1;
    }
    return corners;
}

} // namespace KxGUI
