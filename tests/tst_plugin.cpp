// The plug-in as the host sees it: loading, casts, the three host interfaces
// and the order in which objects come and go.
#include "CVIntercomConfigUI.h"
#include "CVIntercomConfigUIPlugin.h"
#include "CVIntercomConfigWidget.h"
#include "FrameTestUtil.h"
#include "PluginApiTable.h"
#include "VIntercomConfigCenterWidget.h"
#include "systemcommon/QSystem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QtTest>
#include <memory>

// Qt's entry point for a plug-in, made by moc for the exported class. Declaring it by hand lets a
// test call it directly and compare the answer with what QPluginLoader returns; the two agree only
// while both reach the same loaded copy of the library.
extern "C" QObject* qt_plugin_instance();

using namespace VIntercomConfigUI;
using FrameTest::FakeCvnManager;
using FrameTest::FakeDeviceManager;

// Each test function gets a fresh plug-in and fresh fakes from init() and loses the plug-in in
// cleanup(). The fakes are held here and lent to the plug-in as raw pointers, so they have to
// outlive the UI. PluginApiTable and QSystem are shared by the whole process and are therefore put
// back between tests.
class TestPlugin : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<CVIntercomConfigUIPlugin> plugin;
    std::unique_ptr<FakeDeviceManager> devices;
    std::unique_ptr<FakeCvnManager> cvn;

    // Runs the host's sequence up to a finished page. The first GetWidget() yields the widget
    // object, the second, called on that object, builds the page itself. The manager goes in
    // before CreateUI() so that the fill made with the widget object already finds the device
    // manager.
    QWidget* BuildPage()
    {
        plugin->AddResourceManager(cvn.get());
        plugin->CreateUI();
        return plugin->GetUI()->GetWidget()->GetWidget();
    }

private slots:
    void init()
    {
        // The table is static: a pointer left in it by an earlier test would hide a fill that
        // never happened.
        PluginApiTable::Clear();
        QSystem::GetInstance()->Reset();
        plugin.reset(new CVIntercomConfigUIPlugin);
        devices.reset(new FakeDeviceManager);
        cvn.reset(new FakeCvnManager);
        // A plain member, so a test can swap the manager later and see from the table whether a
        // new fill took place.
        cvn->deviceManager = devices.get();
    }

    void cleanup()
    {
        // Deleting the plug-in does not take the UI with it, so the UI must go first, through the
        // plug-in that still knows it. The device manager is still alive here, which the page
        // needs in order to remove its observers.
        plugin->DestroyUI();
        plugin.reset();
        PluginApiTable::Clear();
    }

    void loadsThroughPluginLoaderAsTheHostDoes()
    {
        // Built from the executable's folder, so loading does not depend on the working directory.
        QPluginLoader loader(QDir(QCoreApplication::applicationDirPath()).filePath("libVIntercomConfigUI.so"));
        // Metadata can be read without creating the object, so these checks come before
        // instance().
        const QJsonObject meta = loader.metaData();
        // The IID names Qt's style factory, yet the object answers no cast to that name; the row
        // "plugin metadata iid" in casts_data() pins this. The host reaches the interface through
        // the qobject_cast below.
        QCOMPARE(meta.value("IID").toString(), QString("org.qt-project.Qt.QStyleFactoryInterface"));
        QCOMPARE(meta.value("className").toString(), QString("CVIntercomConfigUIPlugin"));
        QCOMPARE(meta.value("MetaData").toObject().value("Keys").toArray(), QJsonArray({"VIntercomConfigUI"}));

        QObject* instance = loader.instance();
        QVERIFY2(instance, qPrintable(loader.errorString()));
        QCOMPARE(instance, qt_plugin_instance());
        // The cast goes through qt_metacast() with the interface's declared id, so it works
        // without the concrete class.
        auto* api = qobject_cast<KxPluginAPI::IClientUIPluginAPI*>(instance);
        QVERIFY(api);
        QCOMPARE(api->GetName(), std::string("VIntercomConfigUI"));
        QCOMPARE(api->GetRightName(), std::string("Default Right"));
        QVERIFY(api->QueryFlag4());
        QVERIFY(api->QueryFlag5());
        api->Notify6();

        // The host's whole sequence on the loaded object.
        QVERIFY(api->AddResourceManager(cvn.get()));
        api->CreateUI();
        KxPluginAPI::IAbstractWidget* widget = api->GetUI()->GetWidget();
        QCOMPARE(widget->GetTitle(), QString("VideoIntercom Config Details"));
        QWidget* page = widget->GetWidget();
        QVERIFY(page);
        QCOMPARE(page->objectName(), QString("VIntercomConfigCenterWidget"));
        // This is the loader's object and not the fixture's plugin, so cleanup() does not reach
        // its UI. It has to be destroyed here, while the fakes it observes still exist.
        api->DestroyUI();
        QVERIFY(!api->GetUI());
        QVERIFY(devices->Observers().empty());
    }

    void instanceIsOneObjectUntilDeleted()
    {
        QObject* first = qt_plugin_instance();
        QCOMPARE(qt_plugin_instance(), first);
        QVERIFY(!first->parent());
        // Qt remembers the instance in a guarded pointer. After the delete that pointer is null,
        // and the next call creates a new object. The addresses of first and second are not
        // compared because the allocator may hand out the same one again.
        delete first;
        QObject* second = qt_plugin_instance();
        QVERIFY(second);
        QCOMPARE(qt_plugin_instance(), second);
        QVERIFY(qobject_cast<CVIntercomConfigUIPlugin*>(second));
    }

    // Each row asks either the plug-in or the widget object for a name. Answers 1 and 2 differ
    // because the interface is a second base class: its part of the object lies at another address
    // than the QObject part, and the caller needs exactly that address.
    void casts_data()
    {
        QTest::addColumn<bool>("widgetObject");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("answer");   // 0 null, 1 the object, 2 the interface part
        QTest::newRow("plugin class") << false << "VIntercomConfigUI::CVIntercomConfigUIPlugin" << 1;
        QTest::newRow("plugin interface name") << false << "KxPluginAPI::IClientUIPluginAPI" << 2;
        QTest::newRow("plugin interface id") << false << "com.KxPluginAPI.IClientUIPluginAPI(1.0)" << 2;
        QTest::newRow("plugin base interface") << false << "KxPluginAPI::IPluginAPI" << 0;
        QTest::newRow("plugin metadata iid") << false << "org.qt-project.Qt.QStyleFactoryInterface" << 0;
        QTest::newRow("plugin other") << false << "KxPluginAPI::IAbstractWidget" << 0;
        QTest::newRow("widget class") << true << "VIntercomConfigUI::CVIntercomConfigWidget" << 1;
        QTest::newRow("widget interface") << true << "KxPluginAPI::IAbstractWidget" << 2;
        QTest::newRow("widget other") << true << "com.KxPluginAPI.IClientUIPluginAPI(1.0)" << 0;
        // The right name in lower case: names are matched by exact bytes.
        QTest::newRow("widget case") << true << "kxpluginapi::iabstractwidget" << 0;
    }

    void casts()
    {
        QFETCH(bool, widgetObject);
        QFETCH(QString, name);
        QFETCH(int, answer);
        plugin->CreateUI();
        auto* widget = static_cast<CVIntercomConfigWidget*>(plugin->GetUI()->GetWidget());
        QObject* object = widgetObject ? static_cast<QObject*>(widget) : static_cast<QObject*>(plugin.get());
        // The cast to the interface has to come before the cast to void*, because only the first
        // one moves the pointer to the interface part. Going straight to void* would give the
        // start of the whole object.
        void* part = widgetObject ? static_cast<void*>(static_cast<KxPluginAPI::IAbstractWidget*>(widget))
                                  : static_cast<void*>(static_cast<KxPluginAPI::IClientUIPluginAPI*>(plugin.get()));
        void* expected = answer == 0 ? nullptr : answer == 1 ? static_cast<void*>(object) : part;
        QCOMPARE(object->qt_metacast(name.toLatin1().constData()), expected);
        // Names the class does not list itself are passed up to its base, so QObject is answered
        // for both objects in each row.
        QCOMPARE(object->qt_metacast("QObject"), static_cast<void*>(object));
    }

    // No resource manager is added here: these answers must not depend on any host service.
    void widgetObjectAnswers()
    {
        plugin->CreateUI();
        KxPluginAPI::IAbstractWidget* widget = plugin->GetUI()->GetWidget();
        QCOMPARE(widget->GetName(), std::string("VIntercomConfigUI"));
        QCOMPARE(widget->GetModuleKey(), QString("VI-CONFIG-MODULE"));
        QCOMPARE(widget->GetTitle(), QString("VideoIntercom Config Details"));
        QCOMPARE(widget->GetIconPath(), QString("./Skin/White/VIntercomConfigUI/VIntercomConfig.png"));
        QCOMPARE(widget->GetActiveIconPath(), widget->GetIconPath());
        QVERIFY(QFileInfo::exists(widget->GetIconPath()));   // tests run in the host's folder
        QVERIFY(widget->GetIcon().isNull());
        QVERIFY(widget->GetIcon9().isNull());
        QVERIFY(widget->GetIcon11().isNull());
        QVERIFY(widget->GetText8().isEmpty());
        QVERIFY(widget->GetText10().isEmpty());
        QVERIFY(!widget->GetData12().isValid());
        QVERIFY(widget->QueryFlag13());
    }

    void resourceManagersAreKeptOnce()
    {
        FakeCvnManager other("Other");
        QVERIFY(plugin->AddResourceManager(cvn.get()));
        // A manager already in the list is refused with false and not added a second time, so the
        // list below holds two entries after three calls, in the order of adding.
        QVERIFY(!plugin->AddResourceManager(cvn.get()));
        QVERIFY(plugin->AddResourceManager(&other));
        QCOMPARE(*plugin->ResourceManagers(), ResourceManagerList({cvn.get(), &other}));

        plugin->DestroyUI();
        // DestroyUI() drops the list itself, not just its entries: the getter then returns null
        // and a later add is refused.
        QVERIFY(!plugin->ResourceManagers());
        QVERIFY(!plugin->AddResourceManager(cvn.get()));
    }

    void uiObjectIsCreatedOnce()
    {
        QVERIFY(!plugin->GetUI());
        plugin->CreateUI();
        KxPluginAPI::IAbstractUI* ui = plugin->GetUI();
        QVERIFY(ui);
        plugin->CreateUI();
        QCOMPARE(plugin->GetUI(), ui);

        QVERIFY(!ui->FindWidget("VIntercomConfigUI"));   // creates nothing
        QCOMPARE(static_cast<CVIntercomConfigUI*>(ui)->WidgetCount(), 0);
        KxPluginAPI::IAbstractWidget* widget = ui->GetWidget();
        QCOMPARE(ui->GetWidget(), widget);
        // Two GetWidget() calls, one object: the first creates it, the second finds it.
        QCOMPARE(static_cast<CVIntercomConfigUI*>(ui)->WidgetCount(), 1);
        QCOMPARE(ui->FindWidget("VIntercomConfigUI"), widget);
        QVERIFY(!ui->FindWidget("vintercomconfigui"));
        QVERIFY(!ui->FindWidget("VIntercomConfigUI "));
        // The name has 17 characters; with the embedded null and the x it has 19. A comparison
        // that stopped at the null would take it for a match, so the full length has to count.
        QVERIFY(!ui->FindWidget(std::string("VIntercomConfigUI\0x", 19)));
        QVERIFY(!ui->FindWidget(""));
    }

    void widgetObjectFillsTheTableBeforeAnyPage()
    {
        plugin->AddResourceManager(cvn.get());
        plugin->CreateUI();
        // CreateUI() alone fills nothing; the fill comes with the first GetWidget() on the UI.
        QVERIFY(!PluginApiTable::deviceManager);
        auto* widget = static_cast<CVIntercomConfigWidget*>(plugin->GetUI()->GetWidget());
        QCOMPARE(PluginApiTable::deviceManager, devices.get());
        // The table is filled but no page exists yet, and observers are added only with the page.
        QVERIFY(!widget->CenterWidget());
        QVERIFY(devices->Observers().empty());
    }

    void mainPageIsKeptWhileItLivesAndRebuiltAfter()
    {
        QWidget* page = BuildPage();
        KxPluginAPI::IAbstractWidget* widget = plugin->GetUI()->GetWidget();
        // The page registers four observers; other tests count on the same number when they check
        // that each is removed.
        QCOMPARE(devices->Observers().size(), size_t(4));

        // While the page lives the table is not filled again.
        FakeDeviceManager later;
        cvn->deviceManager = &later;
        QCOMPARE(widget->GetWidget(), page);
        QCOMPARE(PluginApiTable::deviceManager, devices.get());

        // The host deletes the page: the next call fills again and builds anew.
        QPointer<QWidget> old = page;
        delete page;
        QVERIFY(old.isNull());
        QVERIFY(devices->Observers().empty());
        QWidget* rebuilt = widget->GetWidget();
        QVERIFY(rebuilt);
        QCOMPARE(PluginApiTable::deviceManager, &later);
        QCOMPARE(later.Observers().size(), size_t(4));
        QCOMPARE(widget->GetWidget(), rebuilt);
        // The manager named later is a local and dies at the end of this function, before
        // cleanup() runs. The page observes it, so the UI must be destroyed while it still lives.
        plugin->DestroyUI();
        QVERIFY(later.Observers().empty());
    }

    void managersAddedLaterAreSeenByTheNextFill()
    {
        plugin->CreateUI();
        KxPluginAPI::IAbstractWidget* widget = plugin->GetUI()->GetWidget();
        QVERIFY(!PluginApiTable::deviceManager);
        QVERIFY(plugin->AddResourceManager(cvn.get()));
        // No page lives yet, so this call fills the table again before building one and picks up
        // the manager added since the widget object was made.
        widget->GetWidget();
        QCOMPARE(PluginApiTable::deviceManager, devices.get());
        QCOMPARE(devices->Observers().size(), size_t(4));
    }

    void destroyUiTearsDownPageAndObservers()
    {
        QPointer<QWidget> page = BuildPage();
        auto* widget = static_cast<CVIntercomConfigWidget*>(plugin->GetUI()->GetWidget());
        // The guarded pointers turn null when their objects die, which shows that both the page
        // and the widget object were really deleted.
        QPointer<QObject> widgetObject = widget;
        plugin->DestroyUI();
        QVERIFY(page.isNull());
        QVERIFY(widgetObject.isNull());
        QVERIFY(!plugin->GetUI());
        QVERIFY(!plugin->ResourceManagers());
        QVERIFY(devices->Observers().empty());
        QCOMPARE(devices->RemoveCount(), 4);
        plugin->DestroyUI();   // a second call does nothing
        QCOMPARE(devices->RemoveCount(), 4);
    }

    void destroyUiAfterTheHostDeletedThePage()
    {
        QWidget* page = BuildPage();
        delete page;
        // The page removed its four observers as it died. The count must stay at 4 through
        // DestroyUI(), which would otherwise be touching a page that is gone.
        QCOMPARE(devices->RemoveCount(), 4);
        plugin->DestroyUI();
        QVERIFY(!plugin->GetUI());
        QCOMPARE(devices->RemoveCount(), 4);
    }

    void createUiAfterDestroyUiFindsNoServices()
    {
        plugin->AddResourceManager(cvn.get());
        plugin->CreateUI();
        plugin->GetUI()->GetWidget();
        QCOMPARE(PluginApiTable::deviceManager, devices.get());
        plugin->DestroyUI();

        // A UI can be made again, but the manager list went with the first DestroyUI(). The new
        // page is therefore built without services, and the fill leaves the table empty instead of
        // keeping the old device manager.
        plugin->CreateUI();
        QVERIFY(plugin->GetUI());
        QWidget* page = plugin->GetUI()->GetWidget()->GetWidget();
        QVERIFY(page);
        QCOMPARE(PluginApiTable::NonNullCount(), 0);
        QVERIFY(devices->Observers().empty());
    }

    void pluginDestructorLeavesTheUiToDestroyUi()
    {
        // Deleting the plug-in object frees its list only; the page stays
        // until the host destroys the UI (here: by hand, as its owner would).
        QPointer<QWidget> page = BuildPage();
        // Fetched before the plug-in goes, because the plug-in is the only way to reach the UI.
        KxPluginAPI::IAbstractUI* ui = plugin->GetUI();
        plugin.reset();
        QVERIFY(!page.isNull());
        delete page.data();
        QVERIFY(devices->Observers().empty());
        delete ui;
        // cleanup() calls DestroyUI() through this pointer, so it must not be left null.
        plugin.reset(new CVIntercomConfigUIPlugin);
    }
};

QTEST_MAIN(TestPlugin)
#include "tst_plugin.moc"
