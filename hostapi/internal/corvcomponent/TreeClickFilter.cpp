#include "corvcomponent/TreeClickFilter.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>

namespace CorvComponent {

TreeClickFilter::TreeClickFilter(QAbstractItemView* view) : QObject(view), m_view(view)
{
    view->viewport()->installEventFilter(this);
}

bool TreeClickFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Presses and releases only: the viewport also reports events while the
    // view around it is being destroyed, when the view must not be touched.
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease)
        return false;
    if (watched != m_view->viewport())
        return false;
    if (type == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        m_pressed = m_view->indexAt(e->pos());
        m_button = int(e->button());
    } else {
        auto* e = static_cast<QMouseEvent*>(event);
        const QPersistentModelIndex index = m_view->indexAt(e->pos());
        const bool click = index.isValid() && index == m_pressed && int(e->button()) == m_button;
        m_pressed = QPersistentModelIndex();
        if (click)
            emit Clicked(index, m_button);
    }
    return false;
}

} // namespace CorvComponent
