// The demo host: loads the configuration module as a host client would and
// embeds its page in a main window.
#include "common/CGlobalDataCenter.h"
#include "sim/DemoHost.h"
#include "kxgui/KxMessageNotify.h"
#include "pluginapi/CvnPluginManager.h"
#include "pluginapi/KxPluginAPI.h"
#include "systemcommon/QSystem.h"
#include "uicommon/CNavigationBarCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QMainWindow>
#include <QPixmap>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTimer>
#include <cstdio>
#include <memory>

namespace {

constexpr const char* kPluginFile = "libVIntercomConfigUI.so";
// Indexed by navigation bar position, so the order has to match the page order of the bar; entry 1
// names the file of the second page.
const char* const kPageFiles[] = {"building-manager", "dial-manager", "priority-manager", "message-manager"};

void Fail(const QString& text)
{
    std::fprintf(stderr, "intercom-host: %s\n", qPrintable(text));
}

// Shuts the host services down on every way out of main once their start was
// tried: a store left open would be closed during static teardown, after
// Qt's own globals are gone, and crash there.
class HostServices
{
public:
    // Construction does nothing, so an instance can exist before the services are started. Copying
    // is disabled because each copy would run the shutdown once more.
    HostServices() = default;
    HostServices(const HostServices&) = delete;
    HostServices& operator=(const HostServices&) = delete;
    ~HostServices() { HostDemo::ShutdownHostServices(); }
};

// Shows each page through the navigation bar, as an operator's click would,
// and saves the window as PNG.
bool TakeScreenshots(QMainWindow& window, QWidget* page, const QString& dir)
{
    if (!QDir().mkpath(dir)) {
        Fail(QString("cannot create the screenshot folder %1").arg(dir));
        return false;
    }
    // The lookup goes by type and object name through all descendants of the page, so the bar has
    // to carry the name "TabList" to be found.
    auto* bar = page->findChild<UICommonMdl::CNavigationBarCtrl*>("TabList");
    if (!bar) {
        Fail("the module page has no navigation bar");
        return false;
    }
    bool ok = true;
    // Bounded by both the bar and the name table, so an extra bar entry cannot index past the
    // names. Position 0 gives "0-building-manager.png".
    for (int i = 0; i < bar->Count() && i < int(std::size(kPageFiles)); ++i) {
        if (QAbstractButton* item = bar->ItemButton(i))
            item->click();
        // Handling one batch of events can post further ones, such as layout and repaint requests,
        // so several rounds run before the window is grabbed.
        for (int n = 0; n < 5; ++n)
            QCoreApplication::processEvents();
        const QString file = QDir(dir).filePath(QString("%1-%2.png").arg(i).arg(kPageFiles[i]));
        // A failed save is remembered but does not stop the loop; the remaining pages are still
        // written and the result is false at the end.
        if (!window.grab().save(file)) {
            Fail(QString("cannot write %1").arg(file));
            ok = false;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
    }
    return ok;
}

} // namespace

// Returns 2 for a bad level, 1 for a failed start or screenshot run, and otherwise the result of
// the event loop.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName("intercom-host");

    QCommandLineParser parser;
    parser.setApplicationDescription("Demo host of the video-intercom configuration module.");
    parser.addHelpOption();
    QCommandLineOption dataOption("data", "Host data folder (store, logs, settings).", "DIR");
    QCommandLineOption levelOption("level", "Organization level: 0 park/buildings/units, 1 park/buildings, 2 park only.",
                                   "0|1|2", "0");
    QCommandLineOption shotOption("screenshot", "Save each page as PNG into DIR and exit.", "DIR");
    parser.addOption(dataOption);
    parser.addOption(levelOption);
    QCommandLineOption legacyOption("seed-legacy", "Offer an organization of an older host version to move at start-up.");
    parser.addOption(shotOption);
    parser.addOption(legacyOption);
    parser.process(app);

    bool levelOk = false;
    const int level = parser.value(levelOption).toInt(&levelOk);
    // toInt answers 0 for text that is no number, which is itself a valid level, so the conversion
    // flag has to be tested along with the range.
    if (!levelOk || level < 0 || level > 2) {
        Fail(QString("--level must be 0, 1 or 2, not \"%1\"").arg(parser.value(levelOption)));
        return 2;
    }
    QSystem* system = QSystem::GetInstance();
    // Level 0 sets both switches, level 1 only the building switch, level 2 neither. This happens
    // before the module is loaded.
    system->buildingEnable = level < 2 ? 1 : 0;
    system->unitEnable = level == 0 ? 1 : 0;

    QString dataDir = parser.value(dataOption);
    // The standard location depends on the application name, which therefore has to be set before
    // this point.
    if (dataDir.isEmpty())
        dataDir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    dataDir = QDir(dataDir).absolutePath();
    const QString confDir = QDir(dataDir).filePath("conf");
    QString why;
    // The settings folder lies inside the data folder, so the outer one is created first and a
    // failure there skips the inner one.
    if (!HostDemo::CreatePrivateFolder(dataDir, &why) || !HostDemo::CreatePrivateFolder(confDir, &why)) {
        Fail(QString("cannot create the data folder %1: %2").arg(dataDir, why));
        return 1;
    }
    Common::CGlobalDataCenter::GetInstance()->SetUserConfDirPath(QDir::toNativeSeparators(confDir).toLocal8Bit().toStdString());

    const bool screenshots = parser.isSet(shotOption);
    KxGUI::KxMessageNotify::GetInstance()->SetToastEnabled(!screenshots);

    // Declared before the start is tried, so a failed start is shut down as well, and after the
    // application object, so the shutdown runs while that still exists.
    const HostServices services;
    if (!HostDemo::InitHostServices(dataDir, &why)) {
        Fail(QString("cannot open the host services in %1: %2").arg(dataDir, why));
        return 1;
    }
    HostDemo::KeepNoRecords();
    if (parser.isSet(legacyOption))
        HostDemo::SeedLegacyOrganization();

    const QString pluginPath = QDir(QCoreApplication::applicationDirPath()).filePath(kPluginFile);
    QPluginLoader loader(pluginPath);
    QObject* instance = loader.instance();
    // The cast answers null for a null object too, so one test covers both a library that did not
    // load and one without the expected interface.
    auto* plugin = qobject_cast<KxPluginAPI::IClientUIPluginAPI*>(instance);
    if (!plugin) {
        Fail(QString("cannot load the module %1: %2").arg(pluginPath, loader.errorString()));
        return 1;
    }

    // The module receives the address of this local object; each later way out calls DestroyUI
    // before it goes out of scope.
    KxPluginAPI::CvnPluginManager serviceManager;
    plugin->AddResourceManager(&serviceManager);
    plugin->CreateUI();
    KxPluginAPI::IAbstractUI* ui = plugin->GetUI();
    KxPluginAPI::IAbstractWidget* moduleWidget = ui ? ui->GetWidget() : nullptr;
    QWidget* page = moduleWidget ? moduleWidget->GetWidget() : nullptr;
    if (!page) {
        Fail("the module gave no page");
        plugin->DestroyUI();
        return 1;
    }

    int rc = 0;
    {
        QMainWindow window;
        window.setWindowTitle(moduleWidget->GetTitle());
        window.setWindowIcon(QIcon(moduleWidget->GetIconPath()));
        window.setCentralWidget(page);   // the window owns the page from now on
        window.resize(1280, 760);
        window.show();

        if (screenshots) {
            rc = TakeScreenshots(window, page, parser.value(shotOption)) ? 0 : 1;
        } else {
            rc = app.exec();
        }
        // The module deletes its page; the window must not do it a second time.
        window.takeCentralWidget();
        window.hide();
        plugin->DestroyUI();
    }
    return rc;
}
