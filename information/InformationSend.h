#pragma once
#include "HostSubscription.h"
#include "MessageFile.h"
#include "VIMessage.h"

#include "kxgui/KxRoles.h"
#include "sdk/ZrSdkTypes.h"

#include <QHash>
#include <QModelIndex>
#include <QPair>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWidget>

#include <cstdint>
#include <list>
#include <string>

class QListSortFilterProxyModel;
class QStandardItem;
class Ui_InformationSend;
namespace UICommonMdl {
class KxStandardItemModelEx;
}
namespace ZrSdk {
class IZRSDKDevControl;
}

namespace VIntercomConfigUI {

class CDevBatchProgressDlg;
class CInformationEdit;

// Page 3, "Message Manager": the stored messages, their editor, their sends
// to the target devices and each device's result.
//
// The implementation is split by concern:
//   InformationSend.cpp          frame, message table, message file, add / edit / delete, result dialog
//   InformationSendDelivery.cpp  SDK callback, send requests, answers, the wait for them
//
// A wait expects the (message, device) pairs its requests went to; an answer
// counts toward the wait only when the wait expects that pair, so a late
// answer of an earlier round cannot end a later wait.
class InformationSend : public QWidget
{
    Q_OBJECT
public:
    explicit InformationSend(QWidget* parent = nullptr);
    ~InformationSend() override;

    // --- message file (InformationSend.cpp)
    bool SaveMessages();
    bool LoadMessages();

    // --- table (InformationSend.cpp)
    void InitTable();
    void InitButtonIcons();
    void AppendMessageRow(const VIMessage& message);
    void UpdateMessageRow(const VIMessage& message);
    void DeleteMessage(int64_t id);
    std::string GetDeviceName(int64_t devId) const;

    // --- sending (InformationSendDelivery.cpp)
    static int SdkCallback(int reserved, ZrSdk::ZRSDKCBMessage* message, void* user);
    static int HandleSdkMessage(InformationSend* page, ZrSdk::ZRSDKCBMessage* message);
    void SendRowMessage(int row);
    void SendTextMessage(VIMessage& message, bool single, int64_t devId);
    void SendAVMessage(VIMessage& message, bool single, int64_t devId);
    void OnSendMsgFinish(int64_t msgId, int64_t devId, int ret);
    void StartProgress(int count, bool single);
    void StepProgress();

    // Read-only views for tests and benchmarks.
    const std::list<VIMessage>& Messages() const { return messageList; }
    int64_t LastMessageId() const { return lastMessageId; }
    const QTimer& WaitTimer() const { return waitTimer; }
    int ExpectedResults() const { return expectedResults; }
    int ReceivedResults() const { return receivedResults; }
    bool IsSingleDeviceWait() const { return singleDeviceWait; }
    bool IsWaiting() const { return m_waiting; }
    CInformationEdit* EditDialog() const;
    CDevBatchProgressDlg* DetailsDialog() const;
    UICommonMdl::KxStandardItemModelEx* SourceModel() const { return sourceModel; }
    bool HasDeviceControl() const { return devControl != nullptr; }

signals:
    void SignalSendTextMsgFinish(int64_t nMsgId, int64_t nDevID, int nRet);
    void SignalSendAVMsgFinish(int64_t nMsgId, int64_t nDevID, int nRet);

public slots:
    void OnBtnAddClicked();
    void OnBtnDelClicked();
    void OnBtnSendClicked();
    void SlotEditMessageFinish(VIMessage& stMessage);
    void SlotPixmapClicked(QModelIndex index, KxGUI::struTreeViewData::KxItemDataRole role);
    void SlotSendTextMsgFinish(int64_t nMsgId, int64_t nDevID, int nRet);
    void SlotSendAVMsgFinish(int64_t nMsgId, int64_t nDevID, int nRet);
    void SlotAgainSendMessage(int64_t nMsgId, int64_t nDevID);
    void StopProgressBar();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // How many devices of a message are left at state 0 and at state 2;
    // kept in step with every state change the page makes, so that an
    // answer needs no walk over the message's devices.
    struct StateCounts
    {
        int unanswered = 0;
        int failed = 0;
    };

    void LoadSkinPixmaps();
    QList<QStandardItem*> MakeRowItems(const VIMessage& message) const;
    void FillRowItems(const QList<QStandardItem*>& items, const VIMessage& message) const;
    QString DeviceNames(const VIMessage& message) const;
    QString TypeText(int type) const;
    int FindRow(int64_t id) const;
    // The row of `sourceModel` behind an index of the view (-1: none).
    int SourceRow(const QModelIndex& index) const;
    int64_t RowMessageId(int row) const;
    VIMessage* FindMessage(int64_t id);
    // The copies the records name (FtpFolder::CopyKey), but for `except`.
    QSet<QString> NamedCopies(const VIMessage* except) const;
    QList<int> CheckedRows() const;
    void RunEditor(const VIMessage* record);
    void ShowDetails(int64_t id);
    void ShowPrompt(const QString& text);
    bool Confirm(const QString& text);
    void Notify(const QString& text) const;

    // Sending (InformationSendDelivery.cpp).
    bool CheckDeviceControl();
    // Why a media message cannot go (a file without its copy in the ftp
    // folder, or no file): the URL would name nothing. Empty when it can.
    QString MediaProblem(const VIMessage& message) const;
    // MediaProblem told to the operator; true when the message can go.
    bool CheckMedia(const VIMessage& message);
    StateCounts& CountsOf(const VIMessage& message);
    void ForgetCounts(int64_t id);
    void SetDeviceState(const VIMessage& message, VIMsgDevState& entry, int32_t state, int32_t ret);
    template <class Send>
    void SendToDevices(VIMessage& message, bool single, int64_t devId, Send send);
    void ExpectAnswer(int64_t msgId, int64_t devId);
    bool TakeExpectedAnswer(int64_t msgId, int64_t devId);

    QPointer<CInformationEdit> editDialog;
    std::list<VIMessage> messageList;
    int64_t lastMessageId = 0;
    Ui_InformationSend* ui = nullptr;
    UICommonMdl::KxStandardItemModelEx* sourceModel = nullptr;
    QListSortFilterProxyModel* proxyModel = nullptr;
    ZrSdk::IZRSDKDevControl* devControl = nullptr;
    std::string localIP;
    QPointer<CDevBatchProgressDlg> detailsDialog;
    int32_t expectedResults = 0;
    int32_t receivedResults = 0;
    QTimer waitTimer;
    bool singleDeviceWait = false;
    int64_t detailsMessageId = 0;

    MessageFile m_messageFile;
    bool m_waiting = false;
    QSet<QPair<qint64, qint64>> m_expectedAnswers;   // (message id, device id) of the current wait
    QHash<qint64, StateCounts> m_stateCounts;         // by message id, filled on first use
    QPixmap m_statusIcons[2];
    KxGUI::ItemPixmapValue m_buttonLooks[4];
    QString m_buttonTips[4];
    // Last: released first, so that no SDK callback runs into a page going away.
    SdkCallbackSubscription m_sdkCallback;
};

} // namespace VIntercomConfigUI
