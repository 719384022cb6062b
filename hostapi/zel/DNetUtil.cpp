/*
 * Turns a host name or address literal into numeric text through the system resolver.
 */
#include "zel/DNetUtil.h"

#include <arpa/inet.h>
#include <cstring>
#include <netdb.h>
#include <sys/socket.h>

namespace zel {

int DNetUtil::ResolveAddr(const char* host, char* buffer, size_t size)
{
    if (!buffer || size == 0)
        return -1;
    // Cleared before the host is checked, so that later failures leave an empty text.
    std::memset(buffer, 0, size);
    if (!host || !*host)
        return -1;
    addrinfo hints;
    std::memset(&hints, 0, sizeof(hints));
    hints.ai_family = AF_UNSPEC;
    // One socket type keeps the resolver from listing an address once per type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* result = nullptr;
    if (getaddrinfo(host, nullptr, &hints, &result) != 0 || !result)
        return -1;
    int rc = -1;
    char text[INET6_ADDRSTRLEN] = {};
    for (addrinfo* ai = result; ai; ai = ai->ai_next) {
        const void* addr = nullptr;
        if (ai->ai_family == AF_INET)
            addr = &reinterpret_cast<sockaddr_in*>(ai->ai_addr)->sin_addr;
        else if (ai->ai_family == AF_INET6)
            addr = &reinterpret_cast<sockaddr_in6*>(ai->ai_addr)->sin6_addr;
        if (addr && inet_ntop(ai->ai_family, addr, text, sizeof(text))) {
            if (std::strlen(text) < size) {
                std::memcpy(buffer, text, std::strlen(text) + 1);
                rc = 0;
            }
            break;
        }
    }
    freeaddrinfo(result);
    return rc;
}

} // namespace zel
