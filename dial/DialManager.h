#pragma once
#include "HostSubscription.h"
#include "corvlogic/ICorvLogicObserver.h"

#include <QWidget>
#include <cstdint>
#include <string>

class QLabel;
namespace CorvLogic { class IDeviceManager; }

namespace VIntercomConfigUI {

// The "Dial Manager" page. Its content is not built yet.
class DialManager : public QWidget, public CorvLogic::ICorvLogicObserver
{
    Q_OBJECT
public:
    explicit DialManager(QWidget* parent = nullptr);
    ~DialManager() override;

    int OnLogicEvent(CorvLogicEvent* event) override;
    int OnDeviceStateEvent(CorvLogicEvent* event) override;

    void LoadDialTable();
    // Shows the host's SIP server status text, only at the first visit at
    // which the host has one.
    void ShowSipServerStatus();

    void OnDeviceAdded(int iResult, int64_t devUniqueID);
    void OnDeviceDeleted(int iResult, int64_t devUniqueID);
    void OnDeviceOnlineChanged(int64_t devUniqueID, bool isOnline);
    void OnDeviceModified(int64_t devUniqueID, const std::string& name, const std::string& ip, int port);

private:
    ObserverSubscription m_observer;
    bool m_sipStatusPending = true;
};

} // namespace VIntercomConfigUI
