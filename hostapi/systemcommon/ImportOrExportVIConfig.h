#pragma once
#include "corvmodel/CorvModelTypes.h"
#include "systemcommon/VIConfigEntryRules.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <vector>

class CXlsxSheetReader;

namespace VIConfig_ImportOrExport {

// The host's number-plan importer: reads a workbook of one of the two
// layouts (see VIConfigLayout.h) into dial entries.
//
// Each parse first empties the entries and the messages. Every row with
// content becomes one entry, in sheet order; a row the host cannot add
// (VIConfigEntryRules) is an entry with importRejected set and one message
// line naming its row. A file that is no workbook of that layout, that
// breaks off while being read, or that holds more than any number plan
// (the workbook reader's bounds, the memory the entries take) or than
// memory allows, gives no entries and one message. Numbers are checked
// against the organization level in force when the parse runs.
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
    // The memory the entries of a file and their row messages may take:
    // each entry's own size, the text its strings keep apart and the text of
    // each message. A plan of 100,001 entries takes about 30 MB; a sheet of a
    // million tiny rejected rows stops here.
    static constexpr qint64 kMaxEntryBytes = qint64(3) << 24;

private:
    bool ParseQuillor(const QString& filePath);
    bool ParseBrio(const QString& filePath);
    void Begin();
    bool AddRow(const ImportRow& row);   // false past kMaxEntryBytes
    bool Keep(qint64 bytes);             // false when the entries would pass kMaxEntryBytes
    void FinishRows(const QString& filePath);
    bool ReadFailed(const QString& filePath, const CXlsxSheetReader& reader, bool opening);
    bool CannotRead(const QString& filePath, const QString& why);
    bool NotLayout(const QString& filePath, const QString& layout, const QString& why);
    bool Broken(const QString& filePath, const QString& why);
    bool TooLarge(const QString& filePath, const QString& why);
    bool EntriesTooLarge(const QString& filePath);
    void Discard();
    void CheckFlags(const QString& buildingFlag, const QString& unitFlag);

    // Not a vector: its growth would hold the old and the new copy at once.
    std::deque<CorvModel::VIDevNumInfo> m_entries;
    QStringList m_messages;
    int m_rowMessages = 0;
    int m_unreportedRows = 0;
    qint64 m_entryBytes = 0;
    int m_level = 0;
};

} // namespace VIConfig_ImportOrExport
