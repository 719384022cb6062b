#include "systemcommon/ImportOrExportVIConfig.h"

#include "systemcommon/CXlsxSheetReader.h"
#include "systemcommon/QSystem.h"
#include "systemcommon/VIConfigLayout.h"

#include <QArrayData>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>

#include <new>
#include <string>
#include <utility>

namespace VIConfig_ImportOrExport {

namespace {

using namespace VIConfigLayout;

const char* const kLineBreak = "\r\n";

QString Tr(const char* text)
{
    return QCoreApplication::translate("ImportOrExportVIConfig", text);
}

QString Cell(const QStringList& cells, int column)
{
    return column >= 1 && column <= cells.size() ? cells.at(column - 1) : QString();
}

bool IsBlank(const QStringList& cells)
{
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty())
            return false;
    return true;
}

// A header as an operator may have typed it: marker, spaces and case aside.
QString HeaderKey(const QString& text)
{
    QString key = text.trimmed();
    if (key.startsWith(QLatin1Char('*')))
        key = key.mid(1).trimmed();
    return key.toCaseFolded();
}

bool IsFlag(const QString& text)
{
    const QString flag = text.trimmed().toUpper();
    return flag.isEmpty() || flag == QLatin1String(kFlagOn) || flag == QLatin1String(kFlagOff);
}

// Why rows 1 to 3 are not the Quillor header block; empty when they are.
QString QuillorHeaderProblem(const QStringList head[kHeaderRow])
{
    const QStringList& building = head[kBuildingFlagRow - 1];
    const QStringList& unit = head[kUnitFlagRow - 1];
    if (HeaderKey(Cell(building, 1)) != HeaderKey(QLatin1String(kBuildingLabel)) || !IsFlag(Cell(building, kFlagColumn)))
        return Tr("row 1 must hold \"Building\" and Y or N");
    if (HeaderKey(Cell(unit, 1)) != HeaderKey(QLatin1String(kUnitLabel)) || !IsFlag(Cell(unit, kFlagColumn)))
        return Tr("row 2 must hold \"Unit\" and Y or N");
    const QStringList headers = QuillorHeaders();
    for (int c = 0; c < headers.size(); ++c)
        if (HeaderKey(Cell(head[kHeaderRow - 1], c + 1)) != HeaderKey(headers[c]))
            return Tr("row 3 must hold the headers %1").arg(headers.join(QStringLiteral(", ")));
    return QString();
}

// Where a layout keeps each field; 0 for a field it lacks.
struct ColumnMap
{
    int ip = 0, port = 0, name = 0, type = 0, number = 0, user = 0, password = 0;
    int building = 0, unit = 0, station = 0, extension = 0;
    int defaultPort = 0;   // for an empty port cell; 0: none

    static ColumnMap Quillor()
    {
        ColumnMap m;
        m.ip = ColIp;
        m.port = ColPort;
        m.name = ColName;
        m.type = ColType;
        m.number = ColSipNumber;
        m.user = ColUser;
        m.password = ColPassword;
        m.building = ColBuilding;
        m.unit = ColUnit;
        m.station = ColStation;
        m.extension = ColExtension;
        return m;
    }

    // Corvane Brio: by header, any order; the first of twin headers wins.
    static ColumnMap Brio(const QStringList& headers)
    {
        ColumnMap m;
        m.defaultPort = kBrioDefaultPort;
        const std::pair<const char*, int*> wanted[] = {
            {kBrioName, &m.name},         {kBrioIp, &m.ip},           {kBrioPort, &m.port},
            {kBrioType, &m.type},         {kBrioSipNumber, &m.number}, {kBrioUser, &m.user},
            {kBrioPassword, &m.password}, {kBrioBuilding, &m.building}, {kBrioUnit, &m.unit}};
        for (int c = headers.size(); c >= 1; --c)
            for (const auto& w : wanted)
                if (HeaderKey(headers.at(c - 1)) == HeaderKey(QLatin1String(w.first)))
                    *w.second = c;
        return m;
    }

    // The first Corvane Brio header that is required and missing, or empty.
    QString MissingBrioHeader() const
    {
        const std::pair<const char*, int> required[] = {
            {kBrioName, name}, {kBrioIp, ip}, {kBrioType, type}, {kBrioSipNumber, number}};
        for (const auto& r : required)
            if (r.second == 0)
                return QLatin1String(r.first);
        return QString();
    }

    ImportRow Row(int row, const QStringList& cells) const
    {
        ImportRow r;
        r.row = row;
        r.ip = Cell(cells, ip);
        r.port = Cell(cells, port);
        if (defaultPort > 0 && r.port.trimmed().isEmpty())
            r.port = QString::number(defaultPort);
        r.name = Cell(cells, name);
        r.type = Cell(cells, type);
        r.number = Cell(cells, number);
        r.user = Cell(cells, user);
        r.password = Cell(cells, password);
        r.building = Cell(cells, building);
        r.unit = Cell(cells, unit);
        r.station = Cell(cells, station);
        r.extension = Cell(cells, extension);
        return r;
    }
};

QString FlagText(bool on)
{
    return QLatin1String(on ? kFlagOn : kFlagOff);
}

// What a string keeps apart from itself: nothing while its text fits inside.
qint64 HeapBytes(const std::string& text)
{
    static const size_t inlineCapacity = std::string().capacity();
    return text.capacity() > inlineCapacity ? qint64(text.capacity()) + 1 : 0;
}

// The memory an entry takes: its own size and its strings' text.
qint64 EntryBytes(const CorvModel::VIDevNumInfo& e)
{
    const std::string* const texts[] = {&e.sipNumber, &e.ip,          &e.name,          &e.sipPassword,
                                        &e.loginUser, &e.loginPassword, &e.buildingName, &e.unitName};
    qint64 bytes = qint64(sizeof(e));
    for (const std::string* text : texts)
        bytes += HeapBytes(*text);
    return bytes;
}

// The memory a message line takes in the list.
qint64 MessageBytes(const QString& line)
{
    return qint64(sizeof(QString) + sizeof(QArrayData)) + qint64(line.capacity() + 1) * qint64(sizeof(QChar));
}

} // namespace

bool ImportOrExportVIConfig::InnerImportVIConfig(const QString& filePath)
{
    Begin();
    try {
        return ParseQuillor(filePath);
    } catch (const std::bad_alloc&) {
        return TooLarge(filePath, Tr("not enough memory to read it"));
    }
}

bool ImportOrExportVIConfig::InnerImportVIConfigBrio(const QString& filePath)
{
    Begin();
    try {
        return ParseBrio(filePath);
    } catch (const std::bad_alloc&) {
        return TooLarge(filePath, Tr("not enough memory to read it"));
    }
}

bool ImportOrExportVIConfig::ParseQuillor(const QString& filePath)
{
    CXlsxSheetReader reader;
    if (!reader.Open(filePath))
        return ReadFailed(filePath, reader, true);
    QStringList head[kHeaderRow];
    int row = 0;
    QStringList cells;
    bool entryPending = false;
    while (reader.ReadRow(row, cells)) {
        if (row >= kFirstEntryRow) {
            entryPending = true;
            break;
        }
        head[row - 1] = cells;
    }
    if (reader.HasError())
        return ReadFailed(filePath, reader, false);
    const QString problem = QuillorHeaderProblem(head);
    if (!problem.isEmpty())
        return NotLayout(filePath, QStringLiteral("Quillor"), problem);
    CheckFlags(Cell(head[kBuildingFlagRow - 1], kFlagColumn), Cell(head[kUnitFlagRow - 1], kFlagColumn));
    const ColumnMap columns = ColumnMap::Quillor();
    if (entryPending) {
        do {
            if (!IsBlank(cells) && !AddRow(columns.Row(row, cells)))
                return EntriesTooLarge(filePath);
        } while (reader.ReadRow(row, cells));
    }
    if (reader.HasError())
        return ReadFailed(filePath, reader, false);
    FinishRows(filePath);
    return true;
}

bool ImportOrExportVIConfig::ParseBrio(const QString& filePath)
{
    CXlsxSheetReader reader;
    if (!reader.Open(filePath))
        return ReadFailed(filePath, reader, true);
    int row = 0;
    QStringList cells;
    if (!reader.ReadRow(row, cells)) {
        if (reader.HasError())
            return ReadFailed(filePath, reader, false);
        return NotLayout(filePath, QStringLiteral("Corvane Brio"), Tr("it has no header row"));
    }
    const ColumnMap columns = ColumnMap::Brio(cells);
    const QString missing = columns.MissingBrioHeader();
    if (!missing.isEmpty())
        return NotLayout(filePath, QStringLiteral("Corvane Brio"), Tr("it has no column \"%1\"").arg(missing));
    while (reader.ReadRow(row, cells))
        if (!IsBlank(cells) && !AddRow(columns.Row(row, cells)))
            return EntriesTooLarge(filePath);
    if (reader.HasError())
        return ReadFailed(filePath, reader, false);
    FinishRows(filePath);
    return true;
}

void ImportOrExportVIConfig::GetVec(std::vector<CorvModel::VIDevNumInfo>& entries) const
{
    entries.assign(m_entries.begin(), m_entries.end());
}

QString ImportOrExportVIConfig::GetErrorMsg() const
{
    return m_messages.join(QLatin1String(kLineBreak));
}

void ImportOrExportVIConfig::AddErrorMsg(const QString& line)
{
    m_messages.append(line);
}

void ImportOrExportVIConfig::ClearErrorMsg()
{
    m_messages.clear();
}

void ImportOrExportVIConfig::Begin()
{
    m_entries.clear();
    m_messages.clear();
    m_rowMessages = 0;
    m_unreportedRows = 0;
    m_entryBytes = 0;
    m_level = CorvModel::CurrentOrganizationLevel();
}

bool ImportOrExportVIConfig::AddRow(const ImportRow& row)
{
    CorvModel::VIDevNumInfo entry;
    QString reason;
    entry.importRejected = !EntryFromRow(row, m_level, entry, reason);
    if (!Keep(EntryBytes(entry)))
        return false;
    m_entries.push_back(std::move(entry));
    if (!m_entries.back().importRejected)
        return true;
    if (m_rowMessages >= kMaxRowMessages) {
        ++m_unreportedRows;
        return true;
    }
    const QString line = Tr("Row %1: %2.").arg(row.row).arg(reason);
    if (!Keep(MessageBytes(line)))
        return false;
    ++m_rowMessages;
    m_messages.append(line);
    return true;
}

bool ImportOrExportVIConfig::Keep(qint64 bytes)
{
    m_entryBytes += bytes;
    return m_entryBytes <= kMaxEntryBytes;
}

void ImportOrExportVIConfig::FinishRows(const QString& filePath)
{
    if (m_unreportedRows > 0)
        m_messages.append(Tr("%1 more rows were refused.").arg(m_unreportedRows));
    if (m_entries.empty())
        m_messages.append(Tr("The file \"%1\" holds no entries.").arg(QFileInfo(filePath).fileName()));
}

bool ImportOrExportVIConfig::ReadFailed(const QString& filePath, const CXlsxSheetReader& reader, bool opening)
{
    if (reader.IsTooLarge())
        return TooLarge(filePath, reader.ErrorString());
    if (opening)
        return CannotRead(filePath, reader.ErrorString());
    return Broken(filePath, reader.ErrorString());
}

bool ImportOrExportVIConfig::CannotRead(const QString& filePath, const QString& why)
{
    m_messages.append(Tr("The file \"%1\" cannot be read as a workbook: %2.").arg(QFileInfo(filePath).fileName(), why));
    return false;
}

bool ImportOrExportVIConfig::NotLayout(const QString& filePath, const QString& layout, const QString& why)
{
    m_messages.append(
        Tr("The file \"%1\" is not a %2 number plan: %3.").arg(QFileInfo(filePath).fileName(), layout, why));
    return false;
}

// Nothing of a file that breaks off is imported.
bool ImportOrExportVIConfig::Broken(const QString& filePath, const QString& why)
{
    Discard();
    m_messages.append(
        Tr("The file \"%1\" is damaged (%2); nothing was imported.").arg(QFileInfo(filePath).fileName(), why));
    return false;
}

// Nor anything of a file that holds more than any number plan, or more
// than memory allows.
bool ImportOrExportVIConfig::TooLarge(const QString& filePath, const QString& why)
{
    Discard();
    m_messages.append(Tr("The file \"%1\" is too large or damaged (%2); nothing was imported.")
                          .arg(QFileInfo(filePath).fileName(), why));
    return false;
}

bool ImportOrExportVIConfig::EntriesTooLarge(const QString& filePath)
{
    return TooLarge(filePath, Tr("its entries take more than %1 bytes").arg(kMaxEntryBytes));
}

void ImportOrExportVIConfig::Discard()
{
    std::deque<CorvModel::VIDevNumInfo>().swap(m_entries);
    m_messages.clear();
}

void ImportOrExportVIConfig::CheckFlags(const QString& buildingFlag, const QString& unitFlag)
{
    const QSystem* system = QSystem::GetInstance();
    const QString building = buildingFlag.trimmed().toUpper();
    const QString unit = unitFlag.trimmed().toUpper();
    const QString hostBuilding = FlagText(system->buildingEnable != 0);
    const QString hostUnit = FlagText(system->unitEnable != 0);
    if ((building.isEmpty() || building == hostBuilding) && (unit.isEmpty() || unit == hostUnit))
        return;
    m_messages.append(Tr("The number plan was made with building level %1 and unit level %2, this system has %3 "
                         "and %4: numbers are checked against this system's levels.")
                          .arg(building.isEmpty() ? hostBuilding : building, unit.isEmpty() ? hostUnit : unit,
                               hostBuilding, hostUnit));
}

} // namespace VIConfig_ImportOrExport
