#pragma once
#include <QString>
#include <QStringList>

#include <memory>

// The host's workbook reader: the first sheet of an ".xlsx" file, row by row.
//
// The sheet is found as a spreadsheet program finds it: the package's
// relations name the workbook, the workbook names its first sheet, and the
// workbook's relations give that sheet's part (whatever it is called).
// Rows stream from the archive as they are read, so a long sheet costs no
// more memory than a short one; only the shared strings are held. What one
// file may hold is bounded far above any number plan (a cell's text 32,767
// characters as spreadsheet programs cap it, a row's, the sheet's, the
// shared strings' count and size, each part's inflated size, the XML's
// nesting): the read stops at the first bound passed, and IsTooLarge() says
// so, as it does when memory runs out while reading.
//
// Every cell comes back as text: shared and inline strings (rich-text runs
// joined), numbers as written without a trailing ".0" (8000, not 8000.0;
// 1.5 stays 1.5), booleans TRUE/FALSE, formula results as stored. Rows and
// cells the file leaves out are empty.
class CXlsxSheetReader
{
public:
    CXlsxSheetReader();
    ~CXlsxSheetReader();
    CXlsxSheetReader(const CXlsxSheetReader&) = delete;
    CXlsxSheetReader& operator=(const CXlsxSheetReader&) = delete;

    // Opens the file and its first sheet. false, with ErrorString(), when the
    // file is no readable workbook.
    bool Open(const QString& path);
    void Close();

    // The next row of the sheet that has cells: its number (from 1) and its
    // cells from column A on, the missing ones empty (trailing missing cells
    // are not added: a shorter list means empty cells). false at the end of
    // the sheet, or on a broken sheet (HasError()).
    bool ReadRow(int& rowNumber, QStringList& cells);

    QString SheetName() const;
    bool HasError() const;
    bool IsTooLarge() const;   // the error is a bound passed, or memory running out
    QString ErrorString() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
