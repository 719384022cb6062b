/*
 * Creates toast labels, keeps them in one list in order of arrival, and positions them beside the
 * windows they belong to. Showing a toast lays the columns out at once; a toast that goes, or a
 * work window that changes, only schedules a pass through the event loop. Each pass groups the
 * list by anchor, measures the free area afresh and dismisses what no longer fits. An
 * application-wide event filter feeds this and is installed only while the list holds toasts.
 */
#include "kxgui/ToastColumn.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QTimer>

namespace KxGUI {

namespace {

const char* const kToastName = "KxMessageNotifyToast";

int Area(const QWidget* w)
{
    return w->width() * w->height();
}

// A window an operator works in: not a toast, a tooltip or a popup menu.
bool IsWorkWindow(const QWidget* w)
{
    if (!w->isWindow() || !w->isVisible() || ToastColumn::IsToast(w))
        return false;
    const Qt::WindowType type = w->windowType();
    return type != Qt::ToolTip && type != Qt::Popup && type != Qt::Desktop;
}

QRect InsideOf(const QWidget* w)
{
    // The client area without the title bar and frame, so toasts stay inside the window's
    // contents.
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

QRect ScreenOf(const QWidget* w)
{
    QScreen* screen = w ? w->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
}

QLabel* MakeToast(QWidget* anchor, const QString& title, const QString& text)
{
    // A child window of its anchor: above it, and gone with it.
    auto* toast = new QLabel(anchor, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    toast->setObjectName(kToastName);
    toast->setWindowTitle(title.isEmpty() ? text : title + QLatin1String(": ") + text);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->setAttribute(Qt::WA_ShowWithoutActivating);
    toast->setStyleSheet("QLabel{background:#333b45;color:#ffffff;padding:10px 16px;border-radius:4px;}");
    toast->setTextFormat(Qt::RichText);
    // The label renders rich text, so both strings are escaped or a "<" in a message would be read
    // as markup. The two-argument arg() fills both places in one go, which leaves a "%2" inside
    // the title untouched.
    toast->setText(title.isEmpty() ? text.toHtmlEscaped()
                                   : QString("<b>%1</b><br>%2").arg(title.toHtmlEscaped(), text.toHtmlEscaped()));
    // The layout reads size() before the toast is first shown, so the size has to be settled here.
    toast->adjustSize();
    return toast;
}

} // namespace

ToastColumn* ToastColumn::Instance()
{
    // The application object owns the column and deletes it; the QPointer then reads null, and a
    // later call builds a new one instead of returning a dangling pointer.
    static QPointer<ToastColumn> instance;
    if (!instance)
        instance = new ToastColumn(QCoreApplication::instance());
    return instance;
}

ToastColumn::ToastColumn(QObject* parent) : QObject(parent)
{
}

bool ToastColumn::IsToast(const QWidget* widget)
{
    return widget && widget->objectName() == QLatin1String(kToastName);
}

QWidget* ToastColumn::HostMainWindow()
{
    QWidget* best = nullptr;
    bool bestIsMain = false;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!IsWorkWindow(w) || w->windowType() != Qt::Window || w->parentWidget())
            continue;
        const bool isMain = qobject_cast<QMainWindow*>(w) != nullptr;
        // A main window beats a plain one whatever their areas; area decides only between two of
        // the same kind.
        if (!best || (isMain && !bestIsMain) || (isMain == bestIsMain && Area(w) > Area(best))) {
            best = w;
            bestIsMain = isMain;
        }
    }
    return best;
}

QWidget* ToastColumn::AnchorFor(QWidget* source)
{
    QWidget* window = source ? source->window() : nullptr;
    if (window && !IsToast(window))
        return window;
    return HostMainWindow();
}

NotifyArea ToastColumn::AreaOf(QWidget* anchor)
{
    NotifyArea area;
    area.screen = ScreenOf(anchor);
    area.window = anchor ? InsideOf(anchor) : area.screen;
    if (!anchor)
        return area;
    // Frames and dialogs open over the window: those whose owner lies in it.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w == anchor || !IsWorkWindow(w) || !w->parentWidget() || w->parentWidget()->window() != anchor)
            continue;
        // Obstacles count with their frames, since a title bar must stay uncovered too, and are
        // clipped to the window.
        const QRect over = w->frameGeometry().intersected(area.window);
        if (!over.isEmpty())
            area.obstacles.append(over);
    }
    return area;
}

void ToastColumn::Show(QWidget* source, const QString& title, const QString& text, int ms)
{
    QWidget* anchor = AnchorFor(source);
    QLabel* toast = MakeToast(anchor, title, text);
    m_toasts.append({toast, anchor});
    // Covers a toast deleted along with its anchor, without passing through Dismiss. The timer
    // below has the toast as its context, so it cannot fire after the toast is gone.
    connect(toast, &QObject::destroyed, this, [this, toast] { Forget(toast); });
    QTimer::singleShot(ms, toast, [this, toast] { Dismiss(toast); });
    Watch(true);
    // Placed before it is shown, so the toast does not appear elsewhere first and then jump.
    Layout();
    toast->show();
}

QList<QWidget*> ToastColumn::Toasts() const
{
    QList<QWidget*> toasts;
    for (const Toast& t : m_toasts)
        if (t.widget)
            toasts.append(t.widget);
    return toasts;
}

void ToastColumn::CloseAll()
{
    // Iterates over a copy: each delete emits destroyed, whose handler calls Forget and removes
    // entries from m_toasts.
    for (const Toast& t : QList<Toast>(m_toasts))
        if (t.widget)
            delete t.widget.data();
    m_toasts.clear();
    Watch(false);
}

void ToastColumn::Dismiss(QWidget* toast)
{
    // Leaves the list before closing, so no layout pass counts a toast that is on its way out. The
    // destroyed signal calls Forget again later, which then finds no entry for it.
    Forget(toast);
    toast->close();   // deleted on close
}

void ToastColumn::Forget(QWidget* toast)
{
    for (int i = m_toasts.size() - 1; i >= 0; --i)
        if (m_toasts[i].widget == toast || !m_toasts[i].widget)
            m_toasts.removeAt(i);
    if (m_toasts.isEmpty()) {
        Watch(false);
        return;
    }
    ScheduleLayout();
}

void ToastColumn::Watch(bool on)
{
    if (on == m_watching)
        return;
    m_watching = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool ToastColumn::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            // Toasts are left out because Layout moves them itself, and reacting to that would
            // schedule yet another pass.
            if (w->isWindow() && !IsToast(w))
                ScheduleLayout();
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ToastColumn::ScheduleLayout()
{
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QTimer::singleShot(0, this, [this] {
        // A burst of events shares one pass. The flag is cleared before the layout runs, so a
        // change made during it can still schedule the next.
        m_layoutPending = false;
        Layout();
    });
}

void ToastColumn::Layout()
{
    // Each window's toasts in the order they came; toasts without a window
    // (none was shown) share the screen.
    QList<QWidget*> anchors;
    QList<QList<QWidget*>> columns;
    for (const Toast& t : m_toasts) {
        if (!t.widget)
            continue;
        // Null is a valid key here: toasts without an anchor form one column of their own.
        QWidget* anchor = t.anchor.data();
        int i = anchors.indexOf(anchor);
        if (i < 0) {
            anchors.append(anchor);
            columns.append(QList<QWidget*>());
            i = anchors.size() - 1;
        }
        columns[i].append(t.widget);
    }
    // Columns are complete before any is laid out, because LayoutFor may dismiss toasts and so
    // change m_toasts.
    for (int i = 0; i < anchors.size(); ++i)
        LayoutFor(anchors[i], columns[i]);
}

void ToastColumn::LayoutFor(QWidget* anchor, const QList<QWidget*>& toasts)
{
    const NotifyArea area = AreaOf(anchor);
    QVector<QSize> sizes;
    for (QWidget* toast : toasts)
        sizes.append(toast->size());
    // The oldest make room for the newest when the column is full.
    const int first = toasts.size() - NotifyPlacement::Fitting(area, sizes);
    // With five toasts and room for three, first is 2 and indexes 0 and 1 go.
    for (int i = 0; i < first; ++i)
        Dismiss(toasts[i]);
    const QList<QWidget*> kept = toasts.mid(first);
    const QVector<QPoint> corners = NotifyPlacement::Place(area, sizes.mid(first));
    for (int i = 0; i < kept.size(); ++i)
        kept[i]->move(corners[i]);
}

} // namespace KxGUI
