#pragma once
#include <QModelIndex>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QAbstractItemView;
class QStandardItem;
class QWidget;
namespace KxGUI {
class KxCustomComboBox;
class KxTableView;
class KxHeaderView;
class KxCustomDialog;
}
namespace UICommonMdl {
class CFloatDialog;
}

// Drives the host widgets the way an operator does: real mouse clicks and
// key presses through QTest.
namespace WidgetDriver {

// Clicks pixmap button k of a cell (an index of the view's model). Scrolls
// the cell into view first. False when the cell has no button k.
bool ClickPixmapButton(KxGUI::KxTableView* view, const QModelIndex& index, int k);
bool ClickPixmapButton(KxGUI::KxTableView* view, int row, int column, int k);

// Clicks the column-0 check box of a row (at the check indicator).
bool ClickRowCheckBox(KxGUI::KxTableView* view, int row);

// Clicks the header's section-0 check box. False when it has none.
bool ClickHeaderCheckBox(KxGUI::KxHeaderView* header);
bool ClickHeaderCheckBox(KxGUI::KxTableView* view);

// Clicks the OK / Cancel button of a custom dialog.
bool PressOk(KxGUI::KxCustomDialog* dialog);
bool PressCancel(KxGUI::KxCustomDialog* dialog);
// Clicks the title-bar close button of a floating frame.
bool PressFloatClose(UICommonMdl::CFloatDialog* frame);

// Clicks the push button (or any QAbstractButton) with that object name
// below root. False when there is none or it is disabled.
bool ClickButton(QWidget* root, const QString& objectName);

// Focuses the edit and types text (validators apply), characters of any
// script included. clearFirst selects all and deletes first.
void TypeInto(QWidget* edit, const QString& text, bool clearFirst = true);

// Text of the tooltip currently shown (empty when none).
QString LastToolTipText();
// Hides any shown tooltip, so the next check sees only new ones.
void ClearToolTip();

// Runs action(modal) once a modal widget is active, polling from the event
// loop for up to timeoutMs. Call right before the code that opens the modal
// dialog. The returned flag tells afterwards whether the action ran.
// With a predicate, waits for an active modal widget it accepts (for a
// message box opened over an already modal frame, for example).
std::shared_ptr<bool> WhenModal(std::function<void(QWidget* modal)> action, int timeoutMs = 5000,
                                std::function<bool(QWidget*)> accept = {});

// Same, for the first active modal widget of class T.
template <class T>
std::shared_ptr<bool> WhenModalOf(std::function<void(T*)> action, int timeoutMs = 5000)
{
    return WhenModal([action](QWidget* w) { action(qobject_cast<T*>(w)); }, timeoutMs,
                     [](QWidget* w) { return qobject_cast<T*>(w) != nullptr; });
}

// Runs `open` (which opens a modal dialog and returns once it is closed)
// with `body` run inside the dialog's loop, on the first active modal widget
// that `accept` takes (any, without it). The watcher ends with `open`, so
// nothing acts on a later dialog. Answers whether `body` ran.
bool RunInModal(const std::function<void()>& open, const std::function<void(QWidget* modal)>& body,
                std::function<bool(QWidget*)> accept = {});

// The widget that is currently the active modal one, or null.
QWidget* ActiveModal();

// Opens a custom combo box's popup with a click on its arrow, then presses
// the arrow again through the window system, as a real press that the open
// popup takes (the offscreen platform never replays such a press to the
// combo box, so callers check the popup's Qt::WA_NoMouseReplay). The combo
// box's window must be shown. False when the popup did not open, or did not
// close after the second press.
bool OpenAndPressArrowAgain(KxGUI::KxCustomComboBox* combo);

// Clicks the item of the view at `index` with the button (scrolled into
// view first). False when the item has no visible rectangle.
bool ClickItem(QAbstractItemView* view, const QModelIndex& index, Qt::MouseButton button = Qt::LeftButton);

// Opens a custom combo box's popup (when closed) and clicks the item of the
// tree view inside it. False without an item or when it cannot be clicked.
bool ClickInComboPopup(KxGUI::KxCustomComboBox* combo, QAbstractItemView* view, QStandardItem* item,
                       Qt::MouseButton button = Qt::LeftButton);

// Resizes and shows a page as the host would, waits until it is exposed and
// lets the queued work of its construction run. False when it was not exposed.
bool ShowPage(QWidget* page, const QSize& size);

} // namespace WidgetDriver
