#pragma once
#include "SipNumberRules.h"
#include "corvmodel/CorvModelTypes.h"

#include <QCoreApplication>
#include <QString>

#include <array>
#include <functional>
#include <string>

class CXlntExcelAPI;
namespace CorvLogic {
class IDeviceManager;
}

namespace VIntercomConfigUI {

// The number-plan export workbook: rows 1 and 2 the building and unit level
// flags ("Y"/"N"), row 3 the thirteen headers, one entry per row from row 4,
// every cell text. A file holds at most kEntriesPerFile entries; the n-th
// further file lies beside the chosen one, named n + "_" + its name.
//
// Texts are the "Dial Manager" page's (its translation context). The
// device's login (user and password) comes from the host for each row: a
// re-import needs it, so it goes into the workbook and nowhere else.
class NumberPlanExport
{
    Q_DECLARE_TR_FUNCTIONS(VIntercomConfigUI::DialManager)

public:
    static constexpr int kEntriesPerFile = 50000;
    static constexpr int kColumns = 13;
    static constexpr int kFirstEntryRow = 4;
    using Cells = std::array<std::string, kColumns>;

    enum Status
    {
        Written,      // every file saved
        Nothing,      // no entry to export
        OpenFailed,   // `file` could not be opened (files saved before it stay)
        SaveFailed,   // `file` could not be saved (the same)
        Stopped       // the yield asked to stop; the open file is dropped
    };
    struct Result
    {
        Status status = Nothing;
        QString file;    // the first file when written, else the file that failed
        QString reason;  // the writer's own words when a file could not be opened
        int entries = 0; // rows written into saved files
        int files = 0;   // files saved
    };

    // Entry i of the export into `entry`; false when it is gone (no row).
    using EntrySource = std::function<bool(int i, CorvModel::VIDevNumInfo& entry)>;
    // Runs before each row; false stops the export.
    using Yield = std::function<bool()>;

    // The levels the flags and the number parts follow; `devices` (may be
    // null) gives each device's login.
    NumberPlanExport(bool buildingLevel, bool unitLevel, CorvLogic::IDeviceManager* devices);

    // Writes entries 0 to count - 1 from `path` (UTF-8 at the writer) on.
    // A further file is opened only for an entry that needs it.
    Result Write(const QString& path, int count, const EntrySource& entryAt, const Yield& yield);

    // The n-th further file of `first` (n from 1): its last "/"-separated
    // component c becomes n + "_" + c.
    static QString FurtherFile(const QString& first, int n);

    // The thirteen header texts as row 3 holds them ("* " before the first nine).
    static QStringList HeaderCells();
    // The thirteen cells of an entry.
    void RowCells(const CorvModel::VIDevNumInfo& entry, Cells& cells) const;

private:
    bool OpenFile(CXlntExcelAPI& writer, const QString& path) const;

    bool m_buildingLevel;
    bool m_unitLevel;
    SipNumberRules::Layout m_layout;
    CorvLogic::IDeviceManager* m_devices;
    // Translated once per export: kinds 0 to 6 and "Unknown", the states.
    std::array<std::string, 8> m_kindTexts;
    std::string m_registered, m_unregistered, m_online, m_offline;
};

} // namespace VIntercomConfigUI
