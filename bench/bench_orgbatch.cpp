// Batch creation and the start-up organization move at their largest sizes,
// each beside the store's raw insert of the same rows in one transaction.
// Prints one line per figure: what, rows, time, ratio to the reference.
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
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace CorvModel;

namespace {

constexpr int kBuildings = 25;
constexpr int kUnitsPerBuilding = 80;      // 2,000 units
constexpr int kMonitors = 20000;           // 10 rooms in each of the 2,000 units

double Ms(const std::function<void()>& f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

void Line(const char* what, int rows, double ms, double refMs)
{
    std::printf("%-44s rows=%-7d module=%10.1f ms  raw insert=%10.1f ms  ratio=%6.2f\n", what, rows, ms, refMs,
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
    });
}

double g_treeReloadMs = 0;
double g_treeRebuildMs = 0;
double g_roomTableMs = 0;

double BatchCreation()
{
    HostFixture host(0);
    host.AddPark("Park");
    VIntercomConfigUI::BuildingManager page;
    auto* dialog = new VIntercomConfigUI::CBatchAddOrganization(&page, &page);
    QWidget* form = dialog->FloatDialog()->GetCentralWidget();
    auto set = [form](const char* name, const QString& text) { form->findChild<QLineEdit*>(name)->setText(text); };
    set("lineEditBuildingNo", "1");
    set("lineEditCount1", QString::number(kBuildings));
    set("lineEditUnitNo", "1");
    set("lineEditCount2", QString::number(kUnitsPerBuilding));
    set("lineEditRoomNo", "101");
    set("lineEditCount3", "1");
    bool ok = false;
    const double ms = Ms([&] { ok = dialog->DoBatchAdd(); });
    std::vector<tagVIRoomInfo> rooms;
    VIParkDataManagerEx::GetInstance(0)->GetAllRooms(rooms);
    if (!ok || rooms.size() != size_t(kBuildings * kUnitsPerBuilding))
        std::fprintf(stderr, "batch creation made %zu rooms\n", rooms.size());
    // The page's share, measured again on the organization just made.
    g_treeReloadMs = Ms([] { VIParkDataManagerEx::GetInstance(0)->RefreshBuildingNodes(); });
    // The refresh above finds nothing written since the batch's own reset; a
    // rebuild forced on the page's model shows what one rebuild costs.
    auto* tree = page.findChild<CorvComponent::VideoIntercomTreeCtrl*>("treePark");
    if (tree && tree->Model())
        g_treeRebuildMs = Ms([tree] { tree->Model()->Reload(); });
    g_roomTableMs = Ms([&page] { page.LoadRoomTable(); });
    return ms;
}

// The store's batch call alone, without the page's tree and table reloads.
double StoreBatchOnly()
{
    HostFixture host(0);
    host.AddPark("Park");
    QMap<EM_NODE_TYPE, QStringList> request;
    request.insert(EM_NODE_BUILDING, VIntercomConfigUI::CBatchAddOrganization::NumberNames(1, kBuildings));
    request.insert(EM_NODE_UNIT, VIntercomConfigUI::CBatchAddOrganization::NumberNames(1, kUnitsPerBuilding));
    request.insert(EM_NODE_ROOM, VIntercomConfigUI::CBatchAddOrganization::RoomNames("101", 1));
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
    const double ms = Ms([] { VIntercomConfigUI::UpgradeLoadXMLOrganization(0); });
    std::vector<tagVIRoomInfo> rooms;
    VIParkDataManagerEx::GetInstance(0)->GetAllRooms(rooms);
    if (rooms.size() != size_t(kMonitors))
        std::fprintf(stderr, "the move made %zu rooms\n", rooms.size());
    return ms;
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

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    HostFixture::ResetUi();
    zel::DPrintLog::instance()->SetLogFile(QString());

    // --batch-only / --move-only run one half.
    const QByteArray only = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (only != "--move-only") {
        const double batchRef = BatchReference();
        const double batch = BatchCreation();
        Line("batch creation 2,000 units + 2,000 rooms", kBuildings * kUnitsPerBuilding * 2 + kBuildings, batch,
             batchRef);
        Line("  of which the store's batch call alone", kBuildings * kUnitsPerBuilding * 2 + kBuildings,
             StoreBatchOnly(), batchRef);
        Line("  one tree reload (store reset + refresh: 2)", kBuildings * kUnitsPerBuilding, g_treeReloadMs, batchRef);
        Line("  one forced tree rebuild (view expanded)", kBuildings * kUnitsPerBuilding, g_treeRebuildMs, batchRef);
        Line("  the page's room table reload", kBuildings * kUnitsPerBuilding, g_roomTableMs, batchRef);
    }
    if (only != "--batch-only") {
        const double moveRef = MoveReference();
        const double move = Move();
        Line("start-up move of 20,000 indoor monitors", kMonitors * 2 + kBuildings * kUnitsPerBuilding + kBuildings,
             move, moveRef);
        Line("  raw insert, one transaction per room", kMonitors * 2 + kBuildings * kUnitsPerBuilding + kBuildings,
             MovePerRoomReference(), moveRef);
    }
    return 0;
}
