// The add/edit device dialog: its modes, the kinds offered per device, a
// device picked without an organization, Save's checks in their order with
// their first message, where each kind is placed, adding and editing from
// the "Dial Manager" page, the default SIP password kept out of every text,
// and the limits of the name and password fields.
#include "DeviceDialogSite.h"
#include "DialTestUtil.h"
#include "DialogTestUtil.h"
#include "WidgetDriver.h"

#include "CCommunityComboBox.h"
#include "CTreeComboBox.h"
#include "DeviceKindOffer.h"
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "ManulAddDeviceEx.h"
#include "ModuleSettings.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "sdk/ZrSdkTypes.h"
#include "uicommon/CFloatDialog.h"
#include "zel/DPrintLog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace DialTestUtil;
using VIntercomConfigUI::DeviceKindOffer;

namespace {

// Exercises the add/edit device dialog against a seeded site: a test builds its own
// DeviceDialogSite for one organization level, opens the dialog from the page and runs a lambda
// while the modal dialog is up. Inside the lambda the order is device, kind, node, room, then
// typed fields, because the earlier choices decide what the later ones may hold. After the dialog
// closes, the tests compare what reached the store, the core and the page's table. At level 0 a
// door station hangs on a unit such as "3#2", at level 1 on a building such as "5", at level 2 on
// the park. Kind offers are also checked without any window, straight through DeviceKindOffer.
const QString kOffline = QStringLiteral("The device is offline or abnormal, unable to bind or modify the number!");

// The device's placements in the organization.
std::vector<std::pair<int64_t, int>> NodesOf(int64_t devId)
{
    // Pairs of node id and node type. A device with no placement is expected to leave the vector
    // empty, which is how a refused save is recognized.
    std::vector<std::pair<int64_t, int>> nodes;
    HostFixture::Store()->GetDeviceNodes(devId, nodes);
    return nodes;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with its "_data" twin by name, so
// renaming one without the other silently drops the rows.
class TestDeviceDialog : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test and after every data row. Notifications and the tooltip outlive the
    // site, and the tests compare the whole list of notes, so a leftover from one row would fail
    // the next.
    void cleanup()
    {
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        DialogTestUtil::ClearTip();
    }

    void modes();
    void kindsOffered_data();
    void kindsOffered();
    void kindsListedForThePickedDevice();
    void aDeviceOfAnotherTypeIsNotTaken();
    void pickingWithoutAnOrganization();
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void placements_data();
    void placements();
    void addedFromThePage();
    void editedFromThePage();
    void theDefaultPasswordIsNeverShown();
    void nameAndPasswordLimits();
};

void TestDeviceDialog::modes()
{
    // The number is written behind the page's back, so the page has to reload before the door
    // station has a row that can be edited.
    DeviceDialogSite site(0);
    site.host.NumberDevice(site.devices["door"], "3#2#8001", ZrSdk::EM_SIPDEV_KDU);
    site.fx.Reload();

    QVERIFY(site.WithAddDialog([&] {
        UICommonMdl::CFloatDialog* frame = site.Dialog()->FloatDialog();
        QCOMPARE(frame->GetTitle(), QString("Add Device"));
        QCOMPARE(frame->width(), 540);
        QCOMPARE(site.Form()->findChild<QPushButton*>("btnAddDev")->text(), QString("Add"));
        QVERIFY(site.DevicePicker()->isVisible());
        // Despite its object name, lineEditPort_2 holds the device name. It is hidden when adding
        // and shows "Gate" when editing.
        QVERIFY(!site.Edit("lineEditPort_2")->isVisible());
        QCOMPARE(site.Edit("lineEditServerIp")->text(), QString("192.168.10.2"));
        QCOMPARE(site.Edit("lineEditServerPort")->text(), QString("5060"));
        for (const char* name : {"lineEditServerIp", "lineEditServerPort", "lineEditIP", "lineEditPort", "lineEditNumber"})
            QVERIFY2(!site.Edit(name)->isEnabled(), name);
        // Kind and organization stay locked until a device is picked, since the device decides
        // which kinds exist.
        QVERIFY(!site.Kinds()->isEnabled());
        QVERIFY(!site.Organization()->isEnabled());
        // -1 stands for "no device picked" and is what later checks rely on.
        QCOMPARE(site.Dialog()->DeviceId(), int64_t(-1));

        // Picking the monitor unlocks the kinds and fills address, port and picker text from the
        // device, and the dialog takes over its id.
        QVERIFY(site.PickDevice(site.devices["monitor"]));
        QVERIFY(site.Kinds()->isEnabled());
        QCOMPARE(site.Edit("lineEditIP")->text(), QString("10.2.0.6"));
        QCOMPARE(site.Edit("lineEditPort")->text(), QString("8000"));
        QCOMPARE(site.DevicePicker()->currentText(), QString("Hall"));
        QCOMPARE(site.Dialog()->DeviceId(), site.devices["monitor"]);
    }));

    // The argument is the table row. The door station is the one numbered device here, so it is
    // row 0.
    QVERIFY(site.WithEditDialog(0, [&] {
        QCOMPARE(site.Dialog()->FloatDialog()->GetTitle(), QString("Edit Device"));
        QCOMPARE(site.Form()->findChild<QPushButton*>("btnAddDev")->text(), QString("Save"));
        QVERIFY(!site.DevicePicker()->isVisible());
        QVERIFY(site.Edit("lineEditPort_2")->isVisible());
        QCOMPARE(site.Edit("lineEditPort_2")->text(), QString("Gate"));
        // A new use starts clean: nothing of the monitor picked before.
        QCOMPARE(site.DevicePicker()->count(), 0);
        QCOMPARE(site.Dialog()->DeviceId(), site.devices["door"]);
    }));
    // Opening, picking and closing must give back each device reference taken on the way; a count
    // above 0 means one leaked.
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
}

// --- the kinds a device may be --------------------------------------------------------

void TestDeviceDialog::kindsOffered_data()
{
    // One row per input of DeviceKindOffer::For. The "selected" column is an index into "kinds",
    // not a kind, and "wanted" is -1 when no kind is asked for.
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("doorObject");
    QTest::addColumn<int>("subType");
    QTest::addColumn<int>("wanted");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("realKind");   // -1: not reported
    QTest::addColumn<bool>("taken");

    QTest::newRow("villa") << int(EM_DEVICE_TYPE_KDU) << true << int(EM_KDU_SUBTYPE_VILLA) << -1 << QList<int>{4} << 0
                           << 4 << true;
    QTest::newRow("apartment") << int(EM_DEVICE_TYPE_KDU) << true << int(EM_KDU_SUBTYPE_APARTMENT) << -1
                               << QList<int>{6} << 0 << 6 << true;
    // Kind 1 is asked for, but the sub-type allows just kind 5, so the wanted kind is overruled
    // instead of being added to the list.
    QTest::newRow("2nd confirm") << int(EM_DEVICE_TYPE_KDU) << true << int(EM_KDU_SUBTYPE_2ND_CONFIRM) << 1
                                 << QList<int>{5} << 0 << 5 << true;
    // With two kinds to choose from and none wanted, index 0 is preselected but no kind is
    // reported. The access device below differs: with none wanted it does report kind 0.
    QTest::newRow("unit, adding") << int(EM_DEVICE_TYPE_KDU) << true << int(EM_KDU_SUBTYPE_UNIT) << -1
                                  << QList<int>{0, 2} << 0 << -1 << true;
    QTest::newRow("unit, fence") << int(EM_DEVICE_TYPE_KDU) << true << int(EM_KDU_SUBTYPE_UNIT) << 2
                                 << QList<int>{0, 2} << 1 << 2 << true;
    QTest::newRow("default, KDU") << int(EM_DEVICE_TYPE_KDU) << true << int(EM_KDU_SUBTYPE_DEFAULT) << 0
                                  << QList<int>{0, 2} << 0 << 0 << true;
    // An unlisted sub-type gives no kinds, yet the device is still taken. The refusal comes later,
    // at Save, with "Device Type error".
    QTest::newRow("sub-type 3") << int(EM_DEVICE_TYPE_KDU) << true << 3 << 0 << QList<int>{} << 0 << -1 << true;
    QTest::newRow("no door object") << int(EM_DEVICE_TYPE_KDU) << false << 0 << 0 << QList<int>{} << 0 << -1 << true;
    QTest::newRow("KMU") << int(EM_DEVICE_TYPE_KMU) << false << 0 << -1 << QList<int>{3} << 0 << 3 << true;
    QTest::newRow("KRU") << int(EM_DEVICE_TYPE_KRU) << false << 0 << 5 << QList<int>{1} << 0 << 1 << true;
    // The list order is 0, 1, 3, 2, so index and kind part ways at the end: wanting fence (2)
    // selects index 3, and wanting KMU (3) selects index 2.
    QTest::newRow("access, adding") << int(EM_DEVICE_TYPE_ACCESS) << false << 0 << -1 << QList<int>{0, 1, 3, 2} << 0
                                    << 0 << true;
    QTest::newRow("access as KRU") << int(EM_DEVICE_TYPE_ACCESS) << false << 0 << 1 << QList<int>{0, 1, 3, 2} << 1
                                   << 1 << true;
    QTest::newRow("access as fence") << int(EM_DEVICE_TYPE_ACCESS) << false << 0 << 2 << QList<int>{0, 1, 3, 2} << 3
                                     << 2 << true;
    QTest::newRow("access as KMU") << int(EM_DEVICE_TYPE_ACCESS) << false << 0 << 3 << QList<int>{0, 1, 3, 2} << 2
                                   << 3 << true;
    // An unsupported type is the one case in this table where takesDevice is false, so the dialog
    // must keep whatever it held before.
    QTest::newRow("other type") << 30 << false << 0 << -1 << QList<int>{} << 0 << -1 << false;
}

// Calls the rule directly, without a dialog, so a failing row points at the offer itself and not
// at the widgets showing it.
void TestDeviceDialog::kindsOffered()
{
    QFETCH(int, type);
    QFETCH(bool, doorObject);
    QFETCH(int, subType);
    QFETCH(int, wanted);
    QFETCH(QList<int>, kinds);
    QFETCH(int, selected);
    QFETCH(int, realKind);
    QFETCH(bool, taken);
    const DeviceKindOffer offer = DeviceKindOffer::For(type, doorObject, subType, wanted);
    QCOMPARE(QList<int>(offer.kinds.begin(), offer.kinds.end()), kinds);
    QCOMPARE(offer.selected, selected);
    // realKind counts only when reportsKind is set; otherwise the value is replaced by -1 to match
    // the "not reported" rows.
    QCOMPARE(offer.reportsKind ? offer.realKind : -1, realKind);
    QCOMPARE(offer.takesDevice, taken);
}

// Picks three devices in one dialog, so the list must be rebuilt for each pick. Texts left over
// from the access device would show up in the shorter lists that follow.
void TestDeviceDialog::kindsListedForThePickedDevice()
{
    DeviceDialogSite site(0);
    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(site.devices["access"]));
        // These are the texts of kinds 0, 1, 3 and 2, in the order the offer gives them.
        QCOMPARE(site.KindTexts(), (QStringList{"KDU", "KRU", "KMU", "FENCE"}));
        QCOMPARE(site.Kinds()->currentText(), QString("KDU"));
        QVERIFY(site.PickDevice(site.devices["door"]));
        QCOMPARE(site.KindTexts(), (QStringList{"KDU", "FENCE"}));
        QVERIFY(site.PickDevice(site.devices["sub3"]));
        QCOMPARE(site.KindTexts(), QStringList());
        QCOMPARE(site.Dialog()->DeviceId(), site.devices["sub3"]);   // taken, with no kind
    }));
}

void TestDeviceDialog::aDeviceOfAnotherTypeIsNotTaken()
{
    DeviceDialogSite site(0);
    // Added after the site was seeded, with a device type that the kind rules do not take.
    const int64_t imported = site.host.AddDevice(EM_DEVICE_TYPE_VILLA, "Imported", "10.2.0.30");
    QVERIFY(site.WithAddDialog([&] {
        // A valid device is picked first, so the checks below can tell "kept the monitor" from
        // "never had a device".
        QVERIFY(site.PickDevice(site.devices["monitor"]));
        int real = -1;
        // Calls the dialog's handler directly instead of going through the picker. The kind comes
        // back through the last argument, which has to read -1 afterwards because no kind applies.
        site.Dialog()->OnSelectDevice(imported, -1, real);
        QCOMPARE(real, -1);
        QCOMPARE(site.Dialog()->DeviceId(), site.devices["monitor"]);
        QCOMPARE(site.Edit("lineEditIP")->text(), QString("10.2.0.6"));
    }));
}

void TestDeviceDialog::pickingWithoutAnOrganization()
{
    // Uses the plain page fixture because DeviceDialogSite brings buildings, units and rooms, and
    // this test needs an organization without them.
    DialPageFixture fx(0);
    const int64_t door = fx.Host().AddDoorStation("Gate", "10.2.0.1");
    fx.RecreatePage();
    // The first lambda clicks Add, which opens the modal dialog; the second runs while that dialog
    // is up and has to close it with Cancel, so that the click can return.
    const bool ran = WidgetDriver::RunInModal([&] { WidgetDriver::ClickButton(fx.Page(), "btnAdd"); }, [&](QWidget*) {
        VIntercomConfigUI::ManulAddDeviceEx* dialog = fx.Page()->DeviceDialog();
        QWidget* form = dialog->FloatDialog()->GetCentralWidget();
        auto* picker = form->findChild<VIntercomConfigUI::CTreeComboBox*>("comboBoxDevTree");
        picker->OnClickedDevice(door);
        QCOMPARE(Notes(), QStringList{"Please create an organization"});
        // The refused pick must leave no trace: the picker has no entry and the device id is still
        // -1.
        QCOMPARE(picker->count(), 0);
        QCOMPARE(dialog->DeviceId(), int64_t(-1));
        WidgetDriver::ClickButton(form, "btnCancel");
    });
    // Guards against a dialog that did not open, in which case none of the checks above would have
    // run.
    QVERIFY(ran);
}

// --- Save ---------------------------------------------------------------------------------

void TestDeviceDialog::saveChecksInOrder_data()
{
    // A row gives the state before Save and the one message expected. Several rows are wrong in
    // more than one way on purpose, which pins the order of the checks and not just their wording.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("note");   // the notification, or
    QTest::addColumn<QString>("tip");    // the tooltip

    QTest::newRow("no device") << 0 << "none" << "Please Select Device" << "";
    // The kind and the organization are not settled either, so this row shows that the offline
    // check comes ahead of both.
    QTest::newRow("offline, before any input") << 0 << "offline" << kOffline << "";
    // No organization is chosen here either; the missing kind is reported first.
    QTest::newRow("no kind") << 0 << "sub3" << "Device Type error" << "";
    QTest::newRow("no organization") << 0 << "door" << "Please Select Organization" << "";
    // At level 2 the rooms are removed and the password is emptied as well. The missing number has
    // to win over the missing password.
    QTest::newRow("no number, before the password") << 2 << "no rooms" << "" << "Number is null";
    QTest::newRow("no password") << 0 << "no password" << "" << "pwd is null";
    // Unit 3#4 offers no room, so the number stops at "3#4#".
    QTest::newRow("no room") << 0 << "empty unit" << "" << "Please select room number";
    QTest::newRow("no digits") << 0 << "no digits" << "" << "Incomplete number";
    // 199 and 300 are the nearest values outside 200-299, so both ends of the range are covered.
    QTest::newRow("2nd confirm 199") << 0 << "confirm 199" << "" << "The range of 2nd confirm Ext Number is 200-299.";
    QTest::newRow("2nd confirm 300") << 0 << "confirm 300" << "" << "The range of 2nd confirm Ext Number is 200-299.";
    // An emptied KRU extension is refused as out of range and not quietly read as 0.
    QTest::newRow("KRU extension emptied") << 1 << "monitor emptied" << "" << "The range of KRU Ext Number is 0-99.";
    QTest::newRow("edit, name emptied last") << 0 << "edit" << "" << "name is empty";
}

void TestDeviceDialog::saveChecksInOrder()
{
    QFETCH(int, level);
    QFETCH(QString, setup);
    QFETCH(QString, note);
    QFETCH(QString, tip);
    DeviceDialogSite site(level);
    // The rooms must be gone before the dialog opens, because choosing the node inside it fills
    // the room list.
    if (setup == "no rooms")
        for (const char* room : {"12", "101", "102"})
            HostFixture::Store()->DeleteOneRoom(site.RoomId("", room));
    if (setup == "edit") {
        site.host.NumberDevice(site.devices["door"], "3#2#8001", ZrSdk::EM_SIPDEV_KDU);
        site.fx.Reload();
    }
    // Both marks are taken after the seeding, so the comparisons at the end see just what Save
    // itself did.
    const size_t mark = CoreMark();
    const size_t stored = Stored().size();

    // Shared by the add and edit dialogs. A failing QVERIFY returns from this lambda alone, not
    // from the test. The setup "none" matches no branch, which leaves the dialog without a device.
    auto body = [&] {
        if (setup == "edit") {
            site.Type("lineEditPort_2", "");
        } else if (setup == "offline" || setup == "sub3" || setup == "door") {
            // These setup names double as keys of site.devices, so the device is looked up by the
            // setup itself.
            QVERIFY(site.PickDevice(site.devices[setup.toStdString()]));
        } else if (setup == "no rooms") {
            QVERIFY(site.PickDevice(site.devices["monitor"]));
            QVERIFY(site.ChooseRoomNode(""));
            site.Type("lineEditSipPassword", "");
        } else if (setup == "no password" || setup == "no digits") {
            QVERIFY(site.PickDevice(site.devices["door"]));
            QVERIFY(site.ChooseRoomNode("3#2"));
            if (setup == "no password") {
                site.Type("lineEditNum1", "7");
                site.Type("lineEditSipPassword", "");
            }
        } else if (setup == "empty unit") {
            QVERIFY(site.PickDevice(site.devices["monitor"]));
            QVERIFY(site.ChooseRoomNode("3#4"));
            QCOMPARE(site.Number(), QString("3#4#"));
        } else if (setup.startsWith("confirm")) {
            QVERIFY(site.PickDevice(site.devices["confirm"]));
            QVERIFY(site.ChooseRoomNode("3#2"));
            // Skips "confirm " (8 characters), so "confirm 199" types 199.
            site.Type("lineEditExNo", setup.mid(8));
        } else if (setup == "monitor emptied") {
            QVERIFY(site.PickDevice(site.devices["monitor"]));
            QVERIFY(site.ChooseRoomNode("5"));
            site.Type("lineEditNum2", "");
        }
        // Choosing and typing may already have raised a tooltip; clearing it makes sure that the
        // one compared below comes from Save.
        DialogTestUtil::ClearTip();
        QVERIFY(!site.PressSave());
        // A row fills either the note or the tip, and the empty one is compared too. A message
        // sent through the wrong channel, or through both, therefore fails.
        QCOMPARE(Notes(), note.isEmpty() ? QStringList() : QStringList{note});
        QCOMPARE(DialogTestUtil::ShownTip(), tip);
        QVERIFY(site.Dialog()->IsFrameOpen());   // open with the input
    };
    QVERIFY(setup == "edit" ? site.WithEditDialog(0, body) : site.WithAddDialog(body));
    // A refused save may not have called the core or added a stored number, whichever check
    // stopped it.
    QVERIFY(CoreCallsSince(mark).empty());
    QCOMPARE(Stored().size(), stored);
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
}

void TestDeviceDialog::placements_data()
{
    // Each row runs from the operator's choices to the composed number and to the node the device
    // must end up on. "-" and "no 99" both skip choosing a node; the latter also removes building
    // 99 first.
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("node");    // "-": none
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("typed");   // digits, or the extension of kinds 1 and 5
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("placed");  // "unit 3#2", "building 5", "park", "room 102", "building 99"

    // The single digit is padded: "3#2#" + "80" + "07" gives 3#2#8007.
    QTest::newRow("KDU 0 in its unit") << 0 << "door" << "KDU" << "3#2" << "" << "7" << "3#2#8007" << "unit 3#2";
    QTest::newRow("villa 1 in its building") << 1 << "villa" << "VILLA" << "5" << "" << "2" << "5#8002"
                                             << "building 5";
    QTest::newRow("apartment 2 in the park") << 2 << "apartment" << "Apartment KDU" << "" << "" << "3" << "8003"
                                             << "park";
    QTest::newRow("KRU in its room") << 0 << "monitor" << "KRU" << "3#2" << "102" << "3" << "3#2#102#3"
                                     << "room 102";
    QTest::newRow("2nd confirm in its room") << 2 << "confirm" << "2nd Confirm" << "" << "12" << "250" << "12#250"
                                             << "room 12";
    // A fence station carries the fixed prefix 99#09#80 at any level, but is placed in building 99
    // at levels 0 and 1 and in the park at level 2.
    QTest::newRow("fence 0 in building 99") << 0 << "door" << "FENCE" << "-" << "" << "1" << "99#09#8001"
                                            << "building 99";
    // Building 99 is deleted beforehand, so Save has to create it before it can place the device
    // there.
    QTest::newRow("fence 1, building 99 made first") << 1 << "door" << "FENCE" << "no 99" << "" << "1"
                                                     << "99#09#8001" << "building 99";
    QTest::newRow("fence 2 in the park") << 2 << "door" << "FENCE" << "-" << "" << "1" << "99#09#8001" << "park";
    // "8888881" plus the padded "04" gives 888888104. No node is chosen, because this kind belongs
    // to the park.
    QTest::newRow("KMU in the park") << 0 << "kmu" << "KMU" << "-" << "" << "4" << "888888104" << "park";
}

void TestDeviceDialog::placements()
{
    QFETCH(int, level);
    QFETCH(QString, device);
    QFETCH(QString, kind);
    QFETCH(QString, node);
    QFETCH(QString, room);
    QFETCH(QString, typed);
    QFETCH(QString, number);
    QFETCH(QString, placed);
    DeviceDialogSite site(level);
    if (node == "no 99")
        QVERIFY(HostFixture::Store()->DeleteOneBuilding(site.BuildingId("99")));
    const int64_t dev = site.devices[device.toStdString()];

    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(dev));
        QVERIFY(site.ChooseKind(kind));
        if (node != "-" && node != "no 99")
            QVERIFY(site.ChooseRoomNode(node.toStdString()));
        if (!room.isEmpty())
            QVERIFY(site.ChooseRoom(room));
        // The extension goes into lineEditNum2 for KRU and lineEditExNo for 2nd Confirm; the other
        // kinds take station digits in lineEditNum1.
        site.Type(kind == "KRU" ? "lineEditNum2" : kind == "2nd Confirm" ? "lineEditExNo" : "lineEditNum1", typed);
        QCOMPARE(site.Number(), number);
        QVERIFY(site.PressSave());
    }));

    const QStringList where = placed.split(' ');
    // Defaults to the park, whose node id is 1 in these tests.
    int64_t nodeId = 1;
    int nodeType = CorvModel::EM_NODE_PARK;
    if (where[0] == "unit") {
        nodeId = site.UnitId("3", "2");
        nodeType = CorvModel::EM_NODE_UNIT;
    } else if (where[0] == "building") {
        // Looked up after Save on purpose: in the "no 99" row the building does not exist until
        // Save has made it.
        nodeId = site.BuildingId(where[1].toStdString());
        nodeType = CorvModel::EM_NODE_BUILDING;
    } else if (where[0] == "room") {
        // Room rows exist for levels 0 and 2. At level 0 the room sits under unit 3#2; at level 2
        // it has no building or unit, hence the empty path.
        nodeId = site.RoomId(level == 0 ? "3#2" : "", where[1].toStdString());
        nodeType = CorvModel::EM_NODE_ROOM;
    }
    QVERIFY(nodeId > 0);
    const auto nodes = NodesOf(dev);
    // Exactly one placement, so a device put both on the right node and on a second one fails
    // here.
    QCOMPARE(int(nodes.size()), 1);
    QCOMPARE(nodes[0].first, nodeId);
    QCOMPARE(nodes[0].second, nodeType);
    QCOMPARE(CoreNumberOf(dev), number.toStdString());
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
}

void TestDeviceDialog::addedFromThePage()
{
    DeviceDialogSite site(0);
    site.fx.AddMonitors(2);
    const int64_t dev = site.devices["door"];
    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(dev));
        QVERIFY(site.ChooseRoomNode("5#2"));
        // Two digits need no padding: "5#2#" + "80" + "12" gives 5#2#8012.
        site.Type("lineEditNum1", "12");
        site.Type("lineEditSipPassword", "door-pw");
        QVERIFY(site.PressSave());
    }));
    QVERIFY(!site.Dialog()->IsFrameOpen());
    TableDriver t = site.fx.Numbers();
    // The new device is expected as the last row, after those already listed; number, kind and
    // name are read from that same row.
    QCOMPARE(t.Column(VIntercomConfigUI::DialColNumber).last(), QString("5#2#8012"));
    QCOMPARE(t.Column(VIntercomConfigUI::DialColKind).last(), QString("KDU"));
    QCOMPARE(t.Column(VIntercomConfigUI::DialColName).last(), QString("Gate"));
    VERIFY_ROWS_IN_STEP(site.fx);
    const CorvModel::VIDevNumInfo stored = StoredOf(dev);
    QCOMPARE(stored.sipNumber, std::string("5#2#8012"));
    QCOMPARE(stored.sipPassword, std::string("door-pw"));
    QVERIFY(site.fx.Button("btnAdd")->isEnabled());

    // The same number for another device: the page's refusal, nothing placed.
    QVERIFY(site.WithAddDialog([&] {
        // The apartment station composes 5#2#8012 from the same node and digits, which collides
        // with the door station saved above.
        QVERIFY(site.PickDevice(site.devices["apartment"]));
        QVERIFY(site.ChooseRoomNode("5#2"));
        site.Type("lineEditNum1", "12");
        QVERIFY(!site.PressSave());
        QCOMPARE(Notes(), QStringList{"SIP number already exists"});
    }));
    // Without this check, a placement written before the refusal and left behind would go
    // unnoticed.
    QVERIFY(NodesOf(site.devices["apartment"]).empty());
}

void TestDeviceDialog::editedFromThePage()
{
    DeviceDialogSite site(0);
    const int64_t dev = site.devices["monitor"];
    // Number and placement are seeded to agree, both on room 101, and then the page reloads, so
    // the edit starts from a consistent device.
    site.host.NumberDevice(dev, "3#2#101#0", ZrSdk::EM_SIPDEV_KRU);
    site.host.PlaceDevice(dev, site.RoomId("3#2", "101"), CorvModel::EM_NODE_ROOM);
    site.fx.Reload();

    QVERIFY(site.WithEditDialog(0, [&] {
        QCOMPARE(site.Rooms()->currentText(), QString("101"));
        // Changes room, extension and name in one save, which turns 3#2#101#0 into 3#2#102#3.
        QVERIFY(site.ChooseRoom("102"));
        site.Type("lineEditNum2", "3");
        site.Type("lineEditPort_2", "Hall monitor");
        QCOMPARE(site.Number(), QString("3#2#102#3"));
        QVERIFY(site.PressSave());
    }));
    QCOMPARE(Notes(), QStringList{"edit is succeed"});
    QCOMPARE(CoreNumberOf(dev), std::string("3#2#102#3"));
    QCOMPARE(site.fx.Numbers().Column(VIntercomConfigUI::DialColNumber), QStringList{"3#2#102#3"});
    const auto nodes = NodesOf(dev);
    // Moving to room 102 has to replace the old placement in room 101, not add a second one.
    QCOMPARE(int(nodes.size()), 1);
    QCOMPARE(nodes[0].first, site.RoomId("3#2", "102"));
    // The rename should reach the device layer as a single call that carries the new name.
    const auto calls = HostFixture::Devices()->Calls();
    QCOMPARE(int(calls.size()), 1);
    QCOMPARE(calls[0].name, std::string("Hall monitor"));
    QCOMPARE(site.host.LiveDeviceReferences(), 0);
}

// The default project password fills the SIP password field, masked, and
// reaches no notification, log line or tooltip.
void TestDeviceDialog::theDefaultPasswordIsNeverShown()
{
    DeviceDialogSite site(0);
    const QString defaultPassword = VIntercomConfigUI::ModuleSettings::DefaultProjectPassword();
    QCOMPARE(defaultPassword.size(), 6);
    // Empties the recent log, so that the lines searched at the end come from this dialog.
    zel::DPrintLog::instance()->ClearRecent();
    QStringList tips;
    QVERIFY(site.WithAddDialog([&] {
        QLineEdit* password = site.Edit("lineEditSipPassword");
        QCOMPARE(password->text(), defaultPassword);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QVERIFY(site.PickDevice(site.devices["door"]));
        // The two refused saves are deliberate: they produce the messages and the tooltip that are
        // searched for the password later.
        QVERIFY(!site.PressSave());   // "Please Select Organization"
        QVERIFY(site.ChooseRoomNode("3#2"));
        QVERIFY(!site.PressSave());   // "Incomplete number"
        tips << DialogTestUtil::ShownTip();
        site.Type("lineEditNum1", "3");
        // Tooltips set on the widgets are collected as well as the one shown, and while the form
        // is still open.
        for (QWidget* w : site.Form()->findChildren<QWidget*>())
            tips << w->toolTip();
        QVERIFY(site.PressSave());
    }));
    // Hidden does not mean lost: the untouched default has to be stored in full with the number.
    QCOMPARE(StoredOf(site.devices["door"]).sipPassword, defaultPassword.toStdString());
    const QStringList texts = Notes() + zel::DPrintLog::instance()->RecentLines() + tips;
    for (const QString& text : texts)
        QVERIFY2(!text.contains(defaultPassword), qPrintable(text));
}

void TestDeviceDialog::nameAndPasswordLimits()
{
    DeviceDialogSite site(0);
    site.host.NumberDevice(site.devices["door"], "3#2#8001", ZrSdk::EM_SIPDEV_KDU);
    site.fx.Reload();
    QVERIFY(site.WithEditDialog(0, [&] {
        QLineEdit* name = site.Edit("lineEditPort_2");
        // The slash, colon and asterisk are dropped, while the umlaut and the Chinese character
        // stay, so the filter is not limited to ASCII.
        site.Type("lineEditPort_2", QString::fromUtf8("Tür/門:*1"));
        QCOMPARE(name->text(), QString::fromUtf8("Tür門1"));
        // The name limit counts bytes, not characters: 30 letters of two UTF-8 bytes make 60
        // bytes, and 25 of them, 50 bytes, are kept.
        site.Type("lineEditPort_2", QString(30, QChar(0x00e9)));   // two bytes each
        QCOMPARE(name->text(), QString(25, QChar(0x00e9)));

        QLineEdit* password = site.Edit("lineEditSipPassword");
        site.Type("lineEditSipPassword", "ab cd");
        QCOMPARE(password->text(), QString("abcd"));
        // Sixteen characters go in and the first 15 stay; the surplus is cut off instead of the
        // whole text being refused.
        site.Type("lineEditSipPassword", "0123456789abcdef");
        QCOMPARE(password->text(), QString("0123456789abcde"));
        site.Type("lineEditSipPassword", QString::fromUtf8("pwЖ1"));   // U+0416 is allowed, U+04BB on is not
        QCOMPARE(password->text(), QString::fromUtf8("pwЖ1"));
    }));
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestDeviceDialog)
#include "tst_devicedialog.moc"
