#include "corvmodel/HostStore.h"

#include "corvmodel/CorvModelTypes.h"
#include "corvmodel/StoreCheckpointer.h"
#include "systemcommon/QSystem.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <QSqlError>
#include <QSqlQuery>
#include <QThreadStorage>
#include <QUuid>
#include <QVariant>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CorvModel {

int CurrentOrganizationLevel()
{
    const QSystem* sys = QSystem::GetInstance();
    if (sys->buildingEnable && sys->unitEnable)
        return 0;
    if (sys->buildingEnable)
        return 1;
    if (sys->unitEnable)
        return 0;
    return 2;
}

namespace {

// Registered once when the library loads, so queued connections across the
// host threads find the types by the names the signals use.
const int s_metaTypes = [] {
    qRegisterMetaType<int64_t>("int64_t");
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<CorvModel::VIDevNumInfo>("VIDevNumInfo");
    qRegisterMetaType<CorvModel::VIDevNumInfo>("CorvModel::VIDevNumInfo");
    qRegisterMetaType<std::vector<CorvModel::VIDevNumInfo>>("std::vector<CorvModel::VIDevNumInfo>");
    qRegisterMetaType<CorvModel::tagVIRoomInfo>("CorvModel::tagVIRoomInfo");
    qRegisterMetaType<CorvModel::VIRoomNumInfo>("CorvModel::VIRoomNumInfo");
    return 0;
}();

struct ThreadConnection
{
    QString name;
    int generation = -1;
    QSqlDatabase db;
    QHash<QString, std::shared_ptr<HostStore::CachedStatement>> statements;
    ~ThreadConnection()
    {
        // Statements first: the connection cannot close under live ones.
        statements.clear();
        if (!name.isEmpty()) {
            if (db.isValid())
                db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
        }
    }
};

// A checkpoint gathers the writes of this long after the first of them.
constexpr int kCheckpointDelayMs = 1000;

QThreadStorage<ThreadConnection*> s_connections;
std::atomic<int> s_connectionCounter{0};

const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS park (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS building (id INTEGER PRIMARY KEY AUTOINCREMENT, park_id INTEGER NOT NULL, name TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS unit (id INTEGER PRIMARY KEY AUTOINCREMENT, building_id INTEGER NOT NULL, name TEXT NOT NULL, alias TEXT NOT NULL DEFAULT '')",
    "CREATE TABLE IF NOT EXISTS room (id INTEGER PRIMARY KEY AUTOINCREMENT, parent_id INTEGER NOT NULL, parent_type INTEGER NOT NULL,"
    " number TEXT NOT NULL, name TEXT NOT NULL, password TEXT NOT NULL, remark TEXT NOT NULL, down_status INTEGER NOT NULL,"
    " error_details TEXT NOT NULL)",
    // Without a rowid a placement is one b-tree entry, not a row plus its key
    // index: one page less to write per committed placement.
    "CREATE TABLE IF NOT EXISTS placement (dev_id INTEGER NOT NULL, node_id INTEGER NOT NULL, node_type INTEGER NOT NULL,"
    " PRIMARY KEY (dev_id, node_id, node_type)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS devnum (id INTEGER PRIMARY KEY AUTOINCREMENT, dev_id INTEGER NOT NULL, sip_number TEXT NOT NULL,"
    " ip TEXT NOT NULL, port INTEGER NOT NULL, name TEXT NOT NULL, dev_type INTEGER NOT NULL, sip_registered INTEGER NOT NULL,"
    " online INTEGER NOT NULL, sip_password TEXT NOT NULL, login_user TEXT NOT NULL, login_password TEXT NOT NULL,"
    " building_name TEXT NOT NULL, unit_name TEXT NOT NULL, add_flag1 INTEGER NOT NULL, add_flag2 INTEGER NOT NULL,"
    " import_rejected INTEGER NOT NULL, skip INTEGER NOT NULL, type_fix INTEGER NOT NULL)",
    "CREATE TABLE IF NOT EXISTS priority_rule (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL UNIQUE,"
    " buildings TEXT NOT NULL, targets TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS alarm_info (id INTEGER PRIMARY KEY AUTOINCREMENT, dev_id INTEGER NOT NULL, text TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS call_record (id INTEGER PRIMARY KEY AUTOINCREMENT, dev_id INTEGER NOT NULL, text TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS sim_device (id INTEGER PRIMARY KEY, type INTEGER NOT NULL, sub_type INTEGER NOT NULL,"
    " name TEXT NOT NULL, ip TEXT NOT NULL, port INTEGER NOT NULL, login_user TEXT NOT NULL, login_password TEXT NOT NULL,"
    " online INTEGER NOT NULL DEFAULT 1)",
    // Lookups by parent and name / number, and placements by node: without
    // them every insert of a batch or a move scans whole tables.
    "CREATE INDEX IF NOT EXISTS building_by_name ON building (name)",
    "CREATE INDEX IF NOT EXISTS unit_by_name ON unit (building_id, name)",
    "CREATE INDEX IF NOT EXISTS room_by_number ON room (parent_id, parent_type, number)",
    "CREATE INDEX IF NOT EXISTS placement_by_node ON placement (node_id, node_type)",
    "CREATE INDEX IF NOT EXISTS devnum_by_device ON devnum (dev_id)",
};

// The store holds door passwords, device logins and SIP passwords: its file
// and the write-ahead log and shared-memory files beside it are the owner's
// only. Files an older version left readable are tightened (where they are
// ours to change); a new database file is created 0600 before SQLite opens
// it, and SQLite gives its -wal and -shm the database file's mode.
bool MakeStoreFilesPrivate(const QString& path, QString& why)
{
    constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
    for (const char* suffix : {"", "-wal", "-shm"})
        ::chmod(QFile::encodeName(path + QLatin1String(suffix)).constData(), kOwnerOnly);
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, kOwnerOnly);
    if (fd < 0) {
        why = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    ::close(fd);
    return true;
}

// SQLite's message where it gave one, Qt's otherwise.
QString ErrorText(const QSqlError& error)
{
    const QString sqlite = error.databaseText().trimmed();
    return sqlite.isEmpty() ? error.text().trimmed() : sqlite;
}

// SQLite's text for a file whose structure is wrong (SQLITE_CORRUPT).
constexpr char kMalformed[] = "database disk image is malformed";

bool QuickCheck(QSqlDatabase& db, QString& why)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("PRAGMA quick_check"))) {
        why = ErrorText(query.lastError());
        return false;
    }
    QStringList problems;
    while (query.next())
        problems << query.value(0).toString().simplified();
    if (query.lastError().isValid()) {
        why = ErrorText(query.lastError());
        return false;
    }
    if (problems == QStringList{QStringLiteral("ok")})
        return true;
    why = QLatin1String(kMalformed);
    if (!problems.isEmpty())
        why += QStringLiteral(" (%1 problems, the first: %2)").arg(problems.size()).arg(problems.first());
    return false;
}

} // namespace

HostStore::HostStore() : m_checkpointDelayMs(kCheckpointDelayMs) {}

HostStore* HostStore::Instance()
{
    static HostStore store;
    return &store;
}

bool HostStore::Open(const QString& path)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    Close();
    Touch();
    m_lastError.clear();
    m_everOpened = true;
    m_path = path.isEmpty() ? QStringLiteral(":memory:") : path;
    QString why;
    if (m_path == QLatin1String(":memory:")) {
        m_uri = QStringLiteral("file:corvmodel-%1?mode=memory&cache=shared")
                    .arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    } else if (!MakeStoreFilesPrivate(m_path, why) || !CheckFile(m_path, &why)) {
        // A damaged file is kept as it is: nothing here writes to it.
        NoteFailure(why);
        return false;
    } else {
        m_uri = m_path;
    }
    ++m_generation;
    m_open = true;
    QSqlDatabase db = Connection();
    if (!db.isOpen() || !CreateSchema(db)) {
        m_open = false;
        return false;
    }
    if (!m_uri.startsWith(QLatin1String("file:")))
        m_checkpointer.reset(new StoreCheckpointer(m_uri, m_checkpointDelayMs));
    return true;
}

void HostStore::Close()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_open)
        return;
    m_open = false;
    ++m_generation;
    Touch();
    m_checkpointer.reset();
    // The calling thread's connection goes now; other threads drop theirs on
    // their next use or when they end.
    if (s_connections.hasLocalData())
        s_connections.setLocalData(nullptr);
}

bool HostStore::IsOpen() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_open;
}

bool HostStore::Ready()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_open && !m_everOpened)
        Open(QStringLiteral(":memory:"));
    return m_open;
}

QString HostStore::Path() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_path;
}

QString HostStore::LastError() const
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_lastError;
}

void HostStore::NoteFailure(const QSqlError& error)
{
    NoteFailure(ErrorText(error));
}

void HostStore::NoteFailure(const QString& text)
{
    ++m_failures;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!text.isEmpty())
        m_lastError = text;
}

bool HostStore::CheckFile(const QString& path, QString* why)
{
    const QString name = QStringLiteral("corvmodel-check-%1").arg(++s_connectionCounter);
    QString reason;
    bool sound = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Read-only: a writable connection's close would fold a log left by a
        // crashed host into the file, changing a damaged one before anyone
        // looked at it.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"));
        if (db.open())
            sound = QuickCheck(db, reason);
        else
            reason = ErrorText(db.lastError());
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (why)
        *why = reason;
    return sound;
}

QSqlDatabase HostStore::Connection()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_open)
        return QSqlDatabase();
    ThreadConnection* conn = s_connections.hasLocalData() ? s_connections.localData() : nullptr;
    if (conn && conn->generation == m_generation)
        return conn->db;
    conn = new ThreadConnection;
    conn->generation = m_generation;
    conn->name = QStringLiteral("corvmodel-%1").arg(++s_connectionCounter);
    s_connections.setLocalData(conn);   // deletes the stale one
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), conn->name);
    db.setDatabaseName(m_uri);
    if (m_uri.startsWith(QLatin1String("file:")))
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=5000"));
    else
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open()) {
        NoteFailure(db.lastError());
    } else if (!m_uri.startsWith(QLatin1String("file:"))) {
        // A write-ahead log synced at checkpoints: single-row writes (room
        // inserts, placements) no longer wait for the disk each time, and
        // readers on other threads do not block the writer.
        QSqlQuery pragma(db);
        pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // The log is folded into the file by the checkpointer's thread, never
        // inside a commit of this connection (which would sync the file there).
        pragma.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    }
    conn->db = db;
    return db;
}

HostStore::CachedStatement* HostStore::Statement(const QString& sql)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    QSqlDatabase db = Connection();
    if (!db.isOpen())
        return nullptr;
    ThreadConnection* conn = s_connections.localData();
    auto it = conn->statements.constFind(sql);
    if (it != conn->statements.constEnd())
        return it.value().get();
    auto statement = std::make_shared<CachedStatement>(db);
    // Forward only: the rows read are not kept in the query after the read.
    statement->query.setForwardOnly(true);
    if (!statement->query.prepare(sql))
        return nullptr;
    conn->statements.insert(sql, statement);
    return statement.get();
}

void HostStore::Touch()
{
    ++m_revision;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_checkpointer)
        m_checkpointer->NoteWrite();
}

bool HostStore::CheckpointNow(int timeoutMs)
{
    // Held while waiting, so Close cannot take the checkpointer away; its
    // thread never takes the lock.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_checkpointer && m_checkpointer->CheckpointNow(timeoutMs);
}

void HostStore::SetCheckpointDelay(int ms)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_checkpointDelayMs = ms;
}

bool HostStore::CreateSchema(QSqlDatabase& db)
{
    auto run = [this](QSqlQuery& query, const QString& sql) {
        if (query.exec(sql))
            return true;
        NoteFailure(query.lastError());
        return false;
    };
    for (const char* statement : kSchema) {
        QSqlQuery query(db);
        if (!run(query, QString::fromLatin1(statement)))
            return false;
    }
    // Files of an older version kept no online state of the devices.
    QSqlQuery columns(db);
    if (!run(columns, QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('sim_device') WHERE name = 'online'")))
        return false;
    if (!columns.next()) {
        NoteFailure(columns.lastError());
        return false;
    }
    if (columns.value(0).toInt() == 0) {
        QSqlQuery alter(db);
        return run(alter, QStringLiteral("ALTER TABLE sim_device ADD COLUMN online INTEGER NOT NULL DEFAULT 1"));
    }
    return true;
}

bool HostStore::ShouldFail(const std::string& operation)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    auto it = m_faults.find(operation);
    if (it == m_faults.end())
        return false;
    Fault& fault = it->second;
    if (fault.skip > 0) {
        --fault.skip;
        return false;
    }
    if (fault.times == 0)
        return false;
    if (fault.times > 0)
        --fault.times;
    return true;
}

} // namespace CorvModel
