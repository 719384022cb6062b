// An imported entry whose device the host refuses to add leaves the dial
// register at the refusal: a later import whose device the host does add at
// that address is reported with its own row, not the refused one's.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialTestUtil.h"
#include "FileDialogScript.h"
#include "NumberPlanTest.h"
#include "WorkbookFiles.h"

#include "sim/DeviceControl.h"
#include "sim/DialRegisterControl.h"
#include "sim/ResultBoxControl.h"

#include <QTest>

using namespace DialTestUtil;
using CorvModel::VIDevNumInfo;

namespace {

const char* const kAddress = "10.0.0.12";

// A Quillor row of one indoor monitor at kAddress.
QStringList MonitorRow(const QString& name, const QString& number)
{
    return {QString::fromLatin1(kAddress), "8000", name, "KRU", number, "Unregistered", "Offline", "admin", "pw"};
}

QStringList StoredNames()
{
    QStringList names;
    for (const VIDevNumInfo& r : Stored())
        names << QString::fromStdString(r.name) + ' ' + QString::fromStdString(r.sipNumber);
    return names;
}

} // namespace

class TestImportRefusedPool : public NumberPlanTest
{
    Q_OBJECT

    // Imports one monitor row as Quillor through the page; the result box
    // it shows is answered by the script.
    bool ImportMonitor(const QString& file, const QString& name, const QString& number)
    {
        const QString plan = Path(file);
        if (!WorkbookFiles::WriteQuillor(plan, "Y", "Y", {MonitorRow(name, number)}))
            return false;
        FileDialogScript dialogs;
        dialogs.AnswerOpen(plan);
        return ChooseImport(m_fx->Page(), "btnImportFile");
    }

private slots:
    void refusedEntryLeavesThePool_data();
    void refusedEntryLeavesThePool();
};

void TestImportRefusedPool::refusedEntryLeavesThePool_data()
{
    QTest::addColumn<bool>("addressKnown");   // else every add is refused while the first import runs
    QTest::newRow("the host has the address without a number") << true;
    QTest::newRow("the host refuses every add") << false;
}

void TestImportRefusedPool::refusedEntryLeavesThePool()
{
    QFETCH(bool, addressKnown);
    DialPageFixture& fx = MakeSite();
    const int64_t known = addressKnown ? fx.Host().AddIndoorMonitor("Known", kAddress) : -1;
    HostFixture::Devices()->SetAddDeviceRefused(!addressKnown);
    QVERIFY(ImportMonitor("old.xlsx", "Old Name", "1#1#102#0"));
    QVERIFY(HostFixture::WaitHostIdle());
    QCOMPARE(HostFixture::ResultBoxes()->Calls().size(), 1);
    QCOMPARE(HostFixture::ResultBoxes()->Calls().first().tipText,
             QString("Not added by the host: Old Name (10.0.0.12)\r\nTotal Import Device Number:0"));
    QCOMPARE(int(HostFixture::DialRegister()->PendingCount()), 0);

    if (known > 0)
        QVERIFY(HostFixture::Devices()->RemoveDevice(known));
    HostFixture::Devices()->SetAddDeviceRefused(false);
    QVERIFY(HostFixture::WaitHostIdle());
    QVERIFY(ImportMonitor("new.xlsx", "New Name", "1#1#105#0"));
    QVERIFY(HostFixture::WaitHostIdle());

    QTRY_COMPARE(fx.Page()->NumberCount(), 1);
    QCOMPARE(StoredNames(), QStringList{"New Name 1#1#105#0"});
    QCOMPARE(fx.Numbers().Column(VIntercomConfigUI::DialColName), QStringList{"New Name"});
    QCOMPARE(fx.Numbers().Column(VIntercomConfigUI::DialColNumber), QStringList{"1#1#105#0"});
    QCOMPARE(BoxTexts(), QStringList{"It's successful to import videointercom config."});
    QCOMPARE(int(HostFixture::DialRegister()->PendingCount()), 0);
    QVERIFY(!fx.Page()->IsImporting());
    QVERIFY(fx.RowsInStep());
}

QTEST_MAIN(TestImportRefusedPool)
#include "tst_importrefusedpool.moc"
