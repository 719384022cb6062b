#include "InformationSend.h"

#include "PluginApiTable.h"
#include "corvlogic/IDeviceManager.h"

#include <QLabel>
#include <QVBoxLayout>

namespace VIntercomConfigUI {

InformationSend::InformationSend(QWidget* parent) : QWidget(parent)
{
    setObjectName("InformationSend");
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(tr("Message Manager"), this);
    title->setObjectName("lblPageTitle");
    title->setStyleSheet("font-size:18px;font-weight:bold;color:#333b45;");
    auto* note = new QLabel(tr("This page is not built yet."), this);
    note->setObjectName("lblPageNote");
    note->setStyleSheet("color:#7a8490;");
    layout->addStretch(1);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(note, 0, Qt::AlignHCenter);
    layout->addStretch(1);
}

InformationSend::~InformationSend()
{
}

} // namespace VIntercomConfigUI
