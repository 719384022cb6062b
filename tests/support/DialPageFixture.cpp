/*
 * Builds a dial-number page over a simulated host and drives it for tests. The constructor makes
 * the host first and then the page, and the destructor takes them down in the reverse order. The
 * Add helpers work on the host's side, and Reload() makes the page load its table again;
 * AddMonitors() calls it itself. Numbers() wraps the page's table, search box and page bar anew at
 * each call, and both TickSourceRows() and RowsInStep() reach the table through it.
 */
#include "DialPageFixture.h"

#include "DialManager.h"
#include "DialManagerConstants.h"
#include "WidgetDriver.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QApplication>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>

namespace {

// The host device (type, door-station sub-type) that carries a kind.
void DeviceForKind(int kind, int& type, int& subType)
{
    // The sub-type is set before the switch so that each branch leaves both outputs written; a
    // kind without a case of its own becomes a KDU of the unit sub-type.
    subType = EM_KDU_SUBTYPE_UNIT;
    switch (kind) {
    case ZrSdk::EM_SIPDEV_KRU: type = EM_DEVICE_TYPE_KRU; return;
    case ZrSdk::EM_SIPDEV_KMU: type = EM_DEVICE_TYPE_KMU; return;
    case ZrSdk::EM_SIPDEV_VILLA: type = EM_DEVICE_TYPE_KDU; subType = EM_KDU_SUBTYPE_VILLA; return;
    case ZrSdk::EM_SIPDEV_2ND_CONFIRM: type = EM_DEVICE_TYPE_KDU; subType = EM_KDU_SUBTYPE_2ND_CONFIRM; return;
    case ZrSdk::EM_SIPDEV_APARTMENT: type = EM_DEVICE_TYPE_KDU; subType = EM_KDU_SUBTYPE_APARTMENT; return;
    default: type = EM_DEVICE_TYPE_KDU; return;
    }
}

} // namespace

DialPageFixture::DialPageFixture(int organizationLevel) : m_host(new HostFixture(organizationLevel))
{
    RecreatePage();
}

DialPageFixture::~DialPageFixture()
{
    DestroyPage();
    m_host.reset();
}

void DialPageFixture::DestroyPage()
{
    // Deleting null does nothing, so this may run twice or before the first page exists. The
    // cleared pointer is what Button() and Numbers() test to see that there is no page.
    delete m_page;
    m_page = nullptr;
}

void DialPageFixture::RecreatePage()
{
    DestroyPage();
    m_page = new VIntercomConfigUI::DialManager;
    // A page that is not exposed only logs a warning: m_page stays set and the test goes on.
    if (!WidgetDriver::ShowPage(m_page, QSize(1400, 800)))
        qWarning("DialPageFixture: the page was not exposed");
}

void DialPageFixture::Reload()
{
    m_page->LoadDialTable();
}

int64_t DialPageFixture::AddNumbered(int sipKind, const std::string& number, const std::string& ip, bool registered,
                                     const std::string& name)
{
    int type = EM_DEVICE_TYPE_KDU, subType = EM_KDU_SUBTYPE_UNIT;
    DeviceForKind(sipKind, type, subType);
    // An empty name becomes "Device " plus the number, such as "Device 1#1#1001". The device has
    // to be added first because its new id is what NumberDevice() takes.
    const int64_t id = m_host->AddDevice(type, name.empty() ? "Device " + number : name, ip, true, subType);
    m_host->NumberDevice(id, number, sipKind, registered);
    return id;
}

std::vector<int64_t> DialPageFixture::AddMonitors(int n)
{
    std::vector<int64_t> ids;
    for (int i = 0; i < n; ++i)
        ids.push_back(AddNumbered(ZrSdk::EM_SIPDEV_KRU, "1#1#" + std::to_string(1001 + i),
                                  "10.1." + std::to_string(i / 200) + "." + std::to_string(i % 200 + 1), false,
                                  "Indoor " + std::to_string(i)));
    Reload();
    return ids;
}

void DialPageFixture::AddUnbound(const std::string& number, const std::string& ip, int port)
{
    CorvModel::VIDevNumInfo record;
    record.devId = -1;
    record.sipNumber = number;
    record.ip = ip;
    record.port = port;
    record.name = "Unbound " + number;
    record.devType = ZrSdk::EM_SIPDEV_KRU;
    CorvModel::VideoTalkDataManager::GetInstance()->WriteVIDevNum(record);
    // The request to the core repeats the number, type, address and device id of the stored
    // record, so both sides agree on the entry; port and name go to the record only.
    ZrSdk::tagSIP_NUMADNDEV_INFO info;
    info.number = number;
    info.type = record.devType;
    info.ip = ip;
    info.devId = -1;
    info.operate = ZrSdk::EM_SIPNUM_ADD;
    ZrSdk::CVideoIntercomServerCore::Instance(0)->OperateOneSipDev(info);
}

QPushButton* DialPageFixture::Button(const QString& objectName) const
{
    return m_page ? m_page->findChild<QPushButton*>(objectName) : nullptr;
}

TableDriver DialPageFixture::Numbers() const
{
    if (!m_page)
        return TableDriver();
    return TableDriver(m_page->findChild<KxGUI::KxTableView*>("tabviewDevice"),
                       m_page->findChild<KxGUI::KxSearchEdit*>("m_pSearchDevBar"),
                       m_page->findChild<QPageComponent*>("m_pPageBar"), VIntercomConfigUI::DialColOperation);
}

// Source rows are turned into a page and a row on it by arithmetic: with 20 items per page, row 45
// is row 5 of page 3. This holds only while the view shows the source rows unfiltered and in
// source order.
bool DialPageFixture::TickSourceRows(const QList<int>& sourceRows) const
{
    TableDriver t = Numbers();
    const int perPage = t.PageProxy()->itemsPerPage();
    bool ticked = true;
    for (int r : sourceRows) {
        t.GotoPage(r / perPage + 1);
        // TickRow() stands left of the && so that the remaining rows are still ticked after one
        // has failed.
        ticked = t.TickRow(r % perPage) && ticked;
    }
    t.GotoPage(1);
    return ticked;
}

// Stops at the first mismatch and describes that one only; `why` may be null and is left untouched
// when everything matches.
bool DialPageFixture::RowsInStep(QString* why) const
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    QStandardItemModel* source = Numbers().Source();
    // The counts are compared first, so the loop below asks NumberAt() only for indexes the list
    // has.
    if (m_page->NumberCount() != source->rowCount())
        return fail(QString("list %1 entries, table %2 rows").arg(m_page->NumberCount()).arg(source->rowCount()));
    for (int r = 0; r < source->rowCount(); ++r) {
        if (source->index(r, VIntercomConfigUI::DialColNo).data().toInt() != r + 1)
            return fail(QString("row %1 shows No. %2").arg(r).arg(source->index(r, 0).data().toString()));
        const CorvModel::VIDevNumInfo entry = m_page->NumberAt(r);
        // The device id is read from a role of the "No." cell, not from its text, so a row that
        // shows the right number but belongs to another device is caught as well.
        const qlonglong rowId = source->index(r, VIntercomConfigUI::DialColNo).data(KxGUI::struTreeViewData::RowIdRole)
                                    .toLongLong();
        const QString number = source->index(r, VIntercomConfigUI::DialColNumber).data().toString();
        if (rowId != entry.devId || number != QString::fromStdString(entry.sipNumber))
            return fail(QString("row %1 shows device %2 (%3), list holds %4 (%5)")
                            .arg(r)
                            .arg(rowId)
                            .arg(number)
                            .arg(entry.devId)
                            .arg(QString::fromStdString(entry.sipNumber)));
    }
    return true;
}

DialPageFixture& DialPageTest::Make(int organizationLevel)
{
    // The new fixture is fully built before reset() deletes one still held, so a second Make() in
    // the same test overlaps the two for a moment, and the reference from the first call is dead
    // afterwards.
    m_fx.reset(new DialPageFixture(organizationLevel));
    return *m_fx;
}

void DialPageTest::cleanup()
{
    // Qt Test finds this slot by its name and runs it after each test function, failed ones too.
    // Script mode is set before the fixture goes, so it is already on while page and host are torn
    // down.
    KxGUI::KxMessageBox::SetScriptMode(true);
    m_fx.reset();
}
