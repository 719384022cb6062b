// The "Building Manager" room table with 10,000, 50,000 and 100,000 rooms:
// loading the park, a search over all columns, ticking the header check box,
// deleting 5,000 checked rooms, and the peak memory; each beside a reference
// measured in the same run.
//
//   load      reference: GetAllRooms + a plain QStandardItemModel with the same
//             six texts per row
//   search    reference: a plain QSortFilterProxyModel over that model, all columns
//   tick all  reference: setting the check state of every row of that model
//   delete    reference: DeleteOneRoom of 5,000 other rooms straight in the store;
//             also the longest stretch without processing events
//   memory    the process's peak (VmHWM) and the growth of the resident set while
//             the page's table, and the reference model, are filled
//
// Run: build/bin/bench_rooms [max rooms [--no-delete]]   (QT_QPA_PLATFORM=offscreen by default)
#include "BuildingManager.h"
#include "BuildingPageFixture.h"
#include "ProcessStatus.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxSPageProxyModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

double Ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void Line(const char* what, int rooms, double value, double reference, const char* unit = "ms")
{
    std::printf("%-34s rooms=%-7d page=%10.1f %s  reference=%10.1f %s  ratio=%6.2f\n", what, rooms, value, unit,
                reference, unit, reference > 0 ? value / reference : 0.0);
    std::fflush(stdout);
}

// Buildings x units x rooms = n, built in one store transaction.
void Seed(int n)
{
    const int buildings = n / 2000;   // 5, 25, 50
    const int units = 20;
    const int rooms = n / (buildings * units);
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

void RunSize(int n, bool withDelete)
{
    BuildingPageFixture fx(0, false);
    Seed(n);
    CorvModel::VIParkDataManagerEx* store = HostFixture::Store();
    VIntercomConfigUI::BuildingManager* page = fx.Page();

    // --- load -------------------------------------------------------------
    const long rssBefore = ProcessStatusKb("VmRSS:");
    const double load = Ms([&] { page->LoadRoomTable(); });
    const long rssPage = ProcessStatusKb("VmRSS:") - rssBefore;
    QStandardItemModel plain(0, 6);
    const long rssBeforeRef = ProcessStatusKb("VmRSS:");
    const double loadRef = Ms([&] {
        std::vector<CorvModel::tagVIRoomInfo> rooms;
        store->GetAllRooms(rooms);
        int i = 0;
        for (const auto& room : rooms) {
            QList<QStandardItem*> row;
            auto* no = new QStandardItem(QString::number(++i));
            no->setCheckable(true);
            row << no << new QStandardItem(QString::fromStdString(room.roomName))
                << new QStandardItem(QString::fromStdString(room.roomNumber))
                << new QStandardItem(QString::fromStdString(room.roomNumber)) << new QStandardItem("Not Issued")
                << new QStandardItem;
            plain.appendRow(row);
        }
    });
    const long rssRef = ProcessStatusKb("VmRSS:") - rssBeforeRef;
    if (fx.Source()->rowCount() != n)
        std::printf("listed %d rooms of %d\n", fx.Source()->rowCount(), n);
    Line("load the park", n, load, loadRef);

    // --- search -----------------------------------------------------------
    QSortFilterProxyModel plainFilter;
    plainFilter.setSourceModel(&plain);
    plainFilter.setFilterKeyColumn(-1);
    plainFilter.rowCount();   // builds the mapping before the clock runs
    QString keyword = "7#1";
    int found = 0;
    const double search = Ms([&] {
        page->OnClickDevSearchBtnEX(keyword);
        found = fx.FilteredRows();
    });
    const double searchRef = Ms([&] {
        plainFilter.setFilterFixedString("7#1");
        found = plainFilter.rowCount();
    });
    Line("search all columns", n, search, searchRef);
    QString none;
    page->OnClickDevSearchBtnEX(none);
    Q_UNUSED(found);

    // --- tick all ----------------------------------------------------------
    plainFilter.setFilterFixedString(QString());
    const double tick = Ms([&] { page->OnSignalHeadClicked(Qt::Checked); });
    const double tickRef = Ms([&] {
        for (int r = 0; r < plain.rowCount(); ++r)
            plain.item(r, 0)->setCheckState(Qt::Checked);
    });
    Line("tick the header check box", n, tick, tickRef);
    page->OnSignalHeadClicked(Qt::Unchecked);

    // --- delete 5,000 checked rooms, spread over the table -------------------
    if (withDelete) {
        const int toDelete = 5000;
        const int step = n / toDelete;
        for (int k = 0; k < toDelete; ++k)
            fx.Source()->setData(fx.Source()->index(k * step, 0), int(Qt::Checked), Qt::CheckStateRole);
        std::vector<int64_t> others;   // for the reference: rooms the page keeps
        for (int k = 0; k < toDelete; ++k)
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
        if (fx.Source()->rowCount() != n - toDelete)
            std::printf("deleted %d rooms of %d\n", n - fx.Source()->rowCount(), toDelete);
        double longestStoreDelete = 0;
        const double delRef = Ms([&] {
            for (int64_t id : others)
                longestStoreDelete = std::max(longestStoreDelete, Ms([&] { store->DeleteOneRoom(id); }));
        });
        Line("delete 5,000 checked rooms", n, del, delRef);
        std::printf("%-34s rooms=%-7d longest stretch without events=%lld ms\n", "delete 5,000 checked rooms", n,
                    static_cast<long long>(longest));
        std::printf("%-34s rooms=%-7d longest single store delete=%.1f ms\n", "delete 5,000 checked rooms", n,
                    longestStoreDelete);
    }

    // --- memory -------------------------------------------------------------
    Line("table growth (page vs plain model)", n, rssPage / 1024.0, rssRef / 1024.0, "MiB");
    std::printf("%-34s rooms=%-7d VmHWM=%.1f MiB\n", "peak memory of the process", n, ProcessStatusKb("VmHWM:") / 1024.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int maxRooms = argc > 1 ? QString(argv[1]).toInt() : 100000;
    const bool withDelete = !(argc > 2 && QString(argv[2]) == "--no-delete");
    for (int n : {10000, 50000, 100000})
        if (n <= maxRooms)
            RunSize(n, withDelete);
    return 0;
}
