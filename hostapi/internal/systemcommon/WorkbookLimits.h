#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <QtGlobal>

// What the host's workbook reader takes from one file. No number plan comes
// near these (an export of 100,001 entries has a sheet part of about 80 MB
// holding about 10 million characters, in cells of a few dozen), so a small
// file whose parts inflate to gigabytes stops at the first bound it passes,
// with one message, instead of taking the client's memory.
namespace WorkbookLimits {

constexpr int kMaxCellChars = 32767;                  // a cell's text, as spreadsheet programs cap it
constexpr int kMaxRowChars = 1 << 20;                 // the text of all cells of one row
constexpr qint64 kMaxSheetChars = qint64(1) << 27;    // the text of all cells of the sheet
constexpr int kMaxRows = 1048576;                     // a sheet's last row
constexpr int kMaxColumns = 16384;                    // column XFD
constexpr int kMaxSharedStrings = 1 << 22;            // entries of the shared-string table
constexpr int kMaxSharedBytes = 1 << 25;              // their text, in UTF-8
constexpr qint64 kMaxPartBytes = qint64(1) << 30;     // one part, inflated
constexpr int kMaxTokenBytes = 1 << 20;               // the XML of one text, tag or comment
constexpr int kMaxDepth = 64;                         // elements open at once
constexpr int kChunkBytes = 64 * 1024;                // inflated at a time

} // namespace WorkbookLimits
