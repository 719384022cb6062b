// Message box scripting, custom dialog, floating frame, custom combo popup
// and the edits.
#include "WidgetDriver.h"

#include "kxgui/KxAnimation.h"
#include "kxgui/KxComboBoxPopupContainer.h"
#include "kxgui/KxCustomComboBox.h"
#include "kxgui/KxCustomDialog.h"
#include "kxgui/KxLineEdit.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxSearchEdit.h"
#include "uicommon/CFloatDialog.h"
#include "uicommon/CPasswordEdit.h"

#include <QAction>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

using KxGUI::KxMessageBox;

namespace {

// The protocol of the module's float dialogs: OK/Cancel set a result and
// slide the frame out; the end of the slide ends exec with that result.
struct FloatOwner : QObject
{
    // The destructor of this struct deletes the frame although it also has a parent widget.
    // Deleting a child takes it off its parent's list, so an owner declared after the page, as in
    // these tests, goes first and the page finds nothing left to free.
    UICommonMdl::CFloatDialog* frame = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    // -1 means that no close is under way, so the end of the slide-in leaves the frame open; 1
    // leads to accept() and 0 to reject().
    int closeResult = -1;
    // Counts the ends of slides in both directions: one uninterrupted run through exec() and a
    // button adds two.
    int finishedCount = 0;

    explicit FloatOwner(QWidget* parent)
    {
        frame = new UICommonMdl::CFloatDialog(parent);
        frame->SetFixWidth(440);
        frame->SetTitle("Add room");
        auto* l = new QVBoxLayout(frame->GetCentralWidget());
        ok = new QPushButton("Add", frame->GetCentralWidget());
        ok->setObjectName("btnAddDev");
        cancel = new QPushButton("Cancel", frame->GetCentralWidget());
        cancel->setObjectName("btnCancel");
        l->addWidget(ok);
        l->addWidget(cancel);
        // The connections name this object as receiver, which lets messageBoxOverAnOpenFloatFrame
        // cut the OK slot off with a disconnect by sender and receiver.
        connect(ok, &QPushButton::clicked, this, [this] { close(1); });
        connect(cancel, &QPushButton::clicked, this, [this] { close(0); });
        connect(frame, &UICommonMdl::CFloatDialog::SignalBtnCloseClicked, this, [this] { close(0); });
        // The same signal ends both slides, so this handler cannot tell them apart by itself and
        // goes by closeResult.
        connect(frame, &UICommonMdl::CFloatDialog::SignalAnimationFinished, this, [this] {
            ++finishedCount;
            if (closeResult == 1)
                frame->accept();
            else if (closeResult == 0)
                frame->reject();
        });
    }
    ~FloatOwner() override { delete frame; }

    // Starts the slide-out and leaves it to the finished handler to end exec. The result is stored
    // before the slide starts, because that handler reads it.
    void close(int r)
    {
        closeResult = r;
        frame->AnimaShow(false);
    }

    // Resets the result before sliding in. With a 1 or 0 left over from an earlier run, the end of
    // the new slide-in would close the frame before a button was pressed.
    int exec()
    {
        closeResult = -1;
        frame->AnimaShow(true);
        return frame->exec();
    }
};

} // namespace

// Qt Test runs the private slots as tests and feeds a function with the rows of its _data twin.
// The script mode, the answer queue, the call records and the animation duration are shared by the
// whole process, so init() sets the starting state for them.
class TestWidgetsDialogs : public QObject
{
    Q_OBJECT
private slots:
    // Runs before each test function and each data row. A failed QCOMPARE returns from its test at
    // once and skips the lines at the end that switch script mode back on, so the next test relies
    // on the reset here.
    void init()
    {
        KxMessageBox::SetScriptMode(true);
        KxMessageBox::ResetScript();
        // With no duration the dialogs close without waiting; tests about fades and slides set a
        // duration of their own.
        KxGUI::SetAnimationDuration(0);
    }

    // Answers leave the queue in the order they were put in: the first call takes Ok, the second
    // takes Cancel, and the third finds the queue empty.
    void messageBoxAnswersFromTheQueueAndRecords()
    {
        QWidget parent;
        KxMessageBox::EnqueueAnswer(KxMessageBox::Ok);
        KxMessageBox::EnqueueAnswer(KxMessageBox::Cancel);
        QCOMPARE(KxMessageBox::ShowInformation(&parent, "Prompt", "Are you sure to deleteEX?", KxMessageBox::OkCancel), KxMessageBox::Ok);
        // This overload takes no parent, and its record must then show a null parentAtCall.
        QCOMPARE(KxMessageBox::ShowInformation("Prompt", "second", KxMessageBox::OkCancel), KxMessageBox::Cancel);
        QCOMPARE(KxMessageBox::PendingAnswers(), 0);
        // Empty queue: a notice goes on with OK.
        QCOMPARE(KxMessageBox::ShowInformation(&parent, "Prompt", "Please select at least one room.", KxMessageBox::Notice), KxMessageBox::Ok);
        const auto calls = KxMessageBox::Calls();
        QCOMPARE(calls.size(), 3);
        QCOMPARE(calls.at(0).parentAtCall, &parent);
        QCOMPARE(calls.at(0).title, QString("Prompt"));
        QCOMPARE(calls.at(0).text, QString("Are you sure to deleteEX?"));
        QCOMPARE(calls.at(0).buttons, KxGUI::KxMessageBox::OkCancel);
        QCOMPARE(calls.at(1).parentAtCall, static_cast<QWidget*>(nullptr));
        QCOMPARE(calls.at(1).answer, KxMessageBox::Cancel);
        QCOMPARE(calls.at(2).buttons, KxGUI::KxMessageBox::Notice);
        KxMessageBox::ClearCalls();
        QVERIFY(KxMessageBox::Calls().isEmpty());
    }

    // A scripted question with no queued answer must not count as consent, or a test could delete
    // something by forgetting to queue an answer. It warns and returns something other than Ok
    // until the default is changed.
    void unscriptedConfirmationDoesNotGoOn()
    {
        // ignoreMessage covers one message and fails the test if that message does not come, so it
        // also proves the warning. The second call warns again and needs its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unscripted confirmation"));
        QVERIFY(KxMessageBox::ShowInformation(nullptr, "Prompt", "Delete?", KxMessageBox::OkCancel) != KxMessageBox::Ok);
        KxMessageBox::SetDefaultConfirmAnswer(KxMessageBox::Ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unscripted confirmation"));
        QCOMPARE(KxMessageBox::ShowInformation(nullptr, "Prompt", "Delete?", KxMessageBox::OkCancel), KxMessageBox::Ok);
    }

    void realMessageBoxIsModalAndAnswersOk()
    {
        KxMessageBox::SetScriptMode(false);
        // The handler has to be set up before ShowInformation, which blocks in its own event loop
        // until the box is answered. The flag behind the returned pointer is checked afterwards to
        // prove that the handler ran.
        auto ran = WidgetDriver::WhenModal([](QWidget* modal) {
            QVERIFY(WidgetDriver::ClickButton(modal, "KxMessageBoxCancel"));
        });
        QCOMPARE(KxMessageBox::ShowInformation(nullptr, "Prompt", "real", KxMessageBox::OkCancel), KxMessageBox::Cancel);
        QVERIFY(*ran);
        ran = WidgetDriver::WhenModal([](QWidget* modal) {
            QVERIFY(WidgetDriver::ClickButton(modal, "KxMessageBoxOk"));
        });
        QCOMPARE(KxMessageBox::ShowInformation(nullptr, "Prompt", "real", KxMessageBox::OkCancel), KxMessageBox::Ok);
        QVERIFY(*ran);
        // Real boxes are recorded in the same list as scripted ones.
        QCOMPARE(KxMessageBox::Calls().size(), 2);
        KxMessageBox::SetScriptMode(true);
    }

    void realMessageBoxSurvivesItsParentGoingAway_data()
    {
        QTest::addColumn<int>("buttons");
        // Both kinds of box are tried because an unanswered scripted notice goes on with OK,
        // whereas a real box lost with its parent has to answer Cancel whatever its buttons are.
        QTest::newRow("confirmation") << int(KxMessageBox::OkCancel);
        QTest::newRow("notice") << int(KxMessageBox::Notice);
    }

    // The host deletes the page while its box is open: the box goes with the
    // page, and the call answers Cancel instead of freeing it a second time.
    void realMessageBoxSurvivesItsParentGoingAway()
    {
        QFETCH(int, buttons);
        KxMessageBox::SetScriptMode(false);
        // On the heap, because the handler deletes it while ShowInformation is still running; a
        // widget on the stack would be destroyed a second time at the end of the scope.
        auto* parent = new QWidget;
        parent->show();
        // A QPointer becomes null when its object dies, so it can be asked about the box after the
        // call without touching freed memory.
        QPointer<QWidget> box;
        auto ran = WidgetDriver::WhenModal([parent, &box](QWidget* modal) {
            box = modal;
            delete parent;
        });
        const int answer = KxMessageBox::ShowInformation(parent, "Prompt", "the page goes away", buttons);
        QCOMPARE(answer, int(KxMessageBox::Cancel));
        QVERIFY(*ran);
        QVERIFY(box.isNull());
        QCOMPARE(KxMessageBox::Calls().last().answer, int(KxMessageBox::Cancel));
        // The record's parent follows the widget's life and reads null by now, while parentAtCall
        // is there to be compared with the pointer that was passed in.
        QVERIFY(KxMessageBox::Calls().last().parent.isNull());
        KxMessageBox::SetScriptMode(true);
    }

    // The two buttons emit their signals and leave the dialog open, so that a host can check the
    // input first. Closing is up to whoever receives the signal; here the handler calls accept(),
    // without which exec() would not return.
    void customDialogOkAndCancelDoNotClose()
    {
        KxGUI::KxCustomDialog dlg(0x400400, nullptr, 1);
        dlg.SetTitle("Rename Node");
        dlg.SetButtonText(KxMessageBox::Ok, "Save");
        dlg.SetButtonText(KxMessageBox::Cancel, "Cancel");
        // Created without a parent. AddCentralWidget puts it below the central widget, as the
        // findChild check shows, so it is destroyed together with the dialog.
        auto* form = new QLabel("form");
        form->setObjectName("CNewNodeNameDlg");
        dlg.AddCentralWidget(form);
        QCOMPARE(dlg.GetCentralWidget()->findChild<QLabel*>("CNewNodeNameDlg"), form);
        QCOMPARE(dlg.Button(KxGUI::KxCustomDialog::Ok)->text(), QString("Save"));
        QSignalSpy okSpy(&dlg, &KxGUI::KxCustomDialog::SignalOkButtonClicked);
        QSignalSpy cancelSpy(&dlg, &KxGUI::KxCustomDialog::SignalCancelButtonClicked);
        bool stillOpen = false;
        auto ran = WidgetDriver::WhenModal([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(&dlg));
            QVERIFY(WidgetDriver::PressOk(&dlg));
            QVERIFY(WidgetDriver::PressCancel(&dlg));
            // Gives a close that was merely queued by the presses the chance to happen before
            // visibility is read.
            QCoreApplication::processEvents();
            stillOpen = dlg.isVisible();
            dlg.accept();
        });
        QCOMPARE(dlg.exec(), 1);
        QVERIFY(*ran);
        QVERIFY(stillOpen);
        QCOMPARE(okSpy.count(), 1);
        QCOMPARE(cancelSpy.count(), 1);
    }

    // The close button in the title ends exec() with 0, the value of QDialog::Rejected, and must
    // not pass for a press on Ok. The checks also show that the first argument picks the buttons:
    // 0x400 gives an Ok button and no Cancel button.
    void customDialogTitleCloseEndsExecWithoutOk()
    {
        KxGUI::KxCustomDialog dlg(0x400, nullptr, 1);
        QVERIFY(dlg.Button(KxGUI::KxCustomDialog::Ok));
        QVERIFY(!dlg.Button(KxGUI::KxCustomDialog::Cancel));
        QSignalSpy okSpy(&dlg, &KxGUI::KxCustomDialog::SignalOkButtonClicked);
        WidgetDriver::WhenModal([&](QWidget*) { QTest::mouseClick(dlg.CloseButton(), Qt::LeftButton); });
        QCOMPARE(dlg.exec(), 0);
        QCOMPARE(okSpy.count(), 0);
    }

    // A dialog that was never shown has nothing to fade, so accept() and reject() must set the
    // result at once instead of waiting for the end of an animation. A second accept() changes
    // nothing.
    void customDialogAcceptOnNeverShownDialogIsHarmless()
    {
        QWidget page;
        // The page deletes this dialog as its child; the one on the stack below is destroyed
        // before the page and so leaves its child list in time.
        auto* dlg = new KxGUI::KxCustomDialog(0, &page, 0);
        dlg->SetCloseAnimaEnable(false);
        QVERIFY(!dlg->Button(KxGUI::KxCustomDialog::Ok));
        dlg->accept();
        dlg->accept();
        QVERIFY(!dlg->isVisible());
        QCOMPARE(dlg->result(), 1);
        // With the fade enabled and a duration, a hidden dialog still closes at once.
        KxGUI::SetAnimationDuration(200);
        KxGUI::KxCustomDialog other(0x400400, &page, 0);
        other.reject();
        QCOMPARE(other.result(), 0);
    }

    // Here Ok is wired to accept(), the host's usual choice. With a fade running, exec() still has
    // to return 1, and the dialog must be hidden by then.
    void customDialogFadesOutBeforeExecReturns()
    {
        KxGUI::SetAnimationDuration(30);
        KxGUI::KxCustomDialog dlg(0x400400, nullptr, 1);
        connect(&dlg, &KxGUI::KxCustomDialog::SignalOkButtonClicked, &dlg, &QDialog::accept);
        WidgetDriver::WhenModal([&](QWidget*) { WidgetDriver::PressOk(&dlg); });
        QCOMPARE(dlg.exec(), 1);
        QVERIFY(!dlg.isVisible());
    }

    void deleteOnCloseDialogGoesAfterItsFade()
    {
        KxGUI::SetAnimationDuration(30);
        // The dialog deletes itself, so there is no delete in this test, and the QPointer is what
        // makes it possible to see that it has gone.
        QPointer<KxGUI::KxCustomDialog> dlg = new KxGUI::KxCustomDialog(0x400400, nullptr, 1);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        connect(dlg.data(), &KxGUI::KxCustomDialog::SignalCancelButtonClicked, dlg.data(), &QWidget::close);
        WidgetDriver::WhenModal([&](QWidget*) { WidgetDriver::PressCancel(dlg); });
        QCOMPARE(dlg->exec(), 0);
        // The deletion may come from the event loop after exec() has returned, hence the polling
        // check.
        QTRY_VERIFY(dlg.isNull());
    }

    // The button column holds the object name to click. The animated rows repeat the first two
    // with a duration, because the result must not depend on whether the slide takes time.
    void floatDialogExecResults_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("duration");
        QTest::addColumn<int>("result");
        QTest::newRow("ok") << "btnAddDev" << 0 << 1;
        QTest::newRow("cancel") << "btnCancel" << 0 << 0;
        QTest::newRow("frame close") << "CFloatDialogCloseButton" << 0 << 0;
        QTest::newRow("ok animated") << "btnAddDev" << 40 << 1;
        QTest::newRow("cancel animated") << "btnCancel" << 40 << 0;
    }
    void floatDialogExecResults()
    {
        QFETCH(QString, button);
        QFETCH(int, duration);
        QFETCH(int, result);
        KxGUI::SetAnimationDuration(duration);
        QWidget page;
        page.resize(1000, 700);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        FloatOwner owner(&page);
        // Waiting for the slide-in before the click is what makes the final count of two exact; a
        // click during the slide-in would leave out one report.
        auto ran = WidgetDriver::WhenModal([&](QWidget* modal) {
            QCOMPARE(modal, static_cast<QWidget*>(owner.frame));
            QTRY_COMPARE(owner.finishedCount, 1);   // the slide-in has ended
            QVERIFY(WidgetDriver::ClickButton(owner.frame, button));
        });
        QCOMPARE(owner.exec(), result);
        QVERIFY(*ran);
        QVERIFY(!owner.frame->isVisible());
        QCOMPARE(owner.finishedCount, 2);   // slide in, slide out
        // The width given to SetFixWidth has to survive both slides.
        QCOMPARE(owner.frame->width(), 440);
        // The frame can be used again, also when OK comes during the slide-in
        // (the interrupted slide-in reports nothing; the slide-out does).
        WidgetDriver::WhenModal([&](QWidget*) { WidgetDriver::ClickButton(owner.frame, "btnAddDev"); });
        // The result is 1 even in the rows whose first run was cancelled, because
        // FloatOwner::exec() clears the old closeResult.
        QCOMPARE(owner.exec(), 1);
    }

    void floatDialogSignalsFromTheEventLoop()
    {
        QWidget page;
        UICommonMdl::CFloatDialog frame(&page);
        QSignalSpy finished(&frame, &UICommonMdl::CFloatDialog::SignalAnimationFinished);
        frame.AnimaShow(false);                 // already hidden: tolerated
        // Even with a duration of 0 the signal does not come from inside AnimaShow but later from
        // the event loop. FloatOwner::exec() builds on this: it starts the slide first and enters
        // the frame's exec() afterwards.
        QCOMPARE(finished.count(), 0);
        QTRY_COMPARE(finished.count(), 1);
        frame.reject();                        // what an owner then does
        frame.AnimaShow(true);
        QCOMPARE(finished.count(), 1);
        QVERIFY(frame.isVisible());
        QTRY_COMPARE(finished.count(), 2);
        frame.AnimaShow(false);                // outside exec the frame puts itself away
        QTRY_COMPARE(finished.count(), 3);
        QVERIFY(!frame.isVisible());
    }

    void messageBoxOverAnOpenFloatFrame()
    {
        // A real box opened from the frame's OK slot is answered while the
        // frame stays modal below it.
        KxMessageBox::SetScriptMode(false);
        QWidget page;
        page.resize(800, 600);
        page.show();
        FloatOwner owner(&page);
        int answer = 0;
        // Removes the owner's own close(1) from the OK button so that the slot below can ask
        // first. The Cancel button keeps its connection, since it is a different sender.
        disconnect(owner.ok, nullptr, &owner, nullptr);
        connect(owner.ok, &QPushButton::clicked, &owner, [&] {
            // The wait is for a QMessageBox by type: the frame is modal too, and a handler for
            // just any modal widget could be given the frame instead of the box.
            WidgetDriver::WhenModalOf<QMessageBox>([](QMessageBox* box) {
                WidgetDriver::ClickButton(box, "KxMessageBoxOk");
            });
            answer = KxMessageBox::ShowInformation(owner.frame, "Prompt", "sure?", KxMessageBox::OkCancel);
            // Reached after the box has been answered, so the frame starts to slide out with no
            // box above it.
            owner.close(1);
        });
        WidgetDriver::WhenModal([&](QWidget*) { WidgetDriver::ClickButton(owner.frame, "btnAddDev"); });
        QCOMPARE(owner.exec(), 1);
        QCOMPARE(answer, KxMessageBox::Ok);
        QCOMPARE(KxMessageBox::Calls().last().parentAtCall, static_cast<QWidget*>(owner.frame));
        KxMessageBox::SetScriptMode(true);
    }

    void floatDialogHideOfThePageClosesAsCancel()
    {
        // The module's dialogs close the frame when the page hides; the frame
        // must end exec with 0 even though the page is no longer visible.
        QWidget page;
        page.resize(800, 600);
        page.show();
        FloatOwner owner(&page);
        // The page is hidden first and the close is asked for second, the order that leaves the
        // slide-out without a visible page behind it.
        WidgetDriver::WhenModal([&](QWidget*) {
            page.hide();
            owner.close(0);
        });
        QCOMPARE(owner.exec(), 0);
    }

    void floatDialogCentralWidgetTakesTheFormName()
    {
        UICommonMdl::CFloatDialog frame;
        // The name has to start out empty because the setupUi code written by uic names a widget
        // only if it has no name yet, and style sheets may select the form by that name.
        QVERIFY(frame.GetCentralWidget()->objectName().isEmpty());
        frame.SetCentralWidgetStyle("QWidget{color:red;}");
        QCOMPARE(frame.GetCentralWidget()->styleSheet(), QString("QWidget{color:red;}"));
        frame.SetTitle("Edit room");
        QCOMPARE(frame.GetTitle(), QString("Edit room"));
    }

    // The combo shows and hides one container for its whole life, so the content placed in it has
    // to outlive each closing. The QPointer would reveal a deletion.
    void popupContainerIsShownHiddenAndNeverDeleted()
    {
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* combo = new KxGUI::KxCustomComboBox(&window);
        layout->addWidget(combo);
        layout->addStretch();
        window.resize(400, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* container = new KxGUI::KxComboBoxPopupContainer(combo);
        container->setFixedHeight(200);
        QPointer<KxGUI::KxComboBoxPopupContainer> guard(container);
        // Counts show events rather than testing visibility alone, so a popup that is shown twice
        // for one showPopup() is noticed. Returning false lets the event go on to the container.
        struct ShowCounter : QObject
        {
            int shows = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Show)
                    ++shows;
                return false;
            }
        } counter;
        container->installEventFilter(&counter);
        combo->SetPopupContainer(container);
        QCOMPARE(container->parentWidget(), static_cast<QWidget*>(combo));
        // Being a child of the combo settles who deletes it; being a window lets it reach beyond
        // the combo's own area.
        QVERIFY(container->isWindow());

        combo->showPopup();
        QVERIFY(container->isVisible());
        QCOMPARE(counter.shows, 1);
        QVERIFY(container->width() >= combo->width());
        // Compared in global coordinates because the two are separate windows: the popup's top
        // edge lies on the combo's bottom edge.
        QCOMPARE(container->mapToGlobal(QPoint(0, 0)).y(), combo->mapToGlobal(QPoint(0, combo->height())).y());
        combo->hidePopup();
        QVERIFY(!container->isVisible());
        QVERIFY(guard);

        // A press outside the popup closes it, without deleting it.
        combo->showPopup();
        QVERIFY(container->isVisible());
        // The position is relative to the container, so (-20, -20) lies above and to the left of
        // it.
        QTest::mousePress(container, Qt::LeftButton, {}, QPoint(-20, -20));
        QVERIFY(!container->isVisible());
        // Carries out pending deleteLater() calls now. Without this the guard could still be valid
        // although a deletion was already queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(guard);
        combo->showPopup();
        QCOMPARE(counter.shows, 3);
        combo->hidePopup();

        combo->SetAutoTooltip("5#2");
        QCOMPARE(combo->toolTip(), QString("5#2"));
    }

    // The search signal passes its keyword by non-const reference, so a receiver can write to it.
    // Both ways of starting a search must hand out a copy that leaves the text in the edit as it
    // was.
    void searchEditEmitsACopy_data()
    {
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("enter") << true;
        QTest::newRow("button") << false;
    }
    void searchEditEmitsACopy()
    {
        QFETCH(bool, byEnter);
        KxGUI::KxSearchEdit edit;
        edit.show();
        QStringList got;
        connect(&edit, &KxGUI::KxSearchEdit::SignalSearchBtnClicked, &edit, [&](QString& keyword) {
            got << keyword;
            keyword = "changed by the receiver";
        });
        WidgetDriver::TypeInto(&edit, " 1.0 ");
        if (byEnter)
            QTest::keyClick(&edit, Qt::Key_Return);
        else
            edit.SearchAction()->trigger();
        // One entry with both blanks kept: the keyword is not trimmed, and one search emits the
        // signal once.
        QCOMPARE(got, QStringList({" 1.0 "}));
        QCOMPARE(edit.text(), QString(" 1.0 "));
        edit.ClearTextContent();
        QVERIFY(edit.text().isEmpty());
    }

    void lineEditErrorHintStateAndText()
    {
        QWidget w;
        auto* l = new QVBoxLayout(&w);
        auto* edit = new UICommonMdl::CPasswordEdit(&w);
        l->addWidget(edit);
        w.show();
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        edit->showErrorHint(true, "Two passwords do not match.", 2);
        QVERIFY(edit->IsErrorHintShown());
        QCOMPARE(edit->ErrorHintText(), QString("Two passwords do not match."));
        QCOMPARE(edit->ErrorHintPosition(), 2);
        // The hint is a label in a window of its own, not a child in the layout, so it has to be
        // looked up by name among the top-level widgets.
        auto* hint = qobject_cast<QLabel*>(
            [] {
                for (QWidget* tl : QApplication::topLevelWidgets())
                    if (tl->objectName() == "KxLineEditErrorHint")
                        return tl;
                // The cast gives both return statements the type QWidget*, which the deduced
                // return type of the lambda requires.
                return static_cast<QWidget*>(nullptr);
            }());
        QVERIFY(hint);
        QVERIFY(hint->isVisible());
        QCOMPARE(hint->text(), QString("Two passwords do not match."));
        edit->showErrorHint(false, "", 2);
        QVERIFY(!edit->IsErrorHintShown());
        QVERIFY(edit->ErrorHintText().isEmpty());
        // Asks the label found earlier, which works because hiding the hint keeps the label alive.
        QVERIFY(!hint->isVisible());
    }
};

// Supplies main() with a QApplication, which widgets need. The moc output is included below
// because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestWidgetsDialogs)
#include "tst_widgets_dialogs.moc"
