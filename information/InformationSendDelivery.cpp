#include "InformationSend.h"
#include "ui_InformationSend.h"

#include "CDevBatchProgressDlg.h"
#include "FtpFolder.h"
#include "MessageConstants.h"
#include "MessageRequests.h"
#include "ModuleSettings.h"
#include "PluginApiTable.h"
#include "StdText.h"

#include "corvlogic/IDeviceManager.h"
#include "kxgui/KxMessageNotify.h"
#include "sdk/IZRSDK.h"
#include "uicommon/KxStandardItemModelEx.h"
#include "videointercom/CVideoIntercomServerCore.h"

#include <QFileInfo>

// SDK callback, send requests, answers and the wait for them.

namespace VIntercomConfigUI {

// --- SDK thread --------------------------------------------------------------------

int InformationSend::SdkCallback(int, ZrSdk::ZRSDKCBMessage* message, void* user)
{
    if (user)
        HandleSdkMessage(static_cast<InformationSend*>(user), message);
    return 1;
}

int InformationSend::HandleSdkMessage(InformationSend* page, ZrSdk::ZRSDKCBMessage* message)
{
    if (!message)
        return -1;
    const bool text = message->code == ZrSdk::EM_SDK_MSG_TEXTMSG_RESULT;
    if (!page || (!text && message->code != ZrSdk::EM_SDK_MSG_AVMSG_RESULT))
        return 0;
    // An id that is no decimal number matches no message.
    bool ok = false;
    const int64_t msgId = QByteArray::fromStdString(ZrSdk::MessageIdOf(message)).toLongLong(&ok, 10);
    if (!ok)
        return 0;
    // Queued to the GUI thread, which applies the answer.
    if (text)
        emit page->SignalSendTextMsgFinish(msgId, message->devId, message->errorCode);
    else
        emit page->SignalSendAVMsgFinish(msgId, message->devId, message->errorCode);
    return 0;
}

// --- requests ------------------------------------------------------------------------

bool InformationSend::CheckDeviceControl()
{
    if (devControl)
        return true;
    Notify(tr("The device control service is not available: no message was sent."));
    return false;
}

QString InformationSend::MediaProblem(const VIMessage& message) const
{
    if (message.type == MsgTypeText)
        return QString();
    if (message.files.isEmpty())
        return tr("The message %1 was not sent: it has no media file.").arg(message.theme);
    for (const VIMessageFile& file : message.files) {
        if (!FtpFolder::HoldsCopy(file.second))
            return tr("The message %1 was not sent: its media file %2 has no copy in the ftp folder. Edit the "
                      "message to copy it.")
                .arg(message.theme, QFileInfo(file.first).fileName());
    }
    return QString();
}

bool InformationSend::CheckMedia(const VIMessage& message)
{
    const QString problem = MediaProblem(message);
    if (problem.isEmpty())
        return true;
    Notify(problem);
    return false;
}

void InformationSend::SendRowMessage(int row)
{
    const int64_t id = RowMessageId(row);
    VIMessage* record = id >= 1 ? FindMessage(id) : nullptr;
    if (!record)
        return;
    if (record->type == MsgTypeText)
        SendTextMessage(*record, false, -1);
    else
        SendAVMessage(*record, false, -1);
}

template <class Send>
void InformationSend::SendToDevices(VIMessage& message, bool single, int64_t devId, Send send)
{
    if (!devControl)
        return;
    auto* core = ZrSdk::CVideoIntercomServerCore::Instance(0);
    for (auto& entry : message.devices) {
        if (single && entry.first != devId)
            continue;
        SetDeviceState(message, entry.second, MsgStateNotSent, kMsgNoAnswer);
        if (single)
            StartProgress(1, true);
        ExpectAnswer(message.id, entry.first);
        std::string number;
        core->GetNumForDevId(entry.first, number);
        send(entry.first, number);
        if (single)
            break;
    }
}

void InformationSend::SendTextMessage(VIMessage& message, bool single, int64_t devId)
{
    const MessageRequests::Times times = MessageRequests::TextTimes(message);
    const std::string theme = ToStd(message.theme);
    const std::string content = ToStd(message.content);
    const std::string idText = MessageRequests::IdText(message);
    SendToDevices(message, single, devId, [&](int64_t device, const std::string& number) {
        std::vector<std::string> numbers{number};
        devControl->SendTextMsg(device, times.start, times.end, theme.c_str(), content.c_str(), &numbers, idText);
    });
}

void InformationSend::SendAVMessage(VIMessage& message, bool single, int64_t devId)
{
    if (!MediaProblem(message).isEmpty())
        return;
    const MessageRequests::Times times = MessageRequests::MediaTimes(message);
    const int playMode = MessageRequests::PlayMode(message);
    std::vector<ZrSdk::AdvertFileItem> files = MessageRequests::FileItems(
        message, ModuleSettings::FtpUser(), ModuleSettings::FtpPassword(), QString::fromLocal8Bit(localIP.c_str()));
    const std::string idText = MessageRequests::IdText(message);
    SendToDevices(message, single, devId, [&](int64_t device, const std::string&) {
        devControl->SendAVMsg(device, times.start, times.end, playMode, &files, idText);
    });
}

void InformationSend::SlotAgainSendMessage(int64_t nMsgId, int64_t nDevID)
{
    VIMessage* record = FindMessage(nMsgId);
    if (!record || !CheckDeviceControl() || !CheckMedia(*record))
        return;
    if (record->type == MsgTypeText)
        SendTextMessage(*record, true, nDevID);
    else
        SendAVMessage(*record, true, nDevID);
}

// --- device states ---------------------------------------------------------------------

InformationSend::StateCounts& InformationSend::CountsOf(const VIMessage& message)
{
    auto it = m_stateCounts.find(message.id);
    if (it != m_stateCounts.end())
        return *it;
    StateCounts counts;
    for (const auto& entry : message.devices) {
        counts.unanswered += entry.second.state == MsgStateNotSent ? 1 : 0;
        counts.failed += entry.second.state == MsgStateFailed ? 1 : 0;
    }
    return *m_stateCounts.insert(message.id, counts);
}

void InformationSend::ForgetCounts(int64_t id)
{
    m_stateCounts.remove(id);
}

void InformationSend::SetDeviceState(const VIMessage& message, VIMsgDevState& entry, int32_t state, int32_t ret)
{
    StateCounts& counts = CountsOf(message);
    counts.unanswered += (state == MsgStateNotSent) - (entry.state == MsgStateNotSent);
    counts.failed += (state == MsgStateFailed) - (entry.state == MsgStateFailed);
    entry.state = state;
    entry.ret = ret;
}

// --- answers ---------------------------------------------------------------------------

void InformationSend::SlotSendTextMsgFinish(int64_t nMsgId, int64_t nDevID, int nRet)
{
    OnSendMsgFinish(nMsgId, nDevID, nRet);
}

void InformationSend::SlotSendAVMsgFinish(int64_t nMsgId, int64_t nDevID, int nRet)
{
    OnSendMsgFinish(nMsgId, nDevID, nRet);
}

void InformationSend::OnSendMsgFinish(int64_t msgId, int64_t devId, int ret)
{
    VIMessage* record = FindMessage(msgId);
    if (!record)
        return;
    auto entry = record->devices.find(devId);
    if (entry == record->devices.end())
        return;
    if (ret != 0) {
        CorvLogic::IDeviceManager* devices = PluginApiTable::deviceManager;
        if (CorvLogic::IDevice* device = devices ? devices->GetDevice(devId) : nullptr) {
            if (!device->IsOnline())
                Notify(tr("Devices offline:%1").arg(FromStd(device->GetIP())));
            device->Release();
        }
    }
    SetDeviceState(*record, entry->second, ret != 0 ? MsgStateFailed : MsgStateSuccess, ret);

    // Published once every device has answered, and all with success.
    const StateCounts& counts = CountsOf(*record);
    if (!record->published && counts.unanswered == 0 && counts.failed == 0) {
        record->published = true;
        UpdateMessageRow(*record);
    }

    if (TakeExpectedAnswer(msgId, devId))
        StepProgress();
    else if (!m_waiting)
        SaveMessages();   // a late answer, kept without a wait to end
}

// --- the wait ----------------------------------------------------------------------------

void InformationSend::ExpectAnswer(int64_t msgId, int64_t devId)
{
    if (m_waiting)
        m_expectedAnswers.insert(qMakePair(qint64(msgId), qint64(devId)));
}

bool InformationSend::TakeExpectedAnswer(int64_t msgId, int64_t devId)
{
    return m_waiting && m_expectedAnswers.remove(qMakePair(qint64(msgId), qint64(devId)));
}

void InformationSend::StartProgress(int count, bool single)
{
    if (count <= 0)
        return;
    singleDeviceWait = single;
    if (!single) {
        ui->m_pProgressBar->setRange(0, 100);
        ui->m_pProgressBar->setValue(0);
        ui->m_pProgressBar->show();
    }
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(true, this);
    expectedResults = count;
    receivedResults = 0;
    m_waiting = true;
    m_expectedAnswers.clear();
    if (waitTimer.isActive())
        waitTimer.stop();
    waitTimer.start(kWaitLimitMs);
}

void InformationSend::StepProgress()
{
    receivedResults += 1;
    if (expectedResults <= 0) {
        StopProgressBar();
        return;
    }
    if (receivedResults < expectedResults) {
        if (!singleDeviceWait)
            ui->m_pProgressBar->setValue(int(float(receivedResults) / float(expectedResults) * 100.0f));
        return;
    }
    ui->m_pProgressBar->setValue(100);
    StopProgressBar();
}

void InformationSend::StopProgressBar()
{
    if (singleDeviceWait && detailsDialog) {
        if (const VIMessage* record = FindMessage(detailsMessageId))
            detailsDialog->SetSendResults(record);
    }
    SaveMessages();
    if (!singleDeviceWait)
        ui->m_pProgressBar->hide();
    waitTimer.stop();
    KxGUI::KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
    m_waiting = false;
    m_expectedAnswers.clear();
}

} // namespace VIntercomConfigUI
