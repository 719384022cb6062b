#pragma once
#include "VIMessage.h"

#include "sdk/ZrSdkTypes.h"

#include <QString>

#include <cstdint>
#include <string>
#include <vector>

namespace VIntercomConfigUI {

// The arguments of the two send requests built from a stored message: the
// validity in seconds, the message id text, the play mode and the media
// file list with its FTP URLs. No widget, no host call.
class MessageRequests
{
public:
    struct Times
    {
        int64_t start = 0;
        int64_t end = 0;
    };

    // "yyyy-MM-dd hh:mm:ss" in local time as seconds since 1970-01-01 UTC,
    // an unsigned 32-bit value (4294967295 for a text that is no time).
    static int64_t ToSeconds(const QString& text);
    // A text message stays valid ten years past its end.
    static Times TextTimes(const VIMessage& message);
    static Times MediaTimes(const VIMessage& message);

    // The decimal message id the answers come back with.
    static std::string IdText(const VIMessage& message);
    static int PlayMode(const VIMessage& message);    // 1 once, 2 loop
    static int FileType(const VIMessage& message);    // 2 picture, 1 audio/video, 0 other
    // One item per file, in order; the URL in the local 8-bit encoding.
    static std::vector<ZrSdk::AdvertFileItem> FileItems(const VIMessage& message, const QString& ftpUser,
                                                        const QString& ftpPassword, const QString& localIp);
};

} // namespace VIntercomConfigUI
