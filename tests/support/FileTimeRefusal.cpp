#include "FileTimeRefusal.h"

#include <atomic>
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>

namespace {

std::atomic<int> g_refusing{0};
std::atomic<int> g_refused{0};

using Futimens = int (*)(int, const struct timespec[2]);

} // namespace

// The test executable's own futimens comes before the C library's for
// every caller in the process (Qt's setFileTime among them); it passes on
// to the next one unless a refusal is on.
extern "C" int futimens(int fd, const struct timespec times[2]) noexcept
{
    if (g_refusing.load() > 0) {
        ++g_refused;
        errno = EPERM;
        return -1;
    }
    static const Futimens next = reinterpret_cast<Futimens>(dlsym(RTLD_NEXT, "futimens"));
    if (!next) {
        errno = ENOSYS;
        return -1;
    }
    return next(fd, times);
}

FileTimeRefusal::FileTimeRefusal()
{
    g_refused = 0;
    ++g_refusing;
}

FileTimeRefusal::~FileTimeRefusal()
{
    --g_refusing;
}

int FileTimeRefusal::Refused() const
{
    return g_refused.load();
}
