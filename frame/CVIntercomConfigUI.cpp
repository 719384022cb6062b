/*
 * Builds the module's widget object on the first GetWidget call and hands the same one back
 * afterwards. FindWidget searches only what already exists, so it yields null until GetWidget has
 * run. The destructor and an explicit DestroyWidgets share one teardown path.
 */
#include "CVIntercomConfigUI.h"

#include "CVIntercomConfigWidget.h"

namespace VIntercomConfigUI {

CVIntercomConfigUI::CVIntercomConfigUI(ResourceManagerList* resourceManagers) : m_resourceManagers(resourceManagers)
{
}

CVIntercomConfigUI::~CVIntercomConfigUI()
{
    DestroyWidgets();
}

KxPluginAPI::IAbstractWidget* CVIntercomConfigUI::GetWidget()
{
    if (m_widgets.isEmpty())
        m_widgets.append(new CVIntercomConfigWidget(m_resourceManagers, nullptr));
    return m_widgets.first();
}

KxPluginAPI::IAbstractWidget* CVIntercomConfigUI::FindWidget(const std::string& name)
{
    for (CVIntercomConfigWidget* widget : m_widgets) {
        if (widget->GetName() == name)
            return widget;
    }
    return nullptr;
}

void CVIntercomConfigUI::DestroyWidgets()
{
    // The member list is emptied before the deletes, so a FindWidget call made during teardown
    // can't return a half-destroyed widget.
    const QList<CVIntercomConfigWidget*> widgets = m_widgets;
    m_widgets.clear();
    for (CVIntercomConfigWidget* widget : widgets) {
        widget->PrepareDestroy();
        delete widget;
    }
}

} // namespace VIntercomConfigUI
