/*
 * Seeds a host with a park, rooms and devices, then drives the page's add and edit dialog through
 * its widgets. Tests pass their steps as a body to WithAddDialog or WithEditDialog; RunDialog runs
 * it inside the dialog's modal loop and cancels a frame left open. Within the body the finders
 * return the form's widgets, and PickDevice, the Choose methods, Type and PressSave act on them.
 */
#include "DeviceDialogSite.h"

#include "DialManager.h"
#include "DialManagerConstants.h"
#include "WidgetDriver.h"

#include "CCommunityComboBox.h"
#include "CTreeComboBox.h"
#include "CPopTree.h"
#include "ManulAddDeviceEx.h"
#include "VIConfigSearchTree.h"
#include "corvcomponent/GroupTreeCtrl.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/GroupTreeModel.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxRoles.h"
#include "uicommon/CFloatDialog.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItem>
#include <QTest>
#include <QTreeView>

using VIntercomConfigUI::ManulAddDeviceEx;
using Roles = KxGUI::struTreeViewData;

namespace {

// node is "building#unit" at level 0, the building alone at level 1 and empty at level 2, the same
// form that RoomId and ChooseRoomNode take.
struct RoomSpec
{
    const char* node;
    const char* number;
};

} // namespace

DeviceDialogSite::DeviceDialogSite(int organizationLevel) : fx(organizationLevel), host(fx.Host()), level(organizationLevel)
{
    host.AddPark("Green Park");
    if (level == 0) {
        // Building "3" gets a second unit below. Units "3#4" and "99#1" receive no rooms, so the
        // seed also has nodes with nothing in them.
        for (const char* b : {"1", "3", "5"})
            host.AddUnit(host.AddBuilding(b), "2");
        host.AddUnit(BuildingId("3"), "4");
        host.AddUnit(host.AddBuilding("99"), "1");
    } else if (level == 1) {
        for (const char* b : {"1", "3", "5", "7", "99"})
            host.AddBuilding(b);
    }
    // Numbers are text: "0101" keeps its leading zero and is not the same number as "101".
    const RoomSpec rooms0[] = {{"3#2", "101"}, {"3#2", "102"}, {"5#2", "0101"}, {"5#2", "1201"}, {"1#2", "301"}};
    const RoomSpec rooms1[] = {{"3", "101"}, {"3", "102"}, {"5", "0101"}, {"5", "1201"}, {"1", "301"}};
    const RoomSpec rooms2[] = {{"", "12"}, {"", "101"}, {"", "102"}};
    // The level picks the kind of parent. At level 0 "3#2" splits at the '#' into building "3" and
    // unit "2"; these must be in the store by now, as their ids are looked up there by name.
    auto add = [&](const RoomSpec* begin, const RoomSpec* end) {
        for (const RoomSpec* r = begin; r != end; ++r) {
            const std::string node = r->node;
            if (level == 0)
                host.AddRoom(UnitId(node.substr(0, node.find('#')), node.substr(node.find('#') + 1)),
                             CorvModel::EM_NODE_UNIT, r->number);
            else if (level == 1)
                host.AddRoom(BuildingId(node), CorvModel::EM_NODE_BUILDING, r->number);
            else
                host.AddRoom(1, CorvModel::EM_NODE_PARK, r->number);
        }
    };
    if (level == 0)
        add(std::begin(rooms0), std::end(rooms0));
    else if (level == 1)
        add(std::begin(rooms1), std::end(rooms1));
    else
        add(std::begin(rooms2), std::end(rooms2));

    devices["door"] = host.AddDoorStation("Gate", "10.2.0.1", EM_KDU_SUBTYPE_UNIT);
    devices["villa"] = host.AddDoorStation("Villa gate", "10.2.0.2", EM_KDU_SUBTYPE_VILLA);
    devices["apartment"] = host.AddDoorStation("Apartment gate", "10.2.0.3", EM_KDU_SUBTYPE_APARTMENT);
    devices["confirm"] = host.AddDoorStation("Confirm", "10.2.0.4", EM_KDU_SUBTYPE_2ND_CONFIRM);
    devices["sub3"] = host.AddDoorStation("Odd gate", "10.2.0.5", 3);
    devices["monitor"] = host.AddIndoorMonitor("Hall", "10.2.0.6");
    devices["kmu"] = host.AddManagementStation("Guard", "10.2.0.7");
    devices["access"] = host.AddDevice(EM_DEVICE_TYPE_ACCESS, "Turnstile", "10.2.0.8");
    devices["offline"] = host.AddDoorStation("Sleeping gate", "10.2.0.9", EM_KDU_SUBTYPE_UNIT, false);
    // Comes last, so that the page is built over the finished seed.
    fx.RecreatePage();
}

int64_t DeviceDialogSite::BuildingId(const std::string& name) const
{
    return HostFixture::Store()->GetBuildingId(name);
}

int64_t DeviceDialogSite::UnitId(const std::string& building, const std::string& unit) const
{
    return HostFixture::Store()->GetUnitIDForName(building, unit);
}

int64_t DeviceDialogSite::RoomId(const std::string& node, const std::string& number) const
{
    // 1 is taken as the id of the park the constructor adds; the seeding of level 2 rooms and
    // ChooseRoomNode count on the same value.
    if (level == 2)
        return HostFixture::Store()->GetRoomId(1, CorvModel::EM_NODE_PARK, number);
    if (level == 1)
        return HostFixture::Store()->GetRoomId(BuildingId(node), CorvModel::EM_NODE_BUILDING, number);
    const size_t sep = node.find('#');
    return HostFixture::Store()->GetRoomId(UnitId(node.substr(0, sep), node.substr(sep + 1)), CorvModel::EM_NODE_UNIT,
                                           number);
}

// The result is RunInModal's and tells nothing of what body found, so body has to carry its
// findings out through captured variables.
bool DeviceDialogSite::RunDialog(const std::function<void()>& open, const std::function<void()>& body)
{
    return WidgetDriver::RunInModal(open, [&](QWidget*) {
        body();
        // Whatever the body did, the dialog's loop must end.
        if (Dialog() && Dialog()->IsFrameOpen())
            WidgetDriver::ClickButton(Form(), QStringLiteral("btnCancel"));
    });
}

bool DeviceDialogSite::WithAddDialog(const std::function<void()>& body)
{
    return RunDialog([&] { WidgetDriver::ClickButton(fx.Page(), QStringLiteral("btnAdd")); }, body);
}

bool DeviceDialogSite::WithEditDialog(int viewRow, const std::function<void()>& body)
{
    return RunDialog([&] { fx.Numbers().ClickButton(viewRow, VIntercomConfigUI::DialButtonModify); }, body);
}

ManulAddDeviceEx* DeviceDialogSite::Dialog() const
{
    return fx.Page() ? fx.Page()->DeviceDialog() : nullptr;
}

// Null without a dialog. The finders below do not check for that, so call them from within a body.
QWidget* DeviceDialogSite::Form() const
{
    return Dialog() ? Dialog()->FloatDialog()->GetCentralWidget() : nullptr;
}

QComboBox* DeviceDialogSite::Kinds() const
{
    return Form()->findChild<QComboBox*>("comboBoxType");
}

QStringList DeviceDialogSite::KindTexts() const
{
    QStringList texts;
    for (int i = 0; i < Kinds()->count(); ++i)
        texts << Kinds()->itemText(i);
    return texts;
}

VIntercomConfigUI::CTreeComboBox* DeviceDialogSite::DevicePicker() const
{
    return Form()->findChild<VIntercomConfigUI::CTreeComboBox*>("comboBoxDevTree");
}

VIntercomConfigUI::CCommunityComboBox* DeviceDialogSite::Organization() const
{
    return Form()->findChild<VIntercomConfigUI::CCommunityComboBox*>("comboBoxOrganization");
}

QComboBox* DeviceDialogSite::Rooms() const
{
    return Form()->findChild<QComboBox*>("comboBoxRoom");
}

QLineEdit* DeviceDialogSite::Edit(const char* objectName) const
{
    return Form()->findChild<QLineEdit*>(objectName);
}

QLabel* DeviceDialogSite::Label(const char* objectName) const
{
    return Form()->findChild<QLabel*>(objectName);
}

QString DeviceDialogSite::Number() const
{
    return Edit("lineEditNumber")->text();
}

// Clicks the device in the tree of the picker's popup, so the picker's own handling of a click
// runs, which setting a value in code would bypass.
bool DeviceDialogSite::PickDevice(int64_t devId)
{
    VIntercomConfigUI::CTreeComboBox* picker = DevicePicker();
    VIntercomConfigUI::VIConfigSearchTree* panel = picker->PopTree()->SearchTree();
    return WidgetDriver::ClickInComboPopup(picker, panel->TreeCtrl()->TreeView(), panel->Model()->FindDevice(devId));
}

bool DeviceDialogSite::ChooseKind(const QString& text)
{
    // findText compares the whole text and its case, so the kind must be spelled just as KindTexts
    // lists it.
    const int index = Kinds()->findText(text);
    if (index < 0)
        return false;
    Kinds()->setCurrentIndex(index);
    // Read back because a slot reacting to the change may select another entry.
    return Kinds()->currentText() == text;
}

// True tells that the click was made, not that the picker took the node, since a refused one is
// handled here as well. A test that cares must look at the picker afterwards.
bool DeviceDialogSite::ChooseNode(int treeType, int64_t id)
{
    VIntercomConfigUI::CCommunityComboBox* picker = Organization();
    QStandardItem* item = picker->PopTree()->Model()->FindNode(treeType, id);
    const bool clicked = WidgetDriver::ClickInComboPopup(picker, picker->PopTree()->Tree()->TreeView(), item);
    if (picker->IsPopupShown())
        picker->hidePopup();   // a refused node leaves it open
    return clicked;
}

bool DeviceDialogSite::ChooseRoomNode(const std::string& node)
{
    if (level == 2)
        return ChooseNode(Roles::TreeNodePark, 1);
    if (level == 1)
        return ChooseNode(Roles::TreeNodeBuilding, BuildingId(node));
    const size_t sep = node.find('#');
    return ChooseNode(Roles::TreeNodeUnit, UnitId(node.substr(0, sep), node.substr(sep + 1)));
}

// Finds only what the combo box offers at this moment, so a node whose rooms are wanted has to be
// chosen before; false when the number is not listed.
bool DeviceDialogSite::ChooseRoom(const QString& number)
{
    const int index = Rooms()->findText(number);
    if (index < 0)
        return false;
    Rooms()->setCurrentIndex(index);
    return true;
}

void DeviceDialogSite::Type(const char* editName, const QString& text)
{
    WidgetDriver::TypeInto(Edit(editName), text);
}

// True only if the dialog's close result is 1 right after the click. On false, a frame still open
// stays so for the test to inspect, until RunDialog cancels it after the body.
bool DeviceDialogSite::PressSave()
{
    WidgetDriver::ClickButton(Form(), QStringLiteral("btnAddDev"));
    return Dialog()->CloseResult() == 1;
}
