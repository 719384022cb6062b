#pragma once
#include <QString>

class QSaveFile;

namespace VIntercomConfigUI {

// Ends a QSaveFile write so that the file is whole or untouched. Qt 5's
// commit() does not see a buffered write that failed (a full disk would
// replace the file with a cut one), so the buffer is flushed and checked
// first; on any failure the write is cancelled.
class SaveFileCommit
{
public:
    // Writes all of `data`; a short write (the disk filled up on the way) is
    // retried, so that a failure comes with its reason. False with it.
    static bool WriteAll(QSaveFile& file, const char* data, qint64 size, QString* reason = nullptr);
    // False with the reason when anything was not written; the previous
    // file then stays as it was.
    static bool Commit(QSaveFile& file, QString* reason = nullptr);

private:
    static bool FlushAll(QSaveFile& file);
};

} // namespace VIntercomConfigUI
