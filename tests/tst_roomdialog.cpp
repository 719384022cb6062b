// Add / edit room dialog, driven from the "Building Manager" page: the save
// order (first failure only), what add and edit store and show, the edit-mode
// rules, the typing limits, the remark limiter and the ways the frame closes.
#include "BuildingPageFixture.h"
#include "RoomDialogPage.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "BuildingManager.h"
#include "BuildingManagerConstants.h"
#include "kxgui/KxRoles.h"
#include "CAuthenPassword.h"
#include "CCommunityComboBox.h"
#include "ManulAddRoomEx.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxTableView.h"
#include "sim/StoreControl.h"
#include "uicommon/CFloatDialog.h"
#include "uicommon/KxLineEditEx.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItem>
#include <QTextEdit>
#include <QTreeView>
#include <QtTest>

using namespace VIntercomConfigUI;
using CorvModel::tagVIRoomInfo;

using Roles = KxGUI::struTreeViewData;

namespace {

// Reads the room back from the data manager and not from the page, so a test can tell what was
// stored from what is merely shown. The result of the lookup is not passed on, so callers need an
// id that exists.
tagVIRoomInfo StoredRoom(int64_t id)
{
    tagVIRoomInfo room;
    CorvModel::VIParkDataManagerEx::GetInstance(0)->GetRoom(id, room);
    return room;
}

// Counts the rooms of the whole store, whichever node is selected on the page. Comparing the
// number before and after shows that a refused or abandoned dialog has stored nothing.
int RoomCount()
{
    std::vector<tagVIRoomInfo> rooms;
    CorvModel::VIParkDataManagerEx::GetInstance(0)->GetAllRooms(rooms);
    return int(rooms.size());
}

// The notifier is one shared object that collects texts until it is cleared. Tests that compare
// the exact list therefore clear it directly before the action they check.
QStringList Notifications()
{
    return KxGUI::KxMessageNotify::GetInstance()->Texts();
}

} // namespace

class TestRoomDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<RoomPage> rp;
    // Points into the object held above and owns nothing. It is valid only between makePage() and
    // cleanup(), which sets it back to null.
    HostFixture* host = nullptr;

    // The level chooses how deep the site is: 0 has units, 1 stops at buildings and 2 has the park
    // alone. Each test has to call this first, as nothing is created in advance.
    void makePage(int level)
    {
        rp = std::make_unique<RoomPage>(level);
        host = &rp->host;
    }

private slots:
    void cleanup()
    {
        // The tooltip belongs to the application, not to the page, so it would outlive the page
        // and could be read by the next test as its own.
        WidgetDriver::ClearToolTip();
        rp.reset();
        host = nullptr;
    }

    void saveStopsAtTheFirstFailure_data()
    {
        QTest::addColumn<bool>("pick");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("notification");   // expected, or empty
        QTest::addColumn<QString>("tooltip");        // expected, or empty
        // Everything is missing here, yet only the organization is reported, which shows that it
        // is checked first and that the save stops there.
        QTest::newRow("nothing entered") << false << "" << "" << "Please Select Organization" << "";
        QTest::newRow("no organization") << false << "1201" << "East" << "Please Select Organization" << "";
        // With number and name both empty, the number has to be the one reported. Empty fields are
        // reported in a tooltip, a missing organization or a taken number in a notification.
        QTest::newRow("no number, no name") << true << "" << "" << "" << "The room number is empty.";
        QTest::newRow("no name") << true << "1201" << "" << "" << "Room name is empty";
        QTest::newRow("number taken") << true << "101" << "Other" << "The Room number already exists" << "";
    }
    void saveStopsAtTheFirstFailure()
    {
        QFETCH(bool, pick);
        QFETCH(QString, number);
        QFETCH(QString, name);
        QFETCH(QString, notification);
        QFETCH(QString, tooltip);
        makePage(0);
        const int before = RoomCount();   // unit 3#2 holds 101 already
        QStringList shown;
        QString tip;
        bool stillOpen = false;
        // The first function opens the dialog, the second acts on it while it runs. Throughout
        // these tests the second returns false when it leaves the dialog open, and the result of
        // the click when that click is meant to save and close.
        const bool ran = rp->run([&] { rp->openAdd(); }, [&] {
            if (pick)
                rp->pick(Roles::TreeNodeUnit, rp->u2);
            WidgetDriver::TypeInto(rp->number(), number);
            WidgetDriver::TypeInto(rp->name(), name);
            // Always filled in, so that the password cannot be what stops the save in any of the
            // rows.
            rp->setPassword("135790");
            // Old notifications and tooltips are removed right before the click, so whatever is
            // read after it was caused by this save.
            KxGUI::KxMessageNotify::GetInstance()->Clear();
            WidgetDriver::ClearToolTip();
            WidgetDriver::ClickButton(rp->frame(), "btnAddDev");
            tip = WidgetDriver::LastToolTipText();
            shown = Notifications();
            // Besides staying visible, the dialog has to keep the typed number, so the operator
            // can correct the input instead of starting again.
            stillOpen = rp->frame()->isVisible() && rp->number()->text() == number;
            return false;
        });
        QVERIFY(ran);
        QVERIFY(stillOpen);
        // The whole list is compared: a second notification fails the test, and so does any
        // notification in the rows that expect a tooltip.
        QCOMPARE(shown, notification.isEmpty() ? QStringList() : QStringList{notification});
        QCOMPARE(tip, tooltip);
        QCOMPARE(RoomCount(), before);
        QVERIFY(rp->page->findChild<QWidget*>("btnDelete")->isEnabled());   // the page's buttons are back
    }

    void addStoresTheRoomAndListsItUnderItsNode_data()
    {
        QTest::addColumn<bool>("selectOtherUnit");
        QTest::newRow("its own unit selected") << false;
        QTest::newRow("another unit selected") << true;
    }
    void addStoresTheRoomAndListsItUnderItsNode()
    {
        QFETCH(bool, selectOtherUnit);
        makePage(0);
        // The room is added to the same node in both rows and only the selection differs, which
        // decides whether the table may show the new room.
        rp->selectNode(Roles::TreeNodeUnit, selectOtherUnit ? rp->u1 : rp->u2);
        QCOMPARE(rp->rows(), 4);
        const QStringList organizationsBefore = rp->fx.Column(3);

        QString title, button;
        // These start as the opposite of what is expected, so they cannot pass if the function
        // below never runs.
        bool numberEnabled = false, pickerEnabled = false;
        const bool ran = rp->run([&] { rp->openAdd(); }, [&] {
            // Title, button and enabled states are read before anything is entered, as they
            // describe the dialog as it opens for adding.
            title = rp->frame()->GetTitle();
            button = rp->frame()->findChild<QPushButton*>("btnAddDev")->text();
            pickerEnabled = rp->picker()->isEnabled();
            numberEnabled = rp->number()->isEnabled();
            rp->pick(Roles::TreeNodeUnit, rp->u2);
            WidgetDriver::TypeInto(rp->number(), "1201");
            WidgetDriver::TypeInto(rp->name(), "East corner");
            rp->setPassword("135790");
            rp->remark()->setFocus();
            // Typed as keys, which need the focus set just before, so the text passes through the
            // same handling as an operator's typing.
            QTest::keyClicks(rp->remark(), "near the lift");
            return WidgetDriver::ClickButton(rp->frame(), "btnAddDev");
        });
        QVERIFY(ran);
        QCOMPARE(title, QString("Add room"));
        QCOMPARE(button, QString("Add"));
        QVERIFY(pickerEnabled);
        QVERIFY(numberEnabled);
        QVERIFY(!rp->frame()->isVisible());

        // Looked up by parent, parent type and number together, so the room is found only if it
        // was stored under the node that was picked.
        const int64_t id = host->Store()->GetRoomId(rp->u2, CorvModel::EM_NODE_UNIT, "1201");
        QVERIFY(id > 0);
        const tagVIRoomInfo room = StoredRoom(id);
        QCOMPARE(room.parentType, int(CorvModel::EM_NODE_UNIT));
        QCOMPARE(room.roomName, std::string("East corner"));
        QCOMPARE(room.password, std::string("135790"));
        QCOMPARE(room.remark, std::string("near the lift"));
        QCOMPARE(room.downStatus, int(CorvModel::EM_DOWN_NOT_ISSUED));

        // The selected unit does not contain the new room, so the table has to keep its four rows
        // and their organizations although the store has grown.
        if (selectOtherUnit) {
            QCOMPARE(rp->rows(), 4);
            QCOMPARE(rp->fx.Column(3), organizationsBefore);
        } else {
            // The fifth room is appended at index 4 and numbered 5. Its organization text is the
            // path down to the room: building 3, unit 2, room 1201 give "3#2#1201".
            QCOMPARE(rp->rows(), 5);
            QCOMPARE(rp->cell(4, 0), QString("5"));
            QCOMPARE(rp->cell(4, 1), QString("East corner"));
            QCOMPARE(rp->cell(4, 2), QString("1201"));
            QCOMPARE(rp->cell(4, 3), QString("3#2#1201"));
            QCOMPARE(rp->cell(4, 4), QString("Not Issued"));
        }
        VERIFY_ROWS_IN_STEP(rp->fx);
        QVERIFY(rp->page->findChild<QWidget*>("btnBatchDown")->isEnabled());
    }

    void addAtTheOtherLevels_data()
    {
        QTest::addColumn<int>("level");
        // The path has only the levels that exist: "3#1201" without units, and "Park#1201" where
        // the room hangs directly on the park.
        QTest::addColumn<QString>("organization");
        QTest::newRow("buildings") << 1 << "3#1201";
        QTest::newRow("park alone") << 2 << "Park#1201";
    }
    void addAtTheOtherLevels()
    {
        QFETCH(int, level);
        QFETCH(QString, organization);
        makePage(level);
        const bool ran = rp->run([&] { rp->openAdd(); }, [&] {
            // The node picked has to be of the deepest kind at this level, the same one that is
            // used as parent for the lookup below.
            if (level == 1)
                rp->pick(Roles::TreeNodeBuilding, rp->b3);
            else
                rp->pick(Roles::TreeNodePark, 1);
            WidgetDriver::TypeInto(rp->number(), "1201");
            WidgetDriver::TypeInto(rp->name(), "East");
            return WidgetDriver::ClickButton(rp->frame(), "btnAddDev");
        });
        QVERIFY(ran);
        const int64_t parent = level == 1 ? rp->b3 : 1;
        const int parentType = level == 1 ? CorvModel::EM_NODE_BUILDING : CorvModel::EM_NODE_PARK;
        QVERIFY(host->Store()->GetRoomId(parent, parentType, "1201") > 0);
        // The new room comes behind 24 others, so it has index 24 and the number 25.
        QCOMPARE(rp->rows(), 25);   // the park is selected: every new room is listed, last
        QCOMPARE(rp->cell(24, 0), QString("25"));
        QCOMPARE(rp->cell(24, 3), organization);
        VERIFY_ROWS_IN_STEP(rp->fx);
    }

    // The store refusing the save: the operator is told, the frame stays
    // open with the input, and neither the store nor the table changes.
    void storeRefusalKeepsTheInput_data()
    {
        QTest::addColumn<bool>("edit");
        // The name of the store operation that is made to fail. Adding goes through InsertOneRoom
        // and editing through ModifyOneRoom, and each has its own notification.
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("notification");
        QTest::newRow("add") << false << "InsertOneRoom" << "Failed to add room number";
        QTest::newRow("edit") << true << "ModifyOneRoom" << "Failed to modify room number information";
    }
    void storeRefusalKeepsTheInput()
    {
        QFETCH(bool, edit);
        QFETCH(QString, operation);
        QFETCH(QString, notification);
        makePage(0);
        rp->selectNode(Roles::TreeNodeUnit, rp->u2);
        const int64_t edited = rp->fx.RoomId("3", "2", "101");
        // Taken before the save, so that the stored name can be compared with it afterwards.
        const tagVIRoomInfo before = StoredRoom(edited);
        const int roomsBefore = RoomCount();
        const QStringList namesBefore = rp->fx.Column(1);
        // Set before the dialog opens. The input itself is valid, so the refusal by the store is
        // the only thing that can stop this save.
        HostSim::StoreControl::Instance()->FailOperation(operation.toStdString());

        QStringList shown;
        bool stillOpen = false;
        const bool ran = rp->run([&] { edit ? rp->openEdit(0) : rp->openAdd(); }, [&] {
            // An edited room already has its organization and number, so only the name is changed
            // in that case.
            if (!edit) {
                rp->pick(Roles::TreeNodeUnit, rp->u2);
                WidgetDriver::TypeInto(rp->number(), "1201");
            }
            WidgetDriver::TypeInto(rp->name(), "East corner");
            KxGUI::KxMessageNotify::GetInstance()->Clear();
            WidgetDriver::ClickButton(rp->frame(), "btnAddDev");
            shown = Notifications();
            stillOpen = rp->frame()->isVisible() && rp->name()->text() == "East corner";
            return false;
        });
        QVERIFY(ran);
        // Exactly one text: a success notification next to the failure would not pass.
        QCOMPARE(shown, QStringList{notification});
        QVERIFY(stillOpen);
        QCOMPARE(RoomCount(), roomsBefore);
        // The store answers -1 for a room it does not have, so the refused number was not stored
        // under the unit.
        QCOMPARE(host->Store()->GetRoomId(rp->u2, CorvModel::EM_NODE_UNIT, "1201"), int64_t(-1));
        QCOMPARE(StoredRoom(edited).roomName, before.roomName);
        // The name column has to show the old names, because a table updated ahead of the store
        // would now show a room name that was never saved.
        QCOMPARE(rp->fx.Column(1), namesBefore);
        VERIFY_ROWS_IN_STEP(rp->fx);
        QVERIFY(rp->page->findChild<QWidget*>("btnDelete")->isEnabled());
    }

    void building99IsRefusedWithANotice()
    {
        makePage(1);
        QStringList shown;
        QString text;
        rp->run([&] { rp->openAdd(); }, [&] {
            // A valid building is picked first, so that there is a selection to fall back to.
            // After the refused pick the field has to show "3" again and not 99.
            rp->pick(Roles::TreeNodeBuilding, rp->b3);
            // Cleared between the two picks, so the notice can only come from the second one.
            KxGUI::KxMessageNotify::GetInstance()->Clear();
            rp->pick(Roles::TreeNodeBuilding, rp->b99);
            shown = Notifications();
            text = rp->picker()->currentText();
            // Closes the list of the picker in case the refused pick left it open, before the
            // dialog itself is closed.
            rp->picker()->hidePopup();
            return false;
        });
        QCOMPARE(shown, QStringList{"Unable to create a new room for Building 99"});
        QCOMPARE(text, QString("3"));
    }

    void editKeepsOrResetsTheIssueStatus_data()
    {
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("newPassword");   // empty: unchanged
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("statusText");
        // Status 2 is issued and 1 is not issued. A new name keeps 2, and so does typing the old
        // password 246801 again; only a password that differs, 135790, sets the room back to 1.
        QTest::newRow("name only") << "West" << "" << 2 << "Issued";
        QTest::newRow("same password again") << "East" << "246801" << 2 << "Issued";
        QTest::newRow("new password") << "East" << "135790" << 1 << "Not Issued";
    }
    void editKeepsOrResetsTheIssueStatus()
    {
        QFETCH(QString, newName);
        QFETCH(QString, newPassword);
        QFETCH(int, status);
        QFETCH(QString, statusText);
        makePage(0);
        const int64_t id = rp->fx.RoomId("3", "2", "101");
        tagVIRoomInfo room = StoredRoom(id);
        // The room is given known values directly in the store, before its unit is selected, so
        // that the table loads it as already issued.
        room.roomName = "East";
        room.password = "246801";
        room.downStatus = CorvModel::EM_DOWN_ISSUED;
        room.remark = "first floor";
        QVERIFY(host->Store()->ModifyOneRoom(id, room));
        rp->selectNode(Roles::TreeNodeUnit, rp->u2);
        // Confirms the starting point: without an issued room, a status that stays or is reset
        // could not be told apart.
        QCOMPARE(rp->cell(0, 4), QString("Issued"));

        QString title, shownOrganization, shownPassword, shownRemark;
        // Each flag starts with the value that would fail, so the checks below hold only if the
        // dialog was really read.
        bool pickerEnabled = true, numberEnabled = false;
        const bool ran = rp->run([&] { rp->openEdit(0); }, [&] {
            title = rp->frame()->GetTitle();
            shownOrganization = rp->picker()->currentText();
            pickerEnabled = rp->picker()->isEnabled();
            numberEnabled = rp->number()->isEnabled();
            shownPassword = rp->password()->GetPassword();
            shownRemark = rp->remark()->toPlainText();
            WidgetDriver::TypeInto(rp->name(), newName);
            // An empty entry in the data leaves the password field alone, so the save gets the
            // password that the dialog loaded by itself.
            if (!newPassword.isEmpty())
                rp->setPassword(newPassword);
            KxGUI::KxMessageNotify::GetInstance()->Clear();
            return WidgetDriver::ClickButton(rp->frame(), "btnAddDev");
        });
        QVERIFY(ran);
        QCOMPARE(title, QString("Edit room"));
        // When editing, the picker shows the full path including the room's own number, and it is
        // locked: a room cannot be moved to another node here.
        QCOMPARE(shownOrganization, QString("3#2#101"));
        QVERIFY(!pickerEnabled);
        QVERIFY(numberEnabled);
        QCOMPARE(shownPassword, QString("246801"));
        QCOMPARE(shownRemark, QString("first floor"));
        QVERIFY(!rp->frame()->isVisible());
        // Only asks that the success text is among the notifications, so others may be shown along
        // with it.
        QVERIFY(Notifications().contains("edit is succeed"));

        // Read again from the store, replacing the copy from the set-up. Number, remark and parent
        // must have survived an edit that did not touch them.
        room = StoredRoom(id);
        QCOMPARE(QString::fromStdString(room.roomName), newName);
        QCOMPARE(room.roomNumber, std::string("101"));
        QCOMPARE(room.remark, std::string("first floor"));
        QCOMPARE(room.downStatus, status);
        QCOMPARE(room.parentId, rp->u2);
        QCOMPARE(rp->cell(0, 1), newName);
        QCOMPARE(rp->cell(0, 4), statusText);
        QVERIFY(rp->page->findChild<QWidget*>("btnAdd")->isEnabled());
    }

    void editNumberRules()
    {
        makePage(0);
        const int64_t bound = rp->fx.RoomId("3", "2", "101");
        const int64_t free = rp->fx.RoomId("3", "2", "102");
        const int64_t monitor = host->AddIndoorMonitor("KRU 101", "10.0.0.21");
        // The device is placed in the room before the dialog opens, as the dialog decides on
        // opening whether the number may be edited.
        host->PlaceDevice(monitor, bound, CorvModel::EM_NODE_ROOM);
        rp->selectNode(Roles::TreeNodeUnit, rp->u2);
        QCOMPARE(rp->rows(), 4);

        // A room bound to devices keeps its number.
        bool numberEnabled = true;
        QVERIFY(rp->run([&] { rp->openEdit(0); }, [&] {
            numberEnabled = rp->number()->isEnabled();
            WidgetDriver::TypeInto(rp->name(), "East 2");
            return WidgetDriver::ClickButton(rp->frame(), "btnAddDev");
        }));
        // The first dialog leaves this flag false, so the check for the free room further down
        // needs the second dialog to set it to true.
        QVERIFY(!numberEnabled);
        // Locking the number must not block the rest: the new name is saved while the number stays
        // 101.
        QCOMPARE(StoredRoom(bound).roomNumber, std::string("101"));
        QCOMPARE(StoredRoom(bound).roomName, std::string("East 2"));

        // A free room's number may change, but not to one taken in its unit.
        QStringList shown;
        // Row 1 is room 102, which has no device. Number 201 belongs to another room of the same
        // unit, so the save is refused and the dialog stays open.
        QVERIFY(rp->run([&] { rp->openEdit(1); }, [&] {
            numberEnabled = rp->number()->isEnabled();
            WidgetDriver::TypeInto(rp->number(), "201");
            KxGUI::KxMessageNotify::GetInstance()->Clear();
            WidgetDriver::ClickButton(rp->frame(), "btnAddDev");
            shown = Notifications();
            return false;
        }));
        QVERIFY(numberEnabled);
        QCOMPARE(shown, QStringList{"The room number :201 has exist."});
        QCOMPARE(StoredRoom(free).roomNumber, std::string("102"));

        // Opened again after the refusal: the room still has its old number, and 1204, which is
        // not taken, goes through to both store and table.
        QVERIFY(rp->run([&] { rp->openEdit(1); }, [&] {
            WidgetDriver::TypeInto(rp->number(), "1204");
            return WidgetDriver::ClickButton(rp->frame(), "btnAddDev");
        }));
        QCOMPARE(StoredRoom(free).roomNumber, std::string("1204"));
        QCOMPARE(rp->cell(1, 2), QString("1204"));
    }

    void closingWithoutSaveStoresNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("cancel") << "cancel";
        QTest::newRow("close button") << "close";
        QTest::newRow("page hidden") << "hide";
    }
    void closingWithoutSaveStoresNothing()
    {
        QFETCH(QString, how);
        makePage(0);
        // Starts with a value that none of the closings gives, as all three are expected to end
        // with 0.
        int result = -2;
        bool ran = false;
        const int before = RoomCount();
        // A first run through the page, given up at once. The dialog exists only from then on, and
        // the code below needs it to attach the spy and to call exec() directly.
        QVERIFY(rp->run([&] { rp->openAdd(); }, [] { return false; }));   // the page creates the dialog
        QVERIFY(rp->dialog());
        // Prepared before exec(), which does not return until the dialog has ended. The fields
        // hold a complete, valid room, so only the way of closing keeps it from being stored.
        auto modal = WidgetDriver::WhenModal([&](QWidget*) {
            rp->pick(Roles::TreeNodeUnit, rp->u2);
            WidgetDriver::TypeInto(rp->number(), "1201");
            WidgetDriver::TypeInto(rp->name(), "East");
            if (how == "cancel")
                WidgetDriver::ClickButton(rp->frame(), "btnCancel");
            else if (how == "close")
                WidgetDriver::PressFloatClose(rp->frame());
            else
                rp->page->hide();
            ran = true;
        });
        // Attached after the first run, so it counts only signals of the second one.
        QSignalSpy enableParent(rp->dialog(), &ManulAddRoomEx::sgnEnableParentWgt);
        // The dialog is run directly and not through the page's button, because the result of
        // exec() is what has to be checked.
        rp->dialog()->SetMode(-1, 0);
        result = rp->dialog()->exec();
        QVERIFY(ran);
        QCOMPARE(result, 0);
        QCOMPARE(RoomCount(), before);
        QVERIFY(!rp->frame()->isVisible());
        QVERIFY(enableParent.count() >= 1);
        // The first signal has to carry true, which gives the parent page its buttons back however
        // the dialog was closed.
        QCOMPARE(enableParent.first().at(0).toBool(), true);
    }

    // The host may delete its page while a room dialog runs; the slot that
    // opened the dialog must not touch the page afterwards.
    void pageDeletedWhileTheDialogRuns_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("add") << false;
        QTest::newRow("edit") << true;
    }
    void pageDeletedWhileTheDialogRuns()
    {
        QFETCH(bool, edit);
        makePage(0);
        const int before = RoomCount();
        bool ran = false;
        // The page is destroyed from inside the dialog's own event loop, while the slot that
        // opened the dialog is still waiting further up the call stack.
        auto modal = WidgetDriver::WhenModal([&](QWidget*) {
            ran = true;
            rp->fx.DestroyPage();
            // The page is gone, so the plain pointer to it is cleared before anything can use it
            // again.
            rp->page = nullptr;
        });
        // Opened without the usual helper. Coming back from this call is the point of the test, as
        // the slot then continues although its page no longer exists.
        if (edit)
            rp->openEdit(0);
        else
            rp->openAdd();
        QVERIFY(ran);
        QVERIFY(!rp->fx.Page());
        QCOMPARE(RoomCount(), before);
    }

    void typingLimits_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("number A1") << "number" << "A1" << "A1";
        QTest::newRow("number 1201") << "number" << "1201" << "1201";
        // A refused character is dropped by itself and typing goes on: "1a2" leaves "12".
        QTest::newRow("number lowercase") << "number" << "1a2" << "12";
        // Only the leading zero is refused. The later one stays, so "0120" becomes "120".
        QTest::newRow("number leading zero") << "number" << "0120" << "120";
        QTest::newRow("number seventh character") << "number" << "1234567" << "123456";
        const QString excluded = "\\/:!@;*?'\"<>|";
        // One data row per character, with the character in the row's name, so a failure tells
        // which one was let through. In each case the letters around it have to stay.
        for (QChar c : excluded)
            QTest::newRow(qPrintable(QString("name refuses %1").arg(c))) << "name" << QString("a%1b").arg(c) << "ab";
        // Spaces, other scripts and the # sign are allowed in a name, although # also separates
        // the levels of the organization text.
        QTest::newRow("name spaces and scripts") << "name" << QString::fromUtf8("Öst 东 #1") << QString::fromUtf8("Öst 东 #1");
        QTest::newRow("name 33rd character") << "name" << QString(33, 'x') << QString(32, 'x');
    }
    void typingLimits()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        makePage(0);
        QString result;
        rp->run([&] { rp->openAdd(); }, [&] {
            QLineEdit* edit = field == "number" ? rp->number() : rp->name();
            edit->clear();
            // Entered through the typing helper and not with setText(), which does not apply a
            // line edit's validator.
            RoomPage::typeText(edit, typed);
            result = edit->text();
            return false;
        });
        QCOMPARE(result, kept);
    }

    void remarkLimiter()
    {
        makePage(0);
        QString afterLong, afterQuote, afterInnerQuote, afterWide;
        rp->run([&] { rp->openAdd(); }, [&] {
            QTextEdit* r = rp->remark();
            r->setFocus();
            // With 99 letters in place there is room for one more: of "bc" the b becomes the
            // hundredth character and the c is refused.
            QTest::keyClicks(r, QString(99, 'a'));
            QTest::keyClicks(r, "bc");
            afterLong = r->toPlainText();
            r->clear();
            // A quote typed at the very end of the remark is taken away again, while the space
            // before it has to stay.
            QTest::keyClicks(r, "door '");
            afterQuote = r->toPlainText();
            r->clear();
            QTest::keyClicks(r, "its");
            // Moves the cursor between t and s, so the quote goes inside the text. There it is
            // kept, which gives "it's".
            QTest::keyClick(r, Qt::Key_Left);
            QTest::keyClick(r, Qt::Key_Apostrophe);
            afterInnerQuote = r->toPlainText();
            r->clear();
            // The limit counts bytes, not characters: 33 of these take 99 bytes and a 34th would
            // make 102, over the limit of 100. So 33 of the 40 remain and no character is cut in
            // half.
            r->insertPlainText(QString(40, QChar(0x4e1c)));   // 3 bytes each in UTF-8
            afterWide = r->toPlainText();
            return false;
        });
        QCOMPARE(afterLong, QString(99, 'a') + "b");
        QCOMPARE(afterQuote, QString("door "));   // only the quote goes
        QCOMPARE(afterInnerQuote, QString("it's"));
        QCOMPARE(afterWide, QString(33, QChar(0x4e1c)));
    }

    void anEarlierRemarkNeverReappears()
    {
        // Editing a room with a full remark, then adding one: a pasted long
        // remark is cut, and the edited room's remark does not come back.
        makePage(0);
        // Exactly as long as the limit allows, so the limiter has nothing to cut when the edit
        // dialog loads it.
        const QString full(100, 'r');
        const int64_t id = rp->fx.RoomId("3", "2", "101");
        tagVIRoomInfo room = StoredRoom(id);
        room.remark = full.toStdString();
        host->Store()->ModifyOneRoom(id, room);
        // Selected after the store was changed, so that the table and the edit dialog start from
        // the room with the new remark.
        rp->selectNode(Roles::TreeNodeUnit, rp->u2);
        // Opened and given up without saving. Its only purpose is that the dialog has held the
        // full remark once before a room is added.
        QVERIFY(rp->run([&] { rp->openEdit(0); }, [&] { return false; }));

        QString remarkAtStart, afterPaste;
        rp->run([&] { rp->openAdd(); }, [&] {
            remarkAtStart = rp->remark()->toPlainText();
            rp->remark()->setFocus();
            // Inserted in one go, as a paste would be. Cutting 120 letters has to leave the first
            // 100 of the new text; a limiter that put back an earlier text would show the letter r
            // here.
            rp->remark()->insertPlainText(QString(120, 'n'));
            afterPaste = rp->remark()->toPlainText();
            return false;
        });
        QVERIFY(remarkAtStart.isEmpty());
        QCOMPARE(afterPaste, QString(100, 'n'));
    }
};

QTEST_MAIN(TestRoomDialog)
#include "tst_roomdialog.moc"
