#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QString>

#include <memory>

class WorkbookReadFailure;

// A workbook's zip package, one part open at a time, read as it inflates.
class WorkbookArchive
{
public:
    WorkbookArchive();
    ~WorkbookArchive();
    WorkbookArchive(const WorkbookArchive&) = delete;
    WorkbookArchive& operator=(const WorkbookArchive&) = delete;

    // false, failure set, when the file is no zip archive.
    bool Open(const QString& path, WorkbookReadFailure& failure);
    void Close();

    // Makes the part the one read (its name compared without case, as the
    // package format has it), closing the one before. false, failure set,
    // when it is missing, cannot be read, or says it inflates past the part
    // bound.
    bool OpenPart(const QString& part, WorkbookReadFailure& failure);

    // Inflated bytes of the open part: their count, 0 at its end, -1 when it
    // cannot be read (a broken stream, a checksum that does not match).
    qint64 Read(char* buffer, qint64 size);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
