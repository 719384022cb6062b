#include "systemcommon/WorkbookArchive.h"

#include "systemcommon/WorkbookLimits.h"
#include "systemcommon/WorkbookReadFailure.h"

#include <quazip.h>
#include <quazipfile.h>

struct WorkbookArchive::Impl
{
    QuaZip zip;
    std::unique_ptr<QuaZipFile> part;
    bool ended = false;

    void ClosePart()
    {
        if (part && part->isOpen())
            part->close();
        part.reset();
        ended = false;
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
    d->zip.setZipName(path);
    return d->zip.open(QuaZip::mdUnzip) || failure.Damaged(QStringLiteral("not a workbook (no zip archive)"));
}

void WorkbookArchive::Close()
{
    d->ClosePart();
    if (d->zip.isOpen())
        d->zip.close();
}

bool WorkbookArchive::OpenPart(const QString& part, WorkbookReadFailure& failure)
{
    d->ClosePart();
    if (!d->zip.setCurrentFile(part, QuaZip::csInsensitive))
        return failure.Damaged(QStringLiteral("the workbook has no part %1").arg(part));
    QuaZipFileInfo64 info;
    if (!d->zip.getCurrentFileInfo(&info))
        return failure.Damaged(QStringLiteral("the part %1 cannot be read").arg(part));
    if (qint64(info.uncompressedSize) > WorkbookLimits::kMaxPartBytes)
        return failure.TooLarge(QStringLiteral("the part %1 inflates to more than %2 bytes")
                                    .arg(part)
                                    .arg(WorkbookLimits::kMaxPartBytes));
    d->part.reset(new QuaZipFile(&d->zip));
    if (!d->part->open(QIODevice::ReadOnly)) {
        d->ClosePart();
        return failure.Damaged(QStringLiteral("the part %1 cannot be read").arg(part));
    }
    return true;
}

qint64 WorkbookArchive::Read(char* buffer, qint64 size)
{
    if (!d->part)
        return -1;
    if (d->ended)
        return 0;
    const qint64 n = d->part->read(buffer, size);
    if (n != 0)
        return n < 0 ? -1 : n;
    // At the end: the checksum is checked when the part closes.
    d->ended = true;
    d->part->close();
    return d->part->getZipError() == UNZ_OK ? 0 : -1;
}
