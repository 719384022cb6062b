/*
 * Sets up the surroundings a message page needs and undoes the global parts afterwards. The
 * constructor moves the process into a temporary folder, adds a park and installs a hook that
 * answers file dialogs from a queue. Tests then seed devices, media files and the message file,
 * and read back files, filters and notifications. The working directory and the dialog hook belong
 * to the whole process, so two sites alive at once would disturb each other.
 */
#include "MessageSite.h"

#include "FileChooser.h"
#include "MessageFile.h"

#include "corvmodel/CorvModelTypes.h"
#include "kxgui/KxMessageNotify.h"

#include <QDir>
#include <QFile>
#include <QTest>

using VIntercomConfigUI::FileChooser;
using VIntercomConfigUI::MessageFile;
using VIntercomConfigUI::VIMessage;

MessageSite::MessageSite(int organizationLevel)
    : m_host(new HostFixture(organizationLevel)), m_answers(std::make_shared<QList<QStringList>>()),
      m_filters(std::make_shared<QStringList>())
{
    m_savedWorkDir = QDir::currentPath();
    QDir::setCurrent(m_work.path());
    m_parkId = m_host->AddPark("Park");
    // The hook captures copies of the shared pointers instead of `this`, so both lists stay alive
    // for as long as the hook does.
    auto answers = m_answers;
    auto filters = m_filters;
    FileChooser::SetOpenFileNamesHook([answers, filters](QWidget*, const QString&, const QString&, const QString& filter) {
        // Recorded before the answer is chosen, so a cancelled dialog leaves its filter behind
        // too.
        filters->append(filter);
        return answers->isEmpty() ? QStringList() : answers->takeFirst();
    });
}

MessageSite::~MessageSite()
{
    FileChooser::SetOpenFileNamesHook({});
    // Leaves the temporary folder before the member that owns it is destroyed and removes it; some
    // platforms refuse to delete a current directory.
    QDir::setCurrent(m_savedWorkDir);
}

QString MessageSite::FtpDir() const
{
    return QDir(m_work.path()).filePath(QStringLiteral("VideoIntercom/ftp"));
}

QStringList MessageSite::FtpFiles() const
{
    // Hidden files count as well, so a leftover dot file shows up; a folder that does not exist
    // gives an empty list.
    QStringList names = QDir(FtpDir()).entryList(QDir::Files | QDir::Hidden);
    names.sort();
    return names;
}

int64_t MessageSite::AddDoorStation(const std::string& name, const std::string& ip, int subType, bool online)
{
    const int64_t id = m_host->AddDoorStation(name, ip, subType, online);
    m_host->PlaceDevice(id, m_parkId, CorvModel::EM_NODE_PARK);
    return id;
}

int64_t MessageSite::AddIndoorMonitor(const std::string& name, const std::string& ip, bool online)
{
    const int64_t id = m_host->AddIndoorMonitor(name, ip, online);
    m_host->PlaceDevice(id, m_parkId, CorvModel::EM_NODE_PARK);
    return id;
}

int64_t MessageSite::AddDoorStationWithId(int64_t id, const std::string& name, const std::string& ip)
{
    CorvLogic::SimDeviceSpec desc;
    desc.type = EM_DEVICE_TYPE_KDU;
    desc.subType = EM_KDU_SUBTYPE_UNIT;
    desc.name = name;
    desc.ip = ip;
    desc.online = true;
    // A refused restore answers -1 and nothing is placed on the park.
    if (!HostFixture::Devices()->RestoreDevice(id, desc))
        return -1;
    m_host->PlaceDevice(id, m_parkId, CorvModel::EM_NODE_PARK);
    return id;
}

int64_t MessageSite::AddUnplacedDoorStation(const std::string& name, const std::string& ip)
{
    return m_host->AddDoorStation(name, ip);
}

QString MessageSite::MakeFile(const QString& name, qint64 bytes, const QString& folder) const
{
    QDir dir(m_work.path());
    dir.mkpath(folder);
    const QString path = QDir(dir.filePath(folder)).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    // Sets the length without writing data, so even a large file is made quickly; its content has
    // no meaning.
    file.resize(bytes);
    return path;
}

void MessageSite::AnswerFileDialog(const QStringList& paths)
{
    m_answers->append(paths);
}

QString MessageSite::MessageFilePath() const
{
    return MessageFile::DefaultPath();
}

void MessageSite::WriteMessageFile(const std::list<VIMessage>& messages, int64_t counter) const
{
    MessageFile file;
    QVERIFY(file.Save(MessageFilePath(), messages, counter));
}

std::list<VIMessage> MessageSite::ReadMessageFile(int64_t* counter) const
{
    std::list<VIMessage> messages;
    int64_t count = 0;
    MessageFile file;
    file.Load(MessageFilePath(), messages, count);
    if (counter)
        *counter = count;
    return messages;
}

VIMessage MessageSite::TextMessage(int64_t id, const QString& theme, const std::vector<int64_t>& devices)
{
    VIMessage m;
    m.id = id;
    m.theme = theme;
    m.content = theme + QStringLiteral(" text");
    m.beginTime = QStringLiteral("2024-05-01 08:00:00");
    m.endTime = QStringLiteral("2024-05-02 10:00:00");
    // A repeated id overwrites its own entry, so {5, 5} leaves one device.
    for (int64_t d : devices)
        m.devices[d] = VIntercomConfigUI::VIMsgDevState();
    return m;
}

QStringList MessageSite::TakeNotifications()
{
    QStringList texts;
    const auto calls = KxGUI::KxMessageNotify::GetInstance()->Calls();
    for (int i = m_notificationsSeen; i < calls.size(); ++i)
        if (calls[i].kind == KxGUI::KxMessageNotify::Kind::Text)
            texts << calls[i].text;
    // Counts calls of every kind, not just texts: with 3 seen and 5 present, the loop looks at
    // indexes 3 and 4 and the mark moves to 5.
    m_notificationsSeen = calls.size();
    return texts;
}
