#pragma once
#include "corvlogic/ICorvLogicObserver.h"

#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
namespace CorvLogic { class IDeviceManager; }

namespace VIntercomConfigUI {

// The "Building Manager" page. Its content is not built yet.
class BuildingManager : public QWidget, public CorvLogic::ICorvLogicObserver
{
    Q_OBJECT
public:
    explicit BuildingManager(QWidget* parent = nullptr);
    ~BuildingManager() override;

    int OnLogicEvent(CorvLogicEvent* event) override;
    int OnDeviceStateEvent(CorvLogicEvent* event) override;

    // Reloads the rooms of the node selected in the organization tree.
    void LoadRoomTable();

private:
    CorvLogic::IDeviceManager* m_observedManager = nullptr;   // the manager registered with
};

} // namespace VIntercomConfigUI
