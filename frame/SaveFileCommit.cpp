#include "SaveFileCommit.h"

#include <QSaveFile>

namespace VIntercomConfigUI {

bool SaveFileCommit::WriteAll(QSaveFile& file, const char* data, qint64 size, QString* reason)
{
    for (qint64 done = 0; done < size;) {
        const qint64 put = file.write(data + done, size - done);
        if (put <= 0) {
            if (reason)
                *reason = file.errorString();
            return false;
        }
        done += put;
    }
    return true;
}

bool SaveFileCommit::Commit(QSaveFile& file, QString* reason)
{
    if (!FlushAll(file) || file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.errorString();
        file.cancelWriting();
        return false;
    }
    // commit() still sees a direct write that failed before.
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    return true;
}

bool SaveFileCommit::FlushAll(QSaveFile& file)
{
    // A short write (the disk filled up on the way) leaves the rest buffered
    // without a reason; the next try fails with it.
    for (;;) {
        const qint64 left = file.bytesToWrite();
        if (left == 0 || file.flush())
            return true;
        if (file.bytesToWrite() >= left)
            return false;
    }
}

} // namespace VIntercomConfigUI
