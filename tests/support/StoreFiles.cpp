#include "StoreFiles.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace StoreFiles {

namespace {

QStringList Names(int count, int first)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << QString::number(first + i);
    return names;
}

// The page size a database file's header gives (offset 16, big-endian; 1 means 65536).
int PageSize(QFile& file)
{
    if (!file.seek(16))
        return -1;
    const QByteArray bytes = file.read(2);
    if (bytes.size() != 2)
        return -1;
    const int size = (uchar(bytes[0]) << 8) | uchar(bytes[1]);
    return size == 1 ? 65536 : size;
}

bool RunPragma(const char* text)
{
    QSqlQuery query(CorvModel::HostStore::Instance()->Connection());
    return query.exec(QString::fromLatin1(text));
}

} // namespace

int SeedRooms(int buildings, int units, int roomsPerUnit)
{
    auto* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    if (store->GetParkCount() == 0 && !store->InsertOnePark("Park"))
        return -1;
    QMap<CorvModel::EM_NODE_TYPE, QStringList> names;
    names.insert(CorvModel::EM_NODE_BUILDING, Names(buildings, 1));
    names.insert(CorvModel::EM_NODE_UNIT, Names(units, 1));
    names.insert(CorvModel::EM_NODE_ROOM, Names(roomsPerUnit, 101));
    if (!store->BatchAddOrganization(names))
        return -1;
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    return store->GetAllRooms(rooms) ? int(rooms.size()) : -1;
}

bool FoldLog()
{
    QSqlQuery query(CorvModel::HostStore::Instance()->Connection());
    // TRUNCATE waits for no writer and leaves the log empty: busy (column 0) must be 0.
    return query.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")) && query.next() && query.value(0).toInt() == 0;
}

bool DamageMiddlePages(const QString& path, int count)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const int pageSize = PageSize(file);
    if (pageSize <= 0)
        return false;
    const qint64 pages = file.size() / pageSize;
    if (pages < count + 2)
        return false;
    const qint64 first = pages / 2 - count / 2;
    const QByteArray pattern(pageSize, char(0xA5));
    for (qint64 page = first; page < first + count; ++page)
        if (!file.seek(page * pageSize) || file.write(pattern) != pageSize)
            return false;
    if (!file.flush())
        return false;
    file.close();
    // Clean pages the connection keeps would hide the damage from its reads.
    return !CorvModel::HostStore::Instance()->IsOpen() || RunPragma("PRAGMA shrink_memory");
}

QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result();
}

} // namespace StoreFiles
