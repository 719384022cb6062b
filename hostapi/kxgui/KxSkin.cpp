#include "kxgui/KxSkin.h"

#include <QMutex>

namespace KxGUI {

namespace {
QMutex g_skinMutex;
QString& SkinVersion()
{
    static QString version = QStringLiteral("./Skin/White");
    return version;
}
} // namespace

QString GetSkinVersion()
{
    QMutexLocker lock(&g_skinMutex);
    return SkinVersion();
}

void SetSkinVersion(const QString& version)
{
    QMutexLocker lock(&g_skinMutex);
    SkinVersion() = version;
}

} // namespace KxGUI
