#pragma once
#include "VIMessage.h"

#include <QString>

#include <cstdint>
#include <list>
#include <map>

class QIODevice;

namespace VIntercomConfigUI {

// The message file "message.xml": the page's whole message list and its id
// counter. Write and Read are the format alone (no file, no widget); Save and
// Load add the file: Save writes through QSaveFile, so a crash or a full disk
// leaves the previous file whole, and a file that Load could not read whole
// is copied aside before Save first replaces it.
class MessageFile
{
public:
    // <user configuration directory>VideoIntercom/message.xml
    static QString DefaultPath();

    // --- the format ------------------------------------------------------------
    // XML 1.0 in UTF-8, indented by 4, the records in list order. False when
    // the writer reports an error.
    static bool Write(QIODevice* device, const std::list<VIMessage>& messages, int64_t lastMessageId);
    // Appends the records of `device` to `messages` and sets `lastMessageId`
    // from "MessageCount" (0 when missing). Lenient: a bad value reads as
    // 0 / empty / false, a bad device piece is dropped, and reading stops at
    // the first XML error keeping the records finished before it. False when
    // it stopped at an error, or when the document's root is no
    // "MessageList" (someone else's file, which Save must not replace unseen).
    static bool Read(QIODevice* device, std::list<VIMessage>& messages, int64_t& lastMessageId,
                     QString* error = nullptr);
    // "id,state,ret|" per device, ascending ids; empty for no devices.
    static QString DeviceText(const std::map<int64_t, VIMsgDevState>& devices);
    // The entries of a device text into `devices` (a later entry of an id wins).
    static void ParseDeviceText(const QString& text, std::map<int64_t, VIMsgDevState>& devices);
    // After reading: the counter becomes at least the largest id, and a record
    // whose id is taken already or is no valid id (1 .. 2^31 - 1) gets a fresh
    // one, so that a new message never takes an existing id. Answers how many
    // records got a new id.
    static int RepairIds(std::list<VIMessage>& messages, int64_t& lastMessageId);
    // The id of a new message: one past the counter while that stays within
    // the ids a table row carries (up to 2^31 - 1), past them the smallest
    // id no record holds; never one a record holds. The counter becomes it.
    static int64_t NextId(const std::list<VIMessage>& messages, int64_t& lastMessageId);

    // --- the file ------------------------------------------------------------------
    // Creates the folder when missing, keeps a copy of a file that failed to
    // load, then writes. False (with LastError) when anything fails; the
    // previous file then stays as it was.
    bool Save(const QString& path, const std::list<VIMessage>& messages, int64_t lastMessageId);
    // Read of the file at `path` (above). False when the file cannot be
    // opened; true otherwise, also for damaged content.
    bool Load(const QString& path, std::list<VIMessage>& messages, int64_t& lastMessageId);

    QString LastError() const { return m_error; }
    // Where the last copy of a file that failed to load went (empty: none).
    QString KeptCopyPath() const { return m_keptCopy; }

private:
    bool KeepFailedFile(const QString& path);

    QString m_error;
    QString m_failedPath;   // a file Load could not read whole, not yet copied
    QString m_keptCopy;
};

} // namespace VIntercomConfigUI
