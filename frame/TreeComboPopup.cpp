/*
 * Connects a tree combo box with its popup: AdoptPopup sets the pair up once, ActivateShownPopup
 * serves the combo box's event filter, and KeepPressFromReopening serves the popup's mouse press.
 */
#include "TreeComboPopup.h"

#include "kxgui/KxComboBoxPopupContainer.h"
#include "kxgui/KxCustomComboBox.h"

#include <QComboBox>
#include <QEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace VIntercomConfigUI {

void AdoptPopup(KxGUI::KxCustomComboBox* combo, KxGUI::KxComboBoxPopupContainer* popup, int height)
{
    popup->installEventFilter(combo);
    popup->setObjectName(QStringLiteral("m_pPopTree"));
    popup->setFixedHeight(height);
    combo->SetPopupContainer(popup);
    combo->clear();
}

void ActivateShownPopup(const QObject* watched, const QEvent* event, QWidget* popup)
{
    // Compares the object itself, so Show events of other objects under the same filter activate
    // nothing.
    if (popup && watched == popup && event->type() == QEvent::Show)
        popup->activateWindow();
}

void KeepPressFromReopening(QWidget* popup, const QMouseEvent* event)
{
    auto* combo = qobject_cast<QComboBox*>(popup->parentWidget());
    if (!combo)
        return;
    QStyleOptionComboBox opt;
    // initFrom fills just the general widget part, such as rectangle and state; the combo box
    // fields are set by hand, as QComboBox::initStyleOption is protected.
    opt.initFrom(combo);
    opt.editable = combo->isEditable();
    opt.currentText = combo->currentText();
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_ComboBoxArrow;
    const QStyle::SubControl hit = combo->style()->hitTestComplexControl(
        QStyle::CC_ComboBox, &opt, combo->mapFromGlobal(event->globalPos()), combo);
    if ((combo->isEditable() && hit == QStyle::SC_ComboBoxArrow) || (!combo->isEditable() && hit != QStyle::SC_None))
        popup->setAttribute(Qt::WA_NoMouseReplay);
}

} // namespace VIntercomConfigUI
