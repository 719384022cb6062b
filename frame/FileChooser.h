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

    // QFileDialog::getOpenFileNames, or the hook when one is set.
    static QStringList GetOpenFileNames(QWidget* parent, const QString& caption, const QString& dir,
                                        const QString& filter);
    // An empty hook restores the real dialog.
    static void SetOpenFileNamesHook(OpenFileNamesHook hook);
};

} // namespace VIntercomConfigUI
