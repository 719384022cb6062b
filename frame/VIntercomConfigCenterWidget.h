#pragma once
#include "HostSubscription.h"
#include "PluginApiTable.h"
#include "corvlogic/ICorvLogicObserver.h"

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

namespace Ui { class VIntercomConfigCenterWidget; }
namespace CorvLogic { class IDeviceManager; }

namespace VIntercomConfigUI {

class BuildingManager;
class DialManager;
class PriorityGroup;
class InformationSend;

// The four pages, in navigation and stack order.
enum ConfigPage : int
{
    PageBuildingManager = 0,
    PageDialManager = 1,
    PagePriorityManager = 2,
    PageMessageManager = 3
};

// The module page the host embeds: the navigation bar and the four pages.
// Device events of the host arrive on host threads and are passed to the
// "Dial Manager" page on the GUI thread.
class VIntercomConfigCenterWidget : public QWidget, public CorvLogic::ICorvLogicObserver
{
    Q_OBJECT
public:
    explicit VIntercomConfigCenterWidget(QWidget* parent = nullptr);
    ~VIntercomConfigCenterWidget() override;

    int OnLogicEvent(CorvLogicEvent* event) override;
    int OnDeviceStateEvent(CorvLogicEvent* event) override;

    void SetResourceManagers(ResourceManagerList* resourceManagers);
    int PrepareDestroy();

    int OrganizationLevel() const { return m_organizationLevel; }
    bool IsFolded() const { return m_bFlod; }

    BuildingManager* buildingManager() const;
    DialManager* dialManager() const;
    PriorityGroup* priorityGroup() const;
    InformationSend* informationSend() const;

signals:
    void sgnAddDevResponse(int iResult, int64_t devUniqueID);
    void sgnDelDevResponse(int iResult, int64_t devUniqueID);
    void sgnDeviceStatusChanged(int64_t devUniqueID, bool bOnline);
    void sgnModifyDevice(int64_t devUniqueID, std::string strDeviceName, std::string strDeviceIP, int nDevicePort);

public slots:
    void OnDealWithAddDevResponse(int iResult, int64_t devUniqueID);
    void OnDealWithDelDevResponse(int iResult, int64_t devUniqueID);
    void OnDeviceStatusChanged(int64_t devUniqueID, bool isOnline);
    void OnModifyDevice(int64_t devUniqueID, std::string strDeviceName, std::string strDeviceIP, int nDevicePort);
    void OnToolListCurrentIndexChanged(int iIndex);
    void OnSigalflod(bool bflod);

protected:
    void customEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void InitNavigation();

    bool m_bFlod = false;
    std::unique_ptr<Ui::VIntercomConfigCenterWidget> ui;
    ResourceManagerList* m_resourceManagers = nullptr;   // the plug-in's; not read
    int m_organizationLevel = 0;
    // The manager this page registered with: unregistering from it even if
    // the table was refilled meanwhile leaves no dangling observer behind.
    ObserverSubscription m_observer;
};

} // namespace VIntercomConfigUI
