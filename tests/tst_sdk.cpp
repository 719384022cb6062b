/*
 * Sends requests through the SDK interfaces and checks how the simulation behind them records and
 * answers them. Answers arrive on the simulation's own thread, where Callback stores them in the
 * Inbox that was registered as its user pointer. Tests that look at stored answers first wait for
 * the simulation to go idle, then compare the inbox with the scripts they set and with the
 * recorded requests. The inbox has to outlive both possible registrations, device configuration
 * and function 101, so cleanup removes both before it frees the inbox.
 */
#include "HostFixture.h"

#include "sdk/SdkInstances.h"
#include "sim/SdkControl.h"

#include <QtTest>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>

using namespace ZrSdk;

namespace {

// The vectors run in parallel: Callback adds one element to each of them per message, so index n
// describes the same answer everywhere. The atomics can be polled from the test thread without the
// mutex.
struct Inbox
{
    std::mutex mutex;                 // deliberately not recursive, like the pages' locks
    std::vector<int> codes;
    std::vector<int> requestIds;
    std::vector<int> errors;
    std::vector<std::string> texts;   // password or message id
    std::vector<std::thread::id> threads;
    std::atomic<int> calls{0};
    std::atomic<bool> inside{false};
    // A plain int read without the lock, so a test has to set it before it sends the request whose
    // callback will read it.
    int sleepMs = 0;

    // Takes the mutex itself, so it must not be called by a thread that already holds it.
    size_t Count()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return codes.size();
    }
};

int Callback(int, ZRSDKCBMessage* message, void* user)
{
    auto* inbox = static_cast<Inbox*>(user);
    // Raised before the sleep, so that a test can see a callback in progress and act while it is
    // still running.
    inbox->inside = true;
    if (inbox->sleepMs)
        std::this_thread::sleep_for(std::chrono::milliseconds(inbox->sleepMs));
    {
        // Locked only after the sleep, so a slow callback does not keep the test thread out of the
        // inbox.
        std::lock_guard<std::mutex> lock(inbox->mutex);
        inbox->codes.push_back(message->code);
        inbox->requestIds.push_back(message->requestId);
        inbox->errors.push_back(message->errorCode);
        inbox->threads.push_back(std::this_thread::get_id());
        // The code decides which message type the pointer is cast to, with no check at run time.
        // Every branch adds exactly one text, which keeps texts in step with codes.
        if (message->code == EM_SDK_MSG_PASSWORD_CHANGED)
            inbox->texts.push_back(static_cast<ZRSDKPasswordChangedMsg*>(message)->password);
        else if (message->code == EM_SDK_MSG_GETCONFIG) {
            auto* config = static_cast<ZRSDKConfigMsg*>(message)->config;
            inbox->texts.push_back(config && config->GetConfigType() == EM_DEVCONFIG_VDP_CONTROL
                                       ? static_cast<DevConfigVDPControlEX*>(config)->password
                                       : std::string("<none>"));
        } else
            inbox->texts.push_back(MessageIdOf(message));
    }
    // Counted after the vectors are filled and before inside is cleared, so a thread that sees the
    // new count finds the entry, and one that sees the callback finished finds it counted.
    ++inbox->calls;
    inbox->inside = false;
    return 1;
}

IZRSDKDevConfig* Sdk()
{
    return HostSdkDevConfig();
}

HostSim::SdkControl* Sim()
{
    return HostSim::SdkControl::Instance();
}

} // namespace

class TestSdk : public QObject
{
    Q_OBJECT
    std::unique_ptr<HostFixture> host;
    // A raw pointer, because the SDK holds the same address as user data from init until cleanup
    // unregisters it.
    Inbox* inbox = nullptr;

private slots:
    void init()
    {
        host.reset(new HostFixture(0));
        inbox = new Inbox;
        // Registers for device configuration only. A test that expects answers from function 101
        // has to register there itself.
        QCOMPARE(Sdk()->RegisterCallback(&Callback, inbox), 0);
    }
    void cleanup()
    {
        // Both registrations go before the delete, or a late answer would write into freed memory.
        // The one at function 101 is removed even when the test never made it.
        Sdk()->UnregisterCallback(&Callback, inbox);
        HostSdkFuncProvider()->GetFunction(101)->UnregisterCallback(&Callback, inbox);
        delete inbox;
        host.reset();
    }

    void hostInstancesAreTheSimulation()
    {
        // The simulation's pointer is converted to the interface first, because QCOMPARE wants
        // both sides to have one type.
        QCOMPARE(HostSdkDevConfig(), static_cast<IZRSDKDevConfig*>(SimSdk::Instance()));
        IZRSDKFuncBase* base = HostSdkFuncProvider()->GetFunction(101);
        QVERIFY(base);
        // GetFunction returns the common base, so the sending methods are reached by a cast at run
        // time. Number 101 must support it, and 102 gives null.
        QVERIFY(dynamic_cast<IZRSDKDevControl*>(base));
        QVERIFY(!HostSdkFuncProvider()->GetFunction(102));
    }

    void setConfigIsCopiedAndAnsweredLaterOnTheSdkThread()
    {
        const int64_t kru = host->AddIndoorMonitor("k", "10.0.0.1");
        auto* config = new DevConfigVDPControlEX;
        config->orgLevel = 0;
        config->enable = 1;
        config->roomKey = "1#2#101";
        config->password = "123456";
        int first = 0;
        {
            // A page holds its lock across SetConfig and its callback takes
            // the same lock: this only works when the answer comes later.
            std::lock_guard<std::mutex> lock(inbox->mutex);
            first = Sdk()->SetConfig(int(kru), 0, config);
            // Changed and deleted as soon as the call returns. The record checked at the end must
            // still hold "123456", which it can only do from a copy taken inside SetConfig.
            config->password = "changed";
            delete config;
            QVERIFY(first > 0);
            // During these 40 ms the answer may already have reached Callback, but there it waits
            // for the mutex held here, so codes stays empty.
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            // Reads the vector directly, since Count() would lock the same mutex a second time on
            // this thread.
            QCOMPARE(inbox->codes.size(), size_t(0));
        }
        auto* second = new DevConfigVDPControlEX;
        const int next = Sdk()->SetConfig(int(kru), 0, second);
        delete second;
        QVERIFY(next > first);
        // From here on the vectors are read without the lock, which works because no answer is
        // outstanding any more.
        QVERIFY(Sim()->WaitIdle());
        QCOMPARE(inbox->Count(), size_t(2));
        QCOMPARE(inbox->codes[0], int(EM_SDK_MSG_SETCONFIG));
        QCOMPARE(inbox->requestIds[0], first);
        QCOMPARE(inbox->errors[0], 0);
        QCOMPARE(inbox->threads[0], Sim()->SdkThreadId());
        QVERIFY(inbox->threads[0] != std::this_thread::get_id());

        const auto requests = Sim()->Requests("SetConfig");
        QCOMPARE(int(requests.size()), 2);
        auto* recorded = dynamic_cast<DevConfigVDPControlEX*>(requests[0].config.get());
        QVERIFY(recorded);
        QCOMPARE(recorded->password, std::string("123456"));
        QCOMPARE(recorded->roomKey, std::string("1#2#101"));
        QCOMPARE(requests[0].requestId, first);
        QCOMPARE(requests[0].devId, kru);
    }

    void devicesAnswerAsScripted_data()
    {
        QTest::addColumn<bool>("online");
        QTest::addColumn<int>("errorCode");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<bool>("offlineSilent");
        QTest::addColumn<int>("expectedAnswers");
        QTest::addColumn<int>("expectedError");
        QTest::newRow("success") << true << 0 << false << false << 1 << 0;
        QTest::newRow("error") << true << 7 << false << false << 1 << 7;
        QTest::newRow("silent") << true << 0 << true << false << 0 << 0;
        // The script's error is 0 here, yet -2 is expected: for an offline device the answer comes
        // from its being offline, not from the script.
        QTest::newRow("offline error") << false << 0 << false << false << 1 << -2;
        QTest::newRow("offline silent") << false << 0 << false << true << 0 << 0;
    }
    void devicesAnswerAsScripted()
    {
        QFETCH(bool, online);
        QFETCH(int, errorCode);
        QFETCH(bool, silent);
        QFETCH(bool, offlineSilent);
        QFETCH(int, expectedAnswers);
        QFETCH(int, expectedError);
        const int64_t kdu = host->AddDoorStation("d", "10.0.0.2", 2, online);
        SdkDeviceScript script;
        script.errorCode = errorCode;
        script.silent = silent;
        script.delayMs = 5;
        Sim()->SetDeviceScript(kdu, script);
        Sim()->SetOfflineSilent(offlineSilent);
        DevConfigAccessResetPassword reset;
        reset.resetType = 0;
        reset.enable = 1;
        reset.roomKey = "1#1#101";
        reset.password = "654321";
        const int id = Sdk()->SetConfig(int(kdu), -1, &reset);
        IZRSDKDevControl* control = dynamic_cast<IZRSDKDevControl*>(HostSdkFuncProvider()->GetFunction(101));
        // The text message is answered through function 101's own registration, so the same inbox
        // is registered there too.
        HostSdkFuncProvider()->GetFunction(101)->RegisterCallback(&Callback, inbox);
        std::vector<std::string> numbers{"1#1#101"};
        control->SendTextMsg(kdu, 1, 2, "theme", "content", &numbers, "12");
        QVERIFY(Sim()->WaitIdle());
        // Two requests went to one device under one script, so there are two answers or none: 2 *
        // 1 or 2 * 0.
        QCOMPARE(int(inbox->Count()), 2 * expectedAnswers);
        if (expectedAnswers) {
            // SetConfig was sent first, so its answer is at index 0 and that of the text message
            // at index 1.
            QCOMPARE(inbox->requestIds[0], id);
            QCOMPARE(inbox->errors[0], expectedError);
            QCOMPARE(inbox->codes[1], int(EM_SDK_MSG_TEXTMSG_RESULT));
            QCOMPARE(inbox->errors[1], expectedError);
            QCOMPARE(inbox->texts[1], std::string("12"));
        }
        // Outside the condition on purpose: the request is recorded even when the device never
        // answers.
        QCOMPARE(Sim()->Requests("SendTextMsg")[0].sipNumbers, numbers);
    }

    // A host that runs for days keeps the last requests and deliveries only.
    void recordsKeepTheLastOnes()
    {
        QCOMPARE(Sim()->RecordLimit(), size_t(100000));
        const int64_t kru = host->AddIndoorMonitor("k", "10.0.0.1");
        Sim()->SetRecordLimit(3);
        std::vector<int> ids;
        for (int i = 0; i < 5; ++i) {
            // Lives for one pass of the loop only, so it may be gone before its answer comes; the
            // call must not keep the address.
            DevConfigVDPControlEX config;
            config.password = std::to_string(i);
            ids.push_back(Sdk()->SetConfig(int(kru), 0, &config));
        }
        QVERIFY(Sim()->WaitIdle());
        QCOMPARE(inbox->Count(), size_t(5));   // all answered, the last three kept
        std::vector<int> kept, delivered;
        for (const SdkRequest& r : Sim()->Requests())
            kept.push_back(r.requestId);
        for (const SdkDelivery& d : Sim()->Deliveries())
            delivered.push_back(d.requestId);
        // With a limit of 3 and five requests, the ids at positions 2, 3 and 4 remain, oldest
        // first.
        const std::vector<int> lastThree(ids.end() - 3, ids.end());
        QCOMPARE(kept, lastThree);
        QCOMPARE(delivered, lastThree);

        // Lowering the limit to 0 also drops what was recorded before, not only what comes later.
        Sim()->SetRecordLimit(0);
        QVERIFY(Sim()->Requests().empty());
        DevConfigVDPControlEX config;
        Sdk()->SetConfig(int(kru), 0, &config);
        QVERIFY(Sim()->WaitIdle());
        QVERIFY(Sim()->Requests().empty());
        QVERIFY(Sim()->Deliveries().empty());
        // Five earlier answers plus this one: callbacks go on although nothing is recorded.
        QCOMPARE(inbox->Count(), size_t(6));
    }

    void indoorMonitorReportsItsRoomConfigAndPasswordChanges()
    {
        const int64_t kru = host->AddIndoorMonitor("k", "10.0.0.3");
        Sdk()->GetConfig(kru, -1, EM_DEVCONFIG_VDP_CONTROL);
        QVERIFY(Sim()->WaitIdle());
        DevConfigVDPControlEX config;
        config.roomKey = "1#1#101";
        config.password = "246810";
        Sdk()->SetConfig(int(kru), 0, &config);
        // Waiting after every step fixes the order of the answers, so the inbox can be compared as
        // a whole list.
        QVERIFY(Sim()->WaitIdle());
        Sdk()->GetConfig(kru, -1, EM_DEVCONFIG_VDP_CONTROL);
        QVERIFY(Sim()->WaitIdle());
        Sim()->ReportPasswordChange(kru, "135790");
        QVERIFY(Sim()->WaitIdle());
        // One entry per step, in the order of the calls. 768 appears twice because the
        // configuration is read before and after it is set.
        QCOMPARE(inbox->codes, (std::vector<int>{768, 769, 768, 11111}));
        QCOMPARE(inbox->texts[0], std::string("<none>"));
        QCOMPARE(inbox->texts[2], std::string("246810"));
        QCOMPARE(inbox->texts[3], std::string("135790"));
    }

    void messagesAreCopiedAtTheCall()
    {
        auto* mail = new SynchroMailListInfo;
        mail->loginHandle = 42;
        mail->orgLevel = 1;
        mail->numbers = {"1#101", "1#102"};
        mail->mode = 1;
        mail->flag = true;
        Sdk()->SendMailList(mail);
        // Freed before the records are looked at, so numbers and flag below must come from the
        // simulation's own copy.
        delete mail;
        auto* del = new DelKDURoomPasswordMsg;
        del->loginHandle = 43;
        del->devId = 9;
        del->clearAll = true;
        Sdk()->SendCBMessage(del);
        delete del;
        std::vector<AdvertFileItem> files{{2, 10, 1, "ftp://u:p@host:21//a.png"}};
        dynamic_cast<IZRSDKDevControl*>(HostSdkFuncProvider()->GetFunction(101))->SendAVMsg(9, 1, 2, 3, &files, "7");

        // There is no wait before this: a request must be on record by the time its call returns.
        const auto mails = Sim()->Requests("SendMailList");
        QCOMPARE(int(mails.size()), 1);
        QCOMPARE(mails[0].mailList->numbers, (std::vector<std::string>{"1#101", "1#102"}));
        QCOMPARE(mails[0].mailList->loginHandle, int64_t(42));
        QVERIFY(mails[0].mailList->flag);
        const auto cbs = Sim()->Requests("SendCBMessage");
        auto* recorded = dynamic_cast<DelKDURoomPasswordMsg*>(cbs[0].message.get());
        QVERIFY(recorded);
        QVERIFY(recorded->clearAll);
        QCOMPARE(recorded->loginHandle, int64_t(43));
        const auto av = Sim()->Requests("SendAVMsg");
        QCOMPARE(av[0].files[0].url, files[0].url);
        QCOMPARE(av[0].playMode, 3);
    }

    void unregisterWaitsForTheRunningCallback()
    {
        const int64_t kru = host->AddIndoorMonitor("k", "10.0.0.4");
        // Keeps the callback running long enough for the unregistration to fall in the middle of
        // it.
        inbox->sleepMs = 150;
        DevConfigVDPControlEX config;
        SdkDeviceScript script;
        script.delayMs = 0;
        Sim()->SetDeviceScript(kru, script);
        Sdk()->SetConfig(int(kru), 0, &config);
        // Waits until the callback has really started; unregistering earlier could remove it
        // before its first call and prove nothing.
        QTRY_VERIFY(inbox->inside);
        QCOMPARE(Sdk()->UnregisterCallback(&Callback, inbox), 0);
        // Had the call returned early, the callback would still be asleep and the flag set. The
        // count of 1 then shows that it ran to its end.
        QVERIFY(!inbox->inside);
        QCOMPARE(inbox->calls.load(), 1);
    }

    void noCallbackAfterUnregisterUnderLoad_data()
    {
        QTest::addColumn<bool>("devControl");
        QTest::newRow("device configuration") << false;
        QTest::newRow("device control") << true;
    }
    void noCallbackAfterUnregisterUnderLoad()
    {
        QFETCH(bool, devControl);
        const int64_t kdu = host->AddDoorStation("d", "10.0.0.5");
        SdkDeviceScript script;
        script.delayMs = 0;
        Sim()->SetDeviceScript(kdu, script);
        IZRSDKFuncBase* control = HostSdkFuncProvider()->GetFunction(101);
        if (devControl) {
            // Moves the inbox from one registration to the other, so calls counts the answers of
            // the path under test alone.
            Sdk()->UnregisterCallback(&Callback, inbox);
            control->RegisterCallback(&Callback, inbox);
        }
        std::atomic<bool> stop{false};
        // The thread captures the test's locals by reference, so it has to be joined before they
        // go out of scope.
        std::thread sender([&] {
            DevConfigVDPControlEX config;
            std::vector<std::string> numbers;
            while (!stop) {
                if (devControl)
                    dynamic_cast<IZRSDKDevControl*>(control)->SendTextMsg(kdu, 0, 0, "", "", &numbers, "1");
                else
                    Sdk()->SetConfig(int(kdu), 0, &config);
                std::this_thread::yield();
            }
        });
        // More than 50 answers show that the stream is flowing, so the unregistration below meets
        // callbacks in flight.
        QTRY_VERIFY(inbox->calls > 50);
        QCOMPARE(devControl ? control->UnregisterCallback(&Callback, inbox) : Sdk()->UnregisterCallback(&Callback, inbox), 0);
        // Read only after the unregistration has returned; from this moment the count must not
        // move.
        const int after = inbox->calls;
        // The sender keeps sending meanwhile, so these 50 ms give stray answers a chance to show
        // up.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        stop = true;
        sender.join();
        // Lets requests still queued be worked off before the count is compared for the last time.
        QVERIFY(Sim()->WaitIdle(10000));
        QCOMPARE(inbox->calls.load(), after);
    }
};

// Runs with a core application and no GUI, so these tests need no display.
QTEST_GUILESS_MAIN(TestSdk)
#include "tst_sdk.moc"
