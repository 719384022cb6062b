#pragma once
#include <QString>

namespace VIntercomConfigUI {

// The module's own settings: the default project password and the account of
// the local FTP service. They live in one INI file,
// <user configuration directory>/VideoIntercom/VIntercomConfigUI.ini, which
// only its owner may read or write.
//
// Nothing here has a built-in value. The default project password is six
// random digits (never a palindrome), generated and saved the first time it
// is needed; the FTP account stays empty until it is set.
//
// The values are secrets: never log them, never put them in a notification.
// Every call reads or writes the file, so a change of the user configuration
// directory takes effect at once.
class ModuleSettings
{
public:
    // The INI file's path (the folder is not created by this call); empty
    // when the host gives no absolute configuration directory.
    static QString FilePath();

    // The default project password; generated and stored on first use.
    // Empty only when the settings file cannot be written.
    static QString DefaultProjectPassword();
    // Six digits that do not read the same backwards. False (and nothing
    // written) for anything else or when the file cannot be written.
    static bool SetDefaultProjectPassword(const QString& password);
    static bool IsValidProjectPassword(const QString& password);

    // The FTP account; empty when not configured.
    static QString FtpUser();
    static QString FtpPassword();
    static bool HasFtpAccount();
    static bool SetFtpAccount(const QString& user, const QString& password);

    // Six random digits that are not a palindrome.
    static QString GeneratePassword();
};

} // namespace VIntercomConfigUI
