/*
 * Holds one process-wide settings path, which starts at the platform's configuration location and
 * can be replaced through the setter; the constructor uses that setter too, so the default follows
 * the same separator rule.
 */
#include "common/CGlobalDataCenter.h"

#include <QDir>
#include <QStandardPaths>

namespace Common {

CGlobalDataCenter* CGlobalDataCenter::GetInstance()
{
    static CGlobalDataCenter instance;
    return &instance;
}

CGlobalDataCenter::CGlobalDataCenter()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + "/.config/intercom-host";
    SetUserConfDirPath(QDir::toNativeSeparators(dir).toLocal8Bit().toStdString());
}

std::string CGlobalDataCenter::GetUserConfDirPath() const
{
    return m_userConfDir;
}

void CGlobalDataCenter::SetUserConfDirPath(const std::string& dir)
{
    m_userConfDir = dir;
    // "/data/conf" becomes "/data/conf/". Empty text stays empty, since a lone separator would
    // mean the root folder.
    if (!m_userConfDir.empty() && m_userConfDir.back() != '/')
        m_userConfDir.push_back('/');
}

} // namespace Common
