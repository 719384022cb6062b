#include "corvmodel/Utf8Text.h"

#include <QTextCodec>

namespace CorvModel {

QString FromUtf8(const char* data, int size)
{
    static QTextCodec* const utf8 = QTextCodec::codecForMib(106);
    // Its own state, so the leading U+FEFF is a character, not a header.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    return utf8->toUnicode(data, size, &state);
}

} // namespace CorvModel
