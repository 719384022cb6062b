/*
 * Shows how a message fared on each of its devices, with a progress bar for the share that has
 * answered. SetSendResults fills the model while it is detached from the view, notes the row with
 * the widest text of each measured column, then attaches the model and fits the columns.
 * FitColumns runs again on show and on viewport resizes, using those noted rows. A click on the
 * button of a failed row emits the message id and device id for another send.
 */
#include "CDevBatchProgressDlg.h"
#include "ui_CDevBatchProgressDlg.h"

#include "MessageConstants.h"
#include "ModuleConstants.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "uicommon/CommonFun.h"

#include <QEvent>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <iterator>

namespace VIntercomConfigUI {

namespace {
constexpr int kDialogWidth = 680;
constexpr int kDialogHeight = 420;
constexpr int kResendButton = 0;
// Room beside a column's widest text, so that it does not touch the grid.
constexpr int kColumnSlack = 12;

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

// The texts, the resend button and the text widths of the result rows.
struct ResultLooks
{
    // Built once per fill, so the button picture is cut and the texts are translated and measured
    // once, not for every row.
    explicit ResultLooks(const QFontMetrics& m)
        : metrics(m),
          resend(PagedTable::CutStrip(UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "") + "publish.png",
                                      kButtonSide)),
          tip(CDevBatchProgressDlg::tr("Send")),
          success(CDevBatchProgressDlg::tr("success")),
          failed(CDevBatchProgressDlg::tr("Failed!")),
          notSent(CDevBatchProgressDlg::tr("Not sent")),
          advances{m.horizontalAdvance(notSent), m.horizontalAdvance(success), m.horizontalAdvance(failed)}
    {
    }

    // The indexes follow the order in the constructor: not sent, success, failed. Any other state
    // counts as not sent, just as in Row.
    int ResultAdvance(int state) const
    {
        return advances[state == MsgStateSuccess ? 1 : state == MsgStateFailed ? 2 : 0];
    }

    QList<QStandardItem*> Row(int number, const QString& name, int state, int64_t devId) const
    {
        QList<QStandardItem*> cells{Centred(new QStandardItem(QString::number(number))), Centred(TextCell(name))};
        if (state == MsgStateSuccess)
            cells << Centred(TextCell(success));
        else if (state == MsgStateFailed)
            cells << Centred(TextCell(failed));
        else
            cells << TextCell(notSent);
        // Only failed rows get an operation cell. It carries the device id under Qt::UserRole,
        // where SlotPixmapClicked reads it.
        if (state != MsgStateFailed)
            return cells;
        QStandardItem* operation = Centred(new QStandardItem);
        PagedTable::SetButton(operation, kResendButton, resend, tip);
        operation->setData(QVariant::fromValue<qint64>(devId), Qt::UserRole);
        return cells << operation;
    }

    QFontMetrics metrics;
    KxGUI::ItemPixmapValue resend;
    QString tip, success, failed, notSent;
    // Must stay behind the texts: members are initialised in the order of declaration, and these
    // widths are measured from them.
    int advances[3];
};
} // namespace

CDevBatchProgressDlg::CDevBatchProgressDlg(QWidget* parent)
    : KxGUI::KxCustomDialog(KxGUI::KxCustomDialog::Ok, parent, 1), ui(new Ui_CDevBatchProgressDlg)
{
    ui->setupUi(GetCentralWidget());
    setFixedSize(kDialogWidth, kDialogHeight);
    SetButtonText(KxGUI::KxCustomDialog::Ok, tr("OK"));
    connect(this, &KxGUI::KxCustomDialog::SignalOkButtonClicked, this, &CDevBatchProgressDlg::OnOkBtnClicked);

    // Set before the style sheet is loaded, since the file name is made from it:
    // "CDevBatchProgressDlg.qss".
    setObjectName("CDevBatchProgressDlg");
    QString sheet;
    if (UICommonMdl::CommonFun::loadStyleSheet(
            UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", objectName() + ".qss"), sheet))
        setStyleSheet(sheet);
    InitTable();
}

CDevBatchProgressDlg::~CDevBatchProgressDlg()
{
    // The view lets go of the model before the model is deleted.
    if (ui->m_pTableView)
        ui->m_pTableView->setModel(nullptr);
    delete resultModel;
    delete ui;
}

void CDevBatchProgressDlg::InitTable()
{
    const QStringList labels{tr("No."), tr("Device"), tr("Result"), tr("Operation")};
    // Created without a parent, so the destructor has to delete it.
    resultModel = new QStandardItemModel(0, ResultColumnCount);
    for (int c = 0; c < ResultColumnCount; ++c) {
        resultModel->setHeaderData(c, Qt::Horizontal, labels[c]);
        resultModel->setHeaderData(c, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
    }
    KxGUI::KxTableView* view = ui->m_pTableView;
    view->setModel(resultModel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Operation, the last column, takes whatever width remains; FitColumns therefore sets only the
    // other three.
    view->horizontalHeader()->setStretchLastSection(true);
    view->verticalHeader()->hide();
    // The columns follow the view's width (a vertical scroll bar narrows it).
    view->viewport()->installEventFilter(this);
    ui->m_pProgressBar->setValue(0);
    connect(view, &KxGUI::KxTableView::SignalPixmapClicked, this, &CDevBatchProgressDlg::SlotPixmapClicked);
}

void CDevBatchProgressDlg::SetSendResults(const VIMessage* message)
{
    // Old rows go first, so a null message still empties the table.
    resultModel->removeRows(0, resultModel->rowCount());
    if (!message)
        return;
    // Kept for the resend signal, which needs the message as well as the device.
    messageId = int32_t(message->id);
    answeredCount = 0;
    deviceCount = int32_t(message->devices.size());

    // Filled apart from the view: one reset instead of a view update per row.
    KxGUI::KxTableView* view = ui->m_pTableView;
    view->setModel(nullptr);
    // Applies the style sheet's font now; otherwise the texts could be measured with a different
    // font from the one shown.
    view->ensurePolished();
    const ResultLooks looks(view->fontMetrics());
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    // Starting at -1 lets the first row win even when its name is empty and measures 0.
    int widestName = -1, widestResult = -1;
    std::fill(std::begin(m_widestRow), std::end(m_widestRow), -1);
    for (const auto& entry : message->devices) {
        tagDeviceInfo info;
        // A device that cannot be looked up still gets its row, with an empty name, so that the
        // rows match the message's device count.
        const bool found = devices && devices->GetDeviceInfo(entry.first, info) == 0;
        const QString name = found ? FromStd(info.name) : QString();
        const int row = resultModel->rowCount();
        const int state = entry.second.state;
        resultModel->appendRow(looks.Row(row + 1, name, state, entry.first));
        const int nameAdvance = looks.metrics.horizontalAdvance(name);
        // Only a wider name replaces the noted row: for widths 40, 75 and 75 it is row 1.
        // NeededWidth then asks the delegate about that one cell instead of all of them.
        if (nameAdvance > widestName)
            widestName = nameAdvance, m_widestRow[ResultColDevice] = row;
        if (looks.ResultAdvance(state) > widestResult)
            widestResult = looks.ResultAdvance(state), m_widestRow[ResultColResult] = row;
        if (state == MsgStateSuccess || state == MsgStateFailed)
            ++answeredCount;
    }
    // The last number is the widest.
    m_widestRow[ResultColNo] = resultModel->rowCount() - 1;
    // Must come before FitColumns, which does nothing while the view shows another model or none.
    view->setModel(resultModel);
    FitColumns();

    // A failure counts as an answer. With three devices, one success, one failure and one not
    // sent, this is 200 / 3 = 66. Without devices it stays 0 and avoids the division.
    const int rate = deviceCount == 0 ? 0 : answeredCount * 100 / deviceCount;
    if (answeredCount == deviceCount)
        ui->m_labTip->setText(tr("Result return rate"));
    ui->m_pProgressBar->setValue(rate);
}

void CDevBatchProgressDlg::ClearResults()
{
    resultModel->removeRows(0, resultModel->rowCount());
    std::fill(std::begin(m_widestRow), std::end(m_widestRow), -1);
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
    // Rows without an operation cell yield an invalid value, which reads as 0 and is turned away
    // by the check below.
    const qint64 devId = resultModel->index(index.row(), ResultColOperation).data(Qt::UserRole).toLongLong();
    if (devId < 1 || role != PixmapButtonRoleOf(kResendButton))
        return;
    emit signalAgainSendMessage(int64_t(messageId), int64_t(devId));
}

void CDevBatchProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Fitted again here, because the final size and style may only be settled when the dialog is
    // shown.
    FitColumns();
}

bool CDevBatchProgressDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; it still goes on to the base class and the view.
    if (event->type() == QEvent::Resize && ui && watched == ui->m_pTableView->viewport())
        FitColumns();
    return KxGUI::KxCustomDialog::eventFilter(watched, event);
}

int CDevBatchProgressDlg::NeededWidth(int column) const
{
    KxGUI::KxTableView* view = ui->m_pTableView;
    const int header = view->horizontalHeader()->sectionSizeHint(column);
    const int row = m_widestRow[column];
    // Covers -1 for no noted row and a row number left over from rows since removed; the header
    // alone then decides.
    if (row < 0 || row >= resultModel->rowCount())
        return header;
    // What the view's delegate needs for that cell (margins, alignment, style).
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.font = view->font();
    option.fontMetrics = view->fontMetrics();
    const QModelIndex cell = resultModel->index(row, column);
    // The grid line takes one pixel of the column's width.
    const int grid = view->showGrid() ? 1 : 0;
    return std::max(header, view->itemDelegate(cell)->sizeHint(option, cell).width() + grid + kColumnSlack);
}

void CDevBatchProgressDlg::FitColumns()
{
    KxGUI::KxTableView* view = ui->m_pTableView;
    // Resize events can arrive while the model is detached for filling; there is nothing to fit
    // then.
    if (!resultModel || view->model() != resultModel)
        return;
    const int number = NeededWidth(ResultColNo);
    const int result = NeededWidth(ResultColResult);
    const int operation = view->horizontalHeader()->sectionSizeHint(ResultColOperation);
    const int left = view->viewport()->width() - number - result - operation;
    // The device column gets what its widest name needs, up to the space left, but not less than
    // its header. With a viewport of 660 and 40, 90 and 80 for the others, 450 is left: a name
    // needing 500 is held to 450, one needing 120 gets 120.
    const int device = std::max(std::min(NeededWidth(ResultColDevice), left),
                                view->horizontalHeader()->sectionSizeHint(ResultColDevice));
    view->setColumnWidth(ResultColNo, number);
    view->setColumnWidth(ResultColDevice, device);
    view->setColumnWidth(ResultColResult, result);
}

} // namespace VIntercomConfigUI
