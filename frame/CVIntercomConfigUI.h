#pragma once
#include "PluginApiTable.h"
#include "pluginapi/KxPluginAPI.h"

#include <QList>

namespace VIntercomConfigUI {

class CVIntercomConfigWidget;

// The UI object: creates the one widget object and finds it by name.
class CVIntercomConfigUI : public KxPluginAPI::IAbstractUI
{
public:
    explicit CVIntercomConfigUI(ResourceManagerList* resourceManagers);
    ~CVIntercomConfigUI() override;

    KxPluginAPI::IAbstractWidget* GetWidget() override;
    KxPluginAPI::IAbstractWidget* FindWidget(const std::string& name) override;

    // Prepares and deletes every widget object (with its main page).
    void DestroyWidgets();
    int WidgetCount() const { return m_widgets.size(); }

private:
    QList<CVIntercomConfigWidget*> m_widgets;       // owned, at most one
    ResourceManagerList* m_resourceManagers;        // the plug-in's, shared
};

} // namespace VIntercomConfigUI
