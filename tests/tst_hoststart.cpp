// The demo host started as a child process on a data folder it cannot use:
// it says why, logs it, shuts its services down and exits with a non-zero
// code, never with a crash signal; the store file stays as it was.
#include "HostFixture.h"
#include "StoreFiles.h"

#include "corvmodel/HostStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>

using CorvModel::HostStore;

namespace {

constexpr int kHostTimeoutMs = 180000;

// The demo host, with a file-size limit (writes past it fail with EFBIG, as
// on a full disk) and another user (root is never refused a write) set in
// the child before it starts.
class HostProcess : public QProcess
{
public:
    rlim_t fileSizeLimit = RLIM_INFINITY;
    uid_t uid = uid_t(-1);
    gid_t gid = gid_t(-1);

protected:
    void setupChildProcess() override
    {
        if (fileSizeLimit != RLIM_INFINITY) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
        if (uid != uid_t(-1)) {
            ::setgroups(0, nullptr);
            if (::setgid(gid) != 0 || ::setuid(uid) != 0)
                ::_exit(126);
        }
    }
};

// What the data folder holds before the host starts.
enum class Folder
{
    Fresh,          // nothing
    Damaged,        // a store of 10,000 rooms with 8 pages overwritten mid-file
    ReadOnly,       // a sound store in a folder its user cannot write
    EmptyStore,     // a store with its tables and nothing in them
};

void MakeStore(const QString& path, bool rooms)
{
    QVERIFY(HostStore::Instance()->Open(path));
    if (rooms)
        QCOMPARE(StoreFiles::SeedRooms(10, 10, 100), 10000);
    HostStore::Instance()->Close();
    QVERIFY(!QFile::exists(path + "-wal"));
}

bool ChangeOwner(const QString& path, uid_t uid, gid_t gid)
{
    QDir dir(path);
    for (const QString& entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (::chown(QFile::encodeName(dir.filePath(entry)).constData(), uid, gid) != 0)
            return false;
    return ::chown(QFile::encodeName(path).constData(), uid, gid) == 0;
}

} // namespace

Q_DECLARE_METATYPE(Folder)

class TestHostStart : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    void init() { host.reset(new HostFixture(0)); }
    void cleanup()
    {
        // A read-only folder must be writable again for its removal.
        QFile::setPermissions(host->DataDir() + "/data", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        host.reset();
    }

    void startRefusedWithItsReason_data();
    void startRefusedWithItsReason();
};

void TestHostStart::startRefusedWithItsReason_data()
{
    QTest::addColumn<Folder>("folder");
    QTest::addColumn<qint64>("fileSizeLimit");   // 0: none
    QTest::addColumn<QStringList>("reason");      // in this order; empty: the host starts and exits 0
    QTest::addColumn<bool>("logged");
    const QString opened = "could not be opened: ";
    QTest::newRow("sound first start") << Folder::Fresh << qint64(0) << QStringList() << false;
    QTest::newRow("damaged store") << Folder::Damaged << qint64(0)
                                   << QStringList{opened, "database disk image is malformed"} << true;
    QTest::newRow("read-only data folder") << Folder::ReadOnly << qint64(0) << QStringList{opened, "readonly"} << false;
    // The store's tables cannot be made: the store never opens.
    QTest::newRow("full disk, new store") << Folder::Fresh << qint64(16384) << QStringList{opened, "disk"} << true;
    // The store opens, the first start's seeding fails: the services were running.
    QTest::newRow("full disk, seeding") << Folder::EmptyStore << qint64(40000)
                                        << QStringList{"the demo park could not be stored: ", "disk"} << true;
}

void TestHostStart::startRefusedWithItsReason()
{
    QFETCH(Folder, folder);
    QFETCH(qint64, fileSizeLimit);
    QFETCH(QStringList, reason);
    QFETCH(bool, logged);
    const QString data = host->DataDir() + "/data";
    const QString storeFile = data + "/corvhost.db";
    QVERIFY(QDir().mkpath(data + "/conf"));
    if (folder == Folder::Damaged || folder == Folder::ReadOnly || folder == Folder::EmptyStore)
        MakeStore(storeFile, folder == Folder::Damaged);
    if (folder == Folder::Damaged)
        QVERIFY(StoreFiles::DamageMiddlePages(storeFile, 8));
    const QByteArray storeBefore = StoreFiles::Digest(storeFile);

    HostProcess child;
    if (fileSizeLimit > 0)
        child.fileSizeLimit = rlim_t(fileSizeLimit);
    if (folder == Folder::ReadOnly) {
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            QVERIFY(nobody);
            child.uid = nobody->pw_uid;
            child.gid = nobody->pw_gid;
            QVERIFY(QFile::setPermissions(host->DataDir(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                               QFile::ReadOther | QFile::ExeOther));
            QVERIFY(ChangeOwner(data, child.uid, child.gid));
        }
        QVERIFY(::chmod(QFile::encodeName(data).constData(), S_IRUSR | S_IXUSR) == 0);
    }
    child.setWorkingDirectory(QCoreApplication::applicationDirPath());
    child.start(QCoreApplication::applicationDirPath() + "/intercom-host",
                {"--data", data, "--screenshot", host->DataDir() + "/shots"});
    QVERIFY(child.waitForFinished(kHostTimeoutMs));
    const QString out = QString::fromLocal8Bit(child.readAllStandardError() + child.readAllStandardOutput());

    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QVERIFY2(!out.contains("Sanitizer") && !out.contains("runtime error"), qPrintable(out));
    if (reason.isEmpty()) {
        QVERIFY2(child.exitCode() == 0, qPrintable(out));
        QCOMPARE(QDir(host->DataDir() + "/shots").entryList({"*.png"}).size(), 4);
        return;
    }
    QVERIFY2(child.exitCode() != 0, qPrintable(out));
    const QRegularExpression refusal(QRegularExpression::escape(QString("cannot open the host services in %1: ").arg(data)) +
                                     ".*" + QRegularExpression::escape(reason[0]) + ".*" +
                                     QRegularExpression::escape(reason[1]));
    QVERIFY2(out.contains(refusal), qPrintable(out));
    if (logged) {
        QFile log(data + "/intercom-host.log");
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(log.readAll()).contains(refusal), qPrintable(data));
    }
    // Found, named and left as it was.
    if (folder != Folder::Fresh)
        QCOMPARE(StoreFiles::Digest(storeFile), storeBefore);
}

QTEST_GUILESS_MAIN(TestHostStart)
#include "tst_hoststart.moc"
