#include "FileChooser.h"

#include <QFileDialog>

namespace VIntercomConfigUI {

namespace {
FileChooser::OpenFileNamesHook& OpenHook()
{
    static FileChooser::OpenFileNamesHook hook;
    return hook;
}
} // namespace

QStringList FileChooser::GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                          const QString& filter)
{
    if (OpenHook())
        return OpenHook()(parent, caption, dir, filter);
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

void FileChooser::SetOpenFileNamesHook(OpenFileNamesHook hook)
{
    OpenHook() = std::move(hook);
}

} // namespace VIntercomConfigUI
