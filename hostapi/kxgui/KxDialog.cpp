/*
 * Builds a frameless window from a title bar and a stretching central widget, and moves, outlines
 * and closes it without help from the window system. Mouse events that reach the dialog over the
 * title bar drag it. Closing goes through done(), which either finishes at once or runs an opacity
 * animation whose end calls the base class; m_fade tells whether such a fade is running.
 */
#include "kxgui/KxDialog.h"
#include "kxgui/KxAnimation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStyle>

namespace KxGUI {

namespace {
int g_animationMs = 200;
}

void SetAnimationDuration(int ms)
{
    // Negative durations become 0, which done() treats as no animation.
    g_animationMs = ms < 0 ? 0 : ms;
}

int AnimationDuration()
{
    return g_animationMs;
}

KxDialog::KxDialog(QWidget* parent, int flags)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_flags(flags)
{
    m_root = new QVBoxLayout(this);
    // The one-pixel margin keeps the children off the border that paintEvent draws.
    m_root->setContentsMargins(1, 1, 1, 1);
    m_root->setSpacing(0);

    m_titleBar = new QWidget(this);
    m_titleBar->setObjectName("KxDialogTitleBar");
    m_titleBar->setFixedHeight(32);
    auto* tl = new QHBoxLayout(m_titleBar);
    tl->setContentsMargins(12, 0, 6, 0);
    m_title = new QLabel(m_titleBar);
    m_title->setObjectName("KxDialogTitle");
    tl->addWidget(m_title, 1);
    m_btnClose = new QPushButton(m_titleBar);
    m_btnClose->setObjectName("KxDialogCloseButton");
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setFlat(true);
    m_btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_btnClose->setToolTip(tr("Close"));
    tl->addWidget(m_btnClose);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
    m_root->addWidget(m_titleBar);

    m_central = new QWidget(this);   // no object name: forms set up on it name it
    m_root->addWidget(m_central, 1);
}

KxDialog::~KxDialog() = default;

void KxDialog::SetTitle(const QString& title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

QString KxDialog::GetTitle() const
{
    return m_title->text();
}

void KxDialog::SetCloseAnimaEnable(bool enable)
{
    m_closeAnima = enable;
}

// accept() and reject() both arrive here. During a fade the dialog stays visible and exec() keeps
// running, because only QDialog::done hides it and emits the result signals. If reject() follows
// accept() within the fade, the dialog ends once, as rejected.
void KxDialog::done(int r)
{
    if (m_fade) {
        // Already fading out: the last result wins.
        setResult(r);
        return;
    }
    if (!m_closeAnima || !isVisible() || AnimationDuration() <= 0) {
        QDialog::done(r);
        return;
    }
    setResult(r);
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);
    m_fade = fade;
    fade->setDuration(AnimationDuration());
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, [this, fade] {
        const int result = this->result();
        // The animation is still emitting its signal here, so it must not be deleted directly.
        fade->deleteLater();
        m_fade = nullptr;
        QDialog::done(result);
        // Restored after hiding, otherwise the next show would be fully transparent.
        setWindowOpacity(1.0);
    });
    fade->start();
}

void KxDialog::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_titleBar->geometry().contains(e->pos())) {
        m_dragging = true;
        // With the frame at (100, 50) and a press at (130, 60) the offset is (30, 10); moving the
        // mouse to (200, 100) puts the frame at (170, 90).
        m_dragOffset = e->globalPos() - frameGeometry().topLeft();
        e->accept();
        return;
    }
    QDialog::mousePressEvent(e);
}

void KxDialog::mouseMoveEvent(QMouseEvent* e)
{
    if (m_dragging) {
        move(e->globalPos() - m_dragOffset);
        e->accept();
        return;
    }
    QDialog::mouseMoveEvent(e);
}

void KxDialog::mouseReleaseEvent(QMouseEvent* e)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(e);
}

void KxDialog::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    // Thin border: the window has no frame of its own.
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace KxGUI
