// The host's navigation bar unfolded, as an operator sees it: every entry
// shows once (the panel with the texts lies over the bar's own icons and over
// the page as its shade), the fold button stays reachable at the bar's foot,
// and choosing an entry folds the bar again.
#include "uicommon/CNavigationBarCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QPixmap>
#include <QSignalSpy>
#include <QTest>

using UICommonMdl::CNavigationBarCtrl;

namespace {

const QStringList kTexts{"Building Manager", "Dial Manager", "Priority Manager", "Message Manager"};

QIcon Icon(const QColor& color)
{
    QPixmap pm(28, 28);
    pm.fill(color);
    return QIcon(pm);
}

// The buttons showing `text` that an operator can see and hit: visible, and
// the topmost widget at their centre.
int ShownEntries(QWidget* root, const QString& text)
{
    int shown = 0;
    for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) {
        if (b->text() != text || !b->isVisible())
            continue;
        const QPoint centre = b->mapTo(root, b->rect().center());
        if (root->childAt(centre) == b)
            ++shown;
    }
    return shown;
}

void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestNavigationBar : public QObject
{
    Q_OBJECT

    // A page as the main page lays it out: the bar (60 px) beside the page.
    struct Page
    {
        QWidget root;
        CNavigationBarCtrl* bar = nullptr;
        QWidget* content = nullptr;
        explicit Page(bool shadeOnRoot)
        {
            auto* layout = new QHBoxLayout(&root);
            layout->setContentsMargins(1, 1, 1, 1);
            layout->setSpacing(1);
            bar = new CNavigationBarCtrl(&root);
            bar->setFixedWidth(60);
            content = new QWidget(&root);
            layout->addWidget(bar);
            layout->addWidget(content, 1);
            if (shadeOnRoot)
                bar->SetShadeWidgetParent(&root);
            bar->SetAutoType(true);
            const QColor colors[] = {Qt::red, Qt::green, Qt::blue, Qt::gray};
            for (int i = 0; i < kTexts.size(); ++i)
                bar->AddItem(i, Icon(colors[i]), kTexts[i]);
            bar->SetCurrentIndex(0);
            root.resize(1220, 758);
            root.show();
        }
    };

private slots:
    void everyEntryShowsOnce_data();
    void everyEntryShowsOnce();
};

void TestNavigationBar::everyEntryShowsOnce_data()
{
    QTest::addColumn<bool>("shadeOnRoot");
    QTest::newRow("shade widget: the page") << true;
    QTest::newRow("no shade widget: the bar's parent") << false;
}

void TestNavigationBar::everyEntryShowsOnce()
{
    QFETCH(bool, shadeOnRoot);
    Page page(shadeOnRoot);
    QVERIFY(QTest::qWaitForWindowExposed(&page.root));
    for (const QString& text : kTexts)
        QCOMPARE(ShownEntries(&page.root, text), 1);

    QAbstractButton* fold = page.bar->FoldButton();
    QTest::mouseClick(fold, Qt::LeftButton);
    Settle();
    QVERIFY(!page.bar->IsFolded());
    for (const QString& text : kTexts)
        QVERIFY2(ShownEntries(&page.root, text) == 1, qPrintable(QString("%1 shows %2 times").arg(text).arg(ShownEntries(&page.root, text))));
    // The panel lies over the page as its shade; the fold button stays in reach.
    auto* panel = page.root.findChild<QWidget*>("navPanel");
    QVERIFY(panel && panel->isVisible());
    QVERIFY(QRect(panel->mapTo(&page.root, QPoint(0, 0)), panel->size())
                .intersects(QRect(page.content->mapTo(&page.root, QPoint(0, 0)), page.content->size())));
    QCOMPARE(page.root.childAt(fold->mapTo(&page.root, fold->rect().center())), static_cast<QWidget*>(fold));

    // Choosing an entry in the panel reports it and folds the bar.
    QSignalSpy clicked(page.bar, &CNavigationBarCtrl::SignalClickedItem);
    QAbstractButton* entry = nullptr;
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
        if (b->text() == kTexts[2])
            entry = b;
    QVERIFY(entry);
    QTest::mouseClick(entry, Qt::LeftButton);
    Settle();
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.first().first().toInt(), 2);
    QVERIFY(page.bar->IsFolded());
    for (const QString& text : kTexts)
        QCOMPARE(ShownEntries(&page.root, text), 1);
}

QTEST_MAIN(TestNavigationBar)
#include "tst_navigationbar.moc"
