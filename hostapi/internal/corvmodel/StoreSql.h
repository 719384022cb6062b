#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
// Internal helpers of the store implementation: every value is bound.
#include "corvmodel/HostStore.h"
#include "corvmodel/Utf8Text.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace CorvModel {
namespace Sql {

// A text as bound. The driver hands texts to SQLite as UTF-16, and SQLite
// takes a leading U+FEFF for a byte-order mark and consumes it (a leading
// U+FFFE too, swapping the bytes of the rest): such a text gets one U+FEFF in
// front, which SQLite consumes instead.
inline QVariant V(const QString& text)
{
    if (!text.isEmpty() && (text.front() == QChar(0xFEFF) || text.front() == QChar(0xFFFE)))
        return QString(QChar(0xFEFF)) + text;
    return text;
}
inline QVariant V(const std::string& text) { return V(FromUtf8(text)); }
inline QVariant V(const char* text) { return V(FromUtf8(text, int(qstrlen(text)))); }
inline QVariant V(int64_t value) { return QVariant(qlonglong(value)); }
inline QVariant V(int value) { return QVariant(value); }
inline QVariant V(bool value) { return QVariant(value ? 1 : 0); }

inline std::string Str(const QVariant& value)
{
    const QByteArray utf8 = value.toString().toUtf8();
    return std::string(utf8.constData(), size_t(utf8.size()));
}

inline void BindAll(QSqlQuery&) {}
template <class T, class... R>
void BindAll(QSqlQuery& query, const T& first, const R&... rest)
{
    query.addBindValue(V(first));
    BindAll(query, rest...);
}

// Prepares and runs one statement; ok tells whether it ran. A fresh query the
// caller may keep; the helpers below use the connection's cached statements.
template <class... A>
QSqlQuery Run(bool& ok, const char* sql, const A&... args)
{
    QSqlQuery query(HostStore::Instance()->Connection());
    ok = query.prepare(QString::fromLatin1(sql));
    if (ok) {
        BindAll(query, args...);
        ok = query.exec();
    }
    if (!ok)
        HostStore::Instance()->NoteFailure(query.lastError());
    if (!ok || !query.isSelect())
        HostStore::Instance()->Touch();
    return query;
}

// True when the rows of a query were read to their end, not stopped by an
// error (a damaged page, an I/O error), which is then noted as a failure.
inline bool ReadToEnd(const QSqlQuery& query)
{
    if (!query.lastError().isValid())
        return true;
    HostStore::Instance()->NoteFailure(query.lastError());
    return false;
}

// Taken (under the store's mutex) when a read starts: Clean() tells whether
// every statement of the read ran and was read to its end. Reads whose
// helpers answer partial sets rather than false rely on it.
class ReadCheck
{
public:
    ReadCheck() : m_start(HostStore::Instance()->Failures()) {}
    bool Clean() const { return HostStore::Instance()->Failures() == m_start; }

private:
    quint64 m_start;
};

// One use of a statement: the connection's cached one when it is free, a
// fresh one otherwise (the same text already in use further up the stack).
// The statement is reset when the use ends, so that no read stays open; rows
// are read forward only (next()), which keeps none of them in memory.
class Statement
{
public:
    explicit Statement(const QString& sql)
    {
        m_cached = HostStore::Instance()->Statement(sql);
        if (m_cached && !m_cached->busy) {
            m_cached->busy = true;
            m_query = &m_cached->query;
            m_ok = true;
            return;
        }
        m_cached = nullptr;
        m_own.reset(new QSqlQuery(HostStore::Instance()->Connection()));
        m_query = m_own.get();
        m_query->setForwardOnly(true);
        m_ok = m_query->prepare(sql);
        if (!m_ok)
            HostStore::Instance()->NoteFailure(m_query->lastError());
    }
    explicit Statement(const char* sql) : Statement(QString::fromLatin1(sql)) {}
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement()
    {
        NoteStopped();
        m_query->finish();
        if (m_cached)
            m_cached->busy = false;
    }

    template <class... A>
    bool Exec(const A&... args)
    {
        if (!m_ok)
            return false;
        NoteStopped();
        m_query->finish();
        Bind(0, args...);
        return Ran(m_query->exec());
    }
    bool ExecValues(const std::vector<QVariant>& values)
    {
        if (!m_ok)
            return false;
        NoteStopped();
        m_query->finish();
        int i = 0;
        for (const QVariant& v : values)
            m_query->bindValue(i++, v);
        return Ran(m_query->exec());
    }
    QSqlQuery& Query() { return *m_query; }
    QSqlQuery* operator->() { return m_query; }

private:
    bool Ran(bool ok)
    {
        if (!ok)
            HostStore::Instance()->NoteFailure(m_query->lastError());
        // Writes (and failed statements, to be safe) move the revision on.
        if (!ok || !m_query->isSelect())
            HostStore::Instance()->Touch();
        return ok;
    }
    // Rows that stopped at an error (the query is still active, unlike one
    // that did not run) are a failure of the read; noted before finish()
    // forgets the error.
    void NoteStopped()
    {
        if (m_query->isActive() && m_query->lastError().isValid())
            HostStore::Instance()->NoteFailure(m_query->lastError());
    }
    void Bind(int) {}
    template <class T, class... R>
    void Bind(int i, const T& first, const R&... rest)
    {
        m_query->bindValue(i, V(first));
        Bind(i + 1, rest...);
    }

    HostStore::CachedStatement* m_cached = nullptr;
    std::unique_ptr<QSqlQuery> m_own;
    QSqlQuery* m_query = nullptr;
    bool m_ok = false;
};

template <class... A>
bool Exec(const char* sql, const A&... args)
{
    Statement st(sql);
    return st.Exec(args...);
}

// Rows changed by the statement, -1 when it did not run.
template <class... A>
int Changes(const char* sql, const A&... args)
{
    Statement st(sql);
    if (!st.Exec(args...))
        return -1;
    return st->numRowsAffected();
}

template <class... A>
std::set<int64_t> Ids(const char* sql, const A&... args)
{
    Statement st(sql);
    std::set<int64_t> ids;
    if (st.Exec(args...))
        while (st->next())
            ids.insert(ids.end(), st->value(0).toLongLong());
    return ids;
}

template <class... A>
int64_t Scalar(int64_t fallback, const char* sql, const A&... args)
{
    Statement st(sql);
    if (st.Exec(args...) && st->next())
        return st->value(0).toLongLong();
    return fallback;
}

// Runs each(query) for every row; each must not run the same statement.
template <class F, class... A>
bool Rows(F&& each, const char* sql, const A&... args)
{
    Statement st(sql);
    if (!st.Exec(args...))
        return false;
    while (st->next())
        each(st.Query());
    return true;
}

// Runs an insert and answers the new id, -1 on failure or when the id would
// not fit in 31 bits (the row is then removed again).
template <class... A>
int64_t Insert(const char* table, const char* sql, const A&... args)
{
    int64_t id = -1;
    {
        Statement st(sql);
        if (!st.Exec(args...))
            return -1;
        id = st->lastInsertId().toLongLong();
    }
    if (id <= 0 || id > std::numeric_limits<int32_t>::max()) {
        const QString remove = QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(table));
        Statement undo(remove);
        undo.Exec(id);
        return -1;
    }
    return id;
}

// A transaction on the calling thread's connection; rolled back unless
// committed. One opened inside another is a savepoint of the outer one: its
// commit keeps its work for the outer transaction to commit or roll back, so
// a caller can make several store operations one transaction.
class Transaction
{
public:
    Transaction() { m_active = Exec("SAVEPOINT tx"); }
    ~Transaction()
    {
        if (m_active)
            Undo();
    }
    bool Active() const { return m_active; }
    bool Commit()
    {
        if (!m_active)
            return false;
        m_active = false;
        if (Exec("RELEASE tx"))
            return true;
        Undo();
        return false;
    }

private:
    static void Undo()
    {
        Exec("ROLLBACK TO tx");
        Exec("RELEASE tx");
    }

    bool m_active = false;
};

// Signals collected under the store lock and emitted after it is released.
class PendingEmits
{
public:
    void Add(std::function<void()> emitter) { m_list.push_back(std::move(emitter)); }
    void Clear() { m_list.clear(); }
    void Flush()
    {
        auto list = std::move(m_list);
        m_list.clear();
        for (auto& f : list)
            f();
    }

private:
    std::vector<std::function<void()>> m_list;
};

} // namespace Sql
} // namespace CorvModel
