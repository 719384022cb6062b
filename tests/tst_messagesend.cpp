// Sending messages and following the answers: the request arguments (times,
// message id, media URLs), answers from the SDK thread, device states, the
// offline notice, the published flag, the waits and their end, late answers,
// the resend from the result dialog, and a host without device control.
#include "MessagePage.h"
#include "WidgetDriver.h"

#include "CDevBatchProgressDlg.h"
#include "CInformationEdit.h"
#include "InformationSend.h"
#include "MessageConstants.h"
#include "MessageRequests.h"
#include "ModuleSettings.h"

#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxProgressBar.h"
#include "kxgui/KxTableView.h"
#include "sdk/IZRSDK.h"
#include "zel/DPrintLog.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QStandardItemModel>
#include <QTest>

using namespace VIntercomConfigUI;
using ZrSdk::SdkDeviceScript;
using ZrSdk::SdkRequest;

namespace {

int64_t Utc(const char* text)
{
    return QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss").toSecsSinceEpoch();
}

// The modal indicator switches, in order.
QList<bool> IndicatorCalls()
{
    QList<bool> calls;
    for (const auto& call : KxGUI::KxMessageNotify::GetInstance()->Calls())
        if (call.kind == KxGUI::KxMessageNotify::Kind::ModalProgressBar)
            calls << call.on;
    return calls;
}

QList<int64_t> RequestDevices(const std::vector<SdkRequest>& requests)
{
    QList<int64_t> ids;
    for (const SdkRequest& r : requests)
        ids << r.devId;
    return ids;
}

SdkDeviceScript Silent()
{
    SdkDeviceScript script;
    script.silent = true;
    return script;
}

SdkDeviceScript Failing(int code)
{
    SdkDeviceScript script;
    script.errorCode = code;
    return script;
}

} // namespace

class TestMessageSend : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void requestTimes_data();
    void requestTimes();
    void mediaUrls_data();
    void mediaUrls();
    void textRequestThroughTheRowButton();
    void pictureRequestCarriesFilesAndPlayMode();
    void mediaWithoutCopyIsRefused_data();
    void mediaWithoutCopyIsRefused();
    void answersFromTheSdkThread();
    void errorAnswers_data();
    void errorAnswers();
    void answersThatMatchNothing();
    void batchWaitOfTwoMessages();
    void progressValuesAndTheTimeLimit();
    void busyBarCentredOnThePage();
    void lateAnswerCountsOnlyForItsRound();
    void publishedOnceAllSucceeded();
    void resendFromResultDialog_data();
    void resendFromResultDialog();
    void resendToUnknownDeviceSendsNothing();
    void withoutDeviceControl();
    void destroyedPageGetsNoCallback();

private:
    InformationSend* Build(const std::list<VIMessage>& messages, int64_t counter);
    const VIMessage& Stored(int64_t id) const;
    KxGUI::KxProgressBar* Bar() const
    {
        return m_fx->Page()->findChild<KxGUI::KxProgressBar*>("m_pProgressBar");
    }

    std::unique_ptr<MessagePage> m_fx;
    QList<int64_t> m_doors;
    int64_t m_monitor = -1;
};

void TestMessageSend::init()
{
    m_fx.reset(new MessagePage);
    m_doors.clear();
    for (int i = 1; i <= 3; ++i)
        m_doors << m_fx->AddDoorStation(QString("Door %1").arg(i).toStdString(), "10.0.0." + std::to_string(i));
    m_monitor = m_fx->AddIndoorMonitor("Monitor", "10.0.0.9");
}

void TestMessageSend::cleanup()
{
    m_fx.reset();
}

InformationSend* TestMessageSend::Build(const std::list<VIMessage>& messages, int64_t counter)
{
    m_fx->WriteMessageFile(messages, counter);
    InformationSend* page = m_fx->BuildPage();
    m_fx->Host().Sdk()->ClearRecords();
    KxGUI::KxMessageNotify::GetInstance()->Clear();
    m_fx->TakeNotifications();
    return page;
}

const VIMessage& TestMessageSend::Stored(int64_t id) const
{
    for (const VIMessage& m : m_fx->Page()->Messages())
        if (m.id == id)
            return m;
    static const VIMessage none;
    return none;
}

void TestMessageSend::requestTimes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("end");
    const qint64 begin = Utc("2024-05-01 08:00:00"), end = Utc("2024-05-02 10:00:00");
    QTest::newRow("text: ten more years") << 0 << begin << end + 315360000;
    QTest::newRow("picture: as stored") << 1 << begin << end;
    QTest::newRow("video: as stored") << 2 << begin << end;
}

void TestMessageSend::requestTimes()
{
    QFETCH(int, type);
    QFETCH(qint64, start);
    QFETCH(qint64, end);
    QCOMPARE(qgetenv("TZ"), QByteArray("UTC"));
    VIMessage m = MessageSite::TextMessage(3, "T", {m_doors[0]});
    m.type = type;
    const MessageRequests::Times times =
        type == 0 ? MessageRequests::TextTimes(m) : MessageRequests::MediaTimes(m);
    QCOMPARE(qint64(times.start), start);
    QCOMPARE(qint64(times.end), end);
    QCOMPARE(qint64(Utc("2024-05-02 10:00:00")), qint64(1714644000));
    QCOMPARE(MessageRequests::ToSeconds("not a time"), int64_t(4294967295LL));
}

void TestMessageSend::mediaUrls_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("ftppath");
    QTest::addColumn<QString>("url");
    QTest::newRow("editor copy") << "ftp" << "secret" << "192.168.1.5"
                                 << "./VideoIntercom/ftp/0a1b.jpg" << "ftp://ftp:secret@192.168.1.5:21//0a1b.jpg";
    QTest::newRow("special userinfo") << "us er@x" << "p:a/ss%#?" << "10.0.0.7" << "./VideoIntercom/ftp/c.png"
                                      << "ftp://us%20er%40x:p%3Aa%2Fss%25%23%3F@10.0.0.7:21//c.png";
    QTest::newRow("IPv6 host") << "u" << "p" << "fe80::1%eth0" << "./VideoIntercom/ftp/c.dav"
                               << "ftp://u:p@[fe80::1%25eth0]:21//c.dav";
    QTest::newRow("no slash") << "u" << "p" << "h" << "name.png" << "ftp://u:p@h:21/name.png";
    QTest::newRow("odd file name") << "u" << "p" << "h" << "./x/a b#c.png" << "ftp://u:p@h:21//a%20b%23c.png";
}

void TestMessageSend::mediaUrls()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(QString, host);
    QFETCH(QString, ftppath);
    QFETCH(QString, url);
    VIMessage m;
    m.type = MsgTypePicture;
    m.durationTime = 6;
    m.files.append(qMakePair(QString("/media/a.jpg"), ftppath));
    const auto items = MessageRequests::FileItems(m, user, password, host);
    QCOMPARE(int(items.size()), 1);
    QCOMPARE(QString::fromStdString(items[0].url), url);
    QCOMPARE(items[0].fileType, 2);
    QCOMPARE(items[0].duration, 6);
    QCOMPARE(items[0].flag, 1);
}

void TestMessageSend::textRequestThroughTheRowButton()
{
    VIMessage m = MessageSite::TextMessage(12, QString::fromUtf8("Wasser \xC3\xBC"), {m_doors[1], m_monitor});
    m.content = "Line 1\nLine 2";
    m_fx->Host().NumberDevice(m_monitor, "1#1#101#0", ZrSdk::EM_SIPDEV_KRU);
    Build({m}, 12);
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    const auto requests = m_fx->Host().Sdk()->Requests("SendTextMsg");
    QCOMPARE(RequestDevices(requests), (QList<int64_t>{m_doors[1], m_monitor}));
    const SdkRequest& r = requests.back();
    QCOMPARE(r.msgId, std::string("12"));
    QCOMPARE(QString::fromStdString(r.theme), m.theme);
    QCOMPARE(r.content, std::string("Line 1\nLine 2"));
    QCOMPARE(r.start, Utc("2024-05-01 08:00:00"));
    QCOMPARE(r.end, Utc("2024-05-02 10:00:00") + 315360000);
    QVERIFY(r.sipNumbersGiven);
    QCOMPARE(r.sipNumbers, std::vector<std::string>{"1#1#101#0"});
    QCOMPARE(requests.front().sipNumbers, std::vector<std::string>{""});
    QCOMPARE(m_fx->Page()->ExpectedResults(), 2);
    QVERIFY(!m_fx->Page()->IsSingleDeviceWait());
    QVERIFY(Bar()->isVisible());
}

void TestMessageSend::pictureRequestCarriesFilesAndPlayMode()
{
    QVERIFY(ModuleSettings::SetFtpAccount("op@site", "pa:ss"));
    m_fx->Host().Sip()->SetLocalIP("192.168.3.4");
    VIMessage m = MessageSite::TextMessage(7, "Poster", {m_doors[0]});
    m.type = MsgTypePicture;
    m.once = true;
    m.durationTime = 9;
    m.files.append(qMakePair(QString("/media/a.jpg"), QString("./VideoIntercom/ftp/0a1b.jpg")));
    m.files.append(qMakePair(QString("/media/b.png"), QString("./VideoIntercom/ftp/ffff.png")));
    for (const VIMessageFile& file : m.files)   // the copies are there
        QVERIFY(!m_fx->MakeFile(QFileInfo(file.second).fileName(), 10, "VideoIntercom/ftp").isEmpty());
    VIMessage loop = m;
    loop.id = 8;
    loop.type = MsgTypeAudioVideo;
    loop.once = false;
    Build({m, loop}, 8);
    m_fx->TickRows({0, 1});
    QVERIFY(WidgetDriver::ClickButton(m_fx->Page(), "btnSend"));
    const auto requests = m_fx->Host().Sdk()->Requests("SendAVMsg");
    QCOMPARE(int(requests.size()), 2);
    QCOMPARE(requests[0].playMode, 1);
    QCOMPARE(requests[1].playMode, 2);
    QCOMPARE(requests[0].start, Utc("2024-05-01 08:00:00"));
    QCOMPARE(requests[0].end, Utc("2024-05-02 10:00:00"));
    QCOMPARE(int(requests[0].files.size()), 2);
    QCOMPARE(requests[0].files[1].url, std::string("ftp://op%40site:pa%3Ass@192.168.3.4:21//ffff.png"));
    QCOMPARE(requests[0].files[0].fileType, 2);
    QCOMPARE(requests[1].files[0].fileType, 1);
    QCOMPARE(requests[0].files[0].duration, 9);
    QCOMPARE(requests[1].msgId, std::string("8"));
    // The password reaches no notification and no log line.
    QStringList shown = KxGUI::KxMessageNotify::GetInstance()->Texts() + zel::DPrintLog::instance()->RecentLines();
    for (const QString& text : shown)
        QVERIFY(!text.contains("pa:ss") && !text.contains("pa%3Ass"));
}

namespace {

// Where a media message's file stands before it is sent.
enum class Media
{
    NoFile,        // no file at all
    NotCopied,     // no ftppath yet
    CopyGone,      // the copy was removed
    CopyOutside,   // the ftppath names a file outside the ftp folder
};

// How the send is asked for.
enum class Send
{
    RowButton,
    CheckedRows,   // beside a text message that goes
    Resend,        // from the result dialog
};

} // namespace

Q_DECLARE_METATYPE(Media)
Q_DECLARE_METATYPE(Send)

void TestMessageSend::mediaWithoutCopyIsRefused_data()
{
    QTest::addColumn<Media>("media");
    QTest::addColumn<Send>("send");
    QTest::addColumn<QString>("notice");
    const QString noCopy =
        "The message Poster was not sent: its media file a.jpg has no copy in the ftp folder. Edit the message "
        "to copy it.";
    QTest::newRow("no file") << Media::NoFile << Send::RowButton
                             << QString("The message Poster was not sent: it has no media file.");
    QTest::newRow("not copied") << Media::NotCopied << Send::RowButton << noCopy;
    QTest::newRow("copy gone") << Media::CopyGone << Send::RowButton << noCopy;
    QTest::newRow("copy outside the folder") << Media::CopyOutside << Send::RowButton << noCopy;
    QTest::newRow("checked rows") << Media::NotCopied << Send::CheckedRows << noCopy;
    QTest::newRow("resend") << Media::CopyGone << Send::Resend << noCopy;
}

// A media message whose copy is missing would send a URL naming no file
// (or a file outside the folder): it is refused, with the reason.
void TestMessageSend::mediaWithoutCopyIsRefused()
{
    QFETCH(Media, media);
    QFETCH(Send, send);
    QFETCH(QString, notice);
    QVERIFY(QDir().mkpath(m_fx->FtpDir()));
    const QString source = m_fx->MakeFile("a.jpg", 10);
    VIMessage m = MessageSite::TextMessage(7, "Poster", {m_doors[0]});
    m.type = MsgTypePicture;
    m.durationTime = 5;
    m.devices[m_doors[0]] = {MsgStateFailed, 3};
    const QString copy = "./VideoIntercom/ftp/" + QString(32, 'e') + ".jpg";
    switch (media) {
    case Media::NoFile: break;
    case Media::NotCopied: m.files = {{source, QString()}}; break;
    case Media::CopyGone: m.files = {{source, copy}}; break;
    case Media::CopyOutside: m.files = {{source, source}}; break;
    }
    VIMessage text = MessageSite::TextMessage(8, "Text", {m_doors[1]});
    InformationSend* page = Build({m, text}, 8);

    switch (send) {
    case Send::RowButton: QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend)); break;
    case Send::CheckedRows:
        m_fx->TickRows({0, 1});
        QVERIFY(WidgetDriver::ClickButton(page, "btnSend"));
        break;
    case Send::Resend: page->SlotAgainSendMessage(7, m_doors[0]); break;
    }
    QCOMPARE(m_fx->TakeNotifications(), QStringList{notice});
    QVERIFY(m_fx->Host().Sdk()->Requests("SendAVMsg").empty());
    QVERIFY(Stored(7).devices.at(m_doors[0]) == (VIMsgDevState{MsgStateFailed, 3}));
    // Only the text message goes, and the wait expects its answer alone.
    QCOMPARE(int(m_fx->Host().Sdk()->Requests("SendTextMsg").size()), send == Send::CheckedRows ? 1 : 0);
    QCOMPARE(page->IsWaiting(), send == Send::CheckedRows);
    if (send == Send::CheckedRows) {
        QCOMPARE(page->ExpectedResults(), 1);
        QVERIFY(m_fx->DeliverAnswers());
        QVERIFY(!page->IsWaiting());
    }
    QVERIFY(IndicatorCalls().size() == (send == Send::CheckedRows ? 2 : 0));
    if (media == Media::NoFile)
        return;

    // Edited, the message gets its copy in the folder and goes.
    QVERIFY(WidgetDriver::RunInModal([&] { m_fx->Table().ClickButton(0, MsgButtonModify); },
                                     [&](QWidget*) { WidgetDriver::PressOk(page->EditDialog()); }));
    QCOMPARE(m_fx->FtpFiles().size(), 1);
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    const auto requests = m_fx->Host().Sdk()->Requests("SendAVMsg");
    QCOMPARE(int(requests.size()), 1);
    QVERIFY(QString::fromStdString(requests.front().files.front().url).endsWith("//" + m_fx->FtpFiles().first()));
    QVERIFY(m_fx->DeliverAnswers());
}

void TestMessageSend::answersFromTheSdkThread()
{
    Build({MessageSite::TextMessage(12, "T", {m_doors[0], m_doors[1]})}, 12);
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    QVERIFY(m_fx->DeliverAnswers());
    for (const auto& delivery : m_fx->Host().Sdk()->Deliveries())
        QCOMPARE(delivery.thread, m_fx->Host().Sdk()->SdkThreadId());
    QVERIFY(Stored(12).devices.at(m_doors[0]) == (VIMsgDevState{MsgStateSuccess, 0}));
    QVERIFY(Stored(12).devices.at(m_doors[1]) == (VIMsgDevState{MsgStateSuccess, 0}));
    QCOMPARE(m_fx->Page()->ReceivedResults(), 2);
    QVERIFY(!m_fx->Page()->IsWaiting());
    QVERIFY(m_fx->ReadMessageFile().front().devices.at(m_doors[1]) == (VIMsgDevState{MsgStateSuccess, 0}));
}

void TestMessageSend::errorAnswers_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("code");
    QTest::addColumn<QStringList>("notices");
    QTest::newRow("online error") << true << 3 << QStringList{};
    QTest::newRow("offline error") << false << -2 << QStringList{"Devices offline:10.0.0.1"};
}

void TestMessageSend::errorAnswers()
{
    QFETCH(bool, online);
    QFETCH(int, code);
    QFETCH(QStringList, notices);
    Build({MessageSite::TextMessage(4, "T", {m_doors[0]})}, 4);
    m_fx->Host().Devices()->SetOnline(m_doors[0], online, false);
    m_fx->Host().Sdk()->SetDeviceScript(m_doors[0], Failing(3));
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    QVERIFY(m_fx->DeliverAnswers());
    QVERIFY(Stored(4).devices.at(m_doors[0]) == (VIMsgDevState{MsgStateFailed, code}));
    QCOMPARE(m_fx->TakeNotifications(), notices);
    QVERIFY(!Stored(4).published);
    QCOMPARE(m_fx->Host().LiveDeviceReferences(), 0);
}

void TestMessageSend::answersThatMatchNothing()
{
    Build({MessageSite::TextMessage(12, "T", {m_doors[0], m_doors[1]})}, 12);
    m_fx->Host().Sdk()->SetDefaultScript(Silent());
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    auto* sdk = m_fx->Host().Sdk();
    sdk->DeliverMessageResult(true, m_doors[0], 0, "99");      // no message 99
    sdk->DeliverMessageResult(true, m_doors[2], 0, "12");      // not a device of 12
    sdk->DeliverMessageResult(true, m_doors[0], 0, "12abc");   // no decimal id
    sdk->DeliverMessageResult(false, m_doors[0], 0, "");
    ZrSdk::ZRSDKCBMessage other;
    other.code = ZrSdk::EM_SDK_MSG_SETCONFIG;
    other.devId = m_doors[0];
    sdk->Deliver(other, true);
    QVERIFY(m_fx->DeliverAnswers());
    QCOMPARE(m_fx->Page()->ReceivedResults(), 0);
    QVERIFY(m_fx->Page()->IsWaiting());
    QVERIFY(Stored(12).devices.at(m_doors[0]) == VIMsgDevState());
    QCOMPARE(InformationSend::HandleSdkMessage(m_fx->Page(), nullptr), -1);
    QCOMPARE(InformationSend::SdkCallback(0, nullptr, nullptr), 1);

    // An AV answer for the text message's device counts (the code only tells the kind).
    sdk->DeliverMessageResult(false, m_doors[1], 0, "12");
    QVERIFY(m_fx->DeliverAnswers());
    QCOMPARE(m_fx->Page()->ReceivedResults(), 1);
}

void TestMessageSend::batchWaitOfTwoMessages()
{
    Build({MessageSite::TextMessage(1, "A", {m_doors[0], m_doors[1], m_doors[2]}),
           MessageSite::TextMessage(2, "B", {m_doors[0], m_monitor}), MessageSite::TextMessage(3, "C", {m_doors[2]})},
          3);
    m_fx->TickRows({0, 1});
    QVERIFY(WidgetDriver::ClickButton(m_fx->Page(), "btnSend"));
    InformationSend* page = m_fx->Page();
    QCOMPARE(page->ExpectedResults(), 5);
    QVERIFY(page->WaitTimer().isActive());
    QCOMPARE(page->WaitTimer().interval(), 300000);
    QVERIFY(KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
    QCOMPARE(Bar()->value(), 0);
    QCOMPARE(int(m_fx->Host().Sdk()->Requests("SendTextMsg").size()), 5);

    QVERIFY(m_fx->DeliverAnswers());
    QCOMPARE(page->ReceivedResults(), 5);
    QCOMPARE(Bar()->value(), 100);
    QVERIFY(Bar()->isHidden());
    QVERIFY(!page->WaitTimer().isActive());
    QCOMPARE(IndicatorCalls(), (QList<bool>{true, false}));
    QVERIFY(m_fx->ReadMessageFile().front().published);
    QCOMPARE(m_fx->Table().Column(MsgColStatus), (QStringList{"Published", "Published", "Unpublished"}));
}

void TestMessageSend::progressValuesAndTheTimeLimit()
{
    Build({MessageSite::TextMessage(1, "A", {m_doors[0], m_doors[1], m_doors[2]})}, 1);
    m_fx->Host().Sdk()->SetDeviceScript(m_doors[1], Silent());
    m_fx->Host().Sdk()->SetDeviceScript(m_doors[2], Silent());
    InformationSend* page = m_fx->Page();
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    QVERIFY(m_fx->DeliverAnswers());
    QCOMPARE(Bar()->value(), 33);   // 1 of 3, truncated
    QVERIFY(page->IsWaiting());

    // The time limit ends the wait; the silent devices stay "not sent".
    page->StopProgressBar();
    QVERIFY(Bar()->isHidden());
    QVERIFY(!page->WaitTimer().isActive());
    QVERIFY(!KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
    QVERIFY(m_fx->ReadMessageFile().front().devices.at(m_doors[1]) == VIMsgDevState());

    // A late answer is kept (and saved) without another end of a wait.
    const int calls = IndicatorCalls().size();
    m_fx->Host().Sdk()->DeliverMessageResult(true, m_doors[1], 0, "1");
    QVERIFY(m_fx->DeliverAnswers());
    QCOMPARE(IndicatorCalls().size(), calls);
    QCOMPARE(page->ReceivedResults(), 1);
    QVERIFY(m_fx->ReadMessageFile().front().devices.at(m_doors[1]) == (VIMsgDevState{MsgStateSuccess, 0}));
}

void TestMessageSend::busyBarCentredOnThePage()
{
    Build({MessageSite::TextMessage(1, "A", {m_doors[0]})}, 1);
    m_fx->Host().Sdk()->SetDeviceScript(m_doors[0], Silent());
    InformationSend* page = m_fx->Page();
    // The host's window: its navigation at the left, the page beside it.
    QMainWindow window;
    auto* central = new QWidget;
    window.setCentralWidget(central);
    window.resize(1280, 760);
    page->setParent(central);
    page->setGeometry(200, 0, 1080, 760);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    KxGUI::KxMessageNotify* notify = KxGUI::KxMessageNotify::GetInstance();
    notify->SetToastEnabled(true);
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    QCoreApplication::processEvents();
    auto* box = window.findChild<QWidget*>("KxMessageNotifyProgress");
    const QRect pageRect(page->mapToGlobal(QPoint(0, 0)), page->size());
    const QRect boxRect = box ? box->frameGeometry() : QRect();
    page->StopProgressBar();
    notify->SetToastEnabled(false);
    m_fx->DestroyPage();
    QVERIFY(box);
    QVERIFY2(qAbs(boxRect.center().x() - pageRect.center().x()) <= 1 && qAbs(boxRect.center().y() - pageRect.center().y()) <= 1,
             qPrintable(QString("bar at %1,%2 %3x%4, page at %5,%6 %7x%8")
                            .arg(boxRect.x()).arg(boxRect.y()).arg(boxRect.width()).arg(boxRect.height())
                            .arg(pageRect.x()).arg(pageRect.y()).arg(pageRect.width()).arg(pageRect.height())));
}

void TestMessageSend::lateAnswerCountsOnlyForItsRound()
{
    Build({MessageSite::TextMessage(1, "A", {m_doors[0]}), MessageSite::TextMessage(2, "B", {m_doors[1], m_doors[2]})},
          2);
    m_fx->Host().Sdk()->SetDefaultScript(Silent());
    InformationSend* page = m_fx->Page();
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));   // round 1: A, never answered in time
    page->StopProgressBar();
    QVERIFY(m_fx->Table().ClickButton(1, MsgButtonSend));   // round 2: B, two answers expected
    QCOMPARE(page->ExpectedResults(), 2);

    auto* sdk = m_fx->Host().Sdk();
    sdk->DeliverMessageResult(true, m_doors[0], 0, "1");   // round 1's late answer
    sdk->DeliverMessageResult(true, m_doors[1], 0, "2");
    QVERIFY(m_fx->DeliverAnswers());
    QCOMPARE(page->ReceivedResults(), 1);
    QVERIFY(page->IsWaiting());
    QVERIFY(Bar()->isVisible());
    QVERIFY(Stored(1).devices.at(m_doors[0]) == (VIMsgDevState{MsgStateSuccess, 0}));

    // The same device answering twice counts once.
    sdk->DeliverMessageResult(true, m_doors[1], 0, "2");
    QVERIFY(m_fx->DeliverAnswers());
    QCOMPARE(page->ReceivedResults(), 1);
    sdk->DeliverMessageResult(true, m_doors[2], 0, "2");
    QVERIFY(m_fx->DeliverAnswers());
    QCOMPARE(page->ReceivedResults(), 2);
    QVERIFY(!page->IsWaiting());
}

void TestMessageSend::publishedOnceAllSucceeded()
{
    Build({MessageSite::TextMessage(1, "A", {m_doors[0], m_doors[1]})}, 1);
    m_fx->Host().Sdk()->SetDeviceScript(m_doors[0], Failing(5));
    SdkDeviceScript slow;
    slow.delayMs = 80;   // the success completes the round
    m_fx->Host().Sdk()->SetDeviceScript(m_doors[1], slow);
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    QVERIFY(m_fx->DeliverAnswers());
    QVERIFY(!Stored(1).published);
    QCOMPARE(m_fx->Table().Column(MsgColStatus), QStringList{"Unpublished"});

    // Resent, the failed device answers with success: now every device has.
    m_fx->Host().Sdk()->SetDeviceScript(m_doors[0], SdkDeviceScript());
    m_fx->Page()->SlotAgainSendMessage(1, m_doors[0]);
    QVERIFY(m_fx->DeliverAnswers());
    QVERIFY(Stored(1).published);
    QCOMPARE(m_fx->Table().Column(MsgColStatus), QStringList{"Published"});
    QVERIFY(m_fx->ReadMessageFile().front().published);
}

void TestMessageSend::resendFromResultDialog_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("text") << int(MsgTypeText);
    QTest::newRow("picture") << int(MsgTypePicture);
    QTest::newRow("audio/video") << int(MsgTypeAudioVideo);
}

void TestMessageSend::resendFromResultDialog()
{
    QFETCH(int, type);
    VIMessage m = MessageSite::TextMessage(7, "A", {m_doors[0], m_doors[1], m_doors[2]});
    m.type = type;
    if (type != MsgTypeText) {
        const QString copy = m_fx->MakeFile(QString(32, 'b') + ".dav", 10, "VideoIntercom/ftp");
        m.files = {{"/media/clip.dav", "./VideoIntercom/ftp/" + QFileInfo(copy).fileName()}};
    }
    m.devices[m_doors[0]] = {MsgStateSuccess, 0};
    m.devices[m_doors[1]] = {MsgStateFailed, 6};
    m.devices[m_doors[2]] = {MsgStateFailed, 6};
    Build({m}, 7);
    QStringList before, after;
    InformationSend* page = m_fx->Page();
    auto results = [](CDevBatchProgressDlg* d) {
        QStringList texts;
        for (int r = 0; r < d->ResultModel()->rowCount(); ++r)
            texts << d->ResultModel()->index(r, ResultColResult).data().toString();
        return texts;
    };
    QVERIFY(WidgetDriver::RunInModal([&] { m_fx->Table().ClickButton(0, MsgButtonDetails); },
                                     [&](QWidget*) {
                                         CDevBatchProgressDlg* d = page->DetailsDialog();
                                         before = results(d);
                                         auto* view = d->findChild<KxGUI::KxTableView*>("m_pTableView");
                                         QVERIFY(WidgetDriver::ClickPixmapButton(view, 1, ResultColOperation, 0));
                                         QVERIFY(page->IsSingleDeviceWait());
                                         QCOMPARE(page->ExpectedResults(), 1);
                                         QVERIFY(Stored(7).devices.at(m_doors[1]) == VIMsgDevState());
                                         QVERIFY(Stored(7).devices.at(m_doors[2]) == (VIMsgDevState{MsgStateFailed, 6}));
                                         QVERIFY(m_fx->DeliverAnswers());
                                         after = results(d);
                                         WidgetDriver::PressOk(d);
                                     }));
    QCOMPARE(before, (QStringList{"success", "Failed!", "Failed!"}));
    QCOMPARE(after, (QStringList{"success", "success", "Failed!"}));
    const char* op = type == MsgTypeText ? "SendTextMsg" : "SendAVMsg";
    QCOMPARE(RequestDevices(m_fx->Host().Sdk()->Requests(op)), QList<int64_t>{m_doors[1]});
    QCOMPARE(int(m_fx->Host().Sdk()->Requests().size()), 1);
    if (type != MsgTypeText)
        QVERIFY(QString::fromStdString(m_fx->Host().Sdk()->Requests(op).front().files.front().url)
                    .endsWith("//" + QString(32, 'b') + ".dav"));
    QVERIFY(!page->IsWaiting());
    QVERIFY(!page->WaitTimer().isActive());
    QVERIFY(!Stored(7).published);
    QCOMPARE(IndicatorCalls(), (QList<bool>{true, false}));
}

void TestMessageSend::resendToUnknownDeviceSendsNothing()
{
    Build({MessageSite::TextMessage(7, "A", {m_doors[0]})}, 7);
    m_fx->Page()->SlotAgainSendMessage(7, m_doors[2]);
    m_fx->Page()->SlotAgainSendMessage(99, m_doors[0]);
    QVERIFY(m_fx->Host().Sdk()->Requests().empty());
    QVERIFY(!m_fx->Page()->IsWaiting());
    QVERIFY(IndicatorCalls().isEmpty());
}

void TestMessageSend::withoutDeviceControl()
{
    m_fx->Host().Sdk()->SetDeviceControlOffered(false);
    InformationSend* page = Build({MessageSite::TextMessage(7, "A", {m_doors[0]})}, 7);
    QVERIFY(!page->HasDeviceControl());
    const QString notice = "The device control service is not available: no message was sent.";
    m_fx->TickRows({0});
    QVERIFY(WidgetDriver::ClickButton(page, "btnSend"));
    QCOMPARE(m_fx->TakeNotifications(), QStringList{notice});
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    QCOMPARE(m_fx->TakeNotifications(), QStringList{notice});
    page->SlotAgainSendMessage(7, m_doors[0]);
    QCOMPARE(m_fx->TakeNotifications(), QStringList{notice});
    QVERIFY(!page->IsWaiting());
    QVERIFY(!page->WaitTimer().isActive());
    QVERIFY(IndicatorCalls().isEmpty());
    QVERIFY(Bar()->isHidden());
    QVERIFY(m_fx->Host().Sdk()->Requests().empty());
    QCOMPARE(m_fx->Host().Sdk()->CallbackCount(), size_t(0));
}

void TestMessageSend::destroyedPageGetsNoCallback()
{
    Build({MessageSite::TextMessage(7, "A", {m_doors[0], m_doors[1]})}, 7);
    const size_t callbacks = m_fx->Host().Sdk()->CallbackCount();
    QVERIFY(callbacks >= 1);
    SdkDeviceScript slow;
    slow.delayMs = 50;
    m_fx->Host().Sdk()->SetDefaultScript(slow);
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonSend));
    QVERIFY(KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
    m_fx->DestroyPage();
    QCOMPARE(m_fx->Host().Sdk()->CallbackCount(), callbacks - 1);
    QVERIFY(!KxGUI::KxMessageNotify::GetInstance()->IsModalProgressBarShown());
    QVERIFY(m_fx->DeliverAnswers());   // answers find nobody
}

QTEST_MAIN(TestMessageSend)
#include "tst_messagesend.moc"
