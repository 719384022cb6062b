#include "kxgui/KxRoles.h"

#include <QtGlobal>

namespace {
// Types that host signals carry, registered once when the library loads so
// that queued connections and signal spies can hold them.
void registerKxTypes()
{
    qRegisterMetaType<KxGUI::struTreeViewData::KxItemDataRole>("KxGUI::struTreeViewData::KxItemDataRole");
    qRegisterMetaType<KxGUI::ItemPixmapValue>("KxGUI::ItemPixmapValue");
    qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
}
} // namespace
Q_CONSTRUCTOR_FUNCTION(registerKxTypes)
