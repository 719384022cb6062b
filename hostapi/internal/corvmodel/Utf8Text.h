#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QString>

#include <string>

namespace CorvModel {

// UTF-8 text of the host API as a QString, exactly. Qt 5's QString::fromUtf8
// drops a leading U+FEFF, so "\uFEFFA" would be stored, compared and read
// back as "A".
QString FromUtf8(const char* data, int size);
inline QString FromUtf8(const std::string& text)
{
    return FromUtf8(text.data(), int(text.size()));
}

} // namespace CorvModel
