/*
 * Wraps a std::string so that C strings and std::string convert to and from it implicitly, with
 * static helpers to trim and format.
 */
#pragma once
#include <string>

namespace zel {

// A plain string holder with the conversions the host API uses (UTF-8).
class DStr
{
public:
    DStr() = default;
    // A null pointer becomes an empty text; std::string itself must not be built from null.
    DStr(const char* text) : m_text(text ? text : "") {}
    DStr(const std::string& text) : m_text(text) {}

    const char* c_str() const { return m_text.c_str(); }
    const std::string& str() const { return m_text; }
    size_t size() const { return m_text.size(); }
    bool empty() const { return m_text.empty(); }
    DStr& operator=(const std::string& text)
    {
        m_text = text;
        return *this;
    }
    bool operator==(const DStr& other) const { return m_text == other.m_text; }
    bool operator!=(const DStr& other) const { return m_text != other.m_text; }
    // Gives a reference, not a copy, so it must not outlive this object.
    operator const std::string&() const { return m_text; }

    static std::string Trim(const std::string& text);
    static std::string Format(const char* fmt, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 1, 2)))
#endif
        ;

private:
    std::string m_text;
};

} // namespace zel
