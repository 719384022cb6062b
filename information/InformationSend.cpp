#include "InformationSend.h"
#include "ui_InformationSend.h"

#include "CDevBatchProgressDlg.h"
#include "CInformationEdit.h"
#include "FtpFolder.h"
#include "MessageConstants.h"
#include "ModuleConstants.h"
#include "PagedTable.h"
#include "PluginApiTable.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/IZRSDK.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "uicommon/CommonFun.h"
#include "uicommon/KxStandardItemModelEx.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QStandardItem>

// Frame, message table, message file, add / edit / delete, result dialog.

namespace VIntercomConfigUI {

using Roles = KxGUI::struTreeViewData;

namespace {

// Widths of columns 0 to 4 as parts of the page's width; column 5 takes the rest.
constexpr double kColumnShares[] = {0.03, 0.15, 0.15, 0.3, 0.2};
constexpr int kButtonCount = 4;

// A text cell may be narrower than its text: its tooltip gives the whole.
void SetCellText(QStandardItem* item, const QString& text)
{
    item->setText(text);
    item->setToolTip(text);
}

} // namespace

// --- construction and destruction -------------------------------------------------

InformationSend::InformationSend(QWidget* parent) : QWidget(parent)
{
    localIP = ZrSdk::CVideoIntercomServerCore::Instance(0)->GetLocalIP();
    ui = new Ui_InformationSend;
    ui->setupUi(this);
    setObjectName("InformationSend");
    UICommonMdl::CommonFun::SetStyleSheet(this, QString(), "InformationSend.css", "VIntercomConfigUI");
    LoadSkinPixmaps();
    InitTable();

    // Made before the callback is registered: the SDK thread may answer at once.
    connect(this, &InformationSend::SignalSendTextMsgFinish, this, &InformationSend::SlotSendTextMsgFinish);
    connect(this, &InformationSend::SignalSendAVMsgFinish, this, &InformationSend::SlotSendAVMsgFinish);
    m_sdkCallback.SubscribeDevControl(PluginApiTable::sdkFuncProvider, &InformationSend::SdkCallback, this);
    devControl = dynamic_cast<ZrSdk::IZRSDKDevControl*>(m_sdkCallback.Function());
}

InformationSend::~InformationSend()
{
    // After this no SDK thread runs or starts a callback into the page.
    m_sdkCallback.Release();
    waitTimer.stop();
    // A wait in progress must not leave the host's input blocked.
    if (m_waiting)
        KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
    if (ui && ui->tabviewDevice)
        ui->tabviewDevice->setModel(nullptr);
    delete proxyModel;
    proxyModel = nullptr;
    delete sourceModel;
    sourceModel = nullptr;
    delete ui;
    ui = nullptr;
}

CInformationEdit* InformationSend::EditDialog() const
{
    return editDialog;
}

CDevBatchProgressDlg* InformationSend::DetailsDialog() const
{
    return detailsDialog;
}

void InformationSend::LoadSkinPixmaps()
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    const QPixmap states(skin + "OnlineState.png");
    for (int i : {StatusIconPublished, StatusIconUnpublished})
        m_statusIcons[i] = states.isNull() ? QPixmap()
                                           : states.copy(i * kStatusIconSide, 0, kStatusIconSide, kStatusIconSide);
    const char* strips[kButtonCount] = {"Modify.png", "delete.png", "publish.png", "detail.png"};
    const QString tips[kButtonCount] = {tr("Modify"), tr("Delete"), tr("Send"), tr("Detailed Info")};
    for (int k = 0; k < kButtonCount; ++k) {
        m_buttonLooks[k] = PagedTable::CutStrip(skin + strips[k], kButtonSide);
        m_buttonTips[k] = tips[k];
    }
}

void InformationSend::InitTable()
{
    const QStringList labels{QString(), tr("Theme"), tr("Device"), tr("Information"), tr("Status"), tr("Operation")};
    sourceModel = new UICommonMdl::KxStandardItemModelEx(0, MsgColumnCount, true, nullptr);
    proxyModel = new QListSortFilterProxyModel(nullptr);
    proxyModel->setSourceModel(sourceModel);
    KxGUI::KxTableView* view = ui->tabviewDevice;
    view->setModel(proxyModel);

    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->horizontalHeader()->setStretchLastSection(true);
    // The widths are shares of the page: the style's minimum must not round them up.
    view->horizontalHeader()->setMinimumSectionSize(1);
    view->setFocusPolicy(Qt::NoFocus);
    view->verticalHeader()->hide();
    ui->m_pPageBar->hide();
    connect(view, &KxGUI::KxTableView::SignalPixmapClicked, this, &InformationSend::SlotPixmapClicked);

    for (int c = 0; c < MsgColumnCount; ++c) {
        sourceModel->setHeaderData(c, Qt::Horizontal, labels[c]);
        sourceModel->setHeaderData(c, Qt::Horizontal, kHeaderSectionFlag, Roles::HeaderSectionFlagRole);
    }
    sourceModel->setHeaderData(MsgColCheck, Qt::Horizontal, int(Qt::Unchecked), Qt::CheckStateRole);

    InitButtonIcons();
    connect(ui->btnAdd, &QPushButton::clicked, this, &InformationSend::OnBtnAddClicked);
    connect(ui->btnDelete, &QPushButton::clicked, this, &InformationSend::OnBtnDelClicked);
    connect(ui->btnSend, &QPushButton::clicked, this, &InformationSend::OnBtnSendClicked);

    LoadMessages();
    for (const VIMessage& message : messageList)
        AppendMessageRow(message);

    ui->m_pProgressBar->hide();
    ui->m_pProgressBar->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ui->m_pProgressBar->setInvertedAppearance(false);
    connect(&waitTimer, &QTimer::timeout, this, &InformationSend::StopProgressBar);
}

void InformationSend::InitButtonIcons()
{
    const QString skin = UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "");
    const struct
    {
        QPushButton* button;
        const char* file;
    } icons[] = {{ui->btnAdd, "ADD.png"}, {ui->btnDelete, "delete.png"}, {ui->btnSend, "publish.png"}};
    for (const auto& icon : icons) {
        const QPixmap strip(skin + icon.file);
        if (!strip.isNull())
            icon.button->setIcon(QIcon(strip.copy(0, 0, kButtonSide, kButtonSide)));
    }
}

// --- message file ------------------------------------------------------------------

bool InformationSend::SaveMessages()
{
    if (m_messageFile.Save(MessageFile::DefaultPath(), messageList, lastMessageId))
        return true;
    Notify(tr("The message file could not be saved: %1").arg(m_messageFile.LastError()));
    return false;
}

bool InformationSend::LoadMessages()
{
    const bool opened = m_messageFile.Load(MessageFile::DefaultPath(), messageList, lastMessageId);
    // A new message must never take an id that is there already.
    MessageFile::RepairIds(messageList, lastMessageId);
    return opened;
}

// --- rows --------------------------------------------------------------------------

QString InformationSend::TypeText(int type) const
{
    switch (type) {
    case MsgTypeText: return tr("Text play");
    case MsgTypePicture: return tr("Picture play");
    case MsgTypeAudioVideo: return tr("Video play");
    default: return QString();
    }
}

QString InformationSend::DeviceNames(const VIMessage& message) const
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    if (!devices)
        return QString();
    QStringList names;
    for (const auto& entry : message.devices) {
        tagDeviceInfo info;
        if (devices->GetDeviceInfo(entry.first, info) == 0)
            names << FromStd(info.name);
    }
    return names.join(QLatin1Char(','));
}

std::string InformationSend::GetDeviceName(int64_t devId) const
{
    CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
    tagDeviceInfo info;
    if (!devices || devices->GetDeviceInfo(devId, info) != 0)
        return std::string();
    return info.name;
}

QList<QStandardItem*> InformationSend::MakeRowItems(const VIMessage& message) const
{
    QList<QStandardItem*> items;
    for (int c = 0; c < MsgColumnCount; ++c) {
        auto* item = new QStandardItem;
        item->setEditable(false);
        items << item;
    }
    items[MsgColCheck]->setCheckState(Qt::Unchecked);
    items[MsgColCheck]->setData(QVariant::fromValue<qint64>(message.id), Qt::UserRole);
    for (int k = 0; k < kButtonCount; ++k)
        PagedTable::SetButton(items[MsgColOperation], k, m_buttonLooks[k], m_buttonTips[k]);
    FillRowItems(items, message);
    return items;
}

void InformationSend::FillRowItems(const QList<QStandardItem*>& items, const VIMessage& message) const
{
    SetCellText(items[MsgColTheme], message.theme);
    SetCellText(items[MsgColDevice], DeviceNames(message));
    SetCellText(items[MsgColInformation], TypeText(message.type));
    QStandardItem* status = items[MsgColStatus];
    status->setIcon(QIcon(m_statusIcons[message.published ? StatusIconPublished : StatusIconUnpublished]));
    SetCellText(status, message.published ? tr("Published") : tr("Unpublished"));
    status->setData(message.published, Qt::UserRole);
}

void InformationSend::AppendMessageRow(const VIMessage& message)
{
    sourceModel->appendRow(MakeRowItems(message));
}

void InformationSend::UpdateMessageRow(const VIMessage& message)
{
    const int row = FindRow(message.id);
    if (row < 0)
        return;
    QList<QStandardItem*> items;
    for (int c = 0; c < MsgColumnCount; ++c)
        items << sourceModel->item(row, c);
    FillRowItems(items, message);
}

int64_t InformationSend::RowMessageId(int row) const
{
    // Rows carry ids as 32-bit numbers.
    return sourceModel->index(row, MsgColCheck).data(Qt::UserRole).toInt();
}

int InformationSend::FindRow(int64_t id) const
{
    for (int row = 0; row < sourceModel->rowCount(); ++row)
        if (RowMessageId(row) == int32_t(id))
            return row;
    return -1;
}

VIMessage* InformationSend::FindMessage(int64_t id)
{
    for (VIMessage& message : messageList)
        if (message.id == id)
            return &message;
    return nullptr;
}

QSet<QString> InformationSend::NamedCopies(const VIMessage* except) const
{
    QSet<QString> keys;
    for (const VIMessage& message : messageList) {
        if (&message == except)
            continue;
        for (const VIMessageFile& file : message.files)
            if (!file.second.isEmpty())
                keys.insert(FtpFolder::CopyKey(file.second));
    }
    return keys;
}

QList<int> InformationSend::CheckedRows() const
{
    QList<int> rows;
    for (int row = 0; row < sourceModel->rowCount(); ++row)
        if (sourceModel->index(row, MsgColCheck).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            rows << row;
    return rows;
}

// --- operator feedback ---------------------------------------------------------------

void InformationSend::ShowPrompt(const QString& text)
{
    KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), text, KxGUI::KxMessageBox::Notice);
}

bool InformationSend::Confirm(const QString& text)
{
    return KxGUI::KxMessageBox::ShowInformation(this, tr("Prompt"), text, KxGUI::KxMessageBox::OkCancel) ==
           KxGUI::KxMessageBox::Ok;
}

void InformationSend::Notify(const QString& text) const
{
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text);
}

// --- add, edit, delete ------------------------------------------------------------

void InformationSend::OnBtnAddClicked()
{
    if (messageList.size() >= size_t(kMaxMessages)) {
        Notify(tr("There are more than 10 entries, unable to add more"));
        return;
    }
    RunEditor(nullptr);
}

void InformationSend::RunEditor(const VIMessage* record)
{
    QPointer<InformationSend> self(this);
    QPointer<CInformationEdit> dialog = new CInformationEdit(this);
    editDialog = dialog;
    connect(dialog, &CInformationEdit::signalMessageFinish, this, &InformationSend::SlotEditMessageFinish);
    if (record)
        dialog->SetMessage(*record);
    dialog->SetCopiesInUse(NamedCopies(record ? FindMessage(record->id) : nullptr));
    dialog->exec();
    // The host may delete the page (and the editor with it) while it runs.
    if (!self)
        return;
    delete dialog;
    editDialog = nullptr;
}

void InformationSend::SlotEditMessageFinish(VIMessage& stMessage)
{
    if (stMessage.id > 0) {
        UpdateMessageRow(stMessage);
        if (VIMessage* stored = FindMessage(stMessage.id))
            *stored = stMessage;
    } else {
        stMessage.id = MessageFile::NextId(messageList, lastMessageId);
        AppendMessageRow(stMessage);
        messageList.push_back(stMessage);
    }
    ForgetCounts(stMessage.id);
    // Copies the edit dropped go once the file no longer names them.
    const QStringList dropped = editDialog ? editDialog->TakeDroppedCopies() : QStringList();
    if (SaveMessages())
        FtpFolder::RemoveCopies(dropped);
}

void InformationSend::DeleteMessage(int64_t id)
{
    QStringList dropped;
    for (auto it = messageList.begin(); it != messageList.end(); ++it) {
        if (it->id != id)
            continue;
        const QList<VIMessageFile> files = it->files;
        messageList.erase(it);
        ForgetCounts(id);
        // The copies only (the operator's own files stay), and only those no
        // other record names.
        const QSet<QString> named = NamedCopies(nullptr);
        for (const VIMessageFile& file : files)
            if (!named.contains(FtpFolder::CopyKey(file.second)))
                dropped << file.second;
        break;
    }
    // A file that still names the message (its save failed) keeps its copies.
    if (SaveMessages())
        FtpFolder::RemoveCopies(dropped);
}

void InformationSend::OnBtnDelClicked()
{
    if (CheckedRows().isEmpty()) {
        ShowPrompt(tr("Please select at least oneEX"));
        return;
    }
    QPointer<InformationSend> self(this);
    if (!Confirm(tr("Are you sure to deleteEX?")) || !self)
        return;
    const QList<int> rows = CheckedRows();
    for (int i = rows.size() - 1; i >= 0; --i) {
        DeleteMessage(RowMessageId(rows[i]));
        sourceModel->removeRow(rows[i]);
    }
}

int InformationSend::SourceRow(const QModelIndex& index) const
{
    if (!index.isValid())
        return -1;
    if (index.model() == proxyModel)
        return proxyModel->mapToSource(index).row();
    return index.model() == sourceModel ? index.row() : -1;
}

void InformationSend::SlotPixmapClicked(QModelIndex index, KxGUI::struTreeViewData::KxItemDataRole role)
{
    // The view shows the proxy: its rows need not be the source's.
    const int row = SourceRow(index);
    const int64_t id = row >= 0 ? RowMessageId(row) : 0;
    if (id <= 0)
        return;
    switch (PixmapButtonOfRole(role)) {
    case MsgButtonModify: {
        if (const VIMessage* record = FindMessage(id)) {
            const VIMessage copy = *record;
            RunEditor(&copy);
        }
        break;
    }
    case MsgButtonDelete: {
        QPointer<InformationSend> self(this);
        if (!Confirm(tr("Are you sure to deleteEX?")) || !self)
            return;
        DeleteMessage(id);
        const int row = FindRow(id);
        if (row >= 0)
            sourceModel->removeRow(row);
        break;
    }
    case MsgButtonSend: {
        const VIMessage* record = FindMessage(id);
        if (!record || !CheckDeviceControl() || !CheckMedia(*record))
            return;
        StartProgress(int(record->devices.size()), false);
        SendRowMessage(row);
        break;
    }
    case MsgButtonDetails:
        ShowDetails(id);
        break;
    default:
        break;
    }
}

void InformationSend::ShowDetails(int64_t id)
{
    const VIMessage* record = FindMessage(id);
    if (!record || detailsDialog)
        return;
    detailsMessageId = id;
    QPointer<InformationSend> self(this);
    QPointer<CDevBatchProgressDlg> dialog = new CDevBatchProgressDlg(this);
    detailsDialog = dialog;
    connect(dialog, &CDevBatchProgressDlg::signalAgainSendMessage, this, &InformationSend::SlotAgainSendMessage);
    dialog->SetSendResults(record);
    dialog->exec();
    if (!self)
        return;
    delete dialog;
    detailsDialog = nullptr;
}

void InformationSend::OnBtnSendClicked()
{
    const QList<int> rows = CheckedRows();
    if (rows.isEmpty()) {
        ShowPrompt(tr("Please select at least oneEX"));
        return;
    }
    if (!CheckDeviceControl())
        return;
    // A message that cannot go is told and left out, so the wait does not
    // expect its answers.
    QList<int> sending;
    int total = 0;
    for (int row : rows) {
        const int64_t id = RowMessageId(row);
        const VIMessage* record = id > 0 ? FindMessage(id) : nullptr;
        if (record && !CheckMedia(*record))
            continue;
        if (record)
            total += int(record->devices.size());
        sending << row;
    }
    if (total > 0)
        StartProgress(total, false);
    for (int row : qAsConst(sending))
        SendRowMessage(row);
}

// --- layout ------------------------------------------------------------------------

void InformationSend::resizeEvent(QResizeEvent* event)
{
    const int width = event->size().width();
    for (int c = 0; c < int(sizeof kColumnShares / sizeof kColumnShares[0]); ++c)
        ui->tabviewDevice->setColumnWidth(c, int(width * kColumnShares[c]));
    QWidget::resizeEvent(event);
}

} // namespace VIntercomConfigUI
