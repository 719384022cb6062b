#include "uicommon/CommonFun.h"

#include "kxgui/KxSkin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextCodec>
#include <QWidget>

namespace UICommonMdl {

namespace {

// Relative paths are relative to the working directory of the host; a
// program started from elsewhere still finds the skin next to itself.
QString ResolveRelative(const QString& path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path) || QFileInfo::exists(path))
        return path;
    if (QCoreApplication::instance()) {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(path);
        if (QFileInfo::exists(beside))
            return QDir::cleanPath(beside);
    }
    return path;
}

template <typename Encode>
QString CutToBytes(const QString& text, int maxBytes, Encode encode)
{
    if (maxBytes <= 0)
        return QString();
    if (encode(text).size() <= maxBytes)
        return text;
    QString result;
    int used = 0;
    for (int i = 0; i < text.size();) {
        const int len = (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
        const QString ch = text.mid(i, len);
        const int bytes = encode(ch).size();
        if (used + bytes > maxBytes)
            break;
        result += ch;
        used += bytes;
        i += len;
    }
    return result;
}

} // namespace

QString CommonFun::SkinRoot()
{
    QString root = KxGUI::GetSkinVersion();
    while (root.endsWith('/') || root.endsWith('\\'))
        root.chop(1);
    return ResolveRelative(root);
}

QString CommonFun::GetSkinPath(const QString& folder, const QString& file)
{
    QString path = SkinRoot() + '/';
    if (!folder.isEmpty())
        path += folder + '/';
    return path + file;
}

QString CommonFun::GetSkinPathEx(const QString& path)
{
    return ResolveRelative(QDir::fromNativeSeparators(path));
}

void CommonFun::SetStyleSheet(QWidget* widget, const QString& text, const QString& cssFile, const QString& skinFolder)
{
    if (!widget)
        return;
    QString sheet = text;
    QString fromFile;
    if (!cssFile.isEmpty() && loadStyleSheet(GetSkinPath(skinFolder, cssFile), fromFile)) {
        if (!sheet.isEmpty() && !sheet.endsWith('\n'))
            sheet += '\n';
        sheet += fromFile;
    }
    if (!sheet.isEmpty())
        widget->setStyleSheet(sheet);
}

bool CommonFun::loadStyleSheet(const QString& path, QString& styleSheet)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    styleSheet = QString::fromUtf8(file.readAll());
    return true;
}

QString CommonFun::GetUtf8ValidByteLenString(const QString& text, int maxBytes)
{
    return CutToBytes(text, maxBytes, [](const QString& s) { return s.toUtf8(); });
}

QString CommonFun::GetLocal8BitValidByteLenString(const QString& text, int maxBytes)
{
    return CutToBytes(text, maxBytes, [](const QString& s) { return s.toLocal8Bit(); });
}

} // namespace UICommonMdl
