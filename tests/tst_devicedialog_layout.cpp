// The add device dialog's form as it is laid out: for every kind, the hint
// above the number fields gets the height its wrapped lines need, and the
// fields below it keep theirs.
#include "DeviceDialogSite.h"

#include "kxgui/KxMessageNotify.h"

#include <QLabel>
#include <QTest>

class TestDeviceDialogLayout : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { KxGUI::KxMessageNotify::GetInstance()->Clear(); }
    void numberHintIsNotClipped_data();
    void numberHintIsNotClipped();
};

void TestDeviceDialogLayout::numberHintIsNotClipped_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("kind");
    QTest::newRow("door station") << "door" << "KDU";
    QTest::newRow("fence station") << "door" << "FENCE";
    QTest::newRow("villa station") << "villa" << "VILLA";
    QTest::newRow("apartment station") << "apartment" << "Apartment KDU";
    QTest::newRow("management station") << "kmu" << "KMU";
    QTest::newRow("indoor monitor") << "monitor" << "KRU";
    QTest::newRow("second confirmation") << "confirm" << "2nd Confirm";
}

void TestDeviceDialogLayout::numberHintIsNotClipped()
{
    QFETCH(QString, device);
    QFETCH(QString, kind);
    DeviceDialogSite site(0);
    QVERIFY(site.WithAddDialog([&] {
        QVERIFY(site.PickDevice(site.devices[device.toStdString()]));
        QVERIFY(site.ChooseKind(kind));
        // Nested layouts settle one level per pass.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QLabel* hint = site.Label("labelNumber");
        QVERIFY(hint && hint->isVisible());
        QVERIFY(!hint->text().isEmpty());
        const int needed = hint->heightForWidth(hint->width());
        QVERIFY2(hint->height() >= needed,
                 qPrintable(QString("%1 px for %2 px of \"%3\"").arg(hint->height()).arg(needed).arg(hint->text())));
        // The number fields stay below the hint, at their own height.
        auto* fields = site.Form()->findChild<QWidget*>("widget_18");
        QVERIFY(fields);
        QVERIFY(fields->y() >= hint->geometry().bottom());
        QVERIFY(fields->height() >= fields->minimumSizeHint().height());
    }));
}

QTEST_MAIN(TestDeviceDialogLayout)
#include "tst_devicedialog_layout.moc"
