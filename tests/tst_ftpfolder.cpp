// The ftp folder's media copies: a copy appears whole or not at all (the
// kernel's copy, its read/write fallback, a full disk, a failing kernel
// copy), only regular files inside the folder are ever removed, the copy
// job stops when cancelled, and an editor that goes while it copies leaves
// no copy behind.
#include "FileSizeLimit.h"
#include "MessageSite.h"

#include "WidgetDriver.h"

#include "CInformationEdit.h"
#include "FtpFolder.h"
#include "MediaCopyJob.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <sys/sendfile.h>
#include <sys/stat.h>

using namespace VIntercomConfigUI;

namespace {

// How the kernel's copy behaves in a case.
enum class Kernel
{
    System,          // the real one
    Refused,         // EINVAL before anything went: the read/write fallback
    FailsAtOnce,     // EIO before anything went
    FailsMidway,     // copies one slice, then EIO
};

std::atomic<int> g_kernelCalls{0};

qint64 RefusedCopy(int, int, qint64)
{
    errno = EINVAL;
    return -1;
}

qint64 FailingCopy(int, int, qint64)
{
    errno = EIO;
    return -1;
}

qint64 FailingMidwayCopy(int out, int in, qint64)
{
    if (g_kernelCalls++ == 0)
        return ::sendfile(out, in, nullptr, 1000);
    errno = EIO;
    return -1;
}

FtpFolder::KernelCopy CopyFor(Kernel kernel)
{
    switch (kernel) {
    case Kernel::Refused: return &RefusedCopy;
    case Kernel::FailsAtOnce: return &FailingCopy;
    case Kernel::FailsMidway: return &FailingMidwayCopy;
    case Kernel::System: break;
    }
    return nullptr;
}

QByteArray Pattern(qint64 bytes)
{
    QByteArray data(int(bytes), Qt::Uninitialized);
    for (int i = 0; i < data.size(); ++i)
        data[i] = char('a' + (i * 7) % 26);
    return data;
}

// What a copy's name points at in a removal case.
enum class Named
{
    Copy,                  // a regular file in the folder
    LinkInsideToOutside,   // a link in the folder to the operator's file
    LinkOutsideToInside,   // a link beside the folder to a copy in it
    LinkInsideToInside,    // a link in the folder to a copy in it
    PathLeavingFolder,     // "ftp/../../" to the operator's file
    Folder,                // the folder itself
};

} // namespace

Q_DECLARE_METATYPE(Kernel)
Q_DECLARE_METATYPE(Named)

class TestFtpFolder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void copyIsWholeOrNothing_data();
    void copyIsWholeOrNothing();
    void removesOnlyRegularFilesInside_data();
    void removesOnlyRegularFilesInside();
    void parentDeletedWhileCopying();
    void copiesOfAnEditorGoneMidCopyGo();
    void copyJobCancels();
    void copyNames_data();
    void copyNames();

private:
    // An audio/video message with these files to one door station.
    VIntercomConfigUI::VIMessage VideoMessage(const QList<VIntercomConfigUI::VIMessageFile>& files) const;

    std::unique_ptr<MessageSite> m_site;
    int64_t m_door = -1;
};

void TestFtpFolder::init()
{
    m_site.reset(new MessageSite);
    m_door = m_site->AddDoorStation("Door 1-1", "10.0.0.1");
    g_kernelCalls = 0;
}

void TestFtpFolder::cleanup()
{
    FtpFolder::SetKernelCopy(nullptr);
    QCOMPARE(m_site->Host().LiveDeviceReferences(), 0);
    m_site.reset();
}

VIMessage TestFtpFolder::VideoMessage(const QList<VIMessageFile>& files) const
{
    VIMessage m = MessageSite::TextMessage(8, "Clips", {m_door});
    m.type = MsgTypeAudioVideo;
    m.files = files;
    return m;
}

void TestFtpFolder::copyIsWholeOrNothing_data()
{
    QTest::addColumn<Kernel>("kernel");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("limit");   // file size limit while copying; -1 none
    QTest::addColumn<QString>("error");  // empty: the copy succeeds
    const qint64 small = 5000, large = 20 << 20;
    QTest::newRow("kernel copy") << Kernel::System << large << qint64(-1) << QString();
    QTest::newRow("kernel copy, full disk") << Kernel::System << small << qint64(2048) << QString("File too large");
    QTest::newRow("read and write") << Kernel::Refused << large << qint64(-1) << QString();
    QTest::newRow("read and write, small file") << Kernel::Refused << small << qint64(-1) << QString();
    // A slice under the write buffer failed unseen: the copy was cut.
    QTest::newRow("read and write, full disk under the buffer")
        << Kernel::Refused << small << qint64(2048) << QString("File too large");
    QTest::newRow("read and write, full disk") << Kernel::Refused << large << qint64(10 << 20)
                                               << QString("File too large");
    QTest::newRow("kernel copy fails") << Kernel::FailsAtOnce << small << qint64(-1)
                                       << QString("Input/output error");
    QTest::newRow("kernel copy fails midway") << Kernel::FailsMidway << small << qint64(-1)
                                              << QString("Input/output error");
}

void TestFtpFolder::copyIsWholeOrNothing()
{
    QFETCH(Kernel, kernel);
    QFETCH(qint64, bytes);
    QFETCH(qint64, limit);
    QFETCH(QString, error);
    const QByteArray data = Pattern(bytes);
    const QString source = m_site->MakeFile("clip.dav", 0);
    QFile in(source);
    QVERIFY(in.open(QIODevice::WriteOnly));
    QCOMPARE(in.write(data), bytes);
    in.close();
    QVERIFY(FtpFolder::Ensure());
    const QString target = FtpFolder::NewCopyName(source);
    FtpFolder::SetKernelCopy(CopyFor(kernel));

    std::atomic<bool> cancel{false};
    QString reason;
    bool copied = false;
    {
        std::unique_ptr<FileSizeLimit> disk(limit >= 0 ? new FileSizeLimit(limit) : nullptr);
        copied = FtpFolder::CopyFile(source, target, cancel, &reason);
    }
    QCOMPARE(copied, error.isEmpty());
    QCOMPARE(reason, error);
    if (error.isEmpty()) {
        QFile out(target);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QVERIFY(out.readAll() == data);
    } else {
        QVERIFY(!QFile::exists(target));
    }
    // No half-written file is left beside it.
    QCOMPARE(m_site->FtpFiles().size(), error.isEmpty() ? 1 : 0);
}

void TestFtpFolder::removesOnlyRegularFilesInside_data()
{
    QTest::addColumn<Named>("named");
    QTest::addColumn<bool>("removed");
    QTest::newRow("a copy") << Named::Copy << true;
    QTest::newRow("link inside to a file outside") << Named::LinkInsideToOutside << false;
    QTest::newRow("link outside to a copy inside") << Named::LinkOutsideToInside << false;
    QTest::newRow("link inside to a copy inside") << Named::LinkInsideToInside << false;
    QTest::newRow("path leaving the folder") << Named::PathLeavingFolder << false;
    QTest::newRow("the folder") << Named::Folder << false;
}

void TestFtpFolder::removesOnlyRegularFilesInside()
{
    QFETCH(Named, named);
    QFETCH(bool, removed);
    QVERIFY(FtpFolder::Ensure());
    const QString own = m_site->MakeFile("precious.png", 10, "home");
    const QString copy = FtpFolder::Path() + "/" + QString(32, 'a') + ".png";
    QVERIFY(QFile::copy(own, copy));
    QString path;
    switch (named) {
    case Named::Copy: path = copy; break;
    case Named::LinkInsideToOutside: path = FtpFolder::Path() + "/link.png"; QVERIFY(QFile::link(own, path)); break;
    case Named::LinkOutsideToInside:
        path = "./VideoIntercom/link.png";
        QVERIFY(QFile::link(QFileInfo(copy).absoluteFilePath(), path));
        break;
    case Named::LinkInsideToInside:
        path = FtpFolder::Path() + "/link.png";
        QVERIFY(QFile::link(QFileInfo(copy).absoluteFilePath(), path));
        break;
    case Named::PathLeavingFolder: path = FtpFolder::Path() + "/../../home/precious.png"; break;
    case Named::Folder: path = FtpFolder::Path(); break;
    }
    const bool wasLink = QFileInfo(path).isSymLink();

    QCOMPARE(FtpFolder::RemoveCopy(path), removed);
    // A link or a name stays as it was, and so does what it points at.
    QCOMPARE(QFileInfo(path).exists() || QFileInfo(path).isSymLink(), !removed);
    QCOMPARE(QFileInfo(path).isSymLink(), wasLink && !removed);
    QVERIFY(QFile::exists(own));
    QCOMPARE(QFile::exists(copy), named != Named::Copy);
    QVERIFY(QFileInfo(FtpFolder::Path()).isDir());
}

void TestFtpFolder::parentDeletedWhileCopying()
{
    const QString big = m_site->MakeFile("big.dav", 200 * 1024 * 1024);
    VIMessage video = VideoMessage({{big, ""}});
    auto* parent = new QWidget;
    parent->show();
    QPointer<CInformationEdit> dialog = new CInformationEdit(parent);
    dialog->SetMessage(video);
    bool finished = false;
    connect(dialog, &CInformationEdit::signalMessageFinish, this, [&finished](VIMessage&) { finished = true; });
    WidgetDriver::RunInModal([&] { dialog->exec(); },
                             [&](QWidget*) {
                                 QTimer::singleShot(0, parent, [parent] { delete parent; });
                                 WidgetDriver::PressOk(dialog);
                             });
    QVERIFY(!dialog);
    QVERIFY(!finished);
    QTRY_VERIFY(m_site->FtpFiles().isEmpty());
    QTest::qWait(50);
    QVERIFY(m_site->FtpFiles().isEmpty());
}

namespace {

// A kernel copy that holds the copy of a file of kGatedSize bytes until
// released, so that a test can act while it runs.
constexpr qint64 kGatedSize = 777;
std::atomic<bool> g_gateReached{false};
std::atomic<bool> g_gateOpen{false};

qint64 GatedCopy(int out, int in, qint64 count)
{
    struct stat st = {};
    if (::fstat(in, &st) == 0 && st.st_size == kGatedSize && !g_gateOpen) {
        g_gateReached = true;
        while (!g_gateOpen)
            QThread::msleep(1);
    }
    return ::sendfile(out, in, nullptr, size_t(count));
}

} // namespace

// The editor goes (its page with it) while the second of two files is being
// copied: the first copy, already made, goes too.
void TestFtpFolder::copiesOfAnEditorGoneMidCopyGo()
{
    g_gateReached = false;
    g_gateOpen = false;
    FtpFolder::SetKernelCopy(&GatedCopy);
    struct Restore
    {
        ~Restore()
        {
            g_gateOpen = true;
            FtpFolder::SetKernelCopy(nullptr);
        }
    } restore;
    VIMessage video = VideoMessage({{m_site->MakeFile("first.dav", 1000), ""},
                                    {m_site->MakeFile("second.dav", kGatedSize), ""}});
    auto* parent = new QWidget;
    parent->show();
    QPointer<CInformationEdit> dialog = new CInformationEdit(parent);
    dialog->SetMessage(video);
    bool finished = false;
    connect(dialog, &CInformationEdit::signalMessageFinish, this, [&finished](VIMessage&) { finished = true; });
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        if (!g_gateReached)
            return;
        watch.stop();
        delete parent;
        g_gateOpen = true;
    });
    WidgetDriver::RunInModal([&] { dialog->exec(); },
                             [&](QWidget*) {
                                 watch.start(1);
                                 WidgetDriver::PressOk(dialog);
                             });
    QVERIFY(!dialog);
    QVERIFY(!finished);
    QTRY_VERIFY(m_site->FtpFiles().isEmpty());
}

void TestFtpFolder::copyJobCancels()
{
    const QString big = m_site->MakeFile("big.dav", 300 * 1024 * 1024);
    FtpFolder::Ensure();
    MediaCopyJob job;
    QSignalSpy done(&job, &MediaCopyJob::finished);
    const QString target = FtpFolder::NewCopyName(big);
    job.Start({{big, target}});
    QVERIFY(job.IsRunning());
    job.Cancel();
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().first().toBool(), false);
    QCOMPARE(job.CopiesMade(), 0);
    QVERIFY(!QFile::exists(target));
    QVERIFY(m_site->FtpFiles().isEmpty());
}

void TestFtpFolder::copyNames_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("png") << "/media/a.png" << "^\\./VideoIntercom/ftp/[0-9a-f]{32}\\.png$";
    QTest::newRow("upper-case suffix") << "/media/a.H264" << "^\\./VideoIntercom/ftp/[0-9a-f]{32}\\.H264$";
    // A dot in a folder name carries no path into the copy's name.
    QTest::newRow("dotted folder") << "/media.d/clip" << "^\\./VideoIntercom/ftp/[0-9a-f]{32}$";
    QTest::newRow("two dots") << "/m/a.tar.png" << "^\\./VideoIntercom/ftp/[0-9a-f]{32}\\.png$";
}

void TestFtpFolder::copyNames()
{
    QFETCH(QString, source);
    QFETCH(QString, pattern);
    const QString name = FtpFolder::NewCopyName(source);
    QVERIFY2(QRegularExpression(pattern).match(name).hasMatch(), qPrintable(name));
    QVERIFY(name != FtpFolder::NewCopyName(source));
}

QTEST_MAIN(TestFtpFolder)
#include "tst_ftpfolder.moc"
