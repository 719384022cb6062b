// The floating-form dialog base every frame dialog of the module derives
// from, and the helper that disables a page's buttons while one runs.
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "FloatFormDialog.h"
#include "PageModal.h"
#include "uicommon/CFloatDialog.h"

#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace VIntercomConfigUI;

namespace {

struct TwoButtonForm
{
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    void setupUi(QWidget* w)
    {
        auto* layout = new QVBoxLayout(w);
        ok = new QPushButton("OK", w);
        ok->setObjectName("btnOK");
        cancel = new QPushButton("Cancel", w);
        cancel->setObjectName("btnCancel");
        layout->addWidget(ok);
        layout->addWidget(cancel);
    }
};

// A dialog whose commit answers what the test says and counts its calls.
class ScriptedDialog : public FloatFormDialog
{
    Q_OBJECT
public:
    explicit ScriptedDialog(QWidget* parent) : FloatFormDialog(parent, "ScriptedDialog", "none.css")
    {
        SetupForm(300, &form);
        connect(form.ok, &QPushButton::clicked, this, &ScriptedDialog::OnOk);
        connect(form.cancel, &QPushButton::clicked, this, &FloatFormDialog::OnBtnCancelClicked);
    }
    void OnOk() { CommitAndClose(); }

    bool commitAnswer = true;
    int commits = 0;
    int openings = 0;
    QList<int> closings;
    TwoButtonForm form;

private:
    bool Commit() override { return ++commits, commitAnswer; }
    void OnFrameOpening() override { ++openings; }
    void OnFrameClosing(int result) override { closings << result; }
};

} // namespace

class TestFloatFormDialog : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_host.reset(new HostFixture(0));
        m_page.reset(new QWidget);
        m_page->resize(800, 600);
        m_page->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
        m_dialog = new ScriptedDialog(m_page.get());
    }
    void cleanup()
    {
        m_page.reset();
        m_host.reset();
    }

    void closes_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("commits");
        QTest::newRow("ok") << "ok" << 1 << 1;
        QTest::newRow("cancel") << "cancel" << 0 << 0;
        QTest::newRow("frame close button") << "close" << 0 << 0;
        QTest::newRow("page hidden") << "hide" << 0 << 0;
        QTest::newRow("failed commit, then cancel") << "refused" << 0 << 1;
        // A hide while OK's slide-out runs keeps the OK.
        QTest::newRow("page hidden after ok") << "ok+hide" << 1 << 1;
    }
    void closes()
    {
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(int, commits);
        QSignalSpy enable(m_dialog, &FloatFormDialog::sgnEnableParentWgt);
        bool openDuring = false;
        auto ran = WidgetDriver::WhenModal([&](QWidget*) {
            openDuring = m_dialog->IsFrameOpen();
            if (how.startsWith("ok"))
                m_dialog->form.ok->click();
            if (how == "ok+hide" || how == "hide")
                m_page->hide();
            if (how == "cancel")
                m_dialog->form.cancel->click();
            if (how == "close")
                WidgetDriver::PressFloatClose(m_dialog->FloatDialog());
            if (how == "refused") {
                m_dialog->commitAnswer = false;
                m_dialog->form.ok->click();
                QVERIFY(m_dialog->IsFrameOpen());
                m_dialog->form.cancel->click();
            }
        });
        QCOMPARE(m_dialog->exec(), result);
        QVERIFY(*ran);
        QVERIFY(openDuring);
        QCOMPARE(m_dialog->commits, commits);
        QCOMPARE(m_dialog->openings, 1);
        QCOMPARE(m_dialog->closings, QList<int>{result});
        QCOMPARE(m_dialog->CloseResult(), result);
        QVERIFY(!m_dialog->FloatDialog()->isVisible());
        QCOMPARE(enable.count(), 1);
        // A hide of a closed frame changes nothing.
        m_page->show();
        m_page->hide();
        QCOMPARE(m_dialog->closings, QList<int>{result});
    }

    void buttonsDisabledWhileTheDialogRuns()
    {
        auto* a = new QPushButton("a", m_page.get());
        auto* b = new QPushButton("b", m_page.get());
        bool closing = false;
        bool disabledDuring = false;
        QVERIFY(RunWithButtonsDisabled(m_page.get(), closing, {a, b, nullptr},
                                       [&] { disabledDuring = !a->isEnabled() && !b->isEnabled(); }));
        QVERIFY(disabledDuring);
        QVERIFY(a->isEnabled() && b->isEnabled());

        // A closing page keeps them disabled and answers false.
        QVERIFY(!RunWithButtonsDisabled(m_page.get(), closing, {a}, [&] { closing = true; }));
        QVERIFY(!a->isEnabled());
    }

    void pageDeletedWhileTheDialogRuns()
    {
        auto* page = new QWidget;
        auto* button = new QPushButton("a", page);
        QPointer<QPushButton> watched(button);
        bool closing = false;
        QVERIFY(!RunWithButtonsDisabled(page, closing, {button}, [&] { delete page; }));
        QVERIFY(!watched);
    }

private:
    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<QWidget> m_page;
    ScriptedDialog* m_dialog = nullptr;
};

QTEST_MAIN(TestFloatFormDialog)
#include "tst_floatformdialog.moc"
