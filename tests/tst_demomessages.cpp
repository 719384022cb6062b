// The demo park's messages: seeded once into the message file, listed by the
// page, sent to the simulated devices; the picture message edited (its
// media copied to the ftp folder) and sent with its URL.
#include "FileSizeLimit.h"
#include "MessagePage.h"
#include "WidgetDriver.h"

#include "CInformationEdit.h"
#include "InformationSend.h"
#include "MessageConstants.h"

#include "corvlogic/IDeviceManager.h"
#include "sim/DemoHost.h"
#include "sim/DemoSeedMessage.h"
#include "sim/DeviceControl.h"
#include "zel/DPrintLog.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTest>

#include <sys/stat.h>

using namespace VIntercomConfigUI;

class TestDemoMessages : public QObject
{
    Q_OBJECT

private slots:
    void seededOnceListedAndSent();
    void fullDiskLeavesNothingCut_data();
    void fullDiskLeavesNothingCut();
};

void TestDemoMessages::seededOnceListedAndSent()
{
    MessagePage fx;
    const mode_t savedMask = ::umask(022);
    QVERIFY(HostDemo::InitHostServices(fx.Host().DataDir() + "/demo"));
    ::umask(savedMask);
    QCOMPARE(HostFixture::FileMode(fx.MessageFilePath()), QString("600"));   // the operator's alone
    QFile file(fx.MessageFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray seeded = file.readAll();
    file.close();

    const std::list<VIMessage> messages = fx.ReadMessageFile();
    QCOMPARE(int(messages.size()), 5);
    for (const VIMessage& m : messages) {
        QVERIFY(!m.devices.empty());
        for (const auto& entry : m.devices) {
            CorvLogic::SimDeviceSpec desc;
            QVERIFY(fx.Host().Devices()->GetSpec(entry.first, desc));
            QVERIFY(desc.type == EM_DEVICE_TYPE_KRU ||
                    (desc.type == EM_DEVICE_TYPE_KDU && desc.subType == EM_KDU_SUBTYPE_UNIT));
            if (m.type != MsgTypeText)
                QCOMPARE(desc.type, int(EM_DEVICE_TYPE_KDU));
        }
        for (const VIMessageFile& media : m.files)
            QVERIFY(QFile::exists(media.first));
    }

    // A later start keeps the operator's file.
    fx.Host().Devices()->Reset();
    QVERIFY(HostDemo::InitHostServices(fx.Host().DataDir() + "/demo"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), seeded);
    file.close();

    InformationSend* page = fx.BuildPage();
    QCOMPARE(fx.Table().Column(MsgColInformation),
             (QStringList{"Text play", "Text play", "Text play", "Picture play", "Video play"}));
    QVERIFY(fx.Table().ClickButton(0, MsgButtonSend));
    QVERIFY(fx.DeliverAnswers(10000));
    QVERIFY(!page->IsWaiting());
    QCOMPARE(page->ReceivedResults(), int(messages.front().devices.size()));

    // The picture message: edited (its poster copied), then sent.
    QVERIFY(WidgetDriver::RunInModal([&] { fx.Table().ClickButton(3, MsgButtonModify); },
                                     [&](QWidget*) { WidgetDriver::PressOk(page->EditDialog()); }));
    const VIMessage& picture = *std::next(page->Messages().begin(), 3);
    QCOMPARE(picture.files.size(), 1);
    QVERIFY(QFile::exists(picture.files.first().second));
    QCOMPARE(fx.FtpFiles().size(), 1);
    fx.Host().Sdk()->ClearRecords();
    QVERIFY(fx.Table().ClickButton(3, MsgButtonSend));
    const auto requests = fx.Host().Sdk()->Requests("SendAVMsg");
    QCOMPARE(requests.size(), picture.devices.size());
    QVERIFY(QString::fromStdString(requests.front().files.front().url).endsWith("//" + fx.FtpFiles().first()));
    QVERIFY(fx.DeliverAnswers(10000));
    QVERIFY(std::next(page->Messages().begin(), 3)->published);

    fx.DestroyPage();
    zel::DPrintLog::instance()->SetLogFile(QString());
}

void TestDemoMessages::fullDiskLeavesNothingCut_data()
{
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<int>("messages");   // -1: no message file
    QTest::newRow("nothing fits") << qint64(0) << -1;
    QTest::newRow("the message file does not fit") << qint64(1024) << -1;
    QTest::newRow("the clip does not fit") << qint64(32 * 1024) << 3;
}

// The seed writes whole files or none: a message file that is there reads
// whole, and a media file that is there is all of it.
void TestDemoMessages::fullDiskLeavesNothingCut()
{
    QFETCH(qint64, limit);
    QFETCH(int, messages);
    MessagePage fx;
    QVERIFY(HostDemo::InitHostServices(fx.Host().DataDir() + "/demo"));
    const QString folder = QFileInfo(fx.MessageFilePath()).absolutePath();
    QVERIFY(QFile::remove(fx.MessageFilePath()));
    QVERIFY(QDir(folder + "/demo-media").removeRecursively());
    {
        FileSizeLimit disk(limit);
        QVERIFY(disk.Active());
        HostDemo::SeedDemoMessages();
    }
    QCOMPARE(QFile::exists(fx.MessageFilePath()), messages >= 0);
    if (messages >= 0)
        QCOMPARE(int(fx.ReadMessageFile().size()), messages);
    const QDir media(folder + "/demo-media");
    for (const QString& name : media.entryList(QDir::Files | QDir::Hidden)) {
        const QString path = media.filePath(name);
        if (name.endsWith(".png"))
            QVERIFY2(!QImage(path).isNull(), qPrintable(name));
        else
            QCOMPARE(QFileInfo(path).size(), qint64(64 * 1024));
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             messages >= 0 ? QStringList{"message.xml"} : QStringList{});
    zel::DPrintLog::instance()->SetLogFile(QString());
}

QTEST_MAIN(TestDemoMessages)
#include "tst_demomessages.moc"
