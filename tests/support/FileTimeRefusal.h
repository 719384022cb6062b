#pragma once

// While it lives, the system refuses to set the times of a file (futimens
// fails with EPERM, as on a file system that keeps its own times), in the
// test process only. Holds for every thread: keep its scope short.
class FileTimeRefusal
{
public:
    FileTimeRefusal();
    ~FileTimeRefusal();
    FileTimeRefusal(const FileTimeRefusal&) = delete;
    FileTimeRefusal& operator=(const FileTimeRefusal&) = delete;

    // The calls refused so far.
    int Refused() const;
};
