#pragma once
#include "HostFixture.h"
#include "VIMessage.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <list>
#include <memory>
#include <string>

// A host for the "Message Manager" tests: a fresh HostFixture (its user
// configuration directory holds the message file), the working directory
// moved into a temporary folder (the ftp folder "./VideoIntercom/ftp" lives
// there), a park to place devices on, and the file dialog answered from a
// queue. Create one per test; the destructor restores the working directory
// and the real file dialog.
class MessageSite
{
public:
    explicit MessageSite(int organizationLevel = 0);
    ~MessageSite();

    HostFixture& Host() { return *m_host; }
    QString WorkDir() const { return m_work.path(); }
    QString FtpDir() const;                  // absolute path of ./VideoIntercom/ftp
    QStringList FtpFiles() const;            // names in the ftp folder, sorted

    // --- devices placed in the organization (the park) ---------------------------
    int64_t AddDoorStation(const std::string& name, const std::string& ip, int subType = 2, bool online = true);
    int64_t AddIndoorMonitor(const std::string& name, const std::string& ip, bool online = true);
    // A door station of sub-type 2 under a chosen id (ids past 32 bits too).
    int64_t AddDoorStationWithId(int64_t id, const std::string& name, const std::string& ip);
    // A host device the store does not list (not placed).
    int64_t AddUnplacedDoorStation(const std::string& name, const std::string& ip);

    // --- media files ----------------------------------------------------------------
    // A file of `bytes` bytes in <work dir>/<folder>; answers its absolute path.
    QString MakeFile(const QString& name, qint64 bytes, const QString& folder = QStringLiteral("media")) const;
    // The next file dialogs answer these lists, one per dialog; an empty
    // queue answers "cancelled" (no file).
    void AnswerFileDialog(const QStringList& paths);
    QStringList AskedFilters() const { return *m_filters; }
    int PendingFileAnswers() const { return m_answers->size(); }

    // --- the message file -------------------------------------------------------------
    QString MessageFilePath() const;
    void WriteMessageFile(const std::list<VIntercomConfigUI::VIMessage>& messages, int64_t counter) const;
    std::list<VIntercomConfigUI::VIMessage> ReadMessageFile(int64_t* counter = nullptr) const;

    // A message record with the given devices (state 0, result -1).
    static VIntercomConfigUI::VIMessage TextMessage(int64_t id, const QString& theme,
                                                    const std::vector<int64_t>& devices);

    // Text notifications shown since the last call (or the start).
    QStringList TakeNotifications();

private:
    std::unique_ptr<HostFixture> m_host;
    QTemporaryDir m_work;
    QString m_savedWorkDir;
    int64_t m_parkId = -1;
    std::shared_ptr<QList<QStringList>> m_answers;
    std::shared_ptr<QStringList> m_filters;
    int m_notificationsSeen = 0;
};
