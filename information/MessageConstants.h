#pragma once
// Constants of the "Message Manager" page, its editor and its sends.
#include <cstdint>

namespace VIntercomConfigUI {

// Columns of the message table.
enum MessageColumn : int
{
    MsgColCheck = 0,         // check box; Qt::UserRole holds the message id
    MsgColTheme = 1,
    MsgColDevice = 2,
    MsgColInformation = 3,
    MsgColStatus = 4,        // Qt::UserRole holds the published flag
    MsgColOperation = 5,     // the four pixmap buttons
    MsgColumnCount = 6
};

// The buttons of a row (k of PixmapButtonRoleOf).
enum MessageButton : int
{
    MsgButtonModify = 0,
    MsgButtonDelete = 1,
    MsgButtonSend = 2,
    MsgButtonDetails = 3
};

// Columns of the result dialog.
enum ResultColumn : int
{
    ResultColNo = 0,
    ResultColDevice = 1,
    ResultColResult = 2,
    ResultColOperation = 3,   // the resend button; Qt::UserRole holds the device id
    ResultColumnCount = 4
};

// Side of a table button square and of a status icon cell.
constexpr int kButtonSide = 18;
constexpr int kStatusIconSide = 12;
enum StatusIcon : int
{
    StatusIconPublished = 0,
    StatusIconUnpublished = 1
};

constexpr int kMaxMessages = 10;
// A wait for device answers ends at the latest after this time.
constexpr int kWaitLimitMs = 300000;
// A text message stays valid ten years (3650 days) past its end.
constexpr int64_t kTextValidityExtension = 315360000;

// Play modes and file kinds of a picture / audio-video request.
constexpr int kPlayOnce = 1;
constexpr int kPlayLoop = 2;
constexpr int kFileTypeOther = 0;
constexpr int kFileTypeAudioVideo = 1;
constexpr int kFileTypePicture = 2;
constexpr int kFileFlag = 1;

// Editor limits.
constexpr int kMaxThemeLength = 30;
constexpr int kMaxContentLength = 127;
constexpr int kMaxPictures = 10;
constexpr int kMaxPictureMiB = 10;
constexpr int kMaxMediaFiles = 4;
constexpr int kMaxMediaMiB = 100;
constexpr int64_t kMiB = 1024 * 1024;

// How start and end times are stored and shown.
constexpr const char kMessageTimeFormat[] = "yyyy-MM-dd HH:mm:ss";

} // namespace VIntercomConfigUI
