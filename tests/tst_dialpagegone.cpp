// The host deletes the "Dial Manager" page while one of its loops runs: the
// export's save dialog, its confirmation and its yields between rows; the
// import's file dialog, its yields before the hand-over and its result box.
// Nothing of the page is touched afterwards (the sanitizer runs see it),
// nothing is written or handed to the host, and nothing is told.
#include "DialManager.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"
#include "FileDialogScript.h"
#include "WidgetDriver.h"
#include "WorkbookFiles.h"

#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "systemcommon/VariableOptionsSelectionBox.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace DialTestUtil;
using KxGUI::KxMessageBox;

namespace {

// The cells are matched by position, so their order has to stay that of the columns WriteQuillor
// writes. Only the address, name and number vary between the rows of a plan.
QStringList PlanRow(const QString& ip, const QString& name, const QString& number)
{
    return {ip, "8000", name, "KRU", number, "Unregistered", "Offline", "admin", "pw"};
}

} // namespace

// Each row of a test destroys the page at one chosen moment of an export or import and then looks
// at what was left behind. The fixture outlives the page: fx.Page() turns null, which both proves
// the deletion and keeps the yield probes from destroying twice.
class TestDialPageGone : public DialPageTest
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row, so every row starts with an empty directory; the
    // previous one is removed with its files when the pointer is reset.
    void init() { m_dir.reset(new QTemporaryDir); }
    void exportWithThePageGone_data();
    void exportWithThePageGone();
    void importWithThePageGone_data();
    void importWithThePageGone();

private:
    QString Path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestDialPageGone::exportWithThePageGone_data()
{
    QTest::addColumn<QString>("during");
    QTest::newRow("the save dialog") << "dialog";
    QTest::newRow("the confirmation to replace") << "confirmation";
    QTest::newRow("a yield between rows") << "yield";
}

void TestDialPageGone::exportWithThePageGone()
{
    QFETCH(QString, during);
    DialPageFixture& fx = Make();
    fx.AddMonitors(3);
    QVERIFY(fx.Numbers().TickHeader());
    const QString path = Path("plan.xlsx");
    // Only an existing file brings up the question whether to replace it. Its content is compared
    // afterwards to show that it was left alone.
    if (during == "confirmation") {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("older") == 5);
    }
    FileDialogScript dialogs;
    dialogs.AnswerSave(path);
    // The page goes while the dialog is open, yet the dialog still answers with a path. The export
    // has to notice that its page is gone before it uses that answer.
    if (during == "dialog")
        dialogs.DuringNextDialog([&] { fx.DestroyPage(); });
    std::shared_ptr<bool> probe;
    // Yields before the workbook is opened are let pass, so that the page goes in the middle of
    // the export and not before it began.
    if (during == "yield")
        probe = EveryYield(QCoreApplication::instance(), [&] {
            if (fx.Page() && HostFixture::Workbooks()->OpenCount() > 0)
                fx.DestroyPage();
        });

    // Fetched while the page exists, for the click alone; it must not be used after the click,
    // when the page is gone.
    QWidget* page = fx.Page();
    if (during == "confirmation") {
        // The box has to be a real one here: RunInModal waits for a QMessageBox and destroys the
        // page while it is open.
        KxMessageBox::SetScriptMode(false);
        QVERIFY(WidgetDriver::RunInModal([page] { WidgetDriver::ClickButton(page, "btnExport"); },
                                         [&](QWidget*) { fx.DestroyPage(); },
                                         [](QWidget* w) { return qobject_cast<QMessageBox*>(w) != nullptr; }));
        KxMessageBox::SetScriptMode(true);
    } else {
        QVERIFY(WidgetDriver::ClickButton(page, "btnExport"));
    }
    // The probe refers to locals of this test, so it is switched off as soon as the export has
    // returned.
    if (probe)
        *probe = false;

    QVERIFY(!fx.Page());
    QVERIFY(KxGUI::KxMessageNotify::GetInstance()->Calls().isEmpty());
    if (during == "confirmation") {
        QFile old(path);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("older"));
    } else {
        // Hidden files are listed too, so that a partly written file under a hidden name would
        // also be noticed.
        QVERIFY(QDir(Path(QString())).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
    // Only the yield row gets as far as opening the workbook; in the other two the page is gone
    // before that.
    QCOMPARE(HostFixture::Workbooks()->OpenCount(), during == "yield" ? 1 : 0);
}

void TestDialPageGone::importWithThePageGone_data()
{
    QTest::addColumn<QString>("during");
    QTest::newRow("the file dialog") << "dialog";
    QTest::newRow("a yield before the hand-over") << "yield";
    QTest::newRow("the result box") << "result";
}

void TestDialPageGone::importWithThePageGone()
{
    QFETCH(QString, during);
    DialPageFixture& fx = Make();
    fx.Host().AddUnit(fx.Host().AddBuilding("1", fx.Host().AddPark()), "1");
    // The fourth row of the plan repeats this number. It gives the result box a line to show and
    // is not handed over, so the "result" case counts three device calls for four rows.
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#109#0", "10.0.0.9", false, "Listed");
    fx.Reload();
    const QString plan = Path("plan.xlsx");
    // Three new entries, and one with a listed number for a line in the result.
    QVERIFY(WorkbookFiles::WriteQuillor(plan, "Y", "Y",
                                        {PlanRow("10.0.0.11", "Monitor 1", "1#1#101#0"),
                                         PlanRow("10.0.0.12", "Monitor 2", "1#1#102#0"),
                                         PlanRow("10.0.0.13", "Monitor 3", "1#1#103#0"),
                                         PlanRow("10.0.0.14", "Monitor 4", "1#1#109#0")}));
    HostFixture::DialRegister()->SetAutoReport(false);
    FileDialogScript dialogs;
    dialogs.AnswerOpen(plan);
    if (during == "dialog")
        dialogs.DuringNextDialog([&] { fx.DestroyPage(); });
    std::shared_ptr<bool> probe;
    // Waits until the file dialog has been asked, so that yields during the setup do not count and
    // the page goes between the choice of the file and the hand-over.
    if (during == "yield")
        probe = EveryYield(QCoreApplication::instance(), [&] {
            if (fx.Page() && !dialogs.Calls().isEmpty())
                fx.DestroyPage();
        });

    if (during == "result") {
        // As with the confirmation of the export, a real box is needed so that the page can be
        // destroyed while it is open.
        HostFixture::ResultBoxes()->SetScriptMode(false);
        QWidget* page = fx.Page();
        QVERIFY(WidgetDriver::RunInModal(
            [page] { ChooseImport(page, "btnImportFile"); }, [&](QWidget*) { fx.DestroyPage(); },
            [](QWidget* w) { return qobject_cast<SystemCommon::VariableOptionsSelectionBox*>(w) != nullptr; }));
        HostFixture::ResultBoxes()->SetScriptMode(true);
    } else {
        QVERIFY(ChooseImport(fx.Page(), "btnImportFile"));
    }
    if (probe)
        *probe = false;

    QVERIFY(!fx.Page());
    // Left out for the "result" case, where the box is meant to appear.
    if (during != "result")
        QVERIFY(HostFixture::ResultBoxes()->Calls().isEmpty());
    QVERIFY(KxMessageBox::Calls().isEmpty());
    // The hand-over comes before the result box only.
    QCOMPARE(int(HostFixture::Devices()->Calls().size()), during == "result" ? 3 : 0);
    // Work already handed to the host may go on without the page, so the test waits for it to
    // finish; a late access to the page would then still fall within this test.
    QVERIFY(HostFixture::WaitHostIdle());
}

QTEST_MAIN(TestDialPageGone)
#include "tst_dialpagegone.moc"
