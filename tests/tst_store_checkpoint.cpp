// The store file's write-ahead log: a commit never folds it into the file
// (the checkpointer's thread does, after the writes), and what was committed
// survives a program that stops without closing the store.
#include "HostFixture.h"

#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdlib>
#include <memory>
#include <unistd.h>

using namespace CorvModel;

namespace {

// The child run: writes the rooms into the store file named here and stops
// as the variable below says, without closing anything.
constexpr char kChildStoreVariable[] = "STORE_CHECKPOINT_CHILD_FILE";
constexpr char kChildStopVariable[] = "STORE_CHECKPOINT_CHILD_STOP";
constexpr int kChildRooms = 5;
constexpr int kChildExitCode = 7;

void AddRooms(int64_t parentId, int parentType, int count)
{
    for (int i = 0; i < count; ++i) {
        tagVIRoomInfo room;
        room.parentId = parentId;
        room.parentType = parentType;
        room.roomNumber = std::to_string(101 + i);
        room.roomName = room.roomNumber;
        room.password = "123456";
        room.downStatus = EM_DOWN_NOT_ISSUED;
        int64_t id = -1;
        VIParkDataManagerEx::GetInstance(0)->InsertOneRoom(id, room);
    }
}

int RunChild()
{
    HostStore::Instance()->SetCheckpointDelay(60000);
    if (!HostStore::Instance()->Open(qEnvironmentVariable(kChildStoreVariable)))
        return 1;
    VIParkDataManagerEx* store = VIParkDataManagerEx::GetInstance(0);
    store->InsertOnePark("Park");
    AddRooms(1, EM_NODE_PARK, kChildRooms);   // the park's id
    if (qEnvironmentVariable(kChildStopVariable) == QLatin1String("abort"))
        std::abort();
    _exit(kChildExitCode);
}

// Rooms in the store file alone, without its log: a copy of the file opened
// on a connection of its own.
int RoomsInFileAlone(const QString& file, const QString& copy)
{
    QFile::remove(copy);
    QFile::remove(copy + "-wal");
    QFile::remove(copy + "-shm");
    if (!QFile::copy(file, copy))
        return -1;
    int rooms = -1;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "file-alone");
        db.setDatabaseName(copy);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec("SELECT COUNT(*) FROM room") && query.next())
                rooms = query.value(0).toInt();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase("file-alone");
    return rooms;
}

} // namespace

class TestStoreCheckpoint : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    void init() { host.reset(new HostFixture(0)); }
    void cleanup()
    {
        host.reset();
        HostStore::Instance()->SetCheckpointDelay(1000);
    }

    void commitsLeaveTheLogToTheCheckpointer()
    {
        // Held back, so the file is seen before the checkpointer folds it.
        HostStore::Instance()->SetCheckpointDelay(60000);
        const QString file = HostStore::Instance()->Path();
        QVERIFY(HostStore::Instance()->Open(file));
        host->AddPark();
        // More than the 1,000 pages at which SQLite folds the log inside a commit.
        QMap<EM_NODE_TYPE, QStringList> names;
        for (int b = 1; b <= 20; ++b)
            names[EM_NODE_BUILDING] << QString::number(b);
        for (int u = 1; u <= 50; ++u)
            names[EM_NODE_UNIT] << QString::number(u);
        for (int r = 1; r <= 100; ++r)
            names[EM_NODE_ROOM] << QString::number(100 + r);
        QVERIFY(HostFixture::Store()->BatchAddOrganization(names));
        QVERIFY(QFileInfo(file + "-wal").size() > 1000 * 4096);

        const QString copy = QFileInfo(file).dir().filePath("copy.db");
        QCOMPARE(RoomsInFileAlone(file, copy), 0);
        QVERIFY(HostStore::Instance()->CheckpointNow());
        QCOMPARE(RoomsInFileAlone(file, copy), 100000);
    }

    void committedWritesSurviveAStop_data()
    {
        QTest::addColumn<QString>("stop");
        QTest::newRow("exit without closing") << "exit";
        QTest::newRow("abort") << "abort";
    }
    void committedWritesSurviveAStop()
    {
        QFETCH(QString, stop);
        QTemporaryDir dir;
        const QString file = dir.filePath("store.db");
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(kChildStoreVariable, file);
        env.insert(kChildStopVariable, stop);
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), QStringList());
        QVERIFY(child.waitForFinished(30000));
        if (stop == "abort")
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
        else
            QCOMPARE(child.exitCode(), kChildExitCode);

        QVERIFY(HostStore::Instance()->Open(file));
        std::vector<tagVIRoomInfo> rooms;
        QVERIFY(HostFixture::Store()->GetAllRooms(rooms));
        QCOMPARE(int(rooms.size()), kChildRooms);
        QCOMPARE(rooms.back().roomNumber, std::to_string(100 + kChildRooms));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kChildStoreVariable)) {
        QCoreApplication app(argc, argv);
        return RunChild();
    }
    QCoreApplication app(argc, argv);
    TestStoreCheckpoint test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store_checkpoint.moc"
