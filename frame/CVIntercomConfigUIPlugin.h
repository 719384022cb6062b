#pragma once
#include "PluginApiTable.h"
#include "pluginapi/KxPluginAPI.h"

#include <QObject>

namespace VIntercomConfigUI {

class CVIntercomConfigUI;

// The plug-in object the host gets from qt_plugin_instance. It collects the
// host's resource managers and creates and destroys the UI object.
class CVIntercomConfigUIPlugin : public QObject, public KxPluginAPI::IClientUIPluginAPI
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QStyleFactoryInterface" FILE "VIntercomConfigUI.json")
    Q_INTERFACES(KxPluginAPI::IClientUIPluginAPI)

public:
    CVIntercomConfigUIPlugin();
    ~CVIntercomConfigUIPlugin() override;

    std::string GetName() override;
    bool AddResourceManager(KxPluginAPI::IAbstractResourceManager* manager) override;
    bool QueryFlag4() override;
    bool QueryFlag5() override;
    void Notify6() override;
    void CreateUI() override;
    void DestroyUI() override;
    KxPluginAPI::IAbstractUI* GetUI() override;

    const ResourceManagerList* ResourceManagers() const { return m_resourceManagers; }

private:
    ResourceManagerList* m_resourceManagers;   // owned; null after DestroyUI
    CVIntercomConfigUI* m_ui = nullptr;        // owned
};

} // namespace VIntercomConfigUI
