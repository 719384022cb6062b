/*
 * Runs the dialog in which a message is made or changed. The constructor prepares it for a new
 * text message, and SetMessage loads an existing one and switches to edit mode. The record stays
 * in message, while the files are kept in two lists, one for pictures and one for audio and video;
 * the checked type button decides which of them the file view shows and the handlers change. OK
 * checks the input, has the files of a media message copied, stores the result in message and
 * emits signalMessageFinish before the dialog closes.
 */
#include "CInformationEdit.h"
#include "ui_InformationEdit.h"

#include "CDevNameComboBox.h"
#include "CIEFileListStandleItemModel.h"
#include "FileChooser.h"
#include "FtpFolder.h"
#include "LimitedTextEdit.h"
#include "MediaCopyJob.h"
#include "MessageDevices.h"
#include "MessageConstants.h"
#include "OpenBtnWidget.h"

#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSkin.h"

#include <QColor>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QRegExpValidator>
#include <QStandardItem>
#include <QTextCursor>

namespace VIntercomConfigUI {

namespace {

constexpr int kFileColName = 0;
constexpr int kFileColDelete = 1;
constexpr int kFileColumnCount = 2;
constexpr int kFileNameExtraWidth = 100;
constexpr int kDeleteColumnWidth = 20;
constexpr int kDialogWidth = 550;
constexpr int kDialogHeight = 400;
// Accepts 1 to 60 without leading zeros: 7, 45 and 60 match, while 0, 07 and 61 do not.
const char* const kDurationPattern = "^(60|([1-9]|[1-5][0-9]))$";

// The text after the last "/" (the whole path when there is none).
QString FileNameOf(const QString& path)
{
    // In "/a/b.png" the last slash is at 2, so the text from 3 on is "b.png"; without a slash, -1
    // + 1 starts at 0.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

CInformationEdit::CInformationEdit(QWidget* parent)
    : KxGUI::KxCustomDialog(KxGUI::KxCustomDialog::Ok | KxGUI::KxCustomDialog::Cancel, parent, 1),
      ui(new Ui_InformationEdit)
{
    // Must exist before InitStyleAndTimes, which ends by handing it to the file view.
    fileModel = new CIEFileListStandleItemModel(this);
    ui->setupUi(GetCentralWidget());
    SetTitle(tr("Add topic"));
    setFixedSize(kDialogWidth, kDialogHeight);

    connect(this, &KxGUI::KxCustomDialog::SignalOkButtonClicked, this, &CInformationEdit::OnBtnOKClicked);
    connect(this, &KxGUI::KxCustomDialog::SignalCancelButtonClicked, this, &CInformationEdit::OnClose);

    // The user cannot pick the media types here, but the buttons still carry the state: SetMessage
    // checks one of them for a message of that type.
    ui->adavRdn->hide();
    ui->adpicRdn->hide();
    connect(ui->aTextRdn, &QAbstractButton::clicked, this, &CInformationEdit::OnTextTypeClicked);
    connect(ui->adpicRdn, &QAbstractButton::clicked, this, &CInformationEdit::OnPictureTypeClicked);
    connect(ui->adavRdn, &QAbstractButton::clicked, this, &CInformationEdit::OnAudioVideoTypeClicked);

    ui->aTextRdn->setChecked(true);
    ui->playLoopRdn->setChecked(true);
    ApplyTypeVisibility(MsgTypeText);
    // The dialog is not visible yet, so this just marks the list as pending.
    LoadDeviceList();

    ui->picDurtEdt->setValidator(new QRegExpValidator(QRegExp(QLatin1String(kDurationPattern)), ui->picDurtEdt));
    ui->themeEdt->setMaxLength(kMaxThemeLength);
    ui->textEdit->SetMaxLength(kMaxContentLength);

    connect(ui->selectBtn, &QAbstractButton::clicked, this, &CInformationEdit::OnSelectFiles);
    connect(ui->textEdit, &QTextEdit::textChanged, this, &CInformationEdit::OnTextChange);

    InitStyleAndTimes();
}

CInformationEdit::~CInformationEdit()
{
    // A copy running for OK stops with its job (a child), and OK's wait ends.
    delete fileModel;
    fileModel = nullptr;
    // The Ui object holds pointers alone; the widgets are children of the dialog and are deleted
    // by the base class.
    delete ui;
}

void CInformationEdit::InitStyleAndTimes()
{
    const bool light = KxGUI::GetSkinVersion().contains(QLatin1String("White"), Qt::CaseInsensitive);
    const QString sheet = light ? QStringLiteral("background-color:#ffffff;") : QStringLiteral("background-color:#232629;");
    ui->beginDte->setStyleSheet(sheet);
    ui->endDte->setStyleSheet(sheet);
    const QDateTime now = QDateTime::currentDateTime();
    ui->beginDte->setDateTime(now);
    // One day apart, so that untouched times pass the start before end test in CheckInput.
    ui->endDte->setDateTime(now.addDays(1));
    InitFileListView();
}

void CInformationEdit::InitFileListView()
{
    const QStringList labels{tr("File Name"), tr("Delete")};
    fileModel->setColumnCount(kFileColumnCount);
    for (int c = 0; c < kFileColumnCount; ++c) {
        fileModel->setHeaderData(c, Qt::Horizontal, labels[c]);
        fileModel->setHeaderData(c, Qt::Horizontal, int(Qt::AlignCenter), Qt::TextAlignmentRole);
        fileModel->setHeaderData(c, Qt::Horizontal, 1, KxGUI::struTreeViewData::HeaderSectionFlagRole);
    }
    KxGUI::KxTableView* view = ui->adFileList;
    // The model has its columns by now, and the widths set below need them.
    view->setModel(fileModel);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    view->setFocusPolicy(Qt::NoFocus);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setAlternatingRowColors(true);
    view->setColumnWidth(kFileColName, view->width() + kFileNameExtraWidth);
    view->setColumnWidth(kFileColDelete, kDeleteColumnWidth);
}

// --- type and visibility ---------------------------------------------------------------

int CInformationEdit::CheckedType() const
{
    if (ui->adavRdn->isChecked())
        return MsgTypeAudioVideo;
    if (ui->adpicRdn->isChecked())
        return MsgTypePicture;
    if (ui->aTextRdn->isChecked())
        return MsgTypeText;
    // No button is checked after SetMessage has met an unknown type. OnBtnOKClicked then keeps the
    // type the record came with.
    return -1;
}

void CInformationEdit::ApplyTypeVisibility(int type)
{
    // An unknown type leaves the controls as they are.
    if (type != MsgTypeText && type != MsgTypePicture && type != MsgTypeAudioVideo)
        return;
    const bool text = type == MsgTypeText;
    const bool media = !text;
    ui->labelContent->setVisible(text);
    ui->textEdit->setVisible(text);
    ui->labelPlayMode->setVisible(media);
    ui->widgetPlayMode->setVisible(media);
    ui->lblPicTime->setVisible(type == MsgTypePicture);
    ui->picDurtEdt->setVisible(type == MsgTypePicture);
    ui->labelFileList->setVisible(media);
    ui->adFileList->setVisible(media);
    ui->widgetSelectFile->setVisible(media);
    ui->label_4->setVisible(media);
    ui->beginDte->setVisible(media);
    ui->label_5->setVisible(media);
    ui->endDte->setVisible(media);
}

void CInformationEdit::ShowControlsForType(int type)
{
    ApplyTypeVisibility(type);
    // The devices on offer depend on whether the type is text, so the list is filled anew; its
    // checks come from message again and not from what was ticked in between.
    LoadDeviceList();
}

void CInformationEdit::OnTextTypeClicked()
{
    ShowControlsForType(MsgTypeText);
}

void CInformationEdit::OnPictureTypeClicked()
{
    ShowControlsForType(MsgTypePicture);
    // Both media types share one view, so its rows are rebuilt from the list of the type just
    // chosen.
    updateFileListView();
}

void CInformationEdit::OnAudioVideoTypeClicked()
{
    ShowControlsForType(MsgTypeAudioVideo);
    updateFileListView();
}

// --- devices ---------------------------------------------------------------------------

void CInformationEdit::LoadDeviceList()
{
    // While the dialog is hidden the fill is put off, so several calls before it opens cost a
    // single fill, made by exec or CheckInput.
    if (isVisible())
        FillDeviceListNow();
    else
        m_deviceListPending = true;
}

void CInformationEdit::FillDeviceListNow()
{
    m_deviceListPending = false;
    CDevNameComboBox* combo = ui->comboBox;
    combo->ClearItems();
    // Reads the text button, which must be set before this runs. A new message starts with no
    // device checked; in edit mode the ids named by the message are checked.
    for (const MessageDevices::Device& device : MessageDevices::Offered(ui->aTextRdn->isChecked()))
        combo->AddDevItem(device.name, device.id, editMode && message.devices.count(device.id) > 0);
}

int CInformationEdit::exec()
{
    // The list has to be ready before QDialog::exec, which shows the window and returns when the
    // dialog is closed.
    if (m_deviceListPending)
        FillDeviceListNow();
    return QDialog::exec();
}

// --- edit mode ---------------------------------------------------------------------------

void CInformationEdit::SetMessage(const VIMessage& stMessage)
{
    // editMode and message are both set before the device list is filled, because
    // FillDeviceListNow takes the checks from them.
    editMode = true;
    SetTitle(tr("Edit topic"));
    message = stMessage;

    ui->themeEdt->setText(message.theme);
    QAbstractButton* typeButton = message.type == MsgTypeText      ? ui->aTextRdn
                                  : message.type == MsgTypePicture ? ui->adpicRdn
                                  : message.type == MsgTypeAudioVideo ? ui->adavRdn
                                                                      : nullptr;
    if (typeButton) {
        typeButton->setChecked(true);
    } else {
        // An exclusive group does not let its checked button be cleared, so exclusivity is lifted
        // while an unknown type clears them all.
        ui->buttonGroupType->setExclusive(false);
        for (QAbstractButton* b : ui->buttonGroupType->buttons())
            b->setChecked(false);
        ui->buttonGroupType->setExclusive(true);
    }
    // setChecked does not emit clicked, so the handlers of the type buttons do not run and the
    // controls are switched here.
    ShowControlsForType(message.type);

    // Cut before it reaches the document: a long text would be laid out first.
    ui->textEdit->setPlainText(LimitedTextEdit::Cut(message.content, kMaxContentLength));
    (message.once ? ui->playOnceRd : ui->playLoopRdn)->setChecked(true);
    ui->picDurtEdt->setText(QString::number(message.durationTime));
    ui->beginDte->setDateTime(QDateTime::fromString(message.beginTime, QLatin1String(kMessageTimeFormat)));
    ui->endDte->setDateTime(QDateTime::fromString(message.endTime, QLatin1String(kMessageTimeFormat)));
    // Files of a text message land in mediaFiles too, but OnBtnOKClicked does not read that list
    // for text and keeps the record's own files.
    if (message.type == MsgTypePicture)
        pictureFiles = message.files;
    else
        mediaFiles = message.files;
    LoadDeviceList();
    updateFileListView();
}

// --- files -------------------------------------------------------------------------------

CInformationEdit::FileList& CInformationEdit::CurrentFiles()
{
    return ui->adpicRdn->isChecked() ? pictureFiles : mediaFiles;
}

void CInformationEdit::OnSelectFiles()
{
    const bool picture = ui->adpicRdn->isChecked();
    const bool media = ui->adavRdn->isChecked();
    const QString filter = media ? QStringLiteral("Video (*.dav *.H264);;Audio (*.pcm)")
                                 : QStringLiteral("Images (*.jpg *.jpeg *.png)");
    const QStringList chosen = FileChooser::GetOpenFileNames(this, tr("Select one or more files"), QString(), filter);
    if (chosen.isEmpty())
        return;
    if (picture)
        ChooseFiles(chosen, pictureFiles, kMaxPictures, kMaxPictureMiB * kMiB,
                    tr("Support up to %1 pictures").arg(kMaxPictures),
                    tr("A single image cannot exceed %1MB").arg(kMaxPictureMiB));
    else if (media)
        ChooseFiles(chosen, mediaFiles, kMaxMediaFiles, kMaxMediaMiB * kMiB,
                    tr("Support up to %1 Audios & Videos").arg(kMaxMediaFiles),
                    tr("A single video cannot exceed %1MB").arg(kMaxMediaMiB));
    // ChooseFiles changes the list but counts the rows, so the rows must match the list again
    // before the next choice.
    updateFileListView();
}

void CInformationEdit::ChooseFiles(const QStringList& chosen, FileList& files, int maxCount, int64_t maxBytes,
                                   const QString& countNotice, const QString& sizeNotice)
{
    QStringList kept = chosen;
    const int listed = fileModel->rowCount();
    // With a limit of 6 and 4 rows listed, 3 chosen files raise the notice and the first 2 are
    // kept. The cut comes before the size and name tests, so a file refused there is not replaced
    // by one that was cut off.
    if (kept.size() + listed > maxCount) {
        Notify(countNotice);
        // If the rows already exceed the limit, qMax gives 0 instead of a negative length, which
        // mid would take as everything.
        kept = kept.mid(0, qMax(0, maxCount - listed));
    }
    for (const QString& path : qAsConst(kept)) {
        // A file of exactly the limit passes, and one that is too large is skipped while the rest
        // go on.
        if (QFileInfo(path).size() > maxBytes) {
            Notify(sizeNotice);
            continue;
        }
        const QString name = FileNameOf(path);
        // Names are compared without their folders, so /a/x.png and /b/x.png clash. Files added
        // earlier in this loop count as well.
        const bool taken = std::any_of(files.cbegin(), files.cend(),
                                       [&](const VIMessageFile& f) { return FileNameOf(f.first) == name; });
        if (taken) {
            Notify(tr("Exist same file:%1 ,please first delete then add").arg(name));
            continue;
        }
        // The second part is the path of the copy, which stays empty until OK has the files
        // copied.
        files.append({path, QString()});
    }
}

void CInformationEdit::updateFileListView()
{
    ClearFileRows();
    const FileList& files = ui->adpicRdn->isChecked() ? pictureFiles : mediaFiles;
    for (const VIMessageFile& file : files)
        AddFileRow(file.first);
}

void CInformationEdit::AddFileRow(const QString& path)
{
    auto* name = new QStandardItem(FileNameOf(path));
    // The cell shows the bare name; OnDelSelectFile reads the full path back from here to find the
    // file in its list.
    name->setData(path, Qt::UserRole);
    name->setFlags(Qt::NoItemFlags);
    fileModel->appendRow({name, new QStandardItem});
    auto* cell = new OpenBtnWidget(this, true);
    // The widget is set by index, so its row must have been appended before.
    ui->adFileList->setIndexWidget(fileModel->index(fileModel->rowCount() - 1, kFileColDelete), cell);
    connect(cell->DeleteButton(), &QPushButton::clicked, this, &CInformationEdit::OnDelSelectFile);
}

void CInformationEdit::ClearFileRows()
{
    // The button being clicked may be among them: it goes once its click is over.
    for (int row = 0; row < fileModel->rowCount(); ++row) {
        const QModelIndex index = fileModel->index(row, kFileColDelete);
        if (QWidget* cell = ui->adFileList->indexWidget(index)) {
            // Taken off the view before removeRows, so that the view no longer manages the widget
            // when its row goes.
            ui->adFileList->setIndexWidget(index, nullptr);
            cell->hide();
            cell->deleteLater();
        }
    }
    fileModel->removeRows(0, fileModel->rowCount());
}

void CInformationEdit::OnDelSelectFile()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button || !button->parentWidget())
        return;
    // Relies on the button's parent being the cell widget. The cell lies in the viewport, so its
    // position is in the coordinates indexAt expects, while the button's own position would be
    // relative to the cell.
    const QModelIndex index = ui->adFileList->indexAt(button->parentWidget()->pos());
    if (!index.isValid() || index.row() < 0)
        return;
    const QString path = fileModel->index(index.row(), kFileColName).data(Qt::UserRole).toString();
    if (path.isEmpty())
        return;
    const bool picture = ui->adpicRdn->isChecked();
    FileList& files = picture ? pictureFiles : mediaFiles;
    FileList& removed = picture ? removedPictureFiles : removedMediaFiles;
    for (int i = 0; i < files.size(); ++i) {
        if (files[i].first != path)
            continue;
        // A file of an edited message may have a copy already, and OnBtnOKClicked decides what
        // becomes of it. The entry is noted before removeAt shifts the list.
        if (editMode)
            removed.append(files[i]);
        files.removeAt(i);
        break;
    }
    updateFileListView();
}

// --- text --------------------------------------------------------------------------------

void CInformationEdit::OnTextChange()
{
    // Removing the excess changes the text and so brings textChanged back here; the flag ends that
    // nested call.
    if (m_cuttingText)
        return;
    QTextDocument* document = ui->textEdit->document();
    const QString text = document->toPlainText();
    if (text.size() <= kMaxContentLength)
        return;
    // One edit removes the excess (never half a surrogate pair), however much came in.
    m_cuttingText = true;
    QTextCursor cursor(document);
    // If the limit were 5, "abcdefgh" would be cut to 5 characters, the cursor would go to
    // position 5, and the selection up to the end, "fgh", would be removed.
    cursor.setPosition(LimitedTextEdit::Cut(text, kMaxContentLength).size());
    cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    cursor.movePosition(QTextCursor::End);
    ui->textEdit->setTextCursor(cursor);
    m_cuttingText = false;
}

// --- OK ------------------------------------------------------------------------------------

void CInformationEdit::Notify(const QString& text) const
{
    // Over the editor, which is a window of its own over the page.
    KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(text, const_cast<CInformationEdit*>(this));
}

bool CInformationEdit::CheckInput()
{
    // A dialog that was not opened through exec may still have its list pending, and CheckedItems
    // would then be empty.
    if (m_deviceListPending)
        FillDeviceListNow();
    const bool text = ui->aTextRdn->isChecked();
    // The checks stop at the first one that fails, so a click on OK raises one notice at most from
    // here.
    if (ui->themeEdt->text().isEmpty()) {
        Notify(tr("Please input theme"));
        return false;
    }
    if (!text && fileModel->rowCount() == 0) {
        Notify(tr("Please select one file at least!"));
        return false;
    }
    if (ui->adpicRdn->isChecked() && ui->picDurtEdt->text().isEmpty()) {
        Notify(tr("Please input picture duration time!"));
        return false;
    }
    if (text && ui->textEdit->toPlainText().isEmpty()) {
        Notify(tr("Please input text"));
        return false;
    }
    if (ui->comboBox->CheckedItems().empty()) {
        Notify(tr("You must select an item at least!"));
        return false;
    }
    // Compared in whole seconds, and equal times are refused. A text message passes with whatever
    // times it has, since its time fields are hidden.
    const qint64 start = ui->beginDte->dateTime().toSecsSinceEpoch();
    const qint64 end = ui->endDte->dateTime().toSecsSinceEpoch();
    if (start < end || text)
        return true;
    Notify(tr("The start time is more than end time!"));
    return false;
}

bool CInformationEdit::IsCopying() const
{
    // True while CopyFilesToFtpDir waits for its job. Meanwhile OnBtnOKClicked ignores clicks and
    // done refuses to close the dialog.
    return m_copyJob && m_copyJob->IsRunning();
}

void CInformationEdit::OnBtnOKClicked()
{
    // OK once: a second click while the dialog closes adds nothing.
    if (m_finished || IsCopying() || !CheckInput())
        return;
    // Works on a copy, so that message stays as it was if the files cannot be copied. Fields the
    // dialog does not edit are carried over.
    VIMessage record = message;
    record.theme = ui->themeEdt->text();
    const int type = CheckedType();
    if (type >= 0)
        record.type = type;
    record.content = ui->textEdit->toPlainText();
    if (ui->playLoopRdn->isChecked())
        record.once = false;
    else if (ui->playOnceRd->isChecked())
        record.once = true;
    // CheckInput asks for a duration for pictures alone; for the other types the field may be
    // empty, which toInt turns into 0.
    record.durationTime = ui->picDurtEdt->text().toInt();
    record.beginTime = ui->beginDte->dateTime().toString(QLatin1String(kMessageTimeFormat));
    record.endTime = ui->endDte->dateTime().toString(QLatin1String(kMessageTimeFormat));

    FileList* files = type == MsgTypeAudioVideo ? &mediaFiles : type == MsgTypePicture ? &pictureFiles : nullptr;
    FileList* removed = type == MsgTypeAudioVideo ? &removedMediaFiles
                        : type == MsgTypePicture  ? &removedPictureFiles
                                                  : nullptr;
    if (files)
        record.files = *files;

    // Each chosen device starts with a fresh state, so states held from before are dropped, even
    // for devices that stay chosen.
    record.devices.clear();
    for (const DevNameItem& item : ui->comboBox->CheckedItems())
        record.devices[item.id] = VIMsgDevState();

    // Only media messages send their files; a text message keeps whatever
    // it held without needing its copies.
    QPointer<CInformationEdit> self(this);
    if (files) {
        // After a failed copy message and m_finished are untouched, so OK can be pressed again.
        // The dialog may also have been destroyed during the wait, so self is tested before a
        // member is used.
        if (!CopyFilesToFtpDir(record.files) || !self)
            return;
        *files = record.files;
    }
    if (editMode && removed) {
        // A copy still named, by this record or another, stays.
        QSet<QString> named = m_copiesInUse;
        for (const VIMessageFile& kept : qAsConst(record.files))
            named.insert(FtpFolder::CopyKey(kept.second));
        // If the copies c1 and c2 were removed and another record still names c1, c2 alone goes to
        // m_droppedCopies. Nothing is deleted here; TakeDroppedCopies hands the list to the
        // caller.
        for (const VIMessageFile& gone : qAsConst(*removed))
            if (!named.contains(FtpFolder::CopyKey(gone.second)))
                m_droppedCopies << gone.second;
        removed->clear();
    }
    // An accepted edit counts as unpublished again, even when no field was changed.
    record.published = false;
    message = record;
    // Set before the signal, so that a slot leading back to OK finds the message finished. A slot
    // may also destroy the dialog, which is why self is tested before accept.
    m_finished = true;
    emit signalMessageFinish(message);
    if (self)
        accept();
}

bool CInformationEdit::CopyFilesToFtpDir(FileList& files)
{
    QPointer<CInformationEdit> self(this);
    auto* job = new MediaCopyJob(this);
    // Stored before CopyMissing starts, so that IsCopying can answer during the wait.
    m_copyJob = job;
    QString failedName, error;
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(true, this);
    const bool copied = job->CopyMissing(files, &failedName, &error);
    // The bar belongs to the shared notifier and not to this dialog, so it is taken down before
    // self is tested, even if the dialog is gone.
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
    // The job is a child of the dialog and has gone with it, so neither the job nor a member may
    // be touched any more.
    if (!self)
        return false;
    delete job;
    if (!copied)
        Notify(tr("The file %1 could not be copied: %2").arg(failedName, error));
    return copied;
}

QStringList CInformationEdit::TakeDroppedCopies()
{
    QStringList copies;
    // The swap leaves the member empty, so a second call in a row returns an empty list and the
    // same copies are not handed out twice.
    copies.swap(m_droppedCopies);
    return copies;
}

void CInformationEdit::OnClose()
{
    close();
}

void CInformationEdit::done(int r)
{
    // QDialog's accept and reject both end in done, so this one test keeps the dialog open until
    // the copying is over.
    if (IsCopying())
        return;
    KxGUI::KxCustomDialog::done(r);
}

// --- helpers nothing in the module calls ---------------------------------------------------

int CInformationEdit::GetFileType(const QString& path)
{
    for (const char* picture : {".jpg", ".JPG", ".jpeg", ".JPEG", ".png", ".PNG"})
        if (path.endsWith(QLatin1String(picture)))
            return 2;
    if (path.endsWith(QLatin1String(".pcm")))
        return 3;
    return 1;
}

void CInformationEdit::RemoveFile(const QString& path)
{
    FtpFolder::RemoveCopy(path);
}

QImage CInformationEdit::ColorizeImage(const QImage& image, const QColor& color)
{
    // In the premultiplied format each colour byte is already scaled by alpha, hence the factor
    // below: a red of 200 at alpha 128 is stored as 200 * 128 / 255 = 100. The shape and alpha of
    // the image stay, and fully transparent pixels are skipped.
    QImage out = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < out.height(); ++y) {
        uchar* line = out.scanLine(y);
        for (int x = 0; x < out.width(); ++x) {
            uchar* px = line + x * 4;
            const int alpha = px[3];
            if (alpha == 0)
                continue;
            px[0] = uchar(color.red() * alpha / 255);
            px[1] = uchar(color.green() * alpha / 255);
            px[2] = uchar(color.blue() * alpha / 255);
        }
    }
    return out;
}

} // namespace VIntercomConfigUI
