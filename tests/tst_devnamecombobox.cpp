// The device multi-select combo box: summary, popup rows, "All" / "None",
// and a choice kept per device whatever the names are.
#include "CDevNameComboBox.h"
#include "CTypeLabel.h"

#include "kxgui/KxCheckBox.h"

#include <QListWidget>
#include <QScrollBar>
#include <QTest>

using VIntercomConfigUI::CDevNameComboBox;
using VIntercomConfigUI::CTypeLabel;

namespace {

// One row for Fill(). The position in the list decides the popup row: the first device is row 1,
// below "All".
struct Device
{
    QString name;
    qint64 id;
    bool checked;
};

// Reads the chosen list, which clicks in an open popup do not change. RowStates() shows the boxes
// as they stand at the moment.
QList<qint64> CheckedIds(const CDevNameComboBox& combo)
{
    QList<qint64> ids;
    for (const auto& item : combo.CheckedItems())
        ids << item.id;
    return ids;
}

// Check states of the popup rows that have a label, row 0 ("All") first.
QList<bool> RowStates(const CDevNameComboBox& combo)
{
    // Rows without a label are skipped, so an index here equals the row number only while every
    // row has been shown, as with the short lists used below.
    QList<bool> states;
    for (int row = 0; row < combo.ListWidget()->count(); ++row)
        if (CTypeLabel* label = combo.RowLabel(row))
            states << label->IsChecked();
    return states;
}

QStringList RowTexts(const CDevNameComboBox& combo)
{
    QStringList texts;
    for (int row = 0; row < combo.ListWidget()->count(); ++row)
        if (CTypeLabel* label = combo.RowLabel(row))
            texts << label->GetText();
    return texts;
}

// Clicks the box itself, as a user would. A failed check leaves only this helper, not the test
// that called it.
void ClickRow(CDevNameComboBox& combo, int row)
{
    CTypeLabel* label = combo.RowLabel(row);
    QVERIFY2(label, qPrintable(QString("row %1 has no label").arg(row)));
    QTest::mouseClick(label->CheckBox(), Qt::LeftButton);
}

} // namespace

class TestDevNameComboBox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void withoutDevices();
    void summaryOfCheckedDevices();
    void allRowFollowsDevices();
    void closingGivesAllOrNone();
    void rowClickOutsideBoxToggles();
    void choiceIsKeptPerDevice_data();
    void choiceIsKeptPerDevice();
    void duplicateIdIsIgnored();
    void idsKeepTheirWidth();
    void manyDevicesGetLabelsAsTheyShow();

private:
    void Fill(const QList<Device>& devices);
    CDevNameComboBox* m_combo = nullptr;
    QWidget* m_window = nullptr;
};

void TestDevNameComboBox::init()
{
    // The combo box is a child of the window, so deleting the window in cleanup() frees both, and
    // only the pointers need resetting.
    m_window = new QWidget;
    m_window->resize(400, 200);
    m_combo = new CDevNameComboBox(m_window);
    m_combo->setGeometry(10, 10, 250, 26);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestDevNameComboBox::cleanup()
{
    delete m_window;
    m_window = nullptr;
    m_combo = nullptr;
}

void TestDevNameComboBox::Fill(const QList<Device>& devices)
{
    // Clearing first lets a test fill the box twice without the ids of the first round counting as
    // duplicates.
    m_combo->ClearItems();
    for (const Device& d : devices)
        m_combo->AddDevItem(d.name, d.id, d.checked);
}

void TestDevNameComboBox::withoutDevices()
{
    m_combo->ClearItems();
    // Clearing leaves the text empty; in this test it is closing the popup that writes "None".
    QCOMPARE(m_combo->ShownText(), QString());
    m_combo->showPopup();
    QCOMPARE(RowTexts(*m_combo), QStringList{"All"});
    // With no devices "All" stays unticked, although no device is left out.
    QCOMPARE(RowStates(*m_combo), QList<bool>{false});
    m_combo->hidePopup();
    QCOMPARE(m_combo->ShownText(), QString("None"));
    QCOMPARE(m_combo->count(), 1);
    QVERIFY(m_combo->CheckedItems().empty());
}

void TestDevNameComboBox::summaryOfCheckedDevices()
{
    Fill({{"Door A", 3, true}, {"Door B", 5, false}, {"Monitor C", 9, true}});
    QCOMPARE(m_combo->ShownText(), QString("Door A;Monitor C"));
    // The combo box holds one entry, the summary, however many devices there are. The popup swaps
    // it for the rows, "All" plus three devices, and closing it brings the single entry back.
    QCOMPARE(m_combo->count(), 1);
    QCOMPARE(CheckedIds(*m_combo), (QList<qint64>{3, 9}));

    m_combo->showPopup();
    QCOMPARE(RowTexts(*m_combo), (QStringList{"All", "Door A", "Door B", "Monitor C"}));
    QCOMPARE(RowStates(*m_combo), (QList<bool>{false, true, false, true}));
    // The queued summary of the adds must not overwrite the open popup.
    QCoreApplication::processEvents();
    QCOMPARE(m_combo->ListWidget()->count(), 4);
    m_combo->hidePopup();
    QCOMPARE(m_combo->ShownText(), QString("Door A;Monitor C"));
}

void TestDevNameComboBox::allRowFollowsDevices()
{
    Fill({{"A", 1, false}, {"B", 2, false}, {"C", 3, false}});
    m_combo->showPopup();
    // Ticking "All" ticks every device. Unticking B in row 2 must then untick "All" but leave A
    // and C, and ticking B again completes the set, so "All" returns by itself.
    ClickRow(*m_combo, 0);
    QCOMPARE(RowStates(*m_combo), (QList<bool>{true, true, true, true}));
    // CheckedCount() follows the boxes at once, unlike CheckedItems(), which is still empty at
    // this point.
    QCOMPARE(m_combo->CheckedCount(), 3);
    ClickRow(*m_combo, 2);
    QCOMPARE(RowStates(*m_combo), (QList<bool>{false, true, false, true}));
    ClickRow(*m_combo, 2);
    QCOMPARE(RowStates(*m_combo), (QList<bool>{true, true, true, true}));
    // Toggling leaves the chosen list alone until the popup closes.
    QVERIFY(m_combo->CheckedItems().empty());
    m_combo->hidePopup();
    QCOMPARE(CheckedIds(*m_combo), (QList<qint64>{1, 2, 3}));
}

void TestDevNameComboBox::closingGivesAllOrNone()
{
    Fill({{"A", 1, true}, {"B", 2, false}});
    m_combo->showPopup();
    ClickRow(*m_combo, 2);
    m_combo->hidePopup();
    // A was ticked from the start and B by the click. A complete choice reads "All" instead of
    // "A;B", while the list still holds both ids.
    QCOMPARE(m_combo->ShownText(), QString("All"));
    QCOMPARE(CheckedIds(*m_combo), (QList<qint64>{1, 2}));

    m_combo->showPopup();
    QCOMPARE(RowStates(*m_combo), (QList<bool>{true, true, true}));
    // All three rows are ticked here, so this click clears every device.
    ClickRow(*m_combo, 0);
    m_combo->hidePopup();
    QCOMPARE(m_combo->ShownText(), QString("None"));
    QVERIFY(m_combo->CheckedItems().empty());
}

void TestDevNameComboBox::rowClickOutsideBoxToggles()
{
    Fill({{"A", 1, false}, {"B", 2, false}});
    m_combo->showPopup();
    CTypeLabel* label = m_combo->RowLabel(1);
    QVERIFY(label);
    // The click goes to the label, beside its check box, and must toggle the row just the same.
    // The right button toggles too, which takes the row back to unticked.
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QCOMPARE(RowStates(*m_combo), (QList<bool>{false, true, false}));
    QTest::mouseClick(label, Qt::RightButton, Qt::NoModifier, QPoint(30, 10));
    QCOMPARE(RowStates(*m_combo), (QList<bool>{false, false, false}));
    m_combo->hidePopup();
    QCOMPARE(m_combo->ShownText(), QString("None"));
}

void TestDevNameComboBox::choiceIsKeptPerDevice_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("clickRows");   // rows ticked in the popup (1 = first device)
    QTest::addColumn<QList<qint64>>("chosenIds");   // ids are 10 * row
    // Only this one device is chosen, yet its name equals the text for a full choice. The choice
    // must therefore come from the ids and not from the shown text.
    QTest::newRow("device named All") << QStringList{"All", "B"} << QList<int>{1} << QList<qint64>{10};
    QTest::newRow("device named None") << QStringList{"None", "B"} << QList<int>{} << QList<qint64>{};
    // Choosing "a" and "b" gives a text equal to the name of the first device, so splitting the
    // text could not tell them apart.
    QTest::newRow("names with ;") << QStringList{"a;b", "a", "b"} << QList<int>{2, 3} << QList<qint64>{20, 30};
    QTest::newRow("names with spaces") << QStringList{" lead", "trail ", "mid dle"} << QList<int>{1, 2}
                                       << QList<qint64>{10, 20};
    // Both doors have the same name; only the second, id 20, may be ticked.
    QTest::newRow("shared name") << QStringList{"Door", "Door", "Gate"} << QList<int>{2} << QList<qint64>{20};
}

void TestDevNameComboBox::choiceIsKeptPerDevice()
{
    QFETCH(QStringList, names);
    QFETCH(QList<int>, clickRows);
    QFETCH(QList<qint64>, chosenIds);
    QList<Device> devices;
    for (int i = 0; i < names.size(); ++i)
        devices.append({names[i], 10 * (i + 1), false});
    Fill(devices);
    m_combo->showPopup();
    for (int row : clickRows)
        ClickRow(*m_combo, row);
    m_combo->hidePopup();
    QCOMPARE(CheckedIds(*m_combo), chosenIds);

    // Reopened, the same rows are checked and the choice survives a close.
    m_combo->showPopup();
    // No data row ticks every device, so the "All" row is expected unticked each time.
    QList<bool> expected{false};
    for (int i = 1; i <= names.size(); ++i)
        expected << clickRows.contains(i);
    QCOMPARE(RowStates(*m_combo), expected);
    m_combo->hidePopup();
    QCOMPARE(CheckedIds(*m_combo), chosenIds);

    // Pre-checked the same way from the start (as the editor does), too.
    for (int i = 0; i < devices.size(); ++i)
        devices[i].checked = chosenIds.contains(devices[i].id);
    // Filling again drops the earlier choice, so the ticks seen from here on come from the checked
    // flags alone.
    Fill(devices);
    // Devices added as checked are in the chosen list at once, before any popup has opened.
    QCOMPARE(CheckedIds(*m_combo), chosenIds);
    m_combo->showPopup();
    QCOMPARE(RowStates(*m_combo), expected);
    m_combo->hidePopup();
    QCOMPARE(CheckedIds(*m_combo), chosenIds);
}

void TestDevNameComboBox::duplicateIdIsIgnored()
{
    Fill({{"First", 4, false}});
    // An id already present is ignored as a whole: neither the new name nor the tick is taken
    // over. The id -1 is refused as well, so the count stays 1.
    m_combo->AddDevItem("Renamed", 4, true);
    m_combo->AddDevItem("Not the All row", -1, true);
    QCOMPARE(m_combo->DeviceCount(), 1);
    QVERIFY(m_combo->CheckedItems().empty());
    QCOMPARE(m_combo->ShownText(), QString("None"));
    m_combo->showPopup();
    QCOMPARE(RowTexts(*m_combo), (QStringList{"All", "First"}));
    m_combo->hidePopup();
}

// Host device ids are 64 bits: two that share their low 32 bits are two devices.
void TestDevNameComboBox::idsKeepTheirWidth()
{
    // This is 4294967346, whose low 32 bits are 50. Cut to 32 bits it would count as a duplicate
    // of "Low" and be dropped.
    const qint64 high = (qint64(1) << 32) + 50;
    Fill({{"Low", 50, false}, {"High", high, true}});
    QCOMPARE(m_combo->DeviceCount(), 2);
    QCOMPARE(CheckedIds(*m_combo), QList<qint64>{high});
    m_combo->showPopup();
    QCOMPARE(RowTexts(*m_combo), (QStringList{"All", "Low", "High"}));
    ClickRow(*m_combo, 1);
    m_combo->hidePopup();
    // The order is that of adding, not of ticking: "High" was chosen first but comes second.
    QCOMPARE(CheckedIds(*m_combo), (QList<qint64>{50, high}));
    // Removing a device takes it out of the chosen list right away, without opening the popup.
    m_combo->RemoveDevItem(50);
    QCOMPARE(CheckedIds(*m_combo), QList<qint64>{high});
    QCOMPARE(m_combo->DeviceCount(), 1);
}

void TestDevNameComboBox::manyDevicesGetLabelsAsTheyShow()
{
    m_combo->ClearItems();
    const int n = 2000;
    for (int i = 1; i <= n; ++i)
        m_combo->AddDevItem(QString("Device %1").arg(i), i, i % 2 == 0);
    QCOMPARE(m_combo->CheckedCount(), n / 2);
    // The even numbers are checked, 1000 of 2000, and 1000 names need 999 separators.
    QCOMPARE(m_combo->ShownText().count(';'), n / 2 - 1);

    m_combo->showPopup();
    QListWidget* list = m_combo->ListWidget();
    QCOMPARE(list->count(), n + 1);
    // Labels are made for rows as they come into view, so row 1 has one at once and row 2000 only
    // after scrolling to the end.
    QVERIFY(m_combo->RowLabel(1));
    QVERIFY(!m_combo->RowLabel(n));   // not shown yet
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    CTypeLabel* last = m_combo->RowLabel(n);
    QVERIFY(last);
    QCOMPARE(last->GetText(), QString("Device %1").arg(n));
    QVERIFY(last->IsChecked());
    // Device 2000 is even and so was checked; this click unticks it. That leaves 999 devices, and
    // the last one chosen is 1998.
    ClickRow(*m_combo, n);
    m_combo->hidePopup();
    QCOMPARE(m_combo->CheckedCount(), n / 2 - 1);
    // Most of these rows never had a label, so the choice has to be kept apart from the labels.
    QCOMPARE(int(m_combo->CheckedItems().size()), n / 2 - 1);
    QCOMPARE(m_combo->CheckedItems().back().id, n - 2);

    m_combo->showPopup();
    // "All" must reach the rows without a label too, which brings the choice to all 2000.
    ClickRow(*m_combo, 0);
    m_combo->hidePopup();
    QCOMPARE(m_combo->ShownText(), QString("All"));
    QCOMPARE(int(m_combo->CheckedItems().size()), n);
}

QTEST_MAIN(TestDevNameComboBox)
#include "tst_devnamecombobox.moc"
