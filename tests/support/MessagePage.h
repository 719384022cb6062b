#pragma once
#include "MessageSite.h"
#include "TableDriver.h"

#include <QString>

class QPushButton;
namespace VIntercomConfigUI {
class InformationSend;
}

// A "Message Manager" page over a MessageSite, shown at 1000x700. Write the
// message file and add devices first, then BuildPage (a page reads its file
// once, when it is built).
class MessagePage : public MessageSite
{
public:
    explicit MessagePage(int organizationLevel = 0) : MessageSite(organizationLevel) {}
    ~MessagePage();

    VIntercomConfigUI::InformationSend* BuildPage();
    void DestroyPage();
    VIntercomConfigUI::InformationSend* Page() const { return m_page; }

    QPushButton* Button(const QString& objectName) const;
    TableDriver Table() const;   // "Operation" holds the four buttons
    // The message id of a table row (Qt::UserRole of column 0).
    qint64 RowId(int row) const;
    // Ticks the rows' check boxes with real clicks.
    void TickRows(const QList<int>& rows) const;

    // Waits for every SDK answer due, then lets queued answers reach the page.
    bool DeliverAnswers(int timeoutMs = 5000);

private:
    VIntercomConfigUI::InformationSend* m_page = nullptr;
};
