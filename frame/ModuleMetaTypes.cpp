#include "ModuleMetaTypes.h"

#include "corvmodel/CorvModelTypes.h"
#include "kxgui/KxRoles.h"

#include <QMetaType>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace VIntercomConfigUI {

void RegisterModuleMetaTypes()
{
    static std::once_flag once;
    std::call_once(once, [] {
        qRegisterMetaType<int64_t>("int64_t");
        qRegisterMetaType<std::string>("std::string");
        qRegisterMetaType<CorvModel::VIDevNumInfo>("VIDevNumInfo");
        qRegisterMetaType<std::vector<CorvModel::VIDevNumInfo>>("std::vector<CorvModel::VIDevNumInfo>");
        qRegisterMetaType<KxGUI::ItemPixmapValue>("KxGUI::ItemPixmapValue");
        qRegisterMetaType<KxGUI::struTreeViewData::KxItemDataRole>("KxGUI::struTreeViewData::KxItemDataRole");
        qRegisterMetaType<Qt::CheckState>("Qt::CheckState");
    });
}

} // namespace VIntercomConfigUI
