#include "uicommon/CFloatDialog.h"
#include "kxgui/KxAnimation.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace UICommonMdl {

void CFloatDialog::SetAnimationDuration(int ms)
{
    KxGUI::SetAnimationDuration(ms);
}

int CFloatDialog::GetAnimationDuration()
{
    return KxGUI::AnimationDuration();
}

CFloatDialog::CFloatDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName("CFloatDialog");
    setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(1, 0, 0, 0);
    root->setSpacing(0);

    auto* titleBar = new QWidget(this);
    titleBar->setObjectName("CFloatDialogTitleBar");
    titleBar->setFixedHeight(40);
    auto* tl = new QHBoxLayout(titleBar);
    tl->setContentsMargins(16, 0, 8, 0);
    m_title = new QLabel(titleBar);
    m_title->setObjectName("CFloatDialogTitle");
    QFont f = m_title->font();
    f.setBold(true);
    m_title->setFont(f);
    tl->addWidget(m_title, 1);
    m_btnClose = new QPushButton(titleBar);
    m_btnClose->setObjectName("CFloatDialogCloseButton");
    m_btnClose->setFixedSize(24, 24);
    m_btnClose->setFlat(true);
    m_btnClose->setFocusPolicy(Qt::NoFocus);
    m_btnClose->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_btnClose->setToolTip(tr("Close"));
    tl->addWidget(m_btnClose);
    connect(m_btnClose, &QPushButton::clicked, this, &CFloatDialog::SignalBtnCloseClicked);
    root->addWidget(titleBar);

    m_central = new QWidget(this);   // no object name: the form set up on it names it
    root->addWidget(m_central, 1);
}

CFloatDialog::~CFloatDialog()
{
    ++m_generation;   // pending zero-length finishes must not reach a dead frame
    if (m_anim)
        m_anim->stop();
}

void CFloatDialog::SetFixWidth(int width)
{
    setFixedWidth(width);
}

void CFloatDialog::SetCentralWidgetStyle(const QString& styleSheet)
{
    m_central->setStyleSheet(styleSheet);
}

void CFloatDialog::SetTitle(const QString& title)
{
    m_title->setText(title);
    setWindowTitle(title);
}

QString CFloatDialog::GetTitle() const
{
    return m_title->text();
}

bool CFloatDialog::IsAnimating() const
{
    return m_anim && m_anim->state() == QAbstractAnimation::Running;
}

QRect CFloatDialog::targetGeometry() const
{
    const int w = minimumWidth() == maximumWidth() ? minimumWidth() : std::max(sizeHint().width(), 300);
    if (QWidget* p = parentWidget()) {
        const QPoint topLeft = p->mapToGlobal(QPoint(0, 0));
        const int h = std::max(p->height(), minimumSizeHint().height());
        return QRect(topLeft.x() + std::max(0, p->width() - w), topLeft.y(), w, h);
    }
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 800);
    return QRect(screen.right() - w + 1, screen.top(), w, screen.height());
}

void CFloatDialog::AnimaShow(bool show)
{
    if (m_anim) {
        m_anim->stop();
        m_anim->deleteLater();
        m_anim = nullptr;
    }
    const int duration = KxGUI::AnimationDuration();
    const int generation = ++m_generation;

    if (show) {
        const QRect target = targetGeometry();
        const QRect start = target.translated(target.width() / 3, 0);
        m_shown = true;
        if (duration <= 0) {
            setGeometry(target);
            setWindowOpacity(1.0);
            QDialog::show();
            raise();
            activateWindow();
            QTimer::singleShot(0, this, [this, generation] {
                if (generation == m_generation)
                    finishSlide(true);
            });
            return;
        }
        setGeometry(start);
        setWindowOpacity(0.0);
        QDialog::show();
        raise();
        activateWindow();
        auto* group = new QParallelAnimationGroup(this);
        auto* pos = new QPropertyAnimation(this, "pos", group);
        pos->setDuration(duration);
        pos->setStartValue(start.topLeft());
        pos->setEndValue(target.topLeft());
        pos->setEasingCurve(QEasingCurve::OutCubic);
        auto* fade = new QPropertyAnimation(this, "windowOpacity", group);
        fade->setDuration(duration);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        group->addAnimation(pos);
        group->addAnimation(fade);
        m_anim = group;
        connect(group, &QAbstractAnimation::finished, this, [this, generation] {
            if (generation == m_generation)
                finishSlide(true);
        });
        group->start();
        return;
    }

    m_shown = false;
    if (!isVisible() || duration <= 0) {
        QTimer::singleShot(0, this, [this, generation] {
            if (generation == m_generation)
                finishSlide(false);
        });
        return;
    }
    const QRect from = geometry();
    auto* group = new QParallelAnimationGroup(this);
    auto* pos = new QPropertyAnimation(this, "pos", group);
    pos->setDuration(duration);
    pos->setStartValue(from.topLeft());
    pos->setEndValue(from.topLeft() + QPoint(from.width() / 3, 0));
    pos->setEasingCurve(QEasingCurve::InCubic);
    auto* fade = new QPropertyAnimation(this, "windowOpacity", group);
    fade->setDuration(duration);
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    group->addAnimation(pos);
    group->addAnimation(fade);
    m_anim = group;
    connect(group, &QAbstractAnimation::finished, this, [this, generation] {
        if (generation == m_generation)
            finishSlide(false);
    });
    group->start();
}

void CFloatDialog::finishSlide(bool shown)
{
    if (m_anim) {
        m_anim->deleteLater();
        m_anim = nullptr;
    }
    if (!shown && !m_inExec && isVisible()) {
        // Nobody waits for accept()/reject(): just put the frame away.
        QDialog::hide();
        setWindowOpacity(1.0);
    }
    emit SignalAnimationFinished();
}

int CFloatDialog::exec()
{
    m_inExec = true;
    QPointer<CFloatDialog> guard(this);
    setWindowOpacity(windowOpacity());
    const int r = QDialog::exec();
    if (guard) {
        m_inExec = false;
        m_shown = false;
        setWindowOpacity(1.0);
    }
    return r;
}

void CFloatDialog::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        emit SignalBtnCloseClicked();
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CFloatDialog::paintEvent(QPaintEvent* e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, 0, 0, height() - 1);
}

} // namespace UICommonMdl
