#pragma once
#include <cstddef>

namespace zel {

class DNetUtil
{
public:
    // Writes the numeric address of host (a name or an IPv4/IPv6 literal)
    // into buffer (zero-terminated, at most size bytes; 46 holds any IPv6
    // text). Answers 0 on success, -1 when it cannot be resolved (buffer
    // then holds an empty text).
    static int ResolveAddr(const char* host, char* buffer, size_t size = 46);
};

} // namespace zel
