#include "IssueSite.h"

#include "DialogTestUtil.h"

#include "BuildingManagerConstants.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "sim/SdkControl.h"
#include "systemcommon/QPageComponent.h"

#include <QTest>

IssueSite::IssueSite(int level, bool withPage) : host(level)
{
    HostFixture::ResetUi();
    host.AddPark();
    const DialogTestUtil::RoomParent where = DialogTestUtil::AddRoomParent(host, level);
    building = where.building;
    unit = where.unit;
    roomParent = where.parent;
    roomParentType = where.type;
    room = host.AddRoom(roomParent, roomParentType, "101", "123456");
    kru1 = host.AddIndoorMonitor("kru1", "10.0.0.11");
    kru2 = host.AddIndoorMonitor("kru2", "10.0.0.12");
    kdu1 = host.AddDoorStation("kdu1", "10.0.0.21");
    kdu2 = host.AddDoorStation("kdu2", "10.0.0.22");
    host.PlaceDevice(kru1, room, CorvModel::EM_NODE_ROOM);
    host.PlaceDevice(kru2, room, CorvModel::EM_NODE_ROOM);
    host.PlaceDevice(kdu1, roomParent, roomParentType);
    host.PlaceDevice(kdu2, roomParent, roomParentType);
    HostFixture::WaitHostIdle();
    if (withPage)
        MakePage();
    HostFixture::Sdk()->ClearRecords();
    KxGUI::KxMessageNotify::GetInstance()->Clear();
}

IssueSite::~IssueSite()
{
    page.reset();
    HostFixture::WaitHostIdle();
}

void IssueSite::MakePage()
{
    page.reset(new VIntercomConfigUI::BuildingManager);
    DialogTestUtil::StopSecondTimers(page.get());
}

TableDriver IssueSite::Rooms() const
{
    return TableDriver(page->findChild<KxGUI::KxTableView*>("tabviewDevice"),
                       page->findChild<KxGUI::KxSearchEdit*>("m_pSearchDevBar"),
                       page->findChild<QPageComponent*>("m_pPageBar"), VIntercomConfigUI::RoomColOperation);
}

void IssueSite::Show()
{
    page->resize(1200, 700);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
}

QString IssueSite::RowStatus() const
{
    const TableDriver rooms = Rooms();
    return rooms.VisibleRows() == 1 ? rooms.Cell(0, VIntercomConfigUI::RoomColStatus)
                                    : QString("<%1 rows>").arg(rooms.VisibleRows());
}

void IssueSite::Tick(int count)
{
    for (int i = 0; i < count; ++i) {
        QVERIFY(HostFixture::WaitHostIdle());
        page->OnTimerCheck();
    }
}

CorvModel::tagVIRoomInfo IssueSite::Room(int64_t id) const
{
    CorvModel::tagVIRoomInfo r;
    HostFixture::Store()->GetRoom(id == -1 ? room : id, r);
    return r;
}

void IssueSite::SetPassword(const std::string& password, int status)
{
    CorvModel::tagVIRoomInfo r = Room();
    r.password = password;
    r.downStatus = status;
    r.errorDetails.clear();
    QVERIFY(HostFixture::Store()->ModifyOneRoom(room, r));
}

void IssueSite::Script(int64_t devId, int errorCode, bool silent)
{
    ZrSdk::SdkDeviceScript script;
    script.errorCode = errorCode;
    script.silent = silent;
    script.delayMs = 5;
    HostFixture::Sdk()->SetDeviceScript(devId, script);
}
