// Where the host's notifications show: the column's geometry on its own (a
// table of windows, screens and frames), then real toasts over real windows:
// inside the window of the widget that raised them or the host's main
// window, whatever window is active, clear of an open frame (also one opened
// after the toast), several without overlapping; and the modal progress bar
// centred on the main window.
#include "kxgui/KxAnimation.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/NotifyPlacement.h"
#include "uicommon/CFloatDialog.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

#include <thread>

using KxGUI::KxMessageNotify;
using KxGUI::NotifyArea;
using KxGUI::NotifyPlacement;

// Lets a NotifyArea be stored in the QVariant behind the "area" column.
Q_DECLARE_METATYPE(NotifyArea)

namespace {

using Rects = QVector<QRect>;
using Sizes = QVector<QSize>;

// Taken from the code under test, so the expected rectangles in column_data() follow a changed
// margin or spacing. fullColumnKeepsTheNewest() reckons in plain pixels and would need its numbers
// worked out again.
constexpr int M = NotifyPlacement::kMargin;
constexpr int S = NotifyPlacement::kSpacing;

// Joins the top-left corners from Place() with the sizes they were worked out for; both lists run
// in the same order, the oldest toast first.
Rects Placed(const NotifyArea& area, const Sizes& sizes)
{
    const QVector<QPoint> corners = NotifyPlacement::Place(area, sizes);
    Rects rects;
    for (int i = 0; i < corners.size(); ++i)
        rects.append(QRect(corners[i], sizes[i]));
    return rects;
}

// The notification windows on screen, however they were made: visible
// tool-tip labels other than Qt's own tooltip.
QList<QWidget*> ShownToasts()
{
    // Starts from all top-level widgets and not from the notifier's own list, so a toast the
    // notifier had lost track of would be counted too.
    QList<QWidget*> toasts;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::ToolTip && qobject_cast<QLabel*>(w) &&
            qstrcmp(w->metaObject()->className(), "QTipLabel") != 0)
            toasts.append(w);
    return toasts;
}

// The window's inner area in screen coordinates, without title bar and border. Toasts are measured
// against this and not against frameGeometry().
QRect Inside(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// Text for failure messages: x 10, y 20, width 214 and height 37 read "10,20 214x37".
QString Describe(const QRect& r)
{
    return QString("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Handling one event may post others, such as a layout after a resize, so several rounds are run.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestNotifyPlacement : public QObject
{
    Q_OBJECT

    QRect m_screen;
    // Owned by the test through a raw pointer and deleted in cleanup(). m_page belongs to it as
    // its central widget.
    QMainWindow* m_main = nullptr;
    QWidget* m_page = nullptr;

    // The host's main window with a page, placed on the screen.
    void MakeMainWindow(const QRect& geometry)
    {
        m_main = new QMainWindow;
        m_page = new QWidget;
        m_page->setObjectName("page");
        m_main->setCentralWidget(m_page);
        m_main->setGeometry(geometry);
        m_main->show();
        // A failure here returns from this helper alone; the calling test carries on and reports
        // its own failures as well.
        QVERIFY(QTest::qWaitForWindowExposed(m_main));
    }

    // A floating frame over the page with its OK and Cancel at the foot.
    UICommonMdl::CFloatDialog* OpenFrame()
    {
        // As a child of the page the frame is deleted with the main window in cleanup(), should a
        // test stop before its own delete.
        auto* frame = new UICommonMdl::CFloatDialog(m_page);
        frame->SetFixWidth(300);
        auto* layout = new QVBoxLayout(frame->GetCentralWidget());
        // The stretch takes up the height above and pushes the buttons to the foot, where a toast
        // in the corner would cover them.
        layout->addStretch(1);
        layout->addWidget(new QPushButton("OK"));
        layout->addWidget(new QPushButton("Cancel"));
        frame->AnimaShow(true);
        Settle();
        return frame;
    }

    // Compares each pair once, so four toasts make six comparisons. An empty list passes, which is
    // why the callers check the count first.
    static void VerifyApart(const QList<QWidget*>& toasts)
    {
        for (int i = 0; i < toasts.size(); ++i)
            for (int j = i + 1; j < toasts.size(); ++j)
                QVERIFY2(!toasts[i]->frameGeometry().intersects(toasts[j]->frameGeometry()),
                         qPrintable(Describe(toasts[i]->frameGeometry()) + " / " + Describe(toasts[j]->frameGeometry())));
    }

    // Tests the whole outer rectangle, so a toast hanging over the edge by one pixel fails. It too
    // passes on an empty list.
    static void VerifyInside(const QList<QWidget*>& toasts, const QRect& window)
    {
        for (QWidget* t : toasts)
            QVERIFY2(window.contains(t->frameGeometry()),
                     qPrintable(Describe(t->frameGeometry()) + " not in " + Describe(window)));
    }

private slots:
    void initTestCase()
    {
        // With no animation time, positions can be read right after Settle() without waiting for a
        // movement to end.
        KxGUI::SetAnimationDuration(0);
        m_screen = QGuiApplication::primaryScreen()->availableGeometry();
    }
    void init()
    {
        // The notifier is a single instance shared by all tests, so what an earlier one left is
        // cleared before each row.
        KxMessageNotify::GetInstance()->SetToastEnabled(true);
        KxMessageNotify::GetInstance()->Clear();
    }
    void cleanup()
    {
        KxMessageNotify::GetInstance()->Clear();
        // The toasts go while the main window they were placed in still exists; the window is
        // deleted after them.
        KxMessageNotify::GetInstance()->CloseToasts();
        KxMessageNotify::GetInstance()->SetToastEnabled(false);
        delete m_main;
        m_main = nullptr;
        // Already deleted with m_main, so the pointer is merely reset.
        m_page = nullptr;
        Settle();
    }

    void column_data();
    void column();
    void fullColumnKeepsTheNewest();

    void insideTheMainWindowWhateverIsActive_data();
    void insideTheMainWindowWhateverIsActive();
    void insideTheWindowOfTheRaisingWidget();
    void clearOfAnOpenFrame();
    void movesAsideWhenAFrameOpensOverIt();
    void severalStackWithoutOverlapping();
    void progressBarCentredOnWhatItCovers_data();
    void progressBarCentredOnWhatItCovers();
};

// --- the geometry ------------------------------------------------------------------

void TestNotifyPlacement::column_data()
{
    QTest::addColumn<NotifyArea>("area");
    QTest::addColumn<Sizes>("sizes");
    QTest::addColumn<Rects>("expected");

    const QRect screen(0, 0, 1600, 1000);
    const QSize toast(214, 37);
    // The expected corners come from the area's right and bottom edges, less the margin, less this
    // size. In the first row those edges are 100 + 1280 = 1380 and 50 + 760 = 810.
    QTest::newRow("the window's bottom-right corner")
        << NotifyArea{QRect(100, 50, 1280, 760), screen, {}} << Sizes{toast}
        << Rects{QRect(1380 - M - 214, 810 - M - 37, 214, 37)};
    // The window reaches to 2080 by 1360, beyond the screen's 1600 by 1000, so the screen's edges
    // take the place of its own.
    QTest::newRow("a window partly off the screen: its part on it")
        << NotifyArea{QRect(800, 600, 1280, 760), screen, {}} << Sizes{toast}
        << Rects{QRect(1600 - M - 214, 1000 - M - 37, 214, 37)};
    // The window ends at -900 + 1280 = 380 and -500 + 760 = 260. Its own corner is on the screen
    // and is used as it is.
    QTest::newRow("a window above and left of the screen")
        << NotifyArea{QRect(-900, -500, 1280, 760), screen, {}} << Sizes{toast}
        << Rects{QRect(380 - M - 214, 260 - M - 37, 214, 37)};
    // Starting at x 2000, the window shares nothing with the screen, so there is no visible part
    // to place the toast in.
    QTest::newRow("a window off the screen: the screen's corner")
        << NotifyArea{QRect(2000, 0, 800, 600), screen, {}} << Sizes{toast}
        << Rects{QRect(1600 - M - 214, 1000 - M - 37, 214, 37)};
    // The frame over the right side, full height, its buttons at the foot.
    QTest::newRow("left of an open frame")
        << NotifyArea{QRect(0, 0, 1280, 760), screen, {QRect(739, 1, 540, 758)}} << Sizes{toast}
        << Rects{QRect(739 - M - 214, 760 - M - 37, 214, 37)};
    // The dialog ends at x 940 and y 580, short of where the toast begins, so an open frame moves
    // a toast only when it is in the way.
    QTest::newRow("a dialog in the middle leaves the corner free")
        << NotifyArea{QRect(0, 0, 1280, 760), screen, {QRect(340, 180, 600, 400)}} << Sizes{toast}
        << Rects{QRect(1280 - M - 214, 760 - M - 37, 214, 37)};
    // The frames overlap between 980 and 1000. A toast moved left of the first would land on the
    // second, so it has to move again, to the left of 700.
    QTest::newRow("left of two frames side by side")
        << NotifyArea{QRect(0, 0, 1280, 760), screen, {QRect(980, 0, 300, 760), QRect(700, 0, 300, 760)}}
        << Sizes{toast} << Rects{QRect(700 - M - 214, 760 - M - 37, 214, 37)};
    // Only 100 pixels are free beside the frame and the toast is 214 wide. It goes back to the
    // corner and lies over the frame, since being seen matters more here than being clear of it.
    QTest::newRow("no room beside a frame: the corner")
        << NotifyArea{QRect(0, 0, 400, 300), screen, {QRect(100, 0, 300, 300)}} << Sizes{toast}
        << Rects{QRect(400 - M - 214, 300 - M - 37, 214, 37)};
    // Toasts line up at their right edges, so the 300 wide one starts further left. Each later one
    // sits above the one before, higher by its own height and one spacing.
    QTest::newRow("three stack upwards, the oldest at the bottom")
        << NotifyArea{QRect(0, 0, 1280, 760), screen, {}} << Sizes{toast, QSize(300, 50), toast}
        << Rects{QRect(1280 - M - 214, 760 - M - 37, 214, 37),
                 QRect(1280 - M - 300, 760 - M - 37 - S - 50, 300, 50),
                 QRect(1280 - M - 214, 760 - M - 37 - S - 50 - S - 37, 214, 37)};
}

void TestNotifyPlacement::column()
{
    QFETCH(NotifyArea, area);
    QFETCH(Sizes, sizes);
    QFETCH(Rects, expected);
    const Rects placed = Placed(area, sizes);
    QCOMPARE(placed, expected);
    // Holds for all rows, whatever their expected values: each toast lies within the usable area
    // and no two overlap.
    const QRect usable = NotifyPlacement::Usable(area);
    for (int i = 0; i < placed.size(); ++i) {
        QVERIFY2(usable.contains(placed[i]), qPrintable(Describe(placed[i])));
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY(!placed[i].intersects(placed[j]));
    }
}

void TestNotifyPlacement::fullColumnKeepsTheNewest()
{
    const NotifyArea area{QRect(0, 0, 600, 200), QRect(0, 0, 1600, 1000), {}};
    const QSize toast(200, 40);
    // 168 pixels of room: three toasts and two gaps take 136, a fourth 184.
    QCOMPARE(NotifyPlacement::Fitting(area, Sizes(3, toast)), 3);
    // Two more toasts do not change the answer: the count is limited by the height, not by the
    // number given.
    QCOMPARE(NotifyPlacement::Fitting(area, Sizes(5, toast)), 3);
    // 400 pixels do not fit into the room of 168, but the answer is 1 and not 0, so a tall message
    // is not lost.
    QCOMPARE(NotifyPlacement::Fitting(area, Sizes{QSize(200, 400)}), 1);   // the newest always shows
    QCOMPARE(NotifyPlacement::Fitting(area, Sizes()), 0);
}

// --- real toasts -----------------------------------------------------------------

void TestNotifyPlacement::insideTheMainWindowWhateverIsActive_data()
{
    QTest::addColumn<bool>("otherWindowActive");
    QTest::addColumn<bool>("fromAnotherThread");
    QTest::newRow("no active window") << false << false;
    QTest::newRow("another window active") << true << false;
    QTest::newRow("raised on a host thread") << false << true;
}

void TestNotifyPlacement::insideTheMainWindowWhateverIsActive()
{
    QFETCH(bool, otherWindowActive);
    QFETCH(bool, fromAnotherThread);
    // Away from every corner of the screen.
    MakeMainWindow(QRect(m_screen.x() + 40, m_screen.y() + 30, m_screen.width() / 2, m_screen.height() / 2));
    QWidget other;
    // Begins 20 pixels to the right of the main window, so a toast placed in the wrong window
    // cannot pass as inside the right one.
    other.setGeometry(m_screen.x() + m_screen.width() / 2 + 60, m_screen.y() + 30, 200, 150);
    if (otherWindowActive) {
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QApplication::setActiveWindow(&other);
    } else {
        QApplication::setActiveWindow(nullptr);
    }

    if (fromAnotherThread) {
        // join() blocks the GUI thread until the call returns, so AddTextNotification() must not
        // wait for that thread or both would hang. The toast may appear as late as Settle() below.
        std::thread([] { KxMessageNotify::GetInstance()->AddTextNotification("Cannot delete the park"); }).join();
    } else {
        KxMessageNotify::GetInstance()->AddTextNotification("Cannot delete the park");
    }
    Settle();
    const QList<QWidget*> toasts = ShownToasts();
    QCOMPARE(toasts.size(), 1);
    VerifyInside(toasts, Inside(m_main));
    QVERIFY(m_screen.contains(toasts.first()->frameGeometry()));
    // The corner: bottom-right, the margin in.
    QCOMPARE(toasts.first()->frameGeometry().bottomRight(), Inside(m_main).bottomRight() - QPoint(M, M));
}

void TestNotifyPlacement::insideTheWindowOfTheRaisingWidget()
{
    MakeMainWindow(QRect(m_screen.x() + 40, m_screen.y() + 30, m_screen.width() / 2, m_screen.height() / 2));
    QWidget dialog;
    // A child of the dialog, so its window is the dialog; passing this field is what ties the
    // toast to it.
    auto* field = new QPushButton("field", &dialog);
    dialog.setGeometry(m_screen.x() + m_screen.width() / 2 + 60, m_screen.y() + 30, 300, 250);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The main window is the active one, so a toast inside the dialog can have got there only
    // through the widget passed along.
    QApplication::setActiveWindow(m_main);

    KxMessageNotify::GetInstance()->AddTextNotification("Please Select Organization", field);
    // Raised without a widget, it goes to the main window even though the toast before it went to
    // the dialog.
    KxMessageNotify::GetInstance()->AddFileNotification(QString(), "It's successful to create.");
    Settle();
    // Read from the notifier because the order counts here: index 0 is the first one raised.
    // ShownToasts() follows Qt's list of windows, which promises no order.
    const QList<QWidget*> toasts = KxMessageNotify::GetInstance()->Toasts();
    QCOMPARE(toasts.size(), 2);
    VerifyInside({toasts[0]}, Inside(&dialog));
    VerifyInside({toasts[1]}, Inside(m_main));
    QCOMPARE(ShownToasts().size(), 2);
}

void TestNotifyPlacement::clearOfAnOpenFrame()
{
    // Nearly fills the screen, which leaves room for a toast beside the 300 wide frame.
    MakeMainWindow(m_screen.adjusted(20, 20, -20, -20));
    UICommonMdl::CFloatDialog* frame = OpenFrame();
    QVERIFY(frame->isVisible());
    QApplication::setActiveWindow(frame);   // as after the operator's click in it

    KxMessageNotify::GetInstance()->AddTextNotification("Please Select Organization");
    Settle();
    const QList<QWidget*> toasts = ShownToasts();
    QCOMPARE(toasts.size(), 1);
    VerifyInside(toasts, Inside(m_main));
    QVERIFY2(!toasts.first()->frameGeometry().intersects(frame->frameGeometry()),
             qPrintable(Describe(toasts.first()->frameGeometry()) + " over " + Describe(frame->frameGeometry())));
    delete frame;
}

void TestNotifyPlacement::movesAsideWhenAFrameOpensOverIt()
{
    MakeMainWindow(m_screen.adjusted(20, 20, -20, -20));
    KxMessageNotify::GetInstance()->AddTextNotification("edit is succeed");
    Settle();
    QList<QWidget*> toasts = KxMessageNotify::GetInstance()->Toasts();
    QCOMPARE(toasts.size(), 1);
    // The toast is already standing when the frame opens. Nothing is raised in between, so the
    // opening itself must make the notifier place it anew.
    UICommonMdl::CFloatDialog* frame = OpenFrame();
    QVERIFY(toasts.first()->frameGeometry().left() < frame->frameGeometry().left());
    QVERIFY(!toasts.first()->frameGeometry().intersects(frame->frameGeometry()));
    // Closed again: back to the corner.
    frame->hide();
    // Hiding the frame has to trigger the placing too; the toast is expected back in the corner
    // without a further notification.
    Settle();
    QCOMPARE(toasts.first()->frameGeometry().bottomRight(), Inside(m_main).bottomRight() - QPoint(M, M));
    delete frame;
}

void TestNotifyPlacement::severalStackWithoutOverlapping()
{
    MakeMainWindow(m_screen.adjusted(20, 20, -20, -20));
    KxMessageNotify* notify = KxMessageNotify::GetInstance();
    // Text, file and record notifications share one column, so the different kinds must also keep
    // clear of one another.
    notify->AddTextNotification("Cannot delete the park");
    notify->AddTextNotification("Devices offline:192.168.10.29");
    notify->AddFileNotification(QString(), "It's successful to create.");
    notify->AddRecordNotification("Record", "Saved");
    Settle();
    const QList<QWidget*> toasts = ShownToasts();
    QCOMPARE(toasts.size(), 4);
    VerifyApart(toasts);
    VerifyInside(toasts, Inside(m_main));

    // One going leaves the others apart and inside.
    toasts.first()->close();
    Settle();
    // Fetched anew, because the old list still holds the pointer to the toast just closed.
    const QList<QWidget*> left = ShownToasts();
    QCOMPARE(left.size(), 3);
    VerifyApart(left);
    VerifyInside(left, Inside(m_main));
}

void TestNotifyPlacement::progressBarCentredOnWhatItCovers_data()
{
    QTest::addColumn<bool>("givenAPage");
    QTest::newRow("no widget: the main window") << false;
    QTest::newRow("the waiting page, right of a navigation bar") << true;
}

void TestNotifyPlacement::progressBarCentredOnWhatItCovers()
{
    QFETCH(bool, givenAPage);
    MakeMainWindow(QRect(m_screen.x() + 40, m_screen.y() + 30, m_screen.width() / 2, m_screen.height() / 2));
    QWidget* covered = nullptr;
    if (givenAPage) {
        covered = new QWidget(m_page);
        // Covers the right two thirds of the page: with a page 900 wide it starts at 300 and is
        // 600 wide. Its centre then differs from the window's, so the two rows cannot pass for the
        // same reason.
        covered->setGeometry(m_page->width() / 3, 0, m_page->width() * 2 / 3, m_page->height());
        covered->show();
    }
    QApplication::setActiveWindow(nullptr);
    // A null widget asks for the main window, which is the first row's case.
    KxMessageNotify::GetInstance()->ShowModalProgressBar(true, covered);
    Settle();
    QWidget* bar = nullptr;
    // Looks for a visible top-level window with a QProgressBar in it, so the test does not depend
    // on the class of the bar's window.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != m_main && w->isVisible() && w->findChild<QProgressBar*>())
            bar = w;
    QVERIFY(bar);
    const QRect target = covered ? QRect(covered->mapToGlobal(QPoint(0, 0)), covered->size()) : Inside(m_main);
    QVERIFY2(target.contains(bar->frameGeometry()), qPrintable(Describe(bar->frameGeometry()) + " / " + Describe(target)));
    // Centres are whole pixels, and an odd difference in size cannot be halved evenly, so a
    // deviation of one pixel is allowed.
    QVERIFY2(qAbs(bar->frameGeometry().center().x() - target.center().x()) <= 1,
             qPrintable(Describe(bar->frameGeometry()) + " / " + Describe(target)));
    QVERIFY(qAbs(bar->frameGeometry().center().y() - target.center().y()) <= 1);
    KxMessageNotify::GetInstance()->ShowModalProgressBar(false);
    Settle();
    // Reads the same widget again, so ending the progress display has to hide the bar and leave it
    // alive at least this long.
    QVERIFY(!bar->isVisible());
}

QTEST_MAIN(TestNotifyPlacement)
#include "tst_notifyplacement.moc"
