#pragma once
#include "kxgui/KxComboBox.h"

#include <QPointer>

namespace KxGUI {

class KxComboBoxPopupContainer;

// Combo box whose drop-down is a caller-supplied container widget instead of
// the item list. showPopup shows the container right under the combo box (at
// least as wide as it), hidePopup hides it; the container stays owned by
// whoever created it.
class KxCustomComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit KxCustomComboBox(QWidget* parent = nullptr);
    ~KxCustomComboBox() override;

    void SetPopupContainer(KxComboBoxPopupContainer* container);
    KxComboBoxPopupContainer* PopupContainer() const;
    bool IsPopupShown() const;

    // Tooltip that follows the shown text.
    void SetAutoTooltip(const QString& text);
    QString AutoTooltip() const { return m_autoTip; }

    void showPopup() override;
    void hidePopup() override;

private:
    QPointer<KxComboBoxPopupContainer> m_container;
    QString m_autoTip;
};

} // namespace KxGUI
