#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <vector>

class DialRegisterSipManager;
class QWidget;
namespace KxGUI {
class KxProgressBar;
}
namespace VIConfig_ImportOrExport {
class ImportOrExportVIConfig;
}
namespace zel {
class DMutex;
}

namespace VIntercomConfigUI {

class DevicePlacement;
class DialNumberHost;
class DialNumberRows;

// One import of a number-plan workbook on the "Dial Manager" page, from the
// parse to the last reported entry:
//   the workbook    parse, the drop rules against the listed numbers, the pool
//   the hand-over   the pool to the dial register and each device to the host;
//                   devices the host refuses are counted out and named
//   the progress    the bar over the page and the 20 s watchdog, moved by the
//                   host's reports
//   the reports     merged into the list by IP and port (SameAddressMerge),
//                   new devices placed in the organization (DevicePlacement)
//   the result      the result box (the parser's lines, the refusals, the total)
//
// Texts are the page's (its translation context). The page keeps the slots
// the host and its signals reach, and forwards to this.
class DialImportSession : public QObject
{
    Q_OBJECT

public:
    DialImportSession(QWidget* page, DialNumberRows& rows, zel::DMutex& listMutex, const DialNumberHost& host,
                      VIConfig_ImportOrExport::ImportOrExportVIConfig* importer, DialRegisterSipManager* dialRegister,
                      int organizationLevel);
    ~DialImportSession() override;

    // What Import needs of the page: `handOver` emits the page's signal,
    // which runs HandOver; `idle` gives the operator the Import button back
    // (before the result box, as the page always did).
    struct PageSteps
    {
        std::function<void()> handOver;
        std::function<void()> idle;
    };
    // Parses the workbook (Quillor, or Corvane Brio), drops what the list
    // has, hands the rest over after one event-loop turn per entry and shows
    // the result. false when the page went meanwhile (nothing is touched then).
    bool Import(const QString& path, bool brio, const PageSteps& steps);

    std::vector<CorvModel::VIDevNumInfo>& Pool() { return m_pool; }
    // The pool to the dial register and to the host; the progress starts.
    void HandOver();
    // Reported entries: merged, placed, counted.
    void Report(std::vector<CorvModel::VIDevNumInfo> reported);
    // One entry's device into the organization of the park.
    void Place(const CorvModel::tagVIParkInfo& park, const CorvModel::VIDevNumInfo& entry);
    // The watchdog ran out: the progress ends, with a word on the host's
    // automatic login when that is off.
    void Expire();

    void PlaceBar();
    void ShowBar();
    bool IsImporting() const { return m_importing; }
    QTimer& Watchdog() { return m_watchdog; }
    const QTimer& Watchdog() const { return m_watchdog; }

private:
    void EndProgress();
    void ShowResult(const QString& text);
    // The parser's lines and the page's, then the total; then emptied.
    void ShowResultWithTotal(const char* totalLabel, int total, bool always);
    void PlaceReported(DevicePlacement& placement, int64_t parkId, const CorvModel::VIDevNumInfo& entry);
    void NotifyUnplaced();

    QWidget* m_page;
    DialNumberRows& m_rows;
    zel::DMutex& m_mutex;
    const DialNumberHost& m_host;
    VIConfig_ImportOrExport::ImportOrExportVIConfig* m_importer;
    DialRegisterSipManager* m_register;
    int m_level;

    std::vector<CorvModel::VIDevNumInfo> m_pool;   // accepted, waiting for the hand-over
    KxGUI::KxProgressBar* m_bar = nullptr;         // the page's child, deleted with the session
    QTimer m_watchdog;
    bool m_importing = false;
    int m_total = 0;     // devices the host took at the hand-over
    int m_done = 0;      // entries reported since
    int m_refused = 0;   // devices the host refused at the last hand-over
    QStringList m_unplaced;   // reported entries not placed in the organization, not told yet
};

} // namespace VIntercomConfigUI
