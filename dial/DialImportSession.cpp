#include "DialImportSession.h"

#include "DevicePlacement.h"
#include "DialManagerConstants.h"
#include "DialNumberRows.h"
#include "ImportDropRules.h"
#include "PluginApiTable.h"
#include "SameAddressMerge.h"
#include "StdText.h"
#include "StoreReadNotice.h"
#include "corvlogic/IDeviceManager.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxProgressBar.h"
#include "systemcommon/DialRegisterSipManager.h"
#include "systemcommon/ImportOrExportVIConfig.h"
#include "systemcommon/QSystem.h"
#include "systemcommon/VariableOptionsSelectionBox.h"
#include "zel/DMutex.h"
#include "zel/DPrintLog.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#define IMPORT_LOG(func, ...)                                                                                   \
    zel::DPrintLog::instance()->Log("DialManager", __LINE__, "VIntercomConfigUI::DialManager::" func, "",       \
                                    zel::DLOG_LEVEL_NORMAL, __VA_ARGS__)

namespace VIntercomConfigUI {

namespace {

const char kLineBreak[] = "\r\n";
const char kBarStyle[] = "QProgressBar {border: none;background-color: #63676C;}";
constexpr int kBarWidth = 800;
constexpr int kBarHeight = 20;
constexpr int kPercent = 100;
// AddDevice's first argument for an imported device.
constexpr int kAddDeviceKind = 1;
// Placement refusals named one by one in a notification; the rest are counted.
constexpr int kUnplacedNamed = 20;
// Devices the host refused at the hand-over, named in the result; the rest counted.
constexpr int kRefusalsNamed = 200;

// The page's texts, translated in its context; a few in the general one.
QString PageText(const char* text)
{
    return QCoreApplication::translate("VIntercomConfigUI::DialManager", text);
}

QString General(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

void Notify(const QString& text)
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

// The first `named` items, then how many more there are.
QString Named(const QStringList& items, int named, const QString& separator)
{
    QStringList shown = items.mid(0, named);
    if (items.size() > named)
        shown << PageText("%1 more").arg(items.size() - named);
    return shown.join(separator);
}

} // namespace

DialImportSession::DialImportSession(QWidget* page, DialNumberRows& rows, zel::DMutex& listMutex,
                                     const DialNumberHost& host,
                                     VIConfig_ImportOrExport::ImportOrExportVIConfig* importer,
                                     DialRegisterSipManager* dialRegister, int organizationLevel)
    : m_page(page)
    , m_rows(rows)
    , m_mutex(listMutex)
    , m_host(host)
    , m_importer(importer)
    , m_register(dialRegister)
    , m_level(organizationLevel)
{
    m_bar = new KxGUI::KxProgressBar(page);
    m_bar->setTextVisible(true);
    m_bar->setStyleSheet(QString::fromLatin1(kBarStyle));
    m_bar->hide();
    m_bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    m_bar->setAttribute(Qt::WA_ShowModal);
    m_watchdog.setInterval(kImportWatchdogMs);
}

DialImportSession::~DialImportSession()
{
    m_watchdog.stop();
    delete m_bar;
}

// --- the workbook ------------------------------------------------------------------------

bool DialImportSession::Import(const QString& path, bool brio, const PageSteps& steps)
{
    m_pool.clear();
    // Nothing of an earlier import is reported again.
    m_importer->ClearErrorMsg();
    if (brio)
        m_importer->InnerImportVIConfigBrio(path);
    else
        m_importer->InnerImportVIConfig(path);
    std::vector<CorvModel::VIDevNumInfo> parsed;
    m_importer->GetVec(parsed);
    if (parsed.empty()) {
        steps.idle();
        ShowResultWithTotal(QT_TRANSLATE_NOOP("QObject", "Total Import VIConfig:"), 0, false);
        return true;
    }

    ImportDropRules::Result kept;
    {
        zel::DMutexGuard lock(m_mutex);
        kept = ImportDropRules::Apply(m_rows.Entries(), parsed);
    }
    for (const std::string& number : kept.existingNumbers)
        m_importer->AddErrorMsg(PageText("SIP number: %1 already exists").arg(FromStd(number)));
    const int accepted = int(kept.accepted.size());
    if (accepted == 0) {
        steps.idle();
        ShowResultWithTotal(QT_TRANSLATE_NOOP("QObject", "Total Import VIConfig:"), 0, true);
        return true;
    }

    m_pool.insert(m_pool.end(), kept.accepted.begin(), kept.accepted.end());
    // The hand-over runs once, at the last of `accepted` turns of the event
    // loop; the host may delete the page (and this) at any of them.
    QPointer<DialImportSession> self(this);
    for (int k = 1; k <= accepted; ++k) {
        if (k == accepted)
            steps.handOver();
        QCoreApplication::processEvents();
        if (!self)
            return false;
    }
    steps.idle();
    ShowResultWithTotal(QT_TRANSLATE_NOOP("QObject", "Total Import Device Number:"), accepted - m_refused, false);
    return true;
}

void DialImportSession::ShowResultWithTotal(const char* totalLabel, int total, bool always)
{
    const QString messages = m_importer->GetErrorMsg();
    m_importer->ClearErrorMsg();
    if (messages.isEmpty() && !always)
        return;
    const QString totalText = General(totalLabel) + QString::number(total);
    ShowResult(messages.isEmpty() ? totalText : messages + QLatin1String(kLineBreak) + totalText);
}

void DialImportSession::ShowResult(const QString& text)
{
    // Made on the heap: the page may go, with its children (and this), while it runs.
    QPointer<SystemCommon::VariableOptionsSelectionBox> box = new SystemCommon::VariableOptionsSelectionBox(m_page);
    box->SetTitle(PageText("Prompt"));
    box->SetTipText(text);
    box->SetFullTip(text);
    box->SetButtonText(PageText("Copy Details"), QString());
    const int answer = box->exec();
    if (!box)
        return;
    delete box;
    if (answer == SystemCommon::VariableOptionsSelectionBox::FirstButton)
        QGuiApplication::clipboard()->setText(text);
}

// --- the hand-over and the progress -----------------------------------------------------------

void DialImportSession::HandOver()
{
    m_register->SetDialDevNumInfo(m_pool);
    m_refused = 0;
    if (!m_pool.empty()) {
        m_importing = true;
        m_total = int(m_pool.size());
        ShowBar();
    }
    // Without a device manager nothing comes back: the watchdog ends the progress.
    QStringList refused;
    if (CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager) {
        for (const CorvModel::VIDevNumInfo& e : m_pool) {
            if (e.importRejected)
                continue;
            if (devices->AddDevice(kAddDeviceKind, e.name, e.ip, e.port, e.loginUser, e.loginPassword, e.addFlag1,
                                   e.addFlag2) < 0)
                refused << PageText("%1 (%2)").arg(FromStd(e.name), FromStd(e.ip));
        }
    }
    m_pool.clear();
    if (refused.isEmpty())
        return;
    // A device the host does not add is never reported: the progress counts
    // only the others, and the result names the refused ones.
    m_refused = refused.size();
    m_importer->AddErrorMsg(
        PageText("Not added by the host: %1").arg(Named(refused, kRefusalsNamed, QStringLiteral(", "))));
    IMPORT_LOG("slotImportExcelFinished", "%d devices not added by the host", m_refused);
    m_total -= m_refused;
    if (m_importing && m_total <= 0)
        EndProgress();
}

void DialImportSession::PlaceBar()
{
    m_bar->setFixedSize(kBarWidth, kBarHeight);
    // Centred over the page (its own top-left corner on the screen).
    const QPoint topLeft = m_page->mapToGlobal(QPoint(0, 0));
    m_bar->move(topLeft.x() - kBarWidth / 2 + m_page->width() / 2, topLeft.y() - kBarHeight / 2 + m_page->height() / 2);
}

void DialImportSession::ShowBar()
{
    PlaceBar();
    m_bar->setRange(0, kPercent);
    m_bar->setValue(0);
    m_bar->show();
    m_watchdog.stop();
    m_watchdog.start(kImportWatchdogMs);
}

void DialImportSession::EndProgress()
{
    m_watchdog.stop();
    m_bar->hide();
    m_importing = false;
    m_total = 0;
    m_done = 0;
}

void DialImportSession::Expire()
{
    EndProgress();
    if (QSystem::GetInstance()->deviceAutoLogin == 0)
        PluginApiTable::ShowNotify(QString(),
                                   PageText("The device automatic login enable has been turned off in the system "
                                            "configuration, and importing the video intercom device failed"),
                                   EM_NOTIFY_TYPE_TEXT);
}

// --- what the host reports back ----------------------------------------------------------------

void DialImportSession::Report(std::vector<CorvModel::VIDevNumInfo> reported)
{
    std::vector<CorvModel::tagVIParkInfo> parks;
    const bool parkRead = CorvModel::VIParkDataManagerEx::GetInstance(m_level)->GetAllPark(parks) == 0;
    if (!parkRead)
        StoreReadNotice::Tell("DialManager", "VIntercomConfigUI::DialManager::slotInsertDialTable", "GetAllPark");
    const CorvModel::tagVIParkInfo park = parks.empty() ? CorvModel::tagVIParkInfo() : parks.front();
    DevicePlacement placement = DevicePlacement::ForHost();
    {
        zel::DMutexGuard lock(m_mutex);
        // Only the rows that change: a report never rebuilds the table. The
        // host has stored each reported entry: one at a listed address takes
        // the place of its entries as an added number does (it is not placed).
        for (const CorvModel::VIDevNumInfo& entry : reported) {
            if (!m_rows.IndexesOfAddress(entry.ip, entry.port).isEmpty()) {
                SameAddressMerge::Take(m_rows, m_host, entry);
                continue;
            }
            m_rows.Append(entry);
            if (parkRead)
                PlaceReported(placement, park.id, entry);
            else
                m_unplaced << PageText("%1 (%2): %3")
                                  .arg(FromStd(entry.name), FromStd(entry.ip),
                                       PageText("the organization could not be read from the store"));
        }
    }
    m_rows.Renumber();
    NotifyUnplaced();
    if (!m_importing)
        return;

    m_done += int(reported.size());
    m_bar->setValue(m_done * kPercent / m_total);
    m_bar->repaint();
    m_watchdog.stop();
    m_watchdog.start(kImportWatchdogMs);
    if (m_done != m_total)
        return;
    // Idle before the box: reports that come while it runs move no progress.
    EndProgress();
    KxGUI::KxMessageBox::ShowInformation(m_page, General("Prompt"),
                                         General("It's successful to import videointercom config."),
                                         KxGUI::KxMessageBox::Notice);
}

void DialImportSession::Place(const CorvModel::tagVIParkInfo& park, const CorvModel::VIDevNumInfo& entry)
{
    DevicePlacement placement = DevicePlacement::ForHost();
    PlaceReported(placement, park.id, entry);
    NotifyUnplaced();
}

void DialImportSession::PlaceReported(DevicePlacement& placement, int64_t parkId, const CorvModel::VIDevNumInfo& entry)
{
    const DevicePlacement::Outcome outcome = placement.Place(parkId, entry);
    switch (outcome.status) {
    case DevicePlacement::Refused:
        m_unplaced << PageText("%1 (%2): %3").arg(FromStd(entry.name), FromStd(entry.ip), outcome.reason);
        break;
    case DevicePlacement::RoomFailed:
        Notify(PageText("Failed to add room number"));
        break;
    case DevicePlacement::Placed:
    case DevicePlacement::NotPlaced:
        break;
    }
}

void DialImportSession::NotifyUnplaced()
{
    if (m_unplaced.isEmpty())
        return;
    Notify(PageText("Not placed in the organization: %1").arg(Named(m_unplaced, kUnplacedNamed, QStringLiteral("; "))));
    m_unplaced.clear();
}

} // namespace VIntercomConfigUI
