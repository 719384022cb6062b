#include "systemcommon/QModuleWaiting.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

QModuleWaiting::QModuleWaiting(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("QModuleWaiting");
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    m_timer = new QTimer(this);
    m_timer->setInterval(80);
    connect(m_timer, &QTimer::timeout, this, [this] {
        m_angle = (m_angle + 30) % 360;
        update();
    });
    if (parent)
        parent->installEventFilter(this);
    hide();
}

void QModuleWaiting::StartWaiting()
{
    m_waiting = true;
    fitParent();
    raise();
    show();
    m_timer->start();
}

void QModuleWaiting::StopWaiting()
{
    m_waiting = false;
    m_timer->stop();
    hide();
}

void QModuleWaiting::fitParent()
{
    if (parentWidget())
        setGeometry(parentWidget()->rect());
}

bool QModuleWaiting::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == parentWidget() && e->type() == QEvent::Resize && m_waiting)
        fitParent();
    return QWidget::eventFilter(watched, e);
}

void QModuleWaiting::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0, 0, 0, 60));
    const QPointF c = rect().center();
    for (int i = 0; i < 12; ++i) {
        QColor col(255, 255, 255);
        col.setAlpha(40 + (i * 215) / 11);
        p.save();
        p.translate(c);
        p.rotate(m_angle + i * 30);
        p.setPen(QPen(col, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 0), QPointF(18, 0));
        p.restore();
    }
}
