#include "systemcommon/QSystem.h"

#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>

QSystem* QSystem::GetInstance()
{
    static QSystem instance;
    return &instance;
}

void QSystem::Reset()
{
    *this = QSystem();
}

QString QSystem::DefaultImportTemplatePath()
{
    Dl_info info = {};
    if (dladdr(reinterpret_cast<void*>(&QSystem::GetInstance), &info) == 0 || !info.dli_fname)
        return QString();
    const QDir folder = QFileInfo(QFile::decodeName(info.dli_fname)).absoluteDir();
    return folder.filePath(QStringLiteral("Template/VIConfig List Template.xlsx"));
}
