/*
 * Passes each file dialog request either to a replacement function or to Qt's static dialog. The
 * three kinds of dialog have separate hooks in static storage, so setting one leaves the others
 * alone, and a hook stays in force until it is replaced or set empty. An empty std::function tests
 * false, which is how a call falls through to Qt.
 */
#include "FileChooser.h"

#include <QFileDialog>

namespace VIntercomConfigUI {

namespace {
FileChooser::OpenFileNamesHook& OpenHook()
{
    // A function-local static is constructed on first use, so it is ready whenever a setter runs.
    // Returning a reference lets the setter assign to it.
    static FileChooser::OpenFileNamesHook hook;
    return hook;
}

FileChooser::FileNameHook& SaveOneHook()
{
    static FileChooser::FileNameHook hook;
    return hook;
}

FileChooser::FileNameHook& OpenOneHook()
{
    static FileChooser::FileNameHook hook;
    return hook;
}
} // namespace

QStringList FileChooser::GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                          const QString& filter)
{
    if (OpenHook())
        return OpenHook()(parent, caption, dir, filter);
    // Qt returns an empty list when the operator cancels.
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

void FileChooser::SetOpenFileNamesHook(OpenFileNamesHook hook)
{
    OpenHook() = std::move(hook);
}

QString FileChooser::GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter, bool confirmOverwrite)
{
    // The hook isn't given confirmOverwrite, so that choice affects the real dialog only.
    if (SaveOneHook())
        return SaveOneHook()(parent, caption, dir, filter);
    // The null argument is Qt's optional output for the selected filter.
    return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr,
                                        confirmOverwrite ? QFileDialog::Options() : QFileDialog::DontConfirmOverwrite);
}

void FileChooser::SetSaveFileNameHook(FileNameHook hook)
{
    SaveOneHook() = std::move(hook);
}

QString FileChooser::GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    if (OpenOneHook())
        return OpenOneHook()(parent, caption, dir, filter);
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

void FileChooser::SetOpenFileNameHook(FileNameHook hook)
{
    OpenOneHook() = std::move(hook);
}

} // namespace VIntercomConfigUI
