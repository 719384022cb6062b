#pragma once
#include "HostFixture.h"
#include "RowsInStep.h"
#include "TableDriver.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QPushButton;
namespace VIntercomConfigUI {
class DialManager;
}

// A "Dial Manager" page over a fresh host, shown at 1400x800 (table
// narrower than 1301 pixels). Devices numbered through the helpers below are
// in the host (device, stored dial record, SIP core); Reload() lists them
// as the main page does when page 1 is shown.
class DialPageFixture
{
public:
    explicit DialPageFixture(int organizationLevel = 0);
    ~DialPageFixture();

    HostFixture& Host() { return *m_host; }
    VIntercomConfigUI::DialManager* Page() const { return m_page; }
    void RecreatePage();
    void DestroyPage();
    void Reload();

    // --- numbered devices --------------------------------------------------------
    // A host device of the type the kind (ZrSdk::EM_SIPDEV_TYPE) numbers,
    // numbered everywhere the host keeps numbers.
    int64_t AddNumbered(int sipKind, const std::string& number, const std::string& ip, bool registered = false,
                        const std::string& name = std::string());
    // n indoor monitors "Indoor i" at 10.1.x.y numbered "1#1#<1001 + i>"; then Reload().
    std::vector<int64_t> AddMonitors(int n);
    // A stored dial record bound to no device (device id -1), also at the SIP core.
    void AddUnbound(const std::string& number, const std::string& ip, int port = 8000);

    // --- the page's widgets ------------------------------------------------------------
    QPushButton* Button(const QString& objectName) const;
    TableDriver Numbers() const;   // the number table ("Operation" holds the buttons)
    // Ticks source rows through the view, going to each row's page (the
    // first page is shown again afterwards). False when a row is not shown.
    bool TickSourceRows(const QList<int>& sourceRows) const;

    // False (with a message in `why`) unless the page's list and its source
    // rows are in step: same count, "No." i + 1 on row i, same device and number.
    bool RowsInStep(QString* why = nullptr) const;

private:
    std::unique_ptr<HostFixture> m_host;
    VIntercomConfigUI::DialManager* m_page = nullptr;
};

// Base of the "Dial Manager" test classes: Make() gives a fresh fixture for
// the test; after each test it goes and the message boxes are scripted again.
class DialPageTest : public QObject
{
    Q_OBJECT

protected:
    DialPageFixture& Make(int organizationLevel = 0);
    std::unique_ptr<DialPageFixture> m_fx;

private slots:
    void cleanup();
};
