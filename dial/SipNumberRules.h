#pragma once
#include <QString>

namespace VIntercomConfigUI {

// The layout of the SIP numbers the module gives devices: parts joined by
// "#", shaped by the device's kind (ZrSdk::EM_SIPDEV_TYPE) and the
// organization level (0 buildings and units, 1 buildings, 2 the park alone):
//
//   kind                        level 0      level 1     level 2
//   0, 4, 6 door stations       B#U#80NN     B#80NN      80NN
//   1 indoor monitor            B#U#R#E      B#R#E       R#E
//   5 second confirmation       B#U#R#X      B#R#X       R#X
//   2 fence door station        99#09#80NN at every level
//   3 management station        8888881NN at every level
//
// B and U are the names of the building and unit nodes, R the room number as
// the room record holds it, NN two digits (one typed digit gains a leading
// "0"), E the indoor-monitor extension 0 to 99 without a leading zero, X the
// second-confirmation extension 200 to 299 as typed. A stored indoor-monitor
// number may lack its extension.
//
// Pure text rules, no widget and no store: the add/edit device dialog
// composes and parses with them (and looks the names up itself), the
// number-plan export splits with them, the live state corrects kinds with
// them. Levels outside 0 to 2 fit no layout.
class SipNumberRules
{
public:
    // --- kinds -------------------------------------------------------------------
    static bool IsDoorStation(int kind);        // 0, 4, 6: the node's prefix and two digits
    static bool IsRoomDevice(int kind);         // 1, 5: the node's prefix, a room and an extension
    static bool HasFixedPrefix(int kind);       // 2, 3: one prefix at every level and two digits
    static bool TakesStationDigits(int kind);   // door stations and the fixed-prefix kinds

    // --- composition -------------------------------------------------------------
    // "99#09#80" for the fence, "8888881" for the management station, else empty.
    static QString FixedPrefix(int kind);
    // The prefix a chosen organization node gives a kind at a level, from the
    // names of the node's building and unit (those the level has): "B#U#80",
    // "B#80", "80" for door stations; "B#U#", "B#", "" for rooms' devices;
    // the fixed prefix for fence and management stations. Empty for a level
    // or kind without a layout.
    static QString NodePrefix(int kind, int level, const QString& building, const QString& unit);
    // Station digits as stored: one digit gains a leading "0" ("7" -> "07").
    static QString StationDigits(const QString& typed);
    // prefix + StationDigits(typed).
    static QString StationNumber(const QString& prefix, const QString& typed);
    // The indoor-monitor extension as stored: a leading zero goes ("05" -> "5").
    static QString MonitorExtension(const QString& typed);
    // prefix + room, and "#" + extension when both the room and the
    // extension are given (the extension as it is to be stored).
    static QString RoomNumber(const QString& prefix, const QString& room, const QString& extension);

    // What a number is made of. Only the fields of the kind are used (and
    // filled by Parse): building and unit as the level has them, room and
    // extension for kinds 1 and 5, digits for the others.
    struct Fields
    {
        QString building;
        QString unit;
        QString room;
        QString digits;      // NN as typed or stored
        QString extension;   // E or X as typed or stored
    };
    // The whole number from its fields, as the dialog ends up showing it.
    // Empty for a level or kind without a layout.
    static QString Compose(int kind, int level, const Fields& fields);

    // --- parsing -----------------------------------------------------------------
    // A stored number taken apart for editing: its fields and the prefix the
    // dialog goes on composing with.
    struct Parsed
    {
        Fields fields;
        QString prefix;
    };
    // false when the number does not fit its kind and level: a fence number
    // shorter than 8 characters; a management-station number of other than 9;
    // a door station at level 2 shorter than 2 characters, at levels 0 and 1
    // with too few parts, an empty building or unit, or a station part shorter
    // than 4 characters; an indoor monitor longer than 15 characters or with
    // too few parts; a second-confirmation station of other than 5 to 16
    // characters or other than its level's part count; an empty building,
    // unit or room for kinds 1 and 5. Whether the names exist is the caller's
    // to check.
    static bool Parse(const QString& number, int kind, int level, Parsed* parsed);

    // --- splitting ---------------------------------------------------------------
    // Which leading parts a number has, from the organization's levels.
    enum Layout : int
    {
        LayoutBuildingUnit = 0,   // building and unit levels on
        LayoutBuilding = 1,       // building level on, unit level off
        LayoutPark = 2,           // both off
        LayoutNone = 3            // the unit level without the building level: no layout
    };
    static Layout LayoutOfLevel(int level);
    static Layout LayoutOfFlags(bool buildingLevel, bool unitLevel);

    // A number's building, unit, station or room, and extension.
    struct Parts
    {
        QString building;
        QString unit;
        QString station;     // the door station's "80NN", the room, or the whole short number
        QString extension;
    };
    // The number split at "#" (empty parts kept) by its part count: a fence
    // number of 3 parts in any layout; 3 or 4 parts with building and unit; 2
    // or 3 with buildings; 1 or 2 for the park. false (and empty parts) for
    // anything else.
    static bool Split(const QString& number, int kind, Layout layout, Parts* parts);

    // --- the kind a door station reports -----------------------------------------
    // The kind a door station of sub-type `subType` (EM_KDU_SUBTYPE) is:
    // villa 4, apartment 6, second confirmation 5, unit door station 2 when
    // its number holds "99#09" else 0; any other sub-type keeps `storedKind`.
    static int KindForSubType(int subType, const QString& number, int storedKind);

    static constexpr const char* kSeparator = "#";
    static constexpr const char* kFencePrefix = "99#09#80";
    static constexpr const char* kFenceMark = "99#09";
    static constexpr const char* kManagementPrefix = "8888881";
    static constexpr const char* kStationPrefix = "80";
};

} // namespace VIntercomConfigUI
