// The store file's check when it is opened (SQLite's quick check over every
// page), at 10,000 and 100,000 rooms. One line per figure: what, rooms, the
// check's time, its reference measured in the same run, the ratio. Each time
// is the median of seven runs, figure and reference taken in turn, each on a
// connection of its own opened for it (nothing in SQLite's page cache; the
// file itself is in the system's cache for both alike).
//
//   check vs plain reads   HostStore::CheckFile. Reference: a count over every
//                          b-tree of the file, each table without its indexes
//                          and each index on its own, which reads the same
//                          pages the check reads, without checking them.
//   check vs first reads   the same check beside what the Building Manager
//                          reads when it first lists the park's rooms
//                          (GetAllRooms, GetAllPark, GetAllBuilding,
//                          GetAllUnits) right after the store was opened: the
//                          wait the operator has anyway.
#include "HostFixture.h"
#include "StoreFiles.h"

#include "BenchTools.h"
#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"

#include <QApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

using CorvModel::HostStore;

namespace {

constexpr int kRuns = 7;
constexpr int kBuildings = 10;
constexpr int kUnits = 10;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The count statements that read every b-tree of the file once: each table
// without its indexes, each index by itself (a b-tree named twice, as a table
// without a rowid is by its key, once).
QStringList CountEveryTree(const QString& path)
{
    QStringList statements;
    const QString name = QStringLiteral("bench-store-schema");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.open();
        QSqlQuery query(db);
        query.exec(QStringLiteral("SELECT type, name, tbl_name, rootpage FROM sqlite_master"
                                  " WHERE type IN ('table', 'index') AND rootpage > 0 ORDER BY type DESC, name"));
        std::set<int> roots;
        while (query.next()) {
            if (!roots.insert(query.value(3).toInt()).second)
                continue;
            const QString table = query.value(2).toString();
            statements << (query.value(0).toString() == QLatin1String("table")
                               ? QStringLiteral("SELECT count(*) FROM \"%1\" NOT INDEXED").arg(table)
                               : QStringLiteral("SELECT count(*) FROM \"%1\" INDEXED BY \"%2\"")
                                     .arg(table, query.value(1).toString()));
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return statements;
}

double CountsMs(const QString& path, const QStringList& statements)
{
    const QString name = QStringLiteral("bench-store-counts");
    double ms = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ms = Bench::Ms([&] {
            db.open();
            QSqlQuery query(db);
            for (const QString& sql : statements)
                if (!query.exec(sql) || !query.next())
                    std::fprintf(stderr, "bench_store: %s did not run\n", qPrintable(sql));
            query.finish();
        });
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ms;
}

double CheckMs(const QString& path)
{
    bool sound = false;
    const double ms = Bench::Ms([&] { sound = HostStore::CheckFile(path); });
    if (!sound)
        std::fprintf(stderr, "bench_store: the check found the file damaged\n");
    return ms;
}

// The Building Manager's first reads of the park, on the connection a fresh
// Open leaves (the open and its own check not timed).
double FirstReadsMs(const QString& path)
{
    HostStore::Instance()->Close();
    HostStore::Instance()->Open(path);
    auto* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    return Bench::Ms([&] {
        std::vector<CorvModel::tagVIRoomInfo> rooms;
        std::vector<CorvModel::tagVIParkInfo> parks;
        std::vector<CorvModel::tagVIBuildingInfo> buildings;
        std::vector<CorvModel::tagVIUnitInfo> units;
        if (!store->GetAllRooms(rooms) || store->GetAllPark(parks) != 0 || store->GetAllBuilding(buildings) != 0 ||
            store->GetAllUnits(units) != 0)
            std::fprintf(stderr, "bench_store: a first read failed\n");
    });
}

void Measure(int roomsPerUnit)
{
    HostFixture host(0);
    const int rooms = StoreFiles::SeedRooms(kBuildings, kUnits, roomsPerUnit);
    const QString path = HostStore::Instance()->Path();
    // Every page in the file, none left in the log.
    StoreFiles::FoldLog();
    HostStore::Instance()->Close();
    const QStringList counts = CountEveryTree(path);

    std::vector<double> check, plain, check2, first;
    for (int run = 0; run < kRuns; ++run) {
        check.push_back(CheckMs(path));
        plain.push_back(CountsMs(path, counts));
        check2.push_back(CheckMs(path));
        first.push_back(FirstReadsMs(path));
        HostStore::Instance()->Close();
    }
    Bench::Line("store check vs plain reads", "rooms", rooms, Median(check), Median(plain));
    Bench::Line("store check vs first reads", "rooms", rooms, Median(check2), Median(first));
}

} // namespace

int main(int argc, char** argv)
{
    Bench::OffscreenByDefault();
    QApplication app(argc, argv);
    for (int roomsPerUnit : {100, 1000})
        Measure(roomsPerUnit);
    return 0;
}
