/*
 * Exercises the SIP side of the video intercom core through its own calls and then reads back what
 * the simulators behind it recorded. Two other areas share the program: the import pool, which
 * turns added devices into announced records, and a few string and address helpers. Core
 * notifications arrive on a simulator thread and the import records are announced from a thread
 * other than the test's, so the tests wait for idle before they compare results. The expected call
 * counts are exact, so each test relies on the fixture created just before it to begin with empty
 * records.
 */
#include "HostFixture.h"

#include "corvmodel/VideoTalkDataManager.h"
#include "sim/DialRegisterControl.h"
#include "sim/SipControl.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/QCommon.h"
#include "systemcommon/QSystem.h"
#include "videointercom/CVideoIntercomServerCore.h"
#include "zel/DNetUtil.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>

using namespace ZrSdk;
using CorvModel::VIDevNumInfo;

namespace {

CVideoIntercomServerCore* Core()
{
    return CVideoIntercomServerCore::Instance(0);
}

HostSim::SipControl* Sim()
{
    return HostSim::SipControl::Instance();
}

HostSim::DialRegisterControl* RegisterSim()
{
    return HostSim::DialRegisterControl::Instance();
}

// What the callback saw, written on the notifying thread and read by the test. The four vectors
// run in parallel: index i in each belongs to the same notification. Tests read them without the
// lock, which works because they do so only after delVICallCallBack has returned. sleepMs is a
// plain int, so a test sets it before it triggers the notification that will read it.
struct SipInbox
{
    std::mutex mutex;
    std::vector<int> kinds;
    std::vector<int64_t> devIds;
    std::vector<int> registered;
    std::vector<std::thread::id> threads;
    std::atomic<int> calls{0};
    // True while the callback body runs, so a test can tell whether removal returned in the middle
    // of a call.
    std::atomic<bool> inside{false};
    int sleepMs = 0;
};

// Records one notification of any kind. Kinds other than 0 carry nothing it decodes, so they store
// -1 for both device and flag, which keeps the vectors aligned: kind 1 adds the entries 1, -1, -1.
void OnNotify(const tagServerCallBackNotifyParam& param, void* user)
{
    auto* inbox = static_cast<SipInbox*>(user);
    inbox->inside = true;
    // Sleeping before anything is recorded holds the callback open, giving the test time to remove
    // it mid-call.
    if (inbox->sleepMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(inbox->sleepMs));
    int64_t devId = -1;
    int registered = -1;
    if (param.kind == 0 && param.data) {
        // Read the way the pages do: the number at 0, the flag at byte 64.
        const std::string number = *static_cast<const std::string*>(param.data);
        // The offset counts from the start of the std::string object, not from its text, so the
        // sender's structure must begin with that string and reach at least 65 bytes.
        registered = static_cast<const unsigned char*>(param.data)[64];
        // Calls back into the core from inside its own notification, so the lookup has to work on
        // the notifying thread. For a number nobody holds, devId is expected to remain -1.
        Core()->GetDevIdForNum(number, devId);
    }
    {
        std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->kinds.push_back(param.kind);
        inbox->devIds.push_back(devId);
        inbox->registered.push_back(registered);
        inbox->threads.push_back(std::this_thread::get_id());
    }
    // Counted after the entries are stored and the lock is released, so a reader that sees the new
    // count can expect the entries to be there.
    ++inbox->calls;
    inbox->inside = false;
}

// Callers keep the result in a named variable because OperateOneSipDev writes into it: a query
// gets its type filled in. Leaving type at EM_SIPDEV_NONE makes such a change visible.
tagSIP_NUMADNDEV_INFO Request(int operate, const std::string& number, int64_t devId, int type = EM_SIPDEV_NONE)
{
    tagSIP_NUMADNDEV_INFO info;
    info.operate = operate;
    info.number = number;
    info.devId = devId;
    info.type = type;
    return info;
}

// Being a QObject gives it a thread of its own, which is what lets Qt queue a signal from another
// thread over to the test thread. The slot is connected by member pointer, so no Q_OBJECT is
// needed.
class TableReceiver : public QObject
{
public:
    // Called once for each announced chunk, so records accumulate, while onGuiThread reflects the
    // latest delivery only.
    void OnRecords(const std::vector<VIDevNumInfo>& records)
    {
        received.insert(received.end(), records.begin(), records.end());
        onGuiThread = QThread::currentThread() == thread();
    }
    std::vector<VIDevNumInfo> received;
    bool onGuiThread = false;
};

} // namespace

class TestSip : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;

private slots:
    // Qt Test calls init and cleanup around every test function and around every data row, so rows
    // do not share a fixture.
    void init() { host.reset(new HostFixture(0)); }
    void cleanup() { host.reset(); }

    // Numbers and devices pair one to one. Adding 1#1#101 to b fails because a holds the number,
    // and adding 1#1#102 to a fails because a already has one; the two refusals return different
    // codes.
    void numbers()
    {
        const int64_t a = host->AddIndoorMonitor("a", "10.0.0.1");
        const int64_t b = host->AddIndoorMonitor("b", "10.0.0.2");
        auto add = Request(EM_SIPNUM_ADD, "1#1#101", a, EM_SIPDEV_KRU);
        QCOMPARE(Core()->OperateOneSipDev(add), int(EM_SIPRETURN_ADDED));
        auto same = Request(EM_SIPNUM_ADD, "1#1#101", b, EM_SIPDEV_KRU);
        QCOMPARE(Core()->OperateOneSipDev(same), int(EM_SIPRETURN_NUMBER_EXISTS));
        auto second = Request(EM_SIPNUM_ADD, "1#1#102", a, EM_SIPDEV_KRU);
        QCOMPARE(Core()->OperateOneSipDev(second), int(EM_SIPRETURN_DEVICE_NUMBERED));
        // A query goes by number alone, hence device 0, and reports the stored type through the
        // request itself.
        auto query = Request(EM_SIPNUM_QUERY, "1#1#101", 0);
        QCOMPARE(Core()->OperateOneSipDev(query), 0);
        QCOMPARE(query.type, int(EM_SIPDEV_KRU));
        auto unknown = Request(EM_SIPNUM_QUERY, "9#9#999", 0);
        QVERIFY(Core()->OperateOneSipDev(unknown) != 0);
        QCOMPARE(unknown.type, int(EM_SIPDEV_NONE));

        int64_t devId = -1;
        QVERIFY(Core()->GetDevIdForNum("1#1#101", devId));
        QCOMPARE(devId, a);
        std::string number;
        QVERIFY(Core()->GetNumForDevId(a, number));
        QCOMPARE(number, std::string("1#1#101"));
        // The delete names device a, and afterwards the lookup must fail in both directions.
        auto del = Request(EM_SIPNUM_DELETE, "", a);
        Core()->OperateOneSipDev(del);
        QVERIFY(!Core()->GetDevIdForNum("1#1#101", devId));
        QVERIFY(!Core()->GetNumForDevId(a, number));
        // Refused and failed calls are recorded too: three adds, two queries and one delete make
        // six.
        QCOMPARE(int(Sim()->SipDevCalls().size()), 6);
    }

    // Three notifications are expected, in the order they were caused: a known number, a number
    // without a device, and another kind. SetRegistered on an unknown number returns false and
    // must add none.
    void registrationNotifiesFromTheCoreThread()
    {
        const int64_t a = host->AddDoorStation("a", "10.0.0.1");
        host->NumberDevice(a, "1#1#8001", EM_SIPDEV_KDU);
        SipInbox inbox;
        QCOMPARE(Core()->setVICallCallBack(&OnNotify, &inbox), 0);
        QVERIFY(Sim()->SetRegistered("1#1#8001", true));
        Sim()->Notify("7#7#7", true);      // a number nobody holds
        Sim()->NotifyKind(1);
        // Delivery happens on another thread, so without this wait the callback could be removed
        // before all three have arrived.
        QVERIFY(Sim()->WaitIdle());
        QVERIFY(!Sim()->SetRegistered("unknown", true));
        QCOMPARE(Core()->delVICallCallBack(&inbox), 0);
        QCOMPARE(inbox.kinds, (std::vector<int>{0, 0, 1}));
        QCOMPARE(inbox.devIds, (std::vector<int64_t>{a, -1, -1}));
        QCOMPARE(inbox.registered[0], 1);
        for (const auto& t : inbox.threads)
            QCOMPARE(t, Sim()->ThreadId());
        QVERIFY(Sim()->ThreadId() != std::this_thread::get_id());
    }

    // Checks two promises of delVICallCallBack: it returns only once a running callback has
    // finished, and no callback starts after it has returned, even while changes keep coming.
    void delCallbackWaitsAndNothingRunsAfterwards()
    {
        const int64_t a = host->AddDoorStation("a", "10.0.0.1");
        host->NumberDevice(a, "1#1#8001", EM_SIPDEV_KDU);
        SipInbox inbox;
        Core()->setVICallCallBack(&OnNotify, &inbox);
        inbox.sleepMs = 100;
        Sim()->SetRegistered("1#1#8001", true);
        // Waits until the callback is inside its 100 ms sleep, so that the removal below really
        // overlaps a running call.
        QTRY_VERIFY(inbox.inside);
        Core()->delVICallCallBack(&inbox);
        QVERIFY(!inbox.inside);
        QCOMPARE(inbox.calls.load(), 1);

        inbox.sleepMs = 0;
        Core()->setVICallCallBack(&OnNotify, &inbox);
        std::atomic<bool> stop{false};
        // Starts with false because the number was left registered above, so each call is a real
        // change of state.
        std::thread flipper([&] {
            bool on = false;
            while (!stop) {
                Sim()->SetRegistered("1#1#8001", on);
                on = !on;
                std::this_thread::yield();
            }
        });
        QTRY_VERIFY(inbox.calls > 50);
        Core()->delVICallCallBack(&inbox);
        const int after = inbox.calls;
        // The flipper is still running during this pause, so a callback that outlived its removal
        // would raise the count.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
        flipper.join();
        // Changes may have piled up faster than they were delivered. The count is compared again
        // once that backlog is through, as late deliveries must not reach the inbox either.
        QVERIFY(Sim()->WaitIdle(10000));
        QCOMPARE(inbox.calls.load(), after);
    }

    // Takes one rule through add, modify and delete, then loads one from the store. A rule links
    // buildings to target keys: a management station's key is its SIP number, a client's key comes
    // from GetKmuAndCvn.
    void priorityRulesAndCallTargets()
    {
        const int64_t kmu = host->AddManagementStation("Guard", "10.0.0.9");
        host->NumberDevice(kmu, "888888101", EM_SIPDEV_KMU);
        std::map<std::string, int64_t> kmus;
        std::map<int64_t, std::string> clients;
        QVERIFY(Core()->GetKmuAndCvn(kmus, clients));
        QCOMPARE(kmus, (std::map<std::string, int64_t>{{"888888101", kmu}}));
        // Must hold before clients[1] is used below, since operator[] would otherwise insert an
        // empty key without complaint.
        QCOMPARE(int(clients.count(1)), 1);

        tagOPERATE_KMU_RULE_INFO rule;
        rule.name = "Night";
        rule.operate = EM_KMU_RULE_ADD;
        rule.buildings = {"1"};
        rule.targetKeys = {"888888101", clients[1]};
        Core()->OperateKmuRule(rule);
        QVERIFY(Core()->GetPriorityEnable("1"));
        QVERIFY(!Core()->GetPriorityEnable("2"));
        QVERIFY(Core()->GetPriorityEnableForDevID(kmu));

        // The old name finds the rule and the new contents replace the old ones entirely. Building
        // 1 loses its priority, 2 gains it, and the station, no longer a target, loses its own.
        rule.oldName = "Night";
        rule.name = "Day";
        rule.operate = EM_KMU_RULE_MODIFY;
        rule.buildings = {"2"};
        rule.targetKeys = {clients[1]};
        Core()->OperateKmuRule(rule);
        QVERIFY(!Core()->GetPriorityEnable("1"));
        QVERIFY(Core()->GetPriorityEnable("2"));
        QVERIFY(!Core()->GetPriorityEnableForDevID(kmu));

        tagOPERATE_KMU_RULE_INFO del;
        del.name = "Day";
        del.operate = EM_KMU_RULE_DELETE;
        Core()->OperateKmuRule(del);
        QVERIFY(!Core()->GetPriorityEnable("2"));
        QCOMPARE(int(Sim()->KmuRuleCalls().size()), 3);
        QCOMPARE(Sim()->KmuRuleCalls()[1].oldName, std::string("Night"));

        // Stored rules reach the core at start-up, targets as keys.
        CorvModel::VIPriorityRuleInfo stored;
        stored.name = "Stored";
        stored.buildings = {"3"};
        // The store keeps targets as ids and the core wants keys: the station's id becomes
        // 888888101 and -2 becomes the key of client 1.
        stored.targets = {kmu, -2};
        CorvModel::VideoTalkDataManager::GetInstance()->WritePriorityRule(stored);
        Sim()->LoadFromStore();
        QVERIFY(Core()->GetPriorityEnable("3"));
        QCOMPARE(Sim()->Rules()[0].targetKeys, (std::vector<std::string>{"888888101", clients[1]}));
    }

    // The test adds no device 5 first, so the record must not depend on the device being known.
    void deviceStatusIsRecorded()
    {
        Core()->DeviceStatusChanged(5, "10.0.0.5", 8000, EM_SIPDEV_KRU, true);
        QCOMPARE(int(Sim()->StatusCalls().size()), 1);
        QCOMPARE(Sim()->StatusCalls()[0].ip, std::string("10.0.0.5"));
        QVERIFY(Sim()->StatusCalls()[0].online);
    }

    // The chunks column lists the expected size of each report. Three entries with a chunk size of
    // 2 give 2 and 1; with size 5 and one entry filtered out, a single report of 2 remains.
    void importPoolIsAnnouncedInChunks_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("skipSecond");
        QTest::addColumn<int>("autoLogin");
        QTest::addColumn<QList<int>>("chunks");
        QTest::newRow("one by one") << 1 << false << 1 << QList<int>{1, 1, 1};
        QTest::newRow("two at once") << 2 << false << 1 << QList<int>{2, 1};
        QTest::newRow("second never reported") << 5 << true << 1 << QList<int>{2};
        QTest::newRow("auto login off") << 1 << false << 0 << QList<int>{};
    }
    void importPoolIsAnnouncedInChunks()
    {
        QFETCH(int, chunk);
        QFETCH(bool, skipSecond);
        QFETCH(int, autoLogin);
        QFETCH(QList<int>, chunks);
        QSystem::GetInstance()->deviceAutoLogin = autoLogin;
        auto* reg = DialRegisterSipManager::GetInstance();
        RegisterSim()->SetChunkSize(chunk);
        RegisterSim()->SetReportDelayMs(0);
        // Reports wait for Flush, so the chunk sizes depend on the configured size and not on how
        // fast devices are added.
        RegisterSim()->SetAutoReport(false);
        if (skipSecond)
            RegisterSim()->SetReportFilter([](const VIDevNumInfo& r) { return r.ip != "10.0.1.2"; });
        TableReceiver receiver;
        connect(reg, &DialRegisterSipManager::sgnNotifyInsertDialTable, &receiver, &TableReceiver::OnRecords);
        std::vector<std::thread::id> emitters;
        std::mutex emittersMutex;
        // A direct connection runs in the emitting thread, so it captures that thread's id,
        // whereas the connection above is delivered on the receiver's thread. The mutex is there
        // because the list is filled from outside the test thread.
        connect(reg, &DialRegisterSipManager::sgnNotifyInsertDialTable, &receiver,
                [&](const std::vector<VIDevNumInfo>&) {
                    std::lock_guard<std::mutex> lock(emittersMutex);
                    emitters.push_back(std::this_thread::get_id());
                },
                Qt::DirectConnection);

        std::vector<VIDevNumInfo> pool(3);
        const int kinds[] = {EM_SIPDEV_KRU, EM_SIPDEV_KDU, EM_SIPDEV_KMU};
        for (int i = 0; i < 3; ++i) {
            pool[i].ip = "10.0.1." + std::to_string(i + 1);
            pool[i].port = 8000;
            pool[i].name = "dev" + std::to_string(i);
            pool[i].sipNumber = i == 2 ? "888888103" : "1#1#10" + std::to_string(i);
            pool[i].devType = kinds[i];
        }
        reg->SetDialDevNumInfo(pool);
        auto* devices = CorvLogic::HostDeviceManager();
        for (const auto& entry : pool)
            devices->AddDevice(1, entry.name, entry.ip, entry.port, "admin", "pw", 0, 0);
        QVERIFY(RegisterSim()->WaitIdle());
        QVERIFY(RegisterSim()->Reports().empty());   // held back until the flush
        RegisterSim()->Flush();
        QVERIFY(RegisterSim()->WaitIdle());

        const auto reports = RegisterSim()->Reports();
        QList<int> sizes;
        for (const auto& r : reports)
            sizes << int(r.size());
        QCOMPARE(sizes, chunks);
        int total = 0;
        for (int n : chunks)
            total += n;
        // Queued signals are delivered only when the test thread processes events, so the receiver
        // is read after this.
        QVERIFY(HostFixture::WaitHostIdle());
        QCOMPARE(int(receiver.received.size()), total);
        // With auto login off nothing is received, and front() on an empty vector would be
        // undefined.
        if (total) {
            QVERIFY(receiver.onGuiThread);
            for (const auto& t : emitters)
                QVERIFY(t != std::this_thread::get_id());
            const auto& first = receiver.received.front();
            // The pool entries carried no device id, so this one was filled in on the way to the
            // announcement.
            QCOMPARE(first.devId, HostSim::DeviceControl::Instance()->FindByAddress("10.0.1.1", 8000));
            QCOMPARE(devices->GetDeviceType(first.devId), int(EM_DEVICE_TYPE_KRU));
            int64_t devId = -1;
            QVERIFY(Core()->GetDevIdForNum(first.sipNumber, devId));
            QCOMPARE(devId, first.devId);
        }
        // What was announced is in the store.
        QCOMPARE(int(reg->LoadDB().size()), total);
        // An entry that was filtered out of the reports must not stay pending either; only with
        // auto login off do all three remain.
        QCOMPARE(int(RegisterSim()->PendingCount()), autoLogin ? 0 : 3);
    }

    // Leaves auto reporting at its default and never calls Flush, so the report has to come by
    // itself.
    void importPoolIsAnnouncedWithoutAsking()
    {
        auto* reg = DialRegisterSipManager::GetInstance();
        RegisterSim()->SetReportDelayMs(0);
        std::vector<VIDevNumInfo> pool(2);
        pool[0].ip = "10.0.2.1";
        pool[1].ip = "10.0.2.2";
        pool[0].sipNumber = "1#1#101";
        pool[1].sipNumber = "1#1#102";
        pool[0].devType = pool[1].devType = EM_SIPDEV_KRU;
        pool[1].importRejected = true;   // never added, never reported
        reg->SetDialDevNumInfo(pool);
        for (const auto& entry : pool)
            CorvLogic::HostDeviceManager()->AddDevice(1, "d", entry.ip, entry.port, "", "", 0, 0);
        QVERIFY(RegisterSim()->WaitIdle());
        QCOMPARE(int(RegisterSim()->Reports().size()), 1);
        QCOMPARE(RegisterSim()->Reports()[0][0].ip, std::string("10.0.2.1"));
        QCOMPARE(int(RegisterSim()->PendingCount()), 0);
    }

    void registerRecordsNumberCalls()
    {
        auto* reg = DialRegisterSipManager::GetInstance();
        reg->SetVDPInfo(3, "1#1#8001", "pw");
        reg->SetKDUInfoEx(3, "1#1#8001", "pw", 0);
        QCOMPARE(int(RegisterSim()->Calls().size()), 2);
        QCOMPARE(RegisterSim()->Calls()[1].op, std::string("SetKDUInfoEx"));
        QCOMPARE(RegisterSim()->Calls()[1].kind, 0);
    }

    // The core and the register keep their last calls only.
    void recordsKeepTheLastOnes()
    {
        QCOMPARE(Sim()->RecordLimit(), size_t(100000));
        QCOMPARE(RegisterSim()->RecordLimit(), size_t(100000));
        // The limit applies to each list separately: the core keeps two number calls and also two
        // status calls. After four rounds those are rounds 3 and 4, oldest first, while the
        // register with limit 1 keeps round 4.
        Sim()->SetRecordLimit(2);
        RegisterSim()->SetRecordLimit(1);
        for (int i = 1; i <= 4; ++i) {
            tagSIP_NUMADNDEV_INFO query = Request(EM_SIPNUM_QUERY, "1#1#10" + std::to_string(i), 0);
            Core()->OperateOneSipDev(query);
            Core()->DeviceStatusChanged(i, "10.0.0.1", 8000, EM_SIPDEV_KRU, true);
            DialRegisterSipManager::GetInstance()->SetVDPInfo(i, "1#1#10" + std::to_string(i), "pw");
        }
        const auto calls = Sim()->SipDevCalls();
        QCOMPARE(int(calls.size()), 2);
        QCOMPARE(calls[0].number, std::string("1#1#103"));
        QCOMPARE(calls[1].number, std::string("1#1#104"));
        QCOMPARE(int(Sim()->StatusCalls().size()), 2);
        QCOMPARE(Sim()->StatusCalls().back().id, 4);
        QCOMPARE(int(RegisterSim()->Calls().size()), 1);
        QCOMPARE(RegisterSim()->Calls()[0].devId, int64_t(4));
    }

    // n separators always give n + 1 parts, so #a# yields three and a text without separators
    // yields one.
    void stringsplitKeepsEmptyParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("inner") << "a##b" << QStringList{"a", "", "b"};
        QTest::newRow("edges") << "#a#" << QStringList{"", "a", ""};
        QTest::newRow("empty") << "" << QStringList{""};
        QTest::newRow("none") << "3#2#0101" << QStringList{"3", "2", "0101"};
    }
    void stringsplitKeepsEmptyParts()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, parts);
        QCOMPARE(QCommon::Stringsplit(text, "#"), parts);
        const auto std = QCommon::Stringsplit(text.toStdString(), std::string("#"));
        // Comparing the sizes first keeps the indexing below in range; both overloads must split
        // alike.
        QCOMPARE(int(std.size()), parts.size());
        for (int i = 0; i < parts.size(); ++i)
            QCOMPARE(QString::fromStdString(std[size_t(i)]), parts[i]);
    }

    // The limit counts UTF-8 bytes, and a character that does not fit whole is dropped. Zoë takes
    // 4 bytes, so a limit of 3 leaves Zo; the emoji takes 4, so together with the a it needs 5.
    void validByteLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("cut");
        QTest::newRow("ascii") << "abc" << 2 << "ab";
        QTest::newRow("two-byte letter") << QString::fromUtf8("Zoë") << 3 << "Zo";
        QTest::newRow("three-byte") << QString::fromUtf8("北京") << 5 << QString::fromUtf8("北");
        QTest::newRow("surrogate pair kept whole") << QString::fromUtf8("a😀") << 4 << "a";
        QTest::newRow("fits") << QString::fromUtf8("a😀") << 5 << QString::fromUtf8("a😀");
    }
    void validByteLength()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, cut);
        QCOMPARE(QCommon::GetValidByteLenString(text, bytes), cut);
    }

    void resolveAddr()
    {
        // 46 bytes hold the longest IPv6 text with its terminator.
        char buffer[46];
        QCOMPARE(zel::DNetUtil::ResolveAddr("127.0.0.1", buffer, sizeof(buffer)), 0);
        QCOMPARE(QString(buffer), QString("127.0.0.1"));
        QCOMPARE(zel::DNetUtil::ResolveAddr("::1", buffer, sizeof(buffer)), 0);
        QCOMPARE(QString(buffer), QString("::1"));
        QCOMPARE(zel::DNetUtil::ResolveAddr("", buffer, sizeof(buffer)), -1);
        // The buffer still held ::1 from the call before, so this shows that a failure clears it.
        QCOMPARE(buffer[0], '\0');
    }
};

// Creates a QCoreApplication, whose event processing the queued signals need, without requiring a
// display.
QTEST_GUILESS_MAIN(TestSip)
#include "tst_sip.moc"
