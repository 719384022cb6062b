#include "ModuleSettings.h"

#include "common/CGlobalDataCenter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSettings>

namespace VIntercomConfigUI {

namespace {

const char* const kProjectPasswordKey = "defaultProjectPassword";
const char* const kFtpUserKey = "ftpUser";
const char* const kFtpPasswordKey = "ftpPassword";

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes sure the file exists and is owner-only before any secret is written:
// QSettings keeps the permissions of an existing file when it saves.
bool PrepareFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile file(path);
    if (!file.exists()) {
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.close();
    }
    return file.permissions() == kOwnerOnly || file.setPermissions(kOwnerOnly);
}

QString Read(const char* key)
{
    const QString path = ModuleSettings::FilePath();
    if (path.isEmpty() || !QFile::exists(path))
        return QString();
    // A file that others could read is narrowed before it is used.
    QFile(path).setPermissions(kOwnerOnly);
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(QLatin1String(key)).toString();
}

bool Write(std::initializer_list<std::pair<const char*, QString>> values)
{
    const QString path = ModuleSettings::FilePath();
    if (!PrepareFile(path))
        return false;
    {
        QSettings settings(path, QSettings::IniFormat);
        for (const auto& value : values)
            settings.setValue(QLatin1String(value.first), value.second);
        settings.sync();
        if (settings.status() != QSettings::NoError)
            return false;
    }
    return QFile(path).setPermissions(kOwnerOnly);
}

bool IsPalindrome(const QString& text)
{
    for (int i = 0, j = text.size() - 1; i < j; ++i, --j)
        if (text.at(i) != text.at(j))
            return false;
    return true;
}

} // namespace

QString ModuleSettings::FilePath()
{
    const QString dir = QString::fromLocal8Bit(Common::CGlobalDataCenter::GetInstance()->GetUserConfDirPath().c_str());
    // Without a configuration directory the secrets have no safe place: a
    // relative path would put them in the working directory.
    if (dir.isEmpty() || QDir::isRelativePath(QDir::fromNativeSeparators(dir)))
        return QString();
    return QDir::fromNativeSeparators(dir) + QStringLiteral("VideoIntercom/VIntercomConfigUI.ini");
}

QString ModuleSettings::GeneratePassword()
{
    QRandomGenerator* random = QRandomGenerator::system();
    QString password;
    do {
        password.clear();
        for (int i = 0; i < 6; ++i)
            password.append(QChar(QLatin1Char(char('0' + random->bounded(10)))));
    } while (IsPalindrome(password));
    return password;
}

bool ModuleSettings::IsValidProjectPassword(const QString& password)
{
    if (password.size() != 6)
        return false;
    for (const QChar c : password)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !IsPalindrome(password);
}

QString ModuleSettings::DefaultProjectPassword()
{
    const QString stored = Read(kProjectPasswordKey);
    if (IsValidProjectPassword(stored))
        return stored;
    const QString generated = GeneratePassword();
    if (!Write({{kProjectPasswordKey, generated}}))
        return QString();
    return generated;
}

bool ModuleSettings::SetDefaultProjectPassword(const QString& password)
{
    if (!IsValidProjectPassword(password))
        return false;
    return Write({{kProjectPasswordKey, password}});
}

QString ModuleSettings::FtpUser()
{
    return Read(kFtpUserKey);
}

QString ModuleSettings::FtpPassword()
{
    return Read(kFtpPasswordKey);
}

bool ModuleSettings::HasFtpAccount()
{
    return !FtpUser().isEmpty() && !FtpPassword().isEmpty();
}

bool ModuleSettings::SetFtpAccount(const QString& user, const QString& password)
{
    return Write({{kFtpUserKey, user}, {kFtpPasswordKey, password}});
}

} // namespace VIntercomConfigUI
