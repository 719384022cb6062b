#pragma once
// The host's plug-in interface: the plug-in object, its UI object, its widget
// objects and the resource managers the host hands over.
#include <QIcon>
#include <QObject>
#include <QString>
#include <QVariant>
#include <string>

class QWidget;

namespace KxPluginAPI {

// Rights name a plug-in reports unless it overrides GetRightName.
extern const std::string DEFAULT_RIGHT_NAME;     // "Default Right"
// Filler constants of the host header; plug-ins do not read them.
extern const QString DEFAULT_ZERO_TEXT;          // 128 x "0"
extern const std::string EMPTY_STRING;

// A service manager of the host, found by name.
class IAbstractResourceManager
{
public:
    virtual ~IAbstractResourceManager() = default;
    virtual std::string GetName() = 0;
};

class IPluginAPI
{
public:
    virtual ~IPluginAPI() = default;
    virtual std::string GetName() = 0;
};

class IAbstractWidget
{
public:
    virtual ~IAbstractWidget() = default;
    virtual std::string GetName() = 0;
    virtual QWidget* GetWidget() = 0;
    virtual QString GetModuleKey() = 0;
    virtual QIcon GetIcon() = 0;
    virtual QString GetTitle() = 0;
    virtual QString GetIconPath() = 0;
    virtual QString GetActiveIconPath() = 0;
    virtual QString GetText8() = 0;
    virtual QIcon GetIcon9() = 0;
    virtual QString GetText10() = 0;
    virtual QIcon GetIcon11() = 0;
    virtual QVariant GetData12() = 0;
    virtual bool QueryFlag13() = 0;
};

class IAbstractUI
{
public:
    virtual ~IAbstractUI() = default;
    virtual IAbstractWidget* GetWidget() = 0;
    virtual IAbstractWidget* FindWidget(const std::string& name) = 0;
};

class IClientUIPluginAPI : public IPluginAPI
{
public:
    virtual std::string GetRightName() { return DEFAULT_RIGHT_NAME; }
    virtual bool AddResourceManager(IAbstractResourceManager* manager) = 0;
    virtual bool QueryFlag4() = 0;
    virtual bool QueryFlag5() = 0;
    virtual void Notify6() = 0;
    virtual void CreateUI() = 0;
    virtual void DestroyUI() = 0;
    virtual IAbstractUI* GetUI() = 0;
};

} // namespace KxPluginAPI

#define KxPluginAPI_IClientUIPluginAPI_iid "com.KxPluginAPI.IClientUIPluginAPI(1.0)"
Q_DECLARE_INTERFACE(KxPluginAPI::IClientUIPluginAPI, KxPluginAPI_IClientUIPluginAPI_iid)
// The widget interface is cast by its class name; its id is that same name so
// that the cast answers nothing beyond it.
Q_DECLARE_INTERFACE(KxPluginAPI::IAbstractWidget, "KxPluginAPI::IAbstractWidget")
