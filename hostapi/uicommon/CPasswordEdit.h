#pragma once
#include "kxgui/KxLineEdit.h"

namespace UICommonMdl {

// Password field: echo mode Password, no context menu (no copy of the text).
class CPasswordEdit : public KxGUI::KxLineEdit
{
    Q_OBJECT
public:
    explicit CPasswordEdit(QWidget* parent = nullptr) : KxGUI::KxLineEdit(parent)
    {
        setEchoMode(QLineEdit::Password);
        setContextMenuPolicy(Qt::NoContextMenu);
        setAttribute(Qt::WA_InputMethodEnabled, false);
    }
};

} // namespace UICommonMdl
