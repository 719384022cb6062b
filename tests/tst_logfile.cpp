// The host log's file: the operator's, readable by its owner only, whether
// the log creates it or finds an older one.
#include "zel/DPrintLog.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// Writes one line through the shared log into a file in a temporary folder, once with no file
// there and once with an older one, then checks that only the owner has access and that older text
// still stands before the new line.
class TestLogFile : public QObject
{
    Q_OBJECT

private slots:
    void fileIsTheOwnersAlone_data();
    void fileIsTheOwnersAlone();
};

void TestLogFile::fileIsTheOwnersAlone_data()
{
    QTest::addColumn<bool>("older");   // a log of 0644 is there already
    QTest::newRow("new log") << false;
    QTest::newRow("older log") << true;
}

void TestLogFile::fileIsTheOwnersAlone()
{
    QFETCH(bool, older);
    QTemporaryDir dir;
    const QString path = dir.filePath("intercom-host.log");
    // Under this mask a plainly created file would be 0644, so the "new log" row passes only if
    // the log sets the mode itself.
    const mode_t savedMask = ::umask(022);
    if (older) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an older line\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ReadOther));
    }
    auto* log = zel::DPrintLog::instance();
    log->SetLogFile(path);
    log->Log("tst_logfile", __LINE__, "TestLogFile::fileIsTheOwnersAlone", "", 4, "a line %d", 1);
    log->SetLogFile(QString());
    ::umask(savedMask);

    QFile file(path);
    // Qt reports owner bits besides the user ones; the mask leaves user, group and other.
    QCOMPARE(file.permissions() & 0x0777, QFileDevice::ReadUser | QFileDevice::WriteUser);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    QVERIFY(text.contains("a line 1"));
    QCOMPARE(text.startsWith("an older line\n"), older);
}

QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
