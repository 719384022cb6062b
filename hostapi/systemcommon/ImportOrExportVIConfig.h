#pragma once
#include "corvmodel/CorvModelTypes.h"
#include "systemcommon/VIConfigEntryRules.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace VIConfig_ImportOrExport {

// The host's number-plan importer: reads a workbook of one of the two
// layouts (see VIConfigLayout.h) into dial entries.
//
// Each parse first empties the entries and the messages. Every row with
// content becomes one entry, in sheet order; a row the host cannot add
// (VIConfigEntryRules) is an entry with importRejected set and one message
// line naming its row. A file that is no workbook of that layout, or that
// breaks off while being read, gives no entries and a message. Numbers are
// checked against the organization level in force when the parse runs.
class ImportOrExportVIConfig
{
public:
    // Quillor: the export layout. true when the file was read as that
    // layout (some or all rows may be rejected).
    bool InnerImportVIConfig(const QString& filePath);
    // Corvane Brio: headers in row 1, columns found by their header.
    bool InnerImportVIConfigBrio(const QString& filePath);

    // The entries of the last parse (replaces the vector's content).
    void GetVec(std::vector<CorvModel::VIDevNumInfo>& entries) const;

    // The messages joined by "\r\n"; empty when there are none.
    QString GetErrorMsg() const;
    void AddErrorMsg(const QString& line);   // one more line
    void ClearErrorMsg();

    // Rows reported one by one before the rest are only counted.
    static constexpr int kMaxRowMessages = 200;

private:
    void Begin();
    void AddRow(const ImportRow& row);
    void FinishRows(const QString& filePath);
    bool CannotRead(const QString& filePath, const QString& why);
    bool NotLayout(const QString& filePath, const QString& layout, const QString& why);
    bool Broken(const QString& filePath, const QString& why);
    void CheckFlags(const QString& buildingFlag, const QString& unitFlag);

    std::vector<CorvModel::VIDevNumInfo> m_entries;
    QStringList m_messages;
    int m_rowMessages = 0;
    int m_unreportedRows = 0;
    int m_level = 0;
};

} // namespace VIConfig_ImportOrExport
