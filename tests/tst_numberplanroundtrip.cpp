// Number-plan workbooks end to end on the "Dial Manager" page: an export
// imports back unchanged, a Quillor workbook another program wrote imports
// as ours does, and a Corvane Brio workbook imports.
#include "DialManager.h"
#include "DialTestUtil.h"
#include "FileDialogScript.h"
#include "NumberPlanTest.h"
#include "WidgetDriver.h"
#include "WorkbookFiles.h"

#include "corvlogic/IDeviceManager.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

using namespace VIntercomConfigUI;
using namespace DialTestUtil;
using CorvModel::VIDevNumInfo;

namespace {

// What an entry is, as the workbook carries it: address, name, kind,
// number and the device's login.
QString Identity(const VIDevNumInfo& e)
{
    // The device id serves only to look up the login and is left out of the text, because an
    // import may give the same device another id. Two entries therefore compare equal when what
    // the workbook carries is equal.
    CorvLogic::SimDeviceSpec made;
    HostFixture::Devices()->GetSpec(e.devId, made);
    // An arg call fills the lowest marker still left, so the calls have to stay in the order of %1
    // to %7; the last one fills two at once.
    return QString("%1:%2 %3 kind %4 %5 %6/%7")
        .arg(QString::fromStdString(e.ip))
        .arg(e.port)
        .arg(QString::fromStdString(e.name))
        .arg(e.devType)
        .arg(QString::fromStdString(e.sipNumber))
        .arg(QString::fromStdString(made.loginUser), QString::fromStdString(made.loginPassword));
}

QStringList Identities(const DialManager* page)
{
    QStringList all;
    for (int i = 0; i < page->NumberCount(); ++i)
        all << Identity(page->NumberAt(i));
    // Sorted as text, so a comparison does not depend on the order of the rows in the table.
    all.sort();
    return all;
}

// One entry for the "cells" array of the workbook tool. The value keeps its JSON type: 8000 goes
// out as a number, "0101" as text.
QJsonArray Cell(const QString& ref, const QJsonValue& value)
{
    return QJsonArray{ref, value};
}

} // namespace

// A test calls MakeSite first; Import then works on that site's page through m_fx.
class TestNumberPlanRoundTrip : public NumberPlanTest
{
    Q_OBJECT

    // Imports through the choice dialog and waits for the host's reports.
    void Import(const QString& path, const QString& button = "btnImportFile")
    {
        // The answer has to be queued before the button is pressed, since the file dialog is asked
        // while ChooseImport still runs.
        FileDialogScript dialogs;
        dialogs.AnswerOpen(path);
        QVERIFY(ChooseImport(m_fx->Page(), button));
        QVERIFY(HostFixture::WaitHostIdle());
    }

private slots:
    void exportImportsBackUnchanged();
    void otherProgramsWorkbookImportsAsOurs();
    void brioWorkbook();
};

void TestNumberPlanRoundTrip::exportImportsBackUnchanged()
{
    DialPageFixture& fx = MakeSite();
    // Seven devices of different kinds, with numbers of three parts, of four parts and without any
    // "#", so that a kind or a number form lost on the way shows up in the comparison.
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KDU, "1#1#8001", "10.0.0.1", true, "Door");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#0101#1", "10.0.0.2", false, "Monitor 0101");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_2ND_CONFIRM, "1#1#0101#250", "10.0.0.3", false, "Confirm");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_FENCE, "99#09#8002", "10.0.0.4", false, "Fence");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_KMU, "888888103", "10.0.0.5", false, "Guard");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_VILLA, "1#1#8003", "10.0.0.6", false, "Villa");
    fx.AddNumbered(ZrSdk::EM_SIPDEV_APARTMENT, "1#1#8004", "10.0.0.7", false, "Apartment");
    fx.Reload();
    const QStringList before = Identities(fx.Page());
    // Makes sure that the comparison at the end is not one of two empty lists.
    QCOMPARE(before.size(), 7);

    QVERIFY(fx.Numbers().TickHeader());
    {
        // The block ends the save script before Import sets up its own for the open dialog.
        FileDialogScript dialogs;
        dialogs.AnswerSave(Path("plan.xlsx"));
        QVERIFY(WidgetDriver::ClickButton(fx.Page(), "btnExport"));
    }
    // The numbers and their devices go; the workbook brings them back.
    while (fx.Page()->NumberCount() > 0) {
        // Read before the deletion, because afterwards index 0 is another entry or none.
        const int64_t devId = fx.Page()->NumberAt(0).devId;
        fx.Page()->DeleteDevNum(0);
        // With the device gone too, the login compared at the end can only come from the workbook
        // and not from a device left behind.
        HostFixture::Devices()->RemoveDevice(devId, false);
    }
    Import(Path("plan.xlsx"));
    // value(0) gives a default entry when the list is empty, so the failure text can be built even
    // if no box was shown.
    QVERIFY2(HostFixture::ResultBoxes()->Calls().isEmpty(),
             qPrintable(HostFixture::ResultBoxes()->Calls().value(0).tipText));
    QTRY_COMPARE(fx.Page()->NumberCount(), 7);
    QCOMPARE(Identities(fx.Page()), before);
    QVERIFY(fx.RowsInStep());
}

// Shared strings, numbers typed as numbers and cells left out, as a
// spreadsheet program saves them: the same entries as our own workbook.
void TestNumberPlanRoundTrip::otherProgramsWorkbookImportsAsOurs()
{
    const QStringList headers{"* IP",        "* Port",         "* Name",        "* Device Type", "* SIP Number",
                              "* SIP Status", "* Online Status", "* User",      "* Project PWD", "Building No.",
                              "Unit No.",    "KDU/KRU No.",    "Extention No."};
    const QString columns = "ABCDEFGHIJKLM";
    QJsonArray cells{Cell("A1", "Building"), Cell("B1", "Y"), Cell("A2", "Unit"), Cell("B2", "Y")};
    // Labels sit in row 3, below the two switches for building and unit. The thirteen letters
    // match the thirteen headers by index: header 9, "Building No.", goes to J3.
    for (int c = 0; c < headers.size(); ++c)
        cells << Cell(QString(columns[c]) + "3", headers[c]);
    // Row 4 leaves out F and G, the two status columns, and row 5 ends after E. Port, building,
    // unit and extension are typed as numbers, while "0101" stays text to keep its leading zero.
    for (const QJsonArray& cell : {Cell("A4", "10.0.0.21"), Cell("B4", 8000), Cell("C4", "Monitor"), Cell("D4", "KRU"),
                                   Cell("E4", "1#1#0101#0"), Cell("H4", "admin"), Cell("I4", "secret"), Cell("J4", 1),
                                   Cell("K4", 1), Cell("L4", "0101"), Cell("M4", 0), Cell("A5", "10.0.0.22"),
                                   Cell("B5", 8080), Cell("C5", "Door"), Cell("D5", "KDU"), Cell("E5", "1#1#8001")})
        cells << cell;
    const QJsonObject book{{"sheets", QJsonArray{QJsonObject{{"title", "Plan"}, {"cells", cells}}}},
                           {"shared_strings", true}};
    QString error;
    QVERIFY2(WorkbookFiles::RunToolWithJson("write", QJsonDocument(book), {Path("theirs.xlsx")}, &error),
             qPrintable(error));
    // The same two entries from our own writer, given as text and with the status columns filled
    // in.
    QVERIFY(WorkbookFiles::WriteQuillor(
        Path("ours.xlsx"), "Y", "Y",
        {{"10.0.0.21", "8000", "Monitor", "KRU", "1#1#0101#0", "Unregistered", "Offline", "admin", "secret", "1", "1",
          "0101", "0"},
         {"10.0.0.22", "8080", "Door", "KDU", "1#1#8001", "Unregistered", "Offline"}}));

    QStringList imported[2];
    const QString files[2] = {Path("ours.xlsx"), Path("theirs.xlsx")};
    for (int i = 0; i < 2; ++i) {
        // A new site for each file, so the second import does not meet the entries of the first.
        DialPageFixture& fx = MakeSite();
        Import(files[i]);
        QVERIFY2(HostFixture::ResultBoxes()->Calls().isEmpty(),
                 qPrintable(HostFixture::ResultBoxes()->Calls().value(0).tipText));
        QTRY_COMPARE(fx.Page()->NumberCount(), 2);
        imported[i] = Identities(fx.Page());
    }
    QCOMPARE(imported[1], imported[0]);
    // The fixed text catches the case in which both files import alike but wrongly. The door row
    // gave no user or password, so its login is just "/".
    QCOMPARE(imported[0], (QStringList{"10.0.0.21:8000 Monitor kind 1 1#1#0101#0 admin/secret",
                                       "10.0.0.22:8080 Door kind 0 1#1#8001 /"}));
}

// Headers in row 1, in any order; the dialog's own title.
void TestNumberPlanRoundTrip::brioWorkbook()
{
    DialPageFixture& fx = MakeSite();
    // This workbook has neither a port nor a user column.
    QVERIFY(WorkbookFiles::WriteRows(Path("brio.xlsx"),
                                     {{"SIP Number", "Device Type", "IP Address", "Device Name", "Password"},
                                      {"1#1#0102#3", "KRU", "10.0.0.31", "Brio monitor", "brio-pw"}}));
    // Import is not used here because the script is needed afterwards to check the dialog's
    // caption.
    FileDialogScript dialogs;
    dialogs.AnswerOpen(Path("brio.xlsx"));
    QVERIFY(ChooseImport(fx.Page(), "btnImportFileBrio"));
    QCOMPARE(dialogs.Calls().first().caption, QString("Select a File"));
    QVERIFY(HostFixture::WaitHostIdle());
    QTRY_COMPARE(fx.Page()->NumberCount(), 1);
    CorvLogic::SimDeviceSpec made;
    HostFixture::Devices()->GetSpec(fx.Page()->NumberAt(0).devId, made);
    QCOMPARE(QString::fromStdString(fx.Page()->NumberAt(0).sipNumber), QString("1#1#0102#3"));
    // The port is not in the workbook; the entry gets 8000 all the same.
    QCOMPARE(fx.Page()->NumberAt(0).port, 8000);
    QCOMPARE(made.loginPassword, std::string("brio-pw"));
}

QTEST_MAIN(TestNumberPlanRoundTrip)
#include "tst_numberplanroundtrip.moc"
