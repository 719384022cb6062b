// "Export" on the "Dial Manager" page: the guards and the save dialog, the
// workbook's layout as our reader and an independent one (openpyxl) see it,
// the split at 50,000 entries per file, the writer's failures, and what the
// export does while rows change under it.
#include "DialManager.h"
#include "DialRowBuilder.h"
#include "DialTestUtil.h"
#include "FileDialogScript.h"
#include "NumberPlanExport.h"
#include "NumberPlanTest.h"
#include "WidgetDriver.h"
#include "WorkbookFiles.h"

#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "systemcommon/CXlntExcelAPI.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/QSystem.h"
#include "zel/DPrintLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace VIntercomConfigUI;
using namespace DialTestUtil;
using KxGUI::KxMessageBox;

namespace {

const QStringList kHeaderRow{"* IP",          "* Port",       "* Name",        "* Device Type", "* SIP Number",
                             "* SIP Status",  "* Online Status", "* User",     "* Project PWD", "Building No.",
                             "Unit No.",      "KDU/KRU No.",  "Extention No."};

// The cells of a row as the reader gives them: trailing empty cells trimmed.
QStringList Trimmed(QStringList cells)
{
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
    return cells;
}

QJsonObject CellAt(const QJsonObject& dump, const QString& ref)
{
    for (const QJsonValue& v : dump.value("cells").toArray())
        if (v.toObject().value("ref").toString() == ref)
            return v.toObject();
    return QJsonObject();
}

QList<KxGUI::KxMessageNotify::Call> FileNotes()
{
    QList<KxGUI::KxMessageNotify::Call> files;
    for (const auto& c : KxGUI::KxMessageNotify::GetInstance()->Calls())
        if (c.kind == KxGUI::KxMessageNotify::Kind::File)
            files << c;
    return files;
}

// Stored dial records bound to no device, "10.x.y.z" numbered 1#1#<i>.
void StoreUnbound(int n)
{
    auto* store = CorvModel::VideoTalkDataManager::GetInstance();
    for (int i = 0; i < n; ++i) {
        CorvModel::VIDevNumInfo r;
        r.ip = QString("10.%1.%2.%3").arg(i / 65536).arg(i / 256 % 256).arg(i % 256).toStdString();
        r.port = 8000;
        r.name = "Unbound " + std::to_string(i);
        r.sipNumber = "1#1#" + std::to_string(1000 + i) + "#0";
        r.devType = ZrSdk::EM_SIPDEV_KRU;
        store->WriteVIDevNum(r);
    }
}

} // namespace

class TestNumberPlanExport : public NumberPlanTest
{
    Q_OBJECT

    void ClickExport() { QVERIFY(WidgetDriver::ClickButton(m_fx->Page(), "btnExport")); }

private slots:
    void guardsAndTheSaveDialog();
    void workedRows_data();
    void workedRows();
    void writerFailures_data();
    void writerFailures();
    void fiftyThousandEntriesPerFile();
    void replacingFilesIsConfirmedOnce_data();
    void replacingFilesIsConfirmedOnce();
    void rowsChangingDuringTheExport();
};

// No tick, a cancelled dialog and a wrong suffix write nothing; the dialog
// proposes a name that carries ".xlsx".
void TestNumberPlanExport::guardsAndTheSaveDialog()
{
    DialPageFixture& fx = Make();
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#101#0", "10.0.0.1");
    fx.Reload();
    FileDialogScript dialogs;

    ClickExport();
    QCOMPARE(KxMessageBox::Calls().size(), 1);
    QCOMPARE(KxMessageBox::Calls().first().title, QString("Prompt"));
    QCOMPARE(KxMessageBox::Calls().first().text, QString("You must select an item at least!"));
    QVERIFY(dialogs.Calls().isEmpty());

    QVERIFY(fx.TickSourceRows({0}));
    ClickExport();   // cancelled
    QCOMPARE(dialogs.Calls().size(), 1);
    const FileDialogScript::Call call = dialogs.Calls().first();
    QVERIFY(call.save);
    QCOMPARE(call.caption, QString("Save as..."));
    QCOMPARE(call.filter, QString("EXCEL files (*.xlsx)"));
    QVERIFY2(QRegularExpression("^Video Intercom number record\\d{4}-\\d\\d-\\d\\d_\\d\\d_\\d\\d_\\d\\d\\.xlsx$")
                 .match(call.dir)
                 .hasMatch(),
             qPrintable(call.dir));

    dialogs.AnswerSave(Path("upper.XLSX"));
    dialogs.AnswerSave(Path("none"));
    ClickExport();
    ClickExport();
    QVERIFY(QDir(Path(QString())).entryList(QDir::Files).isEmpty());
    QCOMPARE(HostFixture::Workbooks()->OpenCount(), 0);
    QCOMPARE(KxMessageBox::Calls().size(), 1);
    QVERIFY(FileNotes().isEmpty());
    QVERIFY(fx.Button("btnExport")->isEnabled());
    QVERIFY(fx.Button("btnDelete")->isEnabled());
}

void TestNumberPlanExport::workedRows_data()
{
    QTest::addColumn<int>("building");   // QSystem flags at the export
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("parts");   // columns 10 to 13
    const QString e;
    QTest::newRow("monitor at building level") << 1 << 0 << 1 << "5#0101#5" << QStringList{"5", e, "0101", "5"};
    QTest::newRow("door station at building level") << 1 << 0 << 0 << "5#8001" << QStringList{"5", e, "8001", e};
    QTest::newRow("monitor with units") << 1 << 1 << 1 << "1#2#0301#0" << QStringList{"1", "2", "0301", "0"};
    QTest::newRow("monitor without extension") << 1 << 1 << 1 << "1#2#301" << QStringList{"1", "2", "301", e};
    QTest::newRow("door station with units") << 1 << 1 << 0 << "1#2#8015" << QStringList{"1", "2", "8015", e};
    QTest::newRow("2nd confirmation in the park") << 0 << 0 << 5 << "12#250" << QStringList{e, e, "12", "250"};
    for (int level = 0; level < 3; ++level)
        QTest::addRow("fence at level %d", level)
            << int(level < 2) << int(level == 0) << 2 << "99#09#8003" << QStringList{"99", "09", "8003", e};
    QTest::newRow("management station in the park") << 0 << 0 << 3 << "888888112" << QStringList{e, e, "888888112", e};
    QTest::newRow("management station with units") << 1 << 1 << 3 << "888888112" << QStringList{e, e, e, e};
    QTest::newRow("management station with buildings") << 1 << 0 << 3 << "888888112" << QStringList{e, e, e, e};
    QTest::newRow("five parts") << 1 << 1 << 1 << "1#2#3#4#5" << QStringList{e, e, e, e};
    QTest::newRow("units without buildings") << 0 << 1 << 1 << "1#2#301#1" << QStringList{e, e, e, e};
}

// One numbered device and, after it, a second one: flags, headers and every
// cell as text, the number parts by the levels in force; the login goes
// into the workbook and nowhere else.
void TestNumberPlanExport::workedRows()
{
    QFETCH(int, building);
    QFETCH(int, unit);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(QStringList, parts);
    DialPageFixture& fx = Make();
    fx.AddNumbered(kind, number.toStdString(), "10.0.0.7", true, "Gate 7");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "9#9#909#9", "10.0.0.8", false, "After");
    fx.Reload();
    QSystem::GetInstance()->buildingEnable = building;
    QSystem::GetInstance()->unitEnable = unit;
    QVERIFY(fx.TickSourceRows({0, 1}));
    FileDialogScript dialogs;
    dialogs.AnswerSave(Path("plan.xlsx"));
    ClickExport();

    const QString flagB = building ? "Y" : "N", flagU = unit ? "Y" : "N";
    const QStringList first = QStringList{"10.0.0.7", "8000", "Gate 7", DialRowBuilder::KindText(kind), number,
                                          "Registered", "Online", "admin", "pw-10.0.0.7"}
                              + parts;
    QString error;
    const QMap<int, QStringList> rows = WorkbookFiles::ReadSheet(Path("plan.xlsx"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(rows.keys(), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(rows.value(1), (QStringList{"Building", flagB}));
    QCOMPARE(rows.value(2), (QStringList{"Unit", flagU}));
    QCOMPARE(rows.value(3), kHeaderRow);
    QCOMPARE(rows.value(4), Trimmed(first));
    QCOMPARE(rows.value(5).mid(0, 5), (QStringList{"10.0.0.8", "8000", "After", "KRU", "9#9#909#9"}));
    QCOMPARE(FileNotes().size(), 1);
    QCOMPARE(FileNotes().first().title, QString("Export successfully!"));
    QCOMPARE(FileNotes().first().text, Path("plan.xlsx"));

    // The independent reader: every value a text cell, zeros kept, the
    // header bold and the content framed.
    const QJsonObject dump = WorkbookFiles::Dump(Path("plan.xlsx"), &error);
    QVERIFY2(!dump.isEmpty(), qPrintable(error));
    const QString columns = "ABCDEFGHIJKLM";
    for (int c = 0; c < first.size(); ++c) {
        const QJsonObject cell = CellAt(dump, QString(columns[c]) + "4");
        if (first[c].isEmpty())
            continue;
        QCOMPARE(cell.value("type").toString(), QString("s"));
        QCOMPARE(cell.value("value").toString(), first[c]);
        QCOMPARE(cell.value("border").toString(), QString("thin"));
    }
    QCOMPARE(CellAt(dump, "A3").value("bold").toBool(), true);
    QCOMPARE(CellAt(dump, "B1").value("value").toString(), flagB);
    QCOMPARE(CellAt(dump, "A4").value("bold").toBool(), false);

    for (const QString& text : Notes() + zel::DPrintLog::instance()->RecentLines())
        QVERIFY2(!text.contains("pw-"), qPrintable(text));
}

void TestNumberPlanExport::writerFailures_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("open refused") << "open";
    QTest::newRow("a folder of that name") << "folder name";
    QTest::newRow("no such folder") << "folder";
    QTest::newRow("save") << "save";
}

// The first file that cannot be opened is named with the writer's reason; a
// failed save says so; neither says the export succeeded.
void TestNumberPlanExport::writerFailures()
{
    QFETCH(QString, failure);
    DialPageFixture& fx = Make();
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#101#0", "10.0.0.1");
    fx.Reload();
    QVERIFY(fx.TickSourceRows({0}));
    const QString path = failure == "folder" ? Path("gone/plan.xlsx") : Path("plan.xlsx");
    if (failure == "folder name")
        QVERIFY(QDir().mkpath(path));
    // The writer's own words for this failure.
    QString reason;
    if (failure != "save") {
        if (failure == "open")
            HostFixture::Workbooks()->FailOpen(1);
        CXlntExcelAPI probe;
        QVERIFY(!probe.OpenExcel(path.toStdString(), true, std::string()));
        reason = QString::fromStdString(probe.LastError());
        QVERIFY(!reason.isEmpty());
    }
    if (failure == "open")
        HostFixture::Workbooks()->FailOpen(1);
    if (failure == "save")
        HostFixture::Workbooks()->FailSave(1);
    FileDialogScript dialogs;
    dialogs.AnswerSave(path);
    ClickExport();
    const QString text = failure == "save" ? QString("Open excel file failed.")
                                           : "Failure to open,be sure to close file.\n" +
                                                 QDir::toNativeSeparators(path) + "\n" + reason;
    QCOMPARE(BoxTexts(), QStringList{text});
    QVERIFY(FileNotes().isEmpty());
    QCOMPARE(QFileInfo(path).isDir(), failure == "folder name");
    QVERIFY(!QFileInfo(path).isFile());
}

// 50,000 entries a file: 50,001 make the chosen file and a "1_" file with
// the last entry, each with the three header rows; exactly 50,000 make one
// file; a failing second open names that file and is no success.
void TestNumberPlanExport::fiftyThousandEntriesPerFile()
{
    const int perFile = NumberPlanExport::kEntriesPerFile;
    DialPageFixture& fx = Make();
    StoreUnbound(perFile + 1);
    fx.Reload();
    QVERIFY(fx.Numbers().TickHeader());
    FileDialogScript dialogs;
    // An older file beside the chosen one: the export replaces it after one
    // confirmation naming it.
    {
        QFile old(Path("1_all.xlsx"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older") == 5);
    }
    KxMessageBox::EnqueueAnswer(KxMessageBox::Ok);

    dialogs.AnswerSave(Path("all.xlsx"));
    ClickExport();
    const QString confirmation =
        "These files already exist. Do you want to replace them?\n" + QDir::toNativeSeparators(Path("1_all.xlsx"));
    QCOMPARE(BoxTexts(), QStringList{confirmation});
    QCOMPARE(FileNotes().size(), 1);
    QCOMPARE(FileNotes().last().text, Path("all.xlsx"));
    QMap<int, QStringList> rows = WorkbookFiles::ReadSheet(Path("all.xlsx"));
    QCOMPARE(rows.size(), 3 + perFile);
    QCOMPARE(rows.value(3), kHeaderRow);
    QCOMPARE(rows.value(4).value(2), QString("Unbound 0"));
    QCOMPARE(rows.value(3 + perFile).value(2), QString("Unbound %1").arg(perFile - 1));
    rows = WorkbookFiles::ReadSheet(Path("1_all.xlsx"));
    QCOMPARE(rows.keys(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(rows.value(1), (QStringList{"Building", "Y"}));
    QCOMPARE(rows.value(3), kHeaderRow);
    QCOMPARE(rows.value(4).value(2), QString("Unbound %1").arg(perFile));
    QVERIFY(!QFile::exists(Path("2_all.xlsx")));

    // The last row unticked: exactly one file's worth.
    QVERIFY(fx.TickSourceRows({perFile}));
    dialogs.AnswerSave(Path("exact.xlsx"));
    ClickExport();
    QCOMPARE(FileNotes().size(), 2);
    QCOMPARE(WorkbookFiles::ReadSheet(Path("exact.xlsx")).size(), 3 + perFile);
    QVERIFY(!QFile::exists(Path("1_exact.xlsx")));

    QVERIFY(fx.TickSourceRows({perFile}));
    HostFixture::Workbooks()->FailOpen(2);
    dialogs.AnswerSave(Path("late.xlsx"));
    ClickExport();
    QCOMPARE(FileNotes().size(), 2);
    QCOMPARE(BoxTexts(), (QStringList{confirmation, "Failure to open,be sure to close file.\n" +
                                                      QDir::toNativeSeparators(Path("1_late.xlsx")) +
                                                      "\nopen refused (simulated)"}));
    QCOMPARE(HostFixture::Workbooks()->OpenedPaths().back(), Path("1_late.xlsx").toStdString());
    QCOMPARE(WorkbookFiles::ReadSheet(Path("late.xlsx")).size(), 3 + perFile);   // saved at the boundary
}

void TestNumberPlanExport::replacingFilesIsConfirmedOnce_data()
{
    QTest::addColumn<QStringList>("existing");   // files there before the export
    QTest::addColumn<int>("answer");             // to the confirmation
    QTest::addColumn<QStringList>("named");      // in the confirmation; empty: none asked
    QTest::newRow("nothing there") << QStringList{} << 0 << QStringList{};
    QTest::newRow("the chosen file, replaced") << QStringList{"plan.xlsx"} << int(KxMessageBox::Ok)
                                               << QStringList{"plan.xlsx"};
    QTest::newRow("the chosen file, kept") << QStringList{"plan.xlsx"} << int(KxMessageBox::Cancel)
                                           << QStringList{"plan.xlsx"};
    QTest::newRow("further files the export does not write")
        << QStringList{"1_plan.xlsx", "2_plan.xlsx"} << 0 << QStringList{};
}

// The save dialog itself confirms nothing: one confirmation names every
// file the export would replace, and only OK goes on.
void TestNumberPlanExport::replacingFilesIsConfirmedOnce()
{
    QFETCH(QStringList, existing);
    QFETCH(int, answer);
    QFETCH(QStringList, named);
    DialPageFixture& fx = Make();
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#101#0", "10.0.0.1");
    fx.Reload();
    QVERIFY(fx.TickSourceRows({0}));
    for (const QString& name : existing) {
        QFile old(Path(name));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older") == 5);
    }
    if (answer)
        KxMessageBox::EnqueueAnswer(answer);
    FileDialogScript dialogs;
    dialogs.AnswerSave(Path("plan.xlsx"));
    ClickExport();

    QStringList files;
    for (const QString& name : named)
        files << QDir::toNativeSeparators(Path(name));
    QCOMPARE(BoxTexts(), named.isEmpty() ? QStringList{}
                                         : QStringList{"These files already exist. Do you want to replace them?\n" +
                                                       files.join("\n")});
    if (!named.isEmpty())
        QCOMPARE(KxMessageBox::Calls().first().buttons, int(KxMessageBox::OkCancel));
    const bool written = answer != int(KxMessageBox::Cancel);
    QCOMPARE(FileNotes().size(), written ? 1 : 0);
    QCOMPARE(WorkbookFiles::ReadSheet(Path("plan.xlsx")).size(), written ? 4 : 0);
    for (const QString& name : existing) {
        if (written && name == "plan.xlsx")
            continue;
        QFile old(Path(name));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("older"));
    }
    QVERIFY(fx.Button("btnExport")->isEnabled());
}

// The ticked entries are taken when the export starts and the page's
// buttons stay off: a delete while the dialog is open or between two rows
// never puts another device's data in a row, and a second export cannot start.
void TestNumberPlanExport::rowsChangingDuringTheExport()
{
    DialPageFixture& fx = Make();
    for (int i = 0; i < 4; ++i)
        fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#10" + std::to_string(i) + "#0", "10.0.0." + std::to_string(i + 1));
    fx.Reload();
    QVERIFY(fx.TickSourceRows({0, 2, 3}));
    FileDialogScript dialogs;
    dialogs.AnswerSave(Path("moved.xlsx"));
    bool buttonsOff = false;
    dialogs.DuringNextDialog([&] {
        buttonsOff = !fx.Button("btnExport")->isEnabled() && !fx.Button("btnDelete")->isEnabled() &&
                     !fx.Button("btnImport")->isEnabled() && !fx.Button("btnAdd")->isEnabled();
        fx.Page()->OnBtnExport();   // no second export inside the first
        fx.Page()->DeleteDevNum(0);
        fx.Page()->RenumberRows();
    });
    int yields = 0;
    const auto probe = EveryYield(fx.Page(), [&] {
        if (HostFixture::Workbooks()->OpenCount() > 0 && ++yields == 3) {   // the second row is next
            fx.Page()->DeleteDevNum(fx.Page()->NumberCount() - 1);
            fx.Page()->RenumberRows();
        }
    });
    ClickExport();
    *probe = false;
    QVERIFY(buttonsOff);
    QCOMPARE(dialogs.Calls().size(), 1);
    const QMap<int, QStringList> rows = WorkbookFiles::ReadSheet(Path("moved.xlsx"));
    QCOMPARE(rows.keys(), (QList<int>{1, 2, 3, 4}));
    QCOMPARE(rows.value(4).value(0), QString("10.0.0.3"));   // ticked row 2; rows 0 and 3 went meanwhile
    QVERIFY(fx.Button("btnExport")->isEnabled());
    QVERIFY(fx.RowsInStep());
}

QTEST_MAIN(TestNumberPlanExport)
#include "tst_numberplanexport.moc"
