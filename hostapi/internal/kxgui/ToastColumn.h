#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include "kxgui/NotifyPlacement.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace KxGUI {

// The toasts on screen (GUI thread only). Each belongs to a window: the one
// of the widget that raised it, or the host's main window; never the
// application's active window, which may be none or another program's.
// NotifyPlacement lays each window's toasts out when one comes or goes, and
// again, while any is shown, when a window of the application shows, hides,
// moves or changes size (a frame opened over the corner pushes them aside).
class ToastColumn : public QObject
{
    Q_OBJECT
public:
    static ToastColumn* Instance();

    // Shows a toast over `source`'s window (the host's main window when null)
    // for `ms` milliseconds.
    void Show(QWidget* source, const QString& title, const QString& text, int ms);
    QList<QWidget*> Toasts() const;   // the ones shown now, oldest first
    void CloseAll();

    // The window notifications of `source` belong to; null when the
    // application shows no window at all.
    static QWidget* AnchorFor(QWidget* source);
    // The host's main window: the visible main window (the largest, when
    // several), else the largest visible plain window.
    static QWidget* HostMainWindow();
    // The anchor's inside, its screen and the windows open over it.
    static NotifyArea AreaOf(QWidget* anchor);
    static bool IsToast(const QWidget* widget);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ToastColumn(QObject* parent);
    struct Toast
    {
        QPointer<QWidget> widget;
        QPointer<QWidget> anchor;
    };
    void Dismiss(QWidget* toast);   // closes it; the others close up
    void Forget(QWidget* toast);
    void ScheduleLayout();
    void Layout();
    void LayoutFor(QWidget* anchor, const QList<QWidget*>& toasts);
    void Watch(bool on);

    QList<Toast> m_toasts;
    bool m_watching = false;
    bool m_layoutPending = false;
};

} // namespace KxGUI
