#pragma once
#include <QString>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace CorvModel {

// Folds a store file's write-ahead log back into the file on a thread of its
// own, a while after writes (one checkpoint per burst), so that no writer
// pays for it: SQLite's own checkpoint, which runs inside the commit that
// fills the log and syncs the file there, is turned off on the store's
// connections. A commit is in the log file before it returns, so a program
// that stops at any point keeps every committed write; the checkpoint only
// keeps the log short.
class StoreCheckpointer
{
public:
    StoreCheckpointer(const QString& path, int delayMs);
    ~StoreCheckpointer();   // a checkpoint under way finishes first
    StoreCheckpointer(const StoreCheckpointer&) = delete;
    StoreCheckpointer& operator=(const StoreCheckpointer&) = delete;

    // Any thread, any number of times: a checkpoint follows within the delay.
    void NoteWrite();
    // Runs a checkpoint now, on the checkpointer's thread, and waits for it;
    // false when it failed or did not end within the time.
    bool CheckpointNow(int timeoutMs);

private:
    void Run();
    bool Checkpoint(const QString& connection);

    const QString m_path;
    const int m_delayMs;
    std::atomic<bool> m_dirty{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    bool m_stop = false;
    bool m_requested = false;
    uint64_t m_started = 0;     // checkpoints begun so far
    uint64_t m_finished = 0;    // and ended
    bool m_lastOk = false;
    std::thread m_thread;
};

} // namespace CorvModel
