#pragma once
#include "kxgui/KxLineEdit.h"

namespace UICommonMdl {

// The common module's line edit (validator, placeholder, tooltip and length
// limit as QLineEdit, plus the host error hint).
class KxLineEditEx : public KxGUI::KxLineEdit
{
    Q_OBJECT
public:
    explicit KxLineEditEx(QWidget* parent = nullptr) : KxGUI::KxLineEdit(parent) {}
};

} // namespace UICommonMdl
