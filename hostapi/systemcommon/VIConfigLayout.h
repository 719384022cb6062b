#pragma once
#include <QString>
#include <QStringList>

class CXlntExcelAPI;

// The number-plan workbook layouts the host reads.
//
// Quillor (the export layout): A1 "Building" and B1 the building-level flag,
// A2 "Unit" and B2 the unit-level flag ("Y" or "N"; empty: this system's),
// row 3 the thirteen headers, one entry per row from row 4.
//
// Corvane Brio: row 1 the headers, in any order (extra columns ignored), one
// entry per row after it.
namespace VIConfigLayout {

constexpr int kFlagColumn = 2;
constexpr int kBuildingFlagRow = 1;
constexpr int kUnitFlagRow = 2;
constexpr int kHeaderRow = 3;
constexpr int kFirstEntryRow = 4;
constexpr int kColumns = 13;

// Quillor columns, from 1.
enum QuillorColumn
{
    ColIp = 1,
    ColPort,
    ColName,
    ColType,
    ColSipNumber,
    ColSipStatus,
    ColOnline,
    ColUser,
    ColPassword,
    ColBuilding,
    ColUnit,
    ColStation,
    ColExtension,
};

extern const char* const kBuildingLabel;    // "Building"
extern const char* const kUnitLabel;        // "Unit"
extern const char* const kFlagOn;           // "Y"
extern const char* const kFlagOff;          // "N"
extern const char* const kMarker;           // "* ", before the first nine headers

// The thirteen header texts without the marker.
QStringList QuillorHeaders();
// As the export writes them: the marker before the first nine.
QStringList QuillorHeaderCells();

// Writes rows 1 to 3 in the header style and selects the content style.
// Flags: "Y", "N" or empty.
void WriteQuillorHeader(CXlntExcelAPI& writer, const QString& buildingFlag, const QString& unitFlag);

// Corvane Brio headers.
extern const char* const kBrioName;         // "Device Name"
extern const char* const kBrioIp;           // "IP Address"
extern const char* const kBrioPort;         // "Port"
extern const char* const kBrioType;         // "Device Type"
extern const char* const kBrioSipNumber;    // "SIP Number"
extern const char* const kBrioUser;         // "User Name"
extern const char* const kBrioPassword;     // "Password"
extern const char* const kBrioBuilding;     // "Building"
extern const char* const kBrioUnit;         // "Unit"
constexpr int kBrioDefaultPort = 8000;      // for an empty port cell

} // namespace VIConfigLayout
