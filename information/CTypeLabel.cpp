#include "CTypeLabel.h"

#include "kxgui/KxCheckBox.h"

#include <QLabel>
#include <QMouseEvent>

namespace VIntercomConfigUI {

namespace {
constexpr int kRowHeight = 20;
constexpr int kLabelX = 22;
const QRect kCheckBoxGeometry(0, 2, 18, 16);
} // namespace

CTypeLabel::CTypeLabel(const QString& text, QWidget* parent, int number) : QWidget(parent), m_number(number)
{
    setFocusPolicy(Qt::NoFocus);
    m_checkBox = new KxGUI::KxCheckBox(this);
    m_checkBox->setGeometry(kCheckBoxGeometry);
    m_checkBox->setFocusPolicy(Qt::NoFocus);
    m_label = new QLabel(text, this);
    m_label->adjustSize();
    m_label->setFixedHeight(kRowHeight);
    m_label->move(kLabelX, 0);
    connect(m_checkBox, &QAbstractButton::clicked, this, &CTypeLabel::OnCheckboxClicked);
}

QString CTypeLabel::GetText() const
{
    return m_label->text();
}

bool CTypeLabel::IsChecked() const
{
    return m_checkBox->isChecked();
}

void CTypeLabel::SetChecked(bool checked)
{
    m_checkBox->setChecked(checked);
}

void CTypeLabel::OnCheckboxClicked(bool bChecked)
{
    if (m_number == kUnnumbered)
        emit clicked(bChecked);
    else
        emit clicked(m_number, bChecked);
}

void CTypeLabel::mousePressEvent(QMouseEvent* event)
{
    if (!m_checkBox->geometry().contains(event->pos())) {
        m_checkBox->setChecked(!m_checkBox->isChecked());
        OnCheckboxClicked(m_checkBox->isChecked());
    }
    QWidget::mousePressEvent(event);
}

} // namespace VIntercomConfigUI
