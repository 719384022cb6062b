#include "WidgetDriver.h"

#include "kxgui/KxComboBoxPopupContainer.h"
#include "kxgui/KxCustomComboBox.h"
#include "kxgui/KxCustomDialog.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxTableView.h"
#include "uicommon/CFloatDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QStandardItem>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <memory>

namespace WidgetDriver {

bool ClickPixmapButton(KxGUI::KxTableView* view, const QModelIndex& index, int k)
{
    if (!view || !index.isValid())
        return false;
    view->scrollTo(index);
    const QRect r = view->PixmapButtonRect(index, k);
    if (r.isEmpty())
        return false;
    QTest::mouseMove(view->viewport(), r.center());
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    return true;
}

bool ClickPixmapButton(KxGUI::KxTableView* view, int row, int column, int k)
{
    if (!view || !view->model())
        return false;
    return ClickPixmapButton(view, view->model()->index(row, column), k);
}

bool ClickRowCheckBox(KxGUI::KxTableView* view, int row)
{
    if (!view || !view->model())
        return false;
    const QModelIndex index = view->model()->index(row, 0);
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    QStyleOptionViewItem opt;
    opt.initFrom(view->viewport());
    opt.rect = view->visualRect(index);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, view);
    const QPoint p = box.isValid() ? box.center() : opt.rect.topLeft() + QPoint(8, opt.rect.height() / 2);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    return true;
}

bool ClickHeaderCheckBox(KxGUI::KxHeaderView* header)
{
    if (!header)
        return false;
    const QRect r = header->CheckBoxRect();
    if (r.isEmpty())
        return false;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
    return true;
}

bool ClickHeaderCheckBox(KxGUI::KxTableView* view)
{
    return view && ClickHeaderCheckBox(view->KxHeader());
}

namespace {
bool clickIt(QAbstractButton* b)
{
    if (!b || !b->isEnabled())
        return false;
    if (b->isVisible())
        QTest::mouseClick(b, Qt::LeftButton);
    else
        b->click();   // a dialog that is never shown on its own still answers
    return true;
}
} // namespace

bool PressOk(KxGUI::KxCustomDialog* dialog)
{
    return dialog && clickIt(dialog->Button(KxGUI::KxCustomDialog::Ok));
}

bool PressCancel(KxGUI::KxCustomDialog* dialog)
{
    return dialog && clickIt(dialog->Button(KxGUI::KxCustomDialog::Cancel));
}

bool PressFloatClose(UICommonMdl::CFloatDialog* frame)
{
    return frame && clickIt(frame->CloseButton());
}

bool ClickButton(QWidget* root, const QString& objectName)
{
    if (!root)
        return false;
    auto* b = root->findChild<QAbstractButton*>(objectName);
    return clickIt(b);
}

void TypeInto(QWidget* edit, const QString& text, bool clearFirst)
{
    if (!edit)
        return;
    edit->setFocus(Qt::OtherFocusReason);
    if (clearFirst) {
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
    }
    // QTest::keyClicks takes Latin-1 characters only: the others go as key
    // events that carry just their text, as an input method sends them.
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(edit, QString(c));
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(edit, &press);
        QApplication::sendEvent(edit, &release);
    }
}

QString LastToolTipText()
{
    return QToolTip::text();
}

void ClearToolTip()
{
    QToolTip::hideText();
}

QWidget* ActiveModal()
{
    return QApplication::activeModalWidget();
}

bool RunInModal(const std::function<void()>& open, const std::function<void(QWidget*)>& body,
                std::function<bool(QWidget*)> accept)
{
    bool ran = false;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (ran || !modal || (accept && !accept(modal)))
            return;
        ran = true;
        watcher.stop();
        body(modal);
    });
    watcher.start();
    open();
    watcher.stop();
    return ran;
}

std::shared_ptr<bool> WhenModal(std::function<void(QWidget*)> action, int timeoutMs,
                                std::function<bool(QWidget*)> accept)
{
    auto ran = std::make_shared<bool>(false);
    auto* timer = new QTimer(qApp);
    timer->setInterval(10);
    auto deadline = std::make_shared<int>(timeoutMs / 10 + 1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, action, ran, deadline, accept] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && (!accept || accept(modal))) {
            timer->stop();
            timer->deleteLater();
            *ran = true;
            action(modal);
            return;
        }
        if (--*deadline <= 0) {
            timer->stop();
            timer->deleteLater();
            qWarning("WidgetDriver::WhenModal: no modal widget appeared");
        }
    });
    timer->start();
    return ran;
}

bool OpenAndPressArrowAgain(KxGUI::KxCustomComboBox* combo)
{
    QStyleOptionComboBox opt;
    opt.initFrom(combo);
    opt.subControls = QStyle::SC_All;
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo);
    const QPoint arrowCenter = arrow.isValid() ? arrow.center() : QPoint(combo->width() - 8, combo->height() / 2);
    QWidget* window = combo->window();
    if (!QTest::qWaitForWindowExposed(window))
        return false;
    QTest::mouseClick(combo, Qt::LeftButton, Qt::NoModifier, arrowCenter);
    if (!QTest::qWaitFor([combo] { return combo->IsPopupShown(); }) ||
        !QTest::qWaitForWindowExposed(combo->PopupContainer()))
        return false;
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, combo->mapTo(window, arrowCenter));
    return QTest::qWaitFor([combo] { return !combo->IsPopupShown(); });
}

bool ClickItem(QAbstractItemView* view, const QModelIndex& index, Qt::MouseButton button)
{
    view->scrollTo(index);
    const QRect r = view->visualRect(index);
    if (r.isEmpty())
        return false;
    QTest::mouseClick(view->viewport(), button, Qt::NoModifier, r.center());
    return true;
}

bool ClickInComboPopup(KxGUI::KxCustomComboBox* combo, QAbstractItemView* view, QStandardItem* item,
                       Qt::MouseButton button)
{
    if (!item)
        return false;
    if (!combo->IsPopupShown())
        combo->showPopup();
    if (!QTest::qWaitForWindowExposed(combo->PopupContainer()))
        return false;
    return ClickItem(view, item->index(), button);
}

bool ShowPage(QWidget* page, const QSize& size)
{
    page->resize(size);
    page->show();
    const bool exposed = QTest::qWaitForWindowExposed(page);
    QApplication::processEvents();
    return exposed;
}

} // namespace WidgetDriver
