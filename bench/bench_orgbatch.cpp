// Batch creation and the start-up organization move at their largest sizes.
// One line per figure: what, rows, the module's time, its reference measured
// in the same run, the ratio. Every time is the best of a few runs, each on a
// fresh store (the reference likewise), so that a busy machine disturbs both
// alike.
//
//   batch creation  the dialog's commit (DoBatchAdd) for 25 buildings x 80
//                   units x 1 room, on a shown page: the store's batch, the
//                   tree reload it causes and the room table's reload.
//                   Reference: the same rows inserted with prepared statements
//                   in one transaction (target: within 2x). The lines below
//                   it show its parts against the same reference: the store's
//                   batch call alone (a fresh store), the tree's reloads
//                   measured inside the commit, and the room table's reload
//                   on the organization just made.
//   start-up move   UpgradeLoadXMLOrganization moving 25 buildings x 80 units
//                   and 20,000 numbered indoor monitors. Reference: the
//                   per-call floor, the same rows inserted with prepared
//                   statements and one transaction per room and its
//                   placement, without module code (target: within 1.3x); the
//                   line below it sets the floor beside the same rows in one
//                   transaction.
#include "HostFixture.h"

#include "BuildingManager.h"
#include "CBatchAddOrganization.h"
#include "OrganizationUpgrade.h"
#include "PluginApiTable.h"
#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "sim/DeviceControl.h"
#include "corvmodel/HostStore.h"
#include "sim/StoreControl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "uicommon/CFloatDialog.h"
#include "zel/DPrintLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace CorvModel;

namespace {

constexpr int kBuildings = 25;
constexpr int kUnitsPerBuilding = 80;      // 2,000 units
constexpr int kMonitors = 20000;           // 10 rooms in each of the 2,000 units

constexpr int kRuns = 11;   // best of

double Ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The best of `runs` calls of each, the two taking turns so that both meet
// the machine in the same moods (each call builds its own fresh store).
std::pair<double, double> BestOfEach(const std::function<double()>& figure, const std::function<double()>& reference,
                                     int runs = kRuns)
{
    double bestFigure = 0, bestReference = 0;
    for (int i = 0; i < runs; ++i) {
        const double r = reference();
        const double f = figure();
        bestReference = i == 0 ? r : std::min(bestReference, r);
        bestFigure = i == 0 ? f : std::min(bestFigure, f);
    }
    return {bestFigure, bestReference};
}

void Line(const char* what, int rows, double ms, const char* reference, double refMs)
{
    std::printf("%-44s rows=%-7d module=%10.1f ms  %s=%10.1f ms  ratio=%6.2f\n", what, rows, ms, reference, refMs,
                refMs > 0 ? ms / refMs : 0.0);
    std::fflush(stdout);
}

bool Exec(QSqlQuery& q)
{
    if (!q.exec()) {
        static int reported = 0;
        if (reported++ < 3)
            std::fprintf(stderr, "raw insert failed: %s\n", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// The rows themselves, prepared statements, one transaction: buildings,
// units, rooms (one per unit, or `roomsPerUnit`) and optional placements.
double RawInsert(int roomsPerUnit, bool placements, bool commitEachRoom = false)
{
    HostStore::Instance()->CheckpointNow();
    QSqlDatabase db = HostStore::Instance()->Connection();
    return Ms([&] {
        db.transaction();
        QSqlQuery b(db), u(db), r(db), p(db);
        b.prepare("INSERT INTO building (park_id, name) VALUES (?, ?)");
        u.prepare("INSERT INTO unit (building_id, name, alias) VALUES (?, ?, ?)");
        r.prepare("INSERT INTO room (parent_id, parent_type, number, name, password, remark, down_status, error_details)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
        p.prepare("INSERT INTO placement (dev_id, node_id, node_type) VALUES (?, ?, ?)");
        qlonglong devId = 1;
        for (int bi = 1; bi <= kBuildings; ++bi) {
            b.addBindValue(1);
            b.addBindValue(QString::number(bi));
            Exec(b);
            const qlonglong buildingId = b.lastInsertId().toLongLong();
            for (int ui = 1; ui <= kUnitsPerBuilding; ++ui) {
                u.addBindValue(buildingId);
                u.addBindValue(QString::number(ui));
                u.addBindValue(QString::number(ui));
                Exec(u);
                const qlonglong unitId = u.lastInsertId().toLongLong();
                for (int ri = 0; ri < roomsPerUnit; ++ri) {
                    if (commitEachRoom) {
                        db.commit();
                        HostStore::Instance()->Touch();   // a write, as the store's own (its log is folded after)
                        db.transaction();
                    }
                    const QString number = QString::number(101 + ri);
                    r.addBindValue(unitId);
                    r.addBindValue(2);
                    r.addBindValue(number);
                    r.addBindValue(number);
                    r.addBindValue(QString("482913"));
                    r.addBindValue(QString(""));
                    r.addBindValue(1);
                    r.addBindValue(QString(""));
                    Exec(r);
                    if (placements) {
                        p.addBindValue(devId++);
                        p.addBindValue(r.lastInsertId());
                        p.addBindValue(3);
                        Exec(p);
                    }
                }
            }
        }
        db.commit();
        HostStore::Instance()->Touch();
    });
}

// Parts of the last batch creation.
double g_treeReloadsMs = 0;
int g_treeReloads = 0;
double g_roomTableMs = 0;

QMap<EM_NODE_TYPE, QStringList> BatchRequest()
{
    QMap<EM_NODE_TYPE, QStringList> request;
    request.insert(EM_NODE_BUILDING, VIntercomConfigUI::CBatchAddOrganization::NumberNames(1, kBuildings));
    request.insert(EM_NODE_UNIT, VIntercomConfigUI::CBatchAddOrganization::NumberNames(1, kUnitsPerBuilding));
    request.insert(EM_NODE_ROOM, VIntercomConfigUI::CBatchAddOrganization::RoomNames("101", 1));
    return request;
}

double BatchCreation()
{
    HostFixture host(0);
    host.AddPark("Park");
    VIntercomConfigUI::BuildingManager page;
    page.resize(1280, 760);
    page.show();
    QCoreApplication::processEvents();
    auto* dialog = new VIntercomConfigUI::CBatchAddOrganization(&page, &page);
    QWidget* form = dialog->FloatDialog()->GetCentralWidget();
    auto set = [form](const char* name, const QString& text) { form->findChild<QLineEdit*>(name)->setText(text); };
    set("lineEditBuildingNo", "1");
    set("lineEditCount1", QString::number(kBuildings));
    set("lineEditUnitNo", "1");
    set("lineEditCount2", QString::number(kUnitsPerBuilding));
    set("lineEditRoomNo", "101");
    set("lineEditCount3", "1");

    // The tree's reloads inside the commit, timed from their own signals.
    auto* tree = page.findChild<CorvComponent::VideoIntercomTreeCtrl*>("treePark");
    QElapsedTimer reload;
    double reloadsMs = 0;
    int reloads = 0;
    if (tree && tree->Model()) {
        QObject::connect(tree->Model(), &VideoIntercomTreeModelEx::SignalAboutToReload, [&] { reload.start(); });
        QObject::connect(tree->Model(), &VideoIntercomTreeModelEx::SignalReloaded, [&] {
            reloadsMs += reload.nsecsElapsed() / 1e6;
            ++reloads;
        });
    }
    HostStore::Instance()->CheckpointNow();
    bool ok = false;
    const double ms = Ms([&] { ok = dialog->DoBatchAdd(); });
    if (tree && tree->Model())
        QObject::disconnect(tree->Model(), nullptr, nullptr, nullptr);
    std::vector<tagVIRoomInfo> rooms;
    VIParkDataManagerEx::GetInstance(0)->GetAllRooms(rooms);
    if (!ok || rooms.size() != size_t(kBuildings * kUnitsPerBuilding))
        std::fprintf(stderr, "batch creation made %zu rooms\n", rooms.size());
    g_treeReloadsMs = reloadsMs;
    g_treeReloads = reloads;
    g_roomTableMs = Ms([&page] { page.LoadRoomTable(); });
    return ms;
}

// The store's batch call alone, without the page's tree and table reloads.
double StoreBatchOnly()
{
    HostFixture host(0);
    host.AddPark("Park");
    const QMap<EM_NODE_TYPE, QStringList> request = BatchRequest();
    HostStore::Instance()->CheckpointNow();
    return Ms([&] { VIParkDataManagerEx::GetInstance(0)->BatchAddOrganization(request); });
}

double BatchReference()
{
    HostFixture host(0);
    host.AddPark("Park");
    return RawInsert(1, false);
}

double Move()
{
    HostFixture host(0);
    host.AddPark("Park");
    auto* devices = HostSim::DeviceControl::Instance();
    auto* dial = VideoTalkDataManager::GetInstance();
    QMap<int64_t, tagParkInfo> parks;
    QMap<int64_t, tagBuilding> buildings;
    QMap<int64_t, tagBuildingUnit> units;
    parks.insert(1, tagParkInfo{"Old Park", {}});
    int64_t unitKey = 100;
    for (int bi = 1; bi <= kBuildings; ++bi) {
        tagBuilding building{QString::number(bi), {}};
        for (int ui = 1; ui <= kUnitsPerBuilding; ++ui) {
            building.unitKeys.insert(unitKey);
            units.insert(unitKey++, tagBuildingUnit{QString::number(ui), {}});
        }
        buildings.insert(bi, building);
    }
    const int roomsPerUnit = kMonitors / (kBuildings * kUnitsPerBuilding);
    for (int bi = 1; bi <= kBuildings; ++bi)
        for (int ui = 1; ui <= kUnitsPerBuilding; ++ui)
            for (int ri = 0; ri < roomsPerUnit; ++ri) {
                CorvLogic::SimDeviceSpec desc;
                desc.type = EM_DEVICE_TYPE_KRU;
                desc.name = "kru";
                desc.ip = QString("10.%1.%2.%3").arg(bi).arg(ui).arg(ri + 1).toStdString();
                const int64_t devId = devices->AddDevice(desc, false);
                VIDevNumInfo record;
                record.devId = devId;
                record.sipNumber = QString("%1#%2#%3").arg(bi).arg(ui).arg(101 + ri).toStdString();
                record.devType = 1;
                record.ip = desc.ip;
                dial->WriteVIDevNum(record);
            }
    HostSim::StoreControl::Instance()->SeedUpgradeOrganization(parks, buildings, units);
    HostStore::Instance()->CheckpointNow();   // the set-up's writes are folded before the clock runs
    const double ms = Ms([] { VIntercomConfigUI::UpgradeLoadXMLOrganization(0); });
    std::vector<tagVIRoomInfo> rooms;
    VIParkDataManagerEx::GetInstance(0)->GetAllRooms(rooms);
    if (rooms.size() != size_t(kMonitors))
        std::fprintf(stderr, "the move made %zu rooms\n", rooms.size());
    return ms;
}

// The store calls of the move, straight, without module code: the nodes,
// then one InsertOneRoom per room with its monitor (its own transaction).
double MoveStoreCalls()
{
    HostFixture host(0);
    host.AddPark("Park");
    VIParkDataManagerEx* store = VIParkDataManagerEx::GetInstance(0);
    const int roomsPerUnit = kMonitors / (kBuildings * kUnitsPerBuilding);
    HostStore::Instance()->CheckpointNow();
    int64_t devId = 1;
    return Ms([&] {
        for (int bi = 1; bi <= kBuildings; ++bi) {
            const std::string building = std::to_string(bi);
            store->InsertOneBuilding(1, building);
            const int64_t buildingId = store->GetBuildingId(building);
            for (int ui = 1; ui <= kUnitsPerBuilding; ++ui) {
                const std::string unit = std::to_string(ui);
                store->InsertOneUnit(buildingId, unit);
                const int64_t unitId = store->GetUnitId(buildingId, unit);
                for (int ri = 0; ri < roomsPerUnit; ++ri) {
                    tagVIRoomInfo room;
                    room.parentId = unitId;
                    room.parentType = EM_NODE_UNIT;
                    room.roomNumber = room.roomName = std::to_string(101 + ri);
                    room.password = "482913";
                    room.downStatus = EM_DOWN_NOT_ISSUED;
                    room.deviceIds = {devId++};
                    int64_t id = -1;
                    store->InsertOneRoom(id, room);
                }
            }
        }
    });
}

double MoveReference()
{
    HostFixture host(0);
    host.AddPark("Park");
    return RawInsert(kMonitors / (kBuildings * kUnitsPerBuilding), true);
}

// The same rows with one transaction per room and its placement, as the
// store's per-room insert must commit: the floor of a move made of them.
double MovePerRoomReference()
{
    HostFixture host(0);
    host.AddPark("Park");
    return RawInsert(kMonitors / (kBuildings * kUnitsPerBuilding), true, true);
}

} // namespace

// The offscreen platform's note on every window shown says nothing here.
void QuietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!text.contains(QLatin1String("propagateSizeHints")))
        qt_message_output(type, context, text);
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(QuietOffscreen);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HostFixture::ResetUi();
    zel::DPrintLog::instance()->SetLogFile(QString());

    // --batch-only / --move-only run one half.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();

    if (only != "--move-only") {
        const int rows = kBuildings * kUnitsPerBuilding * 2 + kBuildings;
        // The parts of the best run.
        double bestMs = -1, reloadsMs = 0, roomTableMs = 0;
        int reloads = 0;
        const auto batch = BestOfEach(
            [&] {
                const double ms = BatchCreation();
                if (bestMs < 0 || ms < bestMs) {
                    bestMs = ms;
                    reloadsMs = g_treeReloadsMs;
                    reloads = g_treeReloads;
                    roomTableMs = g_roomTableMs;
                }
                return ms;
            },
            BatchReference);
        const double batchRef = batch.second;
        Line("batch creation 2,000 units + 2,000 rooms", rows, batch.first, "raw insert", batchRef);
        const auto store = BestOfEach(StoreBatchOnly, BatchReference);
        Line("  the store's batch call alone", rows, store.first, "raw insert", store.second);
        const QByteArray what = QString("  tree reloads inside the commit (%1)").arg(reloads).toUtf8();
        Line(what.constData(), kBuildings * kUnitsPerBuilding, reloadsMs, "raw insert", batchRef);
        Line("  the room table reload", kBuildings * kUnitsPerBuilding, roomTableMs, "raw insert", batchRef);
    }
    if (only != "--batch-only") {
        const int rows = kMonitors * 2 + kBuildings * kUnitsPerBuilding + kBuildings;
        const auto move = BestOfEach(Move, MovePerRoomReference, 3);
        Line("start-up move of 20,000 indoor monitors", rows, move.first, "per-call floor", move.second);
        const auto calls = BestOfEach(MoveStoreCalls, MovePerRoomReference, 3);
        Line("  the store calls alone (no module code)", rows, calls.first, "per-call floor", calls.second);
        const auto floor = BestOfEach(MovePerRoomReference, MoveReference, 3);
        Line("  per-call floor beside one transaction", rows, floor.first, "one transaction", floor.second);
    }
    return 0;
}
