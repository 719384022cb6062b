#pragma once
#include <QList>
#include <QPair>
#include <QString>

#include <cstdint>
#include <map>

namespace VIntercomConfigUI {

// Send states of one target device.
enum VIMsgState : int32_t
{
    MsgStateNotSent = 0,   // not sent, or no answer yet
    MsgStateSuccess = 1,
    MsgStateFailed = 2,
};

// The result code of a device that has not answered yet.
constexpr int32_t kMsgNoAnswer = -1;

// Kinds of a message.
enum VIMessageType : int32_t
{
    MsgTypeText = 0,
    MsgTypePicture = 1,
    MsgTypeAudioVideo = 2,
};

// A device's last send state and SDK result code.
struct VIMsgDevState
{
    int32_t state = MsgStateNotSent;
    int32_t ret = kMsgNoAnswer;

    bool operator==(const VIMsgDevState& o) const { return state == o.state && ret == o.ret; }
    bool operator!=(const VIMsgDevState& o) const { return !(*this == o); }
};

// A media file of a message: the operator's file and its copy in the ftp
// folder (empty until the copy is made).
using VIMessageFile = QPair<QString, QString>;

// One stored message of the "Message Manager" page: what it says, how long it
// is valid, and its target devices with their send states.
struct VIMessage
{
    int64_t id = 0;                 // 0: new, not stored yet
    QString theme;
    int32_t type = MsgTypeText;     // VIMessageType
    bool once = false;              // false: play in a loop
    int32_t durationTime = 0;       // seconds per picture
    QString content;
    QString beginTime;              // "yyyy-MM-dd HH:mm:ss"
    QString endTime;
    QList<VIMessageFile> files;
    std::map<int64_t, VIMsgDevState> devices;   // host device id -> state
    bool published = false;

    bool operator==(const VIMessage& o) const
    {
        return id == o.id && theme == o.theme && type == o.type && once == o.once &&
               durationTime == o.durationTime && content == o.content && beginTime == o.beginTime &&
               endTime == o.endTime && files == o.files && devices == o.devices && published == o.published;
    }
    bool operator!=(const VIMessage& o) const { return !(*this == o); }
};

} // namespace VIntercomConfigUI
