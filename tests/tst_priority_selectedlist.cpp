// The "Priority Manager" page's chosen-target list ("Selected List") as it
// is laid out: its columns fit the view (no horizontal scrolling, names
// shown from their start, every button of a row inside the view) in the
// view and edit states and after a save, with few rows and with enough for
// a vertical scroll bar; and neither list moves between the states.
#include "PriorityPageFixture.h"

#include "PriorityGroup.h"
#include "PriorityGroupConstants.h"

#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxTableView.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

using namespace VIntercomConfigUI;

namespace {

// Lets pending layout and resize work finish before geometry is read. Handling one event may post
// another, for instance a resize that leads to a new layout, so a single pass could stop halfway.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

// One data-driven test takes the page through view, edit and saved states and calls Misfit() in
// each. Misfit() returns the first deviation as text, so a failing check reports the measured
// pixels.
class TestPrioritySelectedList : public QObject
{
    Q_OBJECT

    // The list's geometry as the operator sees it; empty when it fits.
    static QString Misfit(KxGUI::KxTableView* list)
    {
        Settle();
        QScrollBar* bar = list->horizontalScrollBar();
        // A maximum of 0 means there is nothing to scroll to.
        if (bar->maximum() != 0 || bar->value() != 0)
            return QString("scrolls sideways: range 0..%1 at %2").arg(bar->maximum()).arg(bar->value());
        const int length = list->horizontalHeader()->length();
        // Checked apart from the scroll bar, so columns wider than the view are reported with both
        // widths.
        if (length > list->viewport()->width())
            return QString("columns %1 px for a view of %2 px").arg(length).arg(list->viewport()->width());
        QAbstractItemModel* model = list->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex name = model->index(r, SelectedColName);
            if (list->visualRect(name).left() < 0)
                return QString("name of row %1 starts at %2").arg(r).arg(list->visualRect(name).left());
            const QModelIndex buttons = model->index(r, SelectedColOperation);
            for (int k : {SelectedButtonUp, SelectedButtonDown, SelectedButtonDelete}) {
                const QRect button = list->PixmapButtonRect(buttons, k);
                // A hidden row or an empty cell has no button to measure and must not count as a
                // misfit.
                if (list->isRowHidden(r) || list->visualRect(buttons).isEmpty())
                    continue;
                // QRect::right() is left + width - 1, so in a view 300 px wide the last column of
                // pixels is 299 and a button ending at 300 is already cut off.
                if (button.isEmpty() || button.right() >= list->viewport()->width())
                    return QString("button %1 of row %2 at %3..%4").arg(k).arg(r).arg(button.left()).arg(button.right());
            }
        }
        return QString();
    }

private slots:
    void cleanup() { KxGUI::KxMessageNotify::GetInstance()->Clear(); }
    void columnsFitTheView_data();
    void columnsFitTheView();
};

void TestPrioritySelectedList::columnsFitTheView_data()
{
    QTest::addColumn<QSize>("page");
    // Counts the stations only. The client is added as one more target, so 1 gives two rows and 40
    // gives 41.
    QTest::addColumn<int>("stations");
    QTest::newRow("the demo's page, two targets") << QSize(1217, 758) << 1;
    QTest::newRow("the demo's page, a scrolling list") << QSize(1217, 758) << 40;
    QTest::newRow("a wide page, two targets") << QSize(1800, 900) << 1;
}

void TestPrioritySelectedList::columnsFitTheView()
{
    QFETCH(QSize, page);
    QFETCH(int, stations);
    PriorityPageFixture fx(0);
    fx.AddBuilding("1");
    fx.AddBuilding("2");
    std::vector<int64_t> targets;
    // The keys run from 888888110 for the first station to 888888149 for the fortieth, so they
    // stay distinct from each other and from the lobby station's 888888199.
    for (int i = 0; i < stations; ++i)
        targets.push_back(fx.AddKmu(QString("Guard Station %1").arg(i + 1).toStdString(),
                                    QString("8888881%1").arg(i + 10, 2, 10, QChar('0')).toStdString()));
    targets.push_back(kClientTargetId);
    // Not part of the rule, so it remains a candidate and the other list has a row too.
    fx.AddKmu("Lobby Station", "888888199");
    fx.StoreRule("Building 2", {"2"}, targets);
    PriorityGroup* p = fx.MakePage();
    p->resize(page);
    Settle();

    auto* list = p->findChild<KxGUI::KxTableView*>("tabSelectList");
    auto* candidates = p->findChild<KxGUI::KxTableView*>("tabSelectClient");
    QVERIFY(list && candidates);
    QCOMPARE(list->model()->rowCount(), stations + 1);
    if (stations > 20)
        QVERIFY(list->verticalScrollBar()->isVisible());
    // Positions are taken in the page's coordinates before editing starts. Buttons that appear in
    // the edit state must not push either list away from here.
    const QPoint listAt = list->mapTo(p, QPoint(0, 0));
    const QPoint candidatesAt = candidates->mapTo(p, QPoint(0, 0));
    QString misfit = Misfit(list);
    QVERIFY2(misfit.isEmpty(), qPrintable("view: " + misfit));

    QVERIFY(fx.Groups().ClickButton(0, GroupButtonModify));
    QCOMPARE(p->EditState(), int(PriorityStateEdit));
    misfit = Misfit(list);
    QVERIFY2(misfit.isEmpty(), qPrintable("edit: " + misfit));
    QCOMPARE(list->mapTo(p, QPoint(0, 0)), listAt);
    QCOMPARE(candidates->mapTo(p, QPoint(0, 0)), candidatesAt);

    QVERIFY(fx.Click("btnOK"));
    QCOMPARE(p->EditState(), int(PriorityStateView));
    misfit = Misfit(list);
    QVERIFY2(misfit.isEmpty(), qPrintable("saved: " + misfit));
    QCOMPARE(list->mapTo(p, QPoint(0, 0)), listAt);
    // Saving must also keep the order: the first target is still the first station.
    QCOMPARE(fx.SelectedNames().first(), QString("Guard Station 1"));
}

QTEST_MAIN(TestPrioritySelectedList)
#include "tst_priority_selectedlist.moc"
