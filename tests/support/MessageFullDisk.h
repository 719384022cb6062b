#pragma once
#include <QtGlobal>

#include <csignal>
#include <sys/resource.h>

// A full disk inside the test process: while it lives no file of the process
// grows past `bytes` (a write beyond fails with EFBIG, SIGXFSZ is ignored).
// The limit and the signal's handling come back when it goes. Keep its
// scope short: it holds for every thread of the process.
class MessageFullDisk
{
public:
    explicit MessageFullDisk(qint64 bytes);
    ~MessageFullDisk();
    MessageFullDisk(const MessageFullDisk&) = delete;
    MessageFullDisk& operator=(const MessageFullDisk&) = delete;

    bool IsActive() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = SIG_DFL;
    bool m_active = false;
};
