#pragma once
#include "kxgui/KxComboBox.h"

// Skinned combo box of the host; showPopup/hidePopup stay overridable.
class QSkinCombox : public KxGUI::KxComboBox
{
    Q_OBJECT
public:
    explicit QSkinCombox(QWidget* parent = nullptr) : KxGUI::KxComboBox(parent) {}
};
