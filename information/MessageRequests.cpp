#include "MessageRequests.h"

#include "FtpFolder.h"
#include "MessageConstants.h"

#include <QDateTime>

namespace VIntercomConfigUI {

int64_t MessageRequests::ToSeconds(const QString& text)
{
    const QDateTime time = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!time.isValid())
        return int64_t(uint32_t(-1));
    return int64_t(uint32_t(time.toSecsSinceEpoch()));
}

MessageRequests::Times MessageRequests::TextTimes(const VIMessage& message)
{
    return {ToSeconds(message.beginTime), ToSeconds(message.endTime) + kTextValidityExtension};
}

MessageRequests::Times MessageRequests::MediaTimes(const VIMessage& message)
{
    return {ToSeconds(message.beginTime), ToSeconds(message.endTime)};
}

std::string MessageRequests::IdText(const VIMessage& message)
{
    return std::to_string(message.id);
}

int MessageRequests::PlayMode(const VIMessage& message)
{
    return message.once ? kPlayOnce : kPlayLoop;
}

int MessageRequests::FileType(const VIMessage& message)
{
    switch (message.type) {
    case MsgTypePicture: return kFileTypePicture;
    case MsgTypeAudioVideo: return kFileTypeAudioVideo;
    default: return kFileTypeOther;
    }
}

std::vector<ZrSdk::AdvertFileItem> MessageRequests::FileItems(const VIMessage& message, const QString& ftpUser,
                                                              const QString& ftpPassword, const QString& localIp)
{
    std::vector<ZrSdk::AdvertFileItem> items;
    items.reserve(size_t(message.files.size()));
    for (const VIMessageFile& file : message.files) {
        ZrSdk::AdvertFileItem item;
        item.fileType = FileType(message);
        item.duration = message.durationTime;
        item.flag = kFileFlag;
        item.url = FtpFolder::MediaUrl(ftpUser, ftpPassword, localIp, file.second).toLocal8Bit().toStdString();
        items.push_back(item);
    }
    return items;
}

} // namespace VIntercomConfigUI
