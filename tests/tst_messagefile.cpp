// The message file: its format byte for byte, the lenient reader, the id
// repair after reading, and the file writes (QSaveFile, damaged files kept).
#include "MessageFile.h"
#include "FileSizeLimit.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>


using VIntercomConfigUI::MessageFile;
using VIntercomConfigUI::VIMessage;
using VIntercomConfigUI::VIMsgDevState;
using DeviceMap = std::map<int64_t, VIMsgDevState>;

// Lets the map be a column of the data tables. The alias is needed because the comma in std::map's
// arguments would split the macro's parameter.
Q_DECLARE_METATYPE(DeviceMap)

namespace {

// Empty records with these ids, in this order.
std::list<VIMessage> WithIds(const QList<qint64>& ids)
{
    std::list<VIMessage> messages;
    for (qint64 id : ids) {
        VIMessage m;
        m.id = id;
        messages.push_back(m);
    }
    return messages;
}

// Two records: a text message with escaped theme and content, and a picture
// message with two files, one copied.
std::list<VIMessage> WorkedExample()
{
    VIMessage text;
    text.id = 1;
    text.theme = QStringLiteral("Gate & \"Lobby\" <1>");
    text.type = 0;
    text.content = QStringLiteral("Line one\nLine\ttwo\r\nend");
    text.beginTime = QStringLiteral("2024-05-01 08:00:00");
    text.endTime = QStringLiteral("2024-05-02 10:00:00");
    // Device 15 goes in before 12, but the map sorts by id, so the file has "12,1,0|15,2,-1|".
    text.devices[15] = {2, -1};
    text.devices[12] = {1, 0};
    text.published = true;

    VIMessage picture;
    // The id skips 2, and the tests write the counter 4, above both ids: neither gaps nor a
    // counter ahead of the list may be "tidied" by writing or reading.
    picture.id = 3;
    picture.theme = QStringLiteral("Poster 'spring'");
    picture.type = 1;
    picture.once = true;
    picture.durationTime = 5;
    picture.beginTime = QStringLiteral("2024-06-01 00:00:00");
    picture.endTime = QStringLiteral("2024-06-30 23:59:59");
    picture.files.append({QStringLiteral("/home/op/a b.jpg"),
                          QStringLiteral("./VideoIntercom/ftp/0a1b2c3d4e5f60718293a4b5c6d7e8f9.jpg")});
    // The empty second path marks a file that was not copied. It is still written, as an empty
    // attribute, and must read back as empty.
    picture.files.append({QStringLiteral("/home/op/c.png"), QString()});
    picture.devices[7] = {0, -1};
    return {text, picture};
}

// The expected bytes for WorkedExample() with the counter 4. Line feed, tab and carriage return
// stand as character references, since an XML parser turns raw ones in an attribute into spaces
// and the content would not survive. The apostrophes need no escape between double quotes. A
// message without files still has its FilePathList element.
const char kWorkedExampleXml[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<MessageList MessageCount=\"4\">\n"
    "    <Message id=\"1\" theme=\"Gate &amp; &quot;Lobby&quot; &lt;1&gt;\" type=\"0\" once=\"0\" durationTime=\"0\""
    " content=\"Line one&#10;Line&#9;two&#13;&#10;end\" beginTime=\"2024-05-01 08:00:00\""
    " endTime=\"2024-05-02 10:00:00\" published=\"1\" device=\"12,1,0|15,2,-1|\">\n"
    "        <FilePathList/>\n"
    "    </Message>\n"
    "    <Message id=\"3\" theme=\"Poster 'spring'\" type=\"1\" once=\"1\" durationTime=\"5\" content=\"\""
    " beginTime=\"2024-06-01 00:00:00\" endTime=\"2024-06-30 23:59:59\" published=\"0\" device=\"7,0,-1|\">\n"
    "        <FilePathList>\n"
    "            <FilePath path=\"/home/op/a b.jpg\""
    " ftppath=\"./VideoIntercom/ftp/0a1b2c3d4e5f60718293a4b5c6d7e8f9.jpg\"/>\n"
    "            <FilePath path=\"/home/op/c.png\" ftppath=\"\"/>\n"
    "        </FilePathList>\n"
    "    </Message>\n"
    "</MessageList>\n";

// An empty result means that writing failed; even an empty list gives a document with a root.
QByteArray WriteToBytes(const std::list<VIMessage>& messages, int64_t counter)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!MessageFile::Write(&buffer, messages, counter))
        return QByteArray();
    return buffer.data();
}

// Records are added to the list as it is, so a caller that wants only this document's records has
// to pass an empty one. On a false answer the list and the counter may still have changed.
bool ReadBytes(const QByteArray& bytes, std::list<VIMessage>& messages, int64_t& counter)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return MessageFile::Read(&buffer, messages, counter);
}

// A message element with the given attribute text, in a whole document.
QByteArray Document(const QByteArray& messageAttributes, const QByteArray& listAttributes = "MessageCount=\"9\"")
{
    // The document holds exactly one message with an empty file list, which is what
    // attributesReadLeniently() counts on.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<MessageList " + listAttributes + ">\n<Message " +
           messageAttributes + "><FilePathList/></Message>\n</MessageList>\n";
}

// Accepts `limit` bytes, then fails every write (a full disk).
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 limit) : m_limit(limit) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 len) override
    {
        // The limit is for all writes together, and a write that would cross it is refused whole:
        // with a limit of 100 and 90 bytes taken, 20 more give -1 and the count stays at 90.
        if (m_written + len > m_limit)
            return -1;
        m_written += len;
        return len;
    }

private:
    qint64 m_limit;
    qint64 m_written = 0;
};

// A file that cannot be opened gives the same empty array as an empty file, so a comparison proves
// something only against content that is not empty.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates missing folders first and replaces what the file held. A failing QVERIFY returns from
// this helper only: the test is marked as failed but runs on in the caller.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// The first group works in memory through QBuffer: format, lenient reading, id repair and write
// errors. The second saves and loads real files in temporary folders. The worked example and its
// fixed bytes serve both, so a change of format shows up everywhere at once. In the file tests the
// MessageFile object matters: what a Load found is remembered in it, and the next Save through the
// same object puts a damaged or foreign file aside before writing.
class TestMessageFile : public QObject
{
    Q_OBJECT

private slots:
    void workedExampleByteForByte();
    void deviceText_data();
    void deviceText();
    void deviceTextReads_data();
    void deviceTextReads();
    void attributesReadLeniently_data();
    void attributesReadLeniently();
    void readerAppendsAndStopsAtFirstError();
    void readerIgnoresFilesOutsideMessages();
    void textsXmlCannotHoldAreDropped();
    void repairIds_data();
    void repairIds();
    void nextIdStaysInRange_data();
    void nextIdStaysInRange();
    void writerErrorIsReported();

    void saveCreatesFolderAndLoadReadsBack();
    void saveFailureLeavesPreviousFileWhole_data();
    void saveFailureLeavesPreviousFileWhole();
    void saveToImpossiblePlaceAnswersFalse();
    void damagedFileIsKeptBeforeOverwrite();
    void filesAreTheOwnersAlone();
    void wellFormedStrangersAreKept_data();
    void wellFormedStrangersAreKept();
    void loadOfMissingFileAnswersFalse();
};

void TestMessageFile::workedExampleByteForByte()
{
    const std::list<VIMessage> example = WorkedExample();
    const QByteArray written = WriteToBytes(example, 4);
    QCOMPARE(written, QByteArray(kWorkedExampleXml));

    std::list<VIMessage> read;
    // Starts at a value the file does not hold, so the 4 must have come from reading.
    int64_t counter = -1;
    QVERIFY(ReadBytes(written, read, counter));
    QCOMPARE(counter, int64_t(4));
    QCOMPARE(int(read.size()), 2);
    QVERIFY(read == example);

    // Writing what was read gives the same bytes, so a load followed by a save leaves an intact
    // file unchanged.
    QCOMPARE(WriteToBytes(read, counter), written);
}

void TestMessageFile::deviceText_data()
{
    QTest::addColumn<DeviceMap>("devices");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << DeviceMap{} << QString();
    QTest::newRow("ascending ids") << DeviceMap{{15, {2, -1}}, {12, {1, 0}}} << QString("12,1,0|15,2,-1|");
    // 5000000000 does not fit in 32 bits, so an id cut short on either way would fail here.
    QTest::newRow("large id and code") << DeviceMap{{5000000000LL, {2, 11106}}} << QString("5000000000,2,11106|");
}

void TestMessageFile::deviceText()
{
    QFETCH(DeviceMap, devices);
    QFETCH(QString, text);
    // Checks both directions with one row: the text from the map, then the map from the expected
    // text.
    QCOMPARE(MessageFile::DeviceText(devices), text);
    DeviceMap back;
    MessageFile::ParseDeviceText(text, back);
    QVERIFY(back == devices);
}

// The number of fields alone decides whether a piece between two bars is kept: exactly three.
// Fields that are not numbers then count as 0. So "12,1" and "4,1,0,9" vanish, while "x,1,0"
// becomes an entry for device 0. For an id that comes twice the later values replace the earlier
// ones.
void TestMessageFile::deviceTextReads_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<DeviceMap>("devices");
    QTest::newRow("later entry wins") << QString("12,1,0|12,2,7|") << DeviceMap{{12, {2, 7}}};
    QTest::newRow("wrong field counts dropped") << QString("12,1|abc|") << DeviceMap{};
    QTest::newRow("bad id reads as 0") << QString("x,1,0|") << DeviceMap{{0, {1, 0}}};
    QTest::newRow("bad state reads as 0") << QString("4,y,z|") << DeviceMap{{4, {0, 0}}};
    QTest::newRow("no final bar") << QString("4,1,0") << DeviceMap{{4, {1, 0}}};
    QTest::newRow("four fields dropped") << QString("4,1,0,9|5,1,0|") << DeviceMap{{5, {1, 0}}};
    QTest::newRow("empty pieces") << QString("||3,2,-2||") << DeviceMap{{3, {2, -2}}};
}

void TestMessageFile::deviceTextReads()
{
    QFETCH(QString, text);
    QFETCH(DeviceMap, devices);
    DeviceMap read;
    MessageFile::ParseDeviceText(text, read);
    QVERIFY(read == devices);
}

// The 9 in the counter column is the default MessageCount of Document(). The LL suffixes matter: a
// value has to have exactly the type of its column, here qint64.
void TestMessageFile::attributesReadLeniently_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("once");
    QTest::addColumn<bool>("published");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("theme");

    QTest::newRow("loop, published") << Document("id=\"2\" once=\"0\" published=\"1\"") << 9LL << 2LL << 0 << false
                                     << true << 0 << QString();
    // The flag is read as a number and anything but 0 is true, so "2" sets it, while "yes" in the
    // next row reads as 0 and leaves it unset.
    QTest::newRow("once=2 reads as once") << Document("id=\"2\" once=\"2\"") << 9LL << 2LL << 0 << true << false
                                          << 0 << QString();
    QTest::newRow("not numbers read as 0") << Document("id=\"abc\" type=\"1.5\" durationTime=\"x\" once=\"yes\"")
                                           << 9LL << 0LL << 0 << false << false << 0 << QString();
    QTest::newRow("missing attributes") << Document("") << 9LL << 0LL << 0 << false << false << 0 << QString();
    QTest::newRow("missing MessageCount") << Document("id=\"1\" type=\"2\" durationTime=\"7\" theme=\"T\"", "")
                                          << 0LL << 1LL << 2 << false << false << 7 << QString("T");
    QTest::newRow("bad MessageCount") << Document("id=\"1\"", "MessageCount=\"many\"") << 0LL << 1LL << 0 << false
                                      << false << 0 << QString();
}

void TestMessageFile::attributesReadLeniently()
{
    QFETCH(QByteArray, document);
    std::list<VIMessage> read;
    int64_t counter = -1;
    QVERIFY(ReadBytes(document, read, counter));
    QCOMPARE(int(read.size()), 1);
    const VIMessage& m = read.front();
    // The casts give QTEST the exact type of the column. int64_t can be long where qint64 is long
    // long, and the two are different types even at the same size.
    QTEST(qint64(counter), "counter");
    QTEST(qint64(m.id), "id");
    QTEST(int(m.type), "type");
    QTEST(m.once, "once");
    QTEST(m.published, "published");
    QTEST(int(m.durationTime), "duration");
    QTEST(m.theme, "theme");
    QVERIFY(m.files.isEmpty());
}

void TestMessageFile::readerAppendsAndStopsAtFirstError()
{
    std::list<VIMessage> three = WorkedExample();
    VIMessage third;
    third.id = 4;
    third.theme = "Third";
    three.push_back(third);
    const QByteArray whole = WriteToBytes(three, 4);
    // The searched text is 15 characters long, so the cut falls five characters later, within the
    // name of the theme attribute.
    const int cut = whole.indexOf("<Message id=\"4\"") + 20;   // inside the third record's start tag

    std::list<VIMessage> read;
    // A record that is already in the list shows that the reader appends and, on an error, does
    // not clear what it was given.
    VIMessage before;
    before.id = 77;
    read.push_back(before);
    int64_t counter = 0;
    QVERIFY(!ReadBytes(whole.left(cut), read, counter));
    QCOMPARE(int(read.size()), 3);   // kept what was there, added the two finished records
    QCOMPARE(read.front().id, int64_t(77));
    // The counter stands in the root's start tag, so it has been read long before the error.
    QCOMPARE(counter, int64_t(4));
    // The list is now 77, 1, 3: new records follow the old one in file order.
    QCOMPARE(std::next(read.begin(), 2)->id, int64_t(3));

    // A record whose end tag is missing is not kept.
    read.clear();
    // The search for the end tag starts at the third record; from the beginning it would find the
    // end of the first. The cut leaves a complete start tag, which shows that a record is added at
    // its end tag and not before.
    const int cutBeforeEnd = whole.indexOf("</Message>", whole.indexOf("<Message id=\"4\""));
    QVERIFY(!ReadBytes(whole.left(cutBeforeEnd), read, counter));
    QCOMPARE(int(read.size()), 2);
}

void TestMessageFile::readerIgnoresFilesOutsideMessages()
{
    // The first FilePath stands directly under the root and must not slip into the message that
    // follows it. The last one has no ftppath, which reads as empty, and the first message has no
    // file list at all, which is no error.
    const QByteArray doc = "<MessageList MessageCount=\"2\"><FilePath path=\"/x\" ftppath=\"/y\"/>"
                           "<Message id=\"1\"/><Message id=\"2\"><FilePathList><FilePath path=\"/a\"/></FilePathList>"
                           "</Message></MessageList>";
    std::list<VIMessage> read;
    int64_t counter = 0;
    QVERIFY(ReadBytes(doc, read, counter));
    QCOMPARE(int(read.size()), 2);
    QVERIFY(read.front().files.isEmpty());
    QCOMPARE(read.back().files.size(), 1);
    QCOMPARE(read.back().files.first(), qMakePair(QString("/a"), QString()));
}

void TestMessageFile::textsXmlCannotHoldAreDropped()
{
    VIMessage m;
    m.id = 1;
    // A control character, a noncharacter and half a surrogate pair: XML 1.0 allows none of them.
    // Written as they are, they would make the whole file unreadable, so each is left out and
    // "abc" remains.
    m.theme = QString("a") + QChar(0x01) + "b" + QChar(0xFFFE) + QChar(0xD800) + "c";
    m.content = QString::fromUtf8("\xF0\x9F\x98\x80 smile");   // a surrogate pair stays
    const QByteArray bytes = WriteToBytes({m}, 1);
    QVERIFY(!bytes.isEmpty());
    std::list<VIMessage> read;
    int64_t counter = 0;
    QVERIFY(ReadBytes(bytes, read, counter));
    QCOMPARE(read.front().theme, QString("abc"));
    QCOMPARE(read.front().content, m.content);
}

// Valid ids run from 1 to 2147483647, and the first record with an id keeps it. The counter is
// settled first, at the highest valid id if it is lower or out of range; then records with a bad
// or repeated id get the numbers after it. For 0, -4, 1 with the counter 1 the first two become 2
// and 3, and the counter ends at 3.
void TestMessageFile::repairIds_data()
{
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<QList<qint64>>("repaired");
    QTest::addColumn<qint64>("repairedCounter");
    QTest::newRow("in order") << QList<qint64>{1, 2, 3} << 3LL << QList<qint64>{1, 2, 3} << 3LL;
    QTest::newRow("counter missing") << QList<qint64>{1, 2} << 0LL << QList<qint64>{1, 2} << 2LL;
    QTest::newRow("counter behind") << QList<qint64>{5, 2} << 3LL << QList<qint64>{5, 2} << 5LL;
    // A counter above the highest id is not pulled back, so numbers handed out before are not used
    // again at once.
    QTest::newRow("counter ahead stays") << QList<qint64>{1} << 8LL << QList<qint64>{1} << 8LL;
    QTest::newRow("duplicate gets fresh") << QList<qint64>{2, 2, 1} << 2LL << QList<qint64>{2, 3, 1} << 3LL;
    QTest::newRow("zero and negative") << QList<qint64>{0, -4, 1} << 1LL << QList<qint64>{2, 3, 1} << 3LL;
    // 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and repeat the second record's id.
    // It counts as invalid and gets 2.
    QTest::newRow("beyond 32 bits") << QList<qint64>{4294967297LL, 1} << 1LL << QList<qint64>{2, 1} << 2LL;
    QTest::newRow("counter beyond 32 bits") << QList<qint64>{1} << 9999999999LL << QList<qint64>{1} << 1LL;
}

void TestMessageFile::repairIds()
{
    QFETCH(QList<qint64>, ids);
    QFETCH(qint64, counter);
    QFETCH(QList<qint64>, repaired);
    QFETCH(qint64, repairedCounter);
    std::list<VIMessage> messages = WithIds(ids);
    // A copy in the type the function takes by reference, as int64_t and qint64 may differ.
    int64_t c = counter;
    MessageFile::RepairIds(messages, c);
    QList<qint64> after;
    for (const VIMessage& m : messages)
        after << m.id;
    QCOMPARE(after, repaired);
    QCOMPARE(qint64(c), repairedCounter);
}

void TestMessageFile::nextIdStaysInRange_data()
{
    QTest::addColumn<QList<qint64>>("ids");
    QTest::addColumn<qint64>("counter");
    QTest::addColumn<qint64>("next");
    // The largest signed 32-bit number, the last id that may be given out. As a qint64 it also
    // keeps "top - 1" in the type of the column.
    const qint64 top = 2147483647;
    QTest::newRow("one past the counter") << QList<qint64>{3} << 5LL << 6LL;
    QTest::newRow("up to the largest") << QList<qint64>{1} << top - 1 << top;
    // At the top the search starts again from 1: with 1 and 2 taken the answer is 3. The next row
    // goes on from a low counter, where 2 + 1 = 3 is taken and 4 is the next free id.
    QTest::newRow("past the largest: the smallest free") << QList<qint64>{top, 1, 2} << top << 3LL;
    QTest::newRow("after that, taken ids passed over") << QList<qint64>{top, 1, 3} << 2LL << 4LL;
    QTest::newRow("no messages at the largest") << QList<qint64>{} << top << 1LL;
}

void TestMessageFile::nextIdStaysInRange()
{
    QFETCH(QList<qint64>, ids);
    QFETCH(qint64, counter);
    QFETCH(qint64, next);
    std::list<VIMessage> messages = WithIds(ids);
    int64_t c = counter;
    QCOMPARE(qint64(MessageFile::NextId(messages, c)), next);
    // The counter moves to the id just given out, also when that means going back down from the
    // top, so the next call carries on from there.
    QCOMPARE(qint64(c), next);
}

void TestMessageFile::writerErrorIsReported()
{
    // 100 bytes hold the XML declaration and the root's start tag, 70 bytes with their line ends,
    // but not the first record, so the failure comes in the middle of the document.
    FullDevice device(100);
    QVERIFY(!MessageFile::Write(&device, WorkedExample(), 4));
}

void TestMessageFile::saveCreatesFolderAndLoadReadsBack()
{
    QTemporaryDir dir;
    // Neither of the two folders exists yet; Save has to create both.
    const QString path = dir.filePath("conf/VideoIntercom/message.xml");
    MessageFile file;
    QVERIFY(file.Save(path, WorkedExample(), 4));
    QCOMPARE(FileBytes(path), QByteArray(kWorkedExampleXml));

    std::list<VIMessage> read;
    int64_t counter = 0;
    QVERIFY(file.Load(path, read, counter));
    QVERIFY(read == WorkedExample());
    QCOMPARE(counter, int64_t(4));
    // Nothing but the file itself may remain, so the temporary file used for saving has been
    // renamed and not copied.
    QVERIFY(QDir(QFileInfo(path).absolutePath()).entryList(QDir::Files) == QStringList{"message.xml"});
}

void TestMessageFile::saveFailureLeavesPreviousFileWhole_data()
{
    QTest::addColumn<int>("extraMessages");
    QTest::addColumn<int>("devicesEach");
    // A row cannot know the size of the file in advance, so -1 is replaced in the test by the
    // measured size minus one.
    QTest::addColumn<qint64>("limit");   // below the new file's size; -1: one byte below
    // Files under the write buffer were cut or emptied unseen.
    QTest::newRow("nothing can be written") << 1 << 1 << qint64(0);
    QTest::newRow("small file") << 1 << 1 << qint64(512);
    QTest::newRow("one byte short") << 2 << 3 << qint64(-1);
    // Content this small waits in QFile's buffer, so the single writes succeed and the error
    // appears only when the buffer is flushed at the end. In the next row the buffer overflows and
    // the error comes while writing is still going on. Save has to notice both.
    QTest::newRow("under the write buffer") << 4 << 100 << qint64(4096);
    QTest::newRow("past the write buffer") << 10 << 2000 << qint64(16 * 1024);
}

void TestMessageFile::saveFailureLeavesPreviousFileWhole()
{
    QFETCH(int, extraMessages);
    QFETCH(int, devicesEach);
    QFETCH(qint64, limit);
    QTemporaryDir dir;
    const QString path = dir.filePath("message.xml");
    MessageFile file;
    QVERIFY(file.Save(path, WorkedExample(), 4));

    std::list<VIMessage> bigger = WorkedExample();
    // Starts at 10 to stay clear of the ids 1 and 3 in the worked example.
    for (int64_t id = 10; id < 10 + extraMessages; ++id) {
        VIMessage m;
        m.id = id;
        for (int64_t d = 1; d <= devicesEach; ++d)
            m.devices[d] = {1, 0};
        bigger.push_back(m);
    }
    // Measured in memory with the same writer, so the limit can be set to the byte before anything
    // touches the disk.
    const qint64 newSize = WriteToBytes(bigger, 20).size();
    if (limit < 0)
        limit = newSize - 1;
    // Makes sure that the limit really cuts the file; otherwise the save would rightly succeed.
    QVERIFY(newSize > limit);

    bool saved = true;
    {
        // The limit holds for this block only and must be gone before the second save below.
        // "saved" starts as true, so a false can only come from Save.
        FileSizeLimit disk(limit);
        QVERIFY(disk.Active());
        saved = file.Save(path, bigger, 20);
    }
    QVERIFY(!saved);
    // This is the system's text for a write past the file size limit, so the real cause reaches
    // LastError() and not just a general failure.
    QCOMPARE(file.LastError(), QString("File too large"));
    QCOMPARE(FileBytes(path), QByteArray(kWorkedExampleXml));
    // Hidden files are listed too, so that a leftover temporary file cannot go unnoticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"message.xml"});
    // With room again the same list goes in whole.
    QVERIFY(file.Save(path, bigger, 20));
    QCOMPARE(FileBytes(path).size(), newSize);
}

void TestMessageFile::saveToImpossiblePlaceAnswersFalse()
{
    QTemporaryDir dir;
    // A plain file has the name of the first folder, so the path cannot be created.
    WriteFile(dir.filePath("conf"), "a file where the folder should be");
    MessageFile file;
    QVERIFY(!file.Save(dir.filePath("conf/VideoIntercom/message.xml"), WorkedExample(), 4));
    // Here the folder can be used, but the target's own name is taken by a folder, so the failure
    // comes at a later step of the save.
    QDir().mkpath(dir.filePath("target/message.xml"));   // a folder where the file should be
    QVERIFY(!file.Save(dir.filePath("target/message.xml"), WorkedExample(), 4));
}

void TestMessageFile::damagedFileIsKeptBeforeOverwrite()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("message.xml");
    const QByteArray whole(kWorkedExampleXml);
    const QByteArray damaged = whole.left(whole.indexOf("<Message id=\"3\"") + 10);
    WriteFile(path, damaged);

    MessageFile file;
    std::list<VIMessage> read;
    int64_t counter = 0;
    // Load answers true for a damaged file and gives the records before the damage, here one.
    // Read() answers false for such content; with Load the damage shows only later, when a copy is
    // kept.
    QVERIFY(file.Load(path, read, counter));
    QCOMPARE(int(read.size()), 1);

    QVERIFY(file.Save(path, read, counter));
    // The copy must hold the bytes as they were found, including the part the reader could not
    // use, since the save has just written the shorter list over the original.
    QCOMPARE(file.KeptCopyPath(), path + ".damaged");
    QCOMPARE(FileBytes(path + ".damaged"), damaged);
    std::list<VIMessage> again;
    QVERIFY(file.Load(path, again, counter));
    QCOMPARE(int(again.size()), 1);

    // Once kept, later saves just write; a second damaged load keeps a second copy.
    QVERIFY(file.Save(path, read, counter));
    // Two files: the message file and the one copy. The repeated save made no further copy.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    WriteFile(path, "<MessageList><Mess");
    // A new object with nothing kept yet. The name ".damaged" is taken by the first copy, which
    // must not be overwritten, so the number 2 is added.
    MessageFile second;
    QVERIFY(second.Load(path, again, counter));
    QVERIFY(second.Save(path, read, counter));
    QCOMPARE(second.KeptCopyPath(), path + ".damaged.2");
    QCOMPARE(FileBytes(path + ".damaged.2"), QByteArray("<MessageList><Mess"));
}

// "records" is what the reader still finds: it takes Message elements under whatever root, hence 1
// for the lower-case root and for the list inside Backup. Whether the file is kept aside does not
// depend on that number, so a readable record does not make a foreign file replaceable.
void TestMessageFile::wellFormedStrangersAreKept_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("records");
    QTest::newRow("another root") << QByteArray("<?xml version=\"1.0\"?>\n<Settings><Volume value=\"3\"/></Settings>\n")
                                  << 0;
    QTest::newRow("root of another case") << QByteArray("<messagelist MessageCount=\"3\"><Message id=\"1\"/></messagelist>")
                                          << 1;
    QTest::newRow("list inside another root")
        << QByteArray("<Backup><MessageList MessageCount=\"2\"><Message id=\"1\" theme=\"x\"/></MessageList></Backup>")
        << 1;
    QTest::newRow("declaration only") << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") << 0;
}

// A file that is XML but not a message list is someone's data: it is kept
// aside before the first save replaces it, as a damaged file is.
void TestMessageFile::wellFormedStrangersAreKept()
{
    QFETCH(QByteArray, content);
    QFETCH(int, records);
    QTemporaryDir dir;
    const QString path = dir.filePath("message.xml");
    WriteFile(path, content);
    MessageFile file;
    std::list<VIMessage> read;
    int64_t counter = 0;
    QVERIFY(file.Load(path, read, counter));
    QCOMPARE(int(read.size()), records);
    // Saves other content than was loaded, so the original bytes survive only in the kept copy.
    QVERIFY(file.Save(path, WorkedExample(), 4));
    QCOMPARE(file.KeptCopyPath(), path + ".damaged");
    QCOMPARE(FileBytes(path + ".damaged"), content);
    QCOMPARE(FileBytes(path), QByteArray(kWorkedExampleXml));
}

// The messages name devices and media of the operator: the file, and a
// copy kept aside, are readable by the owner only, whatever the umask.
void TestMessageFile::filesAreTheOwnersAlone()
{
    // With this mask new files would normally be 0644, so owner-only access has to come from the
    // save itself.
    const mode_t savedMask = ::umask(022);
    QTemporaryDir dir;
    const QString path = dir.filePath("conf/VideoIntercom/message.xml");
    const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    MessageFile file;
    QVERIFY(file.Save(path, WorkedExample(), 4));
    // The modes are collected in variables and compared after the mask is restored, since a
    // failing QCOMPARE leaves the function at once and the changed mask would stay for the tests
    // that follow.
    const QFileDevice::Permissions created = QFile(path).permissions() & 0x0777;

    // An older file of 0644 is tightened by the next save.
    QFile(path).setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // QSaveFile takes over the permissions of the file it replaces, so without a mode of its own
    // the save would leave the file at 0644.
    QVERIFY(file.Save(path, WorkedExample(), 4));
    const QFileDevice::Permissions rewritten = QFile(path).permissions() & 0x0777;

    WriteFile(path, "<MessageList><Mess");
    // The file was rewritten in place and still has the strict mode of the last save. It is opened
    // up again so that the kept copy starts from a 0644 original.
    QFile(path).setPermissions(ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    std::list<VIMessage> read;
    int64_t counter = 0;
    MessageFile damaged;
    QVERIFY(damaged.Load(path, read, counter));
    QVERIFY(damaged.Save(path, read, counter));
    const QFileDevice::Permissions kept = QFile(damaged.KeptCopyPath()).permissions() & 0x0777;
    ::umask(savedMask);

    // Mode bits as user / group / other (0600).
    const QFileDevice::Permissions mode600 = QFileDevice::ReadUser | QFileDevice::WriteUser;
    QCOMPARE(created, mode600);
    QCOMPARE(rewritten, mode600);
    QCOMPARE(kept, mode600);
}

void TestMessageFile::loadOfMissingFileAnswersFalse()
{
    QTemporaryDir dir;
    MessageFile file;
    std::list<VIMessage> read;
    // A value of its own shows that a missing file leaves the caller's counter alone and does not
    // set it to 0.
    int64_t counter = 5;
    QVERIFY(!file.Load(dir.filePath("none.xml"), read, counter));
    QVERIFY(read.empty());
    QCOMPARE(counter, int64_t(5));
    // A missing file is nothing to keep: the first save just creates it.
    QVERIFY(file.Save(dir.filePath("none.xml"), WorkedExample(), 4));
    QVERIFY(file.KeptCopyPath().isEmpty());
}

// Nothing here needs a window, so the tests run with a core application and without a display.
QTEST_GUILESS_MAIN(TestMessageFile)
#include "tst_messagefile.moc"
