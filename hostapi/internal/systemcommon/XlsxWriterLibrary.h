#pragma once
#ifndef CORVHOST_INTERNAL
#error "the host stand-in's internals are for the stand-in, its simulation, the tests, the benchmarks and the demo host"
#endif
#include <xlsxwriter.h>

// libxlsxwriter's calls, from a copy of the library loaded into a link-map
// namespace of its own.
//
// Why: libxlsxwriter writes its archives through the system minizip, and
// QuaZip (the reader) exports the same minizip names built over Qt's
// QIODevice. In one namespace every caller gets whichever copy loaded first,
// and the other library crashes. Loaded apart, libxlsxwriter sees only its
// own dependencies. Only plain C data crosses: texts are read, and what the
// library allocates it also frees.
struct XlsxWriterLibrary
{
    decltype(&workbook_new_opt) workbookNewOpt = nullptr;
    decltype(&workbook_add_worksheet) workbookAddWorksheet = nullptr;
    decltype(&workbook_add_format) workbookAddFormat = nullptr;
    decltype(&workbook_close) workbookClose = nullptr;
    decltype(&lxw_workbook_free) workbookFree = nullptr;
    decltype(&worksheet_write_string) worksheetWriteString = nullptr;
    decltype(&worksheet_set_column) worksheetSetColumn = nullptr;
    decltype(&format_set_bold) formatSetBold = nullptr;
    decltype(&format_set_bg_color) formatSetBgColor = nullptr;
    decltype(&format_set_align) formatSetAlign = nullptr;
    decltype(&format_set_border) formatSetBorder = nullptr;
    decltype(&format_set_num_format) formatSetNumFormat = nullptr;
    decltype(&lxw_strerror) strerror = nullptr;

    // Loaded on first use; null when the library or one of its calls is
    // missing (LoadError() says why).
    static const XlsxWriterLibrary* Get();
    static const char* LoadError();
};
