#include "StdText.h"

#include <QTextCodec>

namespace VIntercomConfigUI {

QString FromStd(const std::string& text)
{
    static QTextCodec* const utf8 = QTextCodec::codecForMib(106);
    // A state of its own, so that a leading U+FEFF stays a character: Qt 5's
    // QString::fromUtf8 drops it, and a name written back would lose it.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return utf8->toUnicode(text.data(), int(text.size()), &state);
}

} // namespace VIntercomConfigUI
