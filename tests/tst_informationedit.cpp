// The message editor: its look by mode and type, the devices it offers, the
// checks in order, the text and file limits, and what OK stores and copies
// (media copies in the ftp folder, failed copies, removed copies).
#include "MessageSite.h"
#include "WidgetDriver.h"

#include "CDevNameComboBox.h"
#include "CInformationEdit.h"
#include "CTypeLabel.h"
#include "FtpFolder.h"
#include "OpenBtnWidget.h"

#include "kxgui/KxCheckBox.h"
#include "kxgui/KxDateTimeEdit.h"
#include "kxgui/KxLineEdit.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRadioButton.h"
#include "kxgui/KxTableView.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTextEdit>
#include <QValidator>


using namespace VIntercomConfigUI;

namespace {

const QRegularExpression kCopyName("^\\./VideoIntercom/ftp/[0-9a-f]{32}\\.(png|jpg|dav)$");

template <class T>
T* Find(QWidget* root, const char* name)
{
    T* w = root->findChild<T*>(QLatin1String(name));
    if (!w)
        qWarning("no widget %s", name);
    return w;
}

// What one run of the editor gave.
struct EditorRun
{
    bool finished = false;       // signalMessageFinish came
    VIMessage record;
    int emitted = 0;
    bool stillOpenAfterOk = false;
};

// Checks the devices named by their row (1 = first device) in the open
// editor's combo box, through the popup.
void TickDevices(CInformationEdit* dialog, const QList<int>& rows)
{
    auto* combo = Find<CDevNameComboBox>(dialog, "comboBox");
    combo->showPopup();
    for (int row : rows) {
        CTypeLabel* label = combo->RowLabel(row);
        QVERIFY(label);
        QTest::mouseClick(label->CheckBox(), Qt::LeftButton);
    }
    combo->hidePopup();
}

QStringList OfferedNames(CInformationEdit* dialog)
{
    auto* combo = Find<CDevNameComboBox>(dialog, "comboBox");
    combo->showPopup();
    QStringList names;
    for (int row = 1; row < combo->ListWidget()->count(); ++row)
        if (CTypeLabel* label = combo->RowLabel(row))
            names << label->GetText();
    combo->hidePopup();
    return names;
}

// A picture message with the given files (path, ftppath) on one device.
VIMessage PictureMessage(int64_t id, int64_t device, const QList<VIMessageFile>& files)
{
    VIMessage m;
    m.id = id;
    m.theme = "Poster";
    m.type = MsgTypePicture;
    m.durationTime = 5;
    m.beginTime = "2024-05-01 08:00:00";
    m.endTime = "2024-05-09 08:00:00";
    m.files = files;
    m.devices[device] = {MsgStateSuccess, 0};
    m.published = true;
    return m;
}

} // namespace

class TestInformationEdit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDialogLooks();
    void editModeShowsRecordAndItsType_data();
    void editModeShowsRecordAndItsType();
    void offeredDevicesByType();
    void deviceIdsKeepTheirWidth();
    void checksInOrder_data();
    void checksInOrder();
    void textIsCutTo127InOneEdit();
    void durationAcceptsOneToSixty_data();
    void durationAcceptsOneToSixty();
    void pictureChoiceLimits();
    void okBuildsTextRecord();
    void okCopiesNewMediaFiles();
    void failedCopyKeepsDialogOpen();
    void removedFileCopyGoesOnOkOnly();
    void removedCopyOutsideFtpFolderStays();
    void fileRowButtonGoesAfterItsClick();
    void secondOkDoesNothing();
    void fileTypeAndColorize();

private:
    // Runs the editor modally with `body` inside; a dialog still open after
    // the body is cancelled. `edit`: edit mode with that record.
    EditorRun Run(const std::function<void(CInformationEdit*)>& body, const VIMessage* edit = nullptr);

    std::unique_ptr<MessageSite> m_site;
    QWidget* m_page = nullptr;
    int64_t m_door = -1, m_door2 = -1, m_villa = -1, m_monitor = -1;
};

void TestInformationEdit::init()
{
    m_site.reset(new MessageSite);
    m_door = m_site->AddDoorStation("Door 1-1", "10.0.0.1");
    m_villa = m_site->AddDoorStation("Villa door", "10.0.0.2", 1);
    m_monitor = m_site->AddIndoorMonitor("Monitor 101", "10.0.0.3");
    m_door2 = m_site->AddDoorStation("Door 1-2", "10.0.0.4");
    m_site->AddUnplacedDoorStation("Loose door", "10.0.0.5");
    m_page = new QWidget;
    m_page->resize(800, 600);
    m_page->show();
}

void TestInformationEdit::cleanup()
{
    delete m_page;
    m_page = nullptr;
    QCOMPARE(m_site->Host().LiveDeviceReferences(), 0);
    m_site.reset();
}

EditorRun TestInformationEdit::Run(const std::function<void(CInformationEdit*)>& body, const VIMessage* edit)
{
    EditorRun run;
    QPointer<CInformationEdit> dialog = new CInformationEdit(m_page);
    connect(dialog, &CInformationEdit::signalMessageFinish, this, [&run, &dialog](VIMessage& m) {
        run.finished = true;
        run.record = m;
        ++run.emitted;
        // As the page does once its message file is saved.
        FtpFolder::RemoveCopies(dialog->TakeDroppedCopies());
    });
    if (edit)
        dialog->SetMessage(*edit);
    const bool ran = WidgetDriver::RunInModal([&] { dialog->exec(); },
                                              [&](QWidget*) {
                                                  body(dialog);
                                                  if (dialog && dialog->isVisible())
                                                      WidgetDriver::PressCancel(dialog);
                                              });
    if (!ran)
        qWarning("the editor did not run");
    delete dialog;
    return run;
}

void TestInformationEdit::newDialogLooks()
{
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    Run([&](CInformationEdit* d) {
        QCOMPARE(d->GetTitle(), QString("Add topic"));
        QVERIFY(!d->IsEditMode());
        QVERIFY(Find<QRadioButton>(d, "aTextRdn")->isChecked());
        QVERIFY(Find<QRadioButton>(d, "playLoopRdn")->isChecked());
        for (const char* shown : {"themeEdt", "aTextRdn", "textEdit", "labelContent", "comboBox", "label_8"})
            QVERIFY2(Find<QWidget>(d, shown)->isVisible(), shown);
        for (const char* hidden : {"adavRdn", "adpicRdn", "widgetPlayMode", "picDurtEdt", "beginDte", "endDte",
                                   "adFileList", "widgetSelectFile", "labelFileList", "lblPicTime"})
            QVERIFY2(!Find<QWidget>(d, hidden)->isVisible(), hidden);
        auto* begin = Find<QDateTimeEdit>(d, "beginDte");
        auto* end = Find<QDateTimeEdit>(d, "endDte");
        QVERIFY(begin->dateTime() >= before && begin->dateTime() <= QDateTime::currentDateTime());
        QCOMPARE(begin->dateTime().secsTo(end->dateTime()), qint64(24 * 3600));
        QCOMPARE(begin->displayFormat(), QString("yyyy-MM-dd HH:mm:ss"));
        QCOMPARE(Find<QLineEdit>(d, "themeEdt")->maxLength(), 30);
        QCOMPARE(d->size(), QSize(550, 400));
    });
}

void TestInformationEdit::editModeShowsRecordAndItsType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("visible");
    QTest::addColumn<QStringList>("hidden");
    QTest::newRow("text") << 0 << QStringList{"textEdit"}
                          << QStringList{"widgetPlayMode", "picDurtEdt", "adFileList", "beginDte"};
    QTest::newRow("picture") << 1 << QStringList{"widgetPlayMode", "picDurtEdt", "adFileList", "beginDte", "endDte"}
                             << QStringList{"textEdit", "labelContent"};
    QTest::newRow("audio/video") << 2 << QStringList{"widgetPlayMode", "adFileList", "endDte", "selectBtn"}
                                 << QStringList{"textEdit", "picDurtEdt", "lblPicTime"};
}

void TestInformationEdit::editModeShowsRecordAndItsType()
{
    QFETCH(int, type);
    QFETCH(QStringList, visible);
    QFETCH(QStringList, hidden);
    VIMessage m = PictureMessage(4, m_door, {{"/media/a.png", ""}, {"/media/b.png", ""}});
    m.type = type;
    m.once = true;
    m.content = "Hello";
    Run(
        [&](CInformationEdit* d) {
            QCOMPARE(d->GetTitle(), QString("Edit topic"));
            QCOMPARE(Find<QLineEdit>(d, "themeEdt")->text(), QString("Poster"));
            QVERIFY(Find<QRadioButton>(d, "playOnceRd")->isChecked());
            QCOMPARE(Find<QLineEdit>(d, "picDurtEdt")->text(), QString("5"));
            QCOMPARE(Find<QDateTimeEdit>(d, "beginDte")->text(), QString("2024-05-01 08:00:00"));
            QCOMPARE(Find<QDateTimeEdit>(d, "endDte")->text(), QString("2024-05-09 08:00:00"));
            for (const QString& name : visible)
                QVERIFY2(Find<QWidget>(d, qPrintable(name))->isVisible(), qPrintable(name));
            for (const QString& name : hidden)
                QVERIFY2(!Find<QWidget>(d, qPrintable(name))->isVisible(), qPrintable(name));
            auto* files = Find<QTableView>(d, "adFileList");
            if (type != 0) {
                QCOMPARE(files->model()->rowCount(), 2);
                QCOMPARE(files->model()->index(1, 0).data().toString(), QString("b.png"));
                QCOMPARE(files->model()->index(1, 0).data(Qt::UserRole).toString(), QString("/media/b.png"));
                QCOMPARE(files->model()->index(1, 0).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignCenter));
                QVERIFY(qobject_cast<QPushButton*>(
                    files->indexWidget(files->model()->index(1, 1))->findChild<QPushButton*>("delelFileBtn")));
            }
            // The message's device is pre-checked.
            QCOMPARE(int(Find<CDevNameComboBox>(d, "comboBox")->CheckedItems().size()), 1);
        },
        &m);
}

void TestInformationEdit::offeredDevicesByType()
{
    // Text: indoor monitors and door stations of sub-type 2, ascending ids;
    // the villa door and the unplaced door are not offered.
    Run([&](CInformationEdit* d) {
        QCOMPARE(OfferedNames(d), (QStringList{"Door 1-1", "Monitor 101", "Door 1-2"}));
        QVERIFY(Find<CDevNameComboBox>(d, "comboBox")->CheckedItems().empty());
    });
    // Picture: door stations of sub-type 2 only.
    VIMessage picture = PictureMessage(2, m_door2, {{"/media/a.png", ""}});
    Run([&](CInformationEdit* d) { QCOMPARE(OfferedNames(d), (QStringList{"Door 1-1", "Door 1-2"})); }, &picture);
}

// Two door stations whose ids share the low 32 bits are both offered, and
// the one chosen is stored under its own id.
void TestInformationEdit::deviceIdsKeepTheirWidth()
{
    const int64_t high = (int64_t(1) << 32) + 50;
    QCOMPARE(m_site->AddDoorStationWithId(50, "Gate low", "10.0.1.50"), int64_t(50));
    QCOMPARE(m_site->AddDoorStationWithId(high, "Gate high", "10.0.2.50"), high);
    EditorRun run = Run([&](CInformationEdit* d) {
        QCOMPARE(OfferedNames(d), (QStringList{"Door 1-1", "Monitor 101", "Door 1-2", "Gate low", "Gate high"}));
        WidgetDriver::TypeInto(Find<QLineEdit>(d, "themeEdt"), "Wide");
        QTest::keyClicks(Find<QTextEdit>(d, "textEdit"), "ids");
        TickDevices(d, {5});
        WidgetDriver::PressOk(d);
    });
    QVERIFY(run.finished);
    QCOMPARE(int(run.record.devices.size()), 1);
    QCOMPARE(run.record.devices.begin()->first, high);

    // Edited, the same device alone is pre-checked.
    run.record.id = 3;
    std::vector<int64_t> checked;
    Run([&](CInformationEdit* d) {
        for (const DevNameItem& item : Find<CDevNameComboBox>(d, "comboBox")->CheckedItems())
            checked.push_back(item.id);
    },
        &run.record);
    QCOMPARE(checked, std::vector<int64_t>{high});
}

void TestInformationEdit::checksInOrder_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("files");
    QTest::addColumn<QString>("duration");
    QTest::addColumn<bool>("device");
    QTest::addColumn<int>("validSecs");   // end minus start
    QTest::addColumn<QString>("notice");  // empty: accepted

    QTest::newRow("nothing at all") << 0 << "" << "" << false << "" << false << 60 << "Please input theme";
    QTest::newRow("text missing") << 0 << "T" << "" << false << "" << true << 60 << "Please input text";
    QTest::newRow("no device") << 0 << "T" << "hi" << false << "" << false << 60
                               << "You must select an item at least!";
    QTest::newRow("text ending before start") << 0 << "T" << "hi" << false << "" << true << -3600 << "";
    QTest::newRow("picture without files") << 1 << "T" << "" << false << "" << false << 60
                                           << "Please select one file at least!";
    QTest::newRow("picture without duration") << 1 << "T" << "" << true << "" << true << 60
                                              << "Please input picture duration time!";
    QTest::newRow("picture without device") << 1 << "T" << "" << true << "5" << false << 60
                                            << "You must select an item at least!";
    QTest::newRow("picture start equals end") << 1 << "T" << "" << true << "5" << true << 0
                                              << "The start time is more than end time!";
    QTest::newRow("picture accepted") << 1 << "T" << "" << true << "5" << true << 1 << "";
    QTest::newRow("video start after end") << 2 << "T" << "" << true << "" << true << -1
                                           << "The start time is more than end time!";
}

void TestInformationEdit::checksInOrder()
{
    QFETCH(int, type);
    QFETCH(QString, theme);
    QFETCH(QString, text);
    QFETCH(bool, files);
    QFETCH(QString, duration);
    QFETCH(bool, device);
    QFETCH(int, validSecs);
    QFETCH(QString, notice);

    const QString media = m_site->MakeFile(type == 2 ? "clip.dav" : "shot.png", 100);
    VIMessage edit = PictureMessage(3, m_door, {});
    edit.type = type;
    edit.devices.clear();
    if (files)
        edit.files.append({media, QString()});
    m_site->TakeNotifications();
    const EditorRun run = Run(
        [&](CInformationEdit* d) {
            WidgetDriver::TypeInto(Find<QLineEdit>(d, "themeEdt"), theme);
            if (!text.isEmpty())
                QTest::keyClicks(Find<QTextEdit>(d, "textEdit"), text);
            Find<QLineEdit>(d, "picDurtEdt")->setText(duration);
            if (device)
                TickDevices(d, {1});
            auto* begin = Find<QDateTimeEdit>(d, "beginDte");
            Find<QDateTimeEdit>(d, "endDte")->setDateTime(begin->dateTime().addSecs(validSecs));
            WidgetDriver::PressOk(d);
        },
        type == 0 ? nullptr : &edit);
    const QStringList shown = m_site->TakeNotifications();
    if (notice.isEmpty()) {
        QVERIFY2(run.finished, qPrintable(shown.join('|')));
        QVERIFY(shown.isEmpty());
    } else {
        QVERIFY(!run.finished);
        QCOMPARE(shown, QStringList{notice});
    }
}

void TestInformationEdit::textIsCutTo127InOneEdit()
{
    Run([&](CInformationEdit* d) {
        auto* edit = Find<QTextEdit>(d, "textEdit");
        QTest::keyClicks(edit, QString(130, QLatin1Char('a')));
        QCOMPARE(edit->toPlainText(), QString(127, QLatin1Char('a')));
        QCOMPARE(edit->textCursor().position(), 127);

        // Text that comes in at once beyond the limit is cut in one edit.
        edit->clear();
        int changes = 0;
        connect(edit, &QTextEdit::textChanged, [&changes] { ++changes; });
        edit->insertPlainText(QString("x\n") + QString(300, QLatin1Char('b')));
        QCOMPARE(edit->toPlainText(), QString("x\n") + QString(125, QLatin1Char('b')));
        QCOMPARE(changes, 2);   // the insert and the cut
        QVERIFY(edit->textCursor().atEnd());

        // A paste of a million characters takes only what fits.
        edit->clear();
        edit->insertPlainText("ab");
        QApplication::clipboard()->setText(QString(1000000, QLatin1Char('p')));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->toPlainText(), QString("ab") + QString(125, QLatin1Char('p')));

        // A cut never splits a surrogate pair.
        edit->clear();
        edit->insertPlainText(QString(126, QLatin1Char('c')) + QString::fromUtf8("\xF0\x9F\x98\x80") + "zz");
        QCOMPARE(edit->toPlainText(), QString(126, QLatin1Char('c')));
    });
}

void TestInformationEdit::durationAcceptsOneToSixty_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("1") << "1" << "1";
    QTest::newRow("60") << "60" << "60";
    QTest::newRow("59") << "59" << "59";
    QTest::newRow("0") << "0" << "";
    QTest::newRow("61") << "61" << "6";
    QTest::newRow("07") << "07" << "7";   // the 0 is refused
    QTest::newRow("letters") << "a5" << "5";
}

void TestInformationEdit::durationAcceptsOneToSixty()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    VIMessage picture = PictureMessage(2, m_door, {{"/media/a.png", ""}});
    picture.durationTime = 0;
    Run(
        [&](CInformationEdit* d) {
            auto* edit = Find<QLineEdit>(d, "picDurtEdt");
            WidgetDriver::TypeInto(edit, typed);
            QCOMPARE(edit->text(), kept);
            int pos = 0;
            QString text = typed;
            QCOMPARE(edit->validator()->validate(text, pos) == QValidator::Acceptable, typed == kept);
        },
        &picture);
}

void TestInformationEdit::pictureChoiceLimits()
{
    QList<VIMessageFile> nine;
    for (int i = 1; i <= 9; ++i)
        nine.append({m_site->MakeFile(QString("p%1.png").arg(i), 10), QString()});
    VIMessage picture = PictureMessage(2, m_door, nine);
    const QString a = m_site->MakeFile("a.png", 10), b = m_site->MakeFile("b.png", 10), c = m_site->MakeFile("c.png", 10);
    const QString exact = m_site->MakeFile("exact.png", 10485760, "big");
    const QString over = m_site->MakeFile("over.png", 10485761, "big");
    const QString sameName = m_site->MakeFile("p1.png", 10, "other");
    m_site->TakeNotifications();
    Run(
        [&](CInformationEdit* d) {
            auto* list = Find<QTableView>(d, "adFileList");
            m_site->AnswerFileDialog({a, b, c});
            WidgetDriver::ClickButton(d, "selectBtn");
            QCOMPARE(m_site->TakeNotifications(), QStringList{"Support up to 10 pictures"});
            QCOMPARE(list->model()->rowCount(), 10);
            QCOMPARE(list->model()->index(9, 0).data().toString(), QString("a.png"));
            QCOMPARE(m_site->AskedFilters(), QStringList{"Images (*.jpg *.jpeg *.png)"});

            // Make room: delete the second row (p2.png) through its button.
            auto* cell = list->indexWidget(list->model()->index(1, 1));
            QTest::mouseClick(cell->findChild<QPushButton*>("delelFileBtn"), Qt::LeftButton);
            QCOMPARE(list->model()->rowCount(), 9);
            m_site->AnswerFileDialog({over});
            WidgetDriver::ClickButton(d, "selectBtn");
            m_site->AnswerFileDialog({sameName});
            WidgetDriver::ClickButton(d, "selectBtn");
            QCOMPARE(m_site->TakeNotifications(),
                     (QStringList{"A single image cannot exceed 10MB",
                                  "Exist same file:p1.png ,please first delete then add"}));
            QCOMPARE(list->model()->rowCount(), 9);
            m_site->AnswerFileDialog({exact});
            WidgetDriver::ClickButton(d, "selectBtn");
            QVERIFY(m_site->TakeNotifications().isEmpty());
            QCOMPARE(list->model()->rowCount(), 10);
            // Cancelled dialog: nothing happens.
            WidgetDriver::ClickButton(d, "selectBtn");
            QCOMPARE(list->model()->rowCount(), 10);
        },
        &picture);
}

void TestInformationEdit::okBuildsTextRecord()
{
    const EditorRun run = Run([&](CInformationEdit* d) {
        WidgetDriver::TypeInto(Find<QLineEdit>(d, "themeEdt"), "Water off");
        QTest::keyClicks(Find<QTextEdit>(d, "textEdit"), "From 9 to 11");
        TickDevices(d, {1, 2});
        WidgetDriver::PressOk(d);
    });
    QVERIFY(run.finished);
    QCOMPARE(run.emitted, 1);
    const VIMessage& m = run.record;
    QCOMPARE(m.id, int64_t(0));
    QCOMPARE(m.theme, QString("Water off"));
    QCOMPARE(m.type, int32_t(MsgTypeText));
    QCOMPARE(m.content, QString("From 9 to 11"));
    QVERIFY(!m.once);
    QVERIFY(!m.published);
    QVERIFY(QDateTime::fromString(m.beginTime, "yyyy-MM-dd HH:mm:ss").isValid());
    QCOMPARE(QDateTime::fromString(m.beginTime, "yyyy-MM-dd HH:mm:ss").secsTo(
                 QDateTime::fromString(m.endTime, "yyyy-MM-dd HH:mm:ss")),
             qint64(24 * 3600));
    QCOMPARE(int(m.devices.size()), 2);
    QVERIFY(m.devices.at(m_door) == VIMsgDevState());
    QVERIFY(m.devices.at(m_monitor) == VIMsgDevState());
    QVERIFY(m_site->FtpFiles().isEmpty());
}

void TestInformationEdit::okCopiesNewMediaFiles()
{
    const QString kept = m_site->MakeFile("kept.png", 10);
    QDir().mkpath(m_site->FtpDir());
    const QString existingCopy = "./VideoIntercom/ftp/0123456789abcdef0123456789abcdef.png";
    QFile(kept).copy(existingCopy);
    const QString fresh = m_site->MakeFile("fresh.png", 3000);
    VIMessage picture = PictureMessage(6, m_door, {{kept, existingCopy}});
    picture.devices[m_door2] = {MsgStateFailed, 7};

    const EditorRun run = Run(
        [&](CInformationEdit* d) {
            m_site->AnswerFileDialog({fresh});
            WidgetDriver::ClickButton(d, "selectBtn");
            WidgetDriver::PressOk(d);
        },
        &picture);
    QVERIFY(run.finished);
    const VIMessage& m = run.record;
    QCOMPARE(m.id, int64_t(6));
    QVERIFY(!m.published);
    QCOMPARE(m.files.size(), 2);
    QCOMPARE(m.files[0], qMakePair(kept, existingCopy));
    QCOMPARE(m.files[1].first, fresh);
    QVERIFY2(kCopyName.match(m.files[1].second).hasMatch(), qPrintable(m.files[1].second));
    QFile copy(m.files[1].second);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.size(), qint64(3000));
    QCOMPARE(m_site->FtpFiles().size(), 2);
    // Every device is reset for the next send.
    QCOMPARE(int(m.devices.size()), 2);
    for (const auto& entry : m.devices)
        QVERIFY(entry.second == VIMsgDevState());
    // The copy ran behind the modal indicator.
    QList<bool> indicator;
    for (const auto& call : KxGUI::KxMessageNotify::GetInstance()->Calls())
        if (call.kind == KxGUI::KxMessageNotify::Kind::ModalProgressBar)
            indicator << call.on;
    QCOMPARE(indicator, (QList<bool>{true, false}));
}

void TestInformationEdit::failedCopyKeepsDialogOpen()
{
    const QString good = m_site->MakeFile("good.dav", 500);
    const QString gone = m_site->MakeFile("gone.dav", 500);
    VIMessage video = PictureMessage(8, m_door, {});
    video.type = MsgTypeAudioVideo;
    m_site->TakeNotifications();
    const EditorRun run = Run(
        [&](CInformationEdit* d) {
            m_site->AnswerFileDialog({good, gone});
            WidgetDriver::ClickButton(d, "selectBtn");
            QFile::remove(gone);
            WidgetDriver::PressOk(d);
            QVERIFY(d->isVisible());
            const QStringList shown = m_site->TakeNotifications();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(shown[0].startsWith("The file gone.dav could not be copied"), qPrintable(shown[0]));
            // The copy this attempt made is gone again; nothing points at a copy.
            QVERIFY(m_site->FtpFiles().isEmpty());
            QCOMPARE(Find<QTableView>(d, "adFileList")->model()->rowCount(), 2);
            QCOMPARE(m_site->AskedFilters(), QStringList{"Video (*.dav *.H264);;Audio (*.pcm)"});

            // With the file back, OK goes through.
            QFile source(gone);
            QVERIFY(source.open(QIODevice::WriteOnly));
            source.write("again");
            source.close();
            WidgetDriver::PressOk(d);
        },
        &video);
    QVERIFY(run.finished);
    QCOMPARE(run.record.files.size(), 2);
    for (const VIMessageFile& f : run.record.files)
        QVERIFY(QFile::exists(f.second));
    QCOMPARE(m_site->FtpFiles().size(), 2);
}

void TestInformationEdit::removedFileCopyGoesOnOkOnly()
{
    QDir().mkpath(m_site->FtpDir());
    const QString a = m_site->MakeFile("a.png", 10), b = m_site->MakeFile("b.png", 10);
    const QString copyA = "./VideoIntercom/ftp/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.png";
    const QString copyB = "./VideoIntercom/ftp/bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb.png";
    QFile(a).copy(copyA);
    QFile(b).copy(copyB);
    const VIMessage picture = PictureMessage(5, m_door, {{a, copyA}, {b, copyB}});
    auto removeFirstRow = [&](CInformationEdit* d) {
        auto* list = Find<QTableView>(d, "adFileList");
        QTest::mouseClick(list->indexWidget(list->model()->index(0, 1))->findChild<QPushButton*>("delelFileBtn"),
                          Qt::LeftButton);
        QCOMPARE(list->model()->rowCount(), 1);
    };

    EditorRun run = Run([&](CInformationEdit* d) { removeFirstRow(d); }, &picture);   // cancelled
    QVERIFY(!run.finished);
    QVERIFY(QFile::exists(copyA));

    run = Run(
        [&](CInformationEdit* d) {
            removeFirstRow(d);
            WidgetDriver::PressOk(d);
        },
        &picture);
    QVERIFY(run.finished);
    QVERIFY(!QFile::exists(copyA));
    QVERIFY(QFile::exists(copyB));
    QVERIFY(QFile::exists(a));   // the operator's own file stays
    QCOMPARE(run.record.files, (QList<VIMessageFile>{{b, copyB}}));
}

void TestInformationEdit::removedCopyOutsideFtpFolderStays()
{
    QDir().mkpath(m_site->FtpDir());
    const QString outside = m_site->MakeFile("precious.png", 10, "home");
    const QString b = m_site->MakeFile("b.png", 10);
    // A damaged or altered file names copies outside the folder.
    QFile::link(outside, m_site->FtpDir() + "/link.png");
    const QList<VIMessageFile> files{{b, outside},
                                     {m_site->MakeFile("c.png", 10), "./VideoIntercom/ftp/../../home/precious.png"},
                                     {m_site->MakeFile("d.png", 10), "./VideoIntercom/ftp/link.png"},
                                     {m_site->MakeFile("e.png", 10), "./VideoIntercom/ftp"}};
    const VIMessage picture = PictureMessage(5, m_door, files);
    const EditorRun run = Run(
        [&](CInformationEdit* d) {
            auto* list = Find<QTableView>(d, "adFileList");
            while (list->model()->rowCount() > 1)
                QTest::mouseClick(
                    list->indexWidget(list->model()->index(0, 1))->findChild<QPushButton*>("delelFileBtn"),
                    Qt::LeftButton);
            WidgetDriver::PressOk(d);
        },
        &picture);
    QVERIFY(run.finished);
    QVERIFY(QFile::exists(outside));
    QVERIFY(QFileInfo(m_site->FtpDir() + "/link.png").isSymLink());
    QVERIFY(QFileInfo(m_site->FtpDir()).isDir());
}

void TestInformationEdit::fileRowButtonGoesAfterItsClick()
{
    VIMessage picture = PictureMessage(2, m_door, {{m_site->MakeFile("a.png", 10), ""}});
    Run(
        [&](CInformationEdit* d) {
            auto* list = Find<QTableView>(d, "adFileList");
            QPointer<QPushButton> button =
                list->indexWidget(list->model()->index(0, 1))->findChild<QPushButton*>("delelFileBtn");
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(list->model()->rowCount(), 0);
            QVERIFY(button);   // still there when its own click returns
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!button);
        },
        &picture);
}

void TestInformationEdit::secondOkDoesNothing()
{
    const EditorRun run = Run([&](CInformationEdit* d) {
        WidgetDriver::TypeInto(Find<QLineEdit>(d, "themeEdt"), "Once");
        QTest::keyClicks(Find<QTextEdit>(d, "textEdit"), "only");
        TickDevices(d, {1});
        d->OnBtnOKClicked();
        d->OnBtnOKClicked();
    });
    QCOMPARE(run.emitted, 1);
}

void TestInformationEdit::fileTypeAndColorize()
{
    QCOMPARE(CInformationEdit::GetFileType("a.dav"), 1);
    QCOMPARE(CInformationEdit::GetFileType("a.JPEG"), 2);
    QCOMPARE(CInformationEdit::GetFileType("a.png"), 2);
    QCOMPARE(CInformationEdit::GetFileType("a.Png"), 1);
    QCOMPARE(CInformationEdit::GetFileType("a.pcm"), 3);
    QImage image(2, 1, QImage::Format_ARGB32);
    image.setPixel(0, 0, qRgba(10, 20, 30, 0));
    image.setPixel(1, 0, qRgba(10, 20, 30, 128));
    const QImage out = CInformationEdit::ColorizeImage(image, QColor(255, 0, 0));
    QCOMPARE(out.format(), QImage::Format_RGBA8888_Premultiplied);
    QCOMPARE(qAlpha(out.pixel(0, 0)), 0);
    QCOMPARE(out.pixelColor(1, 0), QColor(255, 0, 0, 128));
}

QTEST_MAIN(TestInformationEdit)
#include "tst_informationedit.moc"
