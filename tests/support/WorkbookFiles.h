#pragma once
#include "HostFixture.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Workbooks for the tests: written and read with the host's own writer and
// reader, and with an independent one (openpyxl, through
// tests/scripts/xlsx_tool.py, run with a python3 that has it).
namespace WorkbookFiles {

// A python3 that can import openpyxl (Debian's python3-openpyxl), found once;
// empty when there is none.
QString OpenpyxlPython();

// Runs the tool with these arguments; false, with its error output, when it
// fails or no python has openpyxl.
bool RunTool(const QStringList& args, QByteArray* output = nullptr, QString* error = nullptr);

// openpyxl's view of the first sheet ("cells": ref, value, type, bold, fill,
// border, format; "widths"); an empty object on failure (error filled).
QJsonObject Dump(const QString& path, QString* error = nullptr);

// Writes a plan or a row list as a JSON file and returns its path.
QString WriteJson(const QString& path, const QJsonDocument& doc);

// Runs a tool command whose first argument is a JSON file ("write",
// "rawzip", "append" takes it last: pass it through RunTool), with json
// written to a temporary file and then the given files.
bool RunToolWithJson(const QString& command, const QJsonDocument& json, const QStringList& files,
                     QString* error = nullptr);

// The parts of a smallest workbook whose one sheet, "xl/worksheets/s.xml",
// holds a worksheet element, <sheetData> and then sheetXml as given (so it
// can be cut off or broken): for "rawzip".
QJsonObject MinimalWorkbookParts(const QString& sheetXml);

// The first sheet through the host reader: row number -> cells (trailing
// empty cells trimmed). Empty, with the reader's error, on failure.
QMap<int, QStringList> ReadSheet(const QString& path, QString* error = nullptr);

// A Quillor workbook through the host writer: the header block with these
// flags, then one row per entry from row 4 (cells from column 1).
bool WriteQuillor(const QString& path, const QString& buildingFlag, const QString& unitFlag,
                  const QList<QStringList>& rows);

// Rows from row 1, all in the content style.
bool WriteRows(const QString& path, const QList<QStringList>& rows);

} // namespace WorkbookFiles

// A fresh host (HostFixture) and a temporary folder for a workbook test.
struct WorkbookSite
{
    explicit WorkbookSite(int level = 0) : host(level) {}
    QString Path(const QString& name) const { return dir.filePath(name); }

    HostFixture host;
    QTemporaryDir dir;
};
