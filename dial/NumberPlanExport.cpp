#include "NumberPlanExport.h"

#include "DialRowBuilder.h"
#include "StdText.h"
#include "corvlogic/IDeviceManager.h"
#include "sdk/ZrSdkTypes.h"
#include "systemcommon/CXlntExcelAPI.h"

#include <QStringList>

namespace VIntercomConfigUI {

namespace {

enum FlagCell : int
{
    kFlagLabelColumn = 1,
    kFlagColumn = 2,
    kBuildingFlagRow = 1,
    kUnitFlagRow = 2,
    kHeaderRow = 3
};

// The header of row 3; the first kMarkedHeaders carry the marker.
const char* const kHeaders[NumberPlanExport::kColumns] = {
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "IP"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Port"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Name"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Device Type"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "SIP Number"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "SIP Status"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Online Status"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "User"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Project PWD"),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Building No."),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Unit No."),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "KDU/KRU No."),
    QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Extention No.")};
constexpr int kMarkedHeaders = 9;
const char kMarker[] = "* ";

const char* const kFlagOn = "Y";
const char* const kFlagOff = "N";

// Index of a kind's text in the per-export table: kinds 0 to 6, then "Unknown".
constexpr int kUnknownKind = 7;
int KindSlot(int kind)
{
    return kind >= ZrSdk::EM_SIPDEV_KDU && kind <= ZrSdk::EM_SIPDEV_APARTMENT ? kind : kUnknownKind;
}

} // namespace

NumberPlanExport::NumberPlanExport(bool buildingLevel, bool unitLevel, CorvLogic::IDeviceManager* devices)
    : m_buildingLevel(buildingLevel)
    , m_unitLevel(unitLevel)
    , m_layout(SipNumberRules::LayoutOfFlags(buildingLevel, unitLevel))
    , m_devices(devices)
{
    for (int slot = 0; slot < int(m_kindTexts.size()); ++slot)
        m_kindTexts[size_t(slot)] = ToStd(DialRowBuilder::KindText(slot == kUnknownKind ? -1 : slot));
    m_registered = ToStd(DialRowBuilder::SipStatusText(true));
    m_unregistered = ToStd(DialRowBuilder::SipStatusText(false));
    m_online = ToStd(DialRowBuilder::OnlineText(true));
    m_offline = ToStd(DialRowBuilder::OnlineText(false));
}

QString NumberPlanExport::FurtherFile(const QString& first, int n)
{
    const int slash = first.lastIndexOf(QLatin1Char('/'));
    return first.left(slash + 1) + QString::number(n) + QLatin1Char('_') + first.mid(slash + 1);
}

QStringList NumberPlanExport::HeaderCells()
{
    QStringList cells;
    for (int c = 0; c < kColumns; ++c)
        cells << (c < kMarkedHeaders ? QLatin1String(kMarker) : QString()) + tr(kHeaders[c]);
    return cells;
}

void NumberPlanExport::RowCells(const CorvModel::VIDevNumInfo& entry, Cells& cells) const
{
    tagDeviceInfo info;
    const bool known = m_devices && entry.devId >= 0 && m_devices->GetDeviceInfo(entry.devId, info) == 0;
    SipNumberRules::Parts parts;
    SipNumberRules::Split(FromStd(entry.sipNumber), entry.devType, m_layout, &parts);

    cells[0] = entry.ip;
    cells[1] = std::to_string(entry.port);
    cells[2] = entry.name;
    cells[3] = m_kindTexts[size_t(KindSlot(entry.devType))];
    cells[4] = entry.sipNumber;
    cells[5] = entry.sipRegistered ? m_registered : m_unregistered;
    cells[6] = entry.online ? m_online : m_offline;
    cells[7] = known ? info.loginUser : std::string();
    cells[8] = known ? info.loginPassword : std::string();
    cells[9] = ToStd(parts.building);
    cells[10] = ToStd(parts.unit);
    cells[11] = ToStd(parts.station);
    cells[12] = ToStd(parts.extension);
}

bool NumberPlanExport::OpenFile(CXlntExcelAPI& writer, const QString& path) const
{
    if (!writer.OpenExcel(ToStd(path), true, std::string()))
        return false;
    writer.SetCellHeaderProperty();
    writer.SetCellValue(kBuildingFlagRow, kFlagLabelColumn, ToStd(tr("Building")));
    writer.SetCellValue(kBuildingFlagRow, kFlagColumn, m_buildingLevel ? kFlagOn : kFlagOff);
    writer.SetCellValue(kUnitFlagRow, kFlagLabelColumn, ToStd(tr("Unit")));
    writer.SetCellValue(kUnitFlagRow, kFlagColumn, m_unitLevel ? kFlagOn : kFlagOff);
    const QStringList headers = HeaderCells();
    for (int c = 0; c < kColumns; ++c)
        writer.SetCellValue(kHeaderRow, c + 1, ToStd(headers[c]));
    writer.SetCellContextProperty();
    return true;
}

NumberPlanExport::Result NumberPlanExport::Write(const QString& path, int count, const EntrySource& entryAt,
                                                 const Yield& yield)
{
    Result result;
    if (count <= 0)
        return result;
    CXlntExcelAPI writer;
    QString file = path;
    if (!OpenFile(writer, file))
        return Result{OpenFailed, file, FromStd(writer.LastError()), 0, 0};
    int row = kFirstEntryRow;
    int inFile = 0;
    CorvModel::VIDevNumInfo entry;
    Cells cells;
    for (int i = 0; i < count; ++i) {
        if (yield && !yield())
            return Result{Stopped, file, QString(), result.entries, result.files};
        if (!entryAt(i, entry))
            continue;   // gone meanwhile: no row rather than another device's data
        if (inFile == kEntriesPerFile) {
            // The next file only for an entry that needs one: exactly
            // 50,000 * k entries make k files.
            if (!writer.Save())
                return Result{SaveFailed, file, QString(), result.entries, result.files};
            result.entries += inFile;
            ++result.files;
            writer.Reset();
            file = FurtherFile(path, result.files);
            if (!OpenFile(writer, file))
                return Result{OpenFailed, file, FromStd(writer.LastError()), result.entries, result.files};
            row = kFirstEntryRow;
            inFile = 0;
        }
        RowCells(entry, cells);
        for (int c = 0; c < kColumns; ++c)
            writer.SetCellValue(row, c + 1, cells[size_t(c)]);
        ++row;
        ++inFile;
    }
    if (!writer.Save())
        return Result{SaveFailed, file, QString(), result.entries, result.files};
    return Result{Written, path, QString(), result.entries + inFile, result.files + 1};
}

} // namespace VIntercomConfigUI
