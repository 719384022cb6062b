/*
 * Trims blanks and builds printf-style strings, measuring the result before writing it.
 */
#include "zel/DStr.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

namespace zel {

std::string DStr::Trim(const std::string& text)
{
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    // For " a b\n", first is 1 and last is 3, so 3 characters remain: "a b".
    const size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

std::string DStr::Format(const char* fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    va_list copy;
    va_copy(copy, args);
    // Measured on a copy, because vsnprintf uses up its list. An error or a zero length gives an
    // empty string.
    const int needed = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (needed > 0) {
        std::vector<char> buffer(size_t(needed) + 1, '\0');
        std::vsnprintf(buffer.data(), buffer.size(), fmt, args);
        out.assign(buffer.data(), size_t(needed));
    }
    va_end(args);
    return out;
}

} // namespace zel
