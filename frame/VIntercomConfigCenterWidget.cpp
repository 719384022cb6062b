/*
 * Shows four configuration pages in a stacked widget behind a navigation bar and passes the host's
 * device events to the dial page. Construction upgrades the organization, builds the form, wires
 * the bar and signals, and subscribes to the events, in that order. A host callback turns its
 * record into a signal; the connected slot logs it and calls the dial page, and after a deletion
 * also removes stored data. A click on the bar switches the page through one slot, which reloads
 * the room or dial table.
 */
#include "VIntercomConfigCenterWidget.h"

#include "ui_VIntercomConfigCenterWidget.h"

#include "BuildingManager.h"
#include "DialManager.h"
#include "InformationSend.h"
#include "ModuleMetaTypes.h"
#include "OrganizationLevel.h"
#include "OrganizationUpgrade.h"
#include "PriorityGroup.h"

#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIRecDBManager.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxSkin.h"
#include "systemcommon/QRecoverSubWndBase.h"
#include "systemcommon/QSystem.h"
#include "uicommon/CNavigationBarCtrl.h"
#include "uicommon/CommonFun.h"
#include "zel/DPrintLog.h"

#include <QMetaType>
#include <QPixmap>

// `func` is joined to the class prefix as adjacent string literals, so it must be a literal
// itself; a variable or __func__ does not compile.
#define VI_LOG(func, ...) \
    zel::DPrintLog::instance()->Log("VIntercomConfigCenterWidget", __LINE__, "VIntercomConfigUI::VIntercomConfigCenterWidget::" func, "", 4, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

constexpr int kRecoverRequestCode = 106;
constexpr int kRecoverSubWindowsMode = 4;

struct NavigationItem
{
    const char* images[3];   // Normal, Active, Selected
    const char* text;
};

// The position in this array becomes the tab index, which the click slot compares with the Page
// constants and hands to the stacked widget: keep all three in the same order. QT_TRANSLATE_NOOP
// only marks the texts; tr() in InitNavigation looks them up, and finds them only while the
// context equals the class name.
const NavigationItem kNavigationItems[] = {
    {{"%1/VIntercomConfigUI/Intercomconfig_0_n.png", "%1/VIntercomConfigUI/Intercomconfig_0_h.png",
      "%1/VIntercomConfigUI/Intercomconfig_0_d.png"},
     QT_TRANSLATE_NOOP("VIntercomConfigUI::VIntercomConfigCenterWidget", "Building Manager")},
    {{"%1/VIntercomConfigUI/Intercomconfig_01_n.png", "%1/VIntercomConfigUI/Intercomconfig_01_h.png",
      "%1/VIntercomConfigUI/Intercomconfig_01_d.png"},
     QT_TRANSLATE_NOOP("VIntercomConfigUI::VIntercomConfigCenterWidget", "Dial Manager")},
    {{"%1/VIntercomConfigUI/Intercomconfig_02_n.png", "%1/VIntercomConfigUI/Intercomconfig_02_h.png",
      "%1/VIntercomConfigUI/Intercomconfig_02_d.png"},
     QT_TRANSLATE_NOOP("VIntercomConfigUI::VIntercomConfigCenterWidget", "Priority Manager")},
    {{"%1/VIntercomConfigUI/Intercomconfig_03_n.png", "%1/VIntercomConfigUI/Intercomconfig_03_h.png",
      "%1/VIntercomConfigUI/Intercomconfig_03_d.png"},
     QT_TRANSLATE_NOOP("VIntercomConfigUI::VIntercomConfigCenterWidget", "Message Manager")},
};

QIcon NavigationIcon(const NavigationItem& item)
{
    static const QIcon::Mode modes[3] = {QIcon::Normal, QIcon::Active, QIcon::Selected};
    const QString skin = KxGUI::GetSkinVersion();
    QIcon icon;
    for (int i = 0; i < 3; ++i) {
        // %1 takes the skin version: with "v1", the first Normal image is looked up as
        // "v1/VIntercomConfigUI/Intercomconfig_0_n.png". An image that does not load gives a null
        // pixmap, which QIcon ignores, so that mode has no picture of its own.
        const QString path = UICommonMdl::CommonFun::GetSkinPathEx(QString::fromLatin1(item.images[i]).arg(skin));
        icon.addPixmap(QPixmap(path), modes[i], QIcon::Off);
    }
    return icon;
}

} // namespace

VIntercomConfigCenterWidget::VIntercomConfigCenterWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::VIntercomConfigCenterWidget)
{
    m_organizationLevel = GetOrganizationLevel();
    // Before any page exists: the pages read the moved organization.
    UpgradeLoadXMLOrganization(m_organizationLevel);
    ui->setupUi(this);
    // Set after setupUi, so that this name holds whatever the form gives.
    setObjectName("VIntercomConfigCenterWidget");
    ui->TabList->SetShadeWidgetParent(this);
    ui->TabList->SetAutoType(true);
    InitNavigation();
    m_bFlod = true;
}

VIntercomConfigCenterWidget::~VIntercomConfigCenterWidget()
{
    // Done in the destructor body, while the members are still alive, because the callbacks emit
    // through this object from a host thread.
    m_observer.Release();
}

void VIntercomConfigCenterWidget::InitNavigation()
{
    int index = 0;
    for (const NavigationItem& item : kNavigationItems) {
        ui->TabList->AddItem(index, NavigationIcon(item), tr(item.text));
        ++index;
    }
    // Page 0 loaded its rooms in its own constructor.
    ui->TabList->SetCurrentIndex(PageBuildingManager);
    ui->stackedWidget->setCurrentIndex(PageBuildingManager);

    // Connected after the first selection, so that setting it cannot reach the slot and load the
    // room table a second time.
    connect(ui->TabList, &UICommonMdl::CNavigationBarCtrl::SignalClickedItem, this,
            &VIntercomConfigCenterWidget::OnToolListCurrentIndexChanged);
    connect(ui->TabList, &UICommonMdl::CNavigationBarCtrl::Sigalflod, this, &VIntercomConfigCenterWidget::OnSigalflod);
    // The device events cross from a host thread (automatic connections,
    // queued then): their argument types are registered by the names the
    // signals use.
    RegisterModuleMetaTypes();
    connect(this, &VIntercomConfigCenterWidget::sgnAddDevResponse, this,
            &VIntercomConfigCenterWidget::OnDealWithAddDevResponse);
    connect(this, &VIntercomConfigCenterWidget::sgnDelDevResponse, this,
            &VIntercomConfigCenterWidget::OnDealWithDelDevResponse);
    connect(this, &VIntercomConfigCenterWidget::sgnDeviceStatusChanged, this,
            &VIntercomConfigCenterWidget::OnDeviceStatusChanged);
    connect(this, &VIntercomConfigCenterWidget::sgnModifyDevice, this, &VIntercomConfigCenterWidget::OnModifyDevice);

    // Last, so that an event arriving at once finds its signal connected and its types registered.
    // The device manager is read here, during construction, so FillPluginApiTable has to run
    // earlier.
    m_observer.Subscribe(PluginApiTable::deviceManager, this);
}

// The form creates the pages as children of this widget: the pointers these four accessors return
// are valid only while it lives.
BuildingManager* VIntercomConfigCenterWidget::buildingManager() const
{
    return ui->pBuildingManager;
}

DialManager* VIntercomConfigCenterWidget::dialManager() const
{
    return ui->pDialManager;
}

PriorityGroup* VIntercomConfigCenterWidget::priorityGroup() const
{
    return ui->pPriorityGroup;
}

InformationSend* VIntercomConfigCenterWidget::informationSend() const
{
    return ui->pInformationSend;
}

void VIntercomConfigCenterWidget::SetResourceManagers(ResourceManagerList* resourceManagers)
{
    // Null keeps the list set before.
    if (resourceManagers)
        m_resourceManagers = resourceManagers;
}

// Releases nothing: the observer is released in the destructor.
int VIntercomConfigCenterWidget::PrepareDestroy()
{
    return 0;
}

// Host thread: only copy the record into the signal.
int VIntercomConfigCenterWidget::OnLogicEvent(CorvLogicEvent* event)
{
    if (!event)
        return 0;
    switch (event->code) {
    case EM_LOGIC_EVENT_DEVICE_ADDED:
        emit sgnAddDevResponse(event->result, event->devId);
        break;
    case EM_LOGIC_EVENT_DEVICE_DELETED:
        emit sgnDelDevResponse(event->result, event->devId);
        break;
    case EM_LOGIC_EVENT_DEVICE_MODIFIED:
        // A failed modification ends here, while failed additions and deletions are passed on with
        // their result.
        if (event->result == 0) {
            // The signal carries std::string copies, since a queued slot runs after this callback
            // has returned and must not depend on the host's record.
            const std::string name = event->name;
            const std::string ip = event->ip;
            emit sgnModifyDevice(event->devId, name, ip, event->port);
        }
        break;
    default:
        break;
    }
    return 0;
}

int VIntercomConfigCenterWidget::OnDeviceStateEvent(CorvLogicEvent* event)
{
    // Online changes are taken from this callback; OnLogicEvent has no case for their code.
    if (event && event->code == EM_LOGIC_EVENT_DEVICE_ONLINE)
        emit sgnDeviceStatusChanged(event->devId, event->online);
    return 0;
}

void VIntercomConfigCenterWidget::OnDealWithAddDevResponse(int iResult, int64_t devUniqueID)
{
    // int64_t is plain long on some platforms, so the cast is needed to match %lld.
    VI_LOG("OnDealWithAddDevResponse", "device added:%lld result:%d", static_cast<long long>(devUniqueID), iResult);
    ui->pDialManager->OnDeviceAdded(iResult, devUniqueID);
}

void VIntercomConfigCenterWidget::OnDealWithDelDevResponse(int iResult, int64_t devUniqueID)
{
    VI_LOG("OnDealWithDelDevResponse", "device deleted:%lld result:%d", static_cast<long long>(devUniqueID), iResult);
    ui->pDialManager->OnDeviceDeleted(iResult, devUniqueID);
    // Whatever the host answered: its records of the device must not outlive it.
    CorvModel::VIRecDBManager::GetInstance()->DeleteDataForDevID(devUniqueID);
    CorvModel::VideoTalkDataManager::GetInstance()->DeleteAlarmInfoForID(devUniqueID);
}

void VIntercomConfigCenterWidget::OnDeviceStatusChanged(int64_t devUniqueID, bool isOnline)
{
    VI_LOG("OnDeviceStatusChanged", "device online:%lld state:%d", static_cast<long long>(devUniqueID), isOnline ? 1 : 0);
    ui->pDialManager->OnDeviceOnlineChanged(devUniqueID, isOnline);
}

void VIntercomConfigCenterWidget::OnModifyDevice(int64_t devUniqueID, std::string strDeviceName, std::string strDeviceIP,
                                                 int nDevicePort)
{
    VI_LOG("OnModifyDevice", "device modified:%lld name:%s ip:%s port:%d", static_cast<long long>(devUniqueID),
           strDeviceName.c_str(), strDeviceIP.c_str(), nDevicePort);
    ui->pDialManager->OnDeviceModified(devUniqueID, strDeviceName, strDeviceIP, nDevicePort);
}

void VIntercomConfigCenterWidget::OnToolListCurrentIndexChanged(int iIndex)
{
    ui->TabList->SetCurrentIndex(iIndex);
    switch (iIndex) {
    case PageBuildingManager:
        ui->stackedWidget->setCurrentIndex(PageBuildingManager);
        // Reloaded on every click, even on the tab already shown, so the table follows changes
        // made elsewhere.
        ui->pBuildingManager->LoadRoomTable();
        break;
    case PageDialManager:
        ui->stackedWidget->setCurrentIndex(PageDialManager);
        ui->pDialManager->LoadDialTable();
        ui->pDialManager->ShowSipServerStatus();
        break;
    // These two pages are only shown; nothing is reloaded for them here.
    case PagePriorityManager:
    case PageMessageManager:
        ui->stackedWidget->setCurrentIndex(iIndex);
        break;
    default:
        break;
    }
}

void VIntercomConfigCenterWidget::OnSigalflod(bool bflod)
{
    m_bFlod = bflod;
}

void VIntercomConfigCenterWidget::customEvent(QEvent* e)
{
    // The type test must come before the static_cast, which checks nothing itself.
    if (!e || e->type() != QEvent::Type(RecoverSubWndEvent::EventType))
        return;
    auto* request = static_cast<RecoverSubWndEvent*>(e);
    // `result` is the requester's own variable and must still exist when the event is handled. The
    // new window is handed over through it, and no pointer to it is kept here.
    if (request->code != kRecoverRequestCode || QSystem::GetInstance()->recoveryMode != kRecoverSubWindowsMode
        || !request->result)
        return;
    *request->result = new QRecoverSubWndBase(request->param, eModuleIndex_VIntercomConfig,
                                              QByteArray("QRecoverSubWndBase"), !isHidden());
}

void VIntercomConfigCenterWidget::resizeEvent(QResizeEvent* e)
{
    // Qt has already applied the new size when this event arrives.
    ui->TabList->SizeChange();
    QWidget::resizeEvent(e);
}

} // namespace VIntercomConfigUI
