#include "systemcommon/VIConfigEntryRules.h"

#include "corvlogic/IDeviceManager.h"
#include "corvlogic/SipKindDevice.h"
#include "sdk/ZrSdkTypes.h"
#include "systemcommon/QCommon.h"

#include <QCoreApplication>

namespace VIConfig_ImportOrExport {

namespace {

constexpr int kMaxPort = 65535;
constexpr int kMaxBuilding = 98;
constexpr int kMaxUnit = 80;
constexpr int kMaxMonitorNumber = 15;
constexpr int kMinConfirmNumber = 5;
constexpr int kMaxConfirmNumber = 16;
constexpr int kPartColumns = 4;
const char* const kFenceBuilding = "99";
const char* const kFenceUnit = "09";
const char* const kManagementPrefix = "8888881";
constexpr int kManagementDigits = 9;
const char* const kStationPrefix = "80";

QString Tr(const char* text)
{
    return QCoreApplication::translate("ImportOrExportVIConfig", text);
}

bool AllDigits(const QString& text)
{
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// Decimal digits without a leading zero (a lone "0" only when zero is allowed).
bool IsDecimal(const QString& text, int maxDigits, bool zeroAllowed)
{
    if (text.isEmpty() || text.size() > maxDigits || !AllDigits(text))
        return false;
    if (text.at(0) == QLatin1Char('0'))
        return zeroAllowed && text.size() == 1;
    return true;
}

bool IsDecimalName(const QString& text, int max)
{
    return IsDecimal(text, 2, false) && text.toInt() <= max;
}

bool IsStation(const QString& text)
{
    return text.size() == 4 && text.startsWith(QLatin1String(kStationPrefix)) && AllDigits(text);
}

bool IsRoom(const QString& text)
{
    if (text.isEmpty() || text.size() > 6)
        return false;
    for (const QChar c : text)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && !(c >= QLatin1Char('A') && c <= QLatin1Char('Z')))
            return false;
    return true;
}

bool IsExtension(const QString& text)
{
    return IsDecimal(text, 2, true);
}

bool IsConfirmExtension(const QString& text)
{
    return text.size() == 3 && text.at(0) == QLatin1Char('2') && AllDigits(text);
}

bool IsPort(const QString& text)
{
    return IsDecimal(text, 5, false) && text.toInt() <= kMaxPort;
}

bool IsIpv4(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return false;
    for (const QString& p : parts)
        if (!IsDecimal(p, 3, true) || p.toInt() > 255)
            return false;
    return true;
}

bool IsDoorStation(int kind)
{
    return kind == ZrSdk::EM_SIPDEV_KDU || kind == ZrSdk::EM_SIPDEV_VILLA || kind == ZrSdk::EM_SIPDEV_APARTMENT;
}

// Building and unit parts that lead a number at this level.
int LeadingParts(int level)
{
    return level == 0 ? 2 : level == 1 ? 1 : 0;
}

bool LeadFits(const QStringList& parts, int level)
{
    const int lead = LeadingParts(level);
    if (lead >= 1 && !IsDecimalName(parts[0], kMaxBuilding))
        return false;
    return lead < 2 || IsDecimalName(parts[1], kMaxUnit);
}

bool RoomNumberFits(int kind, int level, const QStringList& parts, const QString& number)
{
    const int lead = LeadingParts(level);
    if (kind == ZrSdk::EM_SIPDEV_KRU) {
        if (number.size() > kMaxMonitorNumber || (parts.size() != lead + 1 && parts.size() != lead + 2))
            return false;
        return IsRoom(parts[lead]) && (parts.size() == lead + 1 || IsExtension(parts[lead + 1]));
    }
    if (number.size() < kMinConfirmNumber || number.size() > kMaxConfirmNumber || parts.size() != lead + 2)
        return false;
    return IsRoom(parts[lead]) && IsConfirmExtension(parts[lead + 1]);
}

bool TakesFenceBuilding(int kind, int level, const QStringList& parts)
{
    return kind != ZrSdk::EM_SIPDEV_FENCE && kind != ZrSdk::EM_SIPDEV_KMU && LeadingParts(level) > 0 &&
           parts.first() == QLatin1String(kFenceBuilding);
}

void NamesFromNumber(int kind, int level, const QStringList& parts, CorvModel::VIDevNumInfo& entry)
{
    entry.buildingName.clear();
    entry.unitName.clear();
    if (kind == ZrSdk::EM_SIPDEV_FENCE) {
        entry.buildingName = kFenceBuilding;
        entry.unitName = kFenceUnit;
        return;
    }
    if (kind == ZrSdk::EM_SIPDEV_KMU)
        return;
    if (LeadingParts(level) >= 1)
        entry.buildingName = parts[0].toStdString();
    if (LeadingParts(level) >= 2)
        entry.unitName = parts[1].toStdString();
}

bool PartColumnsAgree(const ImportRow& row, int kind, int level)
{
    const QStringList expected = NumberColumns(kind, level, row.number.trimmed());
    const QString given[kPartColumns] = {row.building.trimmed(), row.unit.trimmed(), row.station.trimmed(),
                                         row.extension.trimmed()};
    for (int i = 0; i < kPartColumns; ++i)
        if (!given[i].isEmpty() && given[i] != expected[i])
            return false;
    return true;
}

bool Refuse(QString& reason, const QString& why)
{
    reason = why;
    return false;
}

} // namespace

int KindForText(const QString& text)
{
    static const char* const kTexts[] = {"KDU", "KRU", "FENCE", "KMU", "VILLA", "2nd Confirm", "Apartment KDU"};
    const QString wanted = text.trimmed();
    for (int kind = 0; kind < int(sizeof(kTexts) / sizeof(kTexts[0])); ++kind)
        if (wanted.compare(QLatin1String(kTexts[kind]), Qt::CaseInsensitive) == 0)
            return kind;
    return -1;
}

bool NumberFitsLayout(int kind, int level, const QString& number)
{
    const QStringList parts = QCommon::Stringsplit(number, QStringLiteral("#"));
    if (kind == ZrSdk::EM_SIPDEV_FENCE)
        return parts.size() == 3 && parts[0] == QLatin1String(kFenceBuilding) &&
               parts[1] == QLatin1String(kFenceUnit) && IsStation(parts[2]);
    if (kind == ZrSdk::EM_SIPDEV_KMU)
        return number.size() == kManagementDigits && number.startsWith(QLatin1String(kManagementPrefix)) &&
               AllDigits(number);
    const int lead = LeadingParts(level);
    if (parts.size() <= lead || !LeadFits(parts, level))
        return false;
    if (IsDoorStation(kind))
        return parts.size() == lead + 1 && IsStation(parts[lead]);
    if (kind == ZrSdk::EM_SIPDEV_KRU || kind == ZrSdk::EM_SIPDEV_2ND_CONFIRM)
        return RoomNumberFits(kind, level, parts, number);
    return false;
}

QStringList NumberColumns(int kind, int level, const QString& number)
{
    const QStringList p = QCommon::Stringsplit(number, QStringLiteral("#"));
    const QString none;
    if (kind == ZrSdk::EM_SIPDEV_FENCE)
        return p.size() == 3 ? QStringList{p[0], p[1], p[2], none} : QStringList{none, none, none, none};
    if (level == 0 && p.size() == 3)
        return {p[0], p[1], p[2], none};
    if (level == 0 && p.size() == 4)
        return {p[0], p[1], p[2], p[3]};
    if (level == 1 && p.size() == 2)
        return {p[0], none, p[1], none};
    if (level == 1 && p.size() == 3)
        return {p[0], none, p[1], p[2]};
    if (level == 2 && p.size() == 1)
        return {none, none, p[0], none};
    if (level == 2 && p.size() == 2)
        return {none, none, p[0], p[1]};
    return {none, none, none, none};
}

bool EntryFromRow(const ImportRow& row, int level, CorvModel::VIDevNumInfo& entry, QString& reason)
{
    entry = CorvModel::VIDevNumInfo();
    entry.ip = row.ip.trimmed().toStdString();
    entry.name = row.name.trimmed().toStdString();
    entry.sipNumber = row.number.trimmed().toStdString();
    entry.loginUser = row.user.trimmed().toStdString();
    entry.loginPassword = row.password.toStdString();
    entry.devType = ZrSdk::EM_SIPDEV_NONE;
    const QString ip = row.ip.trimmed();
    if (!IsIpv4(ip))
        return Refuse(reason, Tr("the IP address \"%1\" is not valid").arg(ip));
    const QString port = row.port.trimmed();
    if (!IsPort(port))
        return Refuse(reason, Tr("the port \"%1\" is not valid").arg(port));
    entry.port = port.toInt();
    if (entry.name.empty())
        return Refuse(reason, Tr("the name is empty"));
    const int kind = KindForText(row.type);
    if (kind < 0)
        return Refuse(reason, Tr("the device type \"%1\" is not known").arg(row.type.trimmed()));
    entry.devType = kind;
    const QString number = row.number.trimmed();
    const QStringList parts = QCommon::Stringsplit(number, QStringLiteral("#"));
    if (TakesFenceBuilding(kind, level, parts))
        return Refuse(reason, Tr("the SIP number \"%1\" names building 99, which is kept for fence stations").arg(number));
    if (!NumberFitsLayout(kind, level, number))
        return Refuse(reason, Tr("the SIP number \"%1\" does not fit a %2 at this organization level")
                                  .arg(number, row.type.trimmed()));
    if (!PartColumnsAgree(row, kind, level))
        return Refuse(reason, Tr("the SIP number \"%1\" does not match its building, unit, room or extension columns")
                                  .arg(number));
    NamesFromNumber(kind, level, parts, entry);
    CorvLogic::HostDeviceForSipKind(kind, entry.addFlag1, entry.addFlag2);
    entry.typeFixEnable = entry.addFlag1 == EM_DEVICE_TYPE_KDU ? 1 : 0;
    return true;
}

} // namespace VIConfig_ImportOrExport
