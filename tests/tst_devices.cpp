/*
 * Checks the simulated device manager through the same interface the host offers: counted device
 * objects, events to observers, and the record of calls made. Tests change devices through Sim()
 * or Devices(); the events then reach a RecordingObserver on another thread. For that reason a
 * test that reads recorded events first waits with WaitIdle() and removes the observer, and only
 * then looks at its lists. The fixture is built anew for each test, so ids, calls and devices do
 * not carry over.
 */
#include "HostFixture.h"

#include "sim/DeviceControl.h"
#include "systemcommon/QSystem.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Its callbacks run on a host thread while the test thread watches. The lists are filled under the
// mutex, and the two values a test polls during a run are atomic. sleepMs and onEvent have no such
// protection and must be set before AddObserver().
class RecordingObserver : public CorvLogic::ICorvLogicObserver
{
public:
    // Both entry points share Record(); the flag keeps which of the two the host used, so a test
    // can tell state events from logic events.
    int OnLogicEvent(CorvLogicEvent* event) override { return Record(event, false); }
    int OnDeviceStateEvent(CorvLogicEvent* event) override { return Record(event, true); }

    int Record(CorvLogicEvent* event, bool state)
    {
        inside = true;
        // The pause comes before the lock and while inside is true, which gives the test time to
        // catch a callback halfway.
        if (sleepMs)
            std::this_thread::sleep_for(std::chrono::milliseconds(sleepMs));
        {
            std::lock_guard<std::mutex> lock(mutex);
            codes.push_back(event->code);
            viaState.push_back(state);
            threads.push_back(std::this_thread::get_id());
        }
        // Counted before inside is cleared, so whoever sees the callback finished also sees it
        // counted.
        ++calls;
        inside = false;
        // Runs last and with the mutex released, so the function may call back into the manager,
        // even to remove this observer.
        if (onEvent)
            onEvent();
        return 0;
    }

    std::mutex mutex;
    std::vector<int> codes;
    std::vector<bool> viaState;
    std::vector<std::thread::id> threads;
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    int sleepMs = 0;
    std::function<void()> onEvent;
};

CorvLogic::IDeviceManager* Devices()
{
    return CorvLogic::HostDeviceManager();
}

HostSim::DeviceControl* Sim()
{
    return HostSim::DeviceControl::Instance();
}

} // namespace

class TestDevices : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    void init() { host.reset(new HostFixture(0)); }
    void cleanup() { host.reset(); }

    void hostManagerIsTheSimulation()
    {
        CorvLogic::IDeviceManager* simulated = CorvLogic::SimDeviceManager::Instance();
        // The other tests change devices through Sim() and read them back through Devices(), so
        // the host manager has to be the simulated one.
        QCOMPARE(CorvLogic::HostDeviceManager(), simulated);
    }

    void deviceObjectsAreCountedAndTyped()
    {
        const int64_t kdu = host->AddDoorStation("Gate", "10.0.0.1", EM_KDU_SUBTYPE_VILLA);
        const int64_t kru = host->AddIndoorMonitor("Flat", "10.0.0.2", false);
        // An unknown id yields null and takes no reference, so there is nothing to release.
        QVERIFY(!Devices()->GetDevice(999));
        QCOMPARE(host->LiveDeviceReferences(), 0);

        CorvLogic::IDevice* a = Devices()->GetDevice(kdu);
        CorvLogic::IDevice* b = Devices()->GetDevice(kdu);
        CorvLogic::IDevice* c = Devices()->GetDevice(kru);
        QVERIFY(a && b && c);
        // Every successful GetDevice() adds a reference, even for a device already held: two for
        // the door station and one for the monitor make 3. Each pointer therefore needs its own
        // Release() below.
        QCOMPARE(host->LiveDeviceReferences(), 3);
        QCOMPARE(Sim()->LiveReferences(kdu), 2);
        auto* kduObject = dynamic_cast<CorvLogic::IDeviceKDU*>(a);
        QVERIFY(kduObject);
        QCOMPARE(kduObject->GetSubType(), int(EM_KDU_SUBTYPE_VILLA));
        QVERIFY(!dynamic_cast<CorvLogic::IDeviceKDU*>(c));   // only door stations
        QCOMPARE(a->GetType(), int(EM_DEVICE_TYPE_KDU));
        QCOMPARE(a->GetName(), std::string("Gate"));
        QVERIFY(a->IsOnline());
        QVERIFY(a->GetLoginHandle() > 0);
        QVERIFY(!c->IsOnline());
        a->Release();
        b->Release();
        c->Release();
        QCOMPARE(host->LiveDeviceReferences(), 0);

        tagDeviceInfo info;
        QCOMPARE(Devices()->GetDeviceInfo(kru, info), 0);
        QCOMPARE(info.ip, std::string("10.0.0.2"));
        // Zero means success here, so an unknown id has to give something else; GetDeviceType()
        // answers -1 instead.
        QVERIFY(Devices()->GetDeviceInfo(999, info) != 0);
        QCOMPARE(Devices()->GetDeviceType(kru), int(EM_DEVICE_TYPE_KRU));
        QCOMPARE(Devices()->GetDeviceType(999), -1);
    }

    void eventsComeFromAHostThreadInOrder()
    {
        RecordingObserver observer;
        QVERIFY(Devices()->AddObserver(&observer));
        const int64_t id = host->AddDoorStation("d", "10.0.0.3");
        Sim()->SetOnline(id, false);
        Sim()->ModifyDevice(id, "renamed", "10.0.0.4", 8001);
        Sim()->RemoveDevice(id);
        // Events still queued would be lost to an observer that is removed, so the queue is
        // drained first.
        Sim()->WaitIdle();
        QVERIFY(Devices()->RemoveObserver(&observer));
        // Going offline gives 1041 through the state callback, the rename 1021 and the removal
        // 1020. Adding the station gives no event, although the observer was already registered.
        QCOMPARE(observer.codes, (std::vector<int>{1041, 1021, 1020}));
        QCOMPARE(observer.viaState, (std::vector<bool>{true, false, false}));
        for (const auto& t : observer.threads)
            QVERIFY(t != std::this_thread::get_id());

        // The deleted device still describes itself; it is gone otherwise.
        tagDeviceInfo info;
        QCOMPARE(Devices()->GetDeviceInfo(id, info), 0);
        QCOMPARE(info.name, std::string("renamed"));
        QVERIFY(!Devices()->GetDevice(id));
        QVERIFY(!Devices()->IsOnline(id));
    }

    void removeObserverWaitsForTheRunningCallback()
    {
        RecordingObserver observer;
        observer.sleepMs = 150;
        Devices()->AddObserver(&observer);
        const int64_t id = host->AddDoorStation("d", "10.0.0.3");
        Sim()->SetOnline(id, false);
        QTRY_VERIFY(observer.inside);
        // The callback is still in its 150 ms pause. RemoveObserver() has to block until it ends;
        // returning early would leave inside true, and the callback could then touch an observer
        // already gone from the stack.
        QVERIFY(Devices()->RemoveObserver(&observer));
        QVERIFY(!observer.inside);
        QCOMPARE(observer.calls.load(), 1);
    }

    void noCallbackAfterRemoveObserverUnderLoad()
    {
        RecordingObserver observer;
        Devices()->AddObserver(&observer);
        const int64_t id = host->AddDoorStation("d", "10.0.0.3");
        std::atomic<bool> stop{false};
        std::thread raiser([&] {
            // Starts with false because the station is online when added, so every turn of the
            // loop is a real change of state.
            bool online = false;
            while (!stop) {
                Sim()->SetOnline(id, online);
                online = !online;
            }
        });
        // Enough callbacks to be sure that events are streaming when the observer is removed.
        QTRY_VERIFY(observer.calls > 50);
        QVERIFY(Devices()->RemoveObserver(&observer));
        const int after = observer.calls;
        // The raiser keeps going during this wait, so a callback delivered after the removal would
        // show up as a higher count.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
        raiser.join();
        Sim()->WaitIdle();
        QCOMPARE(observer.calls.load(), after);
    }

    void observerMayRemoveItselfInItsCallback()
    {
        RecordingObserver observer;
        // This runs on the thread that delivers the events. Waiting there for the running callback
        // to end would wait for itself, so removal from inside must not block. The second state
        // change then finds no observer, and the count stays 1.
        observer.onEvent = [&] { Devices()->RemoveObserver(&observer); };
        Devices()->AddObserver(&observer);
        const int64_t id = host->AddDoorStation("d", "10.0.0.3");
        Sim()->SetOnline(id, false);
        Sim()->SetOnline(id, true);
        Sim()->WaitIdle();
        QCOMPARE(observer.calls.load(), 1);
    }

    void modifyDeviceIsRecordedAndAnnounced_data()
    {
        QTest::addColumn<int>("result");
        QTest::newRow("accepted") << 0;
        QTest::newRow("refused") << 5;
    }
    void modifyDeviceIsRecordedAndAnnounced()
    {
        QFETCH(int, result);
        RecordingObserver observer;
        Devices()->AddObserver(&observer);
        const int64_t id = host->AddIndoorMonitor("old", "10.0.0.5");
        Sim()->SetModifyResult(result);
        QCOMPARE(Devices()->ModifyDevice(id, "new", "10.0.0.5", 8000, "admin", "secret", 1, 0), result);
        Sim()->WaitIdle();
        Devices()->RemoveObserver(&observer);
        // A refused change is announced just like an accepted one, so the event alone does not
        // prove success; the name read back does.
        QCOMPARE(observer.codes, std::vector<int>{1021});
        tagDeviceInfo info;
        Devices()->GetDeviceInfo(id, info);
        QCOMPARE(info.name, std::string(result == 0 ? "new" : "old"));
        const auto calls = Sim()->Calls();
        // Adding the monitor and setting the result leave no record; only the manager call does.
        // flag1 is its seventh argument, the 1 above.
        QCOMPARE(int(calls.size()), 1);
        QCOMPARE(calls[0].op, std::string("ModifyDevice"));
        QCOMPARE(calls[0].flag1, 1);
    }

    void callsKeepTheLastOnes()
    {
        QCOMPARE(Sim()->RecordLimit(), size_t(100000));
        const int64_t id = host->AddIndoorMonitor("old", "10.0.0.5");
        // With room for one record the second call pushes out the first, so the oldest goes and
        // the newest stays.
        Sim()->SetRecordLimit(1);
        Devices()->ModifyDevice(id, "first", "10.0.0.5", 8000, "admin", "secret", 0, 0);
        Devices()->ModifyDevice(id, "second", "10.0.0.5", 8000, "admin", "secret", 0, 0);
        const auto calls = Sim()->Calls();
        QCOMPARE(int(calls.size()), 1);
        QCOMPARE(calls[0].name, std::string("second"));
    }

    void addDeviceFollowsAutoLogin_data()
    {
        QTest::addColumn<int>("autoLogin");
        QTest::newRow("on") << 1;
        QTest::newRow("off") << 0;
    }
    void addDeviceFollowsAutoLogin()
    {
        QFETCH(int, autoLogin);
        QSystem::GetInstance()->deviceAutoLogin = autoLogin;
        const int id = Devices()->AddDevice(1, "imported", "10.0.0.9", 8000, "admin", "pw", 3, 4);
        QVERIFY(id > 0);
        // The online state is settled when AddDevice() returns; no waiting is needed.
        QCOMPARE(Devices()->IsOnline(id), autoLogin != 0);
        // The same address and port are refused even under another name. The refused call is
        // recorded too: the last record has its flag2 of 0, the first one the 4 passed above.
        QCOMPARE(Devices()->AddDevice(1, "again", "10.0.0.9", 8000, "admin", "pw", 0, 0), -1);
        QCOMPARE(Sim()->Calls().back().flag2, 0);
        QCOMPARE(Sim()->Calls().front().flag2, 4);
    }
};

// No widgets are used, so a core application is enough; the retrying checks still get their event
// loop.
QTEST_GUILESS_MAIN(TestDevices)
#include "tst_devices.moc"
