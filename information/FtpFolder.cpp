#include "FtpFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>
#include <QUuid>

namespace VIntercomConfigUI {

namespace {
constexpr qint64 kCopySlice = 1 << 20;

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
    const QFileInfo file(path);
    if (!file.exists() || !QFileInfo(file.canonicalFilePath()).isFile())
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
    // The link itself goes when the name is one; its target stays.
    return QFile::remove(path);
}

bool FtpFolder::CopyFile(const QString& source, const QString& target, const std::atomic<bool>& cancel,
                         QString* error)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        SetError(error, in.errorString());
        return false;
    }
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        SetError(error, out.errorString());
        return false;
    }
    QByteArray slice;
    while (!in.atEnd()) {
        if (cancel.load()) {
            out.cancelWriting();
            SetError(error, QStringLiteral("cancelled"));
            return false;
        }
        slice = in.read(kCopySlice);
        if (slice.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            SetError(error, in.errorString());
            return false;
        }
        if (out.write(slice) != slice.size()) {
            out.cancelWriting();
            SetError(error, out.errorString());
            return false;
        }
    }
    if (!out.commit()) {
        SetError(error, out.errorString());
        return false;
    }
    return true;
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
