#pragma once
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace QCommon {

// Splits at every occurrence of sep; empty parts are kept ("a##b" -> a, "", b).
std::vector<std::string> Stringsplit(const std::string& text, const std::string& sep);
QStringList Stringsplit(const QString& text, const QString& sep);

// The longest prefix of text whose UTF-8 form has at most maxBytes bytes,
// cut on a character boundary (surrogate pairs are never split).
QString GetValidByteLenString(const QString& text, int maxBytes);

} // namespace QCommon
