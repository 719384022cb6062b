#pragma once

class QMouseEvent;
class QWidget;

namespace VIntercomConfigUI {

// For the popup of a tree combo box (the popup's parent widget is the combo
// box): a press on the combo box closes the popup, and must not be replayed
// to the combo box, which would open it again at once. Call first thing in
// the popup's mousePressEvent.
void KeepPressFromReopening(QWidget* popup, const QMouseEvent* event);

} // namespace VIntercomConfigUI
