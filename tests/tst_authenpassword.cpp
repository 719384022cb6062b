// Room password panel: the ordered checks, what OK / Cancel / Modify /
// Delete store and show, the typing limits.
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "CAuthenPassword.h"
#include "uicommon/CPasswordEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

using VIntercomConfigUI::CAuthenPassword;
using UICommonMdl::CPasswordEdit;

// Drives the panel the way an operator does, through its child widgets, which are looked up by
// object name. Renaming a child in the panel makes findChild return null here. Each test gets its
// own host and panel from init.
class TestAuthenPassword : public QObject
{
    Q_OBJECT

    std::unique_ptr<HostFixture> host;
    // Declared after host, so it is also destroyed before it if cleanup did not run.
    std::unique_ptr<CAuthenPassword> panel;

    // Returns null when the panel has no such edit, and the callers use the result without a
    // check.
    CPasswordEdit* newEdit() const { return panel->findChild<CPasswordEdit*>("m_editPassword"); }
    CPasswordEdit* confirmEdit() const { return panel->findChild<CPasswordEdit*>("m_editConfirm"); }
    QWidget* child(const char* name) const { return panel->findChild<QWidget*>(name); }
    // isVisible is true just when the parents are shown too, so this and checkShowsPasswordSet
    // depend on init having shown the panel.
    bool editOpen() const { return child("wgtPassword")->isVisible(); }
    // The button name serves as the failure message. A failure leaves this helper but not the test
    // that called it.
    void click(const char* name) { QVERIFY2(WidgetDriver::ClickButton(panel.get(), name), name); }

    // Opens the edit panel with "Add" (or "Modify") and types both fields.
    void enter(const QString& password, const QString& confirm)
    {
        // With a password stored the Add button is hidden, so the way into the edit panel depends
        // on GetPassword.
        click(panel->GetPassword().isEmpty() ? "m_btnPwdAdd" : "m_btnChange");
        QVERIFY(editOpen());
        WidgetDriver::TypeInto(newEdit(), password);
        WidgetDriver::TypeInto(confirmEdit(), confirm);
    }

    // The Add button and the group of icon, Modify and Delete exclude each other, so one flag
    // describes the whole row.
    void checkShowsPasswordSet(bool set)
    {
        QCOMPARE(child("m_btnPwdAdd")->isVisible(), !set);
        QCOMPARE(child("lbIcon")->isVisible(), set);
        QCOMPARE(child("m_btnChange")->isVisible(), set);
        QCOMPARE(child("m_btnDelete")->isVisible(), set);
    }

private slots:
    void init()
    {
        host = std::make_unique<HostFixture>(0);
        panel = std::make_unique<CAuthenPassword>();
        panel->resize(600, 200);
        panel->show();
        panel->activateWindow();
        // The focus check in checksInOrder needs an active window, since a widget in an inactive
        // one does not get the keyboard focus.
        QVERIFY(QTest::qWaitForWindowActive(panel.get()));
    }
    void cleanup()
    {
        // The panel goes first because it was created on top of the host.
        panel.reset();
        host.reset();
    }

    void startsWithoutPassword()
    {
        QCOMPARE(panel->objectName(), QString("CAuthenPassword"));
        QVERIFY(panel->GetPassword().isEmpty());
        QVERIFY(!editOpen());
        checkShowsPasswordSet(false);
        QCOMPARE(child("m_btnChange")->toolTip(), QString("Modify"));
        QCOMPARE(child("m_btnDelete")->toolTip(), QString("Delete"));
    }

    // The rows fix the order of the checks by breaking two rules at once. "123" with an empty
    // confirmation reports the confirmation, so both empty checks come before the length. "12345"
    // against "135790" reports the length, so that comes before the comparison.
    void checksInOrder_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("hintOn");    // the one edit that shows a hint and has the focus
        QTest::addColumn<QString>("message");
        QTest::newRow("both empty") << "" << "" << "m_editPassword" << "Please enter a new password.";
        QTest::newRow("new empty") << "" << "135790" << "m_editPassword" << "Please enter a new password.";
        QTest::newRow("confirm empty, new short") << "123" << "" << "m_editConfirm" << "Please enter confirm password.";
        QTest::newRow("short, same twice") << "12345" << "12345" << "m_editPassword"
                                           << "New password must consist of 6 numbers.";
        QTest::newRow("short, differing") << "12345" << "135790" << "m_editPassword"
                                          << "New password must consist of 6 numbers.";
        QTest::newRow("differing") << "135790" << "135791" << "m_editConfirm" << "Two passwords do not match.";
        // Six digits, equal in both fields, so the earlier checks pass and the symmetry rule is
        // reached: 123321 reads the same backwards.
        QTest::newRow("symmetrical") << "123321" << "123321" << "m_editConfirm"
                                     << "The password cannot be symmetrical with itself.";
        // Equal digits need no rule of their own, since 777777 also reads the same in both
        // directions.
        QTest::newRow("six equal digits") << "777777" << "777777" << "m_editConfirm"
                                          << "The password cannot be symmetrical with itself.";
    }
    void checksInOrder()
    {
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, hintOn);
        QFETCH(QString, message);
        // Created before anything is typed, so a signal sent during typing would be counted too.
        QSignalSpy changed(panel.get(), &CAuthenPassword::SignalPasswordChanged);
        enter(password, confirm);
        click("m_btnOK");

        auto* hinted = panel->findChild<CPasswordEdit*>(hintOn);
        // The other edit is checked as well, so that one failed OK leaves exactly one hint.
        auto* other = hinted == newEdit() ? confirmEdit() : newEdit();
        QVERIFY(hinted->IsErrorHintShown());
        QCOMPARE(hinted->ErrorHintText(), message);
        QCOMPARE(hinted->ErrorHintPosition(), 2);
        QVERIFY(!other->IsErrorHintShown());
        // Focus can arrive through the event loop, so this waits for it instead of testing once.
        QTRY_VERIFY(hinted->hasFocus());
        // Nothing stored, the panel stays open with the input.
        QVERIFY(editOpen());
        QVERIFY(panel->GetPassword().isEmpty());
        QCOMPARE(changed.count(), 0);
        QCOMPARE(newEdit()->text(), password);
        checkShowsPasswordSet(false);
    }

    void validPasswordIsStoredOnce()
    {
        QSignalSpy changed(panel.get(), &CAuthenPassword::SignalPasswordChanged);
        enter("135790", "135790");
        click("m_btnOK");
        QCOMPARE(panel->GetPassword(), QString("135790"));
        QCOMPARE(changed.count(), 1);
        QVERIFY(!editOpen());
        checkShowsPasswordSet(true);

        // Modify opens with empty fields; the same password again is no change.
        click("m_btnChange");
        // The stored password is not shown when it is to be changed; the operator starts from
        // empty fields.
        QVERIFY(newEdit()->text().isEmpty());
        QVERIFY(confirmEdit()->text().isEmpty());
        WidgetDriver::TypeInto(newEdit(), "135790");
        WidgetDriver::TypeInto(confirmEdit(), "135790");
        click("m_btnOK");
        QVERIFY(!editOpen());
        // OK with the same password closes the panel like a real change, but the count stays at 1.
        QCOMPARE(changed.count(), 1);

        // A different one is.
        enter("246801", "246801");
        // The second enter goes through Modify, because a password is stored by now.
        click("m_btnOK");
        QCOMPARE(panel->GetPassword(), QString("246801"));
        QCOMPARE(changed.count(), 2);
    }

    void typingIsLimitedToSixDigits()
    {
        click("m_btnPwdAdd");
        // Characters other than digits are dropped and typing goes on: the digits 1234567890
        // remain, of which the first six are kept.
        WidgetDriver::TypeInto(newEdit(), "1a2-3 b4567890");
        QCOMPARE(newEdit()->text(), QString("123456"));
        // Seven digits between letters, 9876543, are cut to 987654.
        WidgetDriver::TypeInto(confirmEdit(), "x9y8z7w6v5u4t3");
        QCOMPARE(confirmEdit()->text(), QString("987654"));
    }

    // Leaves both a hint and half-typed text behind, then checks that Cancel removes the hint and
    // replaces the text.
    void cancelPutsTheStoredPasswordBack()
    {
        panel->SetPassword("135790");
        checkShowsPasswordSet(true);
        click("m_btnChange");
        // Too short and without a confirmation; the empty confirmation is reported first, so the
        // hint lands on the confirm edit.
        WidgetDriver::TypeInto(newEdit(), "111");
        click("m_btnOK");                       // confirm empty: leaves a hint
        QVERIFY(confirmEdit()->IsErrorHintShown());
        click("m_btnChange");                   // Modify clears the fields, not the hint
        QVERIFY(confirmEdit()->IsErrorHintShown());
        QVERIFY(newEdit()->text().isEmpty());
        WidgetDriver::TypeInto(newEdit(), "2468");
        click("m_btnCancel");
        QVERIFY(!editOpen());
        QVERIFY(!confirmEdit()->IsErrorHintShown());
        // Both hidden fields hold the stored password again and not the typed 2468.
        QCOMPARE(newEdit()->text(), QString("135790"));
        QCOMPARE(confirmEdit()->text(), QString("135790"));
        QCOMPARE(panel->GetPassword(), QString("135790"));
        click("m_btnChange");
        // Modify clears the fields even after Cancel has filled them.
        QVERIFY(newEdit()->text().isEmpty());
        QVERIFY(confirmEdit()->text().isEmpty());
    }

    void setClearAndDelete()
    {
        QSignalSpy changed(panel.get(), &CAuthenPassword::SignalPasswordChanged);
        panel->SetPassword("135790");
        panel->SetPassword(QString());          // an empty text keeps the password
        QCOMPARE(panel->GetPassword(), QString("135790"));
        checkShowsPasswordSet(true);
        // An empty text does not remove the password, so the owner needs this call to do it.
        panel->ClearPassword();
        QVERIFY(panel->GetPassword().isEmpty());
        QVERIFY(newEdit()->text().isEmpty());
        checkShowsPasswordSet(false);
        QCOMPARE(changed.count(), 0);           // the owner's calls are no operator change

        panel->SetPassword("135790");
        // Opens the edit panel first, so that Delete is also shown to close it and to empty both
        // fields.
        click("m_btnChange");
        click("m_btnDelete");                   // no confirmation
        QVERIFY(panel->GetPassword().isEmpty());
        QVERIFY(!editOpen());
        QVERIFY(newEdit()->text().isEmpty());
        QVERIFY(confirmEdit()->text().isEmpty());
        // The one signal comes from the Delete click. Neither the two earlier SetPassword calls
        // and ClearPassword nor the SetPassword just before it added to the count.
        QCOMPARE(changed.count(), 1);
        checkShowsPasswordSet(false);
    }

    void helpTextShowsOnlyANeutralExample()
    {
        const QString help = panel->findChild<QLabel*>("lblIconPic")->toolTip();
        QCOMPARE(help, CAuthenPassword::HelpText());
        QVERIFY(help.startsWith("This door opening password is used to synchronize the KRU and KDU devices."));
        // Anchored at the end of the text: the last quoted example must close with six digits, a
        // space, # and a full stop after the quote. The six digits are captured as the password.
        const QRegularExpressionMatch m = QRegularExpression("\"# 001601(\\d{6}) #\"\\.$").match(help);
        QVERIFY2(m.hasMatch(), qPrintable(help));
        // The example is a password the panel would accept, and it is a fixed
        // text: nothing of the installation's own settings reaches the tooltip.
        QString example = m.captured(1);
        // The length and the digits are already settled by the pattern, so symmetry is the rule
        // left to check. A copy is reversed because std::reverse works in place.
        QString reversed(example);
        std::reverse(reversed.begin(), reversed.end());
        QVERIFY(example != reversed);
    }
};

// Creates the application object that the widgets need and runs the private slots. The moc include
// below it belongs to the class declared in this .cpp file.
QTEST_MAIN(TestAuthenPassword)
#include "tst_authenpassword.moc"
