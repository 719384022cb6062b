// The "Message Manager" as an operator sees it in a window: the message
// editor's device combo box writes its summary clear of its arrow (cut
// with an ellipsis when it is longer, the whole in its tooltip).
#include "MessageSite.h"
#include "PaintedText.h"
#include "WidgetDriver.h"

#include "CDevNameComboBox.h"
#include "CInformationEdit.h"

#include <QPointer>
#include <QStyleOptionComboBox>
#include <QTest>

#include <memory>

using namespace VIntercomConfigUI;

// The "checked" column stores its values in a QVariant, which needs this type known to Qt's
// meta-type system.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The arrow's place as the combo box's own style lays it out.
QRect ArrowRect(QComboBox* combo)
{
    // QComboBox::initStyleOption() is protected, so the option is filled in by hand. The editable
    // and frame flags matter because a style may place the arrow differently for them.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.frame = combo->hasFrame();
    option.currentText = combo->currentText();
    option.subControls = QStyle::SC_All;
    return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
}

} // namespace

class TestMessageWindow : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every row, also when a QVERIFY has left the test early, so no site outlives its
    // row.
    void cleanup() { m_site.reset(); }

    void deviceSummaryClearOfArrow_data();
    void deviceSummaryClearOfArrow();

private:
    void CheckSummaryClearOfArrow(CInformationEdit* editor, const QString& summary);

    std::unique_ptr<MessageSite> m_site;
};

void TestMessageWindow::deviceSummaryClearOfArrow_data()
{
    QTest::addColumn<QStringList>("names");   // door stations, ascending ids
    // Indexes from 0 into names, so {0, 2, 3, 5} of the six stations picks numbers 1, 3, 4 and 6.
    QTest::addColumn<QList<int>>("checked");   // of names
    QTest::addColumn<QString>("summary");
    const QStringList two{"Door 1-1", "Door 1-2"};
    QStringList six;
    for (int i = 1; i <= 6; ++i)
        six << QString("Door station %1-1").arg(i);
    const QString longName = "Door station of the east wing, main entrance of building 1";
    QTest::newRow("one name") << two << QList<int>{0} << "Door 1-1";
    // With all stations checked the summary is the word "All", not the joined names.
    QTest::newRow("all") << two << QList<int>{0, 1} << "All";
    QTest::newRow("none") << two << QList<int>{} << "None";
    QTest::newRow("several names") << six << QList<int>{0, 2, 3, 5}
                                   << "Door station 1-1;Door station 3-1;Door station 4-1;Door station 6-1";
    QTest::newRow("one long name") << QStringList{longName, "Door 2"} << QList<int>{0} << longName;
}

void TestMessageWindow::deviceSummaryClearOfArrow()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, checked);
    QFETCH(QString, summary);
    // cleanup() has already emptied m_site; otherwise reset() would build the new site while the
    // old one still existed.
    m_site.reset(new MessageSite);
    std::vector<int64_t> chosen;
    for (int i = 0; i < names.size(); ++i) {
        const int64_t id = m_site->AddDoorStation(names[i].toStdString(), "10.0.5." + std::to_string(i + 1));
        if (checked.contains(i))
            chosen.push_back(id);
    }
    QWidget page;
    page.resize(800, 600);
    page.show();
    QPointer<CInformationEdit> editor = new CInformationEdit(&page);
    editor->SetMessage(MessageSite::TextMessage(1, "Water", chosen));
    // The checks have to run while exec() holds the modal loop. A failing QVERIFY in
    // CheckSummaryClearOfArrow returns from that helper alone, so Cancel is still pressed and the
    // loop can end.
    const bool ran = WidgetDriver::RunInModal([&] { editor->exec(); },
                                              [&](QWidget*) {
                                                  CheckSummaryClearOfArrow(editor, summary);
                                                  WidgetDriver::PressCancel(editor);
                                              });
    // If this fails, the editor is still deleted, as a child of page.
    QVERIFY(ran);
    delete editor;
}

void TestMessageWindow::CheckSummaryClearOfArrow(CInformationEdit* editor, const QString& summary)
{
    auto* combo = editor->findChild<CDevNameComboBox*>("comboBox");
    QVERIFY(combo && combo->isVisible());
    QCOMPARE(combo->ShownText(), summary);

    const QRect arrow = ArrowRect(combo);
    QVERIFY(!arrow.isEmpty());
    const QList<PaintedText::Run> runs = PaintedText::Of(combo);
    QVERIFY(!runs.isEmpty());
    QString shown;
    for (const PaintedText::Run& run : runs) {
        // QRect::right() is the last column inside the rectangle, so + 2 demands one free column:
        // text ending at 97 needs the arrow at 99 or beyond.
        QVERIFY2(run.rect.right() + 2 <= arrow.left(),
                 qPrintable(QString("\"%1\" reaches %2, the arrow starts at %3")
                                .arg(run.text)
                                .arg(run.rect.right())
                                .arg(arrow.left())));
        shown += run.text;
    }
    // Whole, or cut where it ends with an ellipsis; the tooltip has it whole.
    if (shown != summary) {
        // Without its ellipsis the painted text must be a prefix of the summary, as "Door station
        // 1-1;Do" is.
        QVERIFY2(shown.endsWith(QChar(0x2026)) && summary.startsWith(shown.chopped(1)), qPrintable(shown));
        // At least eight characters must remain before the ellipsis, so a cut down to "Door" and
        // an ellipsis fails.
        QVERIFY2(shown.size() > 8, qPrintable(shown));
    }
    QCOMPARE(combo->toolTip(), summary);
}

QTEST_MAIN(TestMessageWindow)
#include "tst_messagewindow.moc"
