#include "systemcommon/WorkbookArchive.h"

#include "systemcommon/WorkbookLimits.h"
#include "systemcommon/WorkbookReadFailure.h"

#include <QFile>

#include <unzip.h>

#include <algorithm>

namespace {

constexpr int kMaxNameBytes = 1024;   // longer part names are no names a workbook uses
constexpr uLong kEncrypted = 1;       // general purpose flag bit 0

} // namespace

struct WorkbookArchive::Impl
{
    unzFile zip = nullptr;
    bool partOpen = false;
    bool ended = false;

    void ClosePart()
    {
        if (partOpen)
            unzCloseCurrentFile(zip);
        partOpen = false;
        ended = false;
    }

    // Makes the entry named `part` (without case) the current one.
    bool Locate(const QString& part)
    {
        char name[kMaxNameBytes + 1];
        for (int r = unzGoToFirstFile(zip); r == UNZ_OK; r = unzGoToNextFile(zip)) {
            unz_file_info64 info;
            if (unzGetCurrentFileInfo64(zip, &info, name, sizeof name, nullptr, 0, nullptr, 0) != UNZ_OK)
                return false;
            if (info.size_filename > uLong(kMaxNameBytes))
                continue;
            const QString entry = QString::fromUtf8(name, int(info.size_filename));
            if (entry.compare(part, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
};

WorkbookArchive::WorkbookArchive() : d(new Impl) {}

WorkbookArchive::~WorkbookArchive()
{
    Close();
}

bool WorkbookArchive::Open(const QString& path, WorkbookReadFailure& failure)
{
    Close();
    const QByteArray name = QFile::encodeName(path);
    d->zip = unzOpen64(name.constData());
    return d->zip != nullptr || failure.Damaged(QStringLiteral("not a workbook (no zip archive)"));
}

void WorkbookArchive::Close()
{
    d->ClosePart();
    if (d->zip)
        unzClose(d->zip);
    d->zip = nullptr;
}

bool WorkbookArchive::OpenPart(const QString& part, WorkbookReadFailure& failure)
{
    d->ClosePart();
    if (!d->zip || !d->Locate(part))
        return failure.Damaged(QStringLiteral("the workbook has no part %1").arg(part));
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(d->zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
        (info.flag & kEncrypted) != 0)
        return failure.Damaged(QStringLiteral("the part %1 cannot be read").arg(part));
    // One that says it inflates past the bound is refused at once; what one
    // that says less inflates to is counted as it is read (WorkbookPartXml).
    if (info.uncompressed_size > ZPOS64_T(WorkbookLimits::kMaxPartBytes))
        return failure.TooLarge(QStringLiteral("the part %1 inflates to more than %2 bytes")
                                    .arg(part)
                                    .arg(WorkbookLimits::kMaxPartBytes));
    if (unzOpenCurrentFile(d->zip) != UNZ_OK)
        return failure.Damaged(QStringLiteral("the part %1 cannot be read").arg(part));
    d->partOpen = true;
    return true;
}

qint64 WorkbookArchive::Read(char* buffer, qint64 size)
{
    if (d->ended)
        return 0;
    if (!d->partOpen)
        return -1;
    const int n = unzReadCurrentFile(d->zip, buffer, unsigned(std::min<qint64>(size, 1 << 30)));
    if (n != 0)
        return n < 0 ? -1 : n;
    // At the end: the checksum is checked when the part closes.
    d->ended = true;
    const int closed = unzCloseCurrentFile(d->zip);
    d->partOpen = false;
    return closed == UNZ_OK ? 0 : -1;
}
