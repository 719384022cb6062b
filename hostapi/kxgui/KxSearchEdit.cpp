#include "kxgui/KxSearchEdit.h"

#include <QAction>
#include <QPainter>

namespace KxGUI {

namespace {
QIcon magnifier()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x80, 0x86, 0x8c), 1.6));
    p.drawEllipse(QRectF(2, 2, 8.5, 8.5));
    p.drawLine(QPointF(9.5, 9.5), QPointF(14, 14));
    return QIcon(pm);
}
} // namespace

KxSearchEdit::KxSearchEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setPlaceholderText(tr("Search"));
    setClearButtonEnabled(false);
    m_search = addAction(magnifier(), QLineEdit::TrailingPosition);
    m_search->setObjectName("KxSearchEditAction");
    m_search->setToolTip(tr("Search"));
    connect(m_search, &QAction::triggered, this, &KxSearchEdit::TriggerSearch);
    connect(this, &QLineEdit::returnPressed, this, &KxSearchEdit::TriggerSearch);
}

void KxSearchEdit::ClearTextContent()
{
    clear();
}

void KxSearchEdit::TriggerSearch()
{
    QString keyword = text();
    emit SignalSearchBtnClicked(keyword);
}

} // namespace KxGUI
