/*
 * Seeds a host with rooms and their monitors, opens the page over it, and lets a test run code
 * inside the modal batch dialog. The constructor keeps a fixed order: store first, then the page,
 * then the clearing of what both left in the SDK records and notifications. Run clicks the button,
 * calls the test's body within the dialog's modal loop and sees to it that the loop ends.
 */
#pragma once
#include "DialogTestUtil.h"
#include "HostFixture.h"
#include "WidgetDriver.h"

#include "BuildingManager.h"
#include "CBatchDownRoom.h"
#include "kxgui/KxMessageNotify.h"
#include "sim/SdkControl.h"
#include "uicommon/CFloatDialog.h"

#include <QCoreApplication>
#include <QList>
#include <QTest>

#include <functional>
#include <memory>
#include <string>

// Building "1" with unit "1" (rooms 101..10n, each with an online indoor
// monitor) and unit "2" (room 201); the page shown.
struct BatchSite
{
    explicit BatchSite(int level = 0, int rooms = 3) : host(level)
    {
        HostFixture::ResetUi();
        host.AddPark();
        const DialogTestUtil::RoomParent where = DialogTestUtil::AddRoomParent(host, level);
        building = where.building;
        unit = where.unit;
        // At other levels unit2 and otherRoom stay -1, so tests that use them need level 0.
        if (level == 0)
            unit2 = host.AddUnit(building, "2");
        const int64_t parent = where.parent;
        const int type = where.type;
        // For i = 2 the room is "102", its monitor's address ends in 2, and its id lands at
        // roomIds[1]. otherRoom is not in that list and gets no monitor.
        for (int i = 1; i <= rooms; ++i) {
            const int64_t room = host.AddRoom(parent, type, std::to_string(100 + i));
            const int64_t kru = host.AddIndoorMonitor("kru", "10.0.1." + std::to_string(i));
            host.PlaceDevice(kru, room, CorvModel::EM_NODE_ROOM);
            roomIds.append(room);
        }
        if (level == 0)
            otherRoom = host.AddRoom(unit2, CorvModel::EM_NODE_UNIT, "201");
        HostFixture::WaitHostIdle();
        page.reset(new VIntercomConfigUI::BuildingManager);
        DialogTestUtil::StopSecondTimers(page.get());
        page->resize(1200, 800);
        page->show();
        if (!QTest::qWaitForWindowExposed(page.get()))
            qWarning("page not exposed");
        HostFixture::Sdk()->ClearRecords();
        KxGUI::KxMessageNotify::GetInstance()->Clear();
    }

    ~BatchSite()
    {
        // Destroyed by hand, so that work the page started can be waited for while host, a member,
        // is still alive.
        page.reset();
        HostFixture::WaitHostIdle();
    }

    VIntercomConfigUI::CBatchDownRoom* Dialog() const { return page->findChild<VIntercomConfigUI::CBatchDownRoom*>(); }

    // Clicks "Batch down" and runs body while the dialog's frame is open;
    // a frame the body left open is cancelled. False when no frame opened.
    bool Run(std::function<void(VIntercomConfigUI::CBatchDownRoom*)> body)
    {
        bool clicked = false;
        const bool ran = WidgetDriver::RunInModal(
            [&] { clicked = WidgetDriver::ClickButton(page.get(), "btnBatchDown"); },
            [&](QWidget*) {
                VIntercomConfigUI::CBatchDownRoom* dialog = Dialog();
                if (!dialog)
                    return;
                body(dialog);
                // -1 means body did not close the frame; without the cancel the modal loop would
                // keep running and Run would not return.
                if (dialog->CloseResult() == -1)
                    WidgetDriver::ClickButton(dialog->FloatFrame(), "btnCancel");
            });
        QCoreApplication::processEvents();
        return clicked && ran;
    }

    HostFixture host;
    std::unique_ptr<VIntercomConfigUI::BuildingManager> page;
    int64_t building = -1, unit = -1, unit2 = -1, otherRoom = -1;
    QList<int64_t> roomIds;
};

