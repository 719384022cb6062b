/*
 * Drives CNewNodeNameDlg, the dialog that names a new or renamed park, building or unit, against a
 * host store rebuilt for each test row. Open() shows the dialog without blocking and Edit() finds
 * its line edit, so a test can type, press a button and then look at the tooltip, the signal and
 * the dialog's lifetime. The tables pass the node kind as a plain number: 0 and 1 are the park
 * rows, 2 and 3 building, 4 and 5 unit, the even one adding and the odd one renaming.
 */
#include "DialogTestUtil.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "CNewNodeNameDlg.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "uicommon/KxLineEditEx.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QValidator>
#include <QtTest>
#include <memory>

using namespace VIntercomConfigUI;
using namespace DialogTestUtil;

// Lets the kind be read back out of the QVariants in which QSignalSpy keeps the signal's
// arguments.
Q_DECLARE_METATYPE(VIntercomConfigUI::EM_NEW_NODE_TYPE)

namespace {

// Park, buildings 1, 5, 12 and 20 (in that order), units 1 and 2 of
// building 12, unit 3 of building 20.
struct Organization
{
    // The ids stay -1 until init() stores what the fixture returns.
    int64_t b1 = -1, b5 = -1, b12 = -1, b20 = -1;
    int64_t u12_1 = -1, u12_2 = -1, u20_3 = -1;
};

} // namespace

class TestNodeName : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;
    // Parent of the dialogs. It is declared after host, so it is also destroyed before it.
    std::unique_ptr<QWidget> page;
    Organization org;

    // Uses show() and not exec(), so the test goes on while the dialog is open. The dialog deletes
    // itself on close, which is why callers hold the result in a QPointer.
    CNewNodeNameDlg* Open(EM_NEW_NODE_TYPE kind, int64_t id, const QString& text = QString())
    {
        auto* dialog = new CNewNodeNameDlg(page.get(), kind, id, text);
        dialog->show();
        return dialog;
    }
    static UICommonMdl::KxLineEditEx* Edit(CNewNodeNameDlg* dialog)
    {
        return dialog->findChild<UICommonMdl::KxLineEditEx*>("edtName");
    }

private slots:
    // QSignalSpy looks argument types up by the name written in the signal, so the enum is
    // registered under its unqualified name.
    void initTestCase() { qRegisterMetaType<EM_NEW_NODE_TYPE>("EM_NEW_NODE_TYPE"); }
    void init()
    {
        // The host comes first because the Add calls below write to it, and a building must exist
        // before AddUnit can be given its id.
        host.reset(new HostFixture(0));
        page.reset(new QWidget);
        page->resize(600, 400);
        page->show();
        host->AddPark("Park");
        org.b1 = host->AddBuilding("1");
        org.b5 = host->AddBuilding("5");
        org.b12 = host->AddBuilding("12");
        org.b20 = host->AddBuilding("20");
        org.u12_1 = host->AddUnit(org.b12, "1");
        org.u12_2 = host->AddUnit(org.b12, "2");
        org.u20_3 = host->AddUnit(org.b20, "3");
        // A tooltip is global to the application, so one left from before would be read as this
        // row's message.
        ClearTip();
    }
    void cleanup()
    {
        ClearTip();
        // Deleting the page takes any dialog still open with it, while the host is still there.
        page.reset();
        host.reset();
    }

    void formAndPrompts_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("placeholder");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("add park") << 0 << "" << "Please enter the park name" << "Please enter the park name";
        QTest::newRow("rename park") << 1 << "Old Park" << "Old Park" << "";
        QTest::newRow("add building") << 2 << "" << "Please enter the building number"
                                      << "Please enter the building number";
        QTest::newRow("rename building") << 3 << "12" << "12" << "";
        QTest::newRow("add unit") << 4 << "" << "Please enter the unit number" << "Please enter the unit number";
        QTest::newRow("rename unit") << 5 << "2" << "2" << "";
    }
    // The given name appears as the placeholder and the text itself stays empty, so a rename
    // starts from a blank field. The tooltip prompt belongs to the adding kinds; the renaming
    // kinds have none.
    void formAndPrompts()
    {
        QFETCH(int, kind);
        QFETCH(QString, given);
        QFETCH(QString, placeholder);
        QFETCH(QString, tooltip);
        QPointer<CNewNodeNameDlg> dialog = Open(EM_NEW_NODE_TYPE(kind), 1, given);
        QCOMPARE(dialog->GetTitle(), QString("Rename Node"));
        QCOMPARE(dialog->size(), QSize(330, 150));
        QCOMPARE(dialog->Button(KxGUI::KxCustomDialog::Ok)->text(), QString("Save"));
        QCOMPARE(dialog->Button(KxGUI::KxCustomDialog::Cancel)->text(), QString("Cancel"));
        QCOMPARE(dialog->DialogFlags(), 1);
        QVERIFY(dialog->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(Edit(dialog)->text(), QString());
        QCOMPARE(Edit(dialog)->placeholderText(), placeholder);
        QCOMPARE(Edit(dialog)->toolTip(), tooltip);
        // 32767 is QLineEdit's default, so the two park kinds have a limit of 16 characters and
        // buildings and units leave the length to their validator.
        QCOMPARE(Edit(dialog)->maxLength(), kind <= 1 ? 16 : 32767);
        delete dialog;
    }

    void validators_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");   // QValidator::State
        const int bad = QValidator::Invalid, part = QValidator::Intermediate, ok = QValidator::Acceptable;
        QTest::newRow("park plain") << 0 << "North Park" << ok;
        QTest::newRow("park quote") << 0 << "Tom's Park" << ok;
        QTest::newRow("park ideographic") << 1 << QString::fromUtf8("花园小区") << ok;
        const char* excluded[] = {"\\", "/", ":", "!", "@", ";", "*", "?", "\"", "<", ">", "|"};
        // Puts each character between two harmless letters, as in "A:B", so that the character
        // alone can cause the refusal.
        for (const char* c : excluded)
            QTest::newRow(qPrintable(QString("park refuses %1").arg(c))) << 0 << QString("A%1B").arg(c) << bad;
        QTest::newRow("building 1") << 2 << "1" << ok;
        // A lone 9 is Intermediate: it can be typed, but it is not yet acceptable to the
        // validator. Saving it works all the same, as the row "building lone 9" in
        // saveChecks_data() shows.
        QTest::newRow("building 9") << 2 << "9" << part;
        QTest::newRow("building 10") << 2 << "10" << ok;
        QTest::newRow("building 89") << 3 << "89" << ok;
        QTest::newRow("building 90") << 2 << "90" << ok;
        QTest::newRow("building 98") << 3 << "98" << ok;
        QTest::newRow("building 99") << 2 << "99" << bad;
        QTest::newRow("building 0") << 2 << "0" << bad;
        // A leading zero is refused here, while the row for kind 9 below accepts "07".
        QTest::newRow("building 05") << 2 << "05" << bad;
        QTest::newRow("building 100") << 2 << "100" << bad;
        QTest::newRow("unit 1") << 4 << "1" << ok;
        QTest::newRow("unit 8") << 4 << "8" << ok;
        QTest::newRow("unit 79") << 5 << "79" << ok;
        QTest::newRow("unit 80") << 4 << "80" << ok;
        QTest::newRow("unit 81") << 4 << "81" << bad;
        QTest::newRow("unit 0") << 5 << "0" << bad;
        // Kind 9 is none of the six kinds used elsewhere in these tables; the dialog must still
        // give it a validator, one that takes digits.
        QTest::newRow("other two digits") << 9 << "07" << ok;
        QTest::newRow("other letter") << 9 << "a" << bad;
    }
    void validators()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        QFETCH(int, state);
        std::unique_ptr<CNewNodeNameDlg> dialog(new CNewNodeNameDlg(page.get(), EM_NEW_NODE_TYPE(kind), 1, QString()));
        const QValidator* validator = Edit(dialog.get())->validator();
        QVERIFY(validator);
        // Being a child of the line edit, the validator is deleted together with it.
        QCOMPARE(validator->parent(), Edit(dialog.get()));
        // validate() takes both arguments by non-const reference and may change them, so it gets a
        // copy of the text and a cursor at its end.
        QString copy = text;
        int pos = copy.size();
        QCOMPARE(int(validator->validate(copy, pos)), state);
    }

    void typingFollowsTheValidator()
    {
        QPointer<CNewNodeNameDlg> building = Open(EM_NEW_BUILDING, 1);
        // The first 9 is Intermediate and stays; the second would make "99", which is Invalid, so
        // the line edit drops that key.
        WidgetDriver::TypeInto(Edit(building), "99");
        QCOMPARE(Edit(building)->text(), QString("9"));
        QPointer<CNewNodeNameDlg> park = Open(EM_NEW_PARK, 0);
        // Of the 19 letters the limit of 16 keeps a to p; by then the field is full and the star
        // cannot get in either.
        WidgetDriver::TypeInto(Edit(park), "abcdefghijklmnopqrs*");
        QCOMPARE(Edit(park)->text(), QString("abcdefghijklmnop"));
        delete building;
        delete park;
    }

    void blankNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blank");
        QTest::newRow("empty") << "" << true;
        QTest::newRow("spaces") << "   " << true;
        QTest::newRow("ideographic spaces") << QString(2, QChar(0x3000)) << true;
        QTest::newRow("mixed") << QString(" %1 ").arg(QChar(0x3000)) << true;
        // Blank means made up of ordinary and ideographic spaces. A tab is neither, so it counts
        // as a name, and "park tab" below saves it.
        QTest::newRow("tab") << "\t" << false;
        QTest::newRow("text") << " a " << false;
    }
    void blankNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, blank);
        QCOMPARE(CNewNodeNameDlg::IsBlankName(name), blank);
    }

    // Save with a name: either a tooltip (the dialog stays) or the signal.
    void saveChecks_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("node");   // which node id: park, b12, u12_2, ...
        QTest::addColumn<QString>("setup");  // "", "dev-b12", "dev-u12_2", "dev-u12_1", "prio-12", "dev-u20_3"
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("message");   // empty: saved

        // The blank check comes before the number check: a building named with an ideographic
        // space gets this same message and not the range one.
        QTest::newRow("park blank") << 0 << "zero" << "" << "  " << "please input the Node name !";
        QTest::newRow("park tab") << 0 << "zero" << "" << "\t" << "";
        QTest::newRow("park any") << 1 << "park" << "" << "Park" << "";
        QTest::newRow("building blank") << 2 << "park" << "" << QString(QChar(0x3000)) << "please input the Node name !";
        QTest::newRow("building not a number") << 2 << "park" << "" << "x" << "please input 1 - 98 !";
        QTest::newRow("building 99") << 2 << "park" << "" << "99" << "please input 1 - 98 !";
        QTest::newRow("building lone 9") << 2 << "park" << "" << "9" << "";
        QTest::newRow("building exists") << 2 << "park" << "" << "12" << "building 12 is exist";
        QTest::newRow("building free") << 2 << "park" << "" << "13" << "";
        QTest::newRow("unit 81") << 4 << "b12" << "" << "81" << "please input 1 - 80 !";
        QTest::newRow("unit 0") << 5 << "u12_2" << "" << "0" << "please input 1 - 80 !";
        QTest::newRow("add unit exists") << 4 << "b12" << "" << "2" << "building 12 unit 2 is exist";
        QTest::newRow("add unit free") << 4 << "b12" << "" << "3" << "";
        // A priority rule on the building does not stop a unit from being added, though it does
        // stop renaming the building or its units.
        QTest::newRow("add unit under priority building") << 4 << "b12" << "prio-12" << "3" << "";
        // The node's own present name is no clash, so saving it unchanged succeeds.
        QTest::newRow("rename building to itself") << 3 << "b12" << "" << "12" << "";
        QTest::newRow("rename building to another") << 3 << "b12" << "" << "20" << "building 20 is exist";
        // Building 12 has a device and 5 is taken. The message is about the clash, which fixes the
        // order: clash first, then equipment.
        QTest::newRow("rename clash before own checks") << 3 << "b12" << "dev-b12" << "5" << "building 5 is exist";
        QTest::newRow("rename building with devices") << 3 << "b12" << "dev-b12" << "30" << "building 12 has equipment";
        // The device in unit 2 is placed before the one in unit 1, yet unit 1 is named, so the
        // message does not follow the order of placing.
        QTest::newRow("rename building first unit with devices")
            << 3 << "b12" << "dev-u12_2,dev-u12_1" << "30" << "building 12 unit 1 has equipment";
        QTest::newRow("rename building unit device") << 3 << "b12" << "dev-u12_2" << "30"
                                                     << "building 12 unit 2 has equipment";
        // The device stands in a unit of building 20 and must not hold back the renaming of
        // building 12.
        QTest::newRow("rename building other's unit device") << 3 << "b12" << "dev-u20_3" << "30" << "";
        QTest::newRow("rename building missing") << 3 << "missing" << "" << "30" << "the build is no exist";
        QTest::newRow("rename building priority") << 3 << "b12" << "prio-12" << "30" << "building 12 has priority rules";
        QTest::newRow("rename unit devices") << 5 << "u12_2" << "dev-u12_2" << "7" << "building 12 unit 2 has equipment";
        QTest::newRow("rename unit clash") << 5 << "u12_2" << "" << "1" << "building 12 unit 1 is exist";
        QTest::newRow("rename unit to itself") << 5 << "u12_2" << "" << "2" << "";
        // Unit 3 exists under building 20 alone; unit numbers have to be unique within their own
        // building.
        QTest::newRow("rename unit name of other building") << 5 << "u12_2" << "" << "3" << "";
        QTest::newRow("rename unit priority") << 5 << "u12_2" << "prio-12" << "7" << "building 12 has priority rules";
    }
    void saveChecks()
    {
        QFETCH(int, kind);
        QFETCH(QString, node);
        QFETCH(QString, setup);
        QFETCH(QString, name);
        QFETCH(QString, message);

        // Translates the names used in the table, which is built without the ids that init() gets
        // from the fixture. 999 belongs to no node.
        const QMap<QString, int64_t> ids{{"zero", 0},           {"park", 1},           {"b12", org.b12},
                                         {"u12_1", org.u12_1}, {"u12_2", org.u12_2}, {"u20_3", org.u20_3},
                                         {"missing", 999}};
        int64_t devId = 100;
        // Steps run from left to right: "dev-u12_2,dev-u12_1" puts device 100 in unit 2 and device
        // 101 in unit 1. An empty setup gives no steps.
        for (const QString& step : setup.split(',', Qt::SkipEmptyParts)) {
            // Has to come before the general "dev-" case, which would place the device on building
            // 12's id as if it were a unit.
            if (step == "dev-b12")
                host->PlaceDevice(devId++, org.b12, CorvModel::EM_NODE_BUILDING);
            else if (step.startsWith("dev-"))
                host->PlaceDevice(devId++, ids.value(step.mid(4)), CorvModel::EM_NODE_UNIT);
            else if (step.startsWith("prio-"))
                AddPriorityRule(step.mid(5).toStdString());
        }

        QPointer<CNewNodeNameDlg> dialog = Open(EM_NEW_NODE_TYPE(kind), ids.value(node));
        // Connected before the button is pressed, since a spy records only what is emitted after
        // it is made.
        QSignalSpy spy(dialog.data(), &CNewNodeNameDlg::signaRenameNode);
        Edit(dialog)->setText(name);   // as typed, validators aside
        QVERIFY(WidgetDriver::PressOk(dialog));
        if (message.isEmpty()) {
            QCOMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).value<EM_NEW_NODE_TYPE>(), EM_NEW_NODE_TYPE(kind));
            QCOMPARE(spy.at(0).at(1).value<int64_t>(), ids.value(node));
            QCOMPARE(spy.at(0).at(2).toString(), name);
            QCOMPARE(ShownTip(), QString());
        } else {
            QCOMPARE(spy.count(), 0);
            QCOMPARE(ShownTip(), message);
            // A refused name keeps the dialog open for another try, so the test has to delete it;
            // after a save it closes and deletes itself.
            QVERIFY(dialog && dialog->isVisible());
            delete dialog;
        }
    }

    void successEmitsThenClosesAndDeletes()
    {
        QPointer<CNewNodeNameDlg> dialog = Open(EM_RENAME_UNIT, org.u12_2);
        bool openDuringEmission = false;
        // Notes the dialog's state at the moment of the signal, which proves that it is emitted
        // before the dialog closes. Receivers may therefore still use the dialog.
        connect(dialog.data(), &CNewNodeNameDlg::signaRenameNode, this,
                [&](EM_NEW_NODE_TYPE, int64_t, QString) { openDuringEmission = dialog && dialog->isVisible(); });
        WidgetDriver::TypeInto(Edit(dialog), "7 ");
        QCOMPARE(Edit(dialog)->text(), QString("7"));   // the validator takes no space
        QVERIFY(WidgetDriver::PressOk(dialog));
        QVERIFY(openDuringEmission);
        // WA_DeleteOnClose deletes through the event loop, so the pointer turns null a little
        // later; QTRY_VERIFY keeps events running until then.
        QTRY_VERIFY(dialog.isNull());
    }

    void cancelClosesWithoutSignal()
    {
        QPointer<CNewNodeNameDlg> dialog = Open(EM_NEW_BUILDING, 1);
        QSignalSpy spy(dialog.data(), &CNewNodeNameDlg::signaRenameNode);
        WidgetDriver::TypeInto(Edit(dialog), "40");
        QVERIFY(WidgetDriver::PressCancel(dialog));
        QCOMPARE(spy.count(), 0);
        QTRY_VERIFY(dialog.isNull());
        std::vector<CorvModel::tagVIBuildingInfo> buildings;
        HostFixture::Store()->GetAllBuilding(buildings);
        // Still the four buildings from init(); the typed 40 was not added.
        QCOMPARE(int(buildings.size()), 4);   // the dialog writes nothing itself
    }

    void longTextIsCutToThirtyTwoBytes()
    {
        QPointer<CNewNodeNameDlg> dialog = Open(EM_NEW_PARK, 0);
        // The limit of 16 would otherwise cut the text first. 100 leaves room for all 32
        // characters used here, so the byte limit alone does the cutting.
        Edit(dialog)->setMaxLength(100);
        const QString wide = QString::fromUtf8("花园小区花园小区花园小区");   // 12 characters, 36 bytes
        // Passes 56 bytes straight to the slot. The cut falls between whole characters, at 30
        // bytes and not 32, and no later "a" is drawn in to fill the two bytes left.
        dialog->OnTextChanged(wide + QString(20, 'a'));
        QCOMPARE(Edit(dialog)->text(), QString::fromUtf8("花园小区花园小区花园"));   // 30 bytes; one more is 33
        delete dialog;
    }
};

// Supplies main() with a QApplication. The .moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestNodeName)
#include "tst_nodename.moc"
