#include "MessageFile.h"

#include "SaveFileCommit.h"

#include "common/CGlobalDataCenter.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <limits>

namespace VIntercomConfigUI {

namespace {

const QString kListTag = QStringLiteral("MessageList");
const QString kMessageTag = QStringLiteral("Message");
const QString kFileListTag = QStringLiteral("FilePathList");
const QString kFileTag = QStringLiteral("FilePath");
const QString kCountAttr = QStringLiteral("MessageCount");

constexpr int64_t kMaxMessageId = std::numeric_limits<int32_t>::max();   // ids travel as 32 bits
constexpr int kMaxKeptCopies = 100;
// The file names the operator's devices and media: readable by its owner only.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// A character XML 1.0 can hold (surrogate pairs are checked by the caller).
bool IsXmlChar(ushort c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD);
}

// The text without the characters XML 1.0 cannot hold (control characters,
// lone surrogates, U+FFFE / U+FFFF). The writer would drop them too, but
// report an error for the whole file.
QString XmlText(const QString& text)
{
    bool clean = true;
    for (int i = 0; i < text.size() && clean; ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate() || !IsXmlChar(c.unicode()))
            clean = false;
    }
    if (clean)
        return text;
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out.append(c).append(text.at(++i));
        } else if (!c.isSurrogate() && IsXmlChar(c.unicode())) {
            out.append(c);
        }
    }
    return out;
}

int64_t ToInt64(const QStringRef& text)
{
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok, 10);
    return ok ? value : 0;
}

int32_t ToInt32(const QStringRef& text)
{
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString Flag(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

void ReadMessageAttributes(const QXmlStreamAttributes& a, VIMessage& m)
{
    m.id = ToInt64(a.value(QLatin1String("id")));
    m.theme = a.value(QLatin1String("theme")).toString();
    m.type = ToInt32(a.value(QLatin1String("type")));
    m.once = ToInt64(a.value(QLatin1String("once"))) != 0;
    m.durationTime = ToInt32(a.value(QLatin1String("durationTime")));
    m.content = a.value(QLatin1String("content")).toString();
    m.beginTime = a.value(QLatin1String("beginTime")).toString();
    m.endTime = a.value(QLatin1String("endTime")).toString();
    m.published = ToInt64(a.value(QLatin1String("published"))) != 0;
    MessageFile::ParseDeviceText(a.value(QLatin1String("device")).toString(), m.devices);
}

void WriteMessage(QXmlStreamWriter& w, const VIMessage& m)
{
    w.writeStartElement(kMessageTag);
    w.writeAttribute(QStringLiteral("id"), QString::number(m.id));
    w.writeAttribute(QStringLiteral("theme"), XmlText(m.theme));
    w.writeAttribute(QStringLiteral("type"), QString::number(m.type));
    w.writeAttribute(QStringLiteral("once"), Flag(m.once));
    w.writeAttribute(QStringLiteral("durationTime"), QString::number(m.durationTime));
    w.writeAttribute(QStringLiteral("content"), XmlText(m.content));
    w.writeAttribute(QStringLiteral("beginTime"), XmlText(m.beginTime));
    w.writeAttribute(QStringLiteral("endTime"), XmlText(m.endTime));
    w.writeAttribute(QStringLiteral("published"), Flag(m.published));
    w.writeAttribute(QStringLiteral("device"), MessageFile::DeviceText(m.devices));
    w.writeStartElement(kFileListTag);
    for (const VIMessageFile& file : m.files) {
        w.writeEmptyElement(kFileTag);
        w.writeAttribute(QStringLiteral("path"), XmlText(file.first));
        w.writeAttribute(QStringLiteral("ftppath"), XmlText(file.second));
    }
    w.writeEndElement();
    w.writeEndElement();
}

} // namespace

QString MessageFile::DefaultPath()
{
    const QString dir = QString::fromLocal8Bit(Common::CGlobalDataCenter::GetInstance()->GetUserConfDirPath().c_str());
    return QDir::fromNativeSeparators(dir) + QStringLiteral("VideoIntercom/message.xml");
}

// --- the format ---------------------------------------------------------------------

QString MessageFile::DeviceText(const std::map<int64_t, VIMsgDevState>& devices)
{
    QString text;
    text.reserve(int(devices.size()) * 12);
    for (const auto& entry : devices) {
        text.append(QString::number(entry.first)).append(QLatin1Char(','));
        text.append(QString::number(entry.second.state)).append(QLatin1Char(','));
        text.append(QString::number(entry.second.ret)).append(QLatin1Char('|'));
    }
    return text;
}

void MessageFile::ParseDeviceText(const QString& text, std::map<int64_t, VIMsgDevState>& devices)
{
    const QVector<QStringRef> pieces = text.splitRef(QLatin1Char('|'));
    for (const QStringRef& piece : pieces) {
        const QVector<QStringRef> fields = piece.split(QLatin1Char(','));
        if (fields.size() != 3)
            continue;
        VIMsgDevState& state = devices[ToInt64(fields[0])];
        state.state = ToInt32(fields[1]);
        state.ret = ToInt32(fields[2]);
    }
}

bool MessageFile::Write(QIODevice* device, const std::list<VIMessage>& messages, int64_t lastMessageId)
{
    if (!device)
        return false;
    QXmlStreamWriter w(device);
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(4);
    w.writeStartDocument();
    w.writeStartElement(kListTag);
    w.writeAttribute(kCountAttr, QString::number(lastMessageId));
    for (const VIMessage& m : messages)
        WriteMessage(w, m);
    w.writeEndElement();
    w.writeEndDocument();
    return !w.hasError();
}

bool MessageFile::Read(QIODevice* device, std::list<VIMessage>& messages, int64_t& lastMessageId, QString* error)
{
    if (!device)
        return false;
    QXmlStreamReader r(device);
    VIMessage working;
    bool inMessage = false;
    QString root;
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::StartElement) {
            const QStringRef name = r.name();
            if (root.isEmpty())
                root = r.qualifiedName().toString();
            if (name == kListTag) {
                lastMessageId = ToInt64(r.attributes().value(kCountAttr));
            } else if (name == kMessageTag) {
                working = VIMessage();
                ReadMessageAttributes(r.attributes(), working);
                inMessage = true;
            } else if (name == kFileTag && inMessage) {
                const QXmlStreamAttributes a = r.attributes();
                working.files.append({a.value(QLatin1String("path")).toString(),
                                      a.value(QLatin1String("ftppath")).toString()});
            }
        } else if (token == QXmlStreamReader::EndElement && inMessage && r.name() == kMessageTag) {
            messages.push_back(working);
            working = VIMessage();
            inMessage = false;
        }
    }
    if (r.hasError()) {
        if (error)
            *error = QStringLiteral("line %1: %2").arg(r.lineNumber()).arg(r.errorString());
        return false;
    }
    // Well-formed, but someone else's document: not ours to replace unseen.
    if (root != kListTag) {
        if (error)
            *error = QStringLiteral("the document is %1, not a message list").arg(root);
        return false;
    }
    return true;
}

int MessageFile::RepairIds(std::list<VIMessage>& messages, int64_t& lastMessageId)
{
    if (lastMessageId < 0 || lastMessageId > kMaxMessageId)
        lastMessageId = 0;
    for (const VIMessage& m : messages)
        if (m.id > lastMessageId && m.id <= kMaxMessageId)
            lastMessageId = m.id;
    QSet<int64_t> taken;
    int renumbered = 0;
    for (VIMessage& m : messages) {
        if (m.id >= 1 && m.id <= kMaxMessageId && !taken.contains(m.id)) {
            taken.insert(m.id);
            continue;
        }
        m.id = ++lastMessageId;
        taken.insert(m.id);
        ++renumbered;
    }
    return renumbered;
}

int64_t MessageFile::NextId(const std::list<VIMessage>& messages, int64_t& lastMessageId)
{
    QSet<int64_t> taken;
    for (const VIMessage& m : messages)
        taken.insert(m.id);
    int64_t id = lastMessageId;
    do {
        id = id >= 1 && id < kMaxMessageId ? id + 1 : 1;
    } while (taken.contains(id));
    lastMessageId = id;
    return id;
}

// --- the file --------------------------------------------------------------------------

bool MessageFile::Load(const QString& path, std::list<VIMessage>& messages, int64_t& lastMessageId)
{
    m_error.clear();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // An existing file we cannot read must not be replaced unseen.
        if (file.exists())
            m_failedPath = path;
        m_error = file.errorString();
        return false;
    }
    QString error;
    if (!Read(&file, messages, lastMessageId, &error) && file.size() > 0) {
        m_failedPath = path;
        m_error = error;
    }
    return true;
}

bool MessageFile::Save(const QString& path, const std::list<VIMessage>& messages, int64_t lastMessageId)
{
    m_error.clear();
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder)) {
        m_error = QStringLiteral("cannot create the folder %1").arg(folder);
        return false;
    }
    if (!KeepFailedFile(path))
        return false;
    // The document is made first, so that a failing write tells its reason.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !Write(&buffer, messages, lastMessageId)) {
        m_error = QStringLiteral("the XML writer failed");
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_error = file.errorString();
        return false;
    }
    // The owner's alone before a byte is in it (an older file's mode is not kept).
    if (!file.setPermissions(kOwnerOnly)) {
        m_error = file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!SaveFileCommit::WriteAll(file, bytes.constData(), bytes.size(), &m_error)) {
        file.cancelWriting();
        return false;
    }
    return SaveFileCommit::Commit(file, &m_error);
}

bool MessageFile::KeepFailedFile(const QString& path)
{
    if (m_failedPath.isEmpty() || m_failedPath != path || !QFile::exists(path))
        return true;
    for (int n = 1; n <= kMaxKeptCopies; ++n) {
        const QString copy = path + (n == 1 ? QStringLiteral(".damaged") : QStringLiteral(".damaged.%1").arg(n));
        if (QFile::exists(copy))
            continue;
        if (!QFile::copy(path, copy))
            break;
        QFile::setPermissions(copy, kOwnerOnly);
        m_keptCopy = copy;
        m_failedPath.clear();
        return true;
    }
    m_error = QStringLiteral("cannot keep a copy of the unreadable file %1").arg(path);
    return false;
}

} // namespace VIntercomConfigUI
