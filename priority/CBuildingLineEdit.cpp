/*
 * Emits clicked() for left-button presses, before QLineEdit handles the press as usual.
 */
#include "CBuildingLineEdit.h"

#include <QMouseEvent>

namespace VIntercomConfigUI {

void CBuildingLineEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    QLineEdit::mousePressEvent(event);
}

} // namespace VIntercomConfigUI
