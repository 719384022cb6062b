#include "systemcommon/VIConfigLayout.h"

#include "systemcommon/CXlntExcelAPI.h"

namespace VIConfigLayout {

const char* const kBuildingLabel = "Building";
const char* const kUnitLabel = "Unit";
const char* const kFlagOn = "Y";
const char* const kFlagOff = "N";
const char* const kMarker = "* ";

const char* const kBrioName = "Device Name";
const char* const kBrioIp = "IP Address";
const char* const kBrioPort = "Port";
const char* const kBrioType = "Device Type";
const char* const kBrioSipNumber = "SIP Number";
const char* const kBrioUser = "User Name";
const char* const kBrioPassword = "Password";
const char* const kBrioBuilding = "Building";
const char* const kBrioUnit = "Unit";

namespace {
constexpr int kMarkedHeaders = 9;
}

QStringList QuillorHeaders()
{
    return {QStringLiteral("IP"),          QStringLiteral("Port"),          QStringLiteral("Name"),
            QStringLiteral("Device Type"), QStringLiteral("SIP Number"),    QStringLiteral("SIP Status"),
            QStringLiteral("Online Status"), QStringLiteral("User"),        QStringLiteral("Project PWD"),
            QStringLiteral("Building No."), QStringLiteral("Unit No."),     QStringLiteral("KDU/KRU No."),
            QStringLiteral("Extention No.")};
}

QStringList QuillorHeaderCells()
{
    QStringList cells = QuillorHeaders();
    for (int i = 0; i < kMarkedHeaders; ++i)
        cells[i].prepend(QLatin1String(kMarker));
    return cells;
}

void WriteQuillorHeader(CXlntExcelAPI& writer, const QString& buildingFlag, const QString& unitFlag)
{
    writer.SetCellHeaderProperty();
    writer.SetCellValue(kBuildingFlagRow, 1, kBuildingLabel);
    writer.SetCellValue(kBuildingFlagRow, kFlagColumn, buildingFlag.toStdString());
    writer.SetCellValue(kUnitFlagRow, 1, kUnitLabel);
    writer.SetCellValue(kUnitFlagRow, kFlagColumn, unitFlag.toStdString());
    const QStringList cells = QuillorHeaderCells();
    for (int c = 0; c < cells.size(); ++c)
        writer.SetCellValue(kHeaderRow, c + 1, cells[c].toStdString());
    writer.SetCellContextProperty();
}

} // namespace VIConfigLayout
