// The number-plan workbooks and the address-book push of the "Dial Manager"
// page, each beside a reference measured in the same run:
//
//   export   "Export" of 50,000 and 100,001 ticked entries (the page's
//            button: keys, save dialog answered, one processEvents per row,
//            login from the device manager, number parts, the host writer),
//            time and peak memory growth. Reference: libxlsxwriter writing
//            the same 13 text cells per row directly, from the same entries
//            and the same device logins. Each peak is measured in a child
//            process of its own (this program run again), over the same host:
//            the page's export after the page is shown and ticked, the
//            reference's write after the entries are read.
//   parse    the host's Quillor parser over the 50,000-row export.
//            Reference: the sheet unzipped and every cell read, nothing else.
//   drop     the import's drop rules for 20,000 parsed entries over a list of
//            20,000. Reference: the three hash sets of the list's IPs, names
//            and numbers built and each parsed entry's three looked up.
//   merge    20,000 single-entry reports into a 20,000-row table (half merge
//            into a listed address, half new monitors placed in new rooms),
//            total and the longest report. Reference: the same reports into
//            a plain model and vector through an address hash, with the
//            same placement in the store (rooms of their own).
//   push     the address book at level 2 over 10,000 rooms with 10,000
//            monitors. Reference: the rooms in one store query, the same
//            device and SIP-core questions per monitor and the same send.
//
// Run: build/bin/bench_numberplan
#include "BenchTools.h"
#include "WorkbookReference.h"

#include "DevicePlacement.h"
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialRowBuilder.h"
#include "FileChooser.h"
#include "HostFixture.h"
#include "ImportDropRules.h"
#include "NumberPlanExport.h"
#include "PluginApiTable.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "sdk/IZRSDK.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/ImportOrExportVIConfig.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

using Bench::Ms;
using CorvModel::VIDevNumInfo;
using VIntercomConfigUI::DialManager;

namespace {

constexpr int kRuns = 3;

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double MedianMs(const std::function<void()>& f)
{
    std::vector<double> t;
    for (int r = 0; r < kRuns; ++r)
        t.push_back(Ms(f));
    return Median(t);
}

// The resident set's peak from now on starts at the current size.
void ResetPeak()
{
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

std::string Ip(int i)
{
    return "10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256);
}

// n numbered indoor monitors spread over 20 buildings of 10 units: host
// devices with their logins, stored dial records, devices from `first` on.
void SeedMonitors(HostFixture& host, int first, int n)
{
    auto* store = CorvModel::VideoTalkDataManager::GetInstance();
    for (int i = first; i < first + n; ++i) {
        const int64_t id = host.AddIndoorMonitor("Indoor " + std::to_string(i), Ip(i), i % 5 != 0);
        VIDevNumInfo r;
        r.devId = id;
        r.ip = Ip(i);
        r.port = 8000;
        r.name = "Indoor " + std::to_string(i);
        r.devType = ZrSdk::EM_SIPDEV_KRU;
        r.sipNumber = std::to_string(i % 20 + 1) + "#" + std::to_string(i / 20 % 10 + 1) + "#" +
                      std::to_string(1000 + i / 200) + "#" + std::to_string(i % 10);
        r.sipRegistered = i % 2 == 0;
        r.online = i % 5 != 0;
        store->WriteVIDevNum(r);
    }
}

// A page of the stored numbers, shown as the host shows it.
std::unique_ptr<DialManager> ShownPage()
{
    std::unique_ptr<DialManager> page(new DialManager);
    page->resize(1400, 800);
    page->show();
    QApplication::processEvents();
    return page;
}

// The 13 cells of an entry as the reference writes them.
void ReferenceRow(const VIDevNumInfo& e, CorvLogic::IDeviceManager* devices, const std::string kinds[8],
                  BenchWorkbook::Row& row)
{
    tagDeviceInfo info;
    const bool known = devices->GetDeviceInfo(e.devId, info) == 0;
    row[0] = e.ip;
    row[1] = std::to_string(e.port);
    row[2] = e.name;
    row[3] = kinds[e.devType >= 0 && e.devType <= 6 ? e.devType : 7];
    row[4] = e.sipNumber;
    row[5] = e.sipRegistered ? "Registered" : "Unregistered";
    row[6] = e.online ? "Online" : "Offline";
    row[7] = known ? info.loginUser : std::string();
    row[8] = known ? info.loginPassword : std::string();
    size_t from = 0;
    for (int c = 9; c < 13; ++c) {
        const size_t hash = e.sipNumber.find('#', from);
        row[size_t(c)] = from == std::string::npos ? std::string() : e.sipNumber.substr(from, hash - from);
        from = hash == std::string::npos ? std::string::npos : hash + 1;
    }
}

struct Measure
{
    double ms = 0;
    long growthKb = 0;
};

// Time and peak growth of the resident set: freed memory goes back to the
// system first, so that what the work needs shows as growth.
Measure Measured(const std::function<void()>& work)
{
    malloc_trim(0);
    ResetPeak();
    const long start = Bench::StatusKb("VmRSS:");
    Measure m;
    m.ms = Ms(work);
    m.growthKb = Bench::StatusKb("VmHWM:") - start;
    return m;
}

// Median time and largest growth of kRuns runs of each, taken in turns.
void Alternate(const std::function<void()>& mine, const std::function<void()>& reference, Measure& a, Measure& b)
{
    std::vector<double> ta, tb;
    for (int r = 0; r < kRuns; ++r) {
        const Measure ma = Measured(mine), mb = Measured(reference);
        ta.push_back(ma.ms);
        tb.push_back(mb.ms);
        a.growthKb = std::max(a.growthKb, ma.growthKb);
        b.growthKb = std::max(b.growthKb, mb.growthKb);
    }
    a.ms = Median(ta);
    b.ms = Median(tb);
}

// --- the export's peak memory, each in a child process ------------------------------

const char kMemoryChild[] = "--export-memory";

// In the child: the host with n monitors, then the export (the page's, or
// the reference's) measured; prints "<ms> <growth KB>".
int ExportMemoryChild(const QString& which, int n, const QString& folder)
{
    HostFixture host(0);
    host.AddPark();
    SeedMonitors(host, 0, n);
    const QString path = folder + "/memory-" + which + "-" + QString::number(n) + ".xlsx";
    Measure m;
    if (which == "page") {
        std::unique_ptr<DialManager> page = ShownPage();
        page->OnSignalHeadClicked(Qt::Checked);
        VIntercomConfigUI::FileChooser::SetSaveFileNameHook(
            [path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        m = Measured([&] { page->OnBtnExport(); });
        VIntercomConfigUI::FileChooser::SetSaveFileNameHook({});
    } else {
        const std::vector<VIDevNumInfo> entries = DialRegisterSipManager::GetInstance()->LoadDB();
        std::string kinds[8];
        for (int k = 0; k < 8; ++k)
            kinds[k] = VIntercomConfigUI::DialRowBuilder::KindText(k == 7 ? -1 : k).toStdString();
        CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
        m = Measured([&] {
            BenchWorkbook::WriteDirect(path, n, [&](int i, BenchWorkbook::Row& row) {
                ReferenceRow(entries[size_t(i)], devices, kinds, row);
            });
        });
    }
    if (!QFile::exists(path))
        return 1;
    std::printf("%.3f %ld\n", m.ms, m.growthKb);
    return 0;
}

// The child's figure; a growth of -1 when it failed.
Measure ExportMemoryInChild(const QString& which, int n, const QString& folder)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kMemoryChild), which, QString::number(n), folder});
    Measure m{-1, -1};
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return m;
    const QList<QByteArray> fields = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
    if (fields.size() == 2) {
        m.ms = fields[0].toDouble();
        m.growthKb = fields[1].toLong();
    }
    return m;
}

void Export(const QString& folder, int n, QString* fiftyThousandFile)
{
    HostFixture host(0);
    host.AddPark();
    SeedMonitors(host, 0, n);
    std::unique_ptr<DialManager> page = ShownPage();
    page->OnSignalHeadClicked(Qt::Checked);
    const QString ours = folder + "/export-" + QString::number(n) + ".xlsx";
    VIntercomConfigUI::FileChooser::SetSaveFileNameHook(
        [ours](QWidget*, const QString&, const QString&, const QString&) { return ours; });

    const std::vector<VIDevNumInfo> entries = DialRegisterSipManager::GetInstance()->LoadDB();
    std::string kinds[8];
    for (int k = 0; k < 8; ++k)
        kinds[k] = VIntercomConfigUI::DialRowBuilder::KindText(k == 7 ? -1 : k).toStdString();
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    const QString reference = folder + "/reference-" + QString::number(n) + ".xlsx";
    bool ok = true;
    Measure mine, ref;
    Alternate([&] {
                  // Each run replaces the files of the one before: the confirmation's answer.
                  KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
                  page->OnBtnExport();
              },
              [&] {
                  ok = BenchWorkbook::WriteDirect(reference, n, [&](int i, BenchWorkbook::Row& row) {
                      ReferenceRow(entries[size_t(i)], devices, kinds, row);
                  }) && ok;
              },
              mine, ref);
    VIntercomConfigUI::FileChooser::SetSaveFileNameHook({});
    if (!ok || !QFile::exists(ours))
        std::printf("export of %d entries: a file is missing\n", n);
    Bench::Line("export ticked entries", "entries", n, mine.ms, ref.ms);
    const Measure mineChild = ExportMemoryInChild("page", n, folder);
    const Measure refChild = ExportMemoryInChild("reference", n, folder);
    if (mineChild.growthKb < 0 || refChild.growthKb < 0)
        std::printf("export of %d entries: a child process failed\n", n);
    Bench::Line("  peak memory growth (child each)", "entries", n, double(mineChild.growthKb),
                double(refChild.growthKb), "KB");
    if (n == VIntercomConfigUI::NumberPlanExport::kEntriesPerFile)
        *fiftyThousandFile = ours;
}

void Parse(const QString& path, int rows)
{
    HostFixture host(0);
    VIConfig_ImportOrExport::ImportOrExportVIConfig parser;
    size_t parsed = 0;
    const double mine = MedianMs([&] {
        parser.InnerImportVIConfig(path);
        std::vector<VIDevNumInfo> entries;
        parser.GetVec(entries);
        parsed = entries.size();
    });
    bool ok = true;
    const double ref = MedianMs([&] { ok = BenchWorkbook::ReadEveryCell(path, rows) && ok; });
    if (int(parsed) != rows || !ok)
        std::printf("parsed %zu entries of %d\n", parsed, rows);
    Bench::Line("parse a Quillor workbook", "rows", rows, mine, ref);
}

VIDevNumInfo Plain(const std::string& ip, const std::string& name, const std::string& number)
{
    VIDevNumInfo e;
    e.ip = ip;
    e.name = name;
    e.sipNumber = number;
    return e;
}

void DropRules(int n)
{
    std::vector<VIDevNumInfo> listed, parsed;
    for (int i = 0; i < n; ++i)
        listed.push_back(Plain(Ip(i), "Listed " + std::to_string(i), "1#1#" + std::to_string(i)));
    // Spread over the list: a quarter each of same IP, same name, same
    // number and new.
    for (int i = 0; i < n; ++i) {
        const int j = (i * 7919) % n;
        switch (i % 4) {
        case 0: parsed.push_back(Plain(Ip(j), "New " + std::to_string(i), "9#9#" + std::to_string(i))); break;
        case 1: parsed.push_back(Plain(Ip(n + i), "Listed " + std::to_string(j), "9#9#" + std::to_string(i))); break;
        case 2: parsed.push_back(Plain(Ip(n + i), "New " + std::to_string(i), "1#1#" + std::to_string(j))); break;
        default: parsed.push_back(Plain(Ip(n + i), "New " + std::to_string(i), "9#9#" + std::to_string(i))); break;
        }
    }
    size_t accepted = 0;
    const double mine = MedianMs([&] { accepted = VIntercomConfigUI::ImportDropRules::Apply(listed, parsed).accepted.size(); });
    size_t found = 0;
    const double ref = MedianMs([&] {
        std::unordered_set<std::string> ips, names, numbers;
        for (const VIDevNumInfo& e : listed) {
            ips.insert(e.ip);
            names.insert(e.name);
            numbers.insert(e.sipNumber);
        }
        found = 0;
        for (const VIDevNumInfo& p : parsed)
            found += ips.count(p.ip) || names.count(p.name) || numbers.count(p.sipNumber) ? 1 : 0;
    });
    if (accepted + found != size_t(n))
        std::printf("drop rules kept %zu, reference found %zu\n", accepted, found);
    Bench::Line("drop rules", "entries", n, mine, ref);
}

// Reports for the merge: even i the listed entry i with a new name (it moves
// to the end, where the host's store now has it), odd i a new monitor of its
// own in a room `prefix` + i of unit 1 of building 1.
std::vector<VIDevNumInfo> Reports(HostFixture& host, const std::vector<VIDevNumInfo>& listed, int first,
                                  const std::string& prefix)
{
    std::vector<VIDevNumInfo> reports;
    for (int i = 0; i < int(listed.size()); ++i) {
        VIDevNumInfo r = listed[size_t(i)];
        if (i % 2 == 0) {
            r.name += " merged";
        } else {
            r.ip = Ip(first + i);
            r.name = "New " + prefix + std::to_string(i);
            r.devId = host.AddIndoorMonitor(r.name, r.ip);
            r.sipNumber = "1#1#" + prefix + std::to_string(i) + "#0";
            r.buildingName = "1";
            r.unitName = "1";
        }
        reports.push_back(r);
    }
    return reports;
}

// The floor of the reports: the entries in a list that a table model
// answers its rows from (no items), found by address through each entry's
// slot. An entry reported at a listed address leaves its place for the end,
// as the host's store has it; the slots' places move, not the keys.
class ReportFloor : public QAbstractTableModel
{
public:
    explicit ReportFloor(const std::vector<VIDevNumInfo>& listed)
    {
        for (const VIDevNumInfo& e : listed)
            Append(e);
    }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_entries.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : VIntercomConfigUI::DialColumnCount;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return QVariant();
        const VIDevNumInfo& e = m_entries[size_t(index.row())];
        return QString::fromStdString(index.column() == 3 ? e.name : e.ip);
    }
    // False when nothing is listed at the entry's address.
    bool MoveToEnd(const VIDevNumInfo& e)
    {
        const auto it = m_slotByAddress.find(Address(e));
        if (it == m_slotByAddress.end())
            return false;
        const int slot = it->second;
        const int at = m_placeOf[size_t(slot)];
        beginRemoveRows(QModelIndex(), at, at);
        m_entries.erase(m_entries.begin() + at);
        m_slotOf.erase(m_slotOf.begin() + at);
        for (int j = at; j < int(m_slotOf.size()); ++j)
            m_placeOf[size_t(m_slotOf[size_t(j)])] = j;
        endRemoveRows();
        const int last = int(m_entries.size());
        beginInsertRows(QModelIndex(), last, last);
        m_entries.push_back(e);
        m_slotOf.push_back(slot);
        m_placeOf[size_t(slot)] = last;
        endInsertRows();
        return true;
    }
    void Append(const VIDevNumInfo& e)
    {
        const int last = int(m_entries.size());
        beginInsertRows(QModelIndex(), last, last);
        m_entries.push_back(e);
        m_slotOf.push_back(int(m_placeOf.size()));
        m_placeOf.push_back(last);
        m_slotByAddress.emplace(Address(e), m_slotOf.back());
        endInsertRows();
    }

private:
    static std::string Address(const VIDevNumInfo& e) { return e.ip + ":" + std::to_string(e.port); }

    std::vector<VIDevNumInfo> m_entries;
    std::vector<int> m_slotOf, m_placeOf;
    std::unordered_map<std::string, int> m_slotByAddress;
};

void Merge(int n)
{
    HostFixture host(0);
    host.AddUnit(host.AddBuilding("1", host.AddPark()), "1");
    SeedMonitors(host, 0, n);
    std::unique_ptr<DialManager> page = ShownPage();
    const std::vector<VIDevNumInfo> listed = DialRegisterSipManager::GetInstance()->LoadDB();
    const std::vector<VIDevNumInfo> ours = Reports(host, listed, 100000, "R");
    const std::vector<VIDevNumInfo> theirs = Reports(host, listed, 200000, "S");

    std::vector<double> each;
    const double mine = Ms([&] {
        for (const VIDevNumInfo& r : ours)
            each.push_back(Ms([&] { page->slotInsertDialTable({r}); }));
    });
    ReportFloor floor(listed);
    std::vector<double> eachRef;
    const double ref = Ms([&] {
        for (const VIDevNumInfo& r : theirs)
            eachRef.push_back(Ms([&] {
                if (floor.MoveToEnd(r))
                    return;
                floor.Append(r);
                VIntercomConfigUI::DevicePlacement::ForHost().Place(1, r);
            }));
    });
    if (page->NumberCount() != n + n / 2)
        std::printf("merged into %d entries, expected %d\n", page->NumberCount(), n + n / 2);
    Bench::Line("20,000 single-entry reports, total", "entries", n, mine, ref);
    Bench::Line("  the longest report", "entries", n, *std::max_element(each.begin(), each.end()),
                *std::max_element(eachRef.begin(), eachRef.end()));
}

void Push(int n)
{
    HostFixture host(2);
    host.AddPark();
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QString::number(10000 + i);
    auto* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    store->BatchAddOrganization({{CorvModel::EM_NODE_ROOM, names}});
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    store->GetAllRooms(rooms);
    auto* core = ZrSdk::CVideoIntercomServerCore::Instance(0);
    for (int i = 0; i < int(rooms.size()); ++i) {
        const int64_t id = host.AddIndoorMonitor("Indoor " + std::to_string(i), Ip(i), i % 100 != 0);
        host.PlaceDevice(id, rooms[size_t(i)].id, CorvModel::EM_NODE_ROOM);
        ZrSdk::tagSIP_NUMADNDEV_INFO info;
        info.number = rooms[size_t(i)].roomNumber + "#0";
        info.type = ZrSdk::EM_SIPDEV_KRU;
        info.ip = Ip(i);
        info.devId = id;
        info.operate = ZrSdk::EM_SIPNUM_ADD;
        core->OperateOneSipDev(info);
    }
    const int64_t station = host.AddDoorStation("Gate", "10.200.0.1");
    host.NumberDevice(station, "8001", ZrSdk::EM_SIPDEV_KDU);
    std::unique_ptr<DialManager> page = ShownPage();
    const double mine = MedianMs([&] { page->SynchroMailList(0, true); });

    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    size_t collected = 0;
    const double ref = MedianMs([&] {
        std::vector<CorvModel::tagVIRoomInfo> all;
        store->GetRoomsByNode(1, CorvModel::EM_NODE_PARK, all);
        ZrSdk::SynchroMailListInfo message;
        std::vector<int64_t> offline;
        for (const CorvModel::tagVIRoomInfo& room : all)
            for (int64_t dev : room.deviceIds) {
                if (devices->GetDeviceType(dev) != EM_DEVICE_TYPE_KRU)
                    continue;
                if (!devices->IsOnline(dev)) {
                    offline.push_back(dev);
                    continue;
                }
                std::string number;
                ZrSdk::tagSIP_NUMADNDEV_INFO query;
                if (core->GetNumForDevId(dev, number)) {
                    query.number = number;
                    query.operate = ZrSdk::EM_SIPNUM_QUERY;
                    if (core->OperateOneSipDev(query) == 0 && query.type == ZrSdk::EM_SIPDEV_KRU)
                        message.numbers.push_back(number);
                }
            }
        collected = message.numbers.size();
        CorvLogic::IDevice* device = devices->GetDevice(station);
        message.loginHandle = device->GetLoginHandle();
        PluginApiTable::sdkDevConfig->SendMailList(&message);
        device->Release();
    });
    const auto sent = HostFixture::Sdk()->Requests("SendMailList");
    if (sent.empty() || sent.front().mailList->numbers.size() != collected)
        std::printf("push sent %zu numbers, reference %zu\n",
                    sent.empty() ? size_t(0) : sent.front().mailList->numbers.size(), collected);
    Bench::Line("address-book push at level 2", "rooms", n, mine, ref);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    KxGUI::KxMessageBox::SetScriptMode(true);
    if (argc == 5 && QString::fromLatin1(argv[1]) == QLatin1String(kMemoryChild))
        return ExportMemoryChild(QString::fromLatin1(argv[2]), QString::fromLatin1(argv[3]).toInt(),
                                 QString::fromLocal8Bit(argv[4]));
    QTemporaryDir temp;
    QString fifty;
    for (int n : {50000, 100001})
        Export(temp.path(), n, &fifty);
    Parse(fifty, 50000);
    DropRules(20000);
    Merge(20000);
    Push(10000);
    return 0;
}
