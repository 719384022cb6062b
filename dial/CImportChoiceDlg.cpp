#include "CImportChoiceDlg.h"
#include "ui_CImportChoiceDlg.h"

namespace VIntercomConfigUI {

namespace {
constexpr int kDialogFlags = 1;
constexpr int kWidth = 300;
constexpr int kHeight = 200;
} // namespace

CImportChoiceDlg::CImportChoiceDlg(QWidget* parent)
    : KxGUI::KxDialog(parent, kDialogFlags)
    , ui(new Ui_CImportChoiceDlg)
{
    ui->setupUi(GetCentralWidget());
    ui->btnCreateTemplate->setText(tr("Create Quillor Template"));
    ui->btnImportFile->setText(tr("Import") + QStringLiteral(" Quillor"));
    ui->btnImportFileBrio->setText(tr("Import") + QStringLiteral(" Corvane Brio"));
    SetTitle(tr("Please select"));
    setFixedSize(kWidth, kHeight);
    for (QPushButton* button : {static_cast<QPushButton*>(ui->btnCreateTemplate),
                                static_cast<QPushButton*>(ui->btnImportFile),
                                static_cast<QPushButton*>(ui->btnImportFileBrio)})
        connect(button, &QPushButton::clicked, this, &CImportChoiceDlg::OnChoiceBtnClicked);
}

CImportChoiceDlg::~CImportChoiceDlg()
{
    delete ui;
}

void CImportChoiceDlg::OnChoiceBtnClicked()
{
    const QObject* button = sender();
    if (button == ui->btnCreateTemplate)
        choice = ChoiceCreateTemplate;
    else if (button == ui->btnImportFile)
        choice = ChoiceImportQuillor;
    else if (button == ui->btnImportFileBrio)
        choice = ChoiceImportBrio;
    accept();
}

} // namespace VIntercomConfigUI
