// The "Message Manager" page: its form and table, the message file it reads
// and writes, adding with its limit and ids, editing, deleting with the
// copies, the result dialog, and the page going away under a modal dialog.
#include "FileSizeLimit.h"
#include "MessagePage.h"
#include "WidgetDriver.h"

#include "CDevBatchProgressDlg.h"
#include "CDevNameComboBox.h"
#include "CInformationEdit.h"
#include "CTypeLabel.h"
#include "InformationSend.h"
#include "MessageConstants.h"

#include "kxgui/KxCheckBox.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxProgressBar.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>
#include <QTextEdit>

using namespace VIntercomConfigUI;
using Roles = KxGUI::struTreeViewData;

namespace {

// Keeps the list's order, so a comparison checks the order of the messages as well as which ones
// are left: {1, 3, 2} does not equal {1, 2, 3}.
QList<qint64> Ids(const std::list<VIMessage>& messages)
{
    QList<qint64> ids;
    for (const VIMessage& m : messages)
        ids << m.id;
    return ids;
}

// The record of message box calls. Tests read last() right after the action that should have
// asked, or check the size to prove that it asked exactly once.
QList<KxGUI::KxMessageBox::Call> Boxes()
{
    return KxGUI::KxMessageBox::Calls();
}

// Fills the open editor with a text message to its first device and presses OK.
void ComposeText(CInformationEdit* d, const QString& theme)
{
    // The content is derived from the theme: with "Fresh" the text typed is "Fresh text", which
    // newMessageGetsNextIdAndLastRow looks for in the stored file.
    WidgetDriver::TypeInto(d->findChild<QLineEdit*>("themeEdt"), theme);
    QTest::keyClicks(d->findChild<QTextEdit*>("textEdit"), theme + " text");
    auto* combo = d->findChild<CDevNameComboBox*>("comboBox");
    combo->showPopup();
    // Row 1 of the popup is the first device. With the devices that init() adds, that is "Door
    // 1-1", the name newMessageGetsNextIdAndLastRow expects in the new row.
    QTest::mouseClick(combo->RowLabel(1)->CheckBox(), Qt::LeftButton);
    combo->hidePopup();
    WidgetDriver::PressOk(d);
}

} // namespace

// Qt Test runs each private slot between init() and cleanup(), once per data row where a function
// of the same name ending in _data exists. Most tests follow one order: write the message file,
// build the page, act through the table or buttons, then compare the page's list, the table and
// the file. The file has to be written before BuildPage(), because the page reads its messages
// while it is built.
class TestInformationSend : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void formAndTable();
    void rowsShowTheFile();
    void columnWidthsFollowThePage();
    void addOpensEditorUpToTenMessages();
    void newMessageGetsNextIdAndLastRow();
    void editKeepsIdAndRow();
    void newIdAfterTheLargestStaysUsable();
    void deleteCheckedRowsWithTheirCopies();
    void sharedCopyStaysWhileNamed_data();
    void sharedCopyStaysWhileNamed();
    void copiesStayWhileTheFileNamesThem_data();
    void copiesStayWhileTheFileNamesThem();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void rowDeleteButton();
    void rowButtonsOfAnArrangedView_data();
    void rowButtonsOfAnArrangedView();
    void loadGivesDuplicateIdsFreshOnes();
    void damagedFileIsKeptAside();
    void saveFailureIsReported_data();
    void saveFailureIsReported();
    void detailsShowTheRecord();
    void pageDeletedWhileEditorRuns();
    void pageDeletedWhileResultsShow();
    void pageDeletedWhileDeleteIsAsked_data();
    void pageDeletedWhileDeleteIsAsked();

private:
    // A table of two rows: the message's row deleted, or edited to drop its files.
    static void DeleteOrEditRows();
    // The row's Delete, confirmed.
    bool DeleteRow(int row);
    // The row's Modify: every file removed in the editor, "new.png" added, OK.
    bool ReplaceFilesOfRow(int row);

    // Owns the page, the fake host and the working files of one test. init() replaces it and
    // cleanup() drops it, so no state passes from one test to the next through it.
    std::unique_ptr<MessagePage> m_fx;
    // Device ids, set afresh by init(). The first two come from the host when the devices are
    // added, so tests use these members rather than fixed numbers.
    int64_t m_door = -1, m_monitor = -1, m_gone = -1;
};

// Shared by two _data functions. The column name has to stay "edit", because both tests fetch it
// by that name with QFETCH.
void TestInformationSend::DeleteOrEditRows()
{
    QTest::addColumn<bool>("edit");   // false: the row is deleted
    QTest::newRow("delete") << false;
    QTest::newRow("edit drops the file") << true;
}

// The answer is queued before the click, since the confirmation is asked and answered while the
// click is still being handled. The result is that of the click alone, so callers check separately
// that the message is gone.
bool TestInformationSend::DeleteRow(int row)
{
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    return m_fx->Table().ClickButton(row, MsgButtonDelete);
}

bool TestInformationSend::ReplaceFilesOfRow(int row)
{
    // The click does not return until the editor closes, so the editing has to happen in the
    // second function, which runs while the dialog is open. The result is true only if a dialog
    // did come up.
    return WidgetDriver::RunInModal([&] { m_fx->Table().ClickButton(row, MsgButtonModify); },
                                    [&](QWidget*) {
                                        CInformationEdit* d = m_fx->Page()->EditDialog();
                                        auto* list = d->findChild<QTableView*>("adFileList");
                                        // Takes the first row again and again until none is left.
                                        // The button is looked up anew on each pass, as the rows
                                        // move up and their widgets change after a removal. The
                                        // loop ends only because each click removes one row.
                                        while (list->model()->rowCount() > 0)
                                            QTest::mouseClick(list->indexWidget(list->model()->index(0, 1))
                                                                  ->findChild<QPushButton*>("delelFileBtn"),
                                                              Qt::LeftButton);
                                        // Queued before "selectBtn" is clicked, because that click
                                        // asks for the file and takes the answer at once.
                                        m_fx->AnswerFileDialog({m_fx->MakeFile("new.png", 10)});
                                        WidgetDriver::ClickButton(d, "selectBtn");
                                        WidgetDriver::PressOk(d);
                                    });
}

void TestInformationSend::init()
{
    // A new fixture for each test and each data row. No page exists yet: a test calls BuildPage()
    // once its message file is in place.
    m_fx.reset(new MessagePage);
    m_door = m_fx->AddDoorStation("Door 1-1", "10.0.0.1");
    m_monitor = m_fx->AddIndoorMonitor("Monitor 101", "10.0.0.2");
    m_gone = 777;   // a device the host does not know
}

void TestInformationSend::cleanup()
{
    // Qt Test calls cleanup() after a failed check too, so the page and its fixture are torn down
    // even when a test returned early.
    m_fx.reset();
}

void TestInformationSend::formAndTable()
{
    // No message file is written here, so this is the page with nothing to show; the last check of
    // the test expects zero rows. Children are found by object name, which makes those names part
    // of what is tested.
    InformationSend* page = m_fx->BuildPage();
    QCOMPARE(page->objectName(), QString("InformationSend"));
    const struct
    {
        const char* name;
        const char* text;
    } buttons[] = {{"btnAdd", "Add"}, {"btnDelete", "Delete"}, {"btnSend", "Send"}};
    for (const auto& b : buttons) {
        QPushButton* button = m_fx->Button(b.name);
        QVERIFY2(button, b.name);
        QCOMPARE(button->text(), QString(b.text));
        QCOMPARE(button->size(), QSize(90, 24));
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(!button->icon().isNull());
    }
    auto* bar = page->findChild<KxGUI::KxProgressBar*>("m_pProgressBar");
    QVERIFY(bar && bar->isHidden());
    QCOMPARE(bar->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    auto* pageBar = page->findChild<QPageComponent*>("m_pPageBar");
    QVERIFY(pageBar && pageBar->isHidden());
    QCOMPARE(pageBar->maximumHeight(), 50);

    TableDriver table = m_fx->Table();
    QVERIFY(table.SortFilter());
    // The view has a sort and filter proxy but no paging proxy, in line with the page bar being
    // hidden.
    QVERIFY(!table.PageProxy());
    QStandardItemModel* source = table.Source();
    QVERIFY(source);
    const QStringList labels{"", "Theme", "Device", "Information", "Status", "Operation"};
    for (int c = 0; c < labels.size(); ++c) {
        QCOMPARE(source->headerData(c, Qt::Horizontal).toString(), labels[c]);
        QCOMPARE(source->headerData(c, Qt::Horizontal, Roles::HeaderSectionFlagRole).toInt(), 1);
    }
    // The check column's header starts unchecked, 0 being Qt::Unchecked.
    QCOMPARE(source->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 0);
    QCOMPARE(table.View()->editTriggers(), QAbstractItemView::NoEditTriggers);
    QCOMPARE(table.View()->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(table.View()->horizontalHeader()->stretchLastSection());
    QCOMPARE(source->rowCount(), 0);
}

void TestInformationSend::rowsShowTheFile()
{
    // The ids run 4, 9, 2, 3 on purpose for the order check: the Theme column must come out in
    // file order, not sorted by id. The devices are also given in an order other than the one
    // shown.
    VIMessage text = MessageSite::TextMessage(4, "Water", {m_gone, m_monitor, m_door});
    text.published = true;
    VIMessage picture = MessageSite::TextMessage(9, "Poster", {m_gone});
    picture.type = MsgTypePicture;
    VIMessage video = MessageSite::TextMessage(2, "Clip", {m_door});
    video.type = MsgTypeAudioVideo;
    VIMessage odd = MessageSite::TextMessage(3, "Odd", {});
    // A type that matches none of the known kinds. The message must still get its row, with the
    // Information cell left empty.
    odd.type = 7;
    m_fx->WriteMessageFile({text, picture, video, odd}, 9);
    m_fx->BuildPage();
    TableDriver table = m_fx->Table();
    QCOMPARE(table.Column(MsgColTheme), (QStringList{"Water", "Poster", "Clip", "Odd"}));
    // Names in ascending device id order; an unknown device is left out.
    QCOMPARE(table.Column(MsgColDevice), (QStringList{"Door 1-1,Monitor 101", "", "Door 1-1", ""}));
    QCOMPARE(table.Column(MsgColInformation), (QStringList{"Text play", "Picture play", "Video play", ""}));
    QCOMPARE(table.Column(MsgColStatus), (QStringList{"Published", "Unpublished", "Unpublished", "Unpublished"}));
    QStandardItemModel* source = table.Source();
    // The row carries the message's id, not its position: row 1 is "Poster" with id 9. The row
    // buttons depend on this to find their message.
    QCOMPARE(m_fx->RowId(1), qint64(9));
    QCOMPARE(source->index(0, MsgColStatus).data(Qt::UserRole).toBool(), true);
    QVERIFY(!source->index(0, MsgColStatus).data(Qt::DecorationRole).value<QIcon>().isNull());
    QCOMPARE(source->index(0, MsgColCheck).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    const QStringList tips{"Modify", "Delete", "Send", "Detailed Info"};
    const QModelIndex buttons = source->index(0, MsgColOperation);
    // The four buttons of a row share one cell. Each has its own role, counted up from a base
    // role, so button 2 ("Send") has its tip at PixmapTipRole + 2 and its four pictures at
    // PixmapButtonRole + 2.
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(buttons.data(Roles::PixmapTipRole + k).toString(), tips[k]);
        const auto looks = buttons.data(Roles::PixmapButtonRole + k).value<KxGUI::ItemPixmapValue>();
        QCOMPARE(looks.size(), 4);
        QCOMPARE(looks.value(0).size(), QSize(18, 18));
    }
    QCOMPARE(buttons.data(Roles::PixmapAlignRole).toInt(), 132);
    for (int c = 0; c < MsgColumnCount; ++c)
        QVERIFY(!(source->index(0, c).flags() & Qt::ItemIsEditable));
}

void TestInformationSend::columnWidthsFollowThePage()
{
    InformationSend* page = m_fx->BuildPage();
    // At a page width of 1000 the widths equal 3, 15, 15, 30 and 20 percent. The last column has
    // no fixed share to check, since the header stretches it over what remains. Events are
    // processed after each resize so that the new widths are in place before they are read.
    page->resize(1000, 600);
    QCoreApplication::processEvents();
    auto* view = m_fx->Table().View();
    QCOMPARE(view->columnWidth(0), 30);
    QCOMPARE(view->columnWidth(1), 150);
    QCOMPARE(view->columnWidth(2), 150);
    QCOMPARE(view->columnWidth(3), 300);
    QCOMPARE(view->columnWidth(4), 200);
    page->resize(1333, 600);
    QCoreApplication::processEvents();
    // Shares are cut down, not rounded: 3 percent of 1333 is 39.99 and gives 39, and 30 percent is
    // 399.9 and gives 399.
    QCOMPARE(view->columnWidth(0), 39);
    QCOMPARE(view->columnWidth(3), 399);
}

void TestInformationSend::addOpensEditorUpToTenMessages()
{
    std::list<VIMessage> ten;
    for (int64_t id = 1; id <= 10; ++id)
        ten.push_back(MessageSite::TextMessage(id, QString("M%1").arg(id), {m_door}));
    m_fx->WriteMessageFile(ten, 10);
    InformationSend* page = m_fx->BuildPage();
    // Drops whatever was shown while the page was built, so that the next call returns only what
    // the click on "btnAdd" caused.
    m_fx->TakeNotifications();
    // With ten messages no editor may open, so RunInModal must report that no dialog came up. The
    // refusal is a notification, not a message box.
    QVERIFY(!WidgetDriver::RunInModal([&] { WidgetDriver::ClickButton(page, "btnAdd"); }, [](QWidget*) {}));
    QCOMPARE(m_fx->TakeNotifications(), QStringList{"There are more than 10 entries, unable to add more"});
    QVERIFY(!page->EditDialog());

    // One deletion brings the list from ten to nine, below the limit, and the same button must
    // open the editor again.
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonDelete));
    QCOMPARE(int(page->Messages().size()), 9);
    bool opened = false;
    QVERIFY(WidgetDriver::RunInModal([&] { WidgetDriver::ClickButton(page, "btnAdd"); },
                                     [&](QWidget* modal) {
                                         opened = qobject_cast<CInformationEdit*>(modal) == page->EditDialog();
                                         // Cancel must add nothing: the list still has nine
                                         // messages at the end, and the page no longer holds an
                                         // editor.
                                         WidgetDriver::PressCancel(page->EditDialog());
                                     }));
    QVERIFY(opened);
    QVERIFY(!page->EditDialog());
    QCOMPARE(int(page->Messages().size()), 9);
}

void TestInformationSend::newMessageGetsNextIdAndLastRow()
{
    // The counter is the last id handed out, not the number of messages.
    m_fx->WriteMessageFile({MessageSite::TextMessage(3, "Old", {m_door})}, 5);
    InformationSend* page = m_fx->BuildPage();
    WidgetDriver::RunInModal([&] { WidgetDriver::ClickButton(page, "btnAdd"); },
                             [&](QWidget*) { ComposeText(page->EditDialog(), "Fresh"); });
    // The file held id 3 and counter 5, so the new id is 5 + 1 = 6. Taking the largest id plus one
    // would give 4, and counting the messages would give 2. Ids of deleted messages are thus not
    // handed out again here.
    QCOMPARE(Ids(page->Messages()), (QList<qint64>{3, 6}));
    QCOMPARE(page->LastMessageId(), int64_t(6));
    QCOMPARE(m_fx->Table().Column(MsgColTheme), (QStringList{"Old", "Fresh"}));
    QCOMPARE(m_fx->RowId(1), qint64(6));
    QCOMPARE(m_fx->Table().Column(MsgColDevice).last(), QString("Door 1-1"));

    int64_t counter = 0;
    // Read back from disk, which proves that the addition was saved at once, the raised counter
    // included, and not just held by the page.
    const std::list<VIMessage> stored = m_fx->ReadMessageFile(&counter);
    QCOMPARE(counter, int64_t(6));
    QCOMPARE(Ids(stored), (QList<qint64>{3, 6}));
    QCOMPARE(stored.back().theme, QString("Fresh"));
    QCOMPARE(stored.back().content, QString("Fresh text"));
    // A message that was never sent holds a default state for its device, meaning no result has
    // been recorded.
    QVERIFY(stored.back().devices.at(m_door) == VIMsgDevState());
}

void TestInformationSend::editKeepsIdAndRow()
{
    VIMessage first = MessageSite::TextMessage(1, "First", {m_door});
    VIMessage second = MessageSite::TextMessage(2, "Second", {m_door, m_monitor});
    // The second message starts as published, with one success and one failure, so that the checks
    // at the end can tell a reset from values that were never set.
    second.published = true;
    second.devices[m_door] = {MsgStateSuccess, 0};
    second.devices[m_monitor] = {MsgStateFailed, 4};
    m_fx->WriteMessageFile({first, second}, 2);
    InformationSend* page = m_fx->BuildPage();
    // Noted inside the dialog function and verified after it. A failing QVERIFY returns only from
    // the function it stands in, so inside the lambda it would not end the test itself.
    bool preChecked = false;
    QVERIFY(WidgetDriver::RunInModal([&] { m_fx->Table().ClickButton(1, MsgButtonModify); },
                                     [&](QWidget*) {
                                         CInformationEdit* d = page->EditDialog();
                                         QCOMPARE(d->GetTitle(), QString("Edit topic"));
                                         auto* combo = d->findChild<CDevNameComboBox*>("comboBox");
                                         preChecked = combo->CheckedItems().size() == 2;
                                         WidgetDriver::TypeInto(d->findChild<QLineEdit*>("themeEdt"), "Second, again");
                                         WidgetDriver::PressOk(d);
                                     }));
    QVERIFY(preChecked);
    QCOMPARE(Ids(page->Messages()), (QList<qint64>{1, 2}));
    QCOMPARE(m_fx->Table().Column(MsgColTheme), (QStringList{"First", "Second, again"}));
    // Any accepted edit takes the message back to unpublished with default device states, because
    // the earlier results belong to the old content. The id and the row stay as they were.
    QCOMPARE(m_fx->Table().Column(MsgColStatus).at(1), QString("Unpublished"));
    const VIMessage stored = m_fx->ReadMessageFile().back();
    QCOMPARE(stored.id, int64_t(2));
    QVERIFY(!stored.published);
    for (const auto& entry : stored.devices)
        QVERIFY(entry.second == VIMsgDevState());
}

// With the counter at the largest id a row carries, a new message still gets
// an id its row buttons can use.
void TestInformationSend::newIdAfterTheLargestStaysUsable()
{
    // The largest value of a signed 32 bit integer, used both as an id and as the counter, so
    // counting on by one would leave that range.
    const qint64 top = 2147483647;
    m_fx->WriteMessageFile({MessageSite::TextMessage(top, "Last", {m_door}), MessageSite::TextMessage(1, "First", {m_door})},
                           top);
    InformationSend* page = m_fx->BuildPage();
    WidgetDriver::RunInModal([&] { WidgetDriver::ClickButton(page, "btnAdd"); },
                             [&](QWidget*) { ComposeText(page->EditDialog(), "Fresh"); });
    // The new id comes from the free ones at the low end: 1 is taken by "First", so "Fresh" gets
    // 2. The message is still appended as the last row, whatever its id.
    QCOMPARE(Ids(page->Messages()), (QList<qint64>{top, 1, 2}));
    QCOMPARE(m_fx->RowId(2), qint64(2));

    // Its row's Send and Delete reach it.
    QVERIFY(m_fx->Table().ClickButton(2, MsgButtonSend));
    QCOMPARE(int(m_fx->Host().Sdk()->Requests("SendTextMsg").size()), 1);
    QCOMPARE(m_fx->Host().Sdk()->Requests("SendTextMsg").front().msgId, std::string("2"));
    // The answers are delivered before Delete is clicked, so the deletion is tried on a message
    // whose send has been answered.
    QVERIFY(m_fx->DeliverAnswers());
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    QVERIFY(m_fx->Table().ClickButton(2, MsgButtonDelete));
    QCOMPARE(Ids(page->Messages()), (QList<qint64>{top, 1}));
    QCOMPARE(Ids(m_fx->ReadMessageFile()), (QList<qint64>{top, 1}));
}

void TestInformationSend::deleteCheckedRowsWithTheirCopies()
{
    // QFile::copy does not create folders, so the target folder has to exist before the copies are
    // made in the loop.
    QDir().mkpath(m_fx->FtpDir());
    std::list<VIMessage> five;
    for (int64_t id = 1; id <= 5; ++id) {
        VIMessage m = MessageSite::TextMessage(id, QString("M%1").arg(id), {m_door});
        m.type = MsgTypePicture;
        const QString source = m_fx->MakeFile(QString("p%1.png").arg(id), 10);
        // The copy's name is one letter repeated 32 times, chosen by id: 1 gives 'b', 2 gives 'c',
        // up to 5 with 'f'. The path is relative, so it depends on the working directory of the
        // test.
        const QString copy = QString("./VideoIntercom/ftp/%1.png").arg(QString(32, QChar('a' + int(id))));
        QFile::copy(source, copy);
        // The first path of the pair is the operator's own file, the second the copy made of it.
        // Deleting a message may remove only the second.
        m.files.append({source, copy});
        five.push_back(m);
    }
    m_fx->WriteMessageFile(five, 5);
    InformationSend* page = m_fx->BuildPage();
    // Rows count from 0, so rows 1 and 3 are the messages with ids 2 and 4.
    m_fx->TickRows({1, 3});
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    QVERIFY(WidgetDriver::ClickButton(page, "btnDelete"));
    QCOMPARE(Boxes().last().text, QString("Are you sure to deleteEX?"));
    QCOMPARE(Boxes().last().buttons, 9216);
    QCOMPARE(Boxes().last().title, QString("Prompt"));
    QCOMPARE(Ids(page->Messages()), (QList<qint64>{1, 3, 5}));
    QCOMPARE(m_fx->Table().Column(MsgColTheme), (QStringList{"M1", "M3", "M5"}));
    QCOMPARE(Ids(m_fx->ReadMessageFile()), (QList<qint64>{1, 3, 5}));
    // The copies of ids 2 and 4, named with 'c' and 'e', are gone, while those of 1, 3 and 5
    // remain.
    QCOMPARE(m_fx->FtpFiles(), (QStringList{QString(32, 'b') + ".png", QString(32, 'd') + ".png",
                                            QString(32, 'f') + ".png"}));
    QVERIFY(QFile::exists(five.front().files.first().first));   // the operator's files stay
    QVERIFY(QFile::exists(m_fx->WorkDir() + "/media/p2.png"));
}

void TestInformationSend::sharedCopyStaysWhileNamed_data()
{
    DeleteOrEditRows();
}

// Two records that shared an id before the repair name the same copy: it
// goes only with the last record that names it.
void TestInformationSend::sharedCopyStaysWhileNamed()
{
    QFETCH(bool, edit);
    QDir().mkpath(m_fx->FtpDir());
    const QString source = m_fx->MakeFile("poster.png", 10);
    const QString copy = "./VideoIntercom/ftp/" + QString(32, 'c') + ".png";
    const QString other = m_fx->MakeFile("other.png", 10);
    const QString otherCopy = "./VideoIntercom/ftp/" + QString(32, 'd') + ".png";
    QVERIFY(QFile::copy(source, copy));
    QVERIFY(QFile::copy(other, otherCopy));
    VIMessage first = MessageSite::TextMessage(1, "First", {m_door});
    first.type = MsgTypePicture;
    first.durationTime = 5;
    first.files = {{source, copy}, {other, otherCopy}};
    // Copies the id 1 along with the rest, so the file holds the same id twice and loading has to
    // give the second record a fresh one, 2.
    VIMessage second = first;
    second.theme = "Second";
    // The path is spelled differently but leads to the same file. Comparing the two strings as
    // they stand would find no match, and the copy would be removed while "Second" still names it.
    second.files = {{source, "VideoIntercom/ftp/../ftp/" + QString(32, 'c') + ".png"}};   // the same copy
    m_fx->WriteMessageFile({first, second}, 1);
    InformationSend* page = m_fx->BuildPage();
    QCOMPARE(Ids(page->Messages()), (QList<qint64>{1, 2}));

    // Either way the first record stops naming both copies. The shared one must outlive this step,
    // and the one that nobody else names must go.
    QVERIFY(edit ? ReplaceFilesOfRow(0) : DeleteRow(0));
    if (!edit)
        QCOMPARE(Ids(page->Messages()), QList<qint64>{2});
    QVERIFY(QFile::exists(copy));
    QVERIFY(!QFile::exists(otherCopy));   // named by the first record alone

    // The last record naming it takes it along.
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    // After an edit both records are still there, so "Second" is in row 1. After a deletion it has
    // moved up to row 0.
    QVERIFY(m_fx->Table().ClickButton(edit ? 1 : 0, MsgButtonDelete));
    QVERIFY(!QFile::exists(copy));
}

void TestInformationSend::copiesStayWhileTheFileNamesThem_data()
{
    DeleteOrEditRows();
}

// A copy goes only once the message file no longer names it: when the file
// cannot be saved, the message is back at the next start and its copy with it.
void TestInformationSend::copiesStayWhileTheFileNamesThem()
{
    QFETCH(bool, edit);
    QDir().mkpath(m_fx->FtpDir());
    const QString source = m_fx->MakeFile("poster.png", 10);
    const QString copy = "./VideoIntercom/ftp/" + QString(32, 'c') + ".png";
    QVERIFY(QFile::copy(source, copy));
    VIMessage m = MessageSite::TextMessage(1, "Poster", {m_door});
    m.type = MsgTypePicture;
    m.durationTime = 5;
    m.files = {{source, copy}};
    m_fx->WriteMessageFile({m}, 1);
    // Built while the file is still readable. The file is replaced by a folder only afterwards, so
    // loading succeeds and just the later save fails.
    m_fx->BuildPage();
    // A folder where the file should be: no save can succeed.
    QFile::remove(m_fx->MessageFilePath());
    QDir().mkpath(m_fx->MessageFilePath());
    m_fx->TakeNotifications();

    QVERIFY(edit ? ReplaceFilesOfRow(0) : DeleteRow(0));
    const QStringList shown = m_fx->TakeNotifications();
    // Only the start of the text is compared, because the reason after the colon comes from the
    // system and can differ. The last notification is the one that counts.
    QVERIFY2(!shown.isEmpty() && shown.last().startsWith("The message file could not be saved: "),
             qPrintable(shown.join(" | ")));
    // The record left the page's list, but the last file saved still named the copy, so it must
    // not be removed.
    QVERIFY(QFile::exists(copy));
}

void TestInformationSend::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("left");
    // The answer 0 means that none is queued. "left" is how many of the two messages must remain.
    QTest::newRow("nothing checked") << false << 0 << "Please select at least oneEX" << 2;
    QTest::newRow("cancelled") << true << int(KxGUI::KxMessageBox::Cancel) << "Are you sure to deleteEX?" << 2;
    QTest::newRow("confirmed") << true << int(KxGUI::KxMessageBox::Ok) << "Are you sure to deleteEX?" << 1;
}

void TestInformationSend::deleteAsksFirst()
{
    QFETCH(bool, tick);
    QFETCH(int, answer);
    QFETCH(QString, text);
    QFETCH(int, left);
    m_fx->WriteMessageFile({MessageSite::TextMessage(1, "A", {m_door}), MessageSite::TextMessage(2, "B", {m_door})}, 2);
    InformationSend* page = m_fx->BuildPage();
    if (tick)
        m_fx->TickRows({0});
    if (answer)
        KxGUI::KxMessageBox::EnqueueAnswer(answer);
    QVERIFY(WidgetDriver::ClickButton(page, "btnDelete"));
    // Exactly one box per data row, which also relies on the record of box calls being empty when
    // each row starts.
    QCOMPARE(Boxes().size(), 1);
    QCOMPARE(Boxes().first().text, text);
    QCOMPARE(Boxes().first().buttons, tick ? 9216 : 16384);
    QCOMPARE(int(page->Messages().size()), left);
    // The table has to agree with the page's list after each outcome, including the two in which
    // nothing was deleted.
    QCOMPARE(m_fx->Table().VisibleRows(), left);
    // The Send button asks for a choice the same way.
    if (!tick) {
        QVERIFY(WidgetDriver::ClickButton(page, "btnSend"));
        QCOMPARE(Boxes().last().text, QString("Please select at least oneEX"));
    }
}

void TestInformationSend::rowDeleteButton()
{
    m_fx->WriteMessageFile({MessageSite::TextMessage(1, "A", {m_door}), MessageSite::TextMessage(2, "B", {m_door})}, 2);
    InformationSend* page = m_fx->BuildPage();
    // The same row is tried twice. Cancel must leave both messages, and only the second try,
    // answered with Ok, removes "B" from the list, the table and the file.
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Cancel);
    QVERIFY(m_fx->Table().ClickButton(1, MsgButtonDelete));
    QCOMPARE(int(page->Messages().size()), 2);
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    QVERIFY(m_fx->Table().ClickButton(1, MsgButtonDelete));
    QCOMPARE(Ids(page->Messages()), QList<qint64>{1});
    QCOMPARE(m_fx->Table().Column(MsgColTheme), QStringList{"A"});
    QCOMPARE(Ids(m_fx->ReadMessageFile()), QList<qint64>{1});
}

void TestInformationSend::rowButtonsOfAnArrangedView_data()
{
    QTest::addColumn<bool>("sorted");   // false: filtered
    QTest::addColumn<int>("button");
    // Two views times four buttons give eight data rows, with tags such as "sorted, Modify".
    for (bool sorted : {true, false}) {
        const char* view = sorted ? "sorted" : "filtered";
        QTest::newRow(qPrintable(QString("%1, Modify").arg(view))) << sorted << int(MsgButtonModify);
        QTest::newRow(qPrintable(QString("%1, Delete").arg(view))) << sorted << int(MsgButtonDelete);
        QTest::newRow(qPrintable(QString("%1, Send").arg(view))) << sorted << int(MsgButtonSend);
        QTest::newRow(qPrintable(QString("%1, Detailed Info").arg(view))) << sorted << int(MsgButtonDetails);
    }
}

// The view's first row shows "C" (the third message) when sorted downwards
// by theme, or when filtered to it: its buttons act on "C".
void TestInformationSend::rowButtonsOfAnArrangedView()
{
    QFETCH(bool, sorted);
    QFETCH(int, button);
    m_fx->WriteMessageFile({MessageSite::TextMessage(1, "A", {m_door}), MessageSite::TextMessage(2, "B", {m_door}),
                            MessageSite::TextMessage(3, "C", {m_monitor})},
                           3);
    InformationSend* page = m_fx->BuildPage();
    // Arranging the proxy leaves the source model in file order. "C" is then view row 0 but source
    // row 2, so a button that used the view's row directly on the source would act on "A".
    QSortFilterProxyModel* proxy = m_fx->Table().SortFilter();
    if (sorted)
        proxy->sort(MsgColTheme, Qt::DescendingOrder);
    else {
        proxy->setFilterKeyColumn(MsgColTheme);
        proxy->setFilterFixedString("C");
    }
    QCOMPARE(m_fx->Table().Cell(0, MsgColTheme), QString("C"));

    QString shownTheme;
    // Modify and Detailed Info open a dialog that has to be driven while it runs. Delete only
    // needs its queued answer, and Send opens none, so both are clicked directly.
    const bool modal = button == MsgButtonModify || button == MsgButtonDetails;
    if (button == MsgButtonDelete)
        KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    if (modal) {
        QVERIFY(WidgetDriver::RunInModal([&] { m_fx->Table().ClickButton(0, button); },
                                         [&](QWidget* dialog) {
                                             if (auto* editor = qobject_cast<CInformationEdit*>(dialog)) {
                                                 shownTheme = editor->Message().theme;
                                                 WidgetDriver::PressCancel(editor);
                                             } else if (auto* details = qobject_cast<CDevBatchProgressDlg*>(dialog)) {
                                                 // This dialog lists devices rather than the theme.
                                                 // "C" is the only message addressed to the monitor,
                                                 // so the name "Monitor 101" is enough to show which
                                                 // message was opened.
                                                 shownTheme = details->ResultModel()->index(0, ResultColDevice).data().toString();
                                                 WidgetDriver::PressOk(details);
                                             }
                                         }));
    } else {
        QVERIFY(m_fx->Table().ClickButton(0, button));
    }
    switch (button) {
    case MsgButtonModify: QCOMPARE(shownTheme, QString("C")); break;
    case MsgButtonDetails: QCOMPARE(shownTheme, QString("Monitor 101")); break;
    case MsgButtonDelete: QCOMPARE(Ids(page->Messages()), (QList<qint64>{1, 2})); break;
    case MsgButtonSend: {
        const auto requests = m_fx->Host().Sdk()->Requests("SendTextMsg");
        QCOMPARE(int(requests.size()), 1);
        // The id goes out as text. Together with the monitor's device id it shows that the request
        // was made for "C" and not for the message at source row 0.
        QCOMPARE(requests.front().msgId, std::string("3"));
        QCOMPARE(requests.front().devId, m_monitor);
        QVERIFY(m_fx->DeliverAnswers());
        break;
    }
    }
}

void TestInformationSend::loadGivesDuplicateIdsFreshOnes()
{
    // Ids 1, 1, 2 and no counter, as an altered file might hold them.
    QDir().mkpath(QFileInfo(m_fx->MessageFilePath()).absolutePath());
    QFile file(m_fx->MessageFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Written by hand, because the test needs a file with a repeated id and without a counter
    // attribute.
    file.write("<MessageList><Message id=\"1\" theme=\"A\" device=\"1,0,-1|\"/><Message id=\"1\" theme=\"B\"/>"
               "<Message id=\"2\" theme=\"C\"/></MessageList>");
    file.close();
    InformationSend* page = m_fx->BuildPage();
    // The first record keeps id 1. The second gets 3, not 2, because the third record already has
    // 2: a fresh id has to avoid all ids in the file, also those further down. The counter then
    // stands at 3.
    QCOMPARE(Ids(page->Messages()), (QList<qint64>{1, 3, 2}));
    QCOMPARE(page->LastMessageId(), int64_t(3));
    QCOMPARE(m_fx->RowId(1), qint64(3));

    // Deleting the second row deletes "B" alone.
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    QVERIFY(m_fx->Table().ClickButton(1, MsgButtonDelete));
    QCOMPARE(m_fx->Table().Column(MsgColTheme), (QStringList{"A", "C"}));
    QCOMPARE(Ids(m_fx->ReadMessageFile()), (QList<qint64>{1, 2}));
}

void TestInformationSend::damagedFileIsKeptAside()
{
    m_fx->WriteMessageFile({MessageSite::TextMessage(1, "A", {m_door}), MessageSite::TextMessage(2, "B", {m_door})}, 2);
    QFile file(m_fx->MessageFilePath());
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    // The 12 characters kept are "<Message id=", so the file breaks off in the middle of the
    // second record while the first one is whole.
    const QByteArray damaged = whole.left(whole.indexOf("<Message id=\"2\"") + 12);
    // Truncating also moves the position back to 0, as Qt seeks to the new end when the position
    // lies beyond it. The damaged bytes are therefore written from the start of the file.
    file.resize(0);
    file.write(damaged);
    file.close();

    InformationSend* page = m_fx->BuildPage();
    QCOMPARE(Ids(page->Messages()), QList<qint64>{1});
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    // Deleting the one message that could be read makes the page save, which replaces the damaged
    // file. The bytes must by then be kept under the ".damaged" name, or the second record would
    // be lost for good.
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonDelete));
    QFile kept(m_fx->MessageFilePath() + ".damaged");
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);
    QVERIFY(m_fx->ReadMessageFile().empty());
}

void TestInformationSend::saveFailureIsReported_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("folder in the way") << false;
    QTest::newRow("full disk") << true;
}

void TestInformationSend::saveFailureIsReported()
{
    QFETCH(bool, fullDisk);
    m_fx->WriteMessageFile({MessageSite::TextMessage(1, "A", {m_door}), MessageSite::TextMessage(2, "B", {m_door})}, 2);
    InformationSend* page = m_fx->BuildPage();
    QFile stored(m_fx->MessageFilePath());
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // The bytes of the last good save, compared at the end to show that a failed save leaves the
    // old file untouched.
    const QByteArray before = stored.readAll();
    stored.close();
    std::unique_ptr<FileSizeLimit> disk;
    if (fullDisk) {
        disk.reset(new FileSizeLimit(16));   // below any message file
    } else {
        // A folder where the file should be: the write cannot succeed.
        QFile::remove(m_fx->MessageFilePath());
        QDir().mkpath(m_fx->MessageFilePath());
    }
    m_fx->TakeNotifications();
    KxGUI::KxMessageBox::EnqueueAnswer(KxGUI::KxMessageBox::Ok);
    QVERIFY(m_fx->Table().ClickButton(0, MsgButtonDelete));
    // Lifted right after the click, so that only the save runs under the limit and nothing later
    // in the test is affected.
    disk.reset();
    const QStringList shown = m_fx->TakeNotifications();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].startsWith("The message file could not be saved: "), qPrintable(shown[0]));
    // The deletion stands on the page even though it could not be saved, so list and file differ
    // until a later save succeeds.
    QCOMPARE(Ids(page->Messages()), QList<qint64>{2});
    // What follows reads the old message file, which exists only in the full disk case. In the
    // other case a folder has taken its place.
    if (!fullDisk)
        return;
    QCOMPARE(shown[0], QString("The message file could not be saved: File too large"));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QCOMPARE(stored.readAll(), before);
    // Hidden files are listed too, so a partly written temporary file left beside the message file
    // would fail the test.
    QCOMPARE(QDir(QFileInfo(m_fx->MessageFilePath()).absolutePath()).entryList(QDir::Files | QDir::Hidden),
             QStringList{"message.xml"});
}

void TestInformationSend::detailsShowTheRecord()
{
    VIMessage m = MessageSite::TextMessage(5, "Water", {m_door, m_monitor});
    // One success and one failure, so that the two result rows differ and a mix-up of the devices
    // would show. The expected order is the door first, then the monitor.
    m.devices[m_door] = {MsgStateSuccess, 0};
    m.devices[m_monitor] = {MsgStateFailed, 8};
    m_fx->WriteMessageFile({m}, 5);
    InformationSend* page = m_fx->BuildPage();
    QStringList results;
    QVERIFY(WidgetDriver::RunInModal([&] { m_fx->Table().ClickButton(0, MsgButtonDetails); },
                                     [&](QWidget* modal) {
                                         auto* dialog = qobject_cast<CDevBatchProgressDlg*>(modal);
                                         QVERIFY(dialog && dialog == page->DetailsDialog());
                                         // The texts are collected while the dialog is open and
                                         // compared afterwards, since the page holds no details
                                         // dialog once it has closed.
                                         for (int r = 0; r < dialog->ResultModel()->rowCount(); ++r)
                                             results << dialog->ResultModel()->index(r, ResultColResult).data().toString();
                                         WidgetDriver::PressOk(dialog);
                                     }));
    QCOMPARE(results, (QStringList{"success", "Failed!"}));
    QVERIFY(!page->DetailsDialog());
}

void TestInformationSend::pageDeletedWhileEditorRuns()
{
    InformationSend* page = m_fx->BuildPage();
    // A QPointer turns null when its object is deleted, so it can show later that the editor went
    // together with the page without touching freed memory.
    QPointer<CInformationEdit> editor;
    QVERIFY(WidgetDriver::RunInModal([&] { WidgetDriver::ClickButton(page, "btnAdd"); },
                                     [&](QWidget*) {
                                         editor = page->EditDialog();
                                         // The page is destroyed from inside the editor's own
                                         // event loop. When that loop ends, the slot behind
                                         // "btnAdd" resumes with its page gone, so it may not use
                                         // any member after the dialog returns.
                                         m_fx->DestroyPage();
                                     }));
    QVERIFY(!m_fx->Page());
    QVERIFY(!editor);
}

void TestInformationSend::pageDeletedWhileResultsShow()
{
    m_fx->WriteMessageFile({MessageSite::TextMessage(5, "Water", {m_door})}, 5);
    m_fx->BuildPage();
    // The same situation for the result dialog: the slot that opened it resumes after the page has
    // been deleted. Reaching the check below without a crash is the main point.
    QVERIFY(WidgetDriver::RunInModal([&] { m_fx->Table().ClickButton(0, MsgButtonDetails); },
                                     [&](QWidget*) { m_fx->DestroyPage(); }));
    QVERIFY(!m_fx->Page());
}

void TestInformationSend::pageDeletedWhileDeleteIsAsked_data()
{
    QTest::addColumn<bool>("checked");     // false: the row's Delete button
    QTest::addColumn<bool>("boxOutlives"); // the box is taken out of the page first and answered OK
    QTest::newRow("row delete, box goes with the page") << false << false;
    QTest::newRow("row delete, box answered after") << false << true;
    QTest::newRow("checked delete, box goes with the page") << true << false;
    QTest::newRow("checked delete, box answered after") << true << true;
}

// The host may delete the page while the real confirmation is open; the
// slot that asked must touch neither the page nor the file afterwards.
void TestInformationSend::pageDeletedWhileDeleteIsAsked()
{
    QFETCH(bool, checked);
    QFETCH(bool, boxOutlives);
    m_fx->WriteMessageFile({MessageSite::TextMessage(1, "A", {m_door}), MessageSite::TextMessage(2, "B", {m_door})}, 2);
    QFile file(m_fx->MessageFilePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Both messages are in the file at this point. The same bytes are expected at the end, even
    // where the box is answered with OK.
    const QByteArray before = file.readAll();
    file.close();
    InformationSend* page = m_fx->BuildPage();
    if (checked)
        m_fx->TickRows({0, 1});
    // With script mode on, boxes take queued answers. It is switched off here because the test
    // needs a real box, with an event loop in which the page can be deleted.
    KxGUI::KxMessageBox::SetScriptMode(false);
    const bool ran = WidgetDriver::RunInModal(
        [&] {
            if (checked)
                WidgetDriver::ClickButton(page, "btnDelete");
            else
                m_fx->Table().ClickButton(1, MsgButtonDelete);
        },
        [&](QWidget* modal) {
            // If the box is still a child of the page, DestroyPage() deletes it as well. The
            // QPointer is then null and the click below is skipped.
            QPointer<QWidget> box = modal;
            // Without a parent the box is no longer deleted with the page. The call also hides it,
            // but click() works on a hidden button as long as it is enabled, so the OK still
            // arrives after the page has gone.
            if (boxOutlives)
                modal->setParent(nullptr, Qt::Dialog);
            m_fx->DestroyPage();
            if (box)
                box->findChild<QAbstractButton*>("KxMessageBoxOk")->click();
        },
        [](QWidget* w) {
            // Picks the window to drive: only a message box with the delete question counts, not
            // just any modal window.
            auto* box = qobject_cast<QMessageBox*>(w);
            return box && box->text() == "Are you sure to deleteEX?";
        });
    // Restored before the first check, because a failing QVERIFY returns at once and would leave
    // real boxes switched on for the tests that follow.
    KxGUI::KxMessageBox::SetScriptMode(true);
    QVERIFY(ran);
    QVERIFY(!m_fx->Page());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

// Supplies main() with an application object and runs the tests. The class with Q_OBJECT is
// defined in this .cpp file, so the generated .moc has to be included after it.
QTEST_MAIN(TestInformationSend)
#include "tst_informationsend.moc"
