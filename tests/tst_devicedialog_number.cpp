// The add/edit device dialog's number: composed from the kind, the node, the
// room, the station digits and the extension as the operator chooses them;
// the fields of each kind; the refusals of digits and extensions before a
// node and of building "99"; a stored number taken apart for editing, and a
// door-station number that does not fit refused before anything is written.
#include "DeviceDialogSite.h"
#include "DialTestUtil.h"

#include "CCommunityComboBox.h"
#include "ManulAddDeviceEx.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "sdk/ZrSdkTypes.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

using namespace DialTestUtil;
using Roles = KxGUI::struTreeViewData;

namespace {

// Checks how the dialog builds a number and how it takes one apart again. For adding, a test picks
// a device, then the kind, node and room, then types digits or an extension, and reads the result
// from the number field; that order matters, because a node supplies the prefix and the rooms. For
// editing, a number is seeded in the store, the page reloads, and the dialog opened on row 0 must
// show its parts. A number that does not match the organization or its kind's form is left out of
// the fields, and the last test follows such a device until it is saved with a new number.
const QString kDoorPrompt = QStringLiteral("Please enter the number (no more than 2 digits), such as: 01.");
const QString kRoomPrompt = QStringLiteral("Select room number:");
const QString k99 = QStringLiteral("Prohibit binding devices other than Fence to Building 99");

// The extension field of a kind text.
const char* ExtensionField(const QString& kind)
{
    // Any other text falls through to the KRU field, so callers should ask only for kinds that
    // have an extension.
    return kind == "2nd Confirm" ? "lineEditExNo" : "lineEditNum2";
}

} // namespace

// Slots ending in "_data" feed the test of the same name, and each row gets a site and a dialog of
// its own.
class TestDeviceDialogNumber : public QObject
{
    Q_OBJECT

private slots:
    // Several tests compare the full list of notes or expect none, so notes from one row may not
    // reach the next.
    void cleanup() { KxGUI::KxMessageNotify::GetInstance()->Clear(); }

    void composedAsChosen_data();
    void composedAsChosen();
    void fieldsOfEachKind_data();
    void fieldsOfEachKind();
    void digitsAndExtensionsNeedANode();
    void building99IsRefused_data();
    void building99IsRefused();
    void aNodeOfAnotherLevelChangesNothing();
    void storedNumberTakenApart_data();
    void storedNumberTakenApart();
    void aDoorNumberThatDoesNotFitIsNumberedAnew();
};

// --- composition ------------------------------------------------------------------

void TestDeviceDialogNumber::composedAsChosen_data()
{
    // The node column tells two cases apart: "-" chooses nothing, while an empty text chooses the
    // park itself, which is what level 2 uses.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("node");        // "-": none chosen
    QTest::addColumn<QString>("room");        // empty: the list's first
    QTest::addColumn<QString>("digits");      // typed into lineEditNum1
    QTest::addColumn<QString>("extension");   // typed into the kind's extension field
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("shownExtension");

    QTest::newRow("KDU 0, one digit") << 0 << "door" << "KDU" << "3#2" << "" << "7" << "" << "3#2#8007" << "";
    // Without digits the number already shows the node and the fixed "80", and stops there.
    QTest::newRow("KDU 0, digits first") << 0 << "door" << "KDU" << "5#2" << "" << "" << "" << "5#2#80" << "";
    QTest::newRow("villa 1") << 1 << "villa" << "VILLA" << "5" << "" << "12" << "" << "5#8012" << "";
    // At level 2 there is no building or unit part, so the number is just "80" and the padded
    // "03".
    QTest::newRow("apartment 2") << 2 << "apartment" << "Apartment KDU" << "" << "" << "3" << "" << "8003" << "";
    // Choosing the node is enough for a complete KRU number: the first room, 101, and the
    // extension 0 are filled in.
    QTest::newRow("KRU 0, first room at once") << 0 << "monitor" << "KRU" << "3#2" << "" << "" << "" << "3#2#101#0"
                                               << "0";
    // The extension loses its leading zero, in the field as well as in the number, but the room
    // 0101 keeps its own because it is a name.
    QTest::newRow("KRU 1, 05 is 5") << 1 << "monitor" << "KRU" << "5" << "0101" << "" << "05" << "5#0101#5" << "5";
    QTest::newRow("KRU 1, other room") << 1 << "monitor" << "KRU" << "5" << "1201" << "" << "42" << "5#1201#42"
                                       << "42";
    QTest::newRow("KRU 2") << 2 << "monitor" << "KRU" << "" << "102" << "" << "7" << "102#7" << "7";
    QTest::newRow("2nd confirm 2") << 2 << "confirm" << "2nd Confirm" << "" << "12" << "" << "250" << "12#250"
                                   << "250";
    QTest::newRow("2nd confirm 0") << 0 << "confirm" << "2nd Confirm" << "3#2" << "102" << "" << "201"
                                   << "3#2#102#201" << "201";
    QTest::newRow("fence 0") << 0 << "door" << "FENCE" << "-" << "" << "3" << "" << "99#09#8003" << "";
    QTest::newRow("fence 1") << 1 << "door" << "FENCE" << "-" << "" << "3" << "" << "99#09#8003" << "";
    QTest::newRow("fence 2") << 2 << "door" << "FENCE" << "-" << "" << "45" << "" << "99#09#8045" << "";
    // Two digits after the prefix "8888881" give 888888112; the next row shows one digit padded to
    // "05".
    QTest::newRow("KMU 0") << 0 << "kmu" << "KMU" << "-" << "" << "12" << "" << "888888112" << "";
    QTest::newRow("KMU 2, one digit") << 2 << "kmu" << "KMU" << "-" << "" << "5" << "" << "888888105" << "";
    QTest::newRow("access as KRU 0") << 0 << "access" << "KRU" << "5#2" << "1201" << "" << "9" << "5#2#1201#9"
                                     << "9";
}

void TestDeviceDialogNumber::composedAsChosen()
{
    QFETCH(int, level);
    QFETCH(QString, device);
    QFETCH(QString, kind);
    QFETCH(QString, node);
    QFETCH(QString, room);
    QFETCH(QString, digits);
    QFETCH(QString, extension);
    QFETCH(QString, number);
    QFETCH(QString, shownExtension);
    DeviceDialogSite site(level);

    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(site.devices[device.toStdString()]));
        QVERIFY(site.ChooseKind(kind));
        if (node != "-")
            QVERIFY(site.ChooseRoomNode(node.toStdString()));
        // The room comes after the node, since choosing the node is what fills the room list.
        if (!room.isEmpty())
            QVERIFY(site.ChooseRoom(room));
        if (!digits.isEmpty())
            site.Type("lineEditNum1", digits);
        if (!extension.isEmpty())
            site.Type(ExtensionField(kind), extension);
        QCOMPARE(site.Number(), number);
        // Compares the field as well as the number, because the dialog may rewrite what was typed,
        // as with "05".
        if (kind == "KRU" || kind == "2nd Confirm")
            QCOMPARE(site.Edit(ExtensionField(kind))->text(), shownExtension);
        QVERIFY(!site.Edit("lineEditNumber")->isEnabled());   // shown, never typed
    }));
    // Valid choices must go through silently; a note here means that an intermediate step was
    // refused.
    QVERIFY(Notes().isEmpty());
}

void TestDeviceDialogNumber::fieldsOfEachKind_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("kind");
    // Lists the widgets that must be visible. The others among the five checked must be hidden, so
    // a row covers both sides.
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("organization");   // enabled
    QTest::addColumn<QString>("prompt");
    const QStringList digits{"lineEditNum1"};
    QTest::newRow("KDU") << "access" << "KDU" << digits << true << kDoorPrompt;
    QTest::newRow("KRU") << "access" << "KRU" << QStringList{"comboBoxRoom", "label_11", "lineEditNum2"} << true
                         << kRoomPrompt;
    QTest::newRow("2nd Confirm") << "confirm" << "2nd Confirm"
                                 << QStringList{"comboBoxRoom", "label_11", "lineEditExNo"} << true << kRoomPrompt;
    QTest::newRow("FENCE") << "access" << "FENCE" << digits << false << kDoorPrompt;
    QTest::newRow("KMU") << "access" << "KMU" << digits << false << kDoorPrompt;
}

void TestDeviceDialogNumber::fieldsOfEachKind()
{
    QFETCH(QString, device);
    QFETCH(QString, kind);
    QFETCH(QStringList, shown);
    QFETCH(bool, organization);
    QFETCH(QString, prompt);
    DeviceDialogSite site(0);

    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(site.devices[device.toStdString()]));
        QVERIFY(site.ChooseKind(kind));
        // Tests each widget for equality with the list instead of for visibility alone, so a field
        // left over from another kind fails too.
        for (const char* name : {"lineEditNum1", "comboBoxRoom", "label_11", "lineEditNum2", "lineEditExNo"}) {
            QWidget* w = site.Form()->findChild<QWidget*>(name);
            QVERIFY2(w && w->isVisible() == shown.contains(name), name);
        }
        QCOMPARE(site.Organization()->isEnabled(), organization);
        QCOMPARE(site.Label("labelNumber")->text(), prompt);
        // Fence and management stations show the park and have their prefix.
        QCOMPARE(site.Organization()->currentText(), organization ? QString() : QString("Green Park"));
        // FENCE and KMU need no node, so their prefix is there at once; the other kinds show no
        // number until a node is chosen.
        QCOMPARE(site.Number(), kind == "FENCE" ? QString("99#09#80") : kind == "KMU" ? QString("8888881") : QString());
    }));
}

// Digits cannot be typed before a node is chosen; an extension typed then
// falls back to "0" and empty.
void TestDeviceDialogNumber::digitsAndExtensionsNeedANode()
{
    DeviceDialogSite site(0);
    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(site.devices["access"]));
        // The access device starts as KDU, whose digits field is the one in use before the kind is
        // changed below.
        site.Type("lineEditNum1", "7");
        QCOMPARE(site.Edit("lineEditNum1")->text(), QString());
        QCOMPARE(site.Number(), QString());

        QVERIFY(site.ChooseKind("KRU"));
        site.Type("lineEditNum2", "5");
        QCOMPARE(site.Edit("lineEditNum2")->text(), QString("0"));
        QCOMPARE(site.Number(), QString());

        // After a node the same keys compose.
        QVERIFY(site.ChooseRoomNode("3#2"));
        site.Type("lineEditNum2", "5");
        // Room 101 came with the node, so the extension alone completes the number.
        QCOMPARE(site.Number(), QString("3#2#101#5"));
    }));
}

void TestDeviceDialogNumber::building99IsRefused_data()
{
    QTest::addColumn<int>("level");
    QTest::newRow("unit of building 99") << 0;
    QTest::newRow("building 99") << 1;
}

void TestDeviceDialogNumber::building99IsRefused()
{
    QFETCH(int, level);
    // At level 0 the refused node is a unit inside building 99, at level 1 the building itself, so
    // both ways of reaching it are covered.
    DeviceDialogSite site(level);
    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(site.devices["door"]));
        QVERIFY(site.ChooseRoomNode(level == 0 ? "3#2" : "3"));
        site.Type("lineEditNum1", "4");
        // A complete number is built first, so the checks below can show that the refusal restores
        // the earlier choice and does not clear it.
        const QString before = site.Number();
        QCOMPARE(before, level == 0 ? QString("3#2#8004") : QString("3#8004"));

        QVERIFY(site.ChooseRoomNode(level == 0 ? "99#1" : "99"));
        QCOMPARE(Notes(), QStringList{k99});
        QCOMPARE(site.Number(), before);
        // Prefix and organization text are compared as well as the number. If just one of them
        // moved to building 99, the next digit typed would compose a wrong number.
        QCOMPARE(site.Dialog()->NumberPrefix(), level == 0 ? QString("3#2#80") : QString("3#80"));
        QCOMPARE(site.Organization()->currentText(), level == 0 ? QString("3#2") : QString("3"));
    }));
}

void TestDeviceDialogNumber::aNodeOfAnotherLevelChangesNothing()
{
    DeviceDialogSite site(0);
    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(site.devices["door"]));
        // At level 0 a door station needs a unit. A building or the park is a legal click in the
        // tree but supplies no prefix, and it raises no note.
        QVERIFY(site.ChooseNode(Roles::TreeNodeBuilding, site.BuildingId("3")));
        QCOMPARE(site.Number(), QString());
        QCOMPARE(site.Dialog()->NumberPrefix(), QString());
        QVERIFY(site.ChooseNode(Roles::TreeNodePark, 1));
        QCOMPARE(site.Number(), QString());
    }));
    QVERIFY(Notes().isEmpty());
}

// --- a stored number for editing ------------------------------------------------------------

void TestDeviceDialogNumber::storedNumberTakenApart_data()
{
    // Rows with "fits" true give the parts expected in each field; rows with it false show what is
    // left when the number cannot be taken apart.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("shown");       // lineEditNumber
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("extension");   // lineEditNum2 / lineEditExNo by kind
    QTest::addColumn<QString>("organization");
    QTest::addColumn<QStringList>("rooms");

    const QStringList none;
    // 1#2#8015 splits into the prefix 1#2#80 and the digits 15, and its first two parts name the
    // unit shown as the organization.
    QTest::newRow("KDU 0") << 0 << "door" << 0 << "1#2#8015" << true << "1#2#8015" << "1#2#80" << "15" << "" << "1#2" << none;
    QTest::newRow("KDU 1") << 1 << "door" << 0 << "5#8001" << true << "5#8001" << "5#80" << "01" << "" << "5" << none;
    QTest::newRow("apartment 2") << 2 << "apartment" << 6 << "8003" << true << "8003" << "80" << "03" << "" << "Green Park"
                                 << none;
    QTest::newRow("fence") << 0 << "door" << 2 << "99#09#8003" << true << "99#09#8003" << "99#09#80" << "03" << "" << "Green Park"
                           << none;
    QTest::newRow("KMU") << 1 << "kmu" << 3 << "888888112" << true << "888888112" << "8888881" << "12" << "" << "Green Park" << none;
    // A KRU number without an extension is accepted: the field stays empty, and the number is
    // shown as stored, without an added 0.
    QTest::newRow("KRU 0, no extension") << 0 << "monitor" << 1 << "1#2#301" << true << "1#2#301" << "1#2#" << "" << "" << "1#2"
                                         << QStringList{"301"};
    // The stored room moves to the top of the list, so 1201 comes before 0101 and index 0 is the
    // device's own room.
    QTest::newRow("KRU 1, its room first") << 1 << "monitor" << 1 << "5#1201#5" << true << "5#1201#5" << "5#" << "" << "5" << "5"
                                           << QStringList{"1201", "0101"};
    // At level 2 the number starts with the room, so the prefix is empty although the number fits.
    QTest::newRow("2nd confirm 2") << 2 << "confirm" << 5 << "101#250" << true << "101#250" << "" << "" << "250" << "Green Park"
                                   << QStringList{"101", "12", "102"};
    // One character shorter than the KMU number above. The fixed prefix survives because it
    // depends on the kind alone, but the odd digit is dropped.
    QTest::newRow("KMU of 8 characters") << 0 << "kmu" << 3 << "88888811" << false << "8888881" << "8888881" << "" << "0"
                                         << "Green Park" << none;
    QTest::newRow("KRU of 16 characters") << 0 << "monitor" << 1 << "1#2#301#12345678" << false << "" << "" << "" << "0"
                                          << "" << none;
    // The form is right, but unit 3#2 has no room 999, so a number is also checked against the
    // rooms that exist.
    QTest::newRow("KRU of an unknown room") << 0 << "monitor" << 1 << "3#2#999#1" << false << "" << "" << "" << "0" << ""
                                            << none;
    // Level 0 expects building, unit and station; with two parts there is no unit to select.
    QTest::newRow("KDU 0 of two parts") << 0 << "door" << 0 << "1#8007" << false << "" << "" << "" << "0" << "" << none;
    QTest::newRow("KDU 0 of an unknown building") << 0 << "door" << 0 << "7#2#8001" << false << "" << "" << "" << "0" << ""
                                                  << none;
    QTest::newRow("KDU 0 of an unknown unit") << 0 << "door" << 0 << "3#9#8001" << false << "" << "" << "" << "0" << ""
                                              << none;
    QTest::newRow("KDU 1 of an unknown building") << 1 << "door" << 0 << "9#8001" << false << "" << "" << "" << "0" << ""
                                                  << none;
}

void TestDeviceDialogNumber::storedNumberTakenApart()
{
    QFETCH(int, level);
    QFETCH(QString, device);
    QFETCH(int, kind);
    QFETCH(QString, number);
    QFETCH(bool, fits);
    QFETCH(QString, shown);
    QFETCH(QString, prefix);
    QFETCH(QString, digits);
    QFETCH(QString, extension);
    QFETCH(QString, organization);
    QFETCH(QStringList, rooms);
    DeviceDialogSite site(level);
    const int64_t dev = site.devices[device.toStdString()];
    // Seeds the number with its own SIP password, so the check below can tell the stored one from
    // the project default.
    site.host.NumberDevice(dev, number.toStdString(), kind, false, "sip-77");
    site.fx.Reload();

    QVERIFY(site.WithEditDialog(0, [&] {
        QCOMPARE(site.Dialog()->DialogMode(), 1);
        QCOMPARE(site.Dialog()->DeviceId(), dev);
        // The expected name is read back from the simulated device instead of being repeated here
        // for each row.
        CorvLogic::SimDeviceSpec made;
        HostFixture::Devices()->GetSpec(dev, made);
        QCOMPARE(site.Edit("lineEditPort_2")->text(), QString::fromStdString(made.name));
        QCOMPARE(site.Edit("lineEditSipPassword")->text(), QString("sip-77"));
        // A number that does not fit is not shown: the kind's own prefix at most.
        QCOMPARE(site.Number(), shown);
        QCOMPARE(site.Dialog()->NumberPrefix(), prefix);
        QCOMPARE(site.Organization()->currentText(), organization);
        // Leaves the lambda only. For a number that does not fit, the digits, extension and rooms
        // columns are not compared.
        if (!fits)
            return;
        QCOMPARE(site.Edit("lineEditNum1")->text(), digits);
        if (kind == 1 || kind == 5)
            QCOMPARE(site.Edit(kind == 1 ? "lineEditNum2" : "lineEditExNo")->text(), extension);
        QStringList listed;
        for (int i = 0; i < site.Rooms()->count(); ++i)
            listed << site.Rooms()->itemText(i);
        // An empty rooms column means that the list is not checked, not that it must be empty.
        if (!rooms.isEmpty()) {
            QCOMPARE(listed, rooms);
            QCOMPARE(site.Rooms()->currentIndex(), 0);
        }
        // The text alone could be right while the combo box holds another unit's id, so the id is
        // compared too.
        if (kind == 0 && level == 0)
            QCOMPARE(site.Organization()->selectedUnitId, site.UnitId("1", "2"));
        // A stored fence number must still offer both kinds of the door station, with FENCE
        // preselected and not the first entry.
        if (kind == 2)
            QCOMPARE(site.KindTexts(), (QStringList{"KDU", "FENCE"}));
        if (kind == 2)
            QCOMPARE(site.Kinds()->currentText(), QString("FENCE"));
    }));
}

// A door-station number whose building or unit the organization lacks is not
// taken apart: Save refuses before anything is written (no number "##07", no
// placement at node -1), and the operator numbers the device anew.
void TestDeviceDialogNumber::aDoorNumberThatDoesNotFitIsNumberedAnew()
{
    DeviceDialogSite site(0);
    const int64_t door = site.devices["door"];
    // At level 0 this number lacks its unit part, so the dialog opens without an organization.
    site.host.NumberDevice(door, "1#8007", ZrSdk::EM_SIPDEV_KDU);
    site.fx.Reload();
    const size_t mark = CoreMark();

    QVERIFY(site.WithEditDialog(0, [&] {
        // With no node the digit is not taken, so the number stays empty.
        site.Type("lineEditNum1", "7");
        QCOMPARE(site.Number(), QString());
        QVERIFY(!site.PressSave());
        QCOMPARE(Notes(), QStringList{"Please Select Organization"});
        // Checked between the two saves, since the second one is expected to write.
        QVERIFY(CoreCallsSince(mark).empty());

        // Goes on in the same dialog after the refusal: a node and the digit typed again give
        // 3#2#8007, which Save accepts.
        QVERIFY(site.ChooseRoomNode("3#2"));
        site.Type("lineEditNum1", "7");
        QCOMPARE(site.Number(), QString("3#2#8007"));
        QVERIFY(site.PressSave());
    }));
    QCOMPARE(CoreNumberOf(door), std::string("3#2#8007"));
    // The core and the store each keep the number, and both must have moved from the old one to
    // the new.
    QCOMPARE(StoredOf(door).sipNumber, std::string("3#2#8007"));
    std::vector<std::pair<int64_t, int>> nodes;
    HostFixture::Store()->GetDeviceNodes(door, nodes);
    // One placement, on unit 3#2, confirms that the refused first save left no stray node behind.
    QCOMPARE(int(nodes.size()), 1);
    QCOMPARE(nodes[0].first, site.UnitId("3", "2"));
    QCOMPARE(nodes[0].second, int(CorvModel::EM_NODE_UNIT));
}

// Creates the application and runs the slots. The moc include has to stay after the class, which
// it refers to.
QTEST_MAIN(TestDeviceDialogNumber)
#include "tst_devicedialog_number.moc"
