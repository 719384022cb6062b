#pragma once
#include <QString>
#include <QStringList>

#include <atomic>

class QFile;
class QSaveFile;

namespace VIntercomConfigUI {

// The folder that the FTP service on this computer offers to the devices
// ("./VideoIntercom/ftp", relative to the working directory), the media
// copies the module keeps there and the URLs that point the devices to them.
// No widget: the editor and the page call these.
class FtpFolder
{
public:
    static QString Path();   // "./VideoIntercom/ftp"
    // Creates the folder with its parents when missing.
    static bool Ensure(QString* error = nullptr);

    // A name in the folder for a copy of `source`: 32 lower-case hexadecimal
    // digits, a dot and the source file's suffix, not taken yet.
    static QString NewCopyName(const QString& source);
    // True when `path` names a regular file (not a link) that lies inside
    // the folder (its folders' links resolved).
    static bool HoldsCopy(const QString& path);
    // Deletes a copy; anything that is not a regular file inside the folder
    // is left alone (false).
    static bool RemoveCopy(const QString& path);
    static void RemoveCopies(const QStringList& paths);
    // What two names of one copy have in common ("./VideoIntercom/ftp/a"
    // and "VideoIntercom/ftp/../ftp/a"): the cleaned absolute path.
    static QString CopyKey(const QString& path);
    // Copies `source` to `target` through a QSaveFile (the copy appears whole
    // or not at all), in slices, stopping early (nothing written) when
    // `cancel` becomes true.
    static bool CopyFile(const QString& source, const QString& target, const std::atomic<bool>& cancel,
                         QString* error = nullptr);

    // "ftp://user:password@host:21/" followed by the part of `ftpPath` from
    // its last "/" on (so a copy's URL path starts with two slashes). User and password are percent-encoded as URL userinfo, an
    // IPv6 host is bracketed, the path is percent-encoded.
    static QString MediaUrl(const QString& user, const QString& password, const QString& host,
                            const QString& ftpPath);
    static constexpr int kPort = 21;

    // The kernel's copy between two descriptors (sendfile): bytes copied,
    // 0 at the end, -1 with errno. Tests put a failing one in its place;
    // null puts the system's back. Answers the one it replaces.
    using KernelCopy = qint64 (*)(int outFd, int inFd, qint64 count);
    static KernelCopy SetKernelCopy(KernelCopy copy);

private:
    static bool CopySlices(QFile& in, QSaveFile& out, const std::atomic<bool>& cancel, QString& failure);
};

} // namespace VIntercomConfigUI
