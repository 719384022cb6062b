#include "DialManager.h"

#include "PluginApiTable.h"
#include "corvlogic/IDeviceManager.h"
#include "systemcommon/QSystem.h"

#include <QLabel>
#include <QVBoxLayout>

namespace VIntercomConfigUI {

DialManager::DialManager(QWidget* parent) : QWidget(parent)
{
    setObjectName("DialManager");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr("Dial Manager"), this);
    title->setObjectName("lblPageTitle");
    title->setStyleSheet("font-size:18px;font-weight:bold;color:#333b45;");
    auto* note = new QLabel(tr("This page is not built yet."), this);
    note->setObjectName("lblPageNote");
    note->setStyleSheet("color:#7a8490;");
    layout->addStretch(1);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    auto* status = new QWidget(this);
    status->setObjectName("wgtStatus");
    auto* statusLayout = new QVBoxLayout(status);
    auto* sipStatus = new QLabel(status);
    sipStatus->setObjectName("lblSIPStatus");
    statusLayout->addWidget(sipStatus);
    layout->addWidget(status);
    m_observer.Subscribe(PluginApiTable::deviceManager, this);
}

DialManager::~DialManager()
{
    m_observer.Release();
}

int DialManager::OnLogicEvent(CorvLogicEvent*)
{
    return 0;
}

int DialManager::OnDeviceStateEvent(CorvLogicEvent*)
{
    return 0;
}

void DialManager::LoadDialTable()
{
}

void DialManager::ShowSipServerStatus()
{
    QWidget* status = findChild<QWidget*>("wgtStatus");
    if (m_sipStatusPending && !QSystem::GetInstance()->sipServerStatus.isEmpty()) {
        m_sipStatusPending = false;
        findChild<QLabel*>("lblSIPStatus")->setText(QSystem::GetInstance()->sipServerStatus);
    }
    status->hide();
}

void DialManager::OnDeviceAdded(int, int64_t)
{
}

void DialManager::OnDeviceDeleted(int, int64_t)
{
}

void DialManager::OnDeviceOnlineChanged(int64_t, bool)
{
}

void DialManager::OnDeviceModified(int64_t, const std::string&, const std::string&, int)
{
}

} // namespace VIntercomConfigUI
