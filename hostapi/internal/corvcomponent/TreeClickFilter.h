#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QObject>
#include <QPersistentModelIndex>

class QAbstractItemView;

namespace CorvComponent {

// Reports clicks of every mouse button on the items of a view (the view's
// own clicked() reports the left one only): a press and a release of the
// same button on the same item, with the model index and the button.
class TreeClickFilter : public QObject
{
    Q_OBJECT
public:
    explicit TreeClickFilter(QAbstractItemView* view);

signals:
    void Clicked(const QModelIndex& index, int button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractItemView* m_view = nullptr;
    QPersistentModelIndex m_pressed;
    int m_button = 0;
};

} // namespace CorvComponent
