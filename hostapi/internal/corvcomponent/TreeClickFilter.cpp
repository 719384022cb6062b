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
    if (watched != m_view->viewport())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        auto* e = static_cast<QMouseEvent*>(event);
        m_pressed = m_view->indexAt(e->pos());
        m_button = int(e->button());
    } else if (event->type() == QEvent::MouseButtonRelease) {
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
