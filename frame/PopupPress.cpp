/*
 * Asks the combo box's style which part lies under the press, and turns off the replay when that
 * part would open the popup.
 */
#include "PopupPress.h"

#include <QComboBox>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace VIntercomConfigUI {

void KeepPressFromReopening(QWidget* popup, const QMouseEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(popup->parentWidget());
    if (!combo)
        return;
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.currentText = combo->currentText();
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_ComboBoxArrow;
    const QStyle::SubControl hit = combo->style()->hitTestComplexControl(
        QStyle::CC_ComboBox, &opt, combo->mapFromGlobal(event->globalPos()), combo);
    // An editable combo box opens from its arrow alone, so a press in its text field is still
    // replayed.
    if ((combo->isEditable() && hit == QStyle::SC_ComboBoxArrow) || (!combo->isEditable() && hit != QStyle::SC_None))
        popup->setAttribute(Qt::WA_NoMouseReplay);
}

} // namespace VIntercomConfigUI
