#pragma once
#include "kxgui/KxDialog.h"

class Ui_CImportChoiceDlg;

namespace VIntercomConfigUI {

// What the "Import" button of the "Dial Manager" page offers: a copy of the
// host's import template, or an import of a "Quillor" or a "Corvane Brio"
// number-plan workbook. A button press accepts the dialog with `choice` set.
class CImportChoiceDlg : public KxGUI::KxDialog
{
    Q_OBJECT
public:
    enum Choice : int
    {
        ChoiceNone = 0,
        ChoiceCreateTemplate = 1,
        ChoiceImportQuillor = 2,
        ChoiceImportBrio = 3
    };

    explicit CImportChoiceDlg(QWidget* parent = nullptr);
    ~CImportChoiceDlg() override;

    int choice = ChoiceNone;

public slots:
    void OnChoiceBtnClicked();

private:
    Ui_CImportChoiceDlg* ui = nullptr;
};

} // namespace VIntercomConfigUI
