#include "zel/DMutex.h"
#include "zel/DPrintLog.h"

#include <QtTest>

class TestZel : public QObject
{
    Q_OBJECT
private slots:
    void mutexIsRecursive()
    {
        zel::DMutex mutex;
        zel::DMutexGuard outer(mutex);
        zel::DMutexGuard inner(mutex);   // would deadlock on a plain mutex
        QVERIFY(true);
    }

    void logFormatsAndKeepsLines()
    {
        zel::DPrintLog::instance()->ClearRecent();
        zel::DPrintLog::instance()->Log("BuildingManager", 12, "f", "", 4, "Delete Unit:%d", 7);
        zel::DPrintLog::instance()->Log("BuildingManager", 13, "f", "", 4, "name %s", "Zoë");
        QCOMPARE(zel::DPrintLog::instance()->RecentLines(), QStringList({"Delete Unit:7", QString::fromUtf8("name Zoë")}));
    }
};

QTEST_APPLESS_MAIN(TestZel)
#include "tst_zel.moc"
