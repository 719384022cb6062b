/*
 * Reads the first sheet of an ".xlsx" package as rows of text, without holding the whole sheet.
 * Open follows the package's relations from the root to the workbook part, finds the first sheet's
 * relation id there, loads the shared strings and leaves the sheet part open. ReadRow then pulls
 * the next row with cells from that part. Helpers return false and leave the reason in one shared
 * WorkbookReadFailure. The end of the sheet is false as well, so callers need HasError to tell it
 * from a failure.
 */
#include "systemcommon/CXlsxSheetReader.h"

#include "systemcommon/WorkbookArchive.h"
#include "systemcommon/WorkbookLimits.h"
#include "systemcommon/WorkbookPartXml.h"
#include "systemcommon/WorkbookReadFailure.h"
#include "systemcommon/WorkbookSharedStrings.h"

#include <QDir>

#include <cmath>
#include <new>

namespace {

using namespace WorkbookLimits;
using Token = QXmlStreamReader::TokenType;

// What a cell's t attribute makes of its <v>; an inline <is> is text whatever t says.
enum class CellKind { Number, Shared, Text, Boolean };

// A missing type, "n" and unknown types fall through to Number. So does "inlineStr", whose text
// CellValue recognises by the <is> element instead.
CellKind KindOf(const QStringRef& type)
{
    if (type == QLatin1String("s"))
        return CellKind::Shared;
    if (type == QLatin1String("b"))
        return CellKind::Boolean;
    if (type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d"))
        return CellKind::Text;
    return CellKind::Number;
}

// Below this bound a double holds each integer exactly; from it on NumberText keeps the file's own
// digits.
constexpr double kLargestExactInteger = 9007199254740992.0; // 2^53

const char* const kRootRelations = "_rels/.rels";

// Relation types end alike in transitional and strict workbooks.
bool IsRelationType(const QStringRef& type, const char* last)
{
    // The slash is part of the comparison, so a type must have the name as its whole last segment
    // and not just end in the same letters.
    return type.endsWith(QLatin1Char('/') + QLatin1String(last));
}

// A relation's target as a part name: from the package root when it starts
// with "/", else from the folder of the part that owns the relation.
QString ResolvePart(const QString& ownerFolder, const QString& target)
{
    // cleanPath also resolves dots. From folder "xl", "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml" and "../a.xml" gives "a.xml"; "/xl/workbook.xml" gives
    // "xl/workbook.xml" whatever the folder.
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(ownerFolder.isEmpty() ? target : ownerFolder + QLatin1Char('/') + target);
}

// Empty for a part in the package root, which ResolvePart and RelationsOf both accept.
QString FolderOf(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "workbook.xml" in the root gives
// "_rels/workbook.xml.rels".
QString RelationsOf(const QString& part)
{
    const QString folder = FolderOf(part);
    const QString name = part.mid(folder.isEmpty() ? 0 : folder.size() + 1);
    return (folder.isEmpty() ? QString() : folder + QLatin1Char('/')) + QStringLiteral("_rels/") + name +
           QStringLiteral(".rels");
}

// The r:id of a workbook's sheet element (namespaced, transitional or strict).
QString RelationId(const QXmlStreamAttributes& attributes)
{
    // Matched by namespace and not by prefix, since a file may bind another prefix than r. An id
    // without a namespace is not taken.
    for (const QXmlStreamAttribute& a : attributes)
        if (a.name() == QLatin1String("id") && !a.namespaceUri().isEmpty())
            return a.value().toString();
    return QString();
}

// Column number of a cell reference ("C12" -> 3); 0 when it has no letters,
// -1 when it names no column of a sheet.
int ColumnOf(const QStringRef& reference)
{
    int column = 0;
    for (const QChar c : reference) {
        const ushort u = c.toUpper().unicode();
        if (u < 'A' || u > 'Z')
            break;
        // Base 26 with A as 1 and no zero digit: "AB12" gives 1, then 1 * 26 + 2 = 28, and stops
        // at the "1".
        column = column * 26 + (u - 'A' + 1);
        // Tested inside the loop so that a long run of letters cannot overflow the int.
        if (column > kMaxColumns)
            return -1;
    }
    return column;
}

// Accepts digits with an optional leading minus. A lone "-", a "+5" and an empty text are refused.
bool IsPlainInteger(const QStringRef& text)
{
    if (text.isEmpty())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!c.isDigit() && !(i == 0 && c == QLatin1Char('-') && text.size() > 1))
            return false;
    }
    return true;
}

// A number cell as text: integral values without a fraction ("8000.0" and
// "8E3" give "8000"), others as the file writes them.
QString NumberText(const QStringRef& raw)
{
    const QStringRef text = raw.trimmed();
    // Returned without going through a double, so long numbers keep their digits and "007" keeps
    // its zeros.
    if (IsPlainInteger(text))
        return text.toString();
    bool ok = false;
    const double value = text.toDouble(&ok);
    // "8000.0" parses to 8000, equals its floor and becomes "8000"; "0.5" differs from its floor
    // and stays as written.
    if (ok && std::isfinite(value) && std::floor(value) == value && std::fabs(value) < kLargestExactInteger)
        return QString::number(qint64(value));
    return text.toString();
}

} // namespace

// Holds the open package and the position in its sheet. The sheet's reader draws its bytes from
// the archive, so it must not be used once the archive is closed.
struct CXlsxSheetReader::Impl
{
    WorkbookArchive archive;
    std::unique_ptr<WorkbookPartXml> sheet;
    WorkbookSharedStrings shared;
    // Survives Release, so the reason can still be asked for after a failed Open.
    WorkbookReadFailure failure;
    QString sheetName;
    // Runs over all rows read so far, for the limit on the whole sheet.
    qint64 sheetChars = 0;
    // Number of the last row started, rows without cells included; 0 before the first.
    int lastRow = 0;
    // Set only after OpenWorkbook has succeeded.
    bool open = false;

    std::unique_ptr<WorkbookPartXml> OpenPart(const QString& part)
    {
        if (!archive.OpenPart(part, failure))
            return nullptr;
        // The reader fetches bytes from the archive as it parses, which is why parts are read one
        // after another and the sheet comes last.
        WorkbookArchive* source = &archive;
        return std::unique_ptr<WorkbookPartXml>(new WorkbookPartXml(
            part, [source](char* buffer, qint64 size) { return source->Read(buffer, size); }, failure));
    }

    // The targets of a part's relations: the first office document, the
    // first shared-string table, and the one of relation id `wanted`.
    struct Targets
    {
        QString officeDocument, sharedStrings, wanted;
    };
    // Makes one pass and keeps the first match for each target. An empty wantedId looks for no id,
    // as for the root relations.
    bool ReadRelations(const QString& relations, const QString& wantedId, Targets& targets)
    {
        const std::unique_ptr<WorkbookPartXml> xml = OpenPart(relations);
        if (!xml)
            return false;
        for (Token token = xml->Next(); token != QXmlStreamReader::Invalid; token = xml->Next()) {
            if (token != QXmlStreamReader::StartElement || xml->Name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes a = xml->Xml().attributes();
            const QStringRef target = a.value(QLatin1String("Target"));
            const QStringRef type = a.value(QLatin1String("Type"));
            if (IsRelationType(type, "officeDocument") && targets.officeDocument.isEmpty())
                targets.officeDocument = target.toString();
            if (IsRelationType(type, "sharedStrings") && targets.sharedStrings.isEmpty())
                targets.sharedStrings = target.toString();
            if (!wantedId.isEmpty() && a.value(QLatin1String("Id")) == wantedId && targets.wanted.isEmpty())
                targets.wanted = target.toString();
        }
        // The loop ends on Invalid both when the part is read through and when it broke; the
        // failure object tells which.
        return !failure.Failed();
    }

    // The first sheet element of the workbook part: its name and relation id.
    bool FirstSheet(const QString& workbookPart, QString& relationId)
    {
        const std::unique_ptr<WorkbookPartXml> xml = OpenPart(workbookPart);
        if (!xml)
            return false;
        for (Token token = xml->Next(); token != QXmlStreamReader::Invalid; token = xml->Next()) {
            if (token != QXmlStreamReader::StartElement || xml->Name() != QLatin1String("sheet"))
                continue;
            sheetName = xml->Xml().attributes().value(QLatin1String("name")).toString();
            relationId = RelationId(xml->Xml().attributes());
            // Stops at the first sheet element, even when it has no usable id: a later sheet is
            // not taken in its place.
            return !relationId.isEmpty() || failure.Damaged(QStringLiteral("the workbook's first sheet has no part"));
        }
        // An earlier failure, such as broken XML, keeps its own reason.
        return failure.Failed() ? false : failure.Damaged(QStringLiteral("the workbook has no sheet"));
    }

    // Text of an <si> or <is> element (the reader at its start): its <t>, or
    // the <t> of its runs; phonetic hints (<rPh>) are no part of the text.
    static bool RichText(WorkbookPartXml& xml, QString& text)
    {
        const int depth = xml.Depth();
        int phonetic = 0;   // depth of an open <rPh>, 0: none
        for (Token token = xml.Next(); token != QXmlStreamReader::Invalid; token = xml.Next()) {
            if (token == QXmlStreamReader::EndElement) {
                // At an end tag the depth is already that of the parent. For an <si> at depth 2
                // the end of a run inside gives 2 and the reading goes on; its own end gives 1 and
                // finishes the text.
                if (xml.Depth() < depth)
                    return true;
                // Cleared only when the <rPh> itself ends, so a <t> anywhere inside it is passed
                // over.
                if (xml.Depth() < phonetic)
                    phonetic = 0;
                continue;
            }
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.Name() == QLatin1String("rPh") && phonetic == 0)
                phonetic = xml.Depth();
            if (xml.Name() == QLatin1String("t") && phonetic == 0 && !xml.AppendText(text, kMaxCellChars))
                return false;
        }
        // The part ended or broke before the element was closed.
        return false;
    }

    bool ReadSharedStrings(const QString& part)
    {
        const std::unique_ptr<WorkbookPartXml> xml = OpenPart(part);
        if (!xml)
            return false;
        for (Token token = xml->Next(); token != QXmlStreamReader::Invalid; token = xml->Next()) {
            if (token != QXmlStreamReader::StartElement || xml->Name() != QLatin1String("si"))
                continue;
            QString text;
            // Each <si> is appended, even one with an empty text, because cells refer to the
            // strings by position.
            if (!RichText(*xml, text) || !shared.Append(text, failure))
                return false;
        }
        shared.Finish();
        return !failure.Failed();
    }

    bool OpenWorkbook(const QString& path)
    {
        if (!archive.Open(path, failure))
            return false;
        Targets root;
        if (!ReadRelations(QString::fromLatin1(kRootRelations), QString(), root))
            return false;
        if (root.officeDocument.isEmpty())
            return failure.Damaged(QStringLiteral("not a workbook (no office document)"));
        const QString workbookPart = ResolvePart(QString(), root.officeDocument);
        QString sheetId;
        Targets book;
        // The order counts: FirstSheet fills in sheetId, which ReadRelations then looks up among
        // the workbook's relations.
        if (!FirstSheet(workbookPart, sheetId) || !ReadRelations(RelationsOf(workbookPart), sheetId, book))
            return false;
        if (book.wanted.isEmpty())
            return failure.Damaged(QStringLiteral("the workbook's first sheet has no part"));
        const QString folder = FolderOf(workbookPart);
        // A workbook without a shared-string table is accepted. When there is one, it is loaded
        // before the sheet part is opened, since cells look up their texts while rows are read.
        if (!book.sharedStrings.isEmpty() && !ReadSharedStrings(ResolvePart(folder, book.sharedStrings)))
            return false;
        sheet = OpenPart(ResolvePart(folder, book.wanted));
        return sheet != nullptr;
    }

    bool SharedValue(const QString& value, QString& text)
    {
        bool ok = false;
        const int index = value.toInt(&ok);
        // An empty or non-numeric value fails toInt and is reported as damage, like an index past
        // the table.
        if (!ok || index < 0 || index >= shared.Count())
            return failure.Damaged(QStringLiteral("a cell names a shared string that is missing"));
        text = shared.At(index);
        return true;
    }

    // A cell's value as text (the reader at its <c>).
    bool CellValue(CellKind kind, QString& text)
    {
        QString value;
        bool isInline = false;
        const int depth = sheet->Depth();
        for (Token token = sheet->Next(); token != QXmlStreamReader::Invalid; token = sheet->Next()) {
            if (token == QXmlStreamReader::EndElement && sheet->Depth() < depth)
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            bool ok = true;
            if (sheet->Name() == QLatin1String("v")) {
                // Cleared first, so a repeated <v> or <is> replaces the earlier value instead of
                // adding to it.
                value.clear();
                ok = sheet->AppendText(value, kMaxCellChars);
            } else if (sheet->Name() == QLatin1String("is")) {
                value.clear();
                ok = RichText(*sheet, value);
                isInline = true;
            } else {
                // Skipped whole, so that text inside a formula or extension does not end up in the
                // value.
                ok = sheet->Skip();   // formulas and extensions
            }
            if (!ok)
                return false;
        }
        // Invalid also ends the loop above, so a broken part is caught here before its partial
        // value is used.
        if (failure.Failed())
            return false;
        // An inline text wins over the declared type. Without a value, a number cell stays empty
        // and a boolean one reads FALSE.
        if (isInline || kind == CellKind::Text)
            text.swap(value);
        else if (kind == CellKind::Shared)
            return SharedValue(value, text);
        else if (kind == CellKind::Boolean)
            text = value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        else
            text = value.isEmpty() ? value : NumberText(QStringRef(&value));
        return true;
    }

    // What a row's cells add to the text read so far, within the bounds.
    bool CountText(int added, int& rowChars)
    {
        // Lengths are in UTF-16 units. rowChars belongs to the caller and starts at 0 for each
        // row, while sheetChars goes on growing.
        rowChars += added;
        sheetChars += added;
        if (rowChars > kMaxRowChars)
            return failure.TooLarge(QStringLiteral("a row holds more than %1 characters").arg(kMaxRowChars));
        if (sheetChars > kMaxSheetChars)
            return failure.TooLarge(QStringLiteral("the sheet holds more than %1 characters").arg(kMaxSheetChars));
        return true;
    }

    // Fills cells so that index i is column i + 1. True only when the row's own end tag is
    // reached.
    bool ReadCells(QStringList& cells)
    {
        int lastColumn = 0;
        int rowChars = 0;
        const int depth = sheet->Depth();
        for (Token token = sheet->Next(); token != QXmlStreamReader::Invalid; token = sheet->Next()) {
            if (token == QXmlStreamReader::EndElement && sheet->Depth() < depth)
                return true;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (sheet->Name() != QLatin1String("c")) {
                if (!sheet->Skip())
                    return false;
                continue;
            }
            int column = 0;
            CellKind kind = CellKind::Number;
            {
                // Let go before the reader moves on, or it copies its attributes.
                const QXmlStreamAttributes a = sheet->Xml().attributes();
                column = ColumnOf(a.value(QLatin1String("r")));
                kind = KindOf(a.value(QLatin1String("t")));
            }
            // Columns must rise within a row. After column 3, a reference to C or B is damage,
            // while a cell without a reference takes column 4.
            if (column < 0 || (column > 0 && column <= lastColumn))
                return failure.Damaged(QStringLiteral("a row of the sheet has a broken cell reference"));
            if (column == 0)
                column = lastColumn + 1;
            // Tested again because the column counted on from the last cell can also pass the
            // limit.
            if (column > kMaxColumns)
                return failure.Damaged(QStringLiteral("a row of the sheet has a broken cell reference"));
            QString value;
            if (!CellValue(kind, value) || !CountText(value.size(), rowChars))
                return false;
            // Gaps are filled with empty texts: after A, a cell in D adds two of them and lands at
            // index 3.
            while (cells.size() < column - 1)
                cells.append(QString());
            cells.append(std::move(value));
            lastColumn = column;
        }
        return false;
    }

    // The number of the row just started: its r, else the one after the last.
    bool RowNumber(int& row)
    {
        const QStringRef r = sheet->Xml().attributes().value(QLatin1String("r"));
        bool ok = false;
        const qint64 given = r.toLongLong(&ok);
        // Worked out in 64 bits, so a huge row number is compared with the limit before it is
        // narrowed to int. After row 3, r="5" gives 5 and a missing r gives 4.
        const qint64 number = ok ? given : qint64(lastRow) + 1;
        if (number > kMaxRows)
            return failure.TooLarge(QStringLiteral("a row number is past the sheet's last row, %1").arg(kMaxRows));
        // lastRow starts at 0, so this also refuses a first row numbered 0 or below.
        if (number <= lastRow)
            return failure.Damaged(QStringLiteral("the rows of the sheet are out of order"));
        row = int(number);
        return true;
    }

    bool NextRow(int& rowNumber, QStringList& cells)
    {
        for (Token token = sheet->Next(); token != QXmlStreamReader::Invalid; token = sheet->Next()) {
            if (token != QXmlStreamReader::StartElement || sheet->Name() != QLatin1String("row"))
                continue;
            int row = 0;
            if (!RowNumber(row))
                return false;
            // Stored before the test for empty rows, so a row without cells still counts for the
            // order and for the numbering of rows without an r.
            lastRow = row;
            if (!ReadCells(cells))
                return failure.Damaged(QStringLiteral("the sheet is broken"));
            // Rows without cells are passed over, so the row numbers a caller sees can have gaps.
            // A row whose cells are all blank is still returned.
            if (cells.isEmpty())
                continue;
            rowNumber = row;
            return true;
        }
        return false;
    }

    // Everything held goes; the failure stays.
    void Release()
    {
        // The reader goes first, because it draws on the archive closed next.
        sheet.reset();
        archive.Close();
        shared.Clear();
        sheetName.clear();
        sheetChars = 0;
        lastRow = 0;
        open = false;
    }

    void OutOfMemory()
    {
        // Releasing first gives memory back before the message text is built.
        Release();
        failure.TooLarge(QStringLiteral("not enough memory to read it"));
    }
};

CXlsxSheetReader::CXlsxSheetReader() : d(new Impl) {}

CXlsxSheetReader::~CXlsxSheetReader()
{
    Close();
}

bool CXlsxSheetReader::Open(const QString& path)
{
    // Whatever was open is dropped even if the new file then fails to open. The old failure is
    // cleared too, so a later error belongs to this call.
    Close();
    d->failure.Clear();
    try {
        if (!d->OpenWorkbook(path)) {
            // Drops what a half-finished opening has gathered, the sheet name included.
            d->Release();
            return false;
        }
    } catch (const std::bad_alloc&) {
        d->OutOfMemory();
        return false;
    }
    d->open = true;
    return true;
}

void CXlsxSheetReader::Close()
{
    d->Release();
}

// Both outputs count only when the result is true: rowNumber is otherwise left as it was, and a
// row that breaks midway can leave some of its cells in the list.
bool CXlsxSheetReader::ReadRow(int& rowNumber, QStringList& cells)
{
    cells.clear();
    // After a failure each further call gives false until Open is called again.
    if (!d->open || d->failure.Failed())
        return false;
    try {
        return d->NextRow(rowNumber, cells);
    } catch (const std::bad_alloc&) {
        cells.clear();
        // The reader is closed here, since the parse was interrupted at an unknown point and
        // cannot be resumed.
        d->OutOfMemory();
        return false;
    }
}

QString CXlsxSheetReader::SheetName() const
{
    // Empty again after Close or a failed Open.
    return d->sheetName;
}

bool CXlsxSheetReader::HasError() const
{
    return d->failure.Failed();
}

bool CXlsxSheetReader::IsTooLarge() const
{
    // Also true when memory ran out, which is recorded as too large and not as damage.
    return d->failure.IsTooLarge();
}

QString CXlsxSheetReader::ErrorString() const
{
    return d->failure.Why();
}
