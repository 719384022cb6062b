// The issue engine without a page: the timeline driven tick by tick, replies
// that come before their task is listed, requests the SDK refuses, and the
// issue-request lock free while requests go out.
#include "HostFixture.h"
#include "IssueSite.h"

#include "BuildingManagerConstants.h"
#include "RoomIssueEngine.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/IZRSDK.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <set>

using namespace VIntercomConfigUI;

namespace {

// A configuration interface that answers at once, from inside SetConfig (a
// reply racing its request), or refuses chosen devices.
class InstantConfig : public ZrSdk::IZRSDKDevConfig
{
public:
    int RegisterCallback(ZrSdk::ZRSDKMsgCallBack, void*) override { return 0; }
    int UnregisterCallback(ZrSdk::ZRSDKMsgCallBack, void*) override { return 0; }
    int SetConfig(int devId, int, ZrSdk::IDevConfigEx*) override
    {
        if (duringSend)
            duringSend();
        if (refused.count(devId))
            return -1;
        const int requestId = ++lastRequest;
        if (engine && answers.count(devId)) {
            ZrSdk::ZRSDKCBMessage reply;
            reply.code = ZrSdk::EM_SDK_MSG_SETCONFIG;
            reply.kind = ZrSdk::EM_SDK_MSG_KIND_RESPONSE;
            reply.requestId = requestId;
            reply.errorCode = answers[devId];
            engine->HandleResponse(&reply);
        }
        ++sent;
        return requestId;
    }
    int GetConfig(int64_t, int, int) override { return 0; }
    int SendMailList(ZrSdk::SynchroMailListInfo*) override { return 0; }
    int SendCBMessage(ZrSdk::ZRSDKCBMessage*) override { return 0; }

    RoomIssueEngine* engine = nullptr;
    std::map<int, int> answers;   // device -> error code answered at once
    std::set<int> refused;
    std::function<void()> duringSend;
    int lastRequest = 100;
    int sent = 0;
};

QStringList Notes()
{
    return KxGUI::KxMessageNotify::GetInstance()->Texts();
}

} // namespace

class TestIssueEngine : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_site.reset(new IssueSite(0, false));
        m_config.reset(new InstantConfig);
        m_engine.reset(new RoomIssueEngine(0, HostFixture::Store(), CorvLogic::HostDeviceManager(), m_config.get()));
        m_config->engine = m_engine.get();
    }
    void cleanup()
    {
        m_engine.reset();
        m_config.reset();
        m_site.reset();
    }

    // Replies that come inside SetConfig, before the task is listed, count.
    void earlyRepliesCount_data()
    {
        QTest::addColumn<int>("kduAnswer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("details");
        QTest::newRow("all confirm") << 0 << int(CorvModel::EM_DOWN_ISSUED) << "";
        QTest::newRow("one fails") << 3 << int(CorvModel::EM_DOWN_FAILED) << "KDU failed";
    }
    void earlyRepliesCount()
    {
        QFETCH(int, kduAnswer);
        QFETCH(int, status);
        QFETCH(QString, details);
        IssueSite& s = *m_site;
        m_config->answers = {{int(s.kru1), 0}, {int(s.kru2), 0}, {int(s.kdu1), 0}, {int(s.kdu2), kduAnswer}};
        QSignalSpy statuses(m_engine.get(), &RoomIssueEngine::RoomStatusChanged);
        m_engine->SyncRoomPassword(int(s.room), true);
        QCOMPARE(m_engine->KruTaskCount(), 1);
        for (int tick = 1; tick <= kKruPhaseTicks; ++tick)
            m_engine->Tick();
        QCOMPARE(s.Status(), int(CorvModel::EM_DOWN_ISSUING));
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        m_engine->Tick();   // door stations: sent and evaluated on the same tick
        QCOMPARE(m_config->sent, 4);
        QVERIFY(Notes().filter("failed to issue").isEmpty());   // both monitors confirmed
        QCOMPARE(m_engine->KruTaskCount(), 0);
        QCOMPARE(m_engine->KduTaskCount(), 0);
        QCOMPARE(s.Status(), status);
        QCOMPARE(s.Details(), details);
        QVERIFY(!statuses.isEmpty());
        const QList<QVariant> last = statuses.last();
        QCOMPARE(last.at(0).toInt(), int(s.room));
        QCOMPARE(last.at(1).toString(), QString("101"));
        QCOMPARE(last.at(2).toInt(), status);
    }

    // The SDK refusing a request: the monitor is named at the fifth tick; a
    // refused door station fails the room once the others answered.
    void refusedRequests()
    {
        IssueSite& s = *m_site;
        m_config->refused = {int(s.kru2), int(s.kdu2)};
        m_config->answers = {{int(s.kru1), 0}, {int(s.kdu1), 0}};
        m_engine->SyncRoomPassword(int(s.room), true);
        for (int tick = 1; tick <= kKruPhaseTicks; ++tick)
            m_engine->Tick();
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        m_engine->Tick();
        QCOMPARE(Notes().filter("failed to issue").size(), 1);
        QVERIFY(Notes().filter("failed to issue").first().contains("10.0.0.12"));
        QVERIFY(Notes().contains("The room number:101 down failed."));
        QCOMPARE(s.Status(), int(CorvModel::EM_DOWN_FAILED));
        QCOMPARE(s.Details(), QString("KDU failed"));
        QCOMPARE(m_engine->KduTaskCount(), 0);
    }

    // Requests go out with the issue-request lock free: a reply (or anything
    // that takes the lock) during SetConfig does not wait for the send.
    void lockFreeWhileSending()
    {
        IssueSite& s = *m_site;
        int countsSeen = 0;
        m_config->duringSend = [&] {
            m_engine->KruTaskCount();   // would deadlock if the send held the lock
            ++countsSeen;
        };
        m_engine->SyncRoomPassword(int(s.room), false);
        QCOMPARE(countsSeen, 2);
        m_engine->IssueRoomPasswordToKdu(int(s.room));   // refused: the monitors' task reaches them
        QCOMPARE(countsSeen, 2);
    }

    // A silent door station: the room fails on the eleventh tick, listed by IP.
    void timeoutWithoutAPage()
    {
        IssueSite& s = *m_site;
        m_config->answers = {{int(s.kru1), 0}, {int(s.kru2), 0}, {int(s.kdu1), 0}};
        m_engine->SyncRoomPassword(int(s.room), true);
        for (int tick = 1; tick <= kKruPhaseTicks + kKduTimeoutTicks; ++tick)
            m_engine->Tick();
        QCOMPARE(s.Status(), int(CorvModel::EM_DOWN_ISSUING));
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        m_engine->Tick();
        QCOMPARE(Notes().filter("KDU Device:10.0.0.22").size(), 1);
        QCOMPARE(s.Status(), int(CorvModel::EM_DOWN_FAILED));
        QCOMPARE(m_engine->KduTaskCount(), 0);
    }

    // Replies to requests nobody sent are not kept.
    void strayRepliesAreDropped()
    {
        ZrSdk::ZRSDKCBMessage reply;
        reply.code = ZrSdk::EM_SDK_MSG_SETCONFIG;
        reply.kind = ZrSdk::EM_SDK_MSG_KIND_RESPONSE;
        reply.requestId = 101;   // the id the next request gets
        QCOMPARE(m_engine->HandleResponse(&reply), 0);
        m_engine->SyncRoomPassword(int(m_site->room), false);
        for (int tick = 1; tick <= kKruPhaseTicks; ++tick)
            m_engine->Tick();
        KxGUI::KxMessageNotify::GetInstance()->Clear();
        m_engine->Tick();
        QCOMPARE(Notes().filter("KRU Device:10.0.0.11,10.0.0.12").size(), 1);   // neither confirmed
    }

private:
    std::unique_ptr<IssueSite> m_site;
    std::unique_ptr<InstantConfig> m_config;
    std::unique_ptr<RoomIssueEngine> m_engine;
};

QTEST_MAIN(TestIssueEngine)
#include "tst_issueengine.moc"
