#include "systemcommon/QCommon.h"

namespace QCommon {

std::vector<std::string> Stringsplit(const std::string& text, const std::string& sep)
{
    std::vector<std::string> parts;
    if (sep.empty()) {
        parts.push_back(text);
        return parts;
    }
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

QStringList Stringsplit(const QString& text, const QString& sep)
{
    if (sep.isEmpty())
        return QStringList{text};
    return text.split(sep, Qt::KeepEmptyParts);
}

QString GetValidByteLenString(const QString& text, int maxBytes)
{
    if (maxBytes <= 0)
        return QString();
    int bytes = 0;
    int i = 0;
    while (i < text.size()) {
        int units = 1;
        uint code = text.at(i).unicode();
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            units = 2;
            code = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
        }
        const int need = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (bytes + need > maxBytes)
            break;
        bytes += need;
        i += units;
    }
    return text.left(i);
}

} // namespace QCommon
