#include "WorkbookFiles.h"

#include "systemcommon/CXlntExcelAPI.h"
#include "systemcommon/CXlsxSheetReader.h"
#include "systemcommon/VIConfigLayout.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryFile>

namespace WorkbookFiles {

namespace {

const int kToolTimeoutMs = 60000;

QString ToolPath()
{
    return QStringLiteral(VI_TEST_SCRIPTS_DIR "/xlsx_tool.py");
}

bool HasOpenpyxl(const QString& python)
{
    QProcess p;
    p.start(python, {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
    return p.waitForFinished(kToolTimeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

void TrimTrailing(QStringList& cells)
{
    while (!cells.isEmpty() && cells.last().isEmpty())
        cells.removeLast();
}

bool WriteFrom(CXlntExcelAPI& writer, int firstRow, const QList<QStringList>& rows)
{
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!writer.SetCellValue(firstRow + r, c + 1, rows[r][c].toStdString()))
                return false;
    return writer.Save();
}

} // namespace

QString OpenpyxlPython()
{
    static const QString found = [] {
        const QStringList candidates = {qEnvironmentVariable("VI_PYTHON3"), QStringLiteral("/usr/bin/python3"),
                                        QStringLiteral("python3")};
        for (const QString& c : candidates)
            if (!c.isEmpty() && HasOpenpyxl(c))
                return c;
        return QString();
    }();
    return found;
}

bool RunTool(const QStringList& args, QByteArray* output, QString* error)
{
    const QString python = OpenpyxlPython();
    if (python.isEmpty()) {
        if (error)
            *error = QStringLiteral("no python3 with openpyxl (install python3-openpyxl)");
        return false;
    }
    QProcess p;
    p.start(python, QStringList{ToolPath()} + args);
    const bool ok = p.waitForFinished(kToolTimeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (output)
        *output = p.readAllStandardOutput();
    if (!ok && error)
        *error = QString::fromUtf8(p.readAllStandardError());
    return ok;
}

QJsonObject Dump(const QString& path, QString* error)
{
    QByteArray out;
    if (!RunTool({QStringLiteral("dump"), path}, &out, error))
        return QJsonObject();
    return QJsonDocument::fromJson(out).object();
}

QString WriteJson(const QString& path, const QJsonDocument& doc)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QString();
    f.write(doc.toJson());
    return path;
}

bool RunToolWithJson(const QString& command, const QJsonDocument& json, const QStringList& files, QString* error)
{
    QTemporaryFile plan;
    if (!plan.open()) {
        if (error)
            *error = QStringLiteral("no temporary file");
        return false;
    }
    plan.write(json.toJson());
    plan.flush();
    return RunTool(QStringList{command, plan.fileName()} + files, nullptr, error);
}

QJsonObject MinimalWorkbookParts(const QString& sheetXml)
{
    const QString relNs = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
    const QString docNs = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
    const QString rels = QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" "
                                        "Type=\"%2/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>")
                             .arg(relNs, docNs);
    const QString workbook =
        QStringLiteral("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                       "xmlns:r=\"%1\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")
            .arg(docNs);
    const QString workbookRels = QStringLiteral("<Relationships xmlns=\"%1\"><Relationship Id=\"rId1\" "
                                                "Type=\"%2/worksheet\" Target=\"worksheets/s.xml\"/></Relationships>")
                                     .arg(relNs, docNs);
    const QString sheet =
        QStringLiteral("<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>") +
        sheetXml;
    return QJsonObject{{"_rels/.rels", rels},
                       {"xl/workbook.xml", workbook},
                       {"xl/_rels/workbook.xml.rels", workbookRels},
                       {"xl/worksheets/s.xml", sheet}};
}

QMap<int, QStringList> ReadSheet(const QString& path, QString* error)
{
    QMap<int, QStringList> rows;
    CXlsxSheetReader reader;
    if (!reader.Open(path)) {
        if (error)
            *error = reader.ErrorString();
        return rows;
    }
    int row = 0;
    QStringList cells;
    while (reader.ReadRow(row, cells)) {
        TrimTrailing(cells);
        rows.insert(row, cells);
    }
    if (reader.HasError()) {
        if (error)
            *error = reader.ErrorString();
        rows.clear();
    }
    return rows;
}

bool WriteQuillor(const QString& path, const QString& buildingFlag, const QString& unitFlag,
                  const QList<QStringList>& rows)
{
    CXlntExcelAPI writer;
    if (!writer.OpenExcel(path.toStdString(), true, std::string()))
        return false;
    VIConfigLayout::WriteQuillorHeader(writer, buildingFlag, unitFlag);
    return WriteFrom(writer, VIConfigLayout::kFirstEntryRow, rows);
}

bool WriteRows(const QString& path, const QList<QStringList>& rows)
{
    CXlntExcelAPI writer;
    if (!writer.OpenExcel(path.toStdString(), true, std::string()))
        return false;
    return WriteFrom(writer, 1, rows);
}

} // namespace WorkbookFiles
