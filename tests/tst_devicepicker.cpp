// Device picker: what the device tree lists, the click rule (left button
// only, groups report their id too), the pick shown in the combo box, the
// press that closes the popup, the sizes, and the tree following the host.
#include "ComboWindow.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "CPopTree.h"
#include "CTreeComboBox.h"
#include "VIConfigSearchTree.h"
#include "corvcomponent/GroupTreeCtrl.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/GroupTreeModel.h"
#include "kxgui/KxRoles.h"

#include <QSignalSpy>
#include <QStandardItem>
#include <QTreeView>
#include <QtTest>

using VIntercomConfigUI::CTreeComboBox;
using CorvModel::GroupTreeModel;
using Roles = KxGUI::struTreeViewData;

namespace {

// The device picker in a window, as the add/edit device dialog builds it.
struct PickerWindow : ComboWindow<CTreeComboBox>
{
    PickerWindow() : ComboWindow(QSize(300, 600)) {}

    // The accessors walk from the combo box through its popup and search tree on each call, so no
    // pointer is kept that could outlive a rebuilt row. FindDevice() and FindGroup() can come back
    // null, as theTreeFollowsTheHost() relies on after a removal.
    CorvComponent::GroupTreeCtrl* tree() const { return combo->PopTree()->SearchTree()->TreeCtrl(); }
    GroupTreeModel* model() const { return combo->PopTree()->SearchTree()->Model(); }
    QStandardItem* device(int64_t id) const { return model()->FindDevice(id); }
    QStandardItem* group(int64_t id) const { return model()->FindGroup(id); }
    bool click(QStandardItem* item, Qt::MouseButton button = Qt::LeftButton)
    {
        return ClickInPopup(tree()->TreeView(), item, button);
    }
};

} // namespace

// Every test gets its own host from init(). A PickerWindow is a local of its test, so it is
// destroyed before cleanup() takes the host away.
class TestDevicePicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostFixture> host;

private slots:
    void init() { host = std::make_unique<HostFixture>(0); }
    void cleanup() { host.reset(); }

    void listsTheIntercomDevicesOnly()
    {
        // The devices go in before the window is built, so the tree is filled from what the host
        // already holds and the checks need no waiting.
        const int64_t door = host->AddDoorStation("Gate", "10.0.0.1");
        const int64_t monitor = host->AddIndoorMonitor("Hall", "10.0.0.2");
        const int64_t kmu = host->AddManagementStation("Guard", "10.0.0.3");
        const int64_t access = host->AddDevice(EM_DEVICE_TYPE_ACCESS, "Turnstile", "10.0.0.4");
        const int64_t villa = host->AddDevice(EM_DEVICE_TYPE_VILLA, "Imported villa", "10.0.0.5");
        // A raw type number instead of an EM_DEVICE_TYPE constant; its row has to stay hidden, as
        // the villa's does.
        const int64_t unknown = host->AddDevice(97, "Camera", "10.0.0.6");
        const int64_t group = HostFixture::DeviceGroups()->AddGroup("Tower A");
        HostFixture::DeviceGroups()->AssignDevice(monitor, group);
        HostFixture::DeviceGroups()->AddEmap(group, "Floor plan");
        PickerWindow w;

        for (int64_t id : {door, monitor, kmu, access})
            QVERIFY2(w.tree()->IsItemShown(w.device(id)), qPrintable(QString::number(id)));
        for (int64_t id : {villa, unknown})
            QVERIFY2(!w.tree()->IsItemShown(w.device(id)), qPrintable(QString::number(id)));
        QCOMPARE(w.device(monitor)->parent(), w.group(group));
        QCOMPARE(w.device(door)->parent(), w.group(HostFixture::DeviceGroups()->DefaultGroup()));
        QVERIFY(w.tree()->IsItemShown(w.group(group)));

        // No e-maps, no channels, no check boxes.
        QStandardItem* doorItem = w.device(door);
        // The channel is present in the model, so its absence from the tree comes from hiding the
        // row and not from missing data.
        QCOMPARE(doorItem->rowCount(), 1);   // the model holds the door station's channel
        QCOMPARE(doorItem->child(0)->data(Roles::TreeNodeTypeRole).toInt(), int(GroupTreeModel::NodeChannel));
        QVERIFY(!w.tree()->IsItemShown(doorItem->child(0)));
        // The monitor was assigned to this group before the e-map was added, yet the e-map is row
        // 0: e-maps stand ahead of devices.
        QStandardItem* emap = w.group(group)->child(0);
        QCOMPARE(emap->data(Roles::TreeNodeTypeRole).toInt(), int(GroupTreeModel::NodeEmap));
        QVERIFY(!w.tree()->IsItemShown(emap));
        QVERIFY(!doorItem->isCheckable());
        // Qt views draw a check box whenever this role holds a value, even on an item that is not
        // checkable, so both are tested.
        QVERIFY(!doorItem->data(Qt::CheckStateRole).isValid());
        QVERIFY(w.tree()->IsFilterUnknownDevice());
        QVERIFY(w.tree()->AcceptsQMRWithSIPVI());
        QCOMPARE(w.tree()->TreeView()->dragDropMode(), QAbstractItemView::NoDragDrop);
    }

    void clickRule_data()
    {
        QTest::addColumn<QString>("target");   // "device" or "group"
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QString>("shown");
        QTest::newRow("left on a device") << "device" << int(Qt::LeftButton) << true << "Gate";
        QTest::newRow("right on a device") << "device" << int(Qt::RightButton) << false << "Earlier";
        QTest::newRow("middle on a device") << "device" << int(Qt::MiddleButton) << false << "Earlier";
        QTest::newRow("left on a group") << "group" << int(Qt::LeftButton) << true << "";
    }

    void clickRule()
    {
        QFETCH(QString, target);
        QFETCH(int, button);
        QFETCH(bool, reported);
        QFETCH(QString, shown);
        const int64_t door = host->AddDoorStation("Gate", "10.0.0.1");
        const int64_t group = HostFixture::DeviceGroups()->AddGroup("Tower A");
        PickerWindow w;
        // Without this entry a refused click and a click that empties the box would look the same.
        w.combo->addItem("Earlier");   // what an earlier pick left
        QSignalSpy picked(w.combo, &CTreeComboBox::SignalSelectDevice);

        QVERIFY(w.click(target == "device" ? w.device(door) : w.group(group), Qt::MouseButton(button)));
        // Work posted by the click has to run before the signal count and the popup state are
        // read.
        QCoreApplication::processEvents();

        QCOMPARE(picked.count(), reported ? 1 : 0);
        QCOMPARE(w.combo->currentText(), shown);
        // A device pick replaces "Earlier" with "Gate", so the count stays 1. A group pick leaves
        // no entry at all, count 0, and a refused button leaves "Earlier" with the popup still
        // open.
        QCOMPARE(w.combo->count(), shown.isEmpty() ? 0 : 1);
        QCOMPARE(w.combo->IsPopupShown(), !reported);
        if (!reported)
            return;
        // A group's id is far beyond any device's and arrives at its full width.
        const int64_t id = picked.at(0).at(0).value<int64_t>();
        QCOMPARE(id, target == "device" ? door : group);
        // The bound is 4294967296, so an id above it would be cut if the signal or a slot passed
        // it as a 32-bit int.
        if (target == "group")
            QVERIFY(id > (int64_t(1) << 32));
        else
            QCOMPARE(w.combo->AutoTooltip(), QString("Gate"));
        // The id travels in the signal alone and is not stored with the entry. For a group there
        // is no entry 0, and Qt returns an invalid value for that too.
        QCOMPARE(w.combo->itemData(0).isValid(), false);
    }

    void aPickTheHostNoLongerKnowsShowsNothing()
    {
        const int64_t door = host->AddDoorStation("Gate", "10.0.0.1");
        PickerWindow w;
        QSignalSpy picked(w.combo, &CTreeComboBox::SignalSelectDevice);
        // The slot is called directly because no row exists for this id. The signal still carries
        // the id as given; only the text is left out when the host cannot name the device.
        w.combo->OnClickedDevice(door + 1000);
        QCOMPARE(picked.count(), 1);
        QCOMPARE(picked.at(0).at(0).value<int64_t>(), door + 1000);
        QCOMPARE(w.combo->count(), 0);
    }

    void pressOnTheComboClosesWithoutReopening()
    {
        host->AddDoorStation("Gate", "10.0.0.1");
        PickerWindow w;
        QCOMPARE(w.combo->PopTree()->objectName(), QString("m_pPopTree"));
        // Qt replays the press that closes a popup to the widget below it unless this attribute is
        // set. A replayed press would land on the combo box and open the popup again, so the
        // attribute has to be on by the time the arrow is pressed.
        QVERIFY(!w.combo->PopTree()->testAttribute(Qt::WA_NoMouseReplay));
        QVERIFY(WidgetDriver::OpenAndPressArrowAgain(w.combo));
        QVERIFY(w.combo->PopTree()->testAttribute(Qt::WA_NoMouseReplay));
    }

    void thePopupFollowsTheComboBoxWidth()
    {
        PickerWindow w;
        w.window.resize(520, 600);
        // The resize reaches the popup through events, hence the retrying compare. Only the width
        // follows; the height stays at 400.
        QTRY_COMPARE(w.combo->PopTree()->width(), w.combo->width());
        QCOMPARE(w.combo->PopTree()->height(), 400);
        w.combo->showPopup();
        QVERIFY(QTest::qWaitForWindowExposed(w.combo->PopTree()));
        VIntercomConfigUI::VIConfigSearchTree* panel = w.combo->PopTree()->SearchTree();
        QCOMPARE(panel->size(), w.combo->PopTree()->size());
        // The tree is inset by 4 on the left and 2 on top, which leaves 6 on the right and 18
        // below. With the popup height of 400 the tree is 380 high.
        QCOMPARE(w.tree()->geometry(), QRect(4, 2, panel->width() - 10, panel->height() - 20));
    }

    void theTreeFollowsTheHost()
    {
        const int64_t door = host->AddDoorStation("Gate", "10.0.0.1");
        PickerWindow w;
        const int64_t group = HostFixture::DeviceGroups()->AddGroup("Tower B");
        // Host changes reach the model later, not inside the call that makes them, so each one is
        // polled for.
        QTRY_VERIFY(w.group(group));
        QVERIFY(w.tree()->TreeView()->isExpanded(w.group(group)->index()));

        HostFixture::Devices()->ModifyDevice(door, "Main gate", "10.0.0.1", 8000);
        // The expression is evaluated again on each try, and the lookup may be null in between, so
        // the text is read only when the item exists.
        QTRY_COMPARE(w.device(door) ? w.device(door)->text() : QString(), QString("Main gate"));
        HostFixture::Devices()->RemoveDevice(door);
        QTRY_VERIFY(!w.device(door));
    }

    void withoutADeviceManagerTheTreeHoldsGroupsOnly()
    {
        host->AddDoorStation("Gate", "10.0.0.1");
        // The host does have a door station, so the empty group below is due to the null manager
        // and not to an empty host.
        GroupTreeModel model(nullptr, GroupTreeModel::TreeDevices);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.item(0)->rowCount(), 0);
    }
};

// Widgets need a full application object, which this macro creates for a program that links
// QtWidgets.
QTEST_MAIN(TestDevicePicker)
#include "tst_devicepicker.moc"
