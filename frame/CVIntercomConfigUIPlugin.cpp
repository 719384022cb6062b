/*
 * Ties the host's plug-in calls to the UI object. Resource managers go into one heap-allocated
 * list, CreateUI passes the pointer to that list on to the UI object, and DestroyUI takes down
 * both.
 */
#include "CVIntercomConfigUIPlugin.h"

#include "CVIntercomConfigUI.h"

namespace VIntercomConfigUI {

CVIntercomConfigUIPlugin::CVIntercomConfigUIPlugin() : QObject(nullptr), m_resourceManagers(new ResourceManagerList)
{
}

CVIntercomConfigUIPlugin::~CVIntercomConfigUIPlugin()
{
    // The UI object is torn down by DestroyUI alone.
    delete m_resourceManagers;
    m_resourceManagers = nullptr;
}

std::string CVIntercomConfigUIPlugin::GetName()
{
    return "VIntercomConfigUI";
}

bool CVIntercomConfigUIPlugin::AddResourceManager(KxPluginAPI::IAbstractResourceManager* manager)
{
    return AddUniqueResourceManager(m_resourceManagers, manager);
}

bool CVIntercomConfigUIPlugin::QueryFlag4()
{
    return true;
}

bool CVIntercomConfigUIPlugin::QueryFlag5()
{
    return true;
}

void CVIntercomConfigUIPlugin::Notify6()
{
}

void CVIntercomConfigUIPlugin::CreateUI()
{
    // A repeated call keeps the existing object.
    if (!m_ui)
        m_ui = new CVIntercomConfigUI(m_resourceManagers);
}

void CVIntercomConfigUIPlugin::DestroyUI()
{
    // The UI object and its widgets hold a bare pointer to the list, so they go first. Nulling
    // both members turns a second call, and the delete in the destructor, into a no-op.
    if (m_ui) {
        m_ui->DestroyWidgets();
        delete m_ui;
        m_ui = nullptr;
    }
    if (m_resourceManagers) {
        delete m_resourceManagers;
        m_resourceManagers = nullptr;
    }
}

KxPluginAPI::IAbstractUI* CVIntercomConfigUIPlugin::GetUI()
{
    return m_ui;
}

} // namespace VIntercomConfigUI
