#pragma once
// Constants of the "Dial Manager" page: its number table and the kinds of a
// numbered device.
#include "sdk/ZrSdkTypes.h"

#include <QtGlobal>

namespace VIntercomConfigUI {

// Columns of the number table.
enum DialColumn : int
{
    DialColNo = 0,            // "No." (row + 1) and the row's check box
    DialColIp = 1,
    DialColPort = 2,
    DialColName = 3,
    DialColKind = 4,
    DialColNumber = 5,
    DialColSipStatus = 6,
    DialColOnline = 7,
    DialColOperation = 8,     // the pixmap buttons
    DialColumnCount = 9
};

// The buttons of a row (k of PixmapButtonRoleOf).
enum DialButton : int
{
    DialButtonModify = 0,
    DialButtonDelete = 1,
    DialButtonSynchro = 2     // door stations (kind 0) only
};

// Side of the frames of the row buttons' strip images, and of the status icons.
constexpr int kDialButtonSide = 18;
constexpr int kDialStatusIconSide = 12;

// A batch delete lets the window breathe after this long a stretch (one
// frame at 60 Hz), so no stretch passes 200 ms on a loaded machine.
constexpr int kDialYieldIntervalMs = 16;

// The import watchdog.
constexpr int kImportWatchdogMs = 20000;

// Source text of a kind (ZrSdk::EM_SIPDEV_TYPE) as the table, the device
// dialog and the export show it; each translates it in its own context.
inline const char* SipKindText(int kind)
{
    switch (kind) {
    case ZrSdk::EM_SIPDEV_KDU: return QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "KDU");
    case ZrSdk::EM_SIPDEV_KRU: return QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "KRU");
    case ZrSdk::EM_SIPDEV_FENCE: return QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "FENCE");
    case ZrSdk::EM_SIPDEV_KMU: return QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "KMU");
    case ZrSdk::EM_SIPDEV_VILLA: return QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "VILLA");
    case ZrSdk::EM_SIPDEV_2ND_CONFIRM: return QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "2nd Confirm");
    case ZrSdk::EM_SIPDEV_APARTMENT: return QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Apartment KDU");
    default: return QT_TRANSLATE_NOOP("VIntercomConfigUI::DialManager", "Unknown");
    }
}

} // namespace VIntercomConfigUI
