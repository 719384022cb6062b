#pragma once
#include <QByteArray>
#include <QString>

#include <string>

namespace VIntercomConfigUI {

// Texts at the host API are UTF-8 std::strings; both directions keep every
// character, a leading U+FEFF included.
QString FromStd(const std::string& text);

inline std::string ToStd(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

} // namespace VIntercomConfigUI
