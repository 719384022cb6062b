#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QString>
#include <QStringList>

// What makes a number-plan row an entry the host can add, for both import
// layouts. Levels are the OrganizationLevel (0 buildings and units, 1
// buildings, 2 the park alone); kinds are ZrSdk::EM_SIPDEV_TYPE.
namespace VIConfig_ImportOrExport {

// One row as read, texts as the cells hold them. The four part columns are
// optional: empty ones are not checked.
struct ImportRow
{
    int row = 0;
    QString ip;
    QString port;
    QString name;
    QString type;
    QString number;
    QString user;
    QString password;
    QString building;
    QString unit;
    QString station;     // door-station or room part
    QString extension;
};

// The kind of a kind text ("KDU", "KRU", "FENCE", "KMU", "VILLA",
// "2nd Confirm", "Apartment KDU"; any case), -1 for any other text.
int KindForText(const QString& text);

// Whether the number has the layout of its kind at this level:
//   door stations (0, 4, 6)  B#U#80NN, B#80NN, 80NN
//   indoor monitor (1)       B#U#R[#E], B#R[#E], R[#E]
//   2nd confirmation (5)     B#U#R#X, B#R#X, R#X
//   fence (2)                99#09#80NN at every level
//   management station (3)   8888881NN at every level
// B 1-98 and U 1-80 without a leading zero, R 1-6 of 0-9 and A-Z, NN two
// digits, E 0-99 without a leading zero, X 200-299.
bool NumberFitsLayout(int kind, int level, const QString& number);

// The number split into building, unit, station or room, and extension as
// the export's columns 10 to 13 hold them; four empty texts where the export
// leaves them empty.
QStringList NumberColumns(int kind, int level, const QString& number);

// The entry of a row. false with the reason, for the operator, when the host
// cannot add it: a bad IP or port, no name, an unknown kind, a number that
// does not fit its kind and level, or part columns that disagree with the
// number. The entry is filled as far as the row allows either way. On
// success the building and unit names are the number's; addFlag1/addFlag2
// are the host device type and door-station sub-type for AddDevice;
// typeFixEnable is set for door stations. Passwords never reach the reason.
bool EntryFromRow(const ImportRow& row, int level, CorvModel::VIDevNumInfo& entry, QString& reason);

} // namespace VIConfig_ImportOrExport
