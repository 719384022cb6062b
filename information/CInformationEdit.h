#pragma once
#include "VIMessage.h"

#include "kxgui/KxCustomDialog.h"

#include <QImage>
#include <QList>
#include <QPointer>
#include <QSet>

class QColor;
class Ui_InformationEdit;

namespace VIntercomConfigUI {

class CIEFileListStandleItemModel;
class MediaCopyJob;

// The modal message editor: theme, type, text, media files, play mode,
// picture duration, validity and target devices. OK checks the input,
// copies new media files into the ftp folder and hands the record over
// through signalMessageFinish. New messages are text messages (the picture
// and audio/video choices stay hidden); stored picture and audio/video
// messages open with the controls of their type.
class CInformationEdit : public KxGUI::KxCustomDialog
{
    Q_OBJECT
public:
    explicit CInformationEdit(QWidget* parent = nullptr);
    ~CInformationEdit() override;

    // Edit mode with the record shown.
    void SetMessage(const VIMessage& stMessage);
    // Copies other messages name (by FtpFolder::CopyKey): a file removed
    // during this edit keeps such a copy.
    void SetCopiesInUse(const QSet<QString>& keys) { m_copiesInUse = keys; }
    // The copies of files this edit removed that no message names any more.
    // Left to the page, which removes them once the message file no longer
    // names them (a save that fails keeps the message, and so its copies).
    QStringList TakeDroppedCopies();

    static int GetFileType(const QString& path);
    static void RemoveFile(const QString& path);
    static QImage ColorizeImage(const QImage& image, const QColor& color);

    // Views for tests and benchmarks.
    const VIMessage& Message() const { return message; }
    bool IsEditMode() const { return editMode; }
    bool IsCopying() const;

signals:
    void signalMessageFinish(VIMessage& stMessage);

public slots:
    int exec() override;
    void OnDelSelectFile();
    void OnSelectFiles();
    void OnBtnOKClicked();
    void OnClose();
    void updateFileListView();
    void OnTextChange();
    // Closing waits while media files are being copied.
    void done(int r) override;

private slots:
    void OnTextTypeClicked();
    void OnPictureTypeClicked();
    void OnAudioVideoTypeClicked();

private:
    using FileList = QList<VIMessageFile>;

    void InitStyleAndTimes();
    void InitFileListView();
    void ApplyTypeVisibility(int type);
    void ShowControlsForType(int type);
    int CheckedType() const;
    // The device list follows the type and the record; it is filled once the
    // dialog runs (or is read), not for every change before.
    void LoadDeviceList();
    void FillDeviceListNow();
    void AddFileRow(const QString& path);
    void ClearFileRows();
    FileList& CurrentFiles();
    void ChooseFiles(const QStringList& chosen, FileList& files, int maxCount, int64_t maxBytes,
                     const QString& countNotice, const QString& sizeNotice);
    bool CheckInput();
    // Copies the files without a copy into the ftp folder; false (after a
    // notice, with no copy of this attempt left and `files` unchanged) when
    // one fails.
    bool CopyFilesToFtpDir(FileList& files);
    void Notify(const QString& text) const;

    Ui_InformationEdit* ui = nullptr;
    CIEFileListStandleItemModel* fileModel = nullptr;
    FileList pictureFiles;
    FileList removedPictureFiles;
    FileList mediaFiles;
    FileList removedMediaFiles;
    VIMessage message;
    bool editMode = false;

    bool m_deviceListPending = false;
    bool m_cuttingText = false;
    bool m_finished = false;   // the record went out
    QPointer<MediaCopyJob> m_copyJob;
    QSet<QString> m_copiesInUse;
    QStringList m_droppedCopies;
};

} // namespace VIntercomConfigUI
