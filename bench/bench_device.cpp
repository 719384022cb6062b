// Live registration and the add/edit device dialog, each beside a reference
// measured in the same run:
//
//   drain    10,000 registration notifications sent from the SIP core's
//            thread for 50,000 numbered devices (every fifth one, so spread
//            over the whole table), until the page shows the last; with the
//            longest stretch in which the GUI thread ran no event.
//            Reference: the same notifications from the core's thread, mapped
//            by the core the same way and queued to the GUI thread, where a
//            plain hash lookup (device id -> row) finds the entry of a plain
//            copy of the list, whose flag is set, and the row's cells are
//            announced changed on the same source model, as the page's row
//            (answered from its entry) is.
//   open     Modify of an indoor monitor at level 2 with 20,000 rooms in the
//            park, until the dialog's loop runs: the dialog reset, the stored
//            number taken apart, the room list filled with every room (the
//            number's room first); first open (the dialog is made) and a
//            second one. Reference: the store read the dialog must make
//            (GetAllRooms) and a fresh plain combo box filled with those
//            20,000 room numbers and ids, measured for each open.
//
// Run: build/bin/bench_device   (QT_QPA_PLATFORM=offscreen by default)
#include "BenchTools.h"
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "HostFixture.h"
#include "ManulAddDeviceEx.h"
#include "NumberedCheckModel.h"
#include "PagedTable.h"
#include "WidgetDriver.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "uicommon/CFloatDialog.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QHash>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

using VIntercomConfigUI::DialManager;

constexpr int kEntries = 50000;
constexpr int kNotifications = 10000;
constexpr int kStride = kEntries / kNotifications;
constexpr int kRooms = 20000;

std::string IpOf(int i)
{
    return "10." + std::to_string(i / 65536 % 256) + "." + std::to_string(i / 256 % 256) + "." + std::to_string(i % 256);
}

std::string NumberOf(int i)
{
    return std::to_string(i / 2000 + 1) + "#" + std::to_string(i / 100 % 20 + 1) + "#" + std::to_string(1000 + i % 100) +
           "#" + std::to_string(i % 100);
}

// The reference receiver: the core's callback maps the number as the page's
// does and queues the device id to the GUI thread, where a plain hash finds
// the row.
class HashReceiver : public QObject
{
    Q_OBJECT
public:
    HashReceiver(DialManager* page, ZrSdk::CVideoIntercomServerCore* core)
        : m_source(page->Table()->Source())
        , m_core(core)
    {
        for (int i = 0; i < page->NumberCount(); ++i) {
            m_entries.push_back(page->NumberAt(i));
            m_rows.insert(m_entries.back().devId, i);
        }
        connect(this, &HashReceiver::Mapped, this, &HashReceiver::OnMapped);
    }

    bool Registered(int row) const { return m_entries[size_t(row)].sipRegistered; }

    static void Callback(const ZrSdk::tagServerCallBackNotifyParam& param, void* user)
    {
        if (!user || param.kind != ZrSdk::EM_SERVER_NOTIFY_REGISTER || !param.data)
            return;
        const auto* payload = static_cast<const ZrSdk::tagSipRegisterNotify*>(param.data);
        auto* self = static_cast<HashReceiver*>(user);
        int64_t devId = -1;
        if (self->m_core->GetDevIdForNum(payload->number, devId))
            emit self->Mapped(devId, payload->registered != 0);
    }

    int received = 0;

signals:
    void Mapped(int64_t devId, bool registered);

private:
    void OnMapped(int64_t devId, bool registered)
    {
        ++received;
        const int row = m_rows.value(devId, -1);
        if (row < 0)
            return;
        CorvModel::VIDevNumInfo entry = m_entries[size_t(row)];
        entry.sipRegistered = registered;
        m_entries[size_t(row)] = std::move(entry);
        m_source->AnnounceRow(row, VIntercomConfigUI::DialColIp);
    }

    VIntercomConfigUI::NumberedCheckModel* m_source;
    std::vector<CorvModel::VIDevNumInfo> m_entries;
    ZrSdk::CVideoIntercomServerCore* m_core;
    QHash<qint64, int> m_rows;
};

// The notifications of every fifth number from `first` on, from the core's
// thread; runs the event loop until `done` and answers the time, the longest
// stretch without events in `longest`.
double Drain(int first, const std::function<bool()>& done, qint64* longest)
{
    QElapsedTimer clock;
    clock.start();
    *longest = Bench::LongestStretchWithoutEvents([&] {
        for (int k = 0; k < kNotifications; ++k)
            HostFixture::Sip()->Notify(NumberOf(first + k * kStride), true);
        while (!done())
            QCoreApplication::processEvents(QEventLoop::AllEvents);
    });
    return double(clock.nsecsElapsed()) / 1e6;
}

void RunDrain()
{
    HostFixture host(0);
    host.AddPark();
    for (int i = 0; i < kEntries; ++i)
        host.NumberDevice(host.AddIndoorMonitor("Indoor " + std::to_string(i), IpOf(i)), NumberOf(i),
                          ZrSdk::EM_SIPDEV_KRU);
    std::unique_ptr<DialManager> page(new DialManager);
    WidgetDriver::ShowPage(page.get(), QSize(1400, 800));
    // Page and reference each change rows of their own that nothing changed
    // before (a row's cells share their looks until first changed).
    const int last = (kNotifications - 1) * kStride;
    const int referenceFirst = kStride / 2;

    qint64 longest = 0;
    const double drain = Drain(0, [&] { return page->NumberAt(last).sipRegistered; }, &longest);

    // The reference alone hears the core now.
    auto* core = ZrSdk::CVideoIntercomServerCore::Instance(0);
    core->delVICallCallBack(page.get());
    HashReceiver receiver(page.get(), core);
    core->setVICallCallBack(&HashReceiver::Callback, &receiver);
    qint64 longestRef = 0;
    const double drainRef = Drain(referenceFirst, [&] { return receiver.received == kNotifications; }, &longestRef);
    core->delVICallCallBack(&receiver);

    const QAbstractItemModel* rows = page->Table()->Source();
    int shown = 0;
    for (int k = 0; k < kNotifications; ++k) {
        shown += rows->index(k * kStride, VIntercomConfigUI::DialColSipStatus).data().toString() == "Registered";
        shown += receiver.Registered(referenceFirst + k * kStride);
    }
    if (shown != 2 * kNotifications)
        std::printf("%d rows of %d show the registration\n", shown, 2 * kNotifications);
    Bench::Line("drain 10,000 registrations", "entries", kEntries, drain, drainRef);
    Bench::Line("  longest stretch without events", "entries", kEntries, double(longest), double(longestRef));
}

// Modify of the first row (EditRow, the button's work), until the dialog's
// loop runs; the dialog is closed again at once.
double OpenEdit(DialManager* page)
{
    QElapsedTimer clock;
    double opened = -1;
    QTimer::singleShot(0, page, [&] {
        opened = double(clock.nsecsElapsed()) / 1e6;
        page->DeviceDialog()->OnBtnCancelClicked();
    });
    clock.start();
    page->EditRow(0);
    return opened;
}

void RunOpen()
{
    HostFixture host(2);
    host.AddPark();
    QStringList rooms;
    for (int i = 0; i < kRooms; ++i)
        rooms << QString::number(10000 + i);
    CorvModel::VIParkDataManagerEx::GetInstance(0)->BatchAddOrganization({{CorvModel::EM_NODE_ROOM, rooms}});
    const int64_t monitor = host.AddIndoorMonitor("Hall", "10.7.0.1");
    host.NumberDevice(monitor, rooms[kRooms / 2].toStdString() + "#1", ZrSdk::EM_SIPDEV_KRU);
    std::unique_ptr<DialManager> page(new DialManager);
    WidgetDriver::ShowPage(page.get(), QSize(1400, 800));

    const double first = OpenEdit(page.get());
    const double again = OpenEdit(page.get());
    const int listed = page->DeviceDialog()->FloatDialog()->findChild<QComboBox*>("comboBoxRoom")->count();
    if (listed != kRooms)
        std::printf("the room list holds %d rooms of %d\n", listed, kRooms);

    // The floor of an open: the rooms read from the store, then listed.
    const auto readAndFill = [] {
        QComboBox plain;
        return Bench::Ms([&] {
            std::vector<CorvModel::tagVIRoomInfo> records;
            CorvModel::VIParkDataManagerEx::GetInstance(0)->GetAllRooms(records);
            for (const CorvModel::tagVIRoomInfo& r : records)
                plain.addItem(QString::fromStdString(r.roomNumber), QVariant::fromValue<qint64>(r.id));
        });
    };
    const double firstRef = readAndFill();
    const double againRef = readAndFill();
    Bench::Line("open the edit dialog (first)", "rooms", kRooms, first, firstRef);
    Bench::Line("open the edit dialog (again)", "rooms", kRooms, again, againRef);
}

} // namespace

int main(int argc, char** argv)
{
    Bench::OffscreenByDefault();
    QApplication app(argc, argv);
    Bench::WarmUpQt();
    RunOpen();
    RunDrain();
    return 0;
}

#include "bench_device.moc"
