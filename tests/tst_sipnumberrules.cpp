// The SIP number layout as tables: composition for every kind at every
// organization level, parsing a stored number back, the split into building,
// unit, station or room and extension, and the kind a door station reports.
#include "SipNumberRules.h"

#include "corvlogic/IDeviceManager.h"
#include "sdk/ZrSdkTypes.h"

#include <QTest>

using namespace VIntercomConfigUI;
using Rules = SipNumberRules;

namespace {

// Short names that keep the table rows readable. The rows still wrap them in int(), because Qt
// Test requires the streamed type to match the column type exactly and an enum is a different type
// from int.
enum Kind : int
{
    KDU = ZrSdk::EM_SIPDEV_KDU,
    KRU = ZrSdk::EM_SIPDEV_KRU,
    FENCE = ZrSdk::EM_SIPDEV_FENCE,
    KMU = ZrSdk::EM_SIPDEV_KMU,
    VILLA = ZrSdk::EM_SIPDEV_VILLA,
    CONFIRM = ZrSdk::EM_SIPDEV_2ND_CONFIRM,
    APARTMENT = ZrSdk::EM_SIPDEV_APARTMENT,
    NONE = ZrSdk::EM_SIPDEV_NONE
};

} // namespace

// Qt Test runs each _data function first and then calls the test of the same name once per row. No
// state passes between rows, so a row can be added or removed without touching the others.
class TestSipNumberRules : public QObject
{
    Q_OBJECT

private slots:
    void compose_data();
    void compose();
    void parse_data();
    void parse();
    void split_data();
    void split();
    void layoutOfFlags_data();
    void layoutOfFlags();
    void kindForSubType_data();
    void kindForSubType();
};

// --- composition ------------------------------------------------------------------

void TestSipNumberRules::compose_data()
{
    // Levels select which organization parts lead the number: 0 has building and unit, 1 the
    // building only, 2 neither. Each row gives the typed fields, the prefix that the node
    // contributes and the finished number.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("building");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("digits");      // as typed
    QTest::addColumn<QString>("extension");   // as typed
    QTest::addColumn<QString>("prefix");      // what the node gives
    QTest::addColumn<QString>("number");

    // The prefix is 3#2# plus the station's 80, and the digit 7 is padded to 07, giving 3#2#8007.
    QTest::newRow("KDU 0, one digit gains its 0") << int(KDU) << 0 << "3" << "2" << "" << "7" << "" << "3#2#80" << "3#2#8007";
    QTest::newRow("KDU 1") << int(KDU) << 1 << "5" << "" << "" << "12" << "" << "5#80" << "5#8012";
    QTest::newRow("KDU 2") << int(KDU) << 2 << "" << "" << "" << "03" << "" << "80" << "8003";
    QTest::newRow("villa 0") << int(VILLA) << 0 << "1" << "2" << "" << "1" << "" << "1#2#80" << "1#2#8001";
    QTest::newRow("villa 2") << int(VILLA) << 2 << "" << "" << "" << "9" << "" << "80" << "8009";
    QTest::newRow("apartment 1") << int(APARTMENT) << 1 << "98" << "" << "" << "45" << "" << "98#80" << "98#8045";
    // Without digits nothing is padded, so the number stops at the prefix and does not become
    // 3#2#8000.
    QTest::newRow("door, no digits yet") << int(KDU) << 0 << "3" << "2" << "" << "" << "" << "3#2#80" << "3#2#80";
    // Dropping leading zeros from an extension must still leave a plain 0 standing.
    QTest::newRow("KRU 0") << int(KRU) << 0 << "3" << "2" << "101" << "" << "0" << "3#2#" << "3#2#101#0";
    // The extension is treated as a value, so 05 becomes 5. The room in the next row is treated as
    // text and keeps its zero: 0101 stays 0101.
    QTest::newRow("KRU 1, 05 is 5") << int(KRU) << 1 << "5" << "" << "1201" << "" << "05" << "5#" << "5#1201#5";
    QTest::newRow("KRU 1, room 0101") << int(KRU) << 1 << "5" << "" << "0101" << "" << "05" << "5#" << "5#0101#5";
    QTest::newRow("KRU 2") << int(KRU) << 2 << "" << "" << "12" << "" << "99" << "" << "12#99";
    // A missing extension takes its separator with it: 1#2#301, with no trailing #.
    QTest::newRow("KRU without extension") << int(KRU) << 0 << "1" << "2" << "301" << "" << "" << "1#2#" << "1#2#301";
    // These follow the room layout of a KRU at each level, but with three-digit extensions.
    QTest::newRow("2nd confirm 0") << int(CONFIRM) << 0 << "1" << "2" << "101" << "" << "200" << "1#2#" << "1#2#101#200";
    QTest::newRow("2nd confirm 1") << int(CONFIRM) << 1 << "7" << "" << "0302" << "" << "299" << "7#" << "7#0302#299";
    QTest::newRow("2nd confirm 2") << int(CONFIRM) << 2 << "" << "" << "12" << "" << "250" << "" << "12#250";
    // A fence has the fixed prefix 99#09#80 at all three levels, so the organization node does not
    // influence its number.
    QTest::newRow("fence 0") << int(FENCE) << 0 << "" << "" << "" << "3" << "" << "99#09#80" << "99#09#8003";
    QTest::newRow("fence 1") << int(FENCE) << 1 << "" << "" << "" << "3" << "" << "99#09#80" << "99#09#8003";
    QTest::newRow("fence 2") << int(FENCE) << 2 << "" << "" << "" << "42" << "" << "99#09#80" << "99#09#8042";
    // Also independent of the level: seven fixed characters plus two digits make nine, as in
    // 8888881 and 12. The next row shows the same padding as for door stations, 5 becoming 05.
    QTest::newRow("KMU 0") << int(KMU) << 0 << "" << "" << "" << "12" << "" << "8888881" << "888888112";
    QTest::newRow("KMU 1, one digit") << int(KMU) << 1 << "" << "" << "" << "5" << "" << "8888881" << "888888105";
    QTest::newRow("KMU 2") << int(KMU) << 2 << "" << "" << "" << "99" << "" << "8888881" << "888888199";
    // A kind or level outside the layout yields neither prefix nor number, even when the fields
    // are filled in.
    QTest::newRow("no kind") << int(NONE) << 0 << "1" << "2" << "101" << "1" << "1" << "" << "";
    QTest::newRow("no level") << int(KDU) << 3 << "1" << "2" << "" << "1" << "" << "" << "";
}

void TestSipNumberRules::compose()
{
    QFETCH(int, kind);
    QFETCH(int, level);
    QFETCH(QString, building);
    QFETCH(QString, unit);
    QFETCH(QString, room);
    QFETCH(QString, digits);
    QFETCH(QString, extension);
    QFETCH(QString, prefix);
    QFETCH(QString, number);

    // The initializer is positional and all five members are strings, so a swapped pair would
    // compile and only show up as wrong numbers.
    const Rules::Fields fields{building, unit, room, digits, extension};
    // The prefix needs only building and unit, so it can be computed before room, digits or
    // extension are known.
    QCOMPARE(Rules::NodePrefix(kind, level, building, unit), prefix);
    QCOMPARE(Rules::Compose(kind, level, fields), number);
    // Save refuses a station without its digits: such a number is never stored.
    if (number.isEmpty() || (Rules::TakesStationDigits(kind) && digits.isEmpty()))
        return;

    // Stored that way, the number parses back to the same prefix and fields.
    Rules::Parsed parsed;
    // Stations without digits were left out above because Parse refuses them at some levels, such
    // as 1#2#80 for a KDU at level 0.
    QVERIFY(Rules::Parse(number, kind, level, &parsed));
    QCOMPARE(parsed.prefix, prefix);
    // Recomposes instead of comparing with the typed fields, since these may have been normalized:
    // a typed extension 05 comes back as 5, yet both give 5#1201#5.
    QCOMPARE(Rules::Compose(kind, level, parsed.fields), number);
}

// --- parsing ----------------------------------------------------------------------

void TestSipNumberRules::parse_data()
{
    // Rows that do not fit leave the remaining columns blank; they are never compared, because the
    // test returns early for them. Whether a number fits depends on kind and level together, so
    // the same text can pass in one row and fail in another.
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("prefix");
    QTest::addColumn<QString>("building");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("digits");
    QTest::addColumn<QString>("extension");

    // The last part is divided after two characters: 8015 gives 80 to the prefix and 15 to the
    // digits.
    QTest::newRow("KDU 0") << "1#2#8015" << int(KDU) << 0 << true << "1#2#80" << "1" << "2" << "" << "15" << "";
    // The two station characters are taken over as found, so 90 is kept in the prefix and not
    // replaced by 80.
    QTest::newRow("KDU 0, other station prefix") << "1#2#9001" << int(KDU) << 0 << true << "1#2#90" << "1" << "2" << ""
                                                 << "01" << "";
    // Parts after the station are ignored for a door station, so the result equals that of
    // 1#2#8015.
    QTest::newRow("KDU 0, extra part") << "1#2#8015#1" << int(KDU) << 0 << true << "1#2#80" << "1" << "2" << "" << "15"
                                       << "";
    QTest::newRow("villa 1") << "5#8001" << int(VILLA) << 1 << true << "5#80" << "5" << "" << "" << "01" << "";
    QTest::newRow("apartment 2") << "8003" << int(APARTMENT) << 2 << true << "80" << "" << "" << "" << "03" << "";
    // At level 2 the two prefix characters alone are enough and the digits come back empty; one
    // character is too few. Level 0 is stricter: 1#2#80 is refused further down.
    QTest::newRow("KDU 2, prefix only") << "80" << int(KDU) << 2 << true << "80" << "" << "" << "" << "" << "";
    QTest::newRow("KDU 2, one character") << "8" << int(KDU) << 2 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KDU 0, two parts") << "1#8001" << int(KDU) << 0 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KDU 0, one part") << "8007" << int(KDU) << 0 << false << "" << "" << "" << "" << "" << "";
    // Having the right number of parts is not enough: building and unit must not be empty at a
    // level that uses them.
    QTest::newRow("KDU 0, empty parts") << "##8007" << int(KDU) << 0 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KDU 0, empty unit") << "1##8007" << int(KDU) << 0 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KDU 0, short station") << "1#2#80" << int(KDU) << 0 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KDU 1, one part") << "8001" << int(KDU) << 1 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KDU 1, empty building") << "#8001" << int(KDU) << 1 << false << "" << "" << "" << "" << "" << "";
    // A fence number is cut by position, at any level: the first eight characters are the prefix
    // and the rest are digits. Building and unit stay blank even though 99 and 09 stand in their
    // places.
    QTest::newRow("fence 0") << "99#09#8003" << int(FENCE) << 0 << true << "99#09#80" << "" << "" << "" << "03" << "";
    QTest::newRow("fence 2") << "99#09#8003" << int(FENCE) << 2 << true << "99#09#80" << "" << "" << "" << "03" << "";
    QTest::newRow("fence, prefix only") << "99#09#80" << int(FENCE) << 1 << true << "99#09#80" << "" << "" << "" << ""
                                        << "";
    QTest::newRow("fence, 7 characters") << "99#09#8" << int(FENCE) << 0 << false << "" << "" << "" << "" << "" << "";
    // Exactly nine characters are accepted, seven for the prefix and two for the digits; the rows
    // with 8 and 10 mark both sides of that limit.
    QTest::newRow("KMU") << "888888112" << int(KMU) << 0 << true << "8888881" << "" << "" << "" << "12" << "";
    QTest::newRow("KMU, 8 characters") << "88888811" << int(KMU) << 2 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KMU, 10 characters") << "8888881123" << int(KMU) << 1 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KRU 0") << "3#2#101#0" << int(KRU) << 0 << true << "3#2#" << "3" << "2" << "101" << "" << "0";
    // The extension is optional for a KRU, so three parts suffice at level 0. Two do not, because
    // the room would be missing.
    QTest::newRow("KRU 0, no extension") << "1#2#301" << int(KRU) << 0 << true << "1#2#" << "1" << "2" << "301" << ""
                                         << "";
    QTest::newRow("KRU 1") << "5#0101#5" << int(KRU) << 1 << true << "5#" << "5" << "" << "0101" << "" << "5";
    QTest::newRow("KRU 2") << "12#5" << int(KRU) << 2 << true << "" << "" << "" << "12" << "" << "5";
    // A part too many does not make this fail, but the extension is then left blank: neither 5 nor
    // 7 is used.
    QTest::newRow("KRU 2, three parts") << "12#5#7" << int(KRU) << 2 << true << "" << "" << "" << "12" << "" << "";
    // Fifteen characters in total is the longest KRU number accepted. One more digit in the room,
    // as in the next row, makes it 16 and it is refused.
    QTest::newRow("KRU 0, 15 characters") << "12#34#567890#12" << int(KRU) << 0 << true << "12#34#" << "12" << "34"
                                          << "567890" << "" << "12";
    QTest::newRow("KRU 0, 16 characters") << "12#34#5678901#12" << int(KRU) << 0 << false << "" << "" << "" << "" << ""
                                          << "";
    QTest::newRow("KRU 0, two parts") << "1#2" << int(KRU) << 0 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KRU 1, one part") << "0101" << int(KRU) << 1 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("KRU 0, empty room") << "1#2##1" << int(KRU) << 0 << false << "" << "" << "" << "" << "" << "";
    // Here the part count must match exactly: four at level 0, three at level 1, two at level 2.
    // Unlike with a KRU, the extension cannot be left out, so 1#2#101 fails at level 0.
    QTest::newRow("2nd confirm 0") << "1#2#101#200" << int(CONFIRM) << 0 << true << "1#2#" << "1" << "2" << "101" << ""
                                   << "200";
    QTest::newRow("2nd confirm 1") << "5#101#250" << int(CONFIRM) << 1 << true << "5#" << "5" << "" << "101" << ""
                                   << "250";
    // Five characters is the shortest accepted form; 1#25 in the next row has four and fails.
    QTest::newRow("2nd confirm 2, 5 characters") << "1#250" << int(CONFIRM) << 2 << true << "" << "" << "" << "1" << ""
                                                 << "250";
    QTest::newRow("2nd confirm 2, 4 characters") << "1#25" << int(CONFIRM) << 2 << false << "" << "" << "" << "" << ""
                                                 << "";
    QTest::newRow("2nd confirm 0, 3 parts") << "1#2#101" << int(CONFIRM) << 0 << false << "" << "" << "" << "" << ""
                                            << "";
    QTest::newRow("2nd confirm 2, 3 parts") << "1#101#250" << int(CONFIRM) << 2 << false << "" << "" << "" << "" << ""
                                            << "";
    QTest::newRow("2nd confirm, 17 characters") << "1234#5678#9012#250" << int(CONFIRM) << 0 << false << "" << "" << ""
                                                << "" << "" << "";
    // Four well-formed parts are still refused when the kind or the level is not one the rules
    // know.
    QTest::newRow("no kind") << "1#2#101#1" << int(NONE) << 0 << false << "" << "" << "" << "" << "" << "";
    QTest::newRow("no level") << "1#2#101#1" << int(KRU) << 5 << false << "" << "" << "" << "" << "" << "";
}

void TestSipNumberRules::parse()
{
    QFETCH(QString, number);
    QFETCH(int, kind);
    QFETCH(int, level);
    QFETCH(bool, fits);
    QFETCH(QString, prefix);
    QFETCH(QString, building);
    QFETCH(QString, unit);
    QFETCH(QString, room);
    QFETCH(QString, digits);
    QFETCH(QString, extension);

    Rules::Parsed parsed;
    // No row expects this value, so it also exposes a successful parse that forgets to write the
    // prefix, for instance for a KRU at level 2, where the expected prefix is blank.
    parsed.prefix = QStringLiteral("untouched");
    QCOMPARE(Rules::Parse(number, kind, level, &parsed), fits);
    if (!fits) {
        QCOMPARE(parsed.prefix, QString("untouched"));   // a failure leaves the result alone
        return;
    }
    QCOMPARE(parsed.prefix, prefix);
    QCOMPARE(parsed.fields.building, building);
    QCOMPARE(parsed.fields.unit, unit);
    QCOMPARE(parsed.fields.room, room);
    QCOMPARE(parsed.fields.digits, digits);
    QCOMPARE(parsed.fields.extension, extension);
}

// --- splitting --------------------------------------------------------------------------

void TestSipNumberRules::split_data()
{
    // Split works from a layout instead of a level and only separates the parts. The station stays
    // whole, so 1#2#8001 gives 8001 here, where Parse gives the prefix 1#2#80 and the digits 01.
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("fits");
    // The four results are joined with a bar because # already separates the parts of the number
    // itself.
    QTest::addColumn<QString>("parts");   // building|unit|station|extension

    const int bu = Rules::LayoutBuildingUnit, b = Rules::LayoutBuilding, park = Rules::LayoutPark,
              none = Rules::LayoutNone;
    QTest::newRow("KDU, buildings and units") << "1#2#8001" << int(KDU) << bu << true << "1|2|8001|";
    QTest::newRow("KRU, buildings and units") << "1#2#101#3" << int(KRU) << bu << true << "1|2|101|3";
    // Without units the second place stays blank and the room moves up behind the building:
    // 5#0101#5 becomes 5||0101|5.
    QTest::newRow("KRU, buildings") << "5#0101#5" << int(KRU) << b << true << "5||0101|5";
    QTest::newRow("KDU, buildings") << "5#8001" << int(KDU) << b << true << "5||8001|";
    QTest::newRow("KDU, park") << "8001" << int(KDU) << park << true << "||8001|";
    QTest::newRow("KRU, park") << "12#5" << int(KRU) << park << true << "||12|5";
    // Split is more lenient than Parse: an empty unit or extension is passed through, while Parse
    // refuses an empty unit.
    QTest::newRow("empty parts kept") << "1##101#" << int(KRU) << bu << true << "1||101|";
    // A fence is always split into three parts, whatever the layout, even under LayoutNone where
    // the KRU below is refused. A fourth part makes it fail.
    QTest::newRow("fence, buildings and units") << "99#09#8003" << int(FENCE) << bu << true << "99|09|8003|";
    QTest::newRow("fence, buildings") << "99#09#8003" << int(FENCE) << b << true << "99|09|8003|";
    QTest::newRow("fence, park") << "99#09#8003" << int(FENCE) << park << true << "99|09|8003|";
    QTest::newRow("fence, unit level alone") << "99#09#8003" << int(FENCE) << none << true << "99|09|8003|";
    QTest::newRow("fence of 4 parts") << "99#09#8003#1" << int(FENCE) << bu << false << "|||";
    // The number of a KMU has no separators, so it fits only the park layout, where the station
    // may stand alone.
    QTest::newRow("KMU, park") << "888888112" << int(KMU) << park << true << "||888888112|";
    QTest::newRow("KMU, buildings and units") << "888888112" << int(KMU) << bu << false << "|||";
    QTest::newRow("KMU, buildings") << "888888112" << int(KMU) << b << false << "|||";
    // These three rows exceed the most parts each layout takes: four with buildings and units,
    // three with buildings, two for a park.
    QTest::newRow("five parts") << "1#2#3#4#5" << int(KRU) << bu << false << "|||";
    QTest::newRow("four parts, buildings") << "1#2#101#1" << int(KRU) << b << false << "|||";
    QTest::newRow("three parts, park") << "1#101#1" << int(KRU) << park << false << "|||";
    QTest::newRow("unit level alone") << "1#2#101#1" << int(KRU) << none << false << "|||";
}

void TestSipNumberRules::split()
{
    QFETCH(QString, number);
    QFETCH(int, kind);
    QFETCH(int, layout);
    QFETCH(bool, fits);
    QFETCH(QString, parts);

    // Filled in advance so that the refused rows, which expect |||, prove that a failure clears
    // all four parts. This is the opposite of Parse, which leaves its result untouched on failure.
    Rules::Parts out{"x", "x", "x", "x"};
    QCOMPARE(Rules::Split(number, kind, Rules::Layout(layout), &out), fits);
    QCOMPARE(QStringList({out.building, out.unit, out.station, out.extension}).join('|'), parts);
}

void TestSipNumberRules::layoutOfFlags_data()
{
    // Units without buildings is the one combination that has no organization level, so its row
    // uses -1, which must map to LayoutNone as well.
    QTest::addColumn<bool>("building");
    QTest::addColumn<bool>("unit");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("level");   // the organization level of those flags; -1 none
    QTest::newRow("both") << true << true << int(Rules::LayoutBuildingUnit) << 0;
    QTest::newRow("buildings") << true << false << int(Rules::LayoutBuilding) << 1;
    QTest::newRow("neither") << false << false << int(Rules::LayoutPark) << 2;
    QTest::newRow("units alone") << false << true << int(Rules::LayoutNone) << -1;
}

void TestSipNumberRules::layoutOfFlags()
{
    QFETCH(bool, building);
    QFETCH(bool, unit);
    QFETCH(int, layout);
    QFETCH(int, level);
    // Flags and level are two ways to reach a layout and must agree for the same organization, or
    // numbers would be composed and split by different rules.
    QCOMPARE(int(Rules::LayoutOfFlags(building, unit)), layout);
    QCOMPARE(int(Rules::LayoutOfLevel(level)), layout);
}

// --- the kind a door station reports -------------------------------------------------------

void TestSipNumberRules::kindForSubType_data()
{
    // Villa, apartment and 2nd confirm sub-types decide the kind by themselves, overriding what
    // was stored. The unit sub-type also looks at the number, and the remaining ones leave the
    // stored kind alone.
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("kind");
    QTest::newRow("villa") << int(EM_KDU_SUBTYPE_VILLA) << "1#2#8001" << int(KDU) << int(VILLA);
    // The stored FENCE is corrected to KDU because 1#2#8001 does not begin with 99#09. The next
    // row goes the other way, from KDU to FENCE, for a number that does.
    QTest::newRow("unit door station") << int(EM_KDU_SUBTYPE_UNIT) << "1#2#8001" << int(FENCE) << int(KDU);
    QTest::newRow("unit door station on 99#09") << int(EM_KDU_SUBTYPE_UNIT) << "99#09#8001" << int(KDU) << int(FENCE);
    QTest::newRow("apartment") << int(EM_KDU_SUBTYPE_APARTMENT) << "1#8003" << int(KDU) << int(APARTMENT);
    QTest::newRow("2nd confirm") << int(EM_KDU_SUBTYPE_2ND_CONFIRM) << "1#2#101#200" << int(KRU) << int(CONFIRM);
    // The number begins with 99#09, yet KRU is kept: the fence check applies to the unit sub-type
    // and not to this one.
    QTest::newRow("sub-type 3 keeps") << 3 << "99#09#8001" << int(KRU) << int(KRU);
    QTest::newRow("sub-type 0 keeps") << int(EM_KDU_SUBTYPE_DEFAULT) << "1#2#8001" << int(VILLA) << int(VILLA);
}

void TestSipNumberRules::kindForSubType()
{
    QFETCH(int, subType);
    QFETCH(QString, number);
    QFETCH(int, stored);
    QFETCH(int, kind);
    QCOMPARE(Rules::KindForSubType(subType, number, stored), kind);
}

// No application object is created; these tests call the rules directly and use no event loop.
QTEST_APPLESS_MAIN(TestSipNumberRules)
#include "tst_sipnumberrules.moc"
