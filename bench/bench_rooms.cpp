// The "Building Manager" room table with 10,000, 50,000 and 100,000 rooms
// (buildings x 20 units, spread evenly). One line per figure: what, rooms,
// the page's figure, its reference measured in the same run, the ratio.
//
//   start-up      building the main page (its four pages, the tree, the room
//                 table of the park) until the room table has been painted
//                 once, in a fresh process. Reference, in a fresh process too:
//                 the store reads the texts need (GetAllRooms, GetAllBuilding,
//                 GetAllUnits) and a plain QStandardItemModel filled with the
//                 same six texts per row (and the status icon), shown in a
//                 plain QTableView until it has been painted once.
//   memory        the same two processes: peak (VmHWM) and held (VmRSS) growth
//                 of the resident set over the start-up, per room.
//   load          LoadRoomTable on a page that is up, against the store reads
//                 and plain model fill above (no view).
//   search        "7#1" over all columns of the page's chain, against a plain
//                 QSortFilterProxyModel over the plain model (the same texts,
//                 so both find the same rows), all columns, the same pattern.
//   tick all      the header check box, against setting the check state of
//                 every row of the plain model.
//   delete        5,000 checked rooms spread over the table, against the same
//                 store calls for 5,000 other rooms spread over it: GetRoom
//                 (is a device bound?) and DeleteOneRoom, one after the other.
//   stretch       the longest time the delete goes without processing events,
//                 against the store calls of the 50 rooms after which it must
//                 process them (target: at most 200 ms).
//   reload        LoadRoomTable again after the delete, against the plain fill
//                 of the rooms left.
//
// Run: build/bin/bench_rooms [max rooms]   (QT_QPA_PLATFORM=offscreen by default)
#include "BenchTools.h"
#include "BuildingManager.h"
#include "BuildingPageFixture.h"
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
#include <QTimer>

#include <malloc.h>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kDeletes = 5000;
constexpr int kDeletesPerBreath = 50;   // the page processes events after this many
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

// The reference's work: the store reads and a plain model with the page's six
// texts per row (organization = building#unit, "#", number).
std::unique_ptr<QStandardItemModel> PlainFill()
{
    CorvModel::VIParkDataManagerEx* store = HostFixture::Store();
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    std::vector<CorvModel::tagVIBuildingInfo> buildings;
    std::vector<CorvModel::tagVIUnitInfo> units;
    store->GetAllRooms(rooms);
    store->GetAllBuilding(buildings);
    store->GetAllUnits(units);
    QHash<int64_t, QString> buildingNames, unitTexts;
    for (const auto& b : buildings)
        buildingNames.insert(b.id, QString::fromStdString(b.name));
    for (const auto& u : units)
        unitTexts.insert(u.id, buildingNames.value(u.parentId) + '#' + QString::fromStdString(u.name));
    const QString statusTexts[4] = {PageText("Issuing"), PageText("Not Issued"), PageText("Issued"),
                                    PageText("Issue failed")};
    const QIcon icon(QPixmap(12, 12));
    auto model = std::make_unique<QStandardItemModel>(0, 6);
    int i = 0;
    for (const auto& room : rooms) {
        const QString number = QString::fromStdString(room.roomNumber);
        auto* no = new QStandardItem(QString::number(++i));
        no->setCheckable(true);
        const int status = room.downStatus >= 0 && room.downStatus <= 3 ? room.downStatus : 1;
        auto* state = new QStandardItem(icon, statusTexts[status]);
        model->appendRow({no, new QStandardItem(QString::fromStdString(room.roomName)), new QStandardItem(number),
                          new QStandardItem(unitTexts.value(room.parentId) + '#' + number), state,
                          new QStandardItem});
    }
    return model;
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
    std::unique_ptr<QStandardItemModel> plain;
    bool painted = false;
    const double ms = Ms([&] {
        if (kind == "page") {
            shown.reset(new VIntercomConfigUI::VIntercomConfigCenterWidget);
            shown->resize(1280, 760);
            shown->show();
            painted = WaitPainted(shown->findChild<QTableView*>("tabviewDevice")->viewport());
        } else {
            plain = PlainFill();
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

void RunDelete(BuildingPageFixture& fx, int n)
{
    CorvModel::VIParkDataManagerEx* store = HostFixture::Store();
    VIntercomConfigUI::BuildingManager* page = fx.Page();
    const int step = n / kDeletes;
    for (int k = 0; k < kDeletes; ++k)
        fx.Source()->setData(fx.Source()->index(k * step, 0), int(Qt::Checked), Qt::CheckStateRole);
    std::vector<int64_t> others;   // for the reference: rooms the page keeps
    for (int k = 0; k < kDeletes; ++k)
        others.push_back(page->RoomCacheAt(k * step + 1).roomId);

    QElapsedTimer gapClock;
    qint64 lastBeat = 0, longest = 0;
    bool deleting = false;
    QTimer beat;
    beat.setInterval(0);
    QObject::connect(&beat, &QTimer::timeout, [&] {
        if (!deleting)
            return;
        const qint64 now = gapClock.elapsed();
        longest = std::max(longest, now - lastBeat);
        lastBeat = now;
    });
    beat.start();
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    const double del = Ms([&] {
        deleting = true;
        gapClock.start();
        lastBeat = 0;
        page->OnBtnDelClicked();
        longest = std::max(longest, gapClock.elapsed() - lastBeat);
        deleting = false;
    });
    beat.stop();
    if (fx.Source()->rowCount() != n - kDeletes)
        std::printf("deleted %d rooms of %d\n", n - fx.Source()->rowCount(), kDeletes);
    // The rooms left, before the reference deletes others.
    const double reload = Ms([&] { page->LoadRoomTable(); });
    const double reloadRef = Ms([] { PlainFill(); });

    const double delRef = Ms([&] {
        for (int64_t id : others) {
            CorvModel::tagVIRoomInfo room;
            store->GetRoom(id, room);
            store->DeleteOneRoom(id);
        }
    });
    Line("delete 5,000 checked rooms", n, del, delRef);
    Line("  longest stretch without events (<=200)", n, double(longest), delRef / kDeletes * kDeletesPerBreath);
    Line("load again after the delete", n - kDeletes, reload, reloadRef);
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

    RunDelete(fx, n);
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
    for (int n : {10000, 50000, 100000})
        if (n <= maxRooms)
            RunSize(n);
    return 0;
}
