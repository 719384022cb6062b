#pragma once
// The references of the workbook benchmarks, on the libraries the host's
// writer and reader wrap:
//   WriteDirect    libxlsxwriter in its constant-memory mode writing the
//                  number-plan header block (flags "Y"/"Y", the thirteen
//                  headers) and 13 text cells per row with the writer's two
//                  formats (header: bold, grey, centred, framed, text;
//                  content: framed, text);
//   ReadEveryCell  minizip's unzip API inflating the sheet part in chunks of
//                  the reader's size, fed to QXmlStreamReader, reading the
//                  text of every cell, nothing else (no bounds, no cells).
#include "systemcommon/VIConfigLayout.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <unzip.h>
#include <xlsxwriter.h>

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
    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    const QByteArray name = QFile::encodeName(path);
    lxw_workbook* book = workbook_new_opt(name.constData(), &options);
    if (!book)
        return false;
    lxw_worksheet* sheet = workbook_add_worksheet(book, nullptr);
    lxw_format* header = workbook_add_format(book);
    format_set_bold(header);
    format_set_bg_color(header, 0xD9D9D9);
    format_set_align(header, LXW_ALIGN_CENTER);
    format_set_border(header, LXW_BORDER_THIN);
    format_set_num_format(header, "@");
    lxw_format* content = workbook_add_format(book);
    format_set_border(content, LXW_BORDER_THIN);
    format_set_num_format(content, "@");
    worksheet_write_string(sheet, 0, 0, "Building", header);
    worksheet_write_string(sheet, 0, 1, "Y", header);
    worksheet_write_string(sheet, 1, 0, "Unit", header);
    worksheet_write_string(sheet, 1, 1, "Y", header);
    const QStringList headers = VIConfigLayout::QuillorHeaderCells();
    for (int c = 0; c < headers.size(); ++c)
        worksheet_write_string(sheet, 2, lxw_col_t(c), headers[c].toUtf8().constData(), header);
    Row row;
    for (int i = 0; i < rows; ++i) {
        rowAt(i, row);
        for (int c = 0; c < kColumns; ++c)
            worksheet_write_string(sheet, lxw_row_t(VIConfigLayout::kFirstEntryRow - 1 + i), lxw_col_t(c),
                                   row[size_t(c)].c_str(), content);
    }
    return workbook_close(book) == LXW_NO_ERROR;
}

inline bool ReadEveryCell(const QString& path, int expectedRows)
{
    constexpr int kChunk = 64 * 1024;
    const QByteArray name = QFile::encodeName(path);
    unzFile zip = unzOpen64(name.constData());
    if (!zip)
        return false;
    if (unzLocateFile(zip, "xl/worksheets/sheet1.xml", 0) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) {
        unzClose(zip);
        return false;
    }
    QXmlStreamReader xml;
    QByteArray chunk(kChunk, Qt::Uninitialized);
    qint64 cells = 0, chars = 0;
    bool inText = false;
    for (;;) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Invalid) {
            if (xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
                break;
            const int n = unzReadCurrentFile(zip, chunk.data(), unsigned(chunk.size()));
            if (n <= 0)
                break;
            xml.addData(QByteArray(chunk.constData(), n));
            continue;
        }
        if (token == QXmlStreamReader::EndDocument)
            break;
        if (token == QXmlStreamReader::StartElement) {
            inText = xml.name() == QLatin1String("t") || xml.name() == QLatin1String("v");
            cells += inText ? 1 : 0;
        } else if (token == QXmlStreamReader::Characters && inText) {
            chars += xml.text().size();
        } else if (token == QXmlStreamReader::EndElement) {
            inText = false;
        }
    }
    const bool whole = xml.tokenType() == QXmlStreamReader::EndDocument;
    unzCloseCurrentFile(zip);
    unzClose(zip);
    return whole && cells >= qint64(expectedRows) * kColumns && chars > 0;
}

} // namespace BenchWorkbook
