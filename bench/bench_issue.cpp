// One tick of the password-issue timer (BuildingManager::OnTimerCheck) with
// 10, 100, 110 (a running batch: ten rooms a second, eleven ticks each) and
// 1,000 pending rooms, over a room table of 50,000 rooms, and the longest
// time an SDK reply waits for the issue-request lock meanwhile.
//
// The issued rooms are spread over the whole table (the first, the last and
// evenly between), and a running batch takes its ten rooms a tick from all
// over it. Each tick kind is printed separately: the first tick (every
// room's status changes to "Issuing"), a steady tick (nothing changes), the
// door-station tick (requests go out; the door stations answer only after
// it) and the closing tick (every room becomes "Issued"). Reference: reading
// the same rooms from the store once (GetRoom), which every tick has to do.
// The reply wait is a time of its own: the longest call of the SDK callback
// while ticks run, beside the longest call while none runs.
#include "HostFixture.h"

#include "BuildingManager.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "sim/SdkControl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

using namespace VIntercomConfigUI;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBuildings = 10, kUnits = 50, kRoomsPerUnit = 100;   // 50,000 rooms
constexpr int kMaxTasks = 1000;

// Calls the page's SDK callback with set-configuration replies that match no
// request, as fast as it can, and keeps the longest call.
class ReplyProbe
{
public:
    explicit ReplyProbe(BuildingManager* page) : m_page(page) {}
    ~ReplyProbe() { Stop(); }

    void Start()
    {
        m_stop = false;
        m_longestUs = 0;
        m_calls = 0;
        m_thread = std::thread([this] {
            ZrSdk::ZRSDKCBMessage reply;
            reply.code = ZrSdk::EM_SDK_MSG_SETCONFIG;
            reply.kind = ZrSdk::EM_SDK_MSG_KIND_RESPONSE;
            reply.requestId = -7;
            while (!m_stop) {
                const auto start = Clock::now();
                BuildingManager::PlatformSDKCallback(0, &reply, m_page);
                const long long us =
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count();
                m_longestUs = std::max<long long>(m_longestUs, us);
                ++m_calls;
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

    double LongestMs() const { return m_longestUs / 1000.0; }
    long long Calls() const { return m_calls; }

private:
    BuildingManager* m_page;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<long long> m_longestUs{0};
    std::atomic<long long> m_calls{0};
};

struct TickFigures
{
    double first = 0, steady = 0, doorStations = 0, closing = 0, longestReplyWait = 0;
};

void Print(const char* what, int tasks, double ms, double referenceMs)
{
    std::printf("%-44s tasks %5d  %9.3f ms  store read %8.3f ms  x%.2f\n", what, tasks, ms, referenceMs,
                referenceMs > 0 ? ms / referenceMs : 0.0);
}

void PrintWait(const char* what, int tasks, double ms, double idleMs)
{
    std::printf("%-44s tasks %5d  %9.3f ms  no tick   %8.3f ms  x%.2f\n", what, tasks, ms, idleMs,
                idleMs > 0 ? ms / idleMs : 0.0);
}

// `count` of the rooms, spread evenly from the first to the last.
std::vector<int> Spread(const std::vector<int>& rooms, int count)
{
    std::vector<int> picked;
    const size_t n = rooms.size();
    for (int k = 0; k < count; ++k)
        picked.push_back(rooms[count == 1 ? 0 : size_t(k) * (n - 1) / size_t(count - 1)]);
    return picked;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    HostFixture host(0);
    HostFixture::ResetUi();
    host.AddPark();
    QMap<CorvModel::EM_NODE_TYPE, QStringList> names;
    for (int b = 1; b <= kBuildings; ++b)
        names[CorvModel::EM_NODE_BUILDING] << QString::number(b);
    for (int u = 1; u <= kUnits; ++u)
        names[CorvModel::EM_NODE_UNIT] << QString::number(u);
    for (int r = 1; r <= kRoomsPerUnit; ++r)
        names[CorvModel::EM_NODE_ROOM] << QString::number(100 + r);
    QElapsedTimer seed;
    seed.start();
    if (!HostFixture::Store()->BatchAddOrganization(names)) {
        std::fprintf(stderr, "seeding failed\n");
        return 1;
    }
    std::vector<CorvModel::tagVIRoomInfo> rooms;
    HostFixture::Store()->GetAllRooms(rooms);
    std::sort(rooms.begin(), rooms.end(), [](const auto& a, const auto& b) { return a.id < b.id; });

    // 1,000 rooms spread over the table (first, last and evenly between) get
    // a password and an indoor monitor, their units a door station.
    std::vector<int> issueRooms;
    std::set<int64_t> units;
    for (int i = 0; i < kMaxTasks && i < int(rooms.size()); ++i) {
        CorvModel::tagVIRoomInfo room = rooms[size_t(i) * (rooms.size() - 1) / size_t(kMaxTasks - 1)];
        room.password = "135790";
        HostFixture::Store()->ModifyOneRoom(room.id, room);
        const int64_t kru = host.AddIndoorMonitor("kru", "10.1." + std::to_string(i / 250) + "." + std::to_string(i % 250));
        host.PlaceDevice(kru, room.id, CorvModel::EM_NODE_ROOM);
        issueRooms.push_back(int(room.id));
        units.insert(room.parentId);
    }
    int n = 0;
    for (int64_t unit : units)
        host.PlaceDevice(host.AddDoorStation("kdu", "10.2.0." + std::to_string(++n)), unit, CorvModel::EM_NODE_UNIT);
    ZrSdk::SdkDeviceScript quick;
    quick.delayMs = 1;
    HostFixture::Sdk()->SetDefaultScript(quick);
    // The door stations answer after the door-station tick has ended (it
    // takes about 250 ms at 1,000 rooms), so the closing tick has them all.
    ZrSdk::SdkDeviceScript afterTheTick;
    afterTheTick.delayMs = 500;
    for (int64_t devId : HostFixture::Devices()->DeviceIds())
        if (CorvLogic::HostDeviceManager()->GetDeviceType(devId) == EM_DEVICE_TYPE_KDU)
            HostFixture::Sdk()->SetDeviceScript(devId, afterTheTick);
    HostFixture::WaitHostIdle(30000);

    auto page = std::make_unique<BuildingManager>();
    for (QTimer* timer : page->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly))
        if (timer->interval() == 1000)
            timer->stop();
    page->LoadRoomTable();
    std::printf("seeded %zu rooms, room table %d rows, in %lld ms\n", rooms.size(), page->RoomCacheSize(),
                seed.elapsed());

    std::vector<int> sizes{10, 100, 110, 1000};
    if (argc > 1) {
        sizes.clear();
        for (int i = 1; i < argc; ++i)
            sizes.push_back(std::min(kMaxTasks, std::max(1, atoi(argv[i]))));
    }
    // The callback's own time, no tick running.
    double idleWaitMs = 0;
    {
        ReplyProbe idle(page.get());
        idle.Start();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        idle.Stop();
        idleWaitMs = idle.LongestMs();
    }
    for (int tasks : sizes) {
        const std::vector<int> chosen = Spread(issueRooms, tasks);
        // Reference: one store read of the same rooms.
        QElapsedTimer ref;
        ref.start();
        for (int id : chosen) {
            CorvModel::tagVIRoomInfo room;
            HostFixture::Store()->GetRoom(id, room);
        }
        const double referenceMs = ref.nsecsElapsed() / 1e6;

        for (int id : chosen)
            page->SyncRoomPassword(id, false);
        TickFigures f;
        ReplyProbe probe(page.get());
        auto tick = [&]() {
            HostFixture::WaitHostIdle(30000);
            KxGUI::KxMessageNotify::GetInstance()->Clear();
            probe.Start();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            QElapsedTimer t;
            t.start();
            page->OnTimerCheck();
            const double ms = t.nsecsElapsed() / 1e6;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            probe.Stop();
            f.longestReplyWait = std::max(f.longestReplyWait, probe.LongestMs());
            return ms;
        };
        f.first = tick();                  // 1: every room becomes "Issuing"
        f.steady = std::max(tick(), tick());   // 2, 3: nothing changes
        tick();                            // 4
        f.doorStations = tick();           // 5: door-station requests
        f.closing = tick();                // 6: every room "Issued"

        CorvModel::tagVIRoomInfo last;
        HostFixture::Store()->GetRoom(chosen.back(), last);
        if (last.downStatus != CorvModel::EM_DOWN_ISSUED)
            std::printf("  (room %d ended with status %d)\n", chosen.back(), last.downStatus);

        Print("OnTimerCheck, first tick (status changes)", tasks, f.first, referenceMs);
        Print("OnTimerCheck, steady tick (no change)", tasks, f.steady, referenceMs);
        Print("OnTimerCheck, door-station tick", tasks, f.doorStations, referenceMs);
        Print("OnTimerCheck, closing tick (all issued)", tasks, f.closing, referenceMs);
        PrintWait("longest SDK reply wait during these ticks", tasks, f.longestReplyWait, idleWaitMs);
        // Statuses go back to "Not Issued" for the next size without the page.
        for (int id : chosen) {
            CorvModel::tagVIRoomInfo room;
            HostFixture::Store()->GetRoom(id, room);
            room.downStatus = CorvModel::EM_DOWN_NOT_ISSUED;
            HostFixture::Store()->ModifyOneRoom(room.id, room);
        }
        page->LoadRoomTable();
        HostFixture::Sdk()->ClearRecords();
    }
    // A running batch: ten new rooms every tick, door stations that never
    // answer, so each room stays eleven ticks and 110 are pending at once;
    // the rooms come from all over the table (a stride through the spread
    // rooms), and 49 ticks with 110 pending are measured.
    if (argc <= 1) {
        ZrSdk::SdkDeviceScript silent;
        silent.silent = true;
        for (int64_t devId : HostFixture::Devices()->DeviceIds())
            if (CorvLogic::HostDeviceManager()->GetDeviceType(devId) == EM_DEVICE_TYPE_KDU)
                HostFixture::Sdk()->SetDeviceScript(devId, silent);
        ReplyProbe probe(page.get());
        double longest = 0, longestBatchStart = 0, total = 0, longestWait = 0;
        int measured = 0, next = 0;
        const int ticks = 60;
        auto batchRoom = [&](int k) { return issueRooms[size_t(k) * 97 % issueRooms.size()]; };
        for (int t = 1; t <= ticks && next + 10 <= kMaxTasks; ++t) {
            HostFixture::WaitHostIdle(30000);
            KxGUI::KxMessageNotify::GetInstance()->Clear();
            probe.Start();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            QElapsedTimer start;
            start.start();
            for (int i = 0; i < 10; ++i)   // what the batch dialog's tick does
                page->SyncRoomPassword(batchRoom(next++), true);
            const double startMs = start.nsecsElapsed() / 1e6;
            QElapsedTimer t0;
            t0.start();
            page->OnTimerCheck();
            const double ms = t0.nsecsElapsed() / 1e6;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            probe.Stop();
            if (t > 11) {   // 110 rooms pending from here on
                longest = std::max(longest, ms);
                longestWait = std::max(longestWait, probe.LongestMs());
                longestBatchStart = std::max(longestBatchStart, startMs);
                total += ms;
                ++measured;
            }
        }
        // Reference: the 110 rooms pending at the last tick, read once.
        const double referenceMs = [&] {
            QElapsedTimer ref;
            ref.start();
            for (int k = next - 110; k < next; ++k) {
                CorvModel::tagVIRoomInfo room;
                HostFixture::Store()->GetRoom(batchRoom(k), room);
            }
            return ref.nsecsElapsed() / 1e6;
        }();
        std::printf("running batch over %d ticks with 110 pending (target: longest tick 20 ms)\n", measured);
        Print("running batch: OnTimerCheck, mean tick", 110, measured ? total / measured : 0, referenceMs);
        Print("running batch: OnTimerCheck, longest tick", 110, longest, referenceMs);
        Print("running batch: ten SyncRoomPassword calls", 10, longestBatchStart, referenceMs / 11);
        PrintWait("running batch: longest SDK reply wait", 110, longestWait, idleWaitMs);
    }
    page.reset();
    HostFixture::WaitHostIdle();
    return 0;
}
