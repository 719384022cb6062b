/*
 * Loads libxlsxwriter once into a link-map namespace of its own and hands out a table of its
 * functions. Get and LoadError share one static result: whichever is called first does the
 * loading, and a failure is kept, not retried.
 */
#include "systemcommon/XlsxWriterLibrary.h"

#include <dlfcn.h>

#include <string>

namespace {

struct Loaded
{
    XlsxWriterLibrary calls;
    bool ok = false;
    std::string error;
};

template <class F>
bool Resolve(void* handle, const char* name, F& target, std::string& error)
{
    // F comes from the table's field, so the cast takes the type that the library's header
    // declares for the call.
    target = reinterpret_cast<F>(dlsym(handle, name));
    if (!target)
        error = std::string("libxlsxwriter has no ") + name;
    return target != nullptr;
}

Loaded Load()
{
    Loaded l;
    // The library found at build time, else the same name on the search path.
    void* handle = dlmopen(LM_ID_NEWLM, VI_XLSXWRITER_RUNTIME, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const std::string path = VI_XLSXWRITER_RUNTIME;
        // A name without a slash makes the loader search its usual directories. If the path has no
        // slash, rfind gives npos, npos + 1 wraps to 0, and the name is used whole.
        handle = dlmopen(LM_ID_NEWLM, path.substr(path.rfind('/') + 1).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    if (!handle) {
        // dlerror may return null, from which a std::string must not be built.
        const char* why = dlerror();
        l.error = why ? why : "libxlsxwriter cannot be loaded";
        return l;
    }
    // The chain below stops at the first missing symbol, so the error names that one and the later
    // pointers stay null. Get hides such a partial table by testing ok.
    XlsxWriterLibrary& c = l.calls;
    // Kept loaded for the life of the process.
    l.ok = Resolve(handle, "workbook_new_opt", c.workbookNewOpt, l.error) &&
           Resolve(handle, "workbook_add_worksheet", c.workbookAddWorksheet, l.error) &&
           Resolve(handle, "workbook_add_format", c.workbookAddFormat, l.error) &&
           Resolve(handle, "workbook_close", c.workbookClose, l.error) &&
           Resolve(handle, "lxw_workbook_free", c.workbookFree, l.error) &&
           Resolve(handle, "worksheet_write_string", c.worksheetWriteString, l.error) &&
           Resolve(handle, "worksheet_set_column", c.worksheetSetColumn, l.error) &&
           Resolve(handle, "format_set_bold", c.formatSetBold, l.error) &&
           Resolve(handle, "format_set_bg_color", c.formatSetBgColor, l.error) &&
           Resolve(handle, "format_set_align", c.formatSetAlign, l.error) &&
           Resolve(handle, "format_set_border", c.formatSetBorder, l.error) &&
           Resolve(handle, "format_set_num_format", c.formatSetNumFormat, l.error) &&
           Resolve(handle, "lxw_strerror", c.strerror, l.error);
    return l;
}

const Loaded& Library()
{
    static const Loaded loaded = Load();
    return loaded;
}

} // namespace

const XlsxWriterLibrary* XlsxWriterLibrary::Get()
{
    return Library().ok ? &Library().calls : nullptr;
}

const char* XlsxWriterLibrary::LoadError()
{
    return Library().error.c_str();
}
