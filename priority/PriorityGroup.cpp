#include "PriorityGroup.h"

#include "PluginApiTable.h"
#include "corvlogic/IDeviceManager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace VIntercomConfigUI {

PriorityGroup::PriorityGroup(QWidget* parent) : QWidget(parent)
{
    setObjectName("PriorityGroup");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr("Priority Manager"), this);
    title->setObjectName("lblPageTitle");
    title->setStyleSheet("font-size:18px;font-weight:bold;color:#333b45;");
    auto* note = new QLabel(tr("This page is not built yet."), this);
    note->setObjectName("lblPageNote");
    note->setStyleSheet("color:#7a8490;");
    layout->addStretch(1);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    m_observer.Subscribe(PluginApiTable::deviceManager, this);
}

PriorityGroup::~PriorityGroup()
{
    m_observer.Release();
}

int PriorityGroup::OnLogicEvent(CorvLogicEvent*)
{
    return 0;
}

int PriorityGroup::OnDeviceStateEvent(CorvLogicEvent*)
{
    return 0;
}

} // namespace VIntercomConfigUI
