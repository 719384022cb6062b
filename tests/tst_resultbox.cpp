// The host's result box: scripted in tests (answers queued, every showing
// recorded) and, shown for real, its buttons and texts.
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "systemcommon/VariableOptionsSelectionBox.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

#include <memory>

using SystemCommon::VariableOptionsSelectionBox;

namespace {

// Five lines separated by carriage return and line feed. The label is expected to show the first
// three, the full text field all five.
const QString kText = "SIP number: 1#1#8001 already exists\r\nRow 5: the name is empty.\r\nRow 6: the port \"0\" is "
                      "not valid.\r\nRow 7: the name is empty.\r\nTotal Import VIConfig:0";

// Both texts are set to the same string, so any shortening seen in the label is done by the box
// itself. Leaving out the second argument gives a box with one button.
void Fill(VariableOptionsSelectionBox& box, const QString& second = QString())
{
    box.SetTitle("Prompt");
    box.SetTipText(kText);
    box.SetFullTip(kText);
    box.SetButtonText("Copy Details", second);
}

} // namespace

class TestResultBox : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<HostFixture> m_host;

private slots:
    // A new host for every test and data row: the exact numbers of recorded calls checked below
    // rely on starting with none.
    void init() { m_host.reset(new HostFixture(0)); }
    void cleanup() { m_host.reset(); }

    void scriptedAnswersAndRecords()
    {
        QWidget page;
        // Has to be queued before exec(), which takes its answer from the queue instead of waiting
        // for a click.
        HostFixture::ResultBoxes()->EnqueueAnswer(VariableOptionsSelectionBox::FirstButton);
        VariableOptionsSelectionBox first(&page);
        Fill(first);
        QCOMPARE(first.exec(), int(VariableOptionsSelectionBox::FirstButton));
        VariableOptionsSelectionBox second(&page);
        Fill(second, "Cancel");
        QCOMPARE(second.exec(), int(VariableOptionsSelectionBox::Closed));   // nothing queued
        QVERIFY(!first.isVisible());

        const auto calls = HostFixture::ResultBoxes()->Calls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].parentAtCall, &page);
        QCOMPARE(calls[0].title, QString("Prompt"));
        QCOMPARE(calls[0].tipText, kText);
        QCOMPARE(calls[0].fullTip, kText);
        QCOMPARE(calls[0].firstButton, QString("Copy Details"));
        QCOMPARE(calls[0].secondButton, QString());
        QCOMPARE(calls[0].answer, 1);
        QCOMPARE(calls[1].secondButton, QString("Cancel"));
        QCOMPARE(calls[1].answer, 0);
        // The one queued answer was used by the first box, and the second one was answered as
        // closed without needing any.
        QCOMPARE(HostFixture::ResultBoxes()->PendingAnswers(), 0);
    }

    // Shown for real: the first lines above, the whole text below, one
    // button when the second text is empty; each way out answers its value.
    void shownBoxAnswers_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("copy details") << QString() << "btnFirst" << 1;
        QTest::newRow("second button") << "Cancel" << "btnSecond" << 2;
        QTest::newRow("closed") << QString() << "KxDialogCloseButton" << 0;
    }
    void shownBoxAnswers()
    {
        QFETCH(QString, second);
        QFETCH(QString, press);
        QFETCH(int, answer);
        // From here exec() really shows the box and blocks until it is closed.
        HostFixture::ResultBoxes()->SetScriptMode(false);
        VariableOptionsSelectionBox box;
        Fill(box, second);
        // No way out answers -1, so a value left over from a box that never ran cannot pass for a
        // real answer.
        int result = -1;
        bool secondShown = true;
        QString label, full;
        const bool ran = WidgetDriver::RunInModal([&] { result = box.exec(); },
                                                  [&](QWidget* modal) {
                                                      // The second button exists in every case and is only
                                                      // hidden when it has no text. Everything is read
                                                      // before the click, because the click ends the box.
                                                      secondShown = modal->findChild<QPushButton*>("btnSecond")->isVisible();
                                                      label = modal->findChild<QLabel*>("labelTip")->text();
                                                      full = modal->findChild<QPlainTextEdit*>("textFullTip")->toPlainText();
                                                      QVERIFY(WidgetDriver::ClickButton(modal, press));
                                                  });
        // Switched back before the first check, since a failed check returns at once and would
        // skip it.
        HostFixture::ResultBoxes()->SetScriptMode(true);
        QVERIFY(ran);
        QCOMPARE(result, answer);
        QCOMPARE(secondShown, !second.isEmpty());
        // The ellipsis follows directly after the third line, and line ends are plain line feeds.
        QCOMPARE(label, QString::fromUtf8("SIP number: 1#1#8001 already exists\nRow 5: the name is empty.\nRow 6: the "
                                          "port \"0\" is not valid.…"));
        // The replacement works on a copy, as replace() changes the string it is called on.
        QCOMPARE(full, QString(kText).replace("\r\n", "\n"));
        // A box shown for real is recorded like a scripted one, with the answer the user gave.
        QCOMPARE(HostFixture::ResultBoxes()->Calls().size(), 1);
        QCOMPARE(HostFixture::ResultBoxes()->Calls()[0].answer, answer);
    }
};

QTEST_MAIN(TestResultBox)
#include "tst_resultbox.moc"
