#include "CCommunityComboBox.h"

#include "ModuleConstants.h"
#include "OrganizationLevel.h"
#include "StdText.h"
#include "PluginApiTable.h"
#include "TreeComboPopup.h"

#include "corvcomponent/VideoIntercomTreeCtrl.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoIntercomTreeModelEx.h"
#include "kxgui/KxRoles.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QEvent>
#include <QMouseEvent>
#include <QStandardItem>

namespace VIntercomConfigUI {

using Roles = KxGUI::struTreeViewData;

// ---------------------------------------------------------------------------
// CCommunityPopTree

CCommunityPopTree::CCommunityPopTree(int level, CCommunityComboBox* parent)
    : KxGUI::KxComboBoxPopupContainer(parent)
    , m_level(level)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

CCommunityPopTree::~CCommunityPopTree() = default;

void CCommunityPopTree::InitTree()
{
    if (m_pTree)
        return;
    m_pTree = new CorvComponent::VideoIntercomTreeCtrl(this);
    m_pTree->SetVisibleSearchEdit(false);
    m_pTree->ExpandAllItem();
    m_pTree->AddDeviceWhiteList(-1);

    m_pModel = new CorvModel::VideoIntercomTreeModelEx(PluginApiTable::deviceManager,
                                                        CorvModel::VIParkDataManagerEx::GetInstance(0), m_level, this);
    m_pModel->SetVideoIntercomServerCore(ZrSdk::CVideoIntercomServerCore::Instance(0));

    m_pTree->SetDeviceManager(PluginApiTable::deviceManager);
    m_pTree->SetModel(m_pModel);
    m_pTree->ExpandAllItem();   // the model is filled already
    m_pTree->setGeometry(0, 0, width(), height());

    connect(m_pModel, &CorvModel::VideoIntercomTreeModelEx::SignalInsertNewData, this, [this] {
        if (m_pTree)
            m_pTree->ExpandAllItem();
    });
    connect(m_pTree, &CorvComponent::VideoIntercomTreeCtrl::SignalClicked, this, &CCommunityPopTree::SlotClicked);
}

void CCommunityPopTree::ReleaseTree()
{
    delete m_pTree;
    m_pTree = nullptr;
    delete m_pModel;
    m_pModel = nullptr;
}

void CCommunityPopTree::SlotClicked(QModelIndex index, int)
{
    if (!m_pTree)
        return;
    QStandardItem* item = m_pTree->GetItem(index);
    if (!item)
        return;
    const int64_t id = item->data(Roles::TreeIdRole).toLongLong();
    const int type = item->data(Roles::TreeNodeTypeRole).toInt();
    emit SignalClickedNode(id, type);
}

void CCommunityPopTree::resizeEvent(QResizeEvent* event)
{
    KxGUI::KxComboBoxPopupContainer::resizeEvent(event);
    if (m_pTree)
        m_pTree->setGeometry(0, 0, width(), height());
}

void CCommunityPopTree::mousePressEvent(QMouseEvent* event)
{
    KeepPressFromReopening(this, event);
    QWidget::mousePressEvent(event);
}

// ---------------------------------------------------------------------------
// CCommunityComboBox

CCommunityComboBox::CCommunityComboBox(QWidget* parent)
    : KxGUI::KxCustomComboBox(parent)
{
    m_level = GetOrganizationLevel();
    InitPopTree();
}

CCommunityComboBox::~CCommunityComboBox() = default;

void CCommunityComboBox::InitPopTree()
{
    if (!m_pPopTree)
        m_pPopTree = new CCommunityPopTree(m_level, this);
    connect(m_pPopTree, &CCommunityPopTree::SignalClickedNode, this, &CCommunityComboBox::OnNodeClicked);
    connect(m_pPopTree, &CCommunityPopTree::SignalClickedNode, this, &CCommunityComboBox::SignalClickedNode);
    AdoptPopup(this, m_pPopTree);
}

void CCommunityComboBox::InitTree()
{
    if (m_pPopTree)
        m_pPopTree->InitTree();
}

void CCommunityComboBox::ReleaseTree()
{
    if (m_pPopTree)
        m_pPopTree->ReleaseTree();
}

bool CCommunityComboBox::eventFilter(QObject* watched, QEvent* event)
{
    ActivateShownPopup(watched, event, m_pPopTree);
    return QObject::eventFilter(watched, event);
}

void CCommunityComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    if (m_pPopTree)
        m_pPopTree->setFixedWidth(width());
}

void CCommunityComboBox::Accept(const QString& text, int64_t unitId, int64_t buildingId)
{
    hidePopup();
    clear();
    addItem(text);
    SetAutoTooltip(text);
    selectedParkId = kParkId;
    selectedUnitId = unitId;
    selectedBuildingId = buildingId;
}

void CCommunityComboBox::OnNodeClicked(int64_t nNodeId, int64_t nNodeType)
{
    CorvModel::VIParkDataManagerEx* store = CorvModel::VIParkDataManagerEx::GetInstance(0);
    if (m_level == kLevelUnits && nNodeType == Roles::TreeNodeUnit) {
        CorvModel::tagVIUnitInfo unit;
        CorvModel::tagVIBuildingInfo building;
        if (store->GetUnit(nNodeId, unit) != 0 || store->GetBuilding(unit.parentId, building) != 0)
            return;
        if (unit.name.empty() || building.name.empty() || building.name == kReservedBuildingName)
            return;
        Accept(FromStd(building.name) + tr("#") + FromStd(unit.name), nNodeId,
               unit.parentId);
    } else if (m_level == kLevelBuildings && nNodeType == Roles::TreeNodeBuilding) {
        CorvModel::tagVIBuildingInfo building;
        if (store->GetBuilding(nNodeId, building) != 0 || building.name.empty() || building.name == kReservedBuildingName)
            return;
        Accept(FromStd(building.name), -1, nNodeId);
    } else if (m_level == kLevelPark && nNodeType == Roles::TreeNodePark) {
        CorvModel::tagVIParkInfo park;
        if (store->GetParkInfo(nNodeId, park) != 0 || park.name.empty())
            return;
        Accept(FromStd(park.name), -1, -1);
    }
}

} // namespace VIntercomConfigUI
