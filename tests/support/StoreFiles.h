#pragma once
#include <QByteArray>
#include <QString>

// Store files as the damage tests need them: many rooms made through the
// real store, and pages of the file overwritten as a failing disk would
// leave them.
namespace StoreFiles {

// Adds the park (when there is none) and buildings x units x rooms under it
// in one batch at organization level 0; answers the store's room count
// afterwards (-1 when the batch was refused).
int SeedRooms(int buildings, int units, int roomsPerUnit);

// Folds the open store's write-ahead log into its file and empties the log,
// so that every page is read from the file from now on.
bool FoldLog();

// Overwrites `count` pages in the middle of the file (page size from its
// header) with a fixed pattern, then has the calling thread's store
// connection drop the pages it holds in memory, so that its next reads meet
// the damage. False when the file is too small or cannot be written.
bool DamageMiddlePages(const QString& path, int count);

// The file's bytes, hashed (empty when it cannot be read).
QByteArray Digest(const QString& path);

} // namespace StoreFiles
