/*
 * Replaces a combo box's drop-down with a container widget that the owner supplies, shown as a
 * popup window. The combo box sizes the container and places it below or above itself; with no
 * container set, showing and hiding fall back to QComboBox's own list. The container paints its
 * background and frame and signals when it is hidden.
 */
#include "kxgui/KxCustomComboBox.h"
#include "kxgui/KxComboBoxPopupContainer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace KxGUI {

KxComboBoxPopupContainer::KxComboBoxPopupContainer(QWidget* parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint)
{
    // Closing only hides the container, so it can be shown again.
    setAttribute(Qt::WA_DeleteOnClose, false);
}

KxComboBoxPopupContainer::~KxComboBoxPopupContainer() = default;

void KxComboBoxPopupContainer::mousePressEvent(QMouseEvent* e)
{
    // For a popup QWidget closes it when the press is outside.
    QWidget::mousePressEvent(e);
}

void KxComboBoxPopupContainer::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
}

void KxComboBoxPopupContainer::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    emit SignalPopupHidden();
}

void KxComboBoxPopupContainer::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    // Filling with the base colour would cover the transparency.
    if (testAttribute(Qt::WA_TranslucentBackground))
        return;
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Base));
    p.setPen(palette().color(QPalette::Mid));
    // A one-pixel pen draws the right and bottom edges one pixel past the rectangle's size, so a
    // 200-pixel width is drawn as 199 to stay inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

KxCustomComboBox::KxCustomComboBox(QWidget* parent)
    : QComboBox(parent)
{
}

KxCustomComboBox::~KxCustomComboBox() = default;

void KxCustomComboBox::SetPopupContainer(KxComboBoxPopupContainer* container)
{
    // The old container is hidden, not deleted; setting the same one again leaves it open.
    if (m_container && m_container != container)
        m_container->hide();
    m_container = container;
}

KxComboBoxPopupContainer* KxCustomComboBox::PopupContainer() const
{
    return m_container;
}

bool KxCustomComboBox::IsPopupShown() const
{
    return m_container ? m_container->isVisible() : false;
}

void KxCustomComboBox::SetAutoTooltip(const QString& text)
{
    m_autoTip = text;
    setToolTip(text);
}

void KxCustomComboBox::showPopup()
{
    if (!m_container) {
        QComboBox::showPopup();
        return;
    }
    // A fixed size set by the owner wins; otherwise as wide as the combo box
    // (or the container's own minimum) and as tall as it asks for.
    KxComboBoxPopupContainer* c = m_container;
    // A fixed width shows as equal minimum and maximum. Otherwise a 120-pixel combo box whose
    // container hints at 180 gives 180. A height that is not fixed is at least 200.
    const int w = c->minimumWidth() == c->maximumWidth() ? c->minimumWidth()
                                                         : std::max(width(), c->minimumSizeHint().width());
    const int h = c->minimumHeight() == c->maximumHeight() ? c->minimumHeight()
                                                           : std::max(c->sizeHint().height(), 200);
    const QSize size(w, h);
    QPoint pos = mapToGlobal(QPoint(0, height()));
    if (QScreen* screen = QGuiApplication::screenAt(pos)) {
        const QRect avail = screen->availableGeometry();
        // Moves above only when the popup overflows below and fits whole above. With the combo box
        // at y 900, 30 high, a 200-pixel popup and a screen ending at 1079, below would reach
        // 1130, so it goes to 700.
        if (pos.y() + size.height() > avail.bottom() && mapToGlobal(QPoint(0, 0)).y() - size.height() >= avail.top())
            pos.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // The max keeps the left edge visible when the popup is wider than the screen.
        if (pos.x() + size.width() > avail.right())
            pos.setX(std::max(avail.left(), avail.right() - size.width()));
    }
    m_container->resize(size);
    m_container->move(pos);
    m_container->show();
    m_container->raise();
    m_container->activateWindow();
}

void KxCustomComboBox::hidePopup()
{
    if (!m_container) {
        QComboBox::hidePopup();
        return;
    }
    m_container->hide();
}

} // namespace KxGUI
