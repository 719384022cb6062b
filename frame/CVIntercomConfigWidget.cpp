/*
 * Describes the module page to the host and builds the main page the first time it is asked for.
 * The page sits behind a guarded pointer that turns null if the host deletes it, in which case the
 * next GetWidget builds a new one. On teardown CVIntercomConfigUI calls PrepareDestroy and then
 * deletes this object, which in turn deletes a page that is still alive.
 */
#include "CVIntercomConfigWidget.h"

#include "VIntercomConfigCenterWidget.h"

namespace VIntercomConfigUI {

CVIntercomConfigWidget::CVIntercomConfigWidget(ResourceManagerList* resourceManagers, QObject* parent)
    : QObject(parent), m_resourceManagers(resourceManagers)
{
    FillPluginApiTable(m_resourceManagers, g_pluginApiTable);
}

CVIntercomConfigWidget::~CVIntercomConfigWidget()
{
    // Null here if the page was never built or has already been deleted by a parent widget, so it
    // can't be deleted twice.
    if (m_centerWidget)
        delete m_centerWidget.data();
}

std::string CVIntercomConfigWidget::GetName()
{
    // CVIntercomConfigUI::FindWidget compares its argument with this text exactly, case included.
    return QStringLiteral("VIntercomConfigUI").toUtf8().toStdString();
}

QWidget* CVIntercomConfigWidget::GetWidget()
{
    if (!m_centerWidget) {
        // The pages copy services in their constructors: give them the ones
        // the host offers now.
        FillPluginApiTable(m_resourceManagers, g_pluginApiTable);
        // Created without a parent, so the destructor frees it unless something else deletes it
        // first.
        m_centerWidget = new VIntercomConfigCenterWidget(nullptr);
        m_centerWidget->SetResourceManagers(m_resourceManagers);
    }
    return m_centerWidget;
}

QString CVIntercomConfigWidget::GetModuleKey()
{
    return QObject::tr("VI-CONFIG-MODULE");
}

QIcon CVIntercomConfigWidget::GetIcon()
{
    return QIcon();
}

QString CVIntercomConfigWidget::GetTitle()
{
    return tr("VideoIntercom Config Details");
}

QString CVIntercomConfigWidget::GetIconPath()
{
    return QStringLiteral("./Skin/White/VIntercomConfigUI/VIntercomConfig.png");
}

QString CVIntercomConfigWidget::GetActiveIconPath()
{
    return GetIconPath();
}

QString CVIntercomConfigWidget::GetText8()
{
    return QString();
}

QIcon CVIntercomConfigWidget::GetIcon9()
{
    return QIcon();
}

QString CVIntercomConfigWidget::GetText10()
{
    return QString();
}

QIcon CVIntercomConfigWidget::GetIcon11()
{
    return QIcon();
}

QVariant CVIntercomConfigWidget::GetData12()
{
    return QVariant();
}

bool CVIntercomConfigWidget::QueryFlag13()
{
    return true;
}

VIntercomConfigCenterWidget* CVIntercomConfigWidget::CenterWidget() const
{
    return m_centerWidget.data();
}

void CVIntercomConfigWidget::PrepareDestroy()
{
    if (m_centerWidget)
        m_centerWidget->PrepareDestroy();
}

} // namespace VIntercomConfigUI
