#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace CorvModel {

class StoreCheckpointer;

// The SQLite file behind the three store singletons. Each thread that uses
// the store gets its own connection to the same database (":memory:" is
// opened as a shared in-memory database so that all connections see it);
// every operation runs under one recursive lock, so the store is safe to call
// from host threads too.
class HostStore
{
public:
    static HostStore* Instance();

    // Opens (creating the tables) the file, ":memory:" or "" (= ":memory:").
    // Closing and reopening gives a fresh view of the new file.
    bool Open(const QString& path);
    void Close();
    bool IsOpen() const;
    // IsOpen, after opening ":memory:" when no store was ever opened (a host
    // or test that never chose a file still gets a working, empty store).
    bool Ready();
    QString Path() const;

    // SQLite's own words for the store's last failure (an open refused, a
    // damaged file, a statement that did not run, rows that stopped at an
    // error), e.g. "database disk image is malformed"; empty after an open
    // that succeeded until something fails.
    QString LastError() const;
    // How many failures were noted so far: a read that sees the count move
    // while it runs (under Mutex()) answers false.
    quint64 Failures() const { return m_failures.load(); }
    void NoteFailure(const QSqlError& error);
    void NoteFailure(const QString& text);

    // Reads every page of a store file and checks its structure (SQLite's
    // quick check) without changing the file; false with the reason when it
    // is damaged or cannot be read. Open runs it before a file is used.
    static bool CheckFile(const QString& path, QString* why = nullptr);

    // The connection of the calling thread (opened on first use).
    QSqlDatabase Connection();

    // A statement of the calling thread's connection, prepared on first use
    // and kept with that connection (dropped with it on Close/Open). Null when
    // the store is closed or the text does not prepare. `busy` is the user's:
    // a statement in use (rows being read) must not be handed out again, see
    // Sql::Statement.
    struct CachedStatement
    {
        explicit CachedStatement(const QSqlDatabase& db) : query(db) {}
        QSqlQuery query;
        bool busy = false;
    };
    CachedStatement* Statement(const QString& sql);

    // Changes whenever the organization may have changed: every statement
    // run through the Sql helpers other than a read, every batch, every Open
    // and Close. Equal values mean nothing was written in between.
    quint64 Revision() const { return m_revision.load(); }
    void Touch();
    std::recursive_mutex& Mutex() { return m_mutex; }

    // Failures the simulation injects, by operation (the public method's
    // name, e.g. "GetAllBuilding", "DeleteOneRoom"): the operation fails
    // `times` times after `skip` successful calls (times < 0: always).
    // Changed under Mutex().
    struct Fault
    {
        int skip = 0;
        int times = 0;
    };
    std::map<std::string, Fault>& Faults() { return m_faults; }
    // Consumes one call of the operation: true when it is to fail.
    bool ShouldFail(const std::string& operation);

    // A file store's write-ahead log is folded into the file on a thread of
    // its own, a while after writes (StoreCheckpointer); this runs that now
    // and waits for it. False for a store in memory or when it failed.
    bool CheckpointNow(int timeoutMs = 5000);
    // How long after a write the log is folded, for the stores opened from
    // now on (tests hold it back to see the log unfolded).
    void SetCheckpointDelay(int ms);

private:
    HostStore();
    bool CreateSchema(QSqlDatabase& db);

    mutable std::recursive_mutex m_mutex;
    QString m_path;
    QString m_uri;
    int m_generation = 0;
    bool m_open = false;
    bool m_everOpened = false;
    std::map<std::string, Fault> m_faults;
    std::atomic<quint64> m_revision{1};
    std::atomic<quint64> m_failures{0};
    QString m_lastError;
    std::unique_ptr<StoreCheckpointer> m_checkpointer;   // file stores only
    int m_checkpointDelayMs;
};

} // namespace CorvModel
