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
//   delete     1,000 checked rows spread over the table; reference: the same
//              host calls (SIP core delete, stored record, organization
//              placement) for 1,000 other numbered devices; also the longest
//              stretch without processing events
//   memory     the growth of the resident set while the page, and the plain
//              model, are filled; the process's peak (VmHWM)
//
// Run: build/bin/bench_dial [max entries]   (QT_QPA_PLATFORM=offscreen by default)
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialRowBuilder.h"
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
#include <QElapsedTimer>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

using VIntercomConfigUI::DialManager;

double Ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

long StatusKb(const char* key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    return -1;
}

void Line(const char* what, int entries, double value, double reference, const char* unit = "ms")
{
    std::printf("%-36s entries=%-6d page=%9.1f %s  reference=%9.1f %s  ratio=%6.2f\n", what, entries, value, unit,
                reference, unit, reference > 0 ? value / reference : 0.0);
    std::fflush(stdout);
}

// n indoor monitors, each a host device numbered at the SIP core, stored and
// placed in the park; `first` counts on from earlier ones.
std::vector<int64_t> Seed(HostFixture& host, int first, int n)
{
    auto* core = ZrSdk::CVideoIntercomServerCore::Instance(0);
    auto* dial = CorvModel::VideoTalkDataManager::GetInstance();
    std::vector<int64_t> ids;
    ids.reserve(size_t(n));
    for (int i = first; i < first + n; ++i) {
        const std::string ip = "10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." +
                               std::to_string(i % 256);
        const std::string number = std::to_string(i / 2000 + 1) + "#" + std::to_string(i / 100 % 20 + 1) + "#" +
                                   std::to_string(1000 + i % 100);
        const int64_t id = host.AddIndoorMonitor("Indoor " + std::to_string(i), ip, i % 7 != 0);
        CorvModel::VIDevNumInfo record;
        record.devId = id;
        record.sipNumber = number + "#" + std::to_string(i);
        record.ip = ip;
        record.port = 8000;
        record.name = "Indoor " + std::to_string(i);
        record.devType = ZrSdk::EM_SIPDEV_KRU;
        record.sipRegistered = i % 3 == 0;
        record.online = i % 7 != 0;
        record.sipPassword = "sip123";
        dial->WriteVIDevNum(record);
        ZrSdk::tagSIP_NUMADNDEV_INFO info;
        info.number = record.sipNumber;
        info.type = record.devType;
        info.password = record.sipPassword;
        info.ip = ip;
        info.devId = id;
        info.operate = ZrSdk::EM_SIPNUM_ADD;
        core->OperateOneSipDev(info);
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

// Qt's own start-up (fonts, style, the platform's first window) happens once
// per process, in whichever widget is shown first: a plain table window takes
// it before the first measured page.
void WarmUpQt()
{
    QWidget window;
    auto* view = new QTableView(&window);
    QStandardItemModel model(3, 3);
    view->setModel(&model);
    window.setStyleSheet("QTableView { border: none; }");
    window.resize(400, 300);
    window.show();
    QApplication::processEvents();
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
    const double tickRef = Ms([&] {
        for (int r = 0; r < plain.rowCount(); ++r)
            plain.item(r, 0)->setCheckState(Qt::Checked);
    });
    Line("tick the header check box", n, tick, tickRef);
    page->OnSignalHeadClicked(Qt::Unchecked);
    for (int r = 0; r < plain.rowCount(); ++r)
        plain.item(r, 0)->setCheckState(Qt::Unchecked);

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

    // --- deleting 1,000 checked rows, spread over the table ------------------------------
    const int toDelete = std::min(1000, page->NumberCount());
    const int step = page->NumberCount() / toDelete;
    VIntercomConfigUI::NumberedCheckModel* source = page->Table()->Source();
    for (int k = 0; k < toDelete; ++k)
        source->setData(source->index(k * step, 0), int(Qt::Checked), Qt::CheckStateRole);
    const std::vector<int64_t> others = Seed(host, n, toDelete);   // for the reference, not listed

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
    const int before = page->NumberCount();
    const double del = Ms([&] {
        deleting = true;
        gapClock.start();
        lastBeat = 0;
        page->OnBtnDelClicked();
        longest = std::max(longest, gapClock.elapsed() - lastBeat);
        deleting = false;
    });
    beat.stop();
    if (before - page->NumberCount() != toDelete)
        std::printf("deleted %d numbers of %d\n", before - page->NumberCount(), toDelete);
    auto* core = ZrSdk::CVideoIntercomServerCore::Instance(0);
    auto* dial = CorvModel::VideoTalkDataManager::GetInstance();
    auto* park = CorvModel::VIParkDataManagerEx::GetInstance(0);
    const double delRef = Ms([&] {
        for (int64_t id : others) {
            ZrSdk::tagSIP_NUMADNDEV_INFO info;
            info.devId = id;
            info.operate = ZrSdk::EM_SIPNUM_DELETE;
            info.changeFlag = 1;
            core->OperateOneSipDev(info);
            dial->DeleteDevForID(id);
            park->DeleteOneDevice(id);
        }
    });
    Line("delete 1,000 checked rows", n, del, delRef);
    std::printf("%-36s entries=%-6d longest stretch without events=%lld ms\n", "delete 1,000 checked rows", n,
                static_cast<long long>(longest));

    // --- memory ----------------------------------------------------------------------
    Line("table growth (page vs plain model)", n, rssPage / 1024.0, rssRef / 1024.0, "MiB");
    std::printf("%-36s entries=%-6d VmHWM=%.1f MiB\n", "peak memory of the process", n, StatusKb("VmHWM:") / 1024.0);
    std::fflush(stdout);
    page.reset();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    WarmUpQt();
    const int maxEntries = argc > 1 ? QString(argv[1]).toInt() : 50000;
    for (int n : {1000, 10000, 50000})
        if (n <= maxEntries)
            RunSize(n);
    return 0;
}
