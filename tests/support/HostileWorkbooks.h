#pragma once
#include <QByteArray>
#include <QString>
#include <QVector>

// Hostile workbooks for the tests: packages whose parts inflate to
// gigabytes from a file of a few megabytes, made in well under a second.
//
// A part's text is a list of pieces, each a text written some number of
// times in a row. Each piece is deflated once (zlib, ending on a full flush,
// so it refers to nothing before it) and its compressed bytes are written as
// often as the piece repeats; the zip container around them is written here
// too, so that sizes and checksums are whatever the test makes them.
namespace HostileWorkbooks {

struct Piece
{
    QByteArray text;
    qint64 times = 1;
};
using PartText = QVector<Piece>;

struct Part
{
    QString name;
    PartText text;
};

// unit repeated to at least `bytes` bytes: a piece of about 1 MiB of whole
// units, written as often as needed.
Piece Repeated(const QByteArray& unit, qint64 bytes);

// unit exactly `count` times (a repeated piece and the rest).
PartText Times(const QByteArray& unit, qint64 count);

// The inflated size of a part's text.
qint64 InflatedSize(const PartText& text);

// A zip package of these parts (each must inflate to less than 4 GiB).
bool WritePackage(const QString& path, const QVector<Part>& parts, QString* error = nullptr);

// A sheet part: the worksheet element and <sheetData>, the pieces, then the
// closing tags unless `closed` is false (a part that breaks off).
PartText Sheet(const PartText& sheetData, bool closed = true);

// A shared-string part: the <sst> element around the pieces.
PartText SharedStrings(const PartText& items);

// A smallest workbook of one sheet, "xl/worksheets/sheet1.xml" (the given
// part text as it stands), with a shared-string part when sharedStrings is
// not empty.
bool WriteWorkbook(const QString& path, const PartText& sheet, const PartText& sharedStrings = PartText(),
                   QString* error = nullptr);

// Cells and rows in the sheet's markup.
QByteArray InlineCell(const QByteArray& text);
QByteArray Row(const QByteArray& cells);

} // namespace HostileWorkbooks
