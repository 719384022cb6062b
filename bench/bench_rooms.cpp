// The "Building Manager" room table with 10,000, 50,000 and 100,000 rooms
// (buildings x 20 units, spread evenly). One line per figure: what, rooms,
// the page's figure, its reference measured in the same run, the ratio.
//
//   start-up      building the main page (its four pages, the tree, the room
//                 table of the park) until the Building Manager's own room
//                 table has been painted once, in a fresh process. Reference,
//                 in a fresh process too: the store reads the page needs
//                 (GetAllRooms, GetAllBuilding, GetAllUnits) and one page of
//                 those rows (the page bar's 20, with the page's six texts
//                 and the status icon) in a plain QTableView, until it has
//                 been painted once.
//   memory        the same two processes: peak (VmHWM) and held (VmRSS) growth
//                 of the resident set over the start-up, per room (the
//                 reference holds what it read).
//   load          LoadRoomTable on a page that is up, against the store reads
//                 and a plain model filled with every row's texts (no view).
//   search        "7#1" over all columns of the page's chain, against a plain
//                 QSortFilterProxyModel over the plain model (the same texts,
//                 so both find the same rows), all columns, the same pattern.
//   tick all      the header check box, against setting the check state of
//                 every row of the plain model.
//   delete        5,000 checked rooms spread over the table, against the same
//                 store calls for 5,000 other rooms spread over it: GetRoom
//                 (is a device bound?) and DeleteOneRoom, one after the other,
//                 letting events through by the page's rule (every 16 ms).
//   stretch       the longest time the delete goes without processing events,
//                 against the longest of the reference loop (target: at most
//                 200 ms); then both again on a fresh table while four busy
//                 threads per processor load the machine.
//   reload        LoadRoomTable again after the delete, against the plain fill
//                 of the rooms left.
//
// Run: build/bin/bench_rooms [max rooms]   (QT_QPA_PLATFORM=offscreen by default)
#include "BenchTools.h"
#include "BuildingManager.h"
#include "BuildingPageFixture.h"
#include "ModuleConstants.h"
#include "VIntercomConfigCenterWidget.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>
#include <QTimer>

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int kDeletes = 5000;
constexpr int kRowsPerPage = 20;   // the page bar's first choice
constexpr int kLoadThreadsPerProcessor = 4;
const char* const kChildOption = "--startup-child";

using Bench::Ms;
using Bench::StatusKb;

// Freed memory back to the system and the peak set to what is resident now,
// so that what follows is measured from here.
long MemoryBaseKb()
{
    malloc_trim(0);
    QFile refs("/proc/self/clear_refs");
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
    return StatusKb("VmRSS:");
}

void Line(const char* what, int rooms, double value, double reference, const char* unit = "ms")
{
    std::printf("%-40s rooms=%-7d page=%10.2f %-6s reference=%10.2f %-6s ratio=%6.2f\n", what, rooms, value, unit,
                reference, unit, reference > 0 ? value / reference : 0.0);
    std::fflush(stdout);
}

// Buildings x 20 units x rooms = n, built in one store transaction.
void Seed(int n)
{
    const int buildings = n / 2000;   // 5, 25, 50
    const int units = 20;
    const int rooms = n / (buildings * units);
    HostFixture::Store()->InsertOnePark("Park");
    QMap<CorvModel::EM_NODE_TYPE, QStringList> names;
    for (int b = 1; b <= buildings; ++b)
        names[CorvModel::EM_NODE_BUILDING] << QString::number(b);
    for (int u = 1; u <= units; ++u)
        names[CorvModel::EM_NODE_UNIT] << QString::number(u);
    for (int r = 1; r <= rooms; ++r)
        names[CorvModel::EM_NODE_ROOM] << QString::number(1000 + r);
    if (!HostFixture::Store()->BatchAddOrganization(names))
        std::printf("seeding %d rooms failed\n", n);
}

QString PageText(const char* text)
{
    return QCoreApplication::translate("VIntercomConfigUI::BuildingManager", text);
}

// What the page reads from the store to list the park's rooms.
struct StoreReads
{
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    std::vector<CorvModel::tagVIBuildingInfo> buildings;
    std::vector<CorvModel::tagVIUnitInfo> units;
};

StoreReads ReadStore()
{
    CorvModel::VIParkDataManagerEx* store = HostFixture::Store();
    StoreReads reads;
    store->GetAllRooms(reads.rooms);
    store->GetAllBuilding(reads.buildings);
    store->GetAllUnits(reads.units);
    return reads;
}

// A plain model with the page's six texts (organization = building#unit, "#",
// number) for `count` rooms of the reads from `first`, "No." counted from
// first + 1.
std::unique_ptr<QStandardItemModel> PlainRows(const StoreReads& reads, int first, int count)
{
    QHash<int64_t, QString> buildingNames, unitTexts;
    for (const auto& b : reads.buildings)
        buildingNames.insert(b.id, QString::fromStdString(b.name));
    for (const auto& u : reads.units)
        unitTexts.insert(u.id, buildingNames.value(u.parentId) + '#' + QString::fromStdString(u.name));
    const QString statusTexts[4] = {PageText("Issuing"), PageText("Not Issued"), PageText("Issued"),
                                    PageText("Issue failed")};
    const QIcon icon(QPixmap(12, 12));
    auto model = std::make_unique<QStandardItemModel>(0, 6);
    const int end = std::min<int>(int(reads.rooms.size()), first + count);
    for (int i = first; i < end; ++i) {
        const CorvModel::tagVIRoomInfo& room = reads.rooms[size_t(i)];
        const QString number = QString::fromStdString(room.roomNumber);
        auto* no = new QStandardItem(QString::number(i + 1));
        no->setCheckable(true);
        const int status = room.downStatus >= 0 && room.downStatus <= 3 ? room.downStatus : 1;
        auto* state = new QStandardItem(icon, statusTexts[status]);
        model->appendRow({no, new QStandardItem(QString::fromStdString(room.roomName)), new QStandardItem(number),
                          new QStandardItem(unitTexts.value(room.parentId) + '#' + number), state,
                          new QStandardItem});
    }
    return model;
}

// The load reference: the store reads and every row in a plain model.
std::unique_ptr<QStandardItemModel> PlainFill()
{
    const StoreReads reads = ReadStore();
    return PlainRows(reads, 0, int(reads.rooms.size()));
}

// Waits until the widget has been painted once (a fresh process shows it).
bool WaitPainted(QWidget* widget)
{
    struct Watch : QObject
    {
        bool painted = false;
        bool eventFilter(QObject*, QEvent* e) override
        {
            painted = painted || e->type() == QEvent::Paint;
            return false;
        }
    } watch;
    widget->installEventFilter(&watch);
    QElapsedTimer t;
    t.start();
    while (!watch.painted && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    widget->removeEventFilter(&watch);
    return watch.painted;
}

// The child process: one start-up, "ms peak-KiB held-KiB" on stdout.
int StartupChild(const QString& kind, int n)
{
    HostFixture host(0);
    HostFixture::ResetUi();
    Seed(n);
    const long base = MemoryBaseKb();
    std::unique_ptr<QWidget> shown;
    StoreReads reads;
    std::unique_ptr<QStandardItemModel> plain;
    bool painted = false;
    const double ms = Ms([&] {
        if (kind == "page") {
            auto* mainPage = new VIntercomConfigUI::VIntercomConfigCenterWidget;
            shown.reset(mainPage);
            shown->resize(1280, 760);
            shown->show();
            // "tabviewDevice" names the Dial and Priority pages' tables too.
            painted = WaitPainted(mainPage->buildingManager()->findChild<QTableView*>("tabviewDevice")->viewport());
        } else {
            reads = ReadStore();
            plain = PlainRows(reads, 0, kRowsPerPage);
            auto* view = new QTableView;
            view->setModel(plain.get());
            shown.reset(view);
            shown->resize(1280, 760);
            shown->show();
            painted = WaitPainted(view->viewport());
        }
    });
    const long peak = StatusKb("VmHWM:") - base;
    const long held = StatusKb("VmRSS:") - base;
    if (!painted)
        std::fprintf(stderr, "the %s start-up was never painted\n", qPrintable(kind));
    std::printf("%.3f %ld %ld\n", ms, peak, held);
    std::fflush(stdout);
    shown.reset();
    return 0;
}

struct Startup
{
    double ms = 0;
    double peakKbPerRoom = 0, heldKbPerRoom = 0;
};

Startup RunStartupChild(const char* kind, int n)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(), {kChildOption, kind, QString::number(n)});
    Startup s;
    if (!child.waitForFinished(600000)) {
        std::printf("the %s start-up child did not end\n", kind);
        return s;
    }
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (parts.size() == 3) {
        s.ms = parts[0].toDouble();
        s.peakKbPerRoom = parts[1].toDouble() / n;
        s.heldKbPerRoom = parts[2].toDouble() / n;
    }
    return s;
}

void RunStartup(int n)
{
    const Startup page = RunStartupChild("page", n);
    const Startup ref = RunStartupChild("reference", n);
    Line("start-up to the first page", n, page.ms, ref.ms);
    Line("memory per room at start-up, peak", n, page.peakKbPerRoom, ref.peakKbPerRoom, "KiB");
    Line("memory per room at start-up, held", n, page.heldKbPerRoom, ref.heldKbPerRoom, "KiB");
}

// Busy threads, kLoadThreadsPerProcessor per processor, while it lives: the
// GUI thread then gets a small share of a processor.
class MachineLoad
{
public:
    MachineLoad()
    {
        const int count = kLoadThreadsPerProcessor * std::max(1, QThread::idealThreadCount());
        for (int i = 0; i < count; ++i)
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~MachineLoad()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }
    int Threads() const { return int(m_threads.size()); }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

struct DeleteRun
{
    double ms = 0, refMs = 0;
    qint64 stretch = 0, refStretch = 0;
    double reload = 0, reloadRef = 0;
};

// The page deletes 5,000 checked rooms spread over the table; the reference
// makes the same store calls for 5,000 other rooms spread over it, letting
// events through by the page's rule. Both longest stretches are measured by
// a timer that beats at every turn of the event loop.
DeleteRun RunDelete(BuildingPageFixture& fx, int n, bool reload)
{
    CorvModel::VIParkDataManagerEx* store = HostFixture::Store();
    VIntercomConfigUI::BuildingManager* page = fx.Page();
    const int step = n / kDeletes;
    for (int k = 0; k < kDeletes; ++k)
        fx.Source()->setData(fx.Source()->index(k * step, 0), int(Qt::Checked), Qt::CheckStateRole);
    std::vector<int64_t> others;   // for the reference: rooms the page keeps
    for (int k = 0; k < kDeletes; ++k)
        others.push_back(page->RoomCacheAt(k * step + 1).roomId);

    DeleteRun run;
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    run.stretch = Bench::LongestStretchWithoutEvents([&] { run.ms = Ms([&] { page->OnBtnDelClicked(); }); });
    if (fx.Source()->rowCount() != n - kDeletes)
        std::printf("deleted %d rooms of %d\n", n - fx.Source()->rowCount(), kDeletes);
    if (reload) {   // the rooms left, before the reference deletes others
        run.reload = Ms([&] { page->LoadRoomTable(); });
        run.reloadRef = Ms([] { PlainFill(); });
    }

    run.refStretch = Bench::LongestStretchWithoutEvents([&] {
        run.refMs = Ms([&] {
            QElapsedTimer sinceEvents;
            sinceEvents.start();
            for (int64_t id : others) {
                CorvModel::tagVIRoomInfo room;
                store->GetRoom(id, room);
                store->DeleteOneRoom(id);
                if (sinceEvents.elapsed() >= VIntercomConfigUI::kYieldIntervalMs) {
                    QCoreApplication::processEvents();
                    sinceEvents.restart();
                }
            }
        });
    });
    return run;
}

void RunSize(int n)
{
    RunStartup(n);

    BuildingPageFixture fx(0, false);
    Seed(n);
    VIntercomConfigUI::BuildingManager* page = fx.Page();

    // --- load ---------------------------------------------------------------
    const double load = Ms([&] { page->LoadRoomTable(); });
    std::unique_ptr<QStandardItemModel> plain;
    const double loadRef = Ms([&] { plain = PlainFill(); });
    if (fx.Source()->rowCount() != n)
        std::printf("listed %d rooms of %d\n", fx.Source()->rowCount(), n);
    Line("load the park", n, load, loadRef);

    // --- search -------------------------------------------------------------
    QSortFilterProxyModel plainFilter;
    plainFilter.setSourceModel(plain.get());
    plainFilter.setFilterKeyColumn(-1);
    plainFilter.rowCount();   // both mappings exist before the clock runs
    fx.FilteredRows();
    QString keyword = "7#1";
    int found = 0, foundRef = 0;
    const double search = Ms([&] {
        page->OnClickDevSearchBtnEX(keyword);
        found = fx.FilteredRows();
    });
    const double searchRef = Ms([&] {
        plainFilter.setFilterRegExp(QStringLiteral("7#1"));
        foundRef = plainFilter.rowCount();
    });
    Line("search \"7#1\", all columns", n, search, searchRef);
    if (found != foundRef || found == 0)
        std::printf("  the search found %d rows, the reference %d\n", found, foundRef);
    QString none;
    page->OnClickDevSearchBtnEX(none);
    plainFilter.setFilterRegExp(QString());

    // --- tick all -------------------------------------------------------------
    const double tick = Ms([&] { page->OnSignalHeadClicked(Qt::Checked); });
    const double tickRef = Ms([&] {
        for (int r = 0; r < plain->rowCount(); ++r)
            plain->item(r, 0)->setCheckState(Qt::Checked);
    });
    Line("tick the header check box", n, tick, tickRef);
    page->OnSignalHeadClicked(Qt::Unchecked);
    plainFilter.setSourceModel(nullptr);
    plain.reset();

    const DeleteRun run = RunDelete(fx, n, true);
    Line("delete 5,000 checked rooms", n, run.ms, run.refMs);
    Line("  longest stretch without events (<=200)", n, double(run.stretch), double(run.refStretch));
    Line("load again after the delete", n - kDeletes, run.reload, run.reloadRef);
}

// The delete again on a fresh table, the machine loaded meanwhile.
void RunDeleteUnderLoad(int n)
{
    BuildingPageFixture fx(0, false);
    Seed(n);
    fx.Page()->LoadRoomTable();
    DeleteRun run;
    int threads = 0;
    {
        MachineLoad load;
        threads = load.Threads();
        run = RunDelete(fx, n, false);
    }
    char what[64];
    std::snprintf(what, sizeof what, "  the same, %d busy threads (<=200)", threads);
    Line(what, n, double(run.stretch), double(run.refStretch));
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == kChildOption)
        return StartupChild(QString::fromLatin1(argv[2]), QByteArray(argv[3]).toInt());
    const int maxRooms = argc > 1 ? QString(argv[1]).toInt() : 100000;
    for (int n : {10000, 50000, 100000}) {
        if (n > maxRooms)
            continue;
        RunSize(n);
        RunDeleteUnderLoad(n);
    }
    return 0;
}
