#include "corvmodel/StoreCheckpointer.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QVariant>

#include <chrono>

namespace CorvModel {

namespace {
std::atomic<int> s_checkpointers{0};
}

StoreCheckpointer::StoreCheckpointer(const QString& path, int delayMs) : m_path(path), m_delayMs(delayMs)
{
    m_thread = std::thread([this] { Run(); });
}

StoreCheckpointer::~StoreCheckpointer()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void StoreCheckpointer::NoteWrite()
{
    if (m_dirty.exchange(true))
        return;   // a checkpoint is due already
    std::lock_guard<std::mutex> lock(m_mutex);
    m_wake.notify_all();
}

bool StoreCheckpointer::CheckpointNow(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const uint64_t target = m_started + 1;   // one that starts after this call
    m_requested = true;
    m_wake.notify_all();
    if (!m_done.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return m_finished >= target || m_stop; }))
        return false;
    return m_finished >= target && m_lastOk;
}

void StoreCheckpointer::Run()
{
    // The thread's own connection: it only checkpoints, it never writes.
    const QString connection = QStringLiteral("corvmodel-checkpoint-%1").arg(++s_checkpointers);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(m_path);
        db.open();
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stop) {
        m_wake.wait(lock, [&] { return m_stop || m_requested || m_dirty.load(); });
        if (m_stop)
            break;
        // Let a burst of writes end: one checkpoint folds all of it.
        if (!m_requested)
            m_wake.wait_for(lock, std::chrono::milliseconds(m_delayMs), [&] { return m_stop || m_requested; });
        if (m_stop)
            break;
        m_dirty = false;
        m_requested = false;
        ++m_started;
        lock.unlock();
        const bool ok = Checkpoint(connection);
        lock.lock();
        m_lastOk = ok;
        ++m_finished;
        m_done.notify_all();
    }
    lock.unlock();
    m_done.notify_all();
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
}

bool StoreCheckpointer::Checkpoint(const QString& connection)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isOpen())
        return false;
    // Passive: it copies what no reader still needs and waits for nobody, so
    // the writers on other threads go on meanwhile.
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")) || !query.next())
        return false;
    return query.value(0).toInt() == 0;
}

} // namespace CorvModel
