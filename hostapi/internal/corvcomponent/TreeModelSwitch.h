#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QAbstractItemView>
#include <QObject>

namespace CorvComponent {

// Points a tree control's view at another model (`current` is the control's
// own member): the old model's connections to the control go, and a model
// deleted before the control leaves the view empty. true when the control now
// shows a new, non-null model, for the caller to connect to.
template <class Model>
bool SwitchTreeModel(QObject* control, QAbstractItemView* view, Model*& current, Model* next)
{
    if (current == next)
        return false;
    if (current)
        QObject::disconnect(current, nullptr, control, nullptr);
    current = next;
    view->setModel(next);
    if (!next)
        return false;
    QObject::connect(next, &QObject::destroyed, control, [&current, view, next] {
        if (current != next)
            return;
        current = nullptr;
        view->setModel(nullptr);
    });
    return true;
}

} // namespace CorvComponent
