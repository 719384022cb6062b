/*
 * Exercises the settings that ModuleSettings keeps in an INI file under the host's configuration
 * folder: the default project password and the FTP account. Tests write through its static methods
 * and read back through the same methods or, to see what a restarted process would see, through a
 * QSettings opened on the same path. The file's permissions and folders that cannot be used are
 * covered as well. The fixture is rebuilt around every test, as several of them count on starting
 * without a settings file.
 */
#include "HostFixture.h"

#include "ModuleSettings.h"
#include "common/CGlobalDataCenter.h"
#include "kxgui/KxMessageNotify.h"
#include "zel/DPrintLog.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QDir>
#include <QtTest>
#include <memory>

using VIntercomConfigUI::ModuleSettings;

namespace {

// Compares the first half with the text read backwards: for "123321" that is "123" against "123".
// A middle character in an odd length is not looked at, and an empty text counts as a palindrome.
bool IsPalindrome(const QString& text)
{
    return std::equal(text.begin(), text.begin() + text.size() / 2, text.rbegin());
}

const QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Only the owner's bits: QFileInfo also reports ReadUser/WriteUser for the
// current user, which are the same bits.
QFileDevice::Permissions ModeBits(const QString& path)
{
    // With the user bits masked out the result can be compared for equality, so any extra group or
    // other bit shows up as a difference.
    return QFileInfo(path).permissions() &
           (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
            QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther |
            QFileDevice::ExeOther);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    void init() { host.reset(new HostFixture(0)); }
    void cleanup() { host.reset(); }

    void fileLivesInTheModuleFolder()
    {
        // The folder name is appended without a separator, so UserConfDir() has to end in one.
        QCOMPARE(ModuleSettings::FilePath(), host->UserConfDir() + "VideoIntercom/VIntercomConfigUI.ini");
        QVERIFY(!QFile::exists(ModuleSettings::FilePath()));   // nothing written until needed
    }

    void projectPasswordIsGeneratedOnceAndKept()
    {
        // The first call has to generate the password and also store it; the later calls and the
        // raw file must show the same value.
        const QString first = ModuleSettings::DefaultProjectPassword();
        QCOMPARE(first.size(), 6);
        QVERIFY(ModuleSettings::IsValidProjectPassword(first));
        QVERIFY(!IsPalindrome(first));
        for (int i = 0; i < 5; ++i)
            QCOMPARE(ModuleSettings::DefaultProjectPassword(), first);
        // A restart reads the same file.
        QSettings file(ModuleSettings::FilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("defaultProjectPassword").toString(), first);
    }

    void generatedPasswordsAreSixDigitsAndNeverPalindromes()
    {
        QSet<QString> seen;
        for (int i = 0; i < 2000; ++i) {
            const QString p = ModuleSettings::GeneratePassword();
            QVERIFY2(QRegExp("[0-9]{6}").exactMatch(p), qPrintable(p));
            QVERIFY2(!IsPalindrome(p), qPrintable(p));
            seen.insert(p);
        }
        // Six digits give 1,000,000 texts, of which 1,000 are palindromes. Among 2,000 even draws
        // from the other 999,000 about two repeats are likely, so 1,900 leaves ample room.
        QVERIFY(seen.size() > 1900);   // random, not a fixed list
    }

    void fileIsReadableByItsOwnerOnly()
    {
        // Called for its effect: it creates the file. The mode is checked again after a second
        // write, which must not widen it.
        ModuleSettings::DefaultProjectPassword();
        QCOMPARE(ModeBits(ModuleSettings::FilePath()), kOwnerOnly);
        QVERIFY(ModuleSettings::SetFtpAccount("intercom", "s3cret-ftp"));
        QCOMPARE(ModeBits(ModuleSettings::FilePath()), kOwnerOnly);
    }

    void widenedFileIsNarrowedAgain()
    {
        QVERIFY(ModuleSettings::SetFtpAccount("intercom", "s3cret-ftp"));
        QFile(ModuleSettings::FilePath()).setPermissions(kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        // A plain read is enough to narrow the file again, so the mode is checked only after it.
        QCOMPARE(ModuleSettings::FtpUser(), QString("intercom"));
        QCOMPARE(ModeBits(ModuleSettings::FilePath()), kOwnerOnly);
    }

    void ftpAccountHasNoBuiltInValue()
    {
        QVERIFY(ModuleSettings::FtpUser().isEmpty());
        QVERIFY(ModuleSettings::FtpPassword().isEmpty());
        QVERIFY(!ModuleSettings::HasFtpAccount());
        // Contains a space, "=", ";" and "#", characters that can carry meaning in an INI file,
        // and must come back unchanged.
        QVERIFY(ModuleSettings::SetFtpAccount("intercom", "pa ss=;#word"));
        QCOMPARE(ModuleSettings::FtpUser(), QString("intercom"));
        QCOMPARE(ModuleSettings::FtpPassword(), QString("pa ss=;#word"));
        QVERIFY(ModuleSettings::HasFtpAccount());
    }

    void settingsSurviveARestartAndKeepEachOther()
    {
        QVERIFY(ModuleSettings::SetDefaultProjectPassword("123457"));
        // The second write must leave the first key in place; both are looked up in the file
        // below.
        QVERIFY(ModuleSettings::SetFtpAccount("user1", "pw1"));
        // What a new process sees: only the file.
        QSettings file(ModuleSettings::FilePath(), QSettings::IniFormat);
        QCOMPARE(file.value("defaultProjectPassword").toString(), QString("123457"));
        QCOMPARE(file.value("ftpUser").toString(), QString("user1"));
        QCOMPARE(file.value("ftpPassword").toString(), QString("pw1"));
        QCOMPARE(ModuleSettings::DefaultProjectPassword(), QString("123457"));
    }

    void projectPasswordRules_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("valid");
        QTest::newRow("six digits") << "123457" << true;
        // Only works if the password is handled as text: as a number it would shrink to 12345,
        // which has five digits.
        QTest::newRow("leading zero") << "012345" << true;
        QTest::newRow("palindrome") << "123321" << false;
        QTest::newRow("all equal") << "111111" << false;
        QTest::newRow("five digits") << "12345" << false;
        QTest::newRow("seven digits") << "1234567" << false;
        QTest::newRow("letter") << "12a456" << false;
        QTest::newRow("empty") << "" << false;
    }
    void projectPasswordRules()
    {
        QFETCH(QString, password);
        QFETCH(bool, valid);
        QCOMPARE(ModuleSettings::IsValidProjectPassword(password), valid);
        // The setter must apply the same rule as the check and report a refused password by
        // returning false.
        QCOMPARE(ModuleSettings::SetDefaultProjectPassword(password), valid);
    }

    void tamperedPasswordIsReplaced()
    {
        // Nothing has created the folder at this point, so the test makes it before writing the
        // file itself.
        QVERIFY(QDir().mkpath(QFileInfo(ModuleSettings::FilePath()).absolutePath()));
        {
            // The inner scope matters: QSettings writes pending changes when it is destroyed, so
            // the value is on disk before ModuleSettings looks.
            QSettings file(ModuleSettings::FilePath(), QSettings::IniFormat);
            file.setValue("defaultProjectPassword", "123321");
        }
        const QString p = ModuleSettings::DefaultProjectPassword();
        // The planted "123321" is a palindrome and fails the check, so a valid result proves that
        // it was replaced.
        QVERIFY(ModuleSettings::IsValidProjectPassword(p));
    }

    void secretsNeverReachTheLogOrNotifications()
    {
        const QString password = ModuleSettings::DefaultProjectPassword();
        ModuleSettings::SetFtpAccount("intercom", "ftp-secret-42");
        // Reads the password back as well, so the log is searched after generating, storing and
        // reading.
        ModuleSettings::FtpPassword();
        for (const QString& line : zel::DPrintLog::instance()->RecentLines()) {
            QVERIFY(!line.contains(password));
            QVERIFY(!line.contains("ftp-secret-42"));
        }
        QVERIFY(KxGUI::KxMessageNotify::GetInstance()->Calls().isEmpty());
    }

    void unwritableFolderGivesNoPassword()
    {
        // A file where the folder should be: nothing can be stored.
        const QString conf = host->UserConfDir();
        QFile blocker(conf + "VideoIntercom");
        // Opening for writing creates an empty file under the folder's name, which keeps a folder
        // from being made there.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A password that cannot be stored is not handed out, since the next start could not
        // return the same one.
        QVERIFY(ModuleSettings::DefaultProjectPassword().isEmpty());
        QVERIFY(!ModuleSettings::SetFtpAccount("a", "b"));
    }

    void noConfigurationFolderWritesNothing_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::newRow("empty") << QString();
        QTest::newRow("relative") << QStringLiteral("conf/");
    }
    void noConfigurationFolderWritesNothing()
    {
        // Secrets never land beside the program when the host gives no folder.
        QFETCH(QString, dir);
        QTemporaryDir cwd;
        const QString saved = QDir::currentPath();
        // A relative folder such as "conf/" resolves against the current directory, so the test
        // moves into an empty one where any stray file would show.
        QDir::setCurrent(cwd.path());
        Common::CGlobalDataCenter::GetInstance()->SetUserConfDirPath(dir.toStdString());
        QVERIFY(ModuleSettings::FilePath().isEmpty());
        QVERIFY(ModuleSettings::DefaultProjectPassword().isEmpty());
        QVERIFY(!ModuleSettings::SetFtpAccount("a", "b"));
        // Goes back before the temporary folder is removed at the end of the test, so later tests
        // do not run in a deleted directory.
        QDir::setCurrent(saved);
        QVERIFY(QDir(cwd.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    }
};

QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
