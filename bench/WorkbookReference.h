#pragma once
// The references of the workbook benchmarks, on the libraries the host's
// writer and reader wrap:
//   WriteDirect    libxlsxwriter in its constant-memory mode writing the
//                  number-plan header block (flags "Y"/"Y", the thirteen
//                  headers) and 13 text cells per row with the writer's two
//                  formats (header: bold, grey, centred, framed, text;
//                  content: framed, text);
//   ReadEveryCell  QuaZip opening the sheet part and QXmlStreamReader
//                  reading the text of every cell, nothing else.
#include "systemcommon/VIConfigLayout.h"
#include "systemcommon/XlsxWriterLibrary.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <quazip.h>
#include <quazipfile.h>

#include <array>
#include <functional>
#include <string>

namespace BenchWorkbook {

constexpr int kColumns = 13;
using Row = std::array<std::string, kColumns>;
// Fills row i's cells (entry i of the plan).
using RowSource = std::function<void(int i, Row& row)>;

inline bool WriteDirect(const QString& path, int rows, const RowSource& rowAt)
{
    const XlsxWriterLibrary* x = XlsxWriterLibrary::Get();
    if (!x)
        return false;
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* book = x->workbookNewOpt(name.constData(), &options);
    lxw_worksheet* sheet = x->workbookAddWorksheet(book, nullptr);
    lxw_format* header = x->workbookAddFormat(book);
    x->formatSetBold(header);
    x->formatSetBgColor(header, 0xD9D9D9);
    x->formatSetAlign(header, LXW_ALIGN_CENTER);
    x->formatSetBorder(header, LXW_BORDER_THIN);
    x->formatSetNumFormat(header, "@");
    lxw_format* content = x->workbookAddFormat(book);
    x->formatSetBorder(content, LXW_BORDER_THIN);
    x->formatSetNumFormat(content, "@");
    x->worksheetWriteString(sheet, 0, 0, "Building", header);
    x->worksheetWriteString(sheet, 0, 1, "Y", header);
    x->worksheetWriteString(sheet, 1, 0, "Unit", header);
    x->worksheetWriteString(sheet, 1, 1, "Y", header);
    const QStringList headers = VIConfigLayout::QuillorHeaderCells();
    for (int c = 0; c < headers.size(); ++c)
        x->worksheetWriteString(sheet, 2, lxw_col_t(c), headers[c].toUtf8().constData(), header);
    Row row;
    for (int i = 0; i < rows; ++i) {
        rowAt(i, row);
        for (int c = 0; c < kColumns; ++c)
            x->worksheetWriteString(sheet, lxw_row_t(VIConfigLayout::kFirstEntryRow - 1 + i), lxw_col_t(c),
                                    row[size_t(c)].c_str(), content);
    }
    return x->workbookClose(book) == LXW_NO_ERROR;
}

inline bool ReadEveryCell(const QString& path, int expectedRows)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip) || !zip.setCurrentFile("xl/worksheets/sheet1.xml"))
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader xml(&file);
    qint64 cells = 0, chars = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("t") || xml.name() == QLatin1String("v")) {
            chars += xml.readElementText().size();
            ++cells;
        }
    }
    return !xml.hasError() && cells >= qint64(expectedRows) * kColumns && chars > 0;
}

} // namespace BenchWorkbook
