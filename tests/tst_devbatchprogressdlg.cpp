// The result dialog: one row per target device with its result, the
// answered share, the resend button of failed devices, OK clearing it.
#include "MessageSite.h"
#include "WidgetDriver.h"

#include "CDevBatchProgressDlg.h"
#include "MessageConstants.h"

#include "kxgui/KxProgressBar.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxTableView.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

using namespace VIntercomConfigUI;
using Roles = KxGUI::struTreeViewData;

Q_DECLARE_METATYPE(QList<int>)

class TestDevBatchProgressDlg : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndLabels();
    void rowsRateAndTip_data();
    void rowsRateAndTip();
    void resendButtonAsksForTheDevice();
    void okClearsBeforeClosing();

private:
    QLabel* Tip() const { return m_dialog->findChild<QLabel*>("m_labTip"); }
    QProgressBar* Bar() const { return m_dialog->findChild<QProgressBar*>("m_pProgressBar"); }
    KxGUI::KxTableView* View() const { return m_dialog->findChild<KxGUI::KxTableView*>("m_pTableView"); }
    QString Cell(int row, int column) const { return m_dialog->ResultModel()->index(row, column).data().toString(); }

    std::unique_ptr<MessageSite> m_site;
    CDevBatchProgressDlg* m_dialog = nullptr;
    QList<int64_t> m_devices;
};

void TestDevBatchProgressDlg::init()
{
    m_site.reset(new MessageSite);
    m_devices.clear();
    for (int i = 1; i <= 4; ++i)
        m_devices << m_site->AddDoorStation(QString("Door %1").arg(i).toStdString(), "10.0.1." + std::to_string(i));
    m_dialog = new CDevBatchProgressDlg;
    m_dialog->show();
}

void TestDevBatchProgressDlg::cleanup()
{
    delete m_dialog;
    m_dialog = nullptr;
    m_site.reset();
}

void TestDevBatchProgressDlg::formAndLabels()
{
    QCOMPARE(m_dialog->objectName(), QString("CDevBatchProgressDlg"));
    QCOMPARE(m_dialog->size(), QSize(680, 420));
    QCOMPARE(m_dialog->Button(KxGUI::KxCustomDialog::Ok)->text(), QString("OK"));
    QVERIFY(!m_dialog->Button(KxGUI::KxCustomDialog::Cancel));
    QStandardItemModel* model = m_dialog->ResultModel();
    QCOMPARE(model->columnCount(), 4);
    const QStringList labels{"No.", "Device", "Result", "Operation"};
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(model->headerData(c, Qt::Horizontal).toString(), labels[c]);
        QCOMPARE(model->headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
    }
    QCOMPARE(View()->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(Bar()->value(), 0);
    QVERIFY(Tip()->text().isEmpty());
}

void TestDevBatchProgressDlg::rowsRateAndTip_data()
{
    QTest::addColumn<QList<int>>("states");       // per device, ascending ids; -1: a device the host lacks
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("tip");
    QTest::newRow("mixed") << QList<int>{1, 1, 2, 0} << QStringList{"success", "success", "Failed!", "Not sent"}
                           << 75 << QString();
    QTest::newRow("all answered") << QList<int>{1, 2} << QStringList{"success", "Failed!"} << 100
                                  << QString("Result return rate");
    QTest::newRow("one of three") << QList<int>{1, 0, 0} << QStringList{"success", "Not sent", "Not sent"} << 33
                                  << QString();
    QTest::newRow("no devices") << QList<int>{} << QStringList{} << 0 << QString("Result return rate");
    QTest::newRow("odd state") << QList<int>{7} << QStringList{"Not sent"} << 0 << QString();
}

void TestDevBatchProgressDlg::rowsRateAndTip()
{
    QFETCH(QList<int>, states);
    QFETCH(QStringList, results);
    QFETCH(int, rate);
    QFETCH(QString, tip);
    VIMessage m;
    m.id = 7;
    for (int i = 0; i < states.size(); ++i)
        m.devices[m_devices[i]] = {states[i], states[i] == MsgStateFailed ? 3 : 0};
    m_dialog->SetSendResults(&m);
    QStandardItemModel* model = m_dialog->ResultModel();
    QCOMPARE(model->rowCount(), states.size());
    for (int r = 0; r < states.size(); ++r) {
        QCOMPARE(Cell(r, ResultColNo), QString::number(r + 1));
        QCOMPARE(Cell(r, ResultColDevice), QString("Door %1").arg(r + 1));
        QCOMPARE(Cell(r, ResultColResult), results[r]);
        const QModelIndex operation = model->index(r, ResultColOperation);
        const bool failed = states[r] == MsgStateFailed;
        QCOMPARE(operation.data(Roles::PixmapButtonRole).isValid(), failed);
        QCOMPARE(operation.data(Qt::UserRole).toLongLong(), failed ? qint64(m_devices[r]) : qint64(0));
        if (failed)
            QCOMPARE(operation.data(Roles::PixmapTipRole).toString(), QString("Send"));
    }
    QCOMPARE(m_dialog->DeviceCount(), states.size());
    QCOMPARE(Bar()->value(), rate);
    QCOMPARE(Tip()->text(), tip);
}

void TestDevBatchProgressDlg::resendButtonAsksForTheDevice()
{
    VIMessage m;
    m.id = 7;
    m.devices[m_devices[0]] = {MsgStateSuccess, 0};
    m.devices[m_devices[1]] = {MsgStateFailed, 5};
    m.devices[9999] = {MsgStateFailed, -2};   // unknown to the host
    m_dialog->SetSendResults(&m);
    QCOMPARE(Cell(2, ResultColDevice), QString());
    QCOMPARE(Cell(2, ResultColResult), QString("Failed!"));

    QSignalSpy resend(m_dialog, &CDevBatchProgressDlg::signalAgainSendMessage);
    QVERIFY(!WidgetDriver::ClickPixmapButton(View(), 0, ResultColOperation, 0));   // success: no button
    QVERIFY(WidgetDriver::ClickPixmapButton(View(), 1, ResultColOperation, 0));
    QCOMPARE(resend.count(), 1);
    QCOMPARE(resend.first().at(0).value<int64_t>(), int64_t(7));
    QCOMPARE(resend.first().at(1).value<int64_t>(), int64_t(m_devices[1]));
    // A click elsewhere on the row asks for nothing.
    m_dialog->SlotPixmapClicked(m_dialog->ResultModel()->index(0, ResultColOperation), Roles::PixmapButtonRole);
    QCOMPARE(resend.count(), 1);
}

void TestDevBatchProgressDlg::okClearsBeforeClosing()
{
    m_dialog->hide();
    VIMessage m;
    m.id = 2;
    m.devices[m_devices[0]] = {MsgStateSuccess, 0};
    m_dialog->SetSendResults(&m);
    QCOMPARE(Bar()->value(), 100);
    int result = -1;
    WidgetDriver::RunInModal([&] { result = m_dialog->exec(); },
                             [&](QWidget*) { WidgetDriver::PressOk(m_dialog); });
    QCOMPARE(result, int(QDialog::Accepted));
    QCOMPARE(m_dialog->ResultModel()->rowCount(), 0);
    QCOMPARE(Bar()->value(), 0);
    QCOMPARE(m_dialog->DeviceCount(), 0);
    QCOMPARE(m_dialog->AnsweredCount(), 0);
}

QTEST_MAIN(TestDevBatchProgressDlg)
#include "tst_devbatchprogressdlg.moc"
