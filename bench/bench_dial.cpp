// The "Dial Manager" number table with 1,000, 10,000 and 50,000 numbered
// devices: building the page (which loads the table), renumbering the rows,
// ticking the header check box, a search over the nine columns, deleting
// 1,000 checked rows, and the peak memory; each beside a reference measured
// in the same run.
//
//   load       reference: DialRegisterSipManager::LoadDB + a plain
//              QStandardItemModel filled with the same nine texts per row
//   renumber   after the first row went (every row's "No." changes); reference:
//              the "No." text of every row of the plain model set again
//   tick all   reference: the check state of every row of the plain model set
//   search     reference: a plain QSortFilterProxyModel over the plain model,
//              the same escaped keyword over all columns
//   delete     1,000 checked rows spread over the table (500 at 1,000
//              entries); reference: the same host calls (SIP core delete,
//              stored record, organization placement) for as many other
//              numbered devices. Beside it the longest stretch without
//              events, the reference letting events run by the same rule
//              (every 16 ms). Both again under load: busy threads the
//              benchmark starts, one per processor (at most four).
//   memory     the growth of the resident set while the page, and the plain
//              model, are filled; the process's peak (VmHWM)
//
// Run: build/bin/bench_dial [max entries]   (QT_QPA_PLATFORM=offscreen by default)
#include "BenchTools.h"
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialRowBuilder.h"
#include "ElapsedYield.h"
#include "HostFixture.h"
#include "NumberedCheckModel.h"
#include "PagedTable.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QApplication>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

namespace {

using Bench::Ms;
using Bench::StatusKb;
using VIntercomConfigUI::DialManager;

void Line(const char* what, int entries, double value, double reference, const char* unit = "ms")
{
    Bench::Line(what, "entries", entries, value, reference, unit);
}

// n indoor monitors, each a host device numbered at the SIP core, stored and
// placed in the park; `first` counts on from earlier ones.
std::vector<int64_t> Seed(HostFixture& host, int first, int n)
{
    std::vector<int64_t> ids;
    ids.reserve(size_t(n));
    for (int i = first; i < first + n; ++i) {
        const std::string ip = "10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." +
                               std::to_string(i % 256);
        const std::string number = std::to_string(i / 2000 + 1) + "#" + std::to_string(i / 100 % 20 + 1) + "#" +
                                   std::to_string(1000 + i % 100) + "#" + std::to_string(i);
        const int64_t id = host.AddIndoorMonitor("Indoor " + std::to_string(i), ip, i % 7 != 0);
        host.NumberDevice(id, number, ZrSdk::EM_SIPDEV_KRU, i % 3 == 0);
        host.PlaceDevice(id, 1, CorvModel::EM_NODE_PARK);
        ids.push_back(id);
    }
    return ids;
}

// The reference table: the same nine texts per row in a plain model.
void FillPlain(QStandardItemModel& plain, const std::vector<CorvModel::VIDevNumInfo>& records)
{
    using VIntercomConfigUI::DialRowBuilder;
    int i = 0;
    for (const CorvModel::VIDevNumInfo& r : records) {
        QList<QStandardItem*> row;
        auto* no = new QStandardItem(QString::number(++i));
        no->setCheckable(true);
        row << no << new QStandardItem(QString::fromStdString(r.ip)) << new QStandardItem(QString::number(r.port))
            << new QStandardItem(QString::fromStdString(r.name)) << new QStandardItem(DialRowBuilder::KindText(r.devType))
            << new QStandardItem(QString::fromStdString(r.sipNumber))
            << new QStandardItem(DialRowBuilder::SipStatusText(r.sipRegistered))
            << new QStandardItem(DialRowBuilder::OnlineText(r.online)) << new QStandardItem;
        plain.appendRow(row);
    }
}

// Threads that keep the processors busy while they live.
class CpuHog
{
public:
    CpuHog()
    {
        const unsigned threads = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
        for (unsigned t = 0; t < threads; ++t)
            m_threads.emplace_back([this] {
                volatile unsigned long spin = 0;
                while (!m_stop.load(std::memory_order_relaxed))
                    spin = spin + 1;
            });
    }
    ~CpuHog()
    {
        m_stop = true;
        for (std::thread& t : m_threads)
            t.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_threads;
};

// `count` checked rows spread over the table deleted with the page's button,
// beside the same host calls for as many other numbered devices.
void DeleteChecked(DialManager* page, HostFixture& host, int n, int count, bool loaded)
{
    const int step = page->NumberCount() / count;
    VIntercomConfigUI::NumberedCheckModel* source = page->Table()->Source();
    for (int k = 0; k < count; ++k)
        source->setData(source->index(k * step, 0), int(Qt::Checked), Qt::CheckStateRole);
    const std::vector<int64_t> others = Seed(host, n + (loaded ? count : 0), count);   // for the reference, not listed

    std::unique_ptr<CpuHog> hog(loaded ? new CpuHog : nullptr);
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    const int before = page->NumberCount();
    qint64 longest = 0;
    const double del = Ms([&] { longest = Bench::LongestStretchWithoutEvents([&] { page->OnBtnDelClicked(); }); });
    if (before - page->NumberCount() != count)
        std::printf("deleted %d numbers of %d\n", before - page->NumberCount(), count);
    auto* core = ZrSdk::CVideoIntercomServerCore::Instance(0);
    auto* dial = CorvModel::VideoTalkDataManager::GetInstance();
    auto* park = CorvModel::VIParkDataManagerEx::GetInstance(0);
    qint64 longestRef = 0;
    const double delRef = Ms([&] {
        longestRef = Bench::LongestStretchWithoutEvents([&] {
            VIntercomConfigUI::ElapsedYield yield(VIntercomConfigUI::kDialYieldIntervalMs);
            for (int64_t id : others) {
                ZrSdk::tagSIP_NUMADNDEV_INFO info;
                info.devId = id;
                info.operate = ZrSdk::EM_SIPNUM_DELETE;
                info.changeFlag = 1;
                core->OperateOneSipDev(info);
                dial->DeleteDevForID(id);
                park->DeleteOneDevice(id);
                if (yield.Due())
                    QCoreApplication::processEvents();
            }
        });
    });
    hog.reset();
    const QByteArray what = QByteArray("delete ") + QByteArray::number(count) + " checked rows" +
                            (loaded ? " under load" : "");
    Line(what.constData(), n, del, delRef);
    Line("  longest stretch without events", n, double(longest), double(longestRef));
}

void RunSize(int n)
{
    HostFixture host(0);
    host.AddPark();
    Seed(host, 0, n);
    DialRegisterSipManager* dialRegister = DialRegisterSipManager::GetInstance();

    // --- page construction with its table load ----------------------------------
    const long rssBefore = StatusKb("VmRSS:");
    std::unique_ptr<DialManager> page;
    const double load = Ms([&] {
        page.reset(new DialManager);
        page->resize(1400, 800);
    });
    const long rssPage = StatusKb("VmRSS:") - rssBefore;
    page->show();
    QApplication::processEvents();
    QStandardItemModel plain(0, VIntercomConfigUI::DialColumnCount);
    const long rssBeforeRef = StatusKb("VmRSS:");
    const double loadRef = Ms([&] { FillPlain(plain, dialRegister->LoadDB()); });
    const long rssRef = StatusKb("VmRSS:") - rssBeforeRef;
    if (page->NumberCount() != n)
        std::printf("listed %d numbers of %d\n", page->NumberCount(), n);
    Line("page construction + LoadDialTable", n, load, loadRef);

    // --- renumbering after the first row went -------------------------------------
    page->DeleteDevNum(0);
    const double renumber = Ms([&] { page->RenumberRows(); });
    plain.removeRow(0);
    const double renumberRef = Ms([&] {
        for (int r = 0; r < plain.rowCount(); ++r)
            plain.item(r, 0)->setText(QString::number(r + 1));
    });
    Line("RenumberRows (after row 0 went)", n, renumber, renumberRef);

    // --- tick all -------------------------------------------------------------------
    const double tick = Ms([&] { page->OnSignalHeadClicked(Qt::Checked); });
    const double tickRef = Ms([&] { Bench::SetAllChecks(plain, Qt::Checked); });
    Line("tick the header check box", n, tick, tickRef);
    page->OnSignalHeadClicked(Qt::Unchecked);
    Bench::SetAllChecks(plain, Qt::Unchecked);

    // --- search over the nine columns -------------------------------------------------
    QListSortFilterProxyModel plainFilter;
    plainFilter.setSourceModel(&plain);
    plainFilter.setFilterKeyColumn(-1);
    plainFilter.rowCount();   // builds the mapping before the clock runs
    QString keyword = "#1077#";
    int found = 0, foundRef = 0;
    const double search = Ms([&] {
        page->OnClickDevSearchBtnEX(keyword);
        found = page->Table()->FilteredRows();
    });
    const QString escaped = VIntercomConfigUI::PagedTable::EscapeKeyword("#1077#");
    const double searchRef = Ms([&] {
        plainFilter.setFilterRegExp(escaped);
        foundRef = plainFilter.rowCount();
    });
    if (found != foundRef)
        std::printf("search found %d rows, reference %d\n", found, foundRef);
    Line("search over the nine columns", n, search, searchRef);
    QString none;
    page->OnClickDevSearchBtnEX(none);

    // --- deleting checked rows, spread over the table, idle and under load -----------------
    const int toDelete = std::min(1000, page->NumberCount() / 2);
    DeleteChecked(page.get(), host, n, toDelete, false);
    DeleteChecked(page.get(), host, n, toDelete, true);

    // --- memory ----------------------------------------------------------------------
    Line("table growth (page vs plain model)", n, rssPage / 1024.0, rssRef / 1024.0, "MiB");
    std::printf("%-36s entries=%-7d VmHWM=%.1f MiB\n", "peak memory of the process", n, StatusKb("VmHWM:") / 1024.0);
    std::fflush(stdout);
    page.reset();
}

} // namespace

int main(int argc, char** argv)
{
    Bench::OffscreenByDefault();
    QApplication app(argc, argv);
    Bench::WarmUpQt();
    const int maxEntries = argc > 1 ? QString(argv[1]).toInt() : 50000;
    for (int n : {1000, 10000, 50000})
        if (n <= maxEntries)
            RunSize(n);
    return 0;
}
