#pragma once
#include <QString>

class QWidget;

namespace UICommonMdl {

// Skin and text helpers of the host's common UI library.
class CommonFun
{
public:
    // "<skin>/<folder>/<file>"; with an empty file the folder path ending in
    // "/", so that callers can append file names.
    static QString GetSkinPath(const QString& folder, const QString& file);
    // Resolves a skin path that already carries the skin version (for example
    // "./Skin/White/VIntercomConfigUI/x.png"): relative paths are taken from
    // the working directory, else from the program's folder.
    static QString GetSkinPathEx(const QString& path);
    // Sets `text` followed by the style sheet file `cssFile` of the skin
    // folder `skinFolder` (when it can be read) on `widget`.
    static void SetStyleSheet(QWidget* widget, const QString& text, const QString& cssFile, const QString& skinFolder);
    // Reads a UTF-8 style sheet file; false when it cannot be read.
    static bool loadStyleSheet(const QString& path, QString& styleSheet);
    // `text` cut to at most `maxBytes` bytes of UTF-8 / the local 8-bit
    // encoding, never inside a character.
    static QString GetUtf8ValidByteLenString(const QString& text, int maxBytes);
    static QString GetLocal8BitValidByteLenString(const QString& text, int maxBytes);

private:
    static QString SkinRoot();
};

} // namespace UICommonMdl
