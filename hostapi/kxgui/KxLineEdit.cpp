/*
 * Marks a line edit as faulty with a red frame and a floating label. showErrorHint stores the
 * state, and placeHint decides from it and the edit's visibility whether and where the label
 * appears. The show, move and resize handlers call placeHint again, since the label is a separate
 * window that no layout moves.
 */
#include "kxgui/KxLineEdit.h"

#include <QLabel>
#include <QPainter>

namespace KxGUI {

KxLineEdit::KxLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
}

KxLineEdit::KxLineEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent)
{
}

KxLineEdit::~KxLineEdit()
{
    // The label has no parent that would delete it.
    delete m_hintLabel;
}

void KxLineEdit::showErrorHint(bool show, QString text, int pos)
{
    m_hintShown = show;
    m_hintText = show ? text : QString();
    m_hintPos = pos;
    setProperty("errorHint", show);
    // With an empty text the red frame is still drawn, but no label appears.
    if (show && !m_hintText.isEmpty()) {
        if (!m_hintLabel) {
            // A frameless tool window so that the hint is not clipped by the
            // edit's parent layout.
            m_hintLabel = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
            m_hintLabel->setObjectName("KxLineEditErrorHint");
            m_hintLabel->setAttribute(Qt::WA_ShowWithoutActivating);
            m_hintLabel->setStyleSheet("QLabel{color:#e02020;background:#fff4f4;border:1px solid #e02020;padding:2px;}");
        }
        m_hintLabel->setText(m_hintText);
        m_hintLabel->adjustSize();
        placeHint();
    } else if (m_hintLabel) {
        m_hintLabel->hide();
    }
    update();
}

void KxLineEdit::placeHint()
{
    if (!m_hintLabel)
        return;
    if (!m_hintShown || m_hintText.isEmpty() || !isVisible()) {
        m_hintLabel->hide();
        return;
    }
    const QSize hs = m_hintLabel->sizeHint();
    QPoint p;
    // Offsets are relative to the edit. For an edit of 100 by 24 and a label of 60 by 20, above
    // gives (0, -22), below (0, 26), left (-64, 2) and right (104, 2). Unknown positions count as
    // right.
    switch (m_hintPos) {
    case HintAbove: p = mapToGlobal(QPoint(0, -hs.height() - 2)); break;
    case HintBelow: p = mapToGlobal(QPoint(0, height() + 2)); break;
    case HintLeft: p = mapToGlobal(QPoint(-hs.width() - 4, (height() - hs.height()) / 2)); break;
    default: p = mapToGlobal(QPoint(width() + 4, (height() - hs.height()) / 2)); break;
    }
    m_hintLabel->move(p);
    m_hintLabel->show();
}

void KxLineEdit::paintEvent(QPaintEvent* e)
{
    QLineEdit::paintEvent(e);
    if (!m_hintShown)
        return;
    QPainter p(this);
    p.setPen(QColor(0xe0, 0x20, 0x20));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void KxLineEdit::showEvent(QShowEvent* e)
{
    QLineEdit::showEvent(e);
    // A hint requested while the edit was hidden appears now.
    placeHint();
}

void KxLineEdit::hideEvent(QHideEvent* e)
{
    QLineEdit::hideEvent(e);
    // Only the label goes; the stored state stays for the next showEvent.
    if (m_hintLabel)
        m_hintLabel->hide();
}

void KxLineEdit::moveEvent(QMoveEvent* e)
{
    QLineEdit::moveEvent(e);
    if (m_hintShown)
        placeHint();
}

void KxLineEdit::resizeEvent(QResizeEvent* e)
{
    QLineEdit::resizeEvent(e);
    if (m_hintShown)
        placeHint();
}

} // namespace KxGUI
