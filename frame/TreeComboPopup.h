#pragma once

class QEvent;
class QMouseEvent;
class QObject;
class QWidget;

namespace KxGUI {
class KxComboBoxPopupContainer;
class KxCustomComboBox;
}

namespace VIntercomConfigUI {

// What the module's tree combo boxes (organization picker, device picker) do
// alike with their popup.

// The height of a tree combo box's popup.
constexpr int kTreePopupHeight = 400;

// The combo box takes the popup as its drop-down: it watches the popup's
// events, names it "m_pPopTree", fixes its height, and is cleared.
void AdoptPopup(KxGUI::KxCustomComboBox* combo, KxGUI::KxComboBoxPopupContainer* popup,
                int height = kTreePopupHeight);

// For the combo box's event filter: a popup being shown becomes the active
// window. The event always goes on.
void ActivateShownPopup(const QObject* watched, const QEvent* event, QWidget* popup);

// For the popup (whose parent widget is the combo box): a press on the combo
// box closes the popup, and must not be replayed to the combo box, which
// would open it again at once. Call first thing in the popup's
// mousePressEvent.
void KeepPressFromReopening(QWidget* popup, const QMouseEvent* event);

} // namespace VIntercomConfigUI
