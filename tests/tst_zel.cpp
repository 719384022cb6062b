#include "zel/DMutex.h"
#include "zel/DPrintLog.h"

#include <QtTest>

#include <thread>

class TestZel : public QObject
{
    Q_OBJECT
private slots:
    void mutexIsRecursive()
    {
        zel::DMutex mutex;
        auto otherThreadGets = [&mutex] {
            bool got = false;
            std::thread other([&] {
                got = mutex.TryLock();
                if (got)
                    mutex.Unlock();
            });
            other.join();
            return got;
        };
        {
            zel::DMutexGuard outer(mutex);
            QVERIFY(mutex.TryLock());   // the same thread takes it again
            mutex.Unlock();
            {
                zel::DMutexGuard inner(mutex);
                QVERIFY(!otherThreadGets());
            }
            QVERIFY(!otherThreadGets());   // still held once
        }
        QVERIFY(otherThreadGets());
    }

    void logFormatsAndKeepsLines()
    {
        zel::DPrintLog::instance()->ClearRecent();
        zel::DPrintLog::instance()->Log("BuildingManager", 12, "f", "", 4, "Delete Unit:%d", 7);
        zel::DPrintLog::instance()->Log("BuildingManager", 13, "f", "", 4, "name %s", "Zoë");
        QCOMPARE(zel::DPrintLog::instance()->RecentLines(), QStringList({"Delete Unit:7", QString::fromUtf8("name Zoë")}));
    }

    void traceLinesOnlyBelowALoweredThreshold()
    {
        zel::DPrintLog* log = zel::DPrintLog::instance();
        log->ClearRecent();
        QCOMPARE(log->Threshold(), int(zel::DLOG_LEVEL_DEBUG));
        log->Log("UI\\CBuildingCombox", 1, "f", "", zel::DLOG_LEVEL_TRACE, "event:%d", 5);
        log->Log("BuildingManager", 2, "f", "", zel::DLOG_LEVEL_NORMAL, "kept");
        QCOMPARE(log->RecentLines(), QStringList({"kept"}));
        log->SetThreshold(zel::DLOG_LEVEL_TRACE);
        log->Log("UI\\CBuildingCombox", 3, "f", "", zel::DLOG_LEVEL_TRACE, "event:%d", 6);
        log->SetThreshold(zel::DLOG_LEVEL_DEBUG);
        QCOMPARE(log->RecentLines(), QStringList({"kept", "event:6"}));
    }
};

QTEST_APPLESS_MAIN(TestZel)
#include "tst_zel.moc"
