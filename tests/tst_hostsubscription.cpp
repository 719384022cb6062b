// Host registrations held as members: made once, undone once, by Release or
// by the member going, and nothing for a missing host entry.
#include "FrameTestUtil.h"
#include "HostFixture.h"

#include "HostSubscription.h"
#include "PluginApiTable.h"
#include "sdk/IZRSDK.h"
#include "sim/SdkControl.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QTest>

#include <memory>

using namespace VIntercomConfigUI;

namespace {

class NullObserver : public CorvLogic::ICorvLogicObserver
{
public:
    // The subscription tests look only at the registration counts, so the events themselves are
    // ignored.
    int OnLogicEvent(CorvLogicEvent*) override { return 0; }
    int OnDeviceStateEvent(CorvLogicEvent*) override { return 0; }
};

int Callback(int, ZrSdk::ZRSDKCBMessage*, void*) { return 0; }
void SipCallback(const ZrSdk::tagServerCallBackNotifyParam&, void*) {}

// A function object that is not the device-control object.
class PlainFunction : public ZrSdk::IZRSDKFuncBase
{
public:
    // The comma expression counts the call and then returns 0.
    int RegisterCallback(ZrSdk::ZRSDKMsgCallBack, void*) override { return ++registered, 0; }
    int UnregisterCallback(ZrSdk::ZRSDKMsgCallBack, void*) override { return 0; }
    int registered = 0;
};

class PlainProvider : public ZrSdk::IZRSDKFuncProvider
{
public:
    // Whatever id is asked for, the caller gets the same non-null object of the wrong kind, so a
    // null check alone cannot make it skip the registration.
    ZrSdk::IZRSDKFuncBase* GetFunction(int) override { return &function; }
    PlainFunction function;
};

} // namespace

class TestHostSubscription : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_host.reset(new HostFixture(0)); }
    // Runs after each test function. Without it, the reset in init would build the next fixture
    // before deleting the old one, and two would exist at once.
    void cleanup() { m_host.reset(); }

    void observerOnceAndGoneWithTheMember()
    {
        // Declared ahead of the subscriptions, so the manager and the observer outlive them:
        // locals are destroyed in reverse order, and a subscription still calls the manager as it
        // goes.
        FrameTest::FakeDeviceManager devices;
        NullObserver observer;
        {
            ObserverSubscription subscription;
            subscription.Subscribe(&devices, &observer);
            QCOMPARE(subscription.Manager(), &devices);
            QCOMPARE(devices.Observers().size(), size_t(1));
            // Subscribing again moves the registration, never doubles it.
            subscription.Subscribe(&devices, &observer);
            QCOMPARE(devices.Observers().size(), size_t(1));
            // The second Subscribe took the first registration back: two subscribes, one removal,
            // one observer left.
            QCOMPARE(devices.RemoveCount(), 1);
        }
        QVERIFY(devices.Observers().empty());
        // The end of the scope made the second removal, without a call to Release.
        QCOMPARE(devices.RemoveCount(), 2);

        ObserverSubscription released;
        released.Subscribe(&devices, &observer);
        released.Release();
        // A repeated Release must not reach the manager again: the count goes from 2 to 3, not to
        // 4.
        released.Release();
        QCOMPARE(devices.RemoveCount(), 3);
        QVERIFY(!released.Manager());
    }

    void observerWithoutManager()
    {
        NullObserver observer;
        ObserverSubscription subscription;
        subscription.Subscribe(nullptr, &observer);
        QVERIFY(!subscription.Manager());
    }

    void sdkCallbacks()
    {
        HostSim::SdkControl* sdk = HostFixture::Sdk();
        // Later counts are relative to this one, so callbacks registered before the test do not
        // matter.
        const size_t before = sdk->CallbackCount();
        int user = 0;
        {
            SdkCallbackSubscription config, control;
            config.SubscribeConfig(PluginApiTable::sdkDevConfig, &Callback, &user);
            control.SubscribeDevControl(PluginApiTable::sdkFuncProvider, &Callback, &user);
            QVERIFY(config.IsActive() && control.IsActive());
            QCOMPARE(sdk->CallbackCount(), before + 2);
            // One is undone by Release, the other by the end of the scope: before + 2, before + 1,
            // before.
            control.Release();
            QCOMPARE(sdk->CallbackCount(), before + 1);
        }
        QCOMPARE(sdk->CallbackCount(), before);
    }

    void sdkCallbackSkippedWithoutHostEntry()
    {
        PlainProvider provider;
        SdkCallbackSubscription none, plain;
        none.SubscribeConfig(nullptr, &Callback, this);
        none.SubscribeDevControl(nullptr, &Callback, this);
        plain.SubscribeDevControl(&provider, &Callback, this);
        QVERIFY(!none.IsActive());
        QVERIFY(!plain.IsActive());
        // IsActive alone would miss a registration that was made but not remembered; the
        // function's own counter shows it.
        QCOMPARE(provider.function.registered, 0);
    }

    void sipCallback()
    {
        ZrSdk::CVideoIntercomServerCore* sip = ZrSdk::CVideoIntercomServerCore::Instance(0);
        HostSim::SipControl* control = HostFixture::Sip();
        const size_t before = control->CallbackCount();
        int user = 0;
        {
            SipCallbackSubscription subscription;
            subscription.Subscribe(sip, &SipCallback, &user);
            QCOMPARE(control->CallbackCount(), before + 1);
        }
        QCOMPARE(control->CallbackCount(), before);
        // Nothing is compared after this: the test only needs both calls to get through without a
        // server core.
        SipCallbackSubscription none;
        none.Subscribe(nullptr, &SipCallback, &user);
        none.Release();
    }

private:
    std::unique_ptr<HostFixture> m_host;
};

QTEST_MAIN(TestHostSubscription)
#include "tst_hostsubscription.moc"
