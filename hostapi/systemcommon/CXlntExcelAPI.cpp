/*
 * Writes a one-sheet workbook with libxlsxwriter into a temporary file and renames it over the
 * target at the end. OpenExcel checks the target, reserves the temporary file and creates the
 * formats; SetCellValue cleans each text and notes its length; Save turns the lengths into column
 * widths, closes the workbook and moves the file. Failures leave their reason through Impl::Fail,
 * and Impl::Discard is the shared way back to the closed state.
 */
#include "systemcommon/CXlntExcelAPI.h"

#include "systemcommon/WorkbookFaultPlan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kMaxCellChars = 32767;          // a cell's limit
constexpr double kMinColumnWidth = 8.43;      // a spreadsheet's default width
constexpr double kMaxColumnWidth = 60.0;
constexpr lxw_color_t kHeaderFill = 0xD9D9D9;
const char* const kTextFormat = "@";

// Only a shortcut test: tab and line breaks fail it as well, and CellText then keeps them on its
// slower path.
bool IsPlainAscii(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 0x20 || c >= 0x80)
            return false;
    return true;
}

// What a cell may hold: valid UTF-8, no control characters but tab and line
// breaks (they would make the sheet's XML unreadable), at most the cell limit.
std::string CellText(const std::string& text)
{
    // In plain ASCII a byte is a character, so the byte count can be held against the cell limit.
    if (IsPlainAscii(text) && text.size() <= size_t(kMaxCellChars))
        return text;
    const QString decoded = QString::fromUtf8(text.data(), int(text.size()));   // invalid bytes: U+FFFD
    QString clean;
    clean.reserve(decoded.size());
    for (const QChar c : decoded) {
        const ushort u = c.unicode();
        const bool control = u < 0x20 && u != '\t' && u != '\n' && u != '\r';
        if (!control && u != 0xFFFE && u != 0xFFFF)
            clean.append(c);
    }
    if (clean.size() > kMaxCellChars) {
        int cut = kMaxCellChars;
        // The limit counts UTF-16 units. If unit 32767 is the first half of a surrogate pair, the
        // cut moves to 32766, or half a character would remain.
        if (clean.at(cut - 1).isHighSurrogate())
            --cut;
        clean.truncate(cut);
    }
    return clean.toUtf8().toStdString();
}

// Counts the bytes that do not continue a character (10xxxxxx): the two bytes C3 A9 of "é" count
// as 1.
int Utf8Chars(const std::string& text)
{
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

QString FromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

} // namespace

struct CXlntExcelAPI::Impl
{
    // Not null exactly while a file is open; the public methods test this pointer.
    lxw_workbook* workbook = nullptr;
    lxw_worksheet* sheet = nullptr;
    lxw_format* header = nullptr;
    lxw_format* content = nullptr;
    lxw_format* current = nullptr;
    QString target;
    QString temp;                  // written there, moved over the target by Save
    std::vector<int> widths;       // longest text per column, in characters
    std::string error;

    bool Fail(const std::string& why)
    {
        error = why;
        return false;
    }

    // Frees the workbook without writing it and removes the temporary file. The error text is left
    // alone so that LastError still works afterwards.
    void Discard()
    {
        if (workbook)
            lxw_workbook_free(workbook);
        if (!temp.isEmpty())
            QFile::remove(temp);
        workbook = nullptr;
        sheet = nullptr;
        header = content = current = nullptr;
        target.clear();
        temp.clear();
        widths.clear();
    }

    bool CheckTarget(const QFileInfo& info)
    {
        if (info.fileName().isEmpty())
            return Fail("no file name");
        if (info.isDir())
            return Fail("a folder has that name");
        // On POSIX systems a rename needs rights on the folder, not on the file it replaces, so a
        // read-only file would otherwise be overwritten.
        if (info.exists() && !info.isWritable())
            return Fail("the file is read-only");
        const QFileInfo folder(info.absolutePath());
        if (!folder.isDir())
            return Fail("the folder does not exist");
        return true;
    }

    // An empty file beside the target that the library writes at Save.
    bool ReserveTemp(const QFileInfo& info)
    {
        // Placed in the target's folder so that the rename in Save stays within one file system.
        QTemporaryFile file(QDir(info.absolutePath()).filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
        // The file must outlive this local object; from here on Discard removes it.
        file.setAutoRemove(false);
        if (!file.open())
            return Fail("the folder cannot be written");
        temp = file.fileName();
        return true;
    }

    void AddFormats()
    {
        header = workbook_add_format(workbook);
        format_set_bold(header);
        format_set_bg_color(header, kHeaderFill);
        format_set_align(header, LXW_ALIGN_CENTER);
        format_set_border(header, LXW_BORDER_THIN);
        format_set_num_format(header, kTextFormat);
        content = workbook_add_format(workbook);
        format_set_border(content, LXW_BORDER_THIN);
        format_set_num_format(content, kTextFormat);
        current = content;
    }

    void NoteWidth(int column, const std::string& text)
    {
        // Index 0 is column 1. A first text in column 3 grows the list to three entries, two of
        // them 0.
        if (int(widths.size()) < column)
            widths.resize(size_t(column), 0);
        int& w = widths[size_t(column - 1)];
        w = std::max(w, Utf8Chars(text));
    }

    // Written columns get their width and the text mark for later typing.
    void ApplyColumns()
    {
        for (size_t c = 0; c < widths.size(); ++c) {
            // Two characters of room are added before clamping: a longest text of 5 gives 8.43, 20
            // gives 22 and 100 gives 60.
            const double width = std::clamp(double(widths[c]) + 2.0, kMinColumnWidth, kMaxColumnWidth);
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), width, content);
        }
    }
};

CXlntExcelAPI::CXlntExcelAPI() : d(new Impl) {}

CXlntExcelAPI::~CXlntExcelAPI()
{
    d->Discard();
    delete d;
}

bool CXlntExcelAPI::OpenExcel(const std::string& path, bool create, const std::string& sheetName)
{
    // Refused before the fault plan is asked, so such a call does not use up a planned failure.
    if (d->workbook)
        return d->Fail("a workbook is already open");
    if (WorkbookFaultPlan::Instance()->TakeOpen(path))
        return d->Fail("open refused (simulated)");
    if (!create)
        return d->Fail("existing workbooks cannot be edited");
    const QFileInfo info(FromUtf8(path));
    if (!d->CheckTarget(info) || !d->ReserveTemp(info))
        return false;

    lxw_workbook_options options = {};
    options.constant_memory = LXW_TRUE;
    const QByteArray tempName = QFile::encodeName(d->temp);
    d->workbook = workbook_new_opt(tempName.constData(), &options);
    if (!d->workbook) {
        d->Discard();
        return d->Fail("the workbook cannot be created");
    }
    d->sheet = workbook_add_worksheet(d->workbook, sheetName.empty() ? nullptr : sheetName.c_str());
    if (!d->sheet) {
        d->Discard();
        return d->Fail("invalid sheet name");
    }
    d->AddFormats();
    // Stored as an absolute path, so a later change of the working directory does not move the
    // target.
    d->target = info.absoluteFilePath();
    d->error.clear();
    return true;
}

void CXlntExcelAPI::SetCellHeaderProperty()
{
    // The formats belong to the open workbook, so a selection made while none is open has no
    // effect.
    if (d->workbook)
        d->current = d->header;
}

void CXlntExcelAPI::SetCellContextProperty()
{
    if (d->workbook)
        d->current = d->content;
}

bool CXlntExcelAPI::SetCellValue(int row, int column, const std::string& text)
{
    if (!d->workbook)
        return d->Fail("no workbook is open");
    if (row < 1 || row > LXW_ROW_MAX || column < 1 || column > LXW_COL_MAX)
        return d->Fail("cell outside the sheet");
    const std::string value = CellText(text);
    // The library counts rows and columns from 0.
    const lxw_error result =
        worksheet_write_string(d->sheet, lxw_row_t(row - 1), lxw_col_t(column - 1), value.c_str(), d->current);
    if (result != LXW_NO_ERROR)
        return d->Fail(lxw_strerror(result));
    // Noted only after the write succeeded, so a refused cell does not widen its column.
    d->NoteWidth(column, value);
    return true;
}

// Success or failure, the workbook is closed afterwards; a retry has to start again with
// OpenExcel.
bool CXlntExcelAPI::Save()
{
    if (!d->workbook)
        return d->Fail("no workbook is open");
    if (WorkbookFaultPlan::Instance()->TakeSave()) {
        d->Discard();
        return d->Fail("save refused (simulated)");
    }
    d->ApplyColumns();
    const lxw_error result = workbook_close(d->workbook);   // frees the workbook in any case
    // Cleared before any Discard, which would free the workbook a second time.
    d->workbook = nullptr;
    if (result != LXW_NO_ERROR) {
        const std::string why = lxw_strerror(result);
        d->Discard();
        return d->Fail(why);
    }
    // The rename brings the temporary file's own permissions along, so those of the file being
    // replaced are copied to it first.
    if (QFile::exists(d->target))
        QFile::setPermissions(d->temp, QFile::permissions(d->target));
    // std::rename is used because QFile::rename refuses a target that exists.
    if (std::rename(QFile::encodeName(d->temp).constData(), QFile::encodeName(d->target).constData()) != 0) {
        d->Discard();
        return d->Fail("the file cannot be replaced");
    }
    // The name is forgotten first, as the file now lives at the target and Discard has nothing to
    // remove.
    d->temp.clear();
    d->Discard();
    d->error.clear();
    return true;
}

void CXlntExcelAPI::Reset()
{
    d->Discard();
}

bool CXlntExcelAPI::IsOpen() const
{
    return d->workbook != nullptr;
}

std::string CXlntExcelAPI::LastError() const
{
    // A successful OpenExcel or Save clears the text; a successful SetCellValue leaves an older
    // one standing.
    return d->error;
}
