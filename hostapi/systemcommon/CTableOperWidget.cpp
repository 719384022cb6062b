/*
 * Centres its items by keeping them between two equal stretches in a horizontal layout.
 */
#include "systemcommon/CTableOperWidget.h"

#include <QHBoxLayout>

CTableOperWidget::CTableOperWidget(QWidget* parent)
    : QWidget(parent)
{
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);
    m_layout->addStretch(1);
    m_layout->addStretch(1);
}

void CTableOperWidget::AddItem(QWidget* item)
{
    if (!item)
        return;
    // The last layout entry is the right stretch, so inserting before it keeps the items in call
    // order.
    m_layout->insertWidget(m_layout->count() - 1, item);
    item->show();
}

int CTableOperWidget::ItemCount() const
{
    // The two stretches count as layout entries too.
    return m_layout->count() - 2;
}
