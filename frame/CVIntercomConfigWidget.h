#pragma once
#include "PluginApiTable.h"
#include "pluginapi/KxPluginAPI.h"

#include <QObject>
#include <QPointer>

namespace VIntercomConfigUI {

class VIntercomConfigCenterWidget;

// The widget object: describes the module page to the host and builds the
// main page on demand.
class CVIntercomConfigWidget : public QObject, public KxPluginAPI::IAbstractWidget
{
    Q_OBJECT
    Q_INTERFACES(KxPluginAPI::IAbstractWidget)

public:
    CVIntercomConfigWidget(ResourceManagerList* resourceManagers, QObject* parent = nullptr);
    ~CVIntercomConfigWidget() override;

    std::string GetName() override;
    QWidget* GetWidget() override;
    QString GetModuleKey() override;
    QIcon GetIcon() override;
    QString GetTitle() override;
    QString GetIconPath() override;
    QString GetActiveIconPath() override;
    QString GetText8() override;
    QIcon GetIcon9() override;
    QString GetText10() override;
    QIcon GetIcon11() override;
    QVariant GetData12() override;
    bool QueryFlag13() override;

    void PrepareDestroy();
    VIntercomConfigCenterWidget* CenterWidget() const;   // null when no main page lives

private:
    ResourceManagerList* m_resourceManagers;                // the plug-in's, shared
    QPointer<VIntercomConfigCenterWidget> m_centerWidget;   // the host may delete it first
};

} // namespace VIntercomConfigUI
