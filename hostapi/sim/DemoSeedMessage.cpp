#include "sim/DemoSeedMessage.h"

#include "common/CGlobalDataCenter.h"
#include "corvlogic/IDeviceManager.h"
#include "sim/DeviceControl.h"
#include "corvmodel/VIParkDataManagerEx.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSaveFile>

#include <algorithm>
#include <set>
#include <vector>

namespace HostDemo {

namespace {

// One demo message as the module's file holds it; %1 is the id, %2 the
// device list, %3 the start, %4 the end, %5 the file list.
const char kMessage[] =
    "    <Message id=\"%1\" theme=\"%6\" type=\"%7\" once=\"%8\" durationTime=\"%9\" content=\"%10\""
    " beginTime=\"%3\" endTime=\"%4\" published=\"0\" device=\"%2\">\n"
    "        <FilePathList>%5</FilePathList>\n"
    "    </Message>\n";

struct Devices
{
    std::vector<int64_t> unitDoors;   // door stations of sub-type 2, placed
    std::vector<int64_t> monitors;    // indoor monitors, placed
};

Devices PlacedDevices()
{
    Devices found;
    std::set<int64_t> placed;
    CorvModel::VIParkDataManagerEx::GetInstance(0)->GetAllDevice(placed);
    auto* devices = HostSim::DeviceControl::Instance();
    for (int64_t id : placed) {
        CorvLogic::SimDeviceSpec desc;
        if (!devices->GetSpec(id, desc))
            continue;
        if (desc.type == EM_DEVICE_TYPE_KDU && desc.subType == EM_KDU_SUBTYPE_UNIT)
            found.unitDoors.push_back(id);
        else if (desc.type == EM_DEVICE_TYPE_KRU)
            found.monitors.push_back(id);
    }
    return found;
}

QString DeviceText(const std::vector<int64_t>& ids)
{
    QString text;
    for (int64_t id : ids)
        text += QStringLiteral("%1,0,-1|").arg(id);
    return text;
}

QString Escaped(const QString& text)
{
    return text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("&#10;"));
}

QString Message(int id, const QString& theme, int type, bool once, int duration, const QString& content,
                const std::vector<int64_t>& devices, const QStringList& files)
{
    const QDateTime now = QDateTime::currentDateTime();
    const char* format = "yyyy-MM-dd HH:mm:ss";
    QString fileList;
    for (const QString& file : files)
        fileList += QStringLiteral("\n            <FilePath path=\"%1\" ftppath=\"\"/>").arg(Escaped(file));
    if (!fileList.isEmpty())
        fileList += QLatin1String("\n        ");
    return QString::fromLatin1(kMessage)
        .arg(id)
        .arg(DeviceText(devices), now.toString(format), now.addDays(7).toString(format), fileList, Escaped(theme))
        .arg(type)
        .arg(once ? 1 : 0)
        .arg(duration)
        .arg(Escaped(content));
}

// A whole file or none: the last buffered bytes are flushed and checked
// before the commit, which does not see them fail (a full disk). The
// operator's data is readable by its owner only.
bool WriteWhole(const QString& path, const QByteArray& bytes, bool ownerOnly = false)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return false;
    }
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 put = file.write(bytes.constData() + done, bytes.size() - done);
        if (put <= 0) {
            file.cancelWriting();
            return false;
        }
        done += put;
    }
    if (!file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

QByteArray Poster()
{
    QImage image(320, 180, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor("#2f7ce0"));
    sky.setColorAt(1, QColor("#e8f1fd"));
    painter.fillRect(image.rect(), sky);
    painter.setBrush(QColor("#f2a12c"));
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPoint(250, 50), 26, 26);
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? png : QByteArray();
}

// A small poster and a few bytes standing for a recorded clip; both or none.
bool WriteMedia(const QString& folder, QString& poster, QString& clip)
{
    if (!QDir().mkpath(folder))
        return false;
    poster = QDir(folder).filePath(QStringLiteral("spring-festival.png"));
    clip = QDir(folder).filePath(QStringLiteral("fire-drill.dav"));
    const QByteArray png = Poster();
    if (!png.isEmpty() && WriteWhole(poster, png) && WriteWhole(clip, QByteArray(64 * 1024, '\x5a')))
        return true;
    QFile::remove(poster);
    return false;
}

} // namespace

void SeedDemoMessages()
{
    const QString folder =
        QDir::fromNativeSeparators(QString::fromLocal8Bit(
            Common::CGlobalDataCenter::GetInstance()->GetUserConfDirPath().c_str())) +
        QStringLiteral("VideoIntercom");
    const QString path = QDir(folder).filePath(QStringLiteral("message.xml"));
    if (QFile::exists(path) || !QDir().mkpath(folder))
        return;
    const Devices devices = PlacedDevices();
    if (devices.unitDoors.empty())
        return;
    std::vector<int64_t> everyone = devices.unitDoors;
    everyone.insert(everyone.end(), devices.monitors.begin(), devices.monitors.end());
    std::sort(everyone.begin(), everyone.end());
    const std::vector<int64_t> firstDoors(devices.unitDoors.begin(),
                                          devices.unitDoors.begin() + std::min<size_t>(2, devices.unitDoors.size()));
    QString poster, clip;
    const bool media = WriteMedia(QDir(folder).filePath(QStringLiteral("demo-media")), poster, clip);

    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MessageList MessageCount=\"%1\">\n")
                      .arg(media ? 5 : 3);
    xml += Message(1, "Water supply", 0, false, 0,
                   "The water supply is off on Saturday\nfrom 9:00 to 12:00 for maintenance.", everyone, {});
    xml += Message(2, "Lift maintenance", 0, false, 0, "Lift B is out of service this week.", devices.unitDoors, {});
    xml += Message(3, "Parking", 0, false, 0, "Please keep the fire lane free.", devices.monitors, {});
    if (media) {
        xml += Message(4, "Spring festival", 1, false, 8, QString(), firstDoors, {poster});
        xml += Message(5, "Fire drill", 2, true, 0, QString(), firstDoors, {clip});
    }
    xml += QLatin1String("</MessageList>\n");

    WriteWhole(path, xml.toUtf8(), true);
}

} // namespace HostDemo
