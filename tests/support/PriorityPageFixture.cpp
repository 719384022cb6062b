/*
 * Drives a priority page the way an operator would and reads back what the page, the store and the
 * SIP core hold. Seeding goes to the host first, and MakePage then builds the page on that data.
 * The table, button and edit lookups search the current page by object name and do not check for
 * its absence, so they are valid only between MakePage and DestroyPage. Operator steps build on
 * these lookups and send real mouse and key input. StoredRules and RuleCalls are static and bypass
 * the page, so a test can compare the display with what was saved or sent.
 */
#include "PriorityPageFixture.h"

#include "WidgetDriver.h"

#include "CBuildingCombox.h"
#include "PriorityGroup.h"
#include "PriorityGroupConstants.h"

#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxLineEdit.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxTableView.h"

#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTest>

using VIntercomConfigUI::PriorityGroup;

PriorityPageFixture::PriorityPageFixture(int organizationLevel) : m_host(new HostFixture(organizationLevel))
{
    m_host->AddPark("Park");
}

PriorityPageFixture::~PriorityPageFixture()
{
    // The page goes first, while the host it was built over is still there.
    DestroyPage();
    m_host.reset();
}

int64_t PriorityPageFixture::AddBuilding(const std::string& name)
{
    return m_host->AddBuilding(name);
}

int64_t PriorityPageFixture::AddKmu(const std::string& name, const std::string& key)
{
    // The address follows from the number of devices: with three present, the new station gets
    // 10.0.0.4.
    const int64_t id = m_host->AddManagementStation(name, "10.0.0." + std::to_string(m_host->Devices()->DeviceIds().size() + 1));
    m_host->NumberDevice(id, key, ZrSdk::EM_SIPDEV_KMU);
    return id;
}

void PriorityPageFixture::StoreRule(const std::string& name, const std::vector<std::string>& buildings,
                                    const std::vector<int64_t>& targets)
{
    CorvModel::VIPriorityRuleInfo rule;
    rule.name = name;
    rule.buildings = buildings;
    rule.targets = targets;
    CorvModel::VideoTalkDataManager::GetInstance()->WritePriorityRule(rule);
    // Writing to the store alone would leave the SIP core without the rule, so it is made to load
    // again.
    m_host->Sip()->LoadFromStore();
}

void PriorityPageFixture::SetClients(const std::map<int64_t, std::string>& clients)
{
    m_host->Sip()->SetClients(clients);
}

PriorityGroup* PriorityPageFixture::MakePage(bool show)
{
    // Drops the earlier page, so pointers a test took from it are no longer valid.
    DestroyPage();
    m_page = new PriorityGroup;
    m_page->resize(1400, 900);
    // An unshown page keeps its initial size and skips the exposure wait and event processing; a
    // test can show it later itself.
    if (!show)
        return m_page;
    m_page->show();
    // A timeout only warns, and the page is still returned.
    if (!QTest::qWaitForWindowExposed(m_page))
        qWarning("PriorityPageFixture: the page was not exposed");
    QApplication::processEvents();
    return m_page;
}

void PriorityPageFixture::DestroyPage()
{
    delete m_page;
    m_page = nullptr;
}

void PriorityPageFixture::ShowAgain()
{
    m_page->hide();
    m_page->show();
    // Handles what hiding and showing has queued before the test reads the page.
    QApplication::processEvents();
}

TableDriver PriorityPageFixture::Groups() const
{
    return TableDriver(m_page->findChild<KxGUI::KxTableView*>("tabLeftDev"), nullptr, nullptr,
                       VIntercomConfigUI::GroupColOperation);
}

TableDriver PriorityPageFixture::Candidates() const
{
    // This table gets -1 where the other two pass their operation column.
    return TableDriver(m_page->findChild<KxGUI::KxTableView*>("tabSelectClient"), nullptr, nullptr, -1);
}

TableDriver PriorityPageFixture::Selected() const
{
    return TableDriver(m_page->findChild<KxGUI::KxTableView*>("tabSelectList"), nullptr, nullptr,
                       VIntercomConfigUI::SelectedColOperation);
}

QPushButton* PriorityPageFixture::Button(const QString& objectName) const
{
    return m_page->findChild<QPushButton*>(objectName);
}

KxGUI::KxLineEdit* PriorityPageFixture::NameEdit() const
{
    return m_page->findChild<KxGUI::KxLineEdit*>("editGroupName");
}

VIntercomConfigUI::CBuildingCombox* PriorityPageFixture::Buildings() const
{
    return m_page->findChild<VIntercomConfigUI::CBuildingCombox*>("comboBoxBuilding");
}

QWidget* PriorityPageFixture::CurrentStackPage() const
{
    auto* stack = m_page->findChild<QStackedWidget*>("stackedWidget");
    // Null when the page has no stack under that name.
    return stack ? stack->currentWidget() : nullptr;
}

bool PriorityPageFixture::Click(const QString& buttonName)
{
    return WidgetDriver::ClickButton(m_page, buttonName);
}

void PriorityPageFixture::TypeName(const QString& name)
{
    WidgetDriver::TypeInto(NameEdit(), name);
}

void PriorityPageFixture::ChooseBuildings(const QStringList& names)
{
    VIntercomConfigUI::CBuildingCombox* combo = Buildings();
    // The boxes sit in the popup, which must be open for them to take real clicks.
    combo->showPopup();
    QListWidget* list = combo->ListWidget();
    for (int r = 0; r < list->count(); ++r) {
        QListWidgetItem* item = list->item(r);
        auto* box = qobject_cast<QCheckBox*>(list->itemWidget(item));
        const bool wanted = names.contains(item->data(VIntercomConfigUI::BuildingNameRole).toString());
        // Clicking toggles, so boxes already in the wanted state are passed over. With 1 and 2
        // checked and 2 and 3 wanted, the clicks go to 1 and 3.
        if (!box || box->isChecked() == wanted)
            continue;
        // Brings the row into the visible part of the list, so that the click lands on it.
        list->scrollToItem(item);
        // Aims near the left edge, where the check indicator sits; the middle of a wide box may
        // lie beyond its label and not react.
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    }
    combo->hidePopup();
}

void PriorityPageFixture::SelectCandidates(const QStringList& names)
{
    const TableDriver candidates = Candidates();
    // Matches by name: candidates sharing a name are all ticked, and a name not in the table is
    // skipped silently.
    for (int r = 0; r < candidates.VisibleRows(); ++r)
        if (names.contains(candidates.Cell(r, VIntercomConfigUI::CandidateColName)))
            candidates.TickRow(r);
    // Pressed even when no row matched.
    Click("btnSelect");
}

void PriorityPageFixture::PressGroup(int row)
{
    KxGUI::KxTableView* view = Groups().View();
    const QRect cell = view->visualRect(view->model()->index(row, VIntercomConfigUI::GroupColName));
    // The cell rectangle is in viewport coordinates, so the click goes to the viewport and not to
    // the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

QStringList PriorityPageFixture::GroupNames() const
{
    return Groups().Column(VIntercomConfigUI::GroupColName);
}

QStringList PriorityPageFixture::CandidateNames() const
{
    return Candidates().Column(VIntercomConfigUI::CandidateColName);
}

QStringList PriorityPageFixture::SelectedNames() const
{
    return Selected().Column(VIntercomConfigUI::SelectedColName);
}

std::vector<int64_t> PriorityPageFixture::SelectedIds() const
{
    std::vector<int64_t> ids;
    QStandardItemModel* source = Selected().Source();
    // Walks the source model, so the ids come in its row order; they are stored as data on the
    // name cell.
    for (int r = 0; r < source->rowCount(); ++r)
        ids.push_back(source->index(r, VIntercomConfigUI::SelectedColName)
                          .data(KxGUI::struTreeViewData::RowIdRole)
                          .toLongLong());
    return ids;
}

QStringList PriorityPageFixture::CheckedBuildingNames() const
{
    QStringList names;
    QListWidget* list = Buildings()->ListWidget();
    for (int r = 0; r < list->count(); ++r) {
        auto* box = qobject_cast<QCheckBox*>(list->itemWidget(list->item(r)));
        // Reads the boxes without opening the popup, and takes the visible label where
        // ChooseBuildings matches on the item's stored name.
        if (box && box->isChecked())
            names << box->text();
    }
    return names;
}

QStringList PriorityPageFixture::Notifications() const
{
    return KxGUI::KxMessageNotify::GetInstance()->Texts();
}

std::vector<CorvModel::VIPriorityRuleInfo> PriorityPageFixture::StoredRules()
{
    std::vector<CorvModel::VIPriorityRuleInfo> rules;
    CorvModel::VideoTalkDataManager::GetInstance()->QueryPriorityRule(
        CorvModel::VideoTalkDataManager::kQueryPriority, rules);
    return rules;
}

std::vector<ZrSdk::tagOPERATE_KMU_RULE_INFO> PriorityPageFixture::RuleCalls()
{
    // These are the calls recorded by the simulated SIP control, not the rules in the store.
    return HostSim::SipControl::Instance()->KmuRuleCalls();
}
