#include "FtpFolder.h"

#include "SaveFileCommit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <sys/sendfile.h>
#include <unistd.h>
#endif

namespace VIntercomConfigUI {

namespace {
constexpr qint64 kCopySlice = 8 << 20;

qint64 SystemKernelCopy(int outFd, int inFd, qint64 count)
{
#ifdef Q_OS_LINUX
    return ::sendfile(outFd, inFd, nullptr, size_t(count));
#else
    Q_UNUSED(outFd);
    Q_UNUSED(inFd);
    Q_UNUSED(count);
    errno = ENOSYS;
    return -1;
#endif
}

std::atomic<FtpFolder::KernelCopy> g_kernelCopy{&SystemKernelCopy};

void SetError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
} // namespace

QString FtpFolder::Path()
{
    return QStringLiteral("./VideoIntercom/ftp");
}

bool FtpFolder::Ensure(QString* error)
{
    if (QDir().mkpath(Path()))
        return true;
    SetError(error, QStringLiteral("cannot create the folder %1").arg(QDir(Path()).absolutePath()));
    return false;
}

QString FtpFolder::NewCopyName(const QString& source)
{
    static const QRegularExpression nonWord(QStringLiteral("\\W"));
    // The suffix of the file name alone: a dot in a folder name must not
    // carry a path into the copy's name.
    const QString suffix = QFileInfo(source).suffix();
    QString name;
    do {
        QString hex = QUuid::createUuid().toString();
        hex.remove(nonWord);
        name = QStringLiteral("%1/%2").arg(Path(), hex);
        if (!suffix.isEmpty())
            name += QLatin1Char('.') + suffix;
    } while (QFileInfo::exists(name));
    return name;
}

bool FtpFolder::HoldsCopy(const QString& path)
{
    if (path.isEmpty())
        return false;
    // The name itself must be a regular file: a link is never a copy,
    // wherever it lies and whatever it points at.
    const QFileInfo file(path);
    if (file.isSymLink() || !file.isFile())
        return false;
    const QString folder = QFileInfo(Path()).canonicalFilePath();
    if (folder.isEmpty())
        return false;
    return file.canonicalFilePath().startsWith(folder + QLatin1Char('/'));
}

bool FtpFolder::RemoveCopy(const QString& path)
{
    if (!HoldsCopy(path))
        return false;
    return QFile::remove(path);
}

void FtpFolder::RemoveCopies(const QStringList& paths)
{
    for (const QString& path : paths)
        RemoveCopy(path);
}

QString FtpFolder::CopyKey(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool FtpFolder::CopyFile(const QString& source, const QString& target, const std::atomic<bool>& cancel,
                         QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        SetError(error, in.errorString());
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        SetError(error, out.errorString());
        return false;
    }
    QString failure;
    if (!CopySlices(in, out, cancel, failure)) {
        out.cancelWriting();
        SetError(error, failure);
        return false;
    }
    QString reason;
    if (SaveFileCommit::Commit(out, &reason))
        return true;
    SetError(error, reason);
    return false;
}

bool FtpFolder::CopySlices(QFile& in, QSaveFile& out, const std::atomic<bool>& cancel, QString& failure)
{
#ifdef Q_OS_LINUX
    // The kernel copies between the two descriptors; nothing passes through here.
    for (;;) {
        if (cancel.load()) {
            failure = QStringLiteral("cancelled");
            return false;
        }
        const qint64 sent = g_kernelCopy.load()(out.handle(), in.handle(), kCopySlice);
        if (sent > 0)
            continue;
        if (sent == 0)
            return true;
        if (errno == EINTR)
            continue;
        // A source the kernel does not copy, before anything went: read and write below.
        if ((errno == EINVAL || errno == ENOSYS) && ::lseek(in.handle(), 0, SEEK_CUR) == 0)
            break;
        failure = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
#endif
    QByteArray slice(int(kCopySlice), Qt::Uninitialized);
    for (;;) {
        if (cancel.load()) {
            failure = QStringLiteral("cancelled");
            return false;
        }
        const qint64 got = in.read(slice.data(), slice.size());
        if (got == 0)
            return true;
        if (got < 0) {
            failure = in.errorString();
            return false;
        }
        if (!SaveFileCommit::WriteAll(out, slice.constData(), got, &failure))
            return false;
    }
}

FtpFolder::KernelCopy FtpFolder::SetKernelCopy(KernelCopy copy)
{
    return g_kernelCopy.exchange(copy ? copy : &SystemKernelCopy);
}

QString FtpFolder::MediaUrl(const QString& user, const QString& password, const QString& host, const QString& ftpPath)
{
    const int slash = ftpPath.lastIndexOf(QLatin1Char('/'));
    const QString filePart = slash < 0 ? ftpPath : ftpPath.mid(slash);
    QString hostPart = host;
    if (host.contains(QLatin1Char(':')) && !host.startsWith(QLatin1Char('['))) {
        hostPart.replace(QLatin1Char('%'), QLatin1String("%25"));   // an IPv6 zone id
        hostPart = QLatin1Char('[') + hostPart + QLatin1Char(']');
    }
    return QLatin1String("ftp://") + QString::fromLatin1(QUrl::toPercentEncoding(user)) + QLatin1Char(':') +
           QString::fromLatin1(QUrl::toPercentEncoding(password)) + QLatin1Char('@') + hostPart + QLatin1Char(':') +
           QString::number(kPort) + QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(filePart, "/"));
}

} // namespace VIntercomConfigUI
