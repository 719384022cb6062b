#include "systemcommon/CXlsxSheetReader.h"

#include <QDir>
#include <QHash>
#include <QVector>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <cmath>

namespace {

constexpr qint64 kMaxPartBytes = 32 * 1024 * 1024;         // relations and workbook parts
constexpr qint64 kMaxSharedChars = 256 * 1024 * 1024;      // all shared strings together
constexpr int kMaxColumns = 16384;                          // column XFD
constexpr double kLargestExactInteger = 9007199254740992.0; // 2^53

const char* const kRootRelations = "_rels/.rels";

// Relation types end alike in transitional and strict workbooks.
bool IsRelationType(const QStringRef& type, const char* last)
{
    return type.endsWith(QLatin1Char('/') + QLatin1String(last));
}

// A relation's target as a part name: from the package root when it starts
// with "/", else from the folder of the part that owns the relation.
QString ResolvePart(const QString& ownerFolder, const QString& target)
{
    if (target.startsWith(QLatin1Char('/')))
        return QDir::cleanPath(target.mid(1));
    return QDir::cleanPath(ownerFolder.isEmpty() ? target : ownerFolder + QLatin1Char('/') + target);
}

QString FolderOf(const QString& part)
{
    const int slash = part.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : part.left(slash);
}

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
        column = column * 26 + (u - 'A' + 1);
        if (column > kMaxColumns)
            return -1;
    }
    return column;
}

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
    if (IsPlainInteger(text))
        return text.toString();
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (ok && std::isfinite(value) && std::floor(value) == value && std::fabs(value) < kLargestExactInteger)
        return QString::number(qint64(value));
    return text.toString();
}

} // namespace

struct CXlsxSheetReader::Impl
{
    QuaZip zip;
    QuaZipFile sheetFile;
    QXmlStreamReader xml;
    QVector<QString> shared;
    QString sheetName;
    QString error;
    int lastRow = 0;
    bool open = false;

    Impl() : sheetFile(&zip) {}

    bool Fail(const QString& why)
    {
        if (error.isEmpty())
            error = why;
        return false;
    }

    // Part names compare without case, as the package format has them.
    bool OpenPart(const QString& part, QuaZipFile& file)
    {
        if (!zip.setCurrentFile(part, QuaZip::csInsensitive))
            return Fail(QStringLiteral("the workbook has no part %1").arg(part));
        return file.open(QIODevice::ReadOnly) || Fail(QStringLiteral("the part %1 cannot be read").arg(part));
    }

    bool ReadPart(const QString& part, QByteArray& data)
    {
        QuaZipFile file(&zip);
        if (!OpenPart(part, file))
            return false;
        data = file.read(kMaxPartBytes + 1);
        const bool ok = file.getZipError() == UNZ_OK && data.size() <= kMaxPartBytes;
        file.close();
        return ok || Fail(QStringLiteral("the part %1 cannot be read").arg(part));
    }

    // Id -> target of every relation of a part, and the targets by type.
    bool ReadRelations(const QString& relations, QString& officeDocument, QString& sharedStrings,
                       QHash<QString, QString>& byId)
    {
        QByteArray data;
        if (!ReadPart(relations, data))
            return false;
        QXmlStreamReader reader(data);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("Relationship"))
                continue;
            const QXmlStreamAttributes a = reader.attributes();
            const QString target = a.value(QLatin1String("Target")).toString();
            byId.insert(a.value(QLatin1String("Id")).toString(), target);
            const QStringRef type = a.value(QLatin1String("Type"));
            if (IsRelationType(type, "officeDocument") && officeDocument.isEmpty())
                officeDocument = target;
            if (IsRelationType(type, "sharedStrings") && sharedStrings.isEmpty())
                sharedStrings = target;
        }
        return !reader.hasError() || Fail(QStringLiteral("the part %1 is broken").arg(relations));
    }

    // The first sheet element of the workbook part: its name and relation id.
    bool FirstSheet(const QString& workbookPart, QString& relationId)
    {
        QByteArray data;
        if (!ReadPart(workbookPart, data))
            return false;
        QXmlStreamReader reader(data);
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("sheet"))
                continue;
            sheetName = reader.attributes().value(QLatin1String("name")).toString();
            relationId = RelationId(reader.attributes());
            return !relationId.isEmpty() || Fail(QStringLiteral("the workbook's first sheet has no part"));
        }
        return Fail(QStringLiteral("the workbook has no sheet"));
    }

    // Text of an <si> or <is> element: its <t>, or the <t> of its runs;
    // phonetic hints (<rPh>) are no part of the text.
    static QString RichText(QXmlStreamReader& reader)
    {
        QString text;
        int phonetic = 0;
        int depth = 1;
        while (depth > 0 && !reader.atEnd()) {
            const QXmlStreamReader::TokenType token = reader.readNext();
            if (token == QXmlStreamReader::StartElement) {
                if (reader.name() == QLatin1String("rPh"))
                    ++phonetic;
                if (reader.name() == QLatin1String("t") && phonetic == 0) {
                    text += reader.readElementText();
                    continue;
                }
                ++depth;
            } else if (token == QXmlStreamReader::EndElement) {
                if (reader.name() == QLatin1String("rPh"))
                    --phonetic;
                --depth;
            }
        }
        return text;
    }

    bool ReadSharedStrings(const QString& part)
    {
        QuaZipFile file(&zip);
        if (!OpenPart(part, file))
            return false;
        QXmlStreamReader reader(&file);
        qint64 chars = 0;
        while (!reader.atEnd()) {
            if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != QLatin1String("si"))
                continue;
            shared.append(RichText(reader));
            chars += shared.last().size();
            if (chars > kMaxSharedChars)
                return Fail(QStringLiteral("the shared strings are too large"));
        }
        return !reader.hasError() || Fail(QStringLiteral("the part %1 is broken").arg(part));
    }

    bool OpenSheet(const QString& part)
    {
        if (!OpenPart(part, sheetFile))
            return false;
        xml.setDevice(&sheetFile);
        return true;
    }

    bool OpenWorkbook(const QString& path)
    {
        zip.setZipName(path);
        if (!zip.open(QuaZip::mdUnzip))
            return Fail(QStringLiteral("not a workbook (no zip archive)"));
        QString workbookPart, unused;
        QHash<QString, QString> rootIds;
        if (!ReadRelations(QString::fromLatin1(kRootRelations), workbookPart, unused, rootIds))
            return false;
        if (workbookPart.isEmpty())
            return Fail(QStringLiteral("not a workbook (no office document)"));
        workbookPart = ResolvePart(QString(), workbookPart);
        QString sheetId, sharedPart;
        QHash<QString, QString> ids;
        if (!FirstSheet(workbookPart, sheetId) || !ReadRelations(RelationsOf(workbookPart), unused, sharedPart, ids))
            return false;
        if (!ids.contains(sheetId))
            return Fail(QStringLiteral("the workbook's first sheet has no part"));
        const QString folder = FolderOf(workbookPart);
        if (!sharedPart.isEmpty() && !ReadSharedStrings(ResolvePart(folder, sharedPart)))
            return false;
        return OpenSheet(ResolvePart(folder, ids.value(sheetId)));
    }

    QString CellValue(const QStringRef& type)
    {
        QString value;
        bool isInline = false;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("c"))
                break;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("v")) {
                value = xml.readElementText();
            } else if (xml.name() == QLatin1String("is")) {
                value = RichText(xml);
                isInline = true;
            } else {
                xml.skipCurrentElement();   // formulas and extensions
            }
        }
        if (isInline || type == QLatin1String("str") || type == QLatin1String("e") || type == QLatin1String("d"))
            return value;
        if (type == QLatin1String("s")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || index < 0 || index >= shared.size()) {
                Fail(QStringLiteral("a cell names a shared string that is missing"));
                return QString();
            }
            return shared.at(index);
        }
        if (type == QLatin1String("b"))
            return value.trimmed() == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return value.isEmpty() ? value : NumberText(QStringRef(&value));
    }

    bool ReadCells(QStringList& cells)
    {
        int lastColumn = 0;
        while (!xml.atEnd()) {
            const QXmlStreamReader::TokenType token = xml.readNext();
            if (token == QXmlStreamReader::EndElement && xml.name() == QLatin1String("row"))
                return true;
            if (token != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() != QLatin1String("c")) {
                xml.skipCurrentElement();
                continue;
            }
            const QXmlStreamAttributes a = xml.attributes();
            int column = ColumnOf(a.value(QLatin1String("r")));
            if (column < 0 || (column > 0 && column <= lastColumn))
                return Fail(QStringLiteral("a row of the sheet has a broken cell reference"));
            if (column == 0)
                column = lastColumn + 1;
            if (column > kMaxColumns)
                return Fail(QStringLiteral("a row of the sheet has a broken cell reference"));
            const QString value = CellValue(a.value(QLatin1String("t")));
            while (cells.size() < column - 1)
                cells.append(QString());
            cells.append(value);
            lastColumn = column;
        }
        return false;
    }
};

CXlsxSheetReader::CXlsxSheetReader() : d(new Impl) {}

CXlsxSheetReader::~CXlsxSheetReader()
{
    Close();
}

bool CXlsxSheetReader::Open(const QString& path)
{
    Close();
    d->error.clear();
    if (!d->OpenWorkbook(path)) {
        const QString why = d->error;
        Close();
        d->error = why;
        return false;
    }
    d->open = true;
    return true;
}

void CXlsxSheetReader::Close()
{
    d->xml.clear();
    if (d->sheetFile.isOpen())
        d->sheetFile.close();
    if (d->zip.isOpen())
        d->zip.close();
    d->shared.clear();
    d->sheetName.clear();
    d->lastRow = 0;
    d->open = false;
}

bool CXlsxSheetReader::ReadRow(int& rowNumber, QStringList& cells)
{
    cells.clear();
    if (!d->open || !d->error.isEmpty())
        return false;
    while (!d->xml.atEnd()) {
        if (d->xml.readNext() != QXmlStreamReader::StartElement || d->xml.name() != QLatin1String("row"))
            continue;
        bool ok = false;
        int row = d->xml.attributes().value(QLatin1String("r")).toInt(&ok);
        if (!ok)
            row = d->lastRow + 1;
        if (row <= d->lastRow)
            return d->Fail(QStringLiteral("the rows of the sheet are out of order"));
        d->lastRow = row;
        if (!d->ReadCells(cells))
            return d->Fail(QStringLiteral("the sheet is broken"));
        if (cells.isEmpty())
            continue;
        rowNumber = row;
        return true;
    }
    if (d->xml.hasError())
        return d->Fail(QStringLiteral("the sheet is broken: %1").arg(d->xml.errorString()));
    return false;
}

QString CXlsxSheetReader::SheetName() const
{
    return d->sheetName;
}

bool CXlsxSheetReader::HasError() const
{
    return !d->error.isEmpty();
}

QString CXlsxSheetReader::ErrorString() const
{
    return d->error;
}
