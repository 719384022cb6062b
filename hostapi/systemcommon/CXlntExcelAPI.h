#pragma once
#include <string>
#include <vector>

// The host's workbook writer: one ".xlsx" file with one sheet, written cell by
// cell as text.
//
// Rows stream to disk as they are finished (constant memory), so memory stays
// flat whatever the row count; the price is that cells go row by row: a cell
// of a row before the current one is refused. Every value is a text cell
// ("0101" keeps its zero), in the style selected last. The file appears at
// its path only when Save succeeds (written beside it, then moved over it), so
// a failed save leaves no half-written file and an older file whole.
//
// Use: OpenExcel, then style selections and SetCellValue calls, then Save;
// Reset before opening the next file. The destructor discards an unsaved file.
class CXlntExcelAPI
{
public:
    CXlntExcelAPI();
    ~CXlntExcelAPI();
    CXlntExcelAPI(const CXlntExcelAPI&) = delete;
    CXlntExcelAPI& operator=(const CXlntExcelAPI&) = delete;

    // path: UTF-8. create must be true (the writer makes new files only).
    // An empty sheet name gives "Sheet1". false when a file is already open,
    // or the file cannot be written there (no folder, no right, a folder of
    // that name, a read-only file).
    bool OpenExcel(const std::string& path, bool create, const std::string& sheetName);

    // The style of the cells written next: bold on a grey fill, centred
    // (header), or plain (content, the style at open). Both frame the cell
    // with a thin border and mark it as text for a spreadsheet program, so
    // that what an operator types later keeps its zeros too.
    void SetCellHeaderProperty();
    void SetCellContextProperty();

    // row and column count from 1. false when no file is open, the cell is
    // outside the sheet or in a row before the current one. Invalid UTF-8 is
    // replaced, control characters other than tab and line breaks dropped,
    // and text beyond a cell's 32767 characters cut.
    bool SetCellValue(int row, int column, const std::string& text);

    // Writes the file (columns as wide as their longest text, within limits)
    // and closes it. false when nothing is open or the file cannot be
    // written; the target is then as it was before.
    bool Save();

    // Drops what is open and unsaved; ready for the next OpenExcel.
    void Reset();

    bool IsOpen() const;
    std::string LastError() const;   // of the last failed call, for logs

private:
    struct Impl;
    Impl* d;
};
