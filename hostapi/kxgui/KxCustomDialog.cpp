/*
 * Adds an optional row with OK and Cancel at the bottom of a KxDialog and lets callers fill the
 * area above it. Both constructors end in buildButtons, which makes the row and records its
 * buttons in a map that later lookups and text changes read.
 */
#include "kxgui/KxCustomDialog.h"
#include "kxgui/KxPushButton.h"
#include "kxgui/KxSubPushButton.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QVBoxLayout>

namespace KxGUI {

KxCustomDialog::KxCustomDialog(int buttons, QWidget* parent, int flags)
    : KxDialog(parent, flags)
{
    buildButtons(buttons);
}

KxCustomDialog::KxCustomDialog(StandardButtons buttons, QWidget* parent, int flags)
    : KxDialog(parent, flags)
{
    buildButtons(int(buttons));
}

KxCustomDialog::~KxCustomDialog() = default;

void KxCustomDialog::buildButtons(int buttons)
{
    m_buttonFlags = buttons;
    // Without OK or Cancel no bar is made, yet m_buttonFlags keeps the value as passed.
    if (!(buttons & (Ok | Cancel)))
        return;
    m_buttonBar = new QWidget(this);
    m_buttonBar->setObjectName("kxDialogButtonBar");
    auto* bl = new QHBoxLayout(m_buttonBar);
    bl->setContentsMargins(12, 8, 12, 10);
    bl->addStretch(1);
    if (buttons & Ok) {
        auto* ok = new KxPushButton(tr("OK"), m_buttonBar);
        ok->setObjectName("kxDialogOkButton");
        ok->setMinimumSize(80, 26);
        // Push buttons in a QDialog are auto-default, which would let Enter in an input field
        // click this one.
        ok->setAutoDefault(false);
        bl->addWidget(ok);
        m_buttons.insert(Ok, ok);
        connect(ok, &QPushButton::clicked, this, &KxCustomDialog::SignalOkButtonClicked);
    }
    if (buttons & Cancel) {
        auto* cancel = new KxSubPushButton(tr("Cancel"), m_buttonBar);
        cancel->setObjectName("kxDialogCancelButton");
        cancel->setMinimumSize(80, 26);
        cancel->setAutoDefault(false);
        bl->addWidget(cancel);
        m_buttons.insert(Cancel, cancel);
        connect(cancel, &QPushButton::clicked, this, &KxCustomDialog::SignalCancelButtonClicked);
    }
    RootLayout()->addWidget(m_buttonBar);
}

void KxCustomDialog::AddCentralWidget(QWidget* widget)
{
    if (!widget)
        return;
    QWidget* central = GetCentralWidget();
    QLayout* layout = central->layout();
    // A widget can hold only one layout, so one that setupUi already installed is reused.
    if (!layout) {
        layout = new QVBoxLayout(central);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(widget);
    // A child added to a visible parent stays hidden until shown. Before addWidget gives it a
    // parent, show() would open a parentless widget as its own window.
    widget->show();
}

void KxCustomDialog::SetButtonText(int button, const QString& text)
{
    // A button that was not requested is absent from the map, and the call does nothing.
    if (QPushButton* b = m_buttons.value(button, nullptr))
        b->setText(text);
}

} // namespace KxGUI
