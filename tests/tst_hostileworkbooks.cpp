// A workbook cannot take the client down: files of a few megabytes whose
// parts inflate to gigabytes, nest without end or name rows past the sheet
// give one message and no entries, with the read's memory bounded; a number
// plan of real size still imports.
//
// Each hostile import runs in a child process of its own (this program,
// started again with the variables below), so that its peak resident memory
// is its own: the child reports the growth of its peak over the read.
#include "HostileWorkbooks.h"
#include "WorkbookFiles.h"

#include "systemcommon/CXlsxSheetReader.h"
#include "systemcommon/ImportOrExportVIConfig.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>

#include <functional>
#include <vector>

// Sanitizers reserve terabytes of address space and keep freed memory in
// quarantine: neither a limit on it nor the resident set means anything there.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VI_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// Clang announces its sanitizers through __has_feature instead of the macros above. The test is
// nested, not joined with &&, because a preprocessor without __has_feature could not parse its
// call.
#define VI_SANITIZED 1
#endif
#endif
#ifndef VI_SANITIZED
// Defined as 0 rather than left out, so that plain if (VI_SANITIZED) compiles in both kinds of
// build.
#define VI_SANITIZED 0
#endif

using VIConfig_ImportOrExport::ImportOrExportVIConfig;
using namespace HostileWorkbooks;

namespace {

// Its mere presence in the environment turns main() into the child.
const char* const kChildFile = "VI_IMPORT_CHILD_FILE";          // the workbook to import
const char* const kChildLayout = "VI_IMPORT_CHILD_LAYOUT";      // "brio" or "quillor"
// 0 means that no limit was asked for; RunChild() then takes kSafetyLimitMb.
const char* const kChildLimitMb = "VI_IMPORT_CHILD_LIMIT_MB";   // address space allowed above the start
// Covers the child's whole life: its start, the small first import and the real one. When it runs
// out the child is killed and the case fails.
const int kChildTimeoutMs = 120000;
// With no limit asked for, the child still takes no more than this above its
// start: a read that grows fails the case, not the machine.
const long kSafetyLimitMb = 1024;
// In kilobytes, the unit in which Linux gives ru_maxrss: 65536 KB.
const long kMaxGrowthKb = 64 * 1024;

// Decimal units, which matters beside the binary bounds: 1 GB here is 1000000000 bytes and stays
// under the 1073741824 a workbook may inflate to, while 2 GB passes it.
const qint64 kGB = 1000LL * 1000 * 1000;
const qint64 kMB = 1000LL * 1000;

QByteArray Xs(int count)
{
    return QByteArray(count, 'x');
}

// These 21 bytes stand for the whole of shared string 0, so with a string of 32000 characters a
// small sheet reads as a very large one. The workbook needs a shared-string table with at least
// one entry.
QByteArray SharedCell()
{
    return QByteArrayLiteral("<c t=\"s\"><v>0</v></c>");
}

// The Corvane Brio header row: the four columns it requires.
QByteArray BrioHeader()
{
    return Row(InlineCell("Device Name") + InlineCell("IP Address") + InlineCell("Device Type") +
               InlineCell("SIP Number"));
}

// The string gets index 0, the one SharedCell() names.
PartText OneSharedString(const QByteArray& text)
{
    return SharedStrings({Piece{"<si><t>" + text + "</t></si>"}});
}

// One workbook that must be refused: how to write it, which importer reads it and which message
// has to come back.
struct Hostile
{
    const char* name;
    const char* layout;
    // False, with the reason in error, fails the case before any import is started.
    std::function<bool(const QString& path, QString* error)> write;
    bool tooLarge;      // the "too large or damaged" message, else the "damaged" one
    const char* why;    // in the message's parentheses
};

// Building the list writes no file: each writer runs only when its own case does. The test rows
// carry an index into this list, so it must stay the same for the whole run; the static keeps it
// so.
const std::vector<Hostile>& HostileCases()
{
    static const std::vector<Hostile> cases = {
        {"a cell of 2 GB of text", "brio",
         [](const QString& p, QString* e) {
             // The text alone is 2000000000 bytes, past the bound of 1073741824. The 900 MB cases
             // below stay under that total, so that a different bound has to stop each of them.
             return WriteWorkbook(p, Sheet({Piece{"<row r=\"1\">" + InlineCell("")}, Repeated("x", 2 * kGB),
                                            Piece{"</t></is></c></row>"}}),
                                  {}, e);
         },
         true, "inflates to more than 1073741824 bytes"},
        {"a cell of 900 MB of text", "brio",
         [](const QString& p, QString* e) {
             return WriteWorkbook(p, Sheet({Piece{"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>"},
                                            Repeated("x", 900 * kMB), Piece{"</t></is></c></row>"}}),
                                  {}, e);
         },
         true, "longer than 1048576 bytes"},
        {"a number cell of 900 MB in sections", "quillor",
         [](const QString& p, QString* e) {
             // Each section holds only 7 characters, so no single piece of text is long and the
             // cell's sum has to be counted: 4681 sections make exactly 32767 characters, and the
             // next one passes the bound. This is also the case that goes through the Quillor
             // importer.
             return WriteWorkbook(p, Sheet({Piece{"<row r=\"1\"><c r=\"A1\"><v>"},
                                            Repeated("<![CDATA[7777777]]>", 900 * kMB), Piece{"</v></c></row>"}}),
                                  {}, e);
         },
         true, "a cell holds more than 32767 characters"},
        {"900 MB of whitespace in a row", "brio",
         [](const QString& p, QString* e) {
             // The spaces lie between the row's start and its first cell, where no count of a
             // cell's characters sees them.
             return WriteWorkbook(p, Sheet({Piece{"<row r=\"1\">"}, Repeated(" ", 900 * kMB),
                                            Piece{"<c r=\"A1\"><v>1</v></c></row>"}}),
                                  {}, e);
         },
         true, "longer than 1048576 bytes"},
        {"an attribute of 900 MB", "brio",
         [](const QString& p, QString* e) {
             // The length sits in an attribute's value here, and the bound for one long piece has
             // to hold for that as well as for text.
             return WriteWorkbook(p, Sheet({Piece{"<row r=\"1\" spans=\""}, Repeated("1", 900 * kMB),
                                            Piece{"\">" + InlineCell("x") + "</row>"}}),
                                  {}, e);
         },
         true, "longer than 1048576 bytes"},
        {"one shared string of 1 GB", "brio",
         [](const QString& p, QString* e) {
             // The sheet is a single small cell; the weight is in the shared-string part, which is
             // read at opening, before any row is asked for.
             return WriteWorkbook(p, Sheet({Piece{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"}}),
                                  SharedStrings({Piece{"<si><t>"}, Repeated("x", kGB), Piece{"</t></si>"}}), e);
         },
         true, "longer than 1048576 bytes"},
        {"one shared string of 900 MB in runs", "brio",
         [](const QString& p, QString* e) {
             // Runs of 8 characters add up to one string: 4095 of them make 32760, and the 4096th
             // passes 32767.
             return WriteWorkbook(p, Sheet({Piece{"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"}}),
                                  SharedStrings({Piece{"<si>"}, Repeated("<r><t>xxxxxxxx</t></r>", 900 * kMB),
                                                 Piece{"</si>"}}),
                                  e);
         },
         true, "a cell holds more than 32767 characters"},
        {"1.6e8 empty shared strings", "brio",
         [](const QString& p, QString* e) {
             // At 5 bytes each the strings inflate to 800 MB, under the total allowed, and they
             // hold no text at all. Only a bound on their number can stop them.
             return WriteWorkbook(p, Sheet({Piece{BrioHeader()}}), SharedStrings(Times("<si/>", 160000000)), e);
         },
         true, "more than 4194304 shared strings"},
        {"64 MB of shared strings", "brio",
         [](const QString& p, QString* e) {
             // Each string is within the 32767 a cell may hold, and about 2000 of them are far
             // from the bound on their number. Their sum is what counts: the 1049th string passes
             // 33554432 bytes.
             return WriteWorkbook(p, Sheet({Piece{BrioHeader()}}),
                                  SharedStrings({Repeated("<si><t>" + Xs(32000) + "</t></si>", 64 * kMB)}), e);
         },
         true, "shared strings hold more than 33554432 bytes"},
        {"an entity of a document type in every character", "brio",
         [](const QString& p, QString* e) {
             // 250000 references of 3 bytes would expand to 1000000000 characters. The declaration
             // itself is refused, before any expansion matters, so this case expects the "damaged"
             // message and not "too large". The part is put together by hand because the document
             // type must stand before the root element.
             const QByteArray head = "<?xml version=\"1.0\"?><!DOCTYPE worksheet [<!ENTITY e \"" + Xs(4000) +
                                     "\">]><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/"
                                     "main\"><sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>";
             PartText sheet{Piece{head}};
             sheet += Times("&e;", 250000);
             sheet.append(Piece{"</t></is></c></row></sheetData></worksheet>"});
             return WriteWorkbook(p, sheet, {}, e);
         },
         false, "declares a document type"},
        {"deep unclosed nesting", "brio",
         [](const QString& p, QString* e) {
             // Each level costs 3 bytes, so 60 MB opens 20000000 elements against the 64 allowed.
             return WriteWorkbook(p,
                                  Sheet({Piece{"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>"},
                                         Repeated("<r>", 60 * kMB)},
                                        false),
                                  {}, e);
         },
         true, "nested more than 64 deep"},
        {"row 2147483647", "brio",
         [](const QString& p, QString* e) {
             // The largest value of an int: counting on from it for the next row, which has no
             // number of its own, would overflow. The replacement relies on Row() writing a bare
             // "<row>"; with an attribute there it would change nothing and the case would lose
             // its point.
             const QByteArray header = BrioHeader().replace("<row>", "<row r=\"2147483647\">");
             return WriteWorkbook(p, Sheet({Piece{header + Row(InlineCell("Gate"))}}), {}, e);
         },
         true, "past the sheet's last row, 1048576"},
        {"a row of 16384 long cells", "brio",
         [](const QString& p, QString* e) {
             // Each cell is within its own bound. The row's sum passes at the 33rd cell: 33 times
             // 32000 is 1056000, over 1048576.
             PartText data{Piece{"<row r=\"1\">"}};
             data += Times(InlineCell(Xs(32000)), 16384);
             data.append(Piece{"</row>"});
             return WriteWorkbook(p, Sheet(data), {}, e);
         },
         true, "a row holds more than 1048576 characters"},
        {"a long shared string in every field", "brio",
         [](const QString& p, QString* e) {
             // Each row puts four strings, 128000 characters, into one entry. Even at one byte a
             // character the 394th row passes 50331648 bytes, well before the 1049th would pass
             // the sheet's bound of 134217728 characters.
             PartText data{Piece{BrioHeader()}};
             data += Times(Row(SharedCell().repeated(4)), 1000000);
             return WriteWorkbook(p, Sheet(data), OneSharedString(Xs(32000)), e);
         },
         true, "its entries take more than 50331648 bytes"},
        {"a million rows of one tiny cell", "brio",
         [](const QString& p, QString* e) {
             // The text is one character a row, so the bound must count what an entry itself
             // takes: 1048000 entries reach it at about 48 bytes each. With the header the sheet
             // has 1048001 rows, still within the last row allowed.
             PartText data{Piece{BrioHeader()}};
             data += Times(Row(InlineCell("x")), 1048000);
             return WriteWorkbook(p, Sheet(data), {}, e);
         },
         true, "its entries take more than 50331648 bytes"},
        {"a long shared string in every unused cell", "brio",
         [](const QString& p, QString* e) {
             // The four columns of the header stay empty and the long strings stand in nine
             // columns beyond them, so the entries' bound does not catch this. A row holds 288000
             // characters, within its own bound; the 467th row takes the sheet past 134217728.
             PartText data{Piece{BrioHeader()}};
             data += Times(Row(QByteArrayLiteral("<c/>").repeated(4) + SharedCell().repeated(9)), 20000);
             return WriteWorkbook(p, Sheet(data), OneSharedString(Xs(32000)), e);
         },
         true, "the sheet holds more than 134217728 characters"},
    };
    return cases;
}

// The kernel's high-water mark for this process: it never falls, even when memory is given back.
// Only the difference of two readings says something about the work between them.
long PeakKb()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The field is given with its colon: "VmSize:" on a line "VmSize:   200000 kB" gives 200000. The
// result is 0 when the file does not open or no line starts with the field.
long StatusKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLong();
    return 0;
}

// A layout other than "quillor" is read as Brio. RunChild() does not use the result; it reports
// the parser's message and entries instead.
bool Parse(ImportOrExportVIConfig& parser, const QString& layout, const QString& path)
{
    return layout == QLatin1String("quillor") ? parser.InnerImportVIConfig(path)
                                              : parser.InnerImportVIConfigBrio(path);
}

// The child: a small import first (so that the code the read runs is
// resident), then the import asked for under an address-space limit, then
// one line of JSON: entries, the message and the growth of the peak.
int RunChild()
{
    const QString path = qEnvironmentVariable(kChildFile);
    const QString layout = qEnvironmentVariable(kChildLayout);
    // A value that is missing or no number reads as 0, which selects the safety limit below.
    const long limitMb = qEnvironmentVariableIntValue(kChildLimitMb);
    QTemporaryDir dir;
    const QString warm = dir.filePath(QStringLiteral("warm.xlsx"));
    // The Quillor layout opens with two rows of a name and "Y", where Brio has one row of column
    // names.
    const QByteArray header =
        layout == QLatin1String("quillor")
            ? Row(InlineCell("Building") + InlineCell("Y")) + Row(InlineCell("Unit") + InlineCell("Y"))
            : BrioHeader();
    ImportOrExportVIConfig parser;
    // The parent takes an exit code other than 0 as a child that did not run, so a failure here
    // cannot pass for an import without entries.
    if (!WriteWorkbook(warm, Sheet({Piece{header + Row(InlineCell("Gate"))}}), OneSharedString("x")))
        return 2;
    // The same parser reads both files. Anything this import left in it would show in the entries
    // reported for the second one.
    Parse(parser, layout, warm);
    if (!VI_SANITIZED) {
        // The limit is set on top of what the process already maps, in bytes: with 200000 KB
        // mapped and 16 MB allowed it is (200000 + 16384) * 1024 = 221577216. It comes after the
        // first import, so that import's mappings do not use up the allowance.
        const rlim_t limit = rlim_t(StatusKb("VmSize:") + (limitMb > 0 ? limitMb : kSafetyLimitMb) * 1024) * 1024;
        const rlimit as = {limit, limit};
        setrlimit(RLIMIT_AS, &as);
    }
    // Taken after the first import, whose own peak is thereby left out of the growth.
    const long before = PeakKb();
    Parse(parser, layout, path);
    const long growth = PeakKb() - before;
    std::vector<CorvModel::VIDevNumInfo> entries;
    parser.GetVec(entries);
    // The growth goes as a double because a plain long matches no QJsonValue constructor exactly
    // and the call would be ambiguous; a double holds these values without loss.
    const QJsonObject result{{"entries", int(entries.size())}, {"message", parser.GetErrorMsg()},
                             {"growthKb", double(growth)}};
    // The parent parses all of the child's standard output as one JSON document, so nothing else
    // may be printed there.
    QTextStream(stdout) << QJsonDocument(result).toJson(QJsonDocument::Compact) << '\n';
    return 0;
}

// What the parent knows of a child. The values below output count only when ran is true; entries
// starts at -1 so that a failed run cannot look like an import of none.
struct ChildResult
{
    bool ran = false;
    QString output;   // what went wrong, when it did not run
    int entries = -1;
    QString message;
    long growthKb = 0;
};

// Starts this program again with the file, the layout and the limit in its environment and waits
// for its line of JSON. The child inherits the rest of the environment, so it finds its libraries
// as the parent does.
ChildResult ImportInChild(const QString& path, const QString& layout, long limitMb = 0)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildFile, path);
    env.insert(kChildLayout, layout);
    env.insert(kChildLimitMb, QString::number(limitMb));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    ChildResult r;
    // Also false when the child could not be started.
    const bool finished = child.waitForFinished(kChildTimeoutMs);
    if (!finished)
        child.kill();
    // After a kill this collects the child, so that its exit state and output are final when read
    // below. A child that has already ended makes it return at once.
    child.waitForFinished();
    const QByteArray out = child.readAllStandardOutput();
    const QJsonObject json = QJsonDocument::fromJson(out.trimmed()).object();
    // A crash, an exit code other than 0, a timeout and missing JSON all count as not having run.
    // A child that dies from lack of memory therefore fails its case.
    r.ran = finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 && !json.isEmpty();
    if (!r.ran) {
        // The two outputs go in with one arg() call, so that a "%4" inside the first is not taken
        // for a place to fill. Only the last 2000 bytes of the error output are kept.
        r.output = QStringLiteral("the import %1 (exit %2): %3 %4")
                       .arg(finished ? QStringLiteral("ended") : QStringLiteral("did not end"))
                       .arg(child.exitCode())
                       .arg(QString::fromUtf8(out), QString::fromUtf8(child.readAllStandardError().right(2000)));
        return r;
    }
    r.entries = json.value("entries").toInt();
    r.message = json.value("message").toString();
    r.growthKb = long(json.value("growthKb").toDouble());
    return r;
}

// The message up to its parenthesis, for example: The file "many.xlsx" is too large or damaged (.
// The reason follows, then "; nothing was imported."
QString MessageStart(const QString& file, bool tooLarge)
{
    return QStringLiteral("The file \"%1\" is %2 (").arg(file, tooLarge ? "too large or damaged" : "damaged");
}

} // namespace

// Cases that measure or limit memory run their import in a child; the bounds and the largest plan
// are read in this process.
class TestHostileWorkbooks : public QObject
{
    Q_OBJECT

private:
    // The cases reuse a few file names in it, so a large workbook is overwritten by the next. The
    // folder goes with the test object.
    QTemporaryDir m_dir;

private slots:
    void hostileWorkbookGivesOneMessage_data()
    {
        // The index stands for the case, as a Hostile is not a type that Qt's test data can hold
        // without being registered.
        QTest::addColumn<int>("index");
        for (size_t i = 0; i < HostileCases().size(); ++i)
            QTest::newRow(HostileCases()[i].name) << int(i);
    }
    void hostileWorkbookGivesOneMessage()
    {
        QFETCH(int, index);
        const Hostile& hostile = HostileCases()[size_t(index)];
        const QString path = m_dir.filePath(QStringLiteral("hostile.xlsx"));
        QString error;
        QVERIFY2(hostile.write(path, &error), qPrintable(error));
        const ChildResult r = ImportInChild(path, QString::fromLatin1(hostile.layout));
        QVERIFY2(r.ran, qPrintable(r.output));
        QCOMPARE(r.entries, 0);
        // A line break would mean that several messages were strung together.
        QVERIFY2(!r.message.contains(QLatin1String("\r\n")), qPrintable(r.message));
        QVERIFY2(r.message.startsWith(MessageStart(QStringLiteral("hostile.xlsx"), hostile.tooLarge)) &&
                     r.message.contains(QLatin1String(hostile.why)) &&
                     r.message.endsWith(QLatin1String("; nothing was imported.")),
                 qPrintable(r.message));
        // The message and the entries are still checked under a sanitizer; only the figure for
        // memory is dropped.
        if (VI_SANITIZED)
            return;
        qInfo("%s: the read grew by %ld KB", hostile.name, r.growthKb);
        QVERIFY2(r.growthKb < kMaxGrowthKb, qPrintable(QStringLiteral("the read grew by %1 KB").arg(r.growthKb)));
    }

    // Each bound is the last size that reads: one more is too large.
    void boundsHoldAtTheirLimit_data()
    {
        QTest::addColumn<QByteArray>("sheetData");
        QTest::addColumn<QByteArray>("sharedString");   // empty: no shared-string part
        QTest::addColumn<bool>("reads");
        const QByteArray shared = "<c r=\"A1\" t=\"s\"><v>0</v></c>";
        const auto inlineRow = [](int chars) { return "<row r=\"1\">" + InlineCell(Xs(chars)) + "</row>"; };
        // Splits the text into two runs, the second of one character: at 32768 the first run alone
        // is still within the bound, so the sum over the runs has to be checked.
        const auto sharedText = [](int chars) { return "<r><t>" + Xs(chars - 1) + "</t></r><r><t>x</t></r>"; };
        QTest::newRow("inline cell of 32767") << inlineRow(32767) << QByteArray() << true;
        QTest::newRow("inline cell of 32768") << inlineRow(32768) << QByteArray() << false;
        QTest::newRow("shared string of 32767") << "<row r=\"1\">" + shared + "</row>" << sharedText(32767) << true;
        QTest::newRow("shared string of 32768") << "<row r=\"1\">" + shared + "</row>" << sharedText(32768) << false;
        // The number is written in the row itself, so the last row is reached without a million
        // rows before it.
        QTest::newRow("row 1048576") << "<row r=\"1048576\">" + InlineCell("x") + "</row>" << QByteArray() << true;
        QTest::newRow("row 1048577") << "<row r=\"1048577\">" + InlineCell("x") + "</row>" << QByteArray() << false;
    }
    void boundsHoldAtTheirLimit()
    {
        QFETCH(QByteArray, sheetData);
        QFETCH(QByteArray, sharedString);
        QFETCH(bool, reads);
        const QString path = m_dir.filePath(QStringLiteral("bound.xlsx"));
        const PartText strings =
            sharedString.isEmpty() ? PartText() : SharedStrings({Piece{"<si>" + sharedString + "</si>"}});
        QVERIFY(WriteWorkbook(path, Sheet({Piece{sheetData}}), strings));
        CXlsxSheetReader reader;   // shared strings are read when it opens
        int row = 0;
        QStringList cells;
        // A shared string over its bound already fails Open(); a cell or a row number over its
        // bound fails at ReadRow().
        const bool read = reader.Open(path) && reader.ReadRow(row, cells);
        QCOMPARE(read, reads);
        // A refusal must be told as "too large" and not as damage, and a workbook that reads must
        // not be marked so.
        QCOMPARE(reader.IsTooLarge(), !reads);
        // The sheets that read have either a full cell of 32767 characters or the last row number,
        // which ReadRow() must give as written and not as a count of rows read.
        if (read)
            QVERIFY(cells.first().size() == 32767 || row == 1048576);
    }

    // Memory running out while a workbook is read (in the reader's shared
    // strings, in the importer's entries) is told like a workbook that is
    // too large, and nothing of it is kept.
    void allocationFailureGivesOneMessage_data()
    {
        QTest::addColumn<QByteArray>("sheetRow");       // repeated after the header row
        QTest::addColumn<QByteArray>("sharedString");   // repeated in the shared-string table
        const QByteArray entry =
            Row(InlineCell("Gate") + InlineCell("10.0.0.1") + InlineCell("KDU") + InlineCell("1#1#8001"));
        // 3000000 strings of 8 characters stay within the reader's own bounds, 4194304 strings and
        // 33554432 bytes, so it is the address space that gives out.
        QTest::newRow("shared strings") << QByteArray() << QByteArray("<si><t>abcdefgh</t></si>");
        // The 16 MB the child gets are less than the 50331648 bytes the entries may take, so
        // memory ends before that bound is reached.
        QTest::newRow("entries") << entry << QByteArray();
    }
    void allocationFailureGivesOneMessage()
    {
        QFETCH(QByteArray, sheetRow);
        QFETCH(QByteArray, sharedString);
        if (VI_SANITIZED)
            QSKIP("an address-space limit cannot be set under a sanitizer");
        const QString path = m_dir.filePath(QStringLiteral("many.xlsx"));
        PartText data{Piece{BrioHeader()}};
        if (!sheetRow.isEmpty())
            data += Times(sheetRow, 300000);
        const PartText strings = sharedString.isEmpty() ? PartText() : SharedStrings(Times(sharedString, 3000000));
        QString error;
        QVERIFY2(WriteWorkbook(path, Sheet(data), strings, &error), qPrintable(error));
        const ChildResult r = ImportInChild(path, QStringLiteral("brio"), 16);
        QVERIFY2(r.ran, qPrintable(r.output));
        QCOMPARE(r.entries, 0);
        // The whole message is compared, so a second one added to it would fail the case.
        QCOMPARE(r.message, MessageStart(QStringLiteral("many.xlsx"), true) +
                                QStringLiteral("not enough memory to read it); nothing was imported."));
    }

    // The bounds leave a number plan of the largest size the export makes
    // alone: 100,001 entries in one workbook import whole.
    void largestPlanImports()
    {
        WorkbookSite site(0);
        QList<QStringList> rows;
        const int count = 100001;
        for (int i = 0; i < count; ++i) {
            // The first three parts together differ for each i, since 98 * 80 = 7840 numbers pass
            // before the third moves on. The last device, i = 100000, gets 41#61#13#0.
            const QString number =
                QStringLiteral("%1#%2#%3#%4").arg(i % 98 + 1).arg(i / 98 % 80 + 1).arg(i / 7840 + 1).arg(i % 100);
            // Spreads i over the last three bytes, each kept within 255: 100000 gives
            // 10.1.134.160.
            const QString ip = QStringLiteral("10.%1.%2.%3").arg(i / 65536).arg(i / 256 % 256).arg(i % 256);
            // The order is that of the sheet's columns. The checks below take the name from index
            // 2 and the number from index 4.
            rows << QStringList{ip,     "8000",         QStringLiteral("Device %1").arg(i, 6, 10, QChar('0')),
                                "KRU",  number,         "Unregistered",
                                "Offline", "admin",     QStringLiteral("pw%1").arg(i)};
        }
        const QString path = site.Path("plan.xlsx");
        QVERIFY(WorkbookFiles::WriteQuillor(path, "Y", "Y", rows));
        ImportOrExportVIConfig parser;
        QVERIFY(parser.InnerImportVIConfig(path));
        QCOMPARE(parser.GetErrorMsg(), QString());
        std::vector<CorvModel::VIDevNumInfo> entries;
        parser.GetVec(entries);
        // With the count right and the last entry matching the last row, the end of the sheet was
        // neither cut off nor moved.
        QCOMPARE(int(entries.size()), count);
        QCOMPARE(QString::fromStdString(entries.back().sipNumber), rows.last().at(4));
        QCOMPARE(QString::fromStdString(entries.back().name), rows.last().at(2));
        QVERIFY(!entries.back().importRejected);
    }
};

int main(int argc, char** argv)
{
    // This must come before the tests are run: a child that ran them would start children of its
    // own. The child imports without widgets, so a QCoreApplication does and it needs no display.
    if (qEnvironmentVariableIsSet(kChildFile)) {
        QCoreApplication app(argc, argv);
        return RunChild();
    }
    QApplication app(argc, argv);
    TestHostileWorkbooks test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_hostileworkbooks.moc"
