#include "HostileWorkbooks.h"

#include <QFile>

#include <zlib.h>

#include <algorithm>

namespace HostileWorkbooks {

namespace {

constexpr qint64 kPieceBytes = 1 << 20;
constexpr qint64 kMaxZipSize = 0xFFFFFFFFLL;   // no zip64 here
constexpr quint16 kDosDate = (0 << 9) | (1 << 5) | 1;   // 1980-01-01

const char* const kMainNs = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRelNs = "http://schemas.openxmlformats.org/package/2006/relationships";
const char* const kDocNs = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

bool Fail(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

// Raw deflate of text, ending on a full flush (byte-aligned, no reference
// to anything before it), or with the final block when `last`.
bool Deflate(const QByteArray& text, bool last, QByteArray& out)
{
    z_stream z = {};
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    out.resize(int(deflateBound(&z, uLong(text.size())) + 64));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    z.avail_in = uInt(text.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    const int result = deflate(&z, last ? Z_FINISH : Z_FULL_FLUSH);
    const bool ok = last ? result == Z_STREAM_END : result == Z_OK && z.avail_in == 0;
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return ok;
}

struct Compressed
{
    QByteArray bytes;   // one repetition
    qint64 times = 1;
};

struct Entry
{
    QByteArray name;
    quint32 crc = 0;
    qint64 inflated = 0;
    qint64 deflated = 0;
    qint64 offset = 0;
};

class LittleEndian
{
public:
    LittleEndian& U16(quint32 v)
    {
        m_bytes.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
        return *this;
    }
    LittleEndian& U32(quint64 v) { return U16(quint32(v & 0xFFFF)).U16(quint32((v >> 16) & 0xFFFF)); }
    LittleEndian& Bytes(const QByteArray& b)
    {
        m_bytes.append(b);
        return *this;
    }
    const QByteArray& Data() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

QByteArray LocalHeader(const Entry& e)
{
    LittleEndian h;
    h.U32(0x04034b50).U16(20).U16(0).U16(Z_DEFLATED).U16(0).U16(kDosDate);
    h.U32(e.crc).U32(quint64(e.deflated)).U32(quint64(e.inflated)).U16(quint32(e.name.size())).U16(0);
    return h.Bytes(e.name).Data();
}

QByteArray CentralHeader(const Entry& e)
{
    LittleEndian h;
    h.U32(0x02014b50).U16(20).U16(20).U16(0).U16(Z_DEFLATED).U16(0).U16(kDosDate);
    h.U32(e.crc).U32(quint64(e.deflated)).U32(quint64(e.inflated)).U16(quint32(e.name.size()));
    h.U16(0).U16(0).U16(0).U16(0).U32(0).U32(quint64(e.offset));
    return h.Bytes(e.name).Data();
}

QByteArray EndOfDirectory(int entries, qint64 size, qint64 offset)
{
    LittleEndian h;
    h.U32(0x06054b50).U16(0).U16(0).U16(quint32(entries)).U16(quint32(entries));
    return h.U32(quint64(size)).U32(quint64(offset)).U16(0).Data();
}

// The part deflated piece by piece, with its checksum and sizes.
bool Compress(const Part& part, QVector<Compressed>& pieces, Entry& entry, QString* error)
{
    entry.name = part.name.toUtf8();
    uLong crc = crc32(0L, Z_NULL, 0);
    for (const Piece& p : part.text) {
        Compressed c;
        c.times = p.times;
        if (!Deflate(p.text, false, c.bytes))
            return Fail(error, QStringLiteral("deflate failed"));
        const uLong one = crc32(0L, reinterpret_cast<const Bytef*>(p.text.constData()), uInt(p.text.size()));
        for (qint64 i = 0; i < p.times; ++i)
            crc = crc32_combine(crc, one, z_off_t(p.text.size()));
        entry.inflated += qint64(p.text.size()) * p.times;
        entry.deflated += qint64(c.bytes.size()) * p.times;
        pieces.append(c);
    }
    Compressed last;
    if (!Deflate(QByteArray(), true, last.bytes))
        return Fail(error, QStringLiteral("deflate failed"));
    entry.deflated += last.bytes.size();
    pieces.append(last);
    entry.crc = quint32(crc);
    if (entry.inflated > kMaxZipSize || entry.deflated > kMaxZipSize)
        return Fail(error, QStringLiteral("the part %1 is 4 GiB or more").arg(part.name));
    return true;
}

bool WriteAll(QFile& file, const QByteArray& bytes)
{
    return file.write(bytes) == bytes.size();
}

} // namespace

Piece Repeated(const QByteArray& unit, qint64 bytes)
{
    const qint64 perPiece = std::max<qint64>(1, kPieceBytes / std::max(1, unit.size()));
    Piece p;
    p.text = unit.repeated(int(perPiece));
    p.times = std::max<qint64>(1, (bytes + p.text.size() - 1) / p.text.size());
    return p;
}

PartText Times(const QByteArray& unit, qint64 count)
{
    const qint64 perPiece = std::max<qint64>(1, kPieceBytes / std::max(1, unit.size()));
    PartText text;
    if (count >= perPiece)
        text.append(Piece{unit.repeated(int(perPiece)), count / perPiece});
    if (count % perPiece != 0)
        text.append(Piece{unit.repeated(int(count % perPiece)), 1});
    return text;
}

qint64 InflatedSize(const PartText& text)
{
    qint64 size = 0;
    for (const Piece& p : text)
        size += qint64(p.text.size()) * p.times;
    return size;
}

bool WritePackage(const QString& path, const QVector<Part>& parts, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Fail(error, file.errorString());
    QVector<Entry> entries;
    for (const Part& part : parts) {
        QVector<Compressed> pieces;
        Entry entry;
        if (!Compress(part, pieces, entry, error))
            return false;
        entry.offset = file.pos();
        if (!WriteAll(file, LocalHeader(entry)))
            return Fail(error, file.errorString());
        for (const Compressed& c : pieces)
            for (qint64 i = 0; i < c.times; ++i)
                if (!WriteAll(file, c.bytes))
                    return Fail(error, file.errorString());
        entries.append(entry);
    }
    const qint64 directory = file.pos();
    for (const Entry& e : entries)
        if (!WriteAll(file, CentralHeader(e)))
            return Fail(error, file.errorString());
    const qint64 directorySize = file.pos() - directory;
    if (!WriteAll(file, EndOfDirectory(entries.size(), directorySize, directory)) || !file.flush())
        return Fail(error, file.errorString());
    return true;
}

PartText Sheet(const PartText& sheetData, bool closed)
{
    PartText part{Piece{QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"") + kMainNs +
                        "\"><sheetData>"}};
    part += sheetData;
    if (closed)
        part.append(Piece{QByteArrayLiteral("</sheetData></worksheet>")});
    return part;
}

PartText SharedStrings(const PartText& items)
{
    PartText part{Piece{QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"") + kMainNs +
                        "\">"}};
    part += items;
    part.append(Piece{QByteArrayLiteral("</sst>")});
    return part;
}

bool WriteWorkbook(const QString& path, const PartText& sheet, const PartText& sharedStrings, QString* error)
{
    const QByteArray rels = QByteArrayLiteral("<Relationships xmlns=\"") + kRelNs +
                            "\"><Relationship Id=\"rId1\" Type=\"" + kDocNs +
                            "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
    const QByteArray workbook = QByteArrayLiteral("<workbook xmlns=\"") + kMainNs + "\" xmlns:r=\"" + kDocNs +
                                "\"><sheets><sheet name=\"Plan\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>";
    QByteArray workbookRels = QByteArrayLiteral("<Relationships xmlns=\"") + kRelNs +
                              "\"><Relationship Id=\"rId1\" Type=\"" + kDocNs +
                              "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    if (!sharedStrings.isEmpty())
        workbookRels += QByteArrayLiteral("<Relationship Id=\"rId2\" Type=\"") + kDocNs +
                        "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
    workbookRels += "</Relationships>";
    QVector<Part> parts{{QStringLiteral("_rels/.rels"), {Piece{rels}}},
                        {QStringLiteral("xl/workbook.xml"), {Piece{workbook}}},
                        {QStringLiteral("xl/_rels/workbook.xml.rels"), {Piece{workbookRels}}},
                        {QStringLiteral("xl/worksheets/sheet1.xml"), sheet}};
    if (!sharedStrings.isEmpty())
        parts.append({QStringLiteral("xl/sharedStrings.xml"), sharedStrings});
    return WritePackage(path, parts, error);
}

QByteArray InlineCell(const QByteArray& text)
{
    return "<c t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
}

QByteArray Row(const QByteArray& cells)
{
    return "<row>" + cells + "</row>";
}

} // namespace HostileWorkbooks
