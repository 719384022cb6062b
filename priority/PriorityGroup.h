#pragma once
#include "HostSubscription.h"
#include "corvlogic/ICorvLogicObserver.h"

#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
namespace CorvLogic { class IDeviceManager; }

namespace VIntercomConfigUI {

// The "Priority Manager" page. Its content is not built yet.
class PriorityGroup : public QWidget, public CorvLogic::ICorvLogicObserver
{
    Q_OBJECT
public:
    explicit PriorityGroup(QWidget* parent = nullptr);
    ~PriorityGroup() override;

    int OnLogicEvent(CorvLogicEvent* event) override;
    int OnDeviceStateEvent(CorvLogicEvent* event) override;

private:
    ObserverSubscription m_observer;
};

} // namespace VIntercomConfigUI
