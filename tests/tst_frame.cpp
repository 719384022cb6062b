// The host-service table and the main page: fill rules, notifications,
// navigation, device events from host threads and the recovery answer.
#include "BuildingManager.h"
#include "DialManager.h"
#include "FrameTestUtil.h"
#include "HostFixture.h"
#include "PluginApiTable.h"
#include "StdText.h"
#include "VIntercomConfigCenterWidget.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/SdkInstances.h"
#include "sim/StoreControl.h"
#include "systemcommon/QRecoverSubWndBase.h"
#include "systemcommon/QSystem.h"
#include "uicommon/CNavigationBarCtrl.h"
#include "uicommon/CommonFun.h"
#include "kxgui/KxSkin.h"
#include "zel/DPrintLog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QStackedWidget>
#include <QTableView>
#include <QtTest>
#include <algorithm>
#include <atomic>
#include <memory>

using namespace VIntercomConfigUI;
using FrameTest::FakeCvnManager;
using FrameTest::FakeDeviceManager;
using FrameTest::NamedManager;
using Notify = KxGUI::KxMessageNotify;

Q_DECLARE_METATYPE(EM_NOTIFY_TYPE)
Q_DECLARE_METATYPE(Notify::Kind)

namespace {
// Stand-ins for SDK service objects: only their addresses matter here.
int g_devConfigToken;
int g_funcProviderToken;
auto* const kDevConfig = reinterpret_cast<ZrSdk::IZRSDKDevConfig*>(&g_devConfigToken);
auto* const kFuncProvider = reinterpret_cast<ZrSdk::IZRSDKFuncProvider*>(&g_funcProviderToken);
} // namespace

class TestFrame : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<FakeDeviceManager> owner;
    FakeDeviceManager& devices() { return *owner; }
    std::unique_ptr<VIntercomConfigCenterWidget> page;

    void BuildPage(CorvLogic::IDeviceManager* manager)
    {
        PluginApiTable::deviceManager = manager;
        page.reset(new VIntercomConfigCenterWidget);
        page->resize(1150, 694);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    }

    UICommonMdl::CNavigationBarCtrl* Bar() const
    {
        return page->findChild<UICommonMdl::CNavigationBarCtrl*>("TabList");
    }
    QStackedWidget* Stack() const { return page->findChild<QStackedWidget*>("stackedWidget"); }

    void ClickItem(int index)
    {
        QAbstractButton* button = Bar()->ItemButton(index);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    QString SipStatusText() const
    {
        auto* label = page->findChild<QLabel*>("lblSIPStatus");
        return label ? label->text() : QString("<no lblSIPStatus>");
    }

private slots:
    void hostTextsRoundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("leading U+FEFF") << QString(QChar(0xFEFF)) + "A";
        QTest::newRow("U+FEFF alone") << QString(QChar(0xFEFF));
        QTest::newRow("two of them") << QString(QChar(0xFEFF)) + QChar(0xFEFF) + "B";
        QTest::newRow("non-ASCII") << QString::fromUtf8("Gebäude 7#1 \xF0\x9F\x8F\xA0");
        QTest::newRow("empty") << QString();
    }
    // A host text read into an edit and written back is the same text.
    void hostTextsRoundTrip()
    {
        QFETCH(QString, text);
        using namespace VIntercomConfigUI;
        QCOMPARE(FromStd(ToStd(text)), text);
        QCOMPARE(FromStd(ToStd(text)).size(), text.size());
    }

    void init()
    {
        PluginApiTable::Clear();
        owner.reset(new FakeDeviceManager);
        QSystem::GetInstance()->Reset();
        Notify::GetInstance()->Clear();
        zel::DPrintLog::instance()->ClearRecent();
    }

    void cleanup()
    {
        page.reset();
        PluginApiTable::Clear();
    }

    // --- host-service table ------------------------------------------------

    void tableHas64EntriesAllNullAtStart()
    {
        QCOMPARE(int(PluginApiTable::Entries().size()), 64);
        QCOMPARE(PluginApiTable::NonNullCount(), 0);
    }

    void fillTakesTheFirstManagerNamedExactly()
    {
        FakeCvnManager lowerCase("cvnpluginmanager");
        lowerCase.deviceManager = &devices();
        FakeDeviceManager second;
        FakeCvnManager first;
        first.deviceManager = &devices();
        first.sdkDevConfig = kDevConfig;
        first.sdkFuncProvider = kFuncProvider;
        FakeCvnManager later;
        later.deviceManager = &second;
        NamedManager plainNamed("CvnPluginManager");   // the right name, not a service manager

        ResourceManagerList list{nullptr, &lowerCase};
        QVERIFY(FillPluginApiTable(&list, g_pluginApiTable));
        QCOMPARE(PluginApiTable::NonNullCount(), 0);

        list = {&plainNamed};
        QVERIFY(FillPluginApiTable(&list, g_pluginApiTable));
        QCOMPARE(PluginApiTable::NonNullCount(), 0);

        list = {nullptr, &lowerCase, &first, &later};
        QVERIFY(FillPluginApiTable(&list, g_pluginApiTable));
        QCOMPARE(PluginApiTable::deviceManager, &devices());
        QCOMPARE(PluginApiTable::sdkDevConfig, kDevConfig);
        QCOMPARE(PluginApiTable::sdkFuncProvider, kFuncProvider);
        QCOMPARE(PluginApiTable::NonNullCount(), 48);
        QCOMPARE(PluginApiTable::userManager, first.GetUserManager());
        QCOMPARE(PluginApiTable::intelligenceManager, first.GetIntelligenceManager());

        // A manager named like the service manager but of another type shadows it.
        list = {&plainNamed, &first};
        QVERIFY(FillPluginApiTable(&list, g_pluginApiTable));
        QCOMPARE(PluginApiTable::NonNullCount(), 0);
    }

    void refillOverwritesAlsoWithNullAndSparesUnfilledSlots()
    {
        FakeCvnManager cvn;
        cvn.deviceManager = &devices();
        ResourceManagerList list{&cvn};
        int marker = 0;
        PluginApiTable::reserved[3] = &marker;
        FillPluginApiTable(&list, g_pluginApiTable);
        QCOMPARE(PluginApiTable::deviceManager, &devices());

        cvn.deviceManager = nullptr;   // the host stops offering it
        FillPluginApiTable(&list, g_pluginApiTable);
        QVERIFY(!PluginApiTable::deviceManager);
        QCOMPARE(PluginApiTable::reserved[3], static_cast<void*>(&marker));

        FillPluginApiTable(nullptr, g_pluginApiTable);   // no list any more
        QCOMPARE(PluginApiTable::NonNullCount(), 1);     // only the slot no getter fills

        PluginApiTable::Clear();                         // what unloading does
        QCOMPARE(PluginApiTable::NonNullCount(), 0);
    }

    void demoHostManagerOffersEveryService()
    {
        KxPluginAPI::CvnPluginManager cvn;
        QCOMPARE(cvn.GetName(), std::string("CvnPluginManager"));
        ResourceManagerList list{&cvn};
        FillPluginApiTable(&list, g_pluginApiTable);
        QCOMPARE(PluginApiTable::deviceManager, CorvLogic::HostDeviceManager());
        QCOMPARE(PluginApiTable::sdkDevConfig, ZrSdk::HostSdkDevConfig());
        QCOMPARE(PluginApiTable::sdkFuncProvider, ZrSdk::HostSdkFuncProvider());
        const int hostSingletons = (CorvLogic::HostDeviceManager() ? 1 : 0) + (ZrSdk::HostSdkDevConfig() ? 1 : 0)
                                   + (ZrSdk::HostSdkFuncProvider() ? 1 : 0);
        QCOMPARE(PluginApiTable::NonNullCount(), 45 + hostSingletons);
    }

    void resourceListOperations()
    {
        NamedManager a("A"), b("B");
        ResourceManagerList list;
        QVERIFY(AddUniqueResourceManager(&list, &a));
        QVERIFY(!AddUniqueResourceManager(&list, &a));
        QVERIFY(AddUniqueResourceManager(&list, nullptr));
        QVERIFY(!AddUniqueResourceManager(&list, nullptr));
        QVERIFY(AddUniqueResourceManager(&list, &b));
        QVERIFY(!AddUniqueResourceManager(nullptr, &a));
        QCOMPARE(FindResourceManager(&list, "B"), static_cast<KxPluginAPI::IAbstractResourceManager*>(&b));
        QVERIFY(!FindResourceManager(&list, "b"));
        QVERIFY(!FindResourceManager(nullptr, "A"));
        ResourceManagerList copy{&b};
        QVERIFY(CopyResourceManagers(list, copy));
        QCOMPARE(copy, list);
    }

    void showNotify_data()
    {
        QTest::addColumn<EM_NOTIFY_TYPE>("kind");
        QTest::addColumn<Notify::Kind>("shown");
        QTest::addColumn<QString>("title");
        QTest::newRow("0 text") << EM_NOTIFY_TYPE(0) << Notify::Kind::Text << QString();
        QTest::newRow("1 text") << EM_NOTIFY_TYPE(1) << Notify::Kind::Text << QString();
        QTest::newRow("2 picture") << EM_NOTIFY_TYPE(2) << Notify::Kind::Picture << "Title";
        QTest::newRow("3 record") << EM_NOTIFY_TYPE(3) << Notify::Kind::Record << "Title";
        QTest::newRow("4 file") << EM_NOTIFY_TYPE(4) << Notify::Kind::File << "Title";
        QTest::newRow("9 text") << EM_NOTIFY_TYPE(9) << Notify::Kind::Text << QString();
    }

    void showNotify()
    {
        QFETCH(EM_NOTIFY_TYPE, kind);
        QFETCH(Notify::Kind, shown);
        QFETCH(QString, title);
        PluginApiTable::ShowNotify("Title", "Body", kind);
        const QList<Notify::Call> calls = Notify::GetInstance()->Calls();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].kind, shown);
        QCOMPARE(calls[0].title, title);
        QCOMPARE(calls[0].text, QString("Body"));
    }

    // --- host helpers the pages rely on --------------------------------------

    void skinPathsResolveFromTheHostFolder()
    {
        using UICommonMdl::CommonFun;
        const QString folder = CommonFun::GetSkinPath("VIntercomConfigUI", "");
        QVERIFY(folder.endsWith('/'));
        QVERIFY(QFileInfo::exists(folder + "VIntercomConfig.png"));
        QCOMPARE(CommonFun::GetSkinPath("VIntercomConfigUI", "Intercomconfig_0_n.png"), folder + "Intercomconfig_0_n.png");
        QVERIFY(KxGUI::GetSkinVersion().contains("White", Qt::CaseInsensitive));
        const QString viaPattern = CommonFun::GetSkinPathEx(
            QString("%1/VIntercomConfigUI/Intercomconfig_03_d.png").arg(KxGUI::GetSkinVersion()));
        QVERIFY(!QPixmap(viaPattern).isNull());

        // From another working directory the skin is still found beside the program.
        const QString cwd = QDir::currentPath();
        QTemporaryDir elsewhere;
        QVERIFY(QDir::setCurrent(elsewhere.path()));
        const QString fromElsewhere = CommonFun::GetSkinPath("VIntercomConfigUI", "VIntercomConfig.png");
        QDir::setCurrent(cwd);
        QVERIFY2(QFileInfo::exists(fromElsewhere), qPrintable(fromElsewhere));

        QString sheet;
        QVERIFY(!CommonFun::loadStyleSheet(folder + "NoSuchSheet.qss", sheet));
        QVERIFY(sheet.isEmpty());
    }

    void validByteLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QString>("utf8");
        QTest::newRow("fits") << "abc" << 3 << "abc";
        QTest::newRow("ascii cut") << "abcdef" << 4 << "abcd";
        QTest::newRow("not inside a character") << QString::fromUtf8("abüü") << 5 << QString::fromUtf8("abü");
        QTest::newRow("three-byte characters") << QString::fromUtf8("一二三") << 8 << QString::fromUtf8("一二");
        QTest::newRow("surrogate pair kept whole") << QString::fromUtf8("a😀b") << 4 << "a";
        QTest::newRow("zero") << "abc" << 0 << QString();
    }

    void validByteLength()
    {
        QFETCH(QString, text);
        QFETCH(int, bytes);
        QFETCH(QString, utf8);
        QCOMPARE(UICommonMdl::CommonFun::GetUtf8ValidByteLenString(text, bytes), utf8);
        const QString local = UICommonMdl::CommonFun::GetLocal8BitValidByteLenString(text, bytes);
        QVERIFY(local.toLocal8Bit().size() <= bytes);
        QVERIFY(text.startsWith(local));
    }

    void notificationsAreRecordedInOrder()
    {
        Notify* notify = Notify::GetInstance();
        notify->ShowModalProgressBar(true);
        notify->ShowModalProgressBar(true);
        notify->AddTextNotification("one");
        notify->ShowModalProgressBar(false);
        notify->AddFileNotification("file", "two");
        QVERIFY(!notify->IsModalProgressBarShown());
        QCOMPARE(notify->Texts(), QStringList({"one", "two"}));
        const QList<Notify::Call> calls = notify->Calls();
        QCOMPARE(calls.size(), 5);
        QCOMPARE(calls[1].kind, Notify::Kind::ModalProgressBar);
        QVERIFY(calls[1].on);
        QVERIFY(!calls[3].on);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());   // no toast in tests
        notify->ShowModalProgressBar(true);
        notify->Clear();
        QVERIFY(notify->Calls().isEmpty());
        QVERIFY(!notify->IsModalProgressBarShown());
    }

    // --- main page ---------------------------------------------------------

    void organizationLevel_data()
    {
        QTest::addColumn<int>("building");
        QTest::addColumn<int>("unit");
        QTest::addColumn<int>("level");
        QTest::newRow("both on") << 1 << 1 << 0;
        QTest::newRow("building only") << 1 << 0 << 1;
        QTest::newRow("both off") << 0 << 0 << 2;
        QTest::newRow("unit only") << 0 << 1 << 0;
        QTest::newRow("any non-zero byte") << 7 << 0 << 1;
    }

    void organizationLevel()
    {
        QFETCH(int, building);
        QFETCH(int, unit);
        QFETCH(int, level);
        QSystem::GetInstance()->buildingEnable = static_cast<unsigned char>(building);
        QSystem::GetInstance()->unitEnable = static_cast<unsigned char>(unit);
        BuildPage(nullptr);
        QCOMPARE(page->OrganizationLevel(), level);
        // Kept from construction on.
        QSystem::GetInstance()->buildingEnable = building ? 0 : 1;
        QCOMPARE(page->OrganizationLevel(), level);
    }

    void pageIsBuiltWithItsFourPages()
    {
        BuildPage(&devices());
        QCOMPARE(page->objectName(), QString("VIntercomConfigCenterWidget"));
        QVERIFY(page->IsFolded());
        QCOMPARE(Bar()->width(), 60);
        QCOMPARE(Bar()->ShadeWidgetParent(), static_cast<QWidget*>(page.get()));
        QVERIFY(Bar()->AutoType());

        const QStringList names{"pBuildingManager", "pDialManager", "pPriorityGroup", "pInformationSend"};
        const QStringList classes{"VIntercomConfigUI::BuildingManager", "VIntercomConfigUI::DialManager",
                                  "VIntercomConfigUI::PriorityGroup", "VIntercomConfigUI::InformationSend"};
        const QStringList texts{"Building Manager", "Dial Manager", "Priority Manager", "Message Manager"};
        QCOMPARE(Stack()->count(), 4);
        QCOMPARE(Bar()->Count(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(Stack()->widget(i)->objectName(), names[i]);
            QCOMPARE(QString(Stack()->widget(i)->metaObject()->className()), classes[i]);
            QCOMPARE(Bar()->ItemText(i), texts[i]);
            for (QIcon::Mode mode : {QIcon::Normal, QIcon::Active, QIcon::Selected})
                QVERIFY2(!Bar()->ItemIcon(i).pixmap(28, mode, QIcon::Off).isNull(), "skin image missing");
        }
        QCOMPARE(Stack()->currentIndex(), 0);
        QCOMPARE(Bar()->GetCurrentIndex(), 0);

        // Pages first, in index order, then the main page; the message page registers none.
        QCOMPARE(devices().ObserverNames(),
                 std::vector<std::string>({"pBuildingManager", "pDialManager", "pPriorityGroup", "VIntercomConfigCenterWidget"}));
        page.reset();
        QVERIFY(devices().Observers().empty());
    }

    // The rooms are read once on the way to the first page: every later read
    // fails here, which would empty the room table.
    void firstPageReadsTheRoomsOnce()
    {
        HostFixture host(0);
        host.AddPark();
        const int64_t unit = host.AddUnit(host.AddBuilding("1"), "1");
        for (const char* number : {"101", "102", "103"})
            host.AddRoom(unit, CorvModel::EM_NODE_UNIT, number);
        HostSim::StoreControl::Instance()->FailOperation("GetAllRooms", -1, 1);
        BuildPage(PluginApiTable::deviceManager);
        QCoreApplication::processEvents();
        // The Dial page's table has the same name: look on the room page only.
        auto* table = page->buildingManager()->findChild<QTableView*>("tabviewDevice");
        QVERIFY(table);
        QCOMPARE(page->buildingManager()->RoomCacheSize(), 3);
        QCOMPARE(table->model()->rowCount(), 3);
        // Going to the page from the bar reads again (and finds the failure).
        ClickItem(PageBuildingManager);
        QCOMPARE(table->model()->rowCount(), 0);
        page.reset();
    }

    void withoutDeviceManagerNothingRegisters()
    {
        BuildPage(nullptr);
        page.reset();
        QCOMPARE(devices().AddCount(), 0);
        QCOMPARE(devices().RemoveCount(), 0);
    }

    void unregistersFromTheManagerItRegisteredWith()
    {
        BuildPage(&devices());
        FakeDeviceManager other;
        PluginApiTable::deviceManager = &other;   // a later fill
        CorvLogic::ICorvLogicObserver* observer = page.get();
        page.reset();
        const auto left = devices().Observers();
        QVERIFY(std::find(left.begin(), left.end(), observer) == left.end());
    }

    void clickSwitchesPage_data()
    {
        QTest::addColumn<int>("item");
        QTest::newRow("Dial Manager") << 1;
        QTest::newRow("Priority Manager") << 2;
        QTest::newRow("Message Manager") << 3;
        QTest::newRow("Building Manager") << 0;
    }

    void clickSwitchesPage()
    {
        QFETCH(int, item);
        BuildPage(&devices());
        ClickItem(item == 0 ? 2 : 0);
        ClickItem(item);
        QCOMPARE(Stack()->currentIndex(), item);
        QCOMPARE(Bar()->GetCurrentIndex(), item);
    }

    void indexOutsideTheItemsOnlyMovesTheBar()
    {
        BuildPage(&devices());
        ClickItem(2);
        page->OnToolListCurrentIndexChanged(7);
        QCOMPARE(Stack()->currentIndex(), 2);
        QCOMPARE(Bar()->GetCurrentIndex(), -1);
    }

    void sipStatusIsShownAtTheFirstVisitOnly()
    {
        KxGUI::KxMessageBox::SetScriptMode(true);
        KxGUI::KxMessageBox::ResetScript();
        QSystem::GetInstance()->sipServerStatus = "SIP server is not running";
        BuildPage(&devices());
        ClickItem(2);
        ClickItem(3);
        QVERIFY(SipStatusText().isEmpty());   // other pages do not consume the prompt
        ClickItem(1);
        QCOMPARE(SipStatusText(), QString("SIP server is not running"));
        QSystem::GetInstance()->sipServerStatus = "SIP server is running";
        ClickItem(0);
        ClickItem(1);
        QCOMPARE(SipStatusText(), QString("SIP server is not running"));
        // One "Prompt" box with the status, at the first visit; the strip stays hidden.
        const QList<KxGUI::KxMessageBox::Call> boxes = KxGUI::KxMessageBox::Calls();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].title, QString("Prompt"));
        QCOMPARE(boxes[0].text, QString("SIP server is not running"));
        QCOMPARE(boxes[0].buttons, int(KxGUI::KxMessageBox::Ok));
        QVERIFY(page->findChild<QWidget*>("wgtStatus")->isHidden());
        KxGUI::KxMessageBox::ResetScript();
    }

    void deviceEventsReachTheGuiThread_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("online");
        QTest::addColumn<QString>("handled");   // the main page's line once handled, empty: ignored
        QTest::newRow("added") << 1019 << 0 << false << "device added:42 result:0";
        QTest::newRow("added failed") << 1019 << 5 << false << "device added:42 result:5";
        QTest::newRow("deleted") << 1020 << 0 << false << "device deleted:42 result:0";
        QTest::newRow("deleted failed") << 1020 << 3 << false << "device deleted:42 result:3";
        QTest::newRow("modified") << 1021 << 0 << false << QString::fromUtf8("device modified:42 name:Tür 3 ip:10.0.0.9 port:8000");
        QTest::newRow("modified failed") << 1021 << 1 << false << QString();
        QTest::newRow("online") << 1041 << 0 << true << "device online:42 state:1";
        QTest::newRow("offline") << 1041 << 0 << false << "device online:42 state:0";
        QTest::newRow("online code as logic event") << 1041 << 0 << true << QString();
        QTest::newRow("unknown code") << 1033 << 0 << false << QString();
    }

    void deviceEventsReachTheGuiThread()
    {
        QFETCH(int, code);
        QFETCH(int, result);
        QFETCH(bool, online);
        QFETCH(QString, handled);
        BuildPage(&devices());
        const bool stateEvent = code == 1041 && QByteArray(QTest::currentDataTag()) != "online code as logic event";

        CorvLogicEvent event;
        event.code = code;
        event.result = result;
        event.devId = 42;
        event.name = "T\xc3\xbcr 3";
        event.ip = "10.0.0.9";
        event.port = 8000;
        event.online = online;

        std::atomic<int> handledOnHostThread{0};
        devices().DeliverFromHostThread(event, stateEvent, [&]() {
            if (!handled.isEmpty() && zel::DPrintLog::instance()->Contains(handled))
                ++handledOnHostThread;
        });
        QCOMPARE(handledOnHostThread.load(), 0);
        QCoreApplication::processEvents();
        const QStringList lines = zel::DPrintLog::instance()->RecentLines();
        const QStringList pageLines = lines.filter(QRegularExpression("^device (added|deleted|modified|online):42 "));
        if (handled.isEmpty())
            QVERIFY2(pageLines.isEmpty(), qPrintable(pageLines.join(" | ")));
        else
            QCOMPARE(pageLines, QStringList({handled}));
    }

    void eventOnTheGuiThreadIsHandledAtOnce()
    {
        BuildPage(&devices());
        CorvLogicEvent event;
        event.code = 1041;
        event.devId = 7;
        event.online = true;
        QCOMPARE(page->OnDeviceStateEvent(&event), 0);
        QVERIFY(zel::DPrintLog::instance()->Contains("device online:7 state:1"));
        QCOMPARE(page->OnLogicEvent(nullptr), 0);
        QCOMPARE(page->OnDeviceStateEvent(nullptr), 0);
    }

    void recoveryAnswer_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("answered");
        QTest::newRow("visible page") << 1001 << 106 << 4 << false << true;
        QTest::newRow("hidden page") << 1001 << 106 << 4 << true << true;
        QTest::newRow("mode 3") << 1001 << 106 << 3 << false << false;
        QTest::newRow("other code") << 1001 << 105 << 4 << false << false;
        QTest::newRow("other event") << 1002 << 106 << 4 << false << false;
    }

    void recoveryAnswer()
    {
        QFETCH(int, type);
        QFETCH(int, code);
        QFETCH(int, mode);
        QFETCH(bool, hidden);
        QFETCH(bool, answered);
        BuildPage(&devices());
        if (hidden)
            page->hide();
        QSystem::GetInstance()->recoveryMode = mode;
        QRecoverSubWndBase* result = nullptr;
        RecoverSubWndEvent event(code, 77, &result);
        if (type != RecoverSubWndEvent::EventType)
            event.QEvent::operator=(QEvent(QEvent::Type(type)));
        QCoreApplication::sendEvent(page.get(), &event);
        if (!answered) {
            QVERIFY(!result);
            return;
        }
        QVERIFY(result);
        std::unique_ptr<QRecoverSubWndBase> owned(result);
        QCOMPARE(owned->GetParam(), 77);
        QCOMPARE(int(owned->GetModuleIndex()), 65);
        QCOMPARE(owned->GetClassName(), QByteArray("QRecoverSubWndBase"));
        QCOMPARE(owned->IsVisible(), !hidden);
    }

    // A request without a slot for the answer is left as it came: nothing is
    // written through it, and the page, the host settings and what the
    // operator sees stay as they were; the next request is answered.
    void recoveryWithoutResultSlotIsIgnored()
    {
        BuildPage(&devices());
        ClickItem(PagePriorityManager);
        QSystem::GetInstance()->recoveryMode = 4;
        const int boxes = KxGUI::KxMessageBox::Calls().size();
        Notify::GetInstance()->Clear();
        zel::DPrintLog::instance()->ClearRecent();

        RecoverSubWndEvent event(106, 1, nullptr);
        QCoreApplication::sendEvent(page.get(), &event);   // must not write through null
        QCOMPARE(event.result, static_cast<QRecoverSubWndBase**>(nullptr));
        QCOMPARE(event.code, 106);
        QCOMPARE(event.param, 1);
        QCOMPARE(QSystem::GetInstance()->recoveryMode, 4);
        QCOMPARE(Stack()->currentIndex(), int(PagePriorityManager));
        QCOMPARE(Bar()->GetCurrentIndex(), int(PagePriorityManager));
        QVERIFY(page->isVisible());
        QVERIFY(Notify::GetInstance()->Calls().isEmpty());
        QCOMPARE(KxGUI::KxMessageBox::Calls().size(), boxes);
        QCOMPARE(zel::DPrintLog::instance()->RecentLines(), QStringList());

        QRecoverSubWndBase* result = nullptr;
        RecoverSubWndEvent next(106, 2, &result);
        QCoreApplication::sendEvent(page.get(), &next);
        QVERIFY(result);
        std::unique_ptr<QRecoverSubWndBase> owned(result);
        QCOMPARE(owned->GetParam(), 2);
    }

    void resizeRecomputesTheBar()
    {
        BuildPage(&devices());
        const int before = Bar()->SizeChangeCount();
        page->resize(900, 500);
        QCoreApplication::processEvents();
        QVERIFY(Bar()->SizeChangeCount() > before);
    }

    void foldButtonReportsTheFoldState()
    {
        BuildPage(&devices());
        QTest::mouseClick(Bar()->FoldButton(), Qt::LeftButton);
        QVERIFY(!page->IsFolded());
        QTest::mouseClick(Bar()->FoldButton(), Qt::LeftButton);
        QVERIFY(page->IsFolded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Unfolded, the panel over the page offers the items with their texts;
        // choosing one switches the page and, in auto type, folds again.
        QTest::mouseClick(Bar()->FoldButton(), Qt::LeftButton);
        auto* panel = page->findChild<QWidget*>("navPanel");
        QVERIFY(panel && panel->isVisible());
        const QList<QAbstractButton*> items = panel->findChildren<QAbstractButton*>();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items[2]->text(), QString("Priority Manager"));
        QTest::mouseClick(items[2], Qt::LeftButton);
        QCOMPARE(Stack()->currentIndex(), 2);
        QVERIFY(page->IsFolded());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!page->findChild<QWidget*>("navPanel"));
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
