#include "CDevBatchProgressDlg.h"
#include "ui_CDevBatchProgressDlg.h"

#include "MessageConstants.h"
#include "ModuleConstants.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "uicommon/CommonFun.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace VIntercomConfigUI {

namespace {
constexpr int kDialogWidth = 680;
constexpr int kDialogHeight = 420;
constexpr int kResendButton = 0;

// A text cell; the column may be narrower than its text, so its tooltip
// gives the whole.
QStandardItem* TextCell(const QString& text)
{
    auto* item = new QStandardItem(text);
    item->setToolTip(text);
    return item;
}

QStandardItem* Centred(QStandardItem* item)
{
    item->setTextAlignment(Qt::AlignCenter);
    return item;
}
} // namespace

CDevBatchProgressDlg::CDevBatchProgressDlg(QWidget* parent)
    : KxGUI::KxCustomDialog(KxGUI::KxCustomDialog::Ok, parent, 1), ui(new Ui_CDevBatchProgressDlg)
{
    ui->setupUi(GetCentralWidget());
    setFixedSize(kDialogWidth, kDialogHeight);
    SetButtonText(KxGUI::KxCustomDialog::Ok, tr("OK"));
    connect(this, &KxGUI::KxCustomDialog::SignalOkButtonClicked, this, &CDevBatchProgressDlg::OnOkBtnClicked);

    setObjectName("CDevBatchProgressDlg");
    QString sheet;
    if (UICommonMdl::CommonFun::loadStyleSheet(
            UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", objectName() + ".qss"), sheet))
        setStyleSheet(sheet);
    InitTable();
}

CDevBatchProgressDlg::~CDevBatchProgressDlg()
{
    if (ui->m_pTableView)
        ui->m_pTableView->setModel(nullptr);
    delete resultModel;
    delete ui;
}

void CDevBatchProgressDlg::InitTable()
{
    const QStringList labels{tr("No."), tr("Device"), tr("Result"), tr("Operation")};
    resultModel = new QStandardItemModel(0, ResultColumnCount);
    for (int c = 0; c < ResultColumnCount; ++c) {
        resultModel->setHeaderData(c, Qt::Horizontal, labels[c]);
        resultModel->setHeaderData(c, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
    KxGUI::KxTableView* view = ui->m_pTableView;
    view->setModel(resultModel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    ui->m_pProgressBar->setValue(0);
    connect(view, &KxGUI::KxTableView::SignalPixmapClicked, this, &CDevBatchProgressDlg::SlotPixmapClicked);
}

void CDevBatchProgressDlg::SetSendResults(const VIMessage* message)
{
    resultModel->removeRows(0, resultModel->rowCount());
    if (!message)
        return;
    messageId = int32_t(message->id);
    answeredCount = 0;
    deviceCount = int32_t(message->devices.size());

    const KxGUI::ItemPixmapValue resend =
        PagedTable::CutStrip(UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "") + "publish.png", kButtonSide);
    const QString tip = tr("Send");
    const QString success = tr("success"), failed = tr("Failed!"), notSent = tr("Not sent");
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;

    // Filled apart from the view: one reset instead of a view update per row.
    KxGUI::KxTableView* view = ui->m_pTableView;
    view->setModel(nullptr);
    int number = 0;
    for (const auto& entry : message->devices) {
        tagDeviceInfo info;
        const bool found = devices && devices->GetDeviceInfo(entry.first, info) == 0;
        const int state = entry.second.state;
        QList<QStandardItem*> row{Centred(new QStandardItem(QString::number(++number))),
                                  Centred(TextCell(found ? FromStd(info.name) : QString()))};
        if (state == MsgStateSuccess)
            row << Centred(TextCell(success));
        else if (state == MsgStateFailed)
            row << Centred(TextCell(failed));
        else
            row << TextCell(notSent);
        if (state == MsgStateFailed) {
            QStandardItem* operation = Centred(new QStandardItem);
            PagedTable::SetButton(operation, kResendButton, resend, tip);
            operation->setData(QVariant::fromValue<qint64>(entry.first), Qt::UserRole);
            row << operation;
        }
        if (state == MsgStateSuccess || state == MsgStateFailed)
            ++answeredCount;
        resultModel->appendRow(row);
    }
    view->setModel(resultModel);

    const int rate = deviceCount == 0 ? 0 : answeredCount * 100 / deviceCount;
    if (answeredCount == deviceCount)
        ui->m_labTip->setText(tr("Result return rate"));
    ui->m_pProgressBar->setValue(rate);
}

void CDevBatchProgressDlg::ClearResults()
{
    resultModel->removeRows(0, resultModel->rowCount());
    ui->m_pProgressBar->setValue(0);
    deviceCount = 0;
    answeredCount = 0;
}

void CDevBatchProgressDlg::OnOkBtnClicked()
{
    ClearResults();
    accept();
}

void CDevBatchProgressDlg::SlotPixmapClicked(QModelIndex index, KxGUI::struTreeViewData::KxItemDataRole role)
{
    const qint64 devId = resultModel->index(index.row(), ResultColOperation).data(Qt::UserRole).toLongLong();
    if (devId < 1 || role != PixmapButtonRoleOf(kResendButton))
        return;
    emit signalAgainSendMessage(int64_t(messageId), int64_t(devId));
}

void CDevBatchProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
}

} // namespace VIntercomConfigUI
