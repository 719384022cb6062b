/*
 * Lowers the process's file-size limit for the object's lifetime.
 */
#include "FileSizeLimit.h"

FileSizeLimit::FileSizeLimit(uint64_t bytes)
{
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    if (getrlimit(RLIMIT_FSIZE, &m_saved) != 0)
        return;
    rlimit small = m_saved;
    // Only the soft limit changes; with the hard limit untouched, an unprivileged process may
    // raise it again.
    small.rlim_cur = rlim_t(bytes);
    m_active = setrlimit(RLIMIT_FSIZE, &small) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_handler);
}
