/*
 * Finds out what a widget shows by rendering it into a paint device that keeps text and drops all
 * other drawing. Of does the rendering, Within filters its runs by area, and TextIn joins the
 * filtered runs into one string. Each call renders afresh, so the answer reflects the widget at
 * that moment. HoverTip works apart from this and asks the live view for its tooltip.
 */
#include "PaintedText.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QToolTip>
#include <QTransform>
#include <QWidget>

#include <algorithm>

namespace PaintedText {

namespace {

// Records the text items painted on it; everything else is dropped.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming all features keeps QPainter from emulating missing ones, which could turn text into
    // paths that this engine drops.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override
    {
        // The state carries a valid transform only when this flag is set, so the last one is kept
        // for the text items that follow.
        if (state.state() & QPaintEngine::DirtyTransform)
            m_transform = state.transform();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawEllipse(const QRectF&) override {}
    void drawPoints(const QPointF*, int) override {}
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
    void drawTextItem(const QPointF& origin, const QTextItem& item) override
    {
        // The origin lies on the baseline, so the top is found by going up by the ascent. With y
        // 20, ascent 12 and descent 4 the box runs from 8 to 24, before the transform maps it into
        // the widget.
        const QRectF laidOut(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        m_runs.append({item.text(), m_transform.mapRect(laidOut)});
    }
    Type type() const override { return QPaintEngine::User; }

    QList<Run> m_runs;

private:
    QTransform m_transform;
};

// Borrows size and resolution from the widget, so fonts measure as they do there. The widget must
// outlive the device, which holds a bare pointer to it.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(const QWidget* like) : m_like(like) {}
    QPaintEngine* paintEngine() const override { return &m_engine; }
    QList<Run> Runs() const { return m_engine.m_runs; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_like->width();
        case PdmHeight: return m_like->height();
        case PdmWidthMM: return m_like->widthMM();
        case PdmHeightMM: return m_like->heightMM();
        case PdmNumColors: return INT_MAX;
        case PdmDepth: return 32;
        case PdmDpiX: return m_like->logicalDpiX();
        case PdmDpiY: return m_like->logicalDpiY();
        case PdmPhysicalDpiX: return m_like->physicalDpiX();
        case PdmPhysicalDpiY: return m_like->physicalDpiY();
        // A ratio of 1 keeps the recorded rectangles in logical pixels; the scaled metric below
        // states the same ratio in fixed point.
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget* m_like;
    // Mutable because paintEngine() is const but has to hand out a pointer that can be written
    // through.
    mutable RecordingEngine m_engine;
};

} // namespace

QList<Run> Of(QWidget* widget)
{
    RecordingDevice device(widget);
    // The empty region stands for the whole widget.
    widget->render(&device, QPoint(), QRegion(), QWidget::DrawChildren);
    return device.Runs();
}

QList<Run> Within(QWidget* widget, const QRect& area)
{
    QList<Run> runs;
    for (const Run& run : Of(widget))
        if (run.rect.intersects(area))
            runs.append(run);
    return runs;
}

QString TextIn(QWidget* widget, const QRect& area)
{
    QList<Run> runs = Within(widget, area);
    // Orders by left edge alone, so an area spanning several lines of text would mix their runs.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.rect.left() < b.rect.left(); });
    QString text;
    for (const Run& run : qAsConst(runs))
        text += run.text;
    return text;
}

QString HoverTip(QAbstractItemView* view, const QModelIndex& index)
{
    QToolTip::hideText();
    // Has to come before visualRect, whose result shifts with the scroll position.
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QApplication::sendEvent(view->viewport(), &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

} // namespace PaintedText
