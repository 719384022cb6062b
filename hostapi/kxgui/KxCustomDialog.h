#pragma once
#include "kxgui/KxDialog.h"

#include <QMap>

class QHBoxLayout;
class QPushButton;

namespace KxGUI {

// Host dialog with standard buttons under the central widget.
// OK and Cancel only emit SignalOkButtonClicked / SignalCancelButtonClicked;
// they never close the dialog: the owner decides (accept(), reject(), close()).
// The title-bar close button rejects.
// Button object names: "kxDialogOkButton", "kxDialogCancelButton".
class KxCustomDialog : public KxDialog
{
    Q_OBJECT
public:
    enum StandardButton
    {
        NoButton = 0,
        Ok = 0x00000400,
        Cancel = 0x00400000
    };
    Q_DECLARE_FLAGS(StandardButtons, StandardButton)

    explicit KxCustomDialog(int buttons = NoButton, QWidget* parent = nullptr, int flags = 0);
    KxCustomDialog(StandardButtons buttons, QWidget* parent, int flags = 0);
    ~KxCustomDialog() override;

    // Puts a widget into the central widget (below what is already there).
    void AddCentralWidget(QWidget* widget);
    void SetButtonText(int button, const QString& text);
    QPushButton* Button(int button) const { return m_buttons.value(button, nullptr); }
    int StandardButtonsValue() const { return m_buttonFlags; }

signals:
    void SignalOkButtonClicked();
    void SignalCancelButtonClicked();

private:
    void buildButtons(int buttons);

    int m_buttonFlags = 0;
    QWidget* m_buttonBar = nullptr;
    QMap<int, QPushButton*> m_buttons;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(KxCustomDialog::StandardButtons)

} // namespace KxGUI
