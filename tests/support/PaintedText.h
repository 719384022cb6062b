#pragma once
#include <QList>
#include <QModelIndex>
#include <QRectF>
#include <QString>

class QAbstractItemView;
class QWidget;

// What an operator can read of a widget: the texts it paints, each with the
// rectangle its run takes as laid out (before any clip: a text cut at a
// clip edge still reaches past it), and the tooltip of a table cell.
namespace PaintedText {

struct Run
{
    QString text;
    QRectF rect;   // in the widget's coordinates
};

// Renders the widget (and its children) once through a recording paint
// device of the widget's resolution and answers every text run painted.
QList<Run> Of(QWidget* widget);
// The runs whose rectangle meets `area`.
QList<Run> Within(QWidget* widget, const QRect& area);
// Their texts joined, left to right: what the operator reads there.
QString TextIn(QWidget* widget, const QRect& area);

// Sends the view's viewport the help event of a mouse resting on the
// cell's centre and answers the tooltip then shown (empty when none). The
// cell is scrolled into view first.
QString HoverTip(QAbstractItemView* view, const QModelIndex& index);

} // namespace PaintedText
