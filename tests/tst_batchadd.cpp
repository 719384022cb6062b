/*
 * Checks the dialog that creates buildings, units and rooms in bulk: the names it makes, what its
 * fields accept, which input it refuses, and what reaches the store. Build opens a page and dialog
 * for a level, Fill or the edits set the values, and the batch starts either directly through
 * DoBatchAdd or through the OK button while exec runs. Results are read back from the store with
 * Count and from the tooltip, the message box and the notifier. The last two keep a record of
 * their calls, so a test that counts message boxes clears that record before it saves.
 */
#include "BatchAddPage.h"
#include "DialogTestUtil.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "BuildingManager.h"
#include "CBatchAddOrganization.h"
#include "sim/StoreControl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxCheckBox.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "uicommon/CFloatDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>
#include <memory>

using namespace VIntercomConfigUI;
using namespace CorvModel;
using namespace DialogTestUtil;

// QObject has to be the first base class, as moc requires. The host, the page and the dialog used
// below come from BatchAddPage.
class TestBatchAdd : public QObject, public BatchAddPage
{
    Q_OBJECT
private slots:
    // Runs after each row, also after roomNames, which builds nothing, so it has to cope with
    // empty pointers. The page goes before the host it was working with.
    void cleanup()
    {
        ClearTip();
        dialog = nullptr;
        page.reset();
        host.reset();
    }

    // The digits at the end of the start are the number that counts up, and what stands before
    // them is a fixed prefix. A9 therefore goes on to A10, and 1B05 splits into 1B and 5, which
    // drops the zero.
    void roomNames_data()
    {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("quantity");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("digits") << "101" << 3 << QStringList{"101", "102", "103"};
        QTest::newRow("letter prefix carries") << "A9" << 3 << QStringList{"A9", "A10", "A11"};
        QTest::newRow("leading zeros dropped") << "A01" << 3 << QStringList{"A1", "A2", "A3"};
        QTest::newRow("mixed prefix") << "1B05" << 2 << QStringList{"1B5", "1B6"};
        QTest::newRow("grows a digit") << "A9999" << 2 << QStringList{"A9999", "A10000"};
        QTest::newRow("one") << "7" << 1 << QStringList{"7"};
    }
    void roomNames()
    {
        QFETCH(QString, start);
        QFETCH(int, quantity);
        QFETCH(QStringList, names);
        QCOMPARE(CBatchAddOrganization::RoomNames(start, quantity), names);
        // RoomName counts from 0, so the last of three names from A9 has the index 2 and is A11.
        // Both functions have to agree on it.
        QCOMPARE(CBatchAddOrganization::RoomName(start, quantity - 1), names.last());
        QCOMPARE(CBatchAddOrganization::NumberNames(97, 2), (QStringList{"97", "98"}));
    }

    // Each level takes one row off the form: level 1 has no units, level 2 has neither buildings
    // nor units. The room tip names the parent that the rooms are created under.
    void formByLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("buildingShown");
        QTest::addColumn<bool>("unitShown");
        QTest::addColumn<QString>("roomTip");
        QTest::newRow("level 0") << 0 << true << true << "The same number of rooms will be created for each unit.";
        QTest::newRow("level 1") << 1 << true << false << "The same number of rooms will be created for each building.";
        QTest::newRow("level 2") << 2 << false << false << "New rooms will be added under the park.";
    }
    void formByLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, buildingShown);
        QFETCH(bool, unitShown);
        QFETCH(QString, roomTip);
        Build(level);
        QCOMPARE(dialog->objectName(), QString("CBatchAddOrganization"));
        QCOMPARE(dialog->FloatDialog()->GetTitle(), QString("Bacth Add Organizations"));
        QCOMPARE(Form()->findChild<QPushButton*>("btnOK")->text(), QString("Add"));
        QCOMPARE(dialog->FloatDialog()->width(), 563);
        // isHidden is used because the dialog has not been shown here. isVisible would be false
        // for each row, while isHidden tells which rows were hidden on purpose.
        QCOMPARE(Row("wgtBuilding")->isHidden(), !buildingShown);
        QCOMPARE(Box("chkBuilding")->isHidden(), !buildingShown);
        QCOMPARE(Row("wgtUnit")->isHidden(), !unitShown);
        QCOMPARE(Box("chkUnit")->isHidden(), !unitShown);
        QCOMPARE(Form()->findChild<QLabel*>("label_RoomTip")->text(), roomTip);
        // The boxes start ticked and the values are preset at each level, also in rows that the
        // level hides.
        for (const char* box : {"chkBuilding", "chkUnit", "chkRoom"})
            QVERIFY(Box(box)->isChecked());
        for (const char* edit : {"lineEditBuildingNo", "lineEditUnitNo", "lineEditRoomNo"})
            QCOMPARE(Edit(edit)->text(), QString("1"));
        // With a start of 1 and a quantity of 3 in each row, an untouched level 0 form creates 3 x
        // 3 x 3 = 27 rooms, the number okEndsExecWithOne expects.
        for (const char* edit : {"lineEditCount1", "lineEditCount2", "lineEditCount3"})
            QCOMPARE(Edit(edit)->text(), QString("3"));
    }

    // A key that would make the text invalid is refused and the next one is tried on the text so
    // far. "05" loses the 0 and keeps 5, "81" stops at 8 because 81 is over 80, and "2001" stops
    // at 200.
    void validators_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        // The field takes 99 although no building may have that number; the limit of 98 is applied
        // on saving, to the last number of the batch.
        QTest::newRow("building 99") << "lineEditBuildingNo" << "99" << "99";
        QTest::newRow("building no 0 first") << "lineEditBuildingNo" << "05" << "5";
        QTest::newRow("building three digits") << "lineEditCount1" << "123" << "12";
        QTest::newRow("unit 81") << "lineEditUnitNo" << "81" << "8";
        QTest::newRow("unit count 80") << "lineEditCount2" << "80" << "80";
        // The lower-case letter is refused and not turned into a capital, so 1B2 is left.
        QTest::newRow("room lower case") << "lineEditRoomNo" << "a1B2" << "1B2";
        QTest::newRow("room no 0 first") << "lineEditRoomNo" << "01" << "1";
        QTest::newRow("room six chars") << "lineEditRoomNo" << "1234567" << "123456";
        QTest::newRow("room count 2000") << "lineEditCount3" << "2000" << "2000";
        QTest::newRow("room count 2001") << "lineEditCount3" << "2001" << "200";
        QTest::newRow("room count 1999") << "lineEditCount3" << "1999" << "1999";
    }
    void validators()
    {
        QFETCH(QString, edit);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        Build(0);
        // Shown so that the edit can receive typed keys.
        dialog->FloatDialog()->show();
        WidgetDriver::TypeInto(Edit(qPrintable(edit)), typed);
        QCOMPARE(Edit(qPrintable(edit))->text(), kept);
        dialog->FloatDialog()->hide();
    }

    // Fills the six edits ("-" leaves one as it is) and saves.
    void saveChecks_data()
    {
        // The values stand in the order building start and quantity, unit start and quantity, room
        // start and quantity. A fault in one field is expected as a tooltip, a total that is too
        // large as a message box, and a row with neither must save.
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QList<int>>("created");   // buildings, units, rooms
        const QList<int> none{0, 0, 0};
        // The last number is start + quantity - 1: 97 + 2 - 1 = 98 is still allowed, while the
        // next row reaches 99. Two buildings with one unit and one room each give the counts 2, 2,
        // 2.
        QTest::newRow("last building 98") << 0 << QStringList{"97", "2", "1", "1", "1", "1"} << "" << "" << QList<int>{2, 2, 2};
        QTest::newRow("last building 99") << 0 << QStringList{"97", "3", "1", "1", "1", "1"}
                                          << "The maximum building number :99 exceeds 98." << "" << none;
        QTest::newRow("building start empty") << 0 << QStringList{"", "3"} << "The starting building number is empty." << "" << none;
        QTest::newRow("building count empty") << 0 << QStringList{"1", ""} << "The building quantity is empty." << "" << none;
        QTest::newRow("single digit start") << 0 << QStringList{"5", "1", "1", "1", "1", "1"} << "" << "" << QList<int>{1, 1, 1};
        // 79 + 2 - 1 = 80 is the highest unit; starting at 80 with the same quantity ends at 81
        // and is refused.
        QTest::newRow("last unit 80") << 0 << QStringList{"1", "1", "79", "2", "1", "1"} << "" << "" << QList<int>{1, 2, 2};
        QTest::newRow("last unit 81") << 0 << QStringList{"1", "1", "80", "2"} << "The maximum unit number :81 exceeds 80." << "" << none;
        QTest::newRow("unit start empty") << 0 << QStringList{"1", "1", "", "2"} << "The starting unit number is empty." << "" << none;
        QTest::newRow("unit count empty") << 0 << QStringList{"1", "1", "1", ""} << "The unit quantity is empty." << "" << none;
        QTest::newRow("room start empty") << 0 << QStringList{"-", "-", "-", "-", "", "3"} << "The starting room number is empty." << "" << none;
        QTest::newRow("room count empty") << 0 << QStringList{"-", "-", "-", "-", "1", ""} << "The room quantity is empty." << "" << none;
        QTest::newRow("room ends with a letter") << 0 << QStringList{"-", "-", "-", "-", "12A", "3"}
                                                 << "The last digit of the room number created in bulk cannot be a letter." << "" << none;
        // The second room is A10000, which just fits into six characters. With the prefix AB it
        // becomes AB10000, seven characters, and nothing is created.
        QTest::newRow("room A9999 x2") << 0 << QStringList{"1", "1", "1", "1", "A9999", "2"} << "" << "" << QList<int>{1, 1, 2};
        QTest::newRow("room AB9999 x2") << 0 << QStringList{"1", "1", "1", "1", "AB9999", "2"}
                                        << "The maximum room number :AB10000 created in bulk exceeds six characters in length."
                                        << "" << none;
        // 98 x 21 = 2058 units. With one room each the rooms are over 2000 as well, but the units
        // are the ones reported, so their total is checked first.
        QTest::newRow("2058 units") << 0 << QStringList{"1", "98", "1", "21", "1", "1"} << ""
                                    << "The total number of units cannot exceed 2000, please fill in again" << none;
        // 10 x 10 = 100 units pass, but 100 x 21 = 2100 rooms do not. The next row has 20 rooms
        // per unit and meets the limit of 2000 exactly.
        QTest::newRow("2100 rooms") << 0 << QStringList{"1", "10", "1", "10", "1", "21"} << ""
                                    << "The total number of rooms cannot exceed 2000, please fill in again" << none;
        QTest::newRow("2000 rooms") << 0 << QStringList{"1", "10", "1", "10", "1", "20"} << "" << "" << QList<int>{10, 100, 2000};
        // The unit values 80 and 80 would end at 159, far above the limit, but level 1 has no
        // units and must ignore them. The rooms are counted per building: 10 x 200 = 2000.
        QTest::newRow("level 1 rooms per building") << 1 << QStringList{"1", "10", "80", "80", "1", "200"} << "" << ""
                                                    << QList<int>{10, 0, 2000};
        QTest::newRow("level 1 2010 rooms") << 1 << QStringList{"1", "10", "-", "-", "1", "201"} << ""
                                            << "The total number of rooms cannot exceed 2000, please fill in again" << none;
        // The empty building and unit fields raise no complaint, because level 2 does not use
        // them.
        QTest::newRow("level 2 rooms under the park") << 2 << QStringList{"", "", "", "", "1", "2000"} << "" << ""
                                                      << QList<int>{0, 0, 2000};
    }
    void saveChecks()
    {
        QFETCH(int, level);
        QFETCH(QStringList, values);
        QFETCH(QString, tooltip);
        QFETCH(QString, box);
        QFETCH(QList<int>, created);
        Build(level);
        Fill(values);
        // Setting the edits can raise a tooltip by itself, as roomStartEndingInALetterIsCut shows.
        // Clearing it here leaves just what the save reports.
        ClearTip();
        KxGUI::KxMessageBox::ClearCalls();
        const bool saved = dialog->DoBatchAdd();
        // A row expects success exactly when it names neither a tooltip nor a message box.
        QCOMPARE(saved, tooltip.isEmpty() && box.isEmpty());
        QCOMPARE(ShownTip(), tooltip);
        const auto calls = KxGUI::KxMessageBox::Calls();
        if (box.isEmpty()) {
            QVERIFY(calls.isEmpty());
        } else {
            QCOMPARE(calls.size(), 1);
            QCOMPARE(calls.front().title, QString("Prompt"));
            QCOMPARE(calls.front().text, box);
            QCOMPARE(calls.front().buttons, KxGUI::KxMessageBox::Ok);
            // The box must belong to the dialog, so that it opens over it.
            QCOMPARE(calls.front().parentAtCall, static_cast<QWidget*>(dialog));
        }
        // Counted for refused rows too: a refusal must leave nothing behind, not even the
        // buildings of a batch whose rooms were at fault.
        QCOMPARE(Count("buildings"), created[0]);
        QCOMPARE(Count("units"), created[1]);
        QCOMPARE(Count("rooms"), created[2]);
        // After a successful save the progress bar must be gone and no notification text may have
        // been raised.
        if (saved) {
            QVERIFY(!KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
            QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(), QStringList());
        }
    }

    // With six characters the number is full and no digit could follow the letter, so the letter
    // is cut at once. "12A" is kept while editing, as it can still grow into a number like 12A1;
    // it is refused on saving instead.
    void roomStartEndingInALetterIsCut()
    {
        Build(0);
        Edit("lineEditRoomNo")->setText("12345A");
        QCOMPARE(ShownTip(),
                 QString("The last digit of the room number created in bulk cannot be a letter."));
        QCOMPARE(Edit("lineEditRoomNo")->text(), QString("12345"));
        Edit("lineEditRoomNo")->setText("12A");
        QCOMPARE(Edit("lineEditRoomNo")->text(), QString("12A"));
        // A sound start hides the message.
        Edit("lineEditRoomNo")->setText("101");
        // The tooltip does not have to vanish within the setText call, so the check waits for it.
        QTRY_COMPARE(ShownTip(), QString());
    }

    // Unticking the building takes the unit and the room with it, which leaves nothing to create.
    // DoBatchAdd then returns false and tells the operator through the notifier, not through a
    // tooltip or a box.
    void nothingTickedSendsNothing()
    {
        Build(0);
        dialog->FloatDialog()->show();
        QTest::mouseClick(Box("chkBuilding"), Qt::LeftButton);   // unticks all three
        QVERIFY(!Box("chkUnit")->isChecked());
        QVERIFY(!Box("chkRoom")->isChecked());
        QVERIFY(!dialog->DoBatchAdd());
        QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(), QStringList{"Enable unchecked, no organization created!"});
        QCOMPARE(Count("buildings"), 0);
    }

    // Follows one dialog through a chain of clicks, so each step starts from the state the last
    // one left. Unticking works downwards to the levels below, and ticking works upwards to the
    // parents a level needs. A row is enabled just while its box is ticked.
    void levelBoxesDependOnEachOther()
    {
        Build(0);
        dialog->FloatDialog()->show();
        QTest::mouseClick(Box("chkUnit"), Qt::LeftButton);   // untick: rooms go too
        QVERIFY(Box("chkBuilding")->isChecked());
        QVERIFY(!Box("chkUnit")->isChecked());
        QVERIFY(!Box("chkRoom")->isChecked());
        QVERIFY(!Row("wgtUnit")->isEnabled());
        QVERIFY(!Row("wgtRoom")->isEnabled());
        QVERIFY(Row("wgtBuilding")->isEnabled());
        QTest::mouseClick(Box("chkBuilding"), Qt::LeftButton);
        QVERIFY(!Row("wgtBuilding")->isEnabled());
        // Both parents are unticked at this point, so this one click has to bring back two boxes
        // and three rows.
        QTest::mouseClick(Box("chkRoom"), Qt::LeftButton);   // a room needs a unit and a building
        QVERIFY(Box("chkBuilding")->isChecked());
        QVERIFY(Box("chkUnit")->isChecked());
        QVERIFY(Row("wgtBuilding")->isEnabled());
        QVERIFY(Row("wgtUnit")->isEnabled());
        QVERIFY(Row("wgtRoom")->isEnabled());
        // Buildings alone.
        QTest::mouseClick(Box("chkUnit"), Qt::LeftButton);
        // Unticking the unit again took the rooms along, so buildings 4 and 5 are created and the
        // values left in the other rows are not used.
        Fill({"4", "2"});
        QVERIFY(dialog->DoBatchAdd());
        QCOMPARE(Count("buildings"), 2);
        QCOMPARE(Count("units"), 0);
        QCOMPARE(Count("rooms"), 0);
    }

    void failedBatchIsReportedAndKeepsTheFrameOpen()
    {
        Build(0);
        // Makes the store refuse the batch, so the input is valid and the failure comes from the
        // host side.
        HostSim::StoreControl::Instance()->FailOperation("BatchAddOrganization", 1);
        int result = -2;
        bool stillOpen = false;
        // Set up before exec, which does not return until the frame closes; the clicks have to be
        // made from within its event loop.
        auto ran = WidgetDriver::WhenModalOf<UICommonMdl::CFloatDialog>([&](UICommonMdl::CFloatDialog* frame) {
            WidgetDriver::ClickButton(frame, "btnOK");
            // Recorded inside the callback, because the frame is closed by the time exec returns.
            // A close result of -1 means that OK has not ended the dialog.
            stillOpen = frame->isVisible() && dialog->CloseResult() == -1;
            // Without this click the frame would stay open and exec would not return. Cancel is
            // also what makes the result 0.
            WidgetDriver::ClickButton(frame, "btnCancel");
        });
        result = dialog->exec();
        // Tells a callback that did not run from one that found the frame closed.
        QVERIFY(*ran);
        QVERIFY(stillOpen);
        QCOMPARE(result, 0);
        QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts(),
                 QStringList{"Failed to create the organization, nothing was added."});
        // The bar has to be taken down on the failing path too, or it would go on covering the
        // page.
        QVERIFY(!KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
        QCOMPARE(Count("buildings"), 0);
        QCOMPARE(Count("rooms"), 0);
    }

    void okEndsExecWithOne()
    {
        Build(0);
        // The parent page is to be enabled again once per run of the dialog, so exactly one signal
        // is expected.
        QSignalSpy enable(dialog, &CBatchAddOrganization::sgnEnableParentWgt);
        auto ran = WidgetDriver::WhenModalOf<UICommonMdl::CFloatDialog>(
            [&](UICommonMdl::CFloatDialog* frame) { WidgetDriver::ClickButton(frame, "btnOK"); });
        QCOMPARE(dialog->exec(), 1);
        QCOMPARE(enable.count(), 1);
        QCOMPARE(Count("rooms"), 27);
        // Progress indicator on around the batch, then off.
        QList<bool> bar;
        // The notifier records calls of several kinds in one list, so the progress bar calls are
        // picked out in the order they were made.
        for (const auto& call : KxGUI::KxMessageNotify::GetInstance()->Calls())
            if (call.kind == KxGUI::KxMessageNotify::Kind::ModalProgressBar)
                bar << call.on;
        // Comparing the whole list also catches a bar that is switched twice or left on.
        QCOMPARE(bar, (QList<bool>{true, false}));
    }

    // The page is hidden while exec is still running. The dialog must close by itself with the
    // result of Cancel and create nothing, although the form holds valid values.
    void hidingThePageCancels()
    {
        Build(0);
        auto ran = WidgetDriver::WhenModalOf<UICommonMdl::CFloatDialog>(
            [&](UICommonMdl::CFloatDialog*) { page->hide(); });
        QCOMPARE(dialog->exec(), 0);
        QCOMPARE(Count("buildings"), 0);
    }
};

QTEST_MAIN(TestBatchAdd)
#include "tst_batchadd.moc"
