// "Import" on the "Dial Manager" page: the choice dialog, the template copy,
// the drop rules, the result box, the hand-over to the host and the
// progress with its watchdog.
#include "CImportChoiceDlg.h"
#include "DialManager.h"
#include "DialTestUtil.h"
#include "FileDialogScript.h"
#include "FileSizeLimit.h"
#include "FileTimeRefusal.h"
#include "ImportDropRules.h"
#include "NumberPlanTest.h"
#include "WidgetDriver.h"
#include "WorkbookFiles.h"

#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxProgressBar.h"
#include "systemcommon/QSystem.h"
#include "zel/DPrintLog.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace VIntercomConfigUI;
using namespace DialTestUtil;
using CorvModel::VIDevNumInfo;
using KxGUI::KxMessageBox;

namespace {

// A Quillor row: address, port, name, kind, number, states, login.
QStringList PlanRow(const QString& ip, const QString& name, const QString& kind, const QString& number)
{
    return {ip, "8000", name, kind, number, "Unregistered", "Offline", "admin", "pw"};
}

// "ip|name|number|r" (r: rejected by the parser), ";"-separated.
std::vector<VIDevNumInfo> Entries(const QString& text)
{
    std::vector<VIDevNumInfo> entries;
    for (const QString& item : text.split(';', Qt::SkipEmptyParts)) {
        const QStringList f = item.split('|');
        VIDevNumInfo e;
        e.ip = f.value(0).toStdString();
        e.name = f.value(1).toStdString();
        e.sipNumber = f.value(2).toStdString();
        e.importRejected = f.value(3) == "r";
        entries.push_back(e);
    }
    return entries;
}

KxGUI::KxProgressBar* Bar(QWidget* page)
{
    return page->findChild<KxGUI::KxProgressBar*>();
}

} // namespace

class TestNumberPlanImport : public NumberPlanTest
{
    Q_OBJECT

    // Imports the workbook as Quillor through the choice dialog.
    void Import(FileDialogScript& dialogs, const QString& path)
    {
        dialogs.AnswerOpen(path);
        QVERIFY(ChooseImport(m_fx->Page(), "btnImportFile"));
    }

    // Imports two monitors and, third, a door station or a third monitor.
    void ImportThree(bool doorThird)
    {
        const QString plan = Path("plan.xlsx");
        QVERIFY(WorkbookFiles::WriteQuillor(plan, "Y", "Y",
                                            {PlanRow("10.0.0.11", "Monitor 1", "KRU", "1#1#101#0"),
                                             PlanRow("10.0.0.12", "Monitor 2", "KRU", "1#1#102#0"),
                                             doorThird ? PlanRow("10.0.0.13", "Door 1", "KDU", "1#1#8001")
                                                       : PlanRow("10.0.0.13", "Monitor 3", "KRU", "1#1#103#0")}));
        FileDialogScript dialogs;
        Import(dialogs, plan);
    }

private slots:
    void choiceDialog();
    void templateCopy_data();
    void templateCopy();
    void dropRules_data();
    void dropRules();
    void resultBox();
    void handOverAndProgress();
    void watchdog_data();
    void watchdog();
    void hostRefusals_data();
    void hostRefusals();
};

// Three buttons, each accepting with its choice; the close button answers 0.
void TestNumberPlanImport::choiceDialog()
{
    Make();
    const QList<QPair<QString, int>> buttons{{"btnCreateTemplate", 1}, {"btnImportFile", 2}, {"btnImportFileBrio", 3}};
    for (const auto& b : buttons) {
        CImportChoiceDlg dialog;
        QCOMPARE(dialog.GetTitle(), QString("Please select"));
        QCOMPARE(dialog.size(), QSize(300, 200));
        QCOMPARE(dialog.GetCentralWidget()->objectName(), QString("CImportChoiceDlg"));
        QCOMPARE(dialog.findChild<QPushButton*>("btnCreateTemplate")->text(), QString("Create Quillor Template"));
        QCOMPARE(dialog.findChild<QPushButton*>("btnImportFile")->text(), QString("Import Quillor"));
        QCOMPARE(dialog.findChild<QPushButton*>("btnImportFileBrio")->text(), QString("Import Corvane Brio"));
        QCOMPARE(dialog.choice, 0);
        int answer = -1;
        QVERIFY(WidgetDriver::RunInModal([&] { answer = dialog.exec(); },
                                         [&](QWidget* w) { WidgetDriver::ClickButton(w, b.first); }));
        QCOMPARE(answer, int(QDialog::Accepted));
        QCOMPARE(dialog.choice, b.second);
    }
    CImportChoiceDlg dialog;
    int answer = -1;
    QVERIFY(WidgetDriver::RunInModal([&] { answer = dialog.exec(); }, [&](QWidget*) { dialog.CloseButton()->click(); }));
    QCOMPARE(answer, int(QDialog::Rejected));
    QCOMPARE(dialog.choice, 0);
}

void TestNumberPlanImport::templateCopy_data()
{
    QTest::addColumn<QString>("templateFile");   // "host", "missing" or "read-only"
    QTest::addColumn<bool>("targetExists");      // a read-only older file at the target
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<bool>("fullDisk");          // no file may grow past 1 KiB while copying
    QTest::addColumn<bool>("timesRefused");      // the system does not set the copy's times
    QTest::newRow("new copy") << "host" << false << false << false << false;
    QTest::newRow("replaces the file the dialog asked about") << "host" << true << false << false << false;
    QTest::newRow("read-only template") << "read-only" << true << false << false << false;
    QTest::newRow("missing template") << "missing" << false << false << false << false;
    QTest::newRow("cancelled") << "host" << false << true << false << false;
    QTest::newRow("full disk over an older file") << "host" << true << false << true << false;
    QTest::newRow("full disk, no file before") << "host" << false << false << true << false;
    QTest::newRow("times not set, over an older file") << "host" << true << false << false << true;
}

// The copy replaces a target the dialog asked about, is the template's
// bytes, owner-writable and dated now; a missing template is told. A copy
// that cannot be written whole is told and leaves the older file as it was.
// Times the system does not set are told as a failure too, and logged with
// their reason (the copy itself is whole).
void TestNumberPlanImport::templateCopy()
{
    QFETCH(QString, templateFile);
    QFETCH(bool, targetExists);
    QFETCH(bool, cancel);
    QFETCH(bool, fullDisk);
    QFETCH(bool, timesRefused);
    DialPageFixture& fx = Make();
    const QString hostTemplate = QSystem::GetInstance()->importTemplatePath;
    QVERIFY2(QFile::exists(hostTemplate), qPrintable(hostTemplate));
    QString source = hostTemplate;
    if (templateFile == "missing")
        source = Path("nowhere.xlsx");
    if (templateFile == "read-only") {
        source = Path("readonly-template.xlsx");
        QVERIFY(QFile::copy(hostTemplate, source));
        QVERIFY(QFile::setPermissions(source, QFileDevice::ReadOwner));
    }
    QSystem::GetInstance()->importTemplatePath = source;
    const QString target = Path("copy.xlsx");
    if (targetExists) {
        QFile old(target);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("older file");
        old.close();
        QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    }
    FileDialogScript dialogs;
    if (!cancel)
        dialogs.AnswerSave(target);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    {
        std::unique_ptr<FileSizeLimit> disk;
        if (fullDisk) {
            disk.reset(new FileSizeLimit(1024));
            QVERIFY(disk->Active());
        }
        std::unique_ptr<FileTimeRefusal> times(timesRefused ? new FileTimeRefusal : nullptr);
        QVERIFY(ChooseImport(fx.Page(), "btnCreateTemplate"));
        if (times)
            QVERIFY(times->Refused() > 0);
    }

    QCOMPARE(dialogs.Calls().size(), 1);
    QCOMPARE(dialogs.Calls().first().caption, QString("Save as..."));
    QCOMPARE(dialogs.Calls().first().dir, QString("VIConfig List Template"));
    QCOMPARE(dialogs.Calls().first().filter, QString("EXCEL files (*.xlsx)"));
    const auto calls = KxGUI::KxMessageNotify::GetInstance()->Calls();
    if (cancel) {
        QVERIFY(calls.isEmpty());
        QVERIFY(KxMessageBox::Calls().isEmpty());
        QVERIFY(!QFile::exists(target));
        return;
    }
    if (templateFile == "missing" || fullDisk) {
        QCOMPARE(BoxTexts(), QStringList{"Create template file failed."});
        QCOMPARE(KxMessageBox::Calls().first().title, QString("Prompt"));
        QVERIFY(calls.isEmpty());
        if (targetExists) {
            QFile old(target);
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("older file"));
        } else {
            QVERIFY(!QFile::exists(target));
        }
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
                 targetExists ? QStringList{"copy.xlsx"} : QStringList{});
        return;
    }
    const QStringList untimed = zel::DPrintLog::instance()->RecentLines().filter(
        "The times of the template copy " + target + " could not be set");
    QCOMPARE(untimed.size(), timesRefused ? 1 : 0);
    QFile copy(target), original(hostTemplate);
    QVERIFY(copy.open(QIODevice::ReadOnly) && original.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original.readAll());
    if (timesRefused) {
        QCOMPARE(BoxTexts(), QStringList{"Create template file failed."});
        QVERIFY(calls.isEmpty());
        return;
    }
    QVERIFY(KxMessageBox::Calls().isEmpty());
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().kind, KxGUI::KxMessageNotify::Kind::File);
    QCOMPARE(calls.first().title, QString("It's successful to create."));
    QCOMPARE(calls.first().text, target);
    QVERIFY(copy.permissions() & QFileDevice::WriteOwner);
    QVERIFY(QFileInfo(target).lastModified() >= before);
    QVERIFY(fx.Button("btnImport")->isEnabled());
}

void TestNumberPlanImport::dropRules_data()
{
    QTest::addColumn<QString>("listed");
    QTest::addColumn<QString>("parsed");
    QTest::addColumn<QList<int>>("verdicts");
    QTest::addColumn<QStringList>("existing");
    using R = ImportDropRules;
    const QString list = "10.0.0.1|Door|1#1#8001;10.0.0.2|Monitor|1#1#101#0";
    QTest::newRow("same IP") << list << "10.0.0.1|New|1#1#8009" << QList<int>{R::SameIp} << QStringList{};
    QTest::newRow("same name") << list << "10.0.0.9|Monitor|1#1#8009" << QList<int>{R::SameName} << QStringList{};
    QTest::newRow("same number") << list << "10.0.0.9|New|1#1#101#0" << QList<int>{R::SameNumber}
                                 << QStringList{"1#1#101#0"};
    QTest::newRow("the first listed entry decides") << list << "10.0.0.2|New|1#1#8001" << QList<int>{R::SameNumber}
                                                    << QStringList{"1#1#8001"};
    QTest::newRow("IP before number of one entry") << list << "10.0.0.1|New|1#1#8001" << QList<int>{R::SameIp}
                                                   << QStringList{};
    QTest::newRow("rejected by the parser") << list << "10.0.0.9|New|1#1#8009|r" << QList<int>{R::ParserRejected}
                                            << QStringList{};
    QTest::newRow("new") << list << "10.0.0.9|New|1#1#8009" << QList<int>{R::Accept} << QStringList{};
    QTest::newRow("within the workbook")
        << list << "10.0.0.9|A|1#1#8009;10.0.0.10|B|1#1#8009;10.0.0.9|C|1#1#8010;10.0.0.11|A|1#1#8011;10.0.0.12|D|1#1#8012|r;10.0.0.12|D|1#1#8012"
        << QList<int>{R::Accept, R::SameNumber, R::SameIp, R::SameName, R::ParserRejected, R::Accept}
        << QStringList{"1#1#8009"};
}

// The rules in their order, the listed entries first, then the workbook's
// accepted ones; rejected entries are never compared with.
void TestNumberPlanImport::dropRules()
{
    QFETCH(QString, listed);
    QFETCH(QString, parsed);
    QFETCH(QList<int>, verdicts);
    QFETCH(QStringList, existing);
    const std::vector<VIDevNumInfo> parsedEntries = Entries(parsed);
    ImportDropRules rules(Entries(listed));
    QList<int> got;
    for (const VIDevNumInfo& e : parsedEntries)
        got << rules.Judge(e);
    QCOMPARE(got, verdicts);
    const ImportDropRules::Result result = ImportDropRules::Apply(Entries(listed), parsedEntries);
    QCOMPARE(int(result.accepted.size()), int(verdicts.count(ImportDropRules::Accept)));
    QStringList numbers;
    for (const std::string& n : result.existingNumbers)
        numbers << QString::fromStdString(n);
    QCOMPARE(numbers, existing);
}

// The parser's lines, then the numbers that exist, then the total; "Copy
// Details" copies the text. Each import starts without the lines of the last.
void TestNumberPlanImport::resultBox()
{
    DialPageFixture& fx = MakeSite();
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KDU, "1#1#8001", "10.0.0.1", false, "Door");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#101#0", "10.0.0.2", false, "Monitor");
    fx.Reload();
    const QString plan = Path("plan.xlsx");
    QVERIFY(WorkbookFiles::WriteQuillor(plan, "Y", "Y",
                                        {PlanRow("10.0.0.1", "New name", "KDU", "1#1#8002"),
                                         PlanRow("10.0.0.9", "Monitor", "KRU", "1#1#102#0"),
                                         PlanRow("10.0.0.10", "Fresh", "KRU", "1#1#101#0"),
                                         PlanRow("10.0.0", "Bad", "KRU", "1#1#104#0"),
                                         PlanRow("10.0.0.11", "Accepted", "KRU", "1#1#103#0"),
                                         PlanRow("10.0.0.12", "Twin", "KRU", "1#1#103#0")}));
    FileDialogScript dialogs;
    HostFixture::ResultBoxes()->EnqueueAnswer(1);
    QApplication::clipboard()->clear();
    Import(dialogs, plan);
    QCOMPARE(dialogs.Calls().first().caption, QString("Select File"));
    QCOMPARE(dialogs.Calls().first().dir, QString("VIConfig List Template"));
    QCOMPARE(dialogs.Calls().first().filter, QString("EXCEL files (*.xlsx)"));

    auto boxes = HostFixture::ResultBoxes()->Calls();
    QCOMPARE(boxes.size(), 1);
    const QString text = "Row 7: the IP address \"10.0.0\" is not valid.\r\n"
                         "SIP number: 1#1#101#0 already exists\r\n"
                         "SIP number: 1#1#103#0 already exists\r\n"
                         "Total Import Device Number:1";
    QCOMPARE(boxes.first().tipText, text);
    QCOMPARE(boxes.first().fullTip, text);
    QCOMPARE(boxes.first().title, QString("Prompt"));
    QCOMPARE(boxes.first().firstButton, QString("Copy Details"));
    QCOMPARE(boxes.first().secondButton, QString());
    QCOMPARE(boxes.first().parentAtCall, static_cast<QWidget*>(fx.Page()));
    QCOMPARE(QApplication::clipboard()->text(), text);
    const auto added = HostFixture::Devices()->Calls();
    QCOMPARE(int(added.size()), 1);
    QCOMPARE(QString::fromStdString(added.front().ip), QString("10.0.0.11"));
    QVERIFY(fx.Button("btnImport")->isEnabled());
    QVERIFY(HostFixture::WaitHostIdle());

    // Only listed addresses: nothing accepted, the box all the same.
    const QString again = Path("again.xlsx");
    QVERIFY(WorkbookFiles::WriteQuillor(again, "Y", "Y", {PlanRow("10.0.0.1", "Door", "KDU", "1#1#8001")}));
    Import(dialogs, again);
    boxes = HostFixture::ResultBoxes()->Calls();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes.last().tipText, QString("Total Import VIConfig:0"));
    QCOMPARE(QApplication::clipboard()->text(), text);   // closed, not copied

    // No entry at all: the parser's line and the total.
    QVERIFY(WorkbookFiles::WriteRows(Path("other.xlsx"), {{"Name", "Address"}}));
    Import(dialogs, Path("other.xlsx"));
    boxes = HostFixture::ResultBoxes()->Calls();
    QCOMPARE(boxes.size(), 3);
    QVERIFY2(boxes.last().tipText.startsWith("The file \"other.xlsx\" is not a Quillor number plan"),
             qPrintable(boxes.last().tipText));
    QVERIFY(boxes.last().tipText.endsWith("\r\nTotal Import VIConfig:0"));

    // A cancelled dialog: nothing, and the button back.
    dialogs.AnswerOpen(QString());
    QVERIFY(ChooseImport(fx.Page(), "btnImportFile"));
    QCOMPARE(HostFixture::ResultBoxes()->Calls().size(), 3);
    QVERIFY(fx.Button("btnImport")->isEnabled());
}

// Accepted entries go to the dial register and the device manager (with the
// parser's kind); the bar counts the reports to 100, then the success box.
void TestNumberPlanImport::handOverAndProgress()
{
    DialPageFixture& fx = MakeSite();
    HostFixture::DialRegister()->SetAutoReport(false);
    ImportThree(true);
    QVERIFY(HostFixture::ResultBoxes()->Calls().isEmpty());
    const auto added = HostFixture::Devices()->Calls();
    QCOMPARE(int(added.size()), 3);
    QCOMPARE(added[0].kind, 1);
    QCOMPARE(added[0].name, std::string("Monitor 1"));
    QCOMPARE(added[0].port, 8000);
    QCOMPARE(added[0].user, std::string("admin"));
    QCOMPARE(added[0].password, std::string("pw"));
    QCOMPARE(added[0].flag1, int(EM_DEVICE_TYPE_KRU));
    QCOMPARE(added[2].flag1, int(EM_DEVICE_TYPE_KDU));
    KxGUI::KxProgressBar* bar = Bar(fx.Page());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->value(), 0);
    QVERIFY(fx.Page()->IsImporting());
    QVERIFY(fx.Page()->Watchdog().isActive());
    QCOMPARE(fx.Page()->Watchdog().interval(), 20000);

    QSignalSpy values(bar, &QProgressBar::valueChanged);
    QVERIFY(HostFixture::WaitHostIdle());
    HostFixture::DialRegister()->Flush();
    QVERIFY(HostFixture::WaitHostIdle());
    QTRY_COMPARE(fx.Page()->NumberCount(), 3);
    QList<int> seen;
    for (const QList<QVariant>& v : values)
        seen << v.first().toInt();
    QCOMPARE(seen, (QList<int>{33, 66, 100}));
    QVERIFY(!bar->isVisible());
    QVERIFY(!fx.Page()->IsImporting());
    QVERIFY(!fx.Page()->Watchdog().isActive());
    QCOMPARE(BoxTexts(), QStringList{"It's successful to import videointercom config."});
    QVERIFY(fx.RowsInStep());
    for (int i = 0; i < 3; ++i)
        QVERIFY(fx.Page()->NumberAt(i).devId >= 0);
}

void TestNumberPlanImport::watchdog_data()
{
    QTest::addColumn<int>("autoLogin");
    QTest::newRow("one device never comes back") << 1;
    QTest::newRow("automatic login off") << 0;
}

// Each report restarts the 20 s watchdog; when it runs out the bar goes,
// with a word on the automatic login when that is off.
void TestNumberPlanImport::watchdog()
{
    QFETCH(int, autoLogin);
    DialPageFixture& fx = MakeSite();
    QSystem::GetInstance()->deviceAutoLogin = autoLogin;
    HostFixture::DialRegister()->SetReportFilter([](const VIDevNumInfo& e) { return e.ip != "10.0.0.12"; });
    ImportThree(false);
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(fx.Page()->NumberCount(), autoLogin ? 2 : 0);
    KxGUI::KxProgressBar* bar = Bar(fx.Page());
    QVERIFY(bar->isVisible());
    QCOMPARE(bar->value(), autoLogin ? 66 : 0);
    QVERIFY(fx.Page()->Watchdog().isActive());
    QVERIFY(fx.Page()->Watchdog().remainingTime() > 15000);

    fx.Page()->StopProgressBar();   // the watchdog's slot
    QVERIFY(!bar->isVisible());
    QVERIFY(!fx.Page()->IsImporting());
    QVERIFY(!fx.Page()->Watchdog().isActive());
    const QString off = "The device automatic login enable has been turned off in the system configuration, and "
                        "importing the video intercom device failed";
    QCOMPARE(Notes(), autoLogin ? QStringList{} : QStringList{off});
    QVERIFY(KxMessageBox::Calls().isEmpty());
}

void TestNumberPlanImport::hostRefusals_data()
{
    QTest::addColumn<bool>("refuseAll");   // the host adds no device at all
    QTest::newRow("one of three") << false;
    QTest::newRow("all three") << true;
}

// Entries whose device the host does not add are named in the result and
// counted out at the hand-over: the bar ends when the others are reported
// (or at once when none was added), not at the watchdog.
void TestNumberPlanImport::hostRefusals()
{
    QFETCH(bool, refuseAll);
    DialPageFixture& fx = MakeSite();
    // An address the host has already, without a number: its add is refused.
    fx.Host().AddIndoorMonitor("Known", "10.0.0.12");
    if (refuseAll)
        HostFixture::Devices()->SetAddDeviceRefused(true);
    HostFixture::DialRegister()->SetAutoReport(false);
    ImportThree(false);

    const auto boxes = HostFixture::ResultBoxes()->Calls();
    QCOMPARE(boxes.size(), 1);
    const QString refused = refuseAll ? "Monitor 1 (10.0.0.11), Monitor 2 (10.0.0.12), Monitor 3 (10.0.0.13)"
                                      : "Monitor 2 (10.0.0.12)";
    QCOMPARE(boxes.first().tipText, "Not added by the host: " + refused + "\r\nTotal Import Device Number:" +
                                        QString::number(refuseAll ? 0 : 2));
    KxGUI::KxProgressBar* bar = Bar(fx.Page());
    QCOMPARE(fx.Page()->IsImporting(), !refuseAll);
    QCOMPARE(bar->isVisible(), !refuseAll);
    QCOMPARE(fx.Page()->Watchdog().isActive(), !refuseAll);

    QVERIFY(HostFixture::WaitHostIdle());
    HostFixture::DialRegister()->Flush();
    QVERIFY(HostFixture::WaitHostIdle());
    QTRY_COMPARE(fx.Page()->NumberCount(), refuseAll ? 0 : 2);
    QVERIFY(!bar->isVisible());
    QVERIFY(!fx.Page()->IsImporting());
    QVERIFY(!fx.Page()->Watchdog().isActive());
    QCOMPARE(BoxTexts(), refuseAll ? QStringList{} : QStringList{"It's successful to import videointercom config."});
    QVERIFY(fx.RowsInStep());
}

QTEST_MAIN(TestNumberPlanImport)
#include "tst_numberplanimport.moc"
