#pragma once
#include <sys/resource.h>

#include <csignal>
#include <cstdint>

// A full disk inside the test process: while it lives, no file grows past
// `bytes` (writes beyond fail with EFBIG; SIGXFSZ is ignored so the process
// goes on). The previous limit and handler come back when it goes. Keep its
// scope short: it holds for every thread of the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(uint64_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    bool Active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = SIG_DFL;
    bool m_active = false;
};
