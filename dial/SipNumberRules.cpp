#include "SipNumberRules.h"

#include "OrganizationLevel.h"
#include "corvlogic/IDeviceManager.h"
#include "sdk/ZrSdkTypes.h"

#include <QStringList>

namespace VIntercomConfigUI {

namespace {

// Lengths a stored number must keep.
constexpr int kFencePrefixLength = 8;          // "99#09#80"
constexpr int kManagementLength = 9;           // "8888881" + NN
constexpr int kManagementPrefixLength = 7;
constexpr int kDigitsLength = 2;               // NN
constexpr int kStationPartLength = 4;          // "80" + NN
constexpr int kStationPrefixLength = 2;        // the "80" of a station part
constexpr int kMonitorMaxLength = 15;
constexpr int kConfirmMinLength = 5;
constexpr int kConfirmMaxLength = 16;

QStringList PartsOf(const QString& number)
{
    return number.split(QLatin1String(SipNumberRules::kSeparator), Qt::KeepEmptyParts);
}

bool IsLevel(int level)
{
    return level == kLevelUnits || level == kLevelBuildings || level == kLevelPark;
}

// How many leading parts (building, unit) a level puts before the station or room.
int LeadingParts(int level)
{
    switch (level) {
    case kLevelUnits: return 2;
    case kLevelBuildings: return 1;
    default: return 0;
    }
}

// "B#U#", "B#" or "" by the level.
QString NodePart(int level, const QString& building, const QString& unit)
{
    const QString sep = QLatin1String(SipNumberRules::kSeparator);
    switch (level) {
    case kLevelUnits: return building + sep + unit + sep;
    case kLevelBuildings: return building + sep;
    default: return QString();
    }
}

// Building and unit from the leading parts; false when one the level needs is empty.
bool TakeNode(const QStringList& parts, int level, SipNumberRules::Fields& fields)
{
    if (level != kLevelPark)
        fields.building = parts.value(0);
    if (level == kLevelUnits)
        fields.unit = parts.value(1);
    return (level == kLevelPark || !fields.building.isEmpty()) && (level != kLevelUnits || !fields.unit.isEmpty());
}

bool ParseDoorStation(const QString& number, int level, SipNumberRules::Parsed& out)
{
    if (level == kLevelPark) {
        if (number.size() < kStationPrefixLength)
            return false;
        out.prefix = number.left(kStationPrefixLength);
        out.fields.digits = number.mid(kStationPrefixLength, kDigitsLength);
        return true;
    }
    // A prefix without building, unit or "80" would compose numbers such
    // as "##07": such a number is not taken apart at all.
    const QStringList parts = PartsOf(number);
    const int lead = LeadingParts(level);
    if (parts.size() < lead + 1 || !TakeNode(parts, level, out.fields))
        return false;
    const QString station = parts.at(lead);
    if (station.size() < kStationPartLength)
        return false;
    out.prefix = NodePart(level, out.fields.building, out.fields.unit) + station.left(kStationPrefixLength);
    out.fields.digits = station.mid(kStationPrefixLength);
    return true;
}

bool ParseMonitor(const QString& number, int level, SipNumberRules::Parsed& out)
{
    if (number.size() > kMonitorMaxLength)
        return false;
    const QStringList parts = PartsOf(number);
    const int lead = LeadingParts(level);
    if (parts.size() < lead + 1 || !TakeNode(parts, level, out.fields))
        return false;
    out.fields.room = parts.at(lead);
    // At level 2 only a number of exactly two parts carries an extension.
    if (level != kLevelPark || parts.size() == 2)
        out.fields.extension = parts.value(lead + 1);
    out.prefix = NodePart(level, out.fields.building, out.fields.unit);
    return !out.fields.room.isEmpty();
}

bool ParseConfirm(const QString& number, int level, SipNumberRules::Parsed& out)
{
    if (number.size() < kConfirmMinLength || number.size() > kConfirmMaxLength)
        return false;
    const QStringList parts = PartsOf(number);
    const int lead = LeadingParts(level);
    if (parts.size() != lead + 2 || !TakeNode(parts, level, out.fields))
        return false;
    out.fields.room = parts.at(lead);
    out.fields.extension = parts.at(lead + 1);
    out.prefix = NodePart(level, out.fields.building, out.fields.unit);
    return !out.fields.room.isEmpty();
}

} // namespace

bool SipNumberRules::IsDoorStation(int kind)
{
    return kind == ZrSdk::EM_SIPDEV_KDU || kind == ZrSdk::EM_SIPDEV_VILLA || kind == ZrSdk::EM_SIPDEV_APARTMENT;
}

bool SipNumberRules::IsRoomDevice(int kind)
{
    return kind == ZrSdk::EM_SIPDEV_KRU || kind == ZrSdk::EM_SIPDEV_2ND_CONFIRM;
}

bool SipNumberRules::HasFixedPrefix(int kind)
{
    return kind == ZrSdk::EM_SIPDEV_FENCE || kind == ZrSdk::EM_SIPDEV_KMU;
}

bool SipNumberRules::TakesStationDigits(int kind)
{
    return IsDoorStation(kind) || HasFixedPrefix(kind);
}

QString SipNumberRules::FixedPrefix(int kind)
{
    if (kind == ZrSdk::EM_SIPDEV_FENCE)
        return QLatin1String(kFencePrefix);
    if (kind == ZrSdk::EM_SIPDEV_KMU)
        return QLatin1String(kManagementPrefix);
    return QString();
}

QString SipNumberRules::NodePrefix(int kind, int level, const QString& building, const QString& unit)
{
    if (HasFixedPrefix(kind))
        return FixedPrefix(kind);
    if (!IsLevel(level))
        return QString();
    if (IsRoomDevice(kind))
        return NodePart(level, building, unit);
    if (IsDoorStation(kind))
        return NodePart(level, building, unit) + QLatin1String(kStationPrefix);
    return QString();
}

QString SipNumberRules::StationDigits(const QString& typed)
{
    return typed.size() == 1 ? QLatin1Char('0') + typed : typed;
}

QString SipNumberRules::StationNumber(const QString& prefix, const QString& typed)
{
    return prefix + StationDigits(typed);
}

QString SipNumberRules::MonitorExtension(const QString& typed)
{
    if (typed.size() >= 2 && typed.at(0) == QLatin1Char('0'))
        return typed.mid(1, 1);
    return typed;
}

QString SipNumberRules::RoomNumber(const QString& prefix, const QString& room, const QString& extension)
{
    if (room.isEmpty() || extension.isEmpty())
        return prefix + room;
    return prefix + room + QLatin1String(kSeparator) + extension;
}

QString SipNumberRules::Compose(int kind, int level, const Fields& fields)
{
    const QString prefix = NodePrefix(kind, level, fields.building, fields.unit);
    if (prefix.isEmpty() && !(IsRoomDevice(kind) && level == kLevelPark))
        return QString();
    if (kind == ZrSdk::EM_SIPDEV_KRU)
        return RoomNumber(prefix, fields.room, MonitorExtension(fields.extension));
    if (kind == ZrSdk::EM_SIPDEV_2ND_CONFIRM)
        return RoomNumber(prefix, fields.room, fields.extension);
    return StationNumber(prefix, fields.digits);
}

bool SipNumberRules::Parse(const QString& number, int kind, int level, Parsed* parsed)
{
    Parsed out;
    bool fits = false;
    if (kind == ZrSdk::EM_SIPDEV_FENCE) {
        fits = number.size() >= kFencePrefixLength;
        out.prefix = FixedPrefix(kind);
        out.fields.digits = number.mid(kFencePrefixLength, kDigitsLength);
    } else if (kind == ZrSdk::EM_SIPDEV_KMU) {
        fits = number.size() == kManagementLength;
        out.prefix = FixedPrefix(kind);
        out.fields.digits = number.mid(kManagementPrefixLength, kDigitsLength);
    } else if (!IsLevel(level)) {
        fits = false;
    } else if (IsDoorStation(kind)) {
        fits = ParseDoorStation(number, level, out);
    } else if (kind == ZrSdk::EM_SIPDEV_KRU) {
        fits = ParseMonitor(number, level, out);
    } else if (kind == ZrSdk::EM_SIPDEV_2ND_CONFIRM) {
        fits = ParseConfirm(number, level, out);
    }
    if (fits && parsed)
        *parsed = out;
    return fits;
}

SipNumberRules::Layout SipNumberRules::LayoutOfLevel(int level)
{
    switch (level) {
    case kLevelUnits: return LayoutBuildingUnit;
    case kLevelBuildings: return LayoutBuilding;
    case kLevelPark: return LayoutPark;
    default: return LayoutNone;
    }
}

SipNumberRules::Layout SipNumberRules::LayoutOfFlags(bool buildingLevel, bool unitLevel)
{
    if (buildingLevel)
        return unitLevel ? LayoutBuildingUnit : LayoutBuilding;
    return unitLevel ? LayoutNone : LayoutPark;
}

bool SipNumberRules::Split(const QString& number, int kind, Layout layout, Parts* parts)
{
    const QStringList p = PartsOf(number);
    Parts out;
    bool fits = true;
    if (kind == ZrSdk::EM_SIPDEV_FENCE) {
        fits = p.size() == 3;
        if (fits)
            out = Parts{p[0], p[1], p[2], QString()};
    } else if (layout == LayoutBuildingUnit && (p.size() == 3 || p.size() == 4)) {
        out = Parts{p[0], p[1], p[2], p.value(3)};
    } else if (layout == LayoutBuilding && (p.size() == 2 || p.size() == 3)) {
        out = Parts{p[0], QString(), p[1], p.value(2)};
    } else if (layout == LayoutPark && (p.size() == 1 || p.size() == 2)) {
        out = Parts{QString(), QString(), p[0], p.value(1)};
    } else {
        fits = false;
    }
    if (parts)
        *parts = fits ? out : Parts();
    return fits;
}

int SipNumberRules::KindForSubType(int subType, const QString& number, int storedKind)
{
    switch (subType) {
    case EM_KDU_SUBTYPE_VILLA: return ZrSdk::EM_SIPDEV_VILLA;
    case EM_KDU_SUBTYPE_APARTMENT: return ZrSdk::EM_SIPDEV_APARTMENT;
    case EM_KDU_SUBTYPE_2ND_CONFIRM: return ZrSdk::EM_SIPDEV_2ND_CONFIRM;
    case EM_KDU_SUBTYPE_UNIT:
        return number.contains(QLatin1String(kFenceMark)) ? ZrSdk::EM_SIPDEV_FENCE : ZrSdk::EM_SIPDEV_KDU;
    default: return storedKind;
    }
}

} // namespace VIntercomConfigUI
