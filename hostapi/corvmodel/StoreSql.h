#pragma once
// Internal helpers of the store implementation: every value is bound.
#include "corvmodel/HostStore.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <functional>
#include <limits>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace CorvModel {
namespace Sql {

inline QVariant V(const std::string& text) { return QString::fromUtf8(text.data(), int(text.size())); }
inline QVariant V(const char* text) { return QString::fromUtf8(text); }
inline QVariant V(const QString& text) { return text; }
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

// Prepares and runs one statement; ok tells whether it ran.
template <class... A>
QSqlQuery Run(bool& ok, const char* sql, const A&... args)
{
    QSqlQuery query(HostStore::Instance()->Connection());
    ok = query.prepare(QString::fromLatin1(sql));
    if (ok) {
        BindAll(query, args...);
        ok = query.exec();
    }
    return query;
}

template <class... A>
bool Exec(const char* sql, const A&... args)
{
    bool ok = false;
    Run(ok, sql, args...);
    return ok;
}

template <class... A>
std::set<int64_t> Ids(const char* sql, const A&... args)
{
    bool ok = false;
    QSqlQuery query = Run(ok, sql, args...);
    std::set<int64_t> ids;
    while (ok && query.next())
        ids.insert(query.value(0).toLongLong());
    return ids;
}

template <class... A>
int64_t Scalar(int64_t fallback, const char* sql, const A&... args)
{
    bool ok = false;
    QSqlQuery query = Run(ok, sql, args...);
    if (ok && query.next())
        return query.value(0).toLongLong();
    return fallback;
}

// Runs an insert and answers the new id, -1 on failure or when the id would
// not fit in 31 bits (the row is then removed again).
template <class... A>
int64_t Insert(const char* table, const char* sql, const A&... args)
{
    bool ok = false;
    QSqlQuery query = Run(ok, sql, args...);
    if (!ok)
        return -1;
    const int64_t id = query.lastInsertId().toLongLong();
    if (id <= 0 || id > std::numeric_limits<int32_t>::max()) {
        const QString remove = QStringLiteral("DELETE FROM %1 WHERE id = ?").arg(QLatin1String(table));
        QSqlQuery undo(HostStore::Instance()->Connection());
        undo.prepare(remove);
        undo.addBindValue(qlonglong(id));
        undo.exec();
        return -1;
    }
    return id;
}

// A transaction on the calling thread's connection; rolled back unless committed.
class Transaction
{
public:
    Transaction() : m_db(HostStore::Instance()->Connection()) { m_active = m_db.transaction(); }
    ~Transaction()
    {
        if (m_active)
            m_db.rollback();
    }
    bool Active() const { return m_active; }
    bool Commit()
    {
        if (!m_active)
            return false;
        m_active = false;
        if (m_db.commit())
            return true;
        m_db.rollback();
        return false;
    }

private:
    QSqlDatabase m_db;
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
