#pragma once
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace VIntercomConfigUI {

// The file dialogs the module opens, through one door: a hook set by a test
// answers in place of the operator (the dialogs are static Qt calls).
class FileChooser
{
public:
    using OpenFileNamesHook =
        std::function<QStringList(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)>;
    // One file: the save and the open dialog.
    using FileNameHook =
        std::function<QString(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)>;

    // QFileDialog::getOpenFileNames, or the hook when one is set.
    static QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter);
    // An empty hook restores the real dialog.
    static void SetOpenFileNamesHook(OpenFileNamesHook hook);

    // QFileDialog::getSaveFileName (it asks before an existing file is
    // replaced, unless the caller asks itself), or the hook when one is set.
    static QString GetSaveFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                                   bool confirmOverwrite = true);
    static void SetSaveFileNameHook(FileNameHook hook);

    // QFileDialog::getOpenFileName, or the hook when one is set.
    static QString GetOpenFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    static void SetOpenFileNameHook(FileNameHook hook);
};

} // namespace VIntercomConfigUI
