#pragma once
#include "HostFixture.h"
#include "TableDriver.h"

#include "BuildingManager.h"
#include "corvmodel/CorvModelTypes.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// The issuing site: a unit "1#1" (or building / park by level) with room
// 101 (password 123456), two indoor monitors in the room and two door
// stations at the room's node, all online; then the page, whose issue timer
// is stopped (the test is the clock). SDK records and notifications are
// cleared once the site stands.
struct IssueSite
{
    explicit IssueSite(int level = 0, bool withPage = true);
    ~IssueSite();

    void MakePage();
    TableDriver Rooms() const;   // the page's room table
    bool ClickRowButton(int viewRow, int button) const { return Rooms().ClickButton(viewRow, button); }
    // The room table shown, so that its buttons can be clicked.
    void Show();
    // "Issue Status" of the table row of room 101 (the only row).
    QString RowStatus() const;
    // Lets the devices answer, then one issue tick (count times).
    void Tick(int count = 1);

    CorvModel::tagVIRoomInfo Room(int64_t id = -1) const;
    int Status() const { return Room().downStatus; }
    QString Details() const { return QString::fromStdString(Room().errorDetails); }
    void SetPassword(const std::string& password, int status = CorvModel::EM_DOWN_NOT_ISSUED);
    // The simulated device's answer to requests: code, silence, 5 ms delay.
    void Script(int64_t devId, int errorCode, bool silent = false);

    HostFixture host;
    std::unique_ptr<VIntercomConfigUI::BuildingManager> page;
    int64_t building = -1, unit = -1, room = -1, roomParent = -1;
    int roomParentType = 0;
    int64_t kru1 = -1, kru2 = -1, kdu1 = -1, kdu2 = -1;
};
