// Table view, header check box, page proxy and the proxy chain of the
// paged tables.
#include "WidgetDriver.h"

#include "kxgui/KxHeaderView.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "systemcommon/QPageComponent.h"
#include "uicommon/KxStandardItemModelEx.h"

#include "ModuleConstants.h"

#include <QAbstractItemModelTester>
#include <QHelpEvent>
#include <QRandomGenerator>
#include <QPainter>
#include <QPointer>
#include <QSignalSpy>
#include <QToolTip>
#include <QtTest>

using KxGUI::struTreeViewData;
using Role = KxGUI::struTreeViewData::KxItemDataRole;

namespace {

// Builds the picture set of one button: keys 0 to 3, each with its own shade, all of the same
// size.
KxGUI::ItemPixmapValue strip(int size, QColor base)
{
    KxGUI::ItemPixmapValue v;
    for (int i = 0; i < 4; ++i) {
        QPixmap pm(size, size);
        // The factors are 100, 120, 140 and 160; a factor of 100 leaves the colour as it is, so
        // key 0 shows the base colour.
        pm.fill(base.darker(100 + 20 * i));
        v.insert(i, pm);
    }
    return v;
}

// Six-column room-like model: "No." with a check box, text columns, and
// three buttons in column 5.
UICommonMdl::KxStandardItemModelEx* makeRooms(int rows, QObject* parent = nullptr)
{
    // The model starts with no rows, and the true makes column 0 checkable. Without a parent the
    // caller has to delete the model. Row r holds "r+1", "name r" and 100 + r, so row 35 reads 36,
    // name35 and 135, which the tests use to recognise rows after filtering and paging.
    auto* m = new UICommonMdl::KxStandardItemModelEx(0, 6, true, parent);
    const QStringList labels = {"No.", "Room Name", "Room Number", "Organization", "Issue Status", "Operation"};
    for (int c = 0; c < labels.size(); ++c) {
        m->setHeaderData(c, Qt::Horizontal, labels.at(c), Qt::DisplayRole);
        m->setHeaderData(c, Qt::Horizontal, 1, struTreeViewData::HeaderSectionFlagRole);
    }
    for (int r = 0; r < rows; ++r) {
        QList<QStandardItem*> items;
        auto* no = new QStandardItem(QString::number(r + 1));
        no->setCheckable(true);
        no->setCheckState(Qt::Unchecked);
        items << no << new QStandardItem(QString("name%1").arg(r)) << new QStandardItem(QString::number(100 + r))
              << new QStandardItem("1#1#" + QString::number(100 + r)) << new QStandardItem("Not Issued");
        auto* op = new QStandardItem;
        // Button n of a cell sits at PixmapButtonRole + n, with its tip at the same offset from
        // PixmapTipRole. The third button is larger, so the layout test can tell whether each
        // button keeps its own size.
        op->setData(QVariant::fromValue(strip(18, Qt::blue)), struTreeViewData::PixmapButtonRole);
        op->setData(QVariant::fromValue(strip(18, Qt::red)), struTreeViewData::PixmapButtonRole + 1);
        op->setData(QVariant::fromValue(strip(20, Qt::green)), struTreeViewData::PixmapButtonRole + 2);
        op->setData("Modify", struTreeViewData::PixmapTipRole);
        op->setData("Delete", struTreeViewData::PixmapTipRole + 1);
        op->setData("Synchronize room password", struTreeViewData::PixmapTipRole + 2);
        op->setData(int(Qt::AlignCenter), struTreeViewData::PixmapAlignRole);
        items << op;
        // Keeps double clicks and keys from opening an editor in a cell.
        for (auto* it : items)
            it->setEditable(false);
        // The model takes over the items, so none of them is deleted here.
        m->appendRow(items);
    }
    return m;
}

// The chain of the paged tables: source, then filter, then page, with a view on the page. The
// three objects belong to the owner passed in, not to this struct, so a Chain can be dropped
// without deleting anything.
struct Chain
{
    UICommonMdl::KxStandardItemModelEx* source = nullptr;
    QListSortFilterProxyModel* filter = nullptr;
    KxGUI::KxSPageProxyModel* page = nullptr;

    explicit Chain(int rows, QObject* owner)
    {
        source = makeRooms(rows, owner);
        filter = new QListSortFilterProxyModel(owner);
        filter->setSourceModel(source);
        page = new KxGUI::KxSPageProxyModel(owner);
        page->setSourceModel(filter);
    }
};

// The view does not own its model. Callers declare the models' owner before the view, so that the
// view is destroyed first and does not outlive what it shows.
std::unique_ptr<KxGUI::KxTableView> showTable(QAbstractItemModel* model)
{
    auto view = std::make_unique<KxGUI::KxTableView>();
    view->setModel(model);
    view->resize(900, 500);
    // Makes room for the three buttons, which need 18 + 18 + 20 = 56 pixels plus the gaps between
    // them.
    view->setColumnWidth(5, 160);
    view->show();
    // A window that is not exposed brings a warning rather than a failure; the checks of the
    // calling test then decide.
    if (!QTest::qWaitForWindowExposed(view.get()))
        qWarning("view not exposed");
    return view;
}

// Receives the host signals the way the module connects them: by text.
class TextReceiver : public QObject
{
    Q_OBJECT
public:
    // One counter for all slots: a test learns how many signals arrived, not which of them.
    int hits = 0;
public slots:
    // The SLOT text is matched as written, so the role type is spelled with its full scope here,
    // just as in the signal.
    void OnOperateBtnClicked(QModelIndex, KxGUI::struTreeViewData::KxItemDataRole) { ++hits; }
    void OnClicked(QModelIndex, int) { ++hits; }
    void OnSignalHeadClicked(Qt::CheckState) { ++hits; }
    void OnInt(int) { ++hits; }
};

} // namespace

// The tests drive a shown view with real mouse events through WidgetDriver and read the outcome
// from the models. Most of them put their models under a local QObject, which frees them at the
// end of the test.
class TestWidgetsTable : public QObject
{
    Q_OBJECT
private slots:
    // Registers the type under its full name once, before the first test. The lookup by name in
    // the last test finds the type through this.
    void initTestCase() { qRegisterMetaType<KxGUI::ItemPixmapValue>("KxGUI::ItemPixmapValue"); }

    // Row and button vary together, so a click that reports a fixed row or a fixed role fails in
    // at least one of the rows.
    void pixmapClickReportsIndexAndRole_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("button");
        QTest::newRow("row0 modify") << 0 << 0;
        QTest::newRow("row2 delete") << 2 << 1;
        QTest::newRow("row4 sync") << 4 << 2;
    }
    void pixmapClickReportsIndexAndRole()
    {
        QFETCH(int, row);
        QFETCH(int, button);
        QObject owner;
        auto* model = makeRooms(5, &owner);
        auto view = showTable(model);
        QSignalSpy spy(view.get(), &KxGUI::KxTableView::SignalPixmapClicked);
        QVERIFY(WidgetDriver::ClickPixmapButton(view.get(), row, 5, button));
        QCOMPARE(spy.count(), 1);
        const QModelIndex idx = spy.at(0).at(0).value<QModelIndex>();
        // The signal carries an index of the model the view was given; with proxies in between it
        // is up to the receiver to map it down.
        QCOMPARE(idx.model(), static_cast<const QAbstractItemModel*>(model));
        QCOMPARE(idx.row(), row);
        QCOMPARE(idx.column(), 5);
        QCOMPARE(int(spy.at(0).at(1).value<Role>()), VIntercomConfigUI::PixmapButtonRoleOf(button));
    }

    // Connections by text are matched at run time, and connect() returns false for an unknown
    // signature, so a renamed type or parameter shows up here and not at compile time. Qt
    // normalizes the text first, which makes const QModelIndex& and QModelIndex the same.
    void signalsConnectBySignatureText()
    {
        QObject owner;
        auto* model = makeRooms(2, &owner);
        auto view = showTable(model);
        KxGUI::KxSPageProxyModel page;
        QPageComponent bar;
        TextReceiver rx;
        QVERIFY(QObject::connect(view.get(),
                                 SIGNAL(SignalPixmapClicked(const QModelIndex&, KxGUI::struTreeViewData::KxItemDataRole)),
                                 &rx, SLOT(OnOperateBtnClicked(QModelIndex, KxGUI::struTreeViewData::KxItemDataRole))));
        QVERIFY(QObject::connect(view.get(), SIGNAL(SignalClicked(QModelIndex, int)), &rx, SLOT(OnClicked(QModelIndex, int))));
        QVERIFY(QObject::connect(view->horizontalHeader(), SIGNAL(SignalHeadClicked(Qt::CheckState)), &rx,
                                 SLOT(OnSignalHeadClicked(Qt::CheckState))));
        QVERIFY(QObject::connect(&page, SIGNAL(PagesCountChanged(int)), &rx, SLOT(OnInt(int))));
        QVERIFY(QObject::connect(&page, SIGNAL(PageIdChanged(int)), &rx, SLOT(OnInt(int))));
        QVERIFY(QObject::connect(&bar, SIGNAL(SignalOnPerPage(int)), &rx, SLOT(OnInt(int))));
        QVERIFY(QObject::connect(&bar, SIGNAL(SignalOnPage(int)), &rx, SLOT(OnInt(int))));
        QVERIFY(WidgetDriver::ClickPixmapButton(view.get(), 0, 5, 2));
        QCOMPARE(rx.hits, 2);   // SignalClicked, then SignalPixmapClicked
    }

    void pixmapButtonsAreLaidOutSideBySideAndCentred()
    {
        QObject owner;
        auto* model = makeRooms(1, &owner);
        auto view = showTable(model);
        const QModelIndex idx = model->index(0, 5);
        const QRect cell = view->visualRect(idx);
        const QRect b0 = view->PixmapButtonRect(idx, 0), b1 = view->PixmapButtonRect(idx, 1),
                    b2 = view->PixmapButtonRect(idx, 2);
        QCOMPARE(b0.size(), QSize(18, 18));
        QCOMPARE(b2.size(), QSize(20, 20));
        QVERIFY(b0.right() < b1.left() && b1.right() < b2.left());
        QVERIFY(cell.contains(b0) && cell.contains(b2));
        // The space left and right of the buttons may differ by one pixel, because an odd
        // remainder cannot be halved: 85 pixels split into 42 and 43.
        QVERIFY(qAbs((b0.left() - cell.left()) - (cell.right() - b2.right())) <= 1);
        // The cell has buttons 0 to 2. For a button or a cell that has none the rectangle is null,
        // which tells callers that there is nothing to hit.
        QVERIFY(view->PixmapButtonRect(idx, 3).isNull());
        QVERIFY(view->PixmapButtonRect(model->index(0, 1), 0).isNull());
    }

    // A click counts as a button click when press and release hit the same button. Gaps, cells
    // without buttons and a drag from one button to the next must stay silent, or a slip of the
    // mouse could start the wrong operation.
    void clickBesideTheButtonsEmitsNoPixmapSignal()
    {
        QObject owner;
        auto* model = makeRooms(2, &owner);
        auto view = showTable(model);
        QSignalSpy spy(view.get(), &KxGUI::KxTableView::SignalPixmapClicked);
        const QModelIndex idx = model->index(1, 5);
        const QRect b0 = view->PixmapButtonRect(idx, 0);
        const QRect b1 = view->PixmapButtonRect(idx, 1);
        // Between two buttons, and on a cell without buttons.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint((b0.right() + b1.left()) / 2, b0.center().y()));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(model->index(1, 2)).center());
        QCOMPARE(spy.count(), 0);
        // Press on one button, release on another: no click.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, b0.center());
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, b1.center());
        QCOMPARE(spy.count(), 0);
    }

    void pixmapClickThroughFilteredPagedChain()
    {
        QObject owner;
        Chain chain(60, &owner);
        chain.page->setItemsPerPage(5);
        // -1 lets the filter look at all columns. The texts of the other columns do not contain
        // "name", so the pattern still picks rows by their name alone.
        chain.filter->setFilterKeyColumn(-1);
        chain.filter->setFilterRegExp("name[0-9]*[05]$");   // rows 0, 5, 10, ... 55: 12 rows
        QCOMPARE(chain.filter->rowCount(), 12);
        // Page 1 holds filter rows 5 to 9. The click goes to view row 2, which is filter row 1 * 5
        // + 2 = 7, and the eighth match is source row 35.
        chain.page->gotoPage(1);                              // rows 25..45
        auto view = showTable(chain.page);
        QSignalSpy spy(view.get(), &KxGUI::KxTableView::SignalPixmapClicked);
        QVERIFY(WidgetDriver::ClickPixmapButton(view.get(), 2, 5, 1));
        QCOMPARE(spy.count(), 1);
        const QModelIndex idx = spy.at(0).at(0).value<QModelIndex>();
        QCOMPARE(idx.model(), static_cast<const QAbstractItemModel*>(chain.page));
        QCOMPARE(int(spy.at(0).at(1).value<Role>()), VIntercomConfigUI::PixmapButtonRoleOf(1));
        // One mapToSource goes down one level, from the page to the filter; reaching the source
        // model would take a second one on the filter.
        const QModelIndex f = chain.page->mapToSource(idx);
        QCOMPARE(f.model(), static_cast<const QAbstractItemModel*>(chain.filter));
        QCOMPARE(f.row(), 7);
        QCOMPARE(chain.filter->index(f.row(), 0).data().toString(), QString("36"));   // source row 35
    }

    void buttonTooltipComesFromTipRole()
    {
        QObject owner;
        auto* model = makeRooms(1, &owner);
        auto view = showTable(model);
        const QRect b1 = view->PixmapButtonRect(model->index(0, 5), 1);
        // The help event is built by hand and sent straight to the viewport, so the test does not
        // depend on a resting mouse or on the tooltip delay.
        QHelpEvent he(QEvent::ToolTip, b1.center(), view->viewport()->mapToGlobal(b1.center()));
        QApplication::sendEvent(view->viewport(), &he);
        QCOMPARE(WidgetDriver::LastToolTipText(), QString("Delete"));
        // Clears the tooltip so that it does not stay on screen for later tests.
        QToolTip::hideText();
    }

    // Receivers of SignalClicked read the check state to count the selected rows, so the toggle
    // must already be in the model. If the signal came first, the two clicks would record
    // Unchecked, Checked instead.
    void signalClickedComesAfterTheRowCheckToggled()
    {
        QObject owner;
        auto* model = makeRooms(3, &owner);
        auto view = showTable(model);
        QList<int> seen;
        connect(view.get(), &KxGUI::KxTableView::SignalClicked, &owner, [&](const QModelIndex& idx, int button) {
            QCOMPARE(button, int(Qt::LeftButton));
            seen << model->index(idx.row(), 0).data(Qt::CheckStateRole).toInt();
        });
        QVERIFY(WidgetDriver::ClickRowCheckBox(view.get(), 1));
        QVERIFY(WidgetDriver::ClickRowCheckBox(view.get(), 1));
        QCOMPARE(seen, QList<int>({Qt::Checked, Qt::Unchecked}));
    }

    // With the automatic change off, the header reports the state that a click asks for and
    // changes neither itself nor the rows; the receiver has to do both. Here the header is
    // unticked, so the click reports Checked.
    void headerManualModeOnlyReports()
    {
        QObject owner;
        auto* model = makeRooms(4, &owner);
        // The header gets a check box once the model holds a check state for it, so this has to be
        // set before the click.
        model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
        auto view = showTable(model);
        KxGUI::KxHeaderView* header = view->KxHeader();
        QVERIFY(header);
        header->SetAutoChangeCheckbox(false);
        QSignalSpy spy(header, &KxGUI::KxHeaderView::SignalHeadClicked);
        QVERIFY(WidgetDriver::ClickHeaderCheckBox(view.get()));
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(model->item(0, 0)->checkState(), Qt::Unchecked);
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
        // Ticking rows does not move the header either.
        model->item(0, 0)->setCheckState(Qt::Checked);
        QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    }

    // The box depends on the model having a check state for the section, not on the rows being
    // checkable. Without that state the box has a null rectangle and cannot be clicked.
    void headerWithoutCheckStateHasNoBox()
    {
        QObject owner;
        auto* model = makeRooms(2, &owner);
        QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
        auto view = showTable(model);
        QVERIFY(view->KxHeader()->CheckBoxRect().isNull());
        QVERIFY(!WidgetDriver::ClickHeaderCheckBox(view.get()));
        // Rows ticked in auto mode do not invent a header state.
        model->item(0, 0)->setCheckState(Qt::Checked);
        QVERIFY(!model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
    }

    // The batch dialog's set-up: auto mode, the view on a sort-filter proxy,
    // and the dialog reading the state from the source model.
    void headerAutoModeFollowsRowsThroughProxy()
    {
        QObject owner;
        auto* model = makeRooms(3, &owner);
        auto* proxy = new QListSortFilterProxyModel(&owner);
        proxy->setSourceModel(model);
        model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
        auto view = showTable(proxy);
        // Reads the source model and not the proxy, so the header's changes have to pass down
        // through the proxy to be seen.
        auto headerState = [&] { return model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(); };
        QVERIFY(view->KxHeader()->IsAutoChangeCheckbox());

        // One of three rows is ticked, which makes the header partial; it becomes Checked when the
        // third row is ticked.
        QVERIFY(WidgetDriver::ClickRowCheckBox(view.get(), 0));
        QCOMPARE(headerState(), int(Qt::PartiallyChecked));
        QVERIFY(WidgetDriver::ClickRowCheckBox(view.get(), 1));
        QVERIFY(WidgetDriver::ClickRowCheckBox(view.get(), 2));
        QCOMPARE(headerState(), int(Qt::Checked));

        QSignalSpy spy(view->KxHeader(), &KxGUI::KxHeaderView::SignalHeadClicked);
        // A click unticks the rows if all of them are ticked, and ticks them all in the partial
        // state. The signal carries the new state, not the old one.
        QVERIFY(WidgetDriver::ClickHeaderCheckBox(view.get()));   // all -> none
        QCOMPARE(spy.at(0).at(0).value<Qt::CheckState>(), Qt::Unchecked);
        QCOMPARE(headerState(), int(Qt::Unchecked));
        for (int r = 0; r < 3; ++r)
            QCOMPARE(model->item(r, 0)->checkState(), Qt::Unchecked);

        model->item(2, 0)->setCheckState(Qt::Checked);              // partial -> click ticks all
        QCOMPARE(headerState(), int(Qt::PartiallyChecked));
        QVERIFY(WidgetDriver::ClickHeaderCheckBox(view.get()));
        QCOMPARE(spy.at(1).at(0).value<Qt::CheckState>(), Qt::Checked);
        QCOMPARE(headerState(), int(Qt::Checked));
        for (int r = 0; r < 3; ++r)
            QCOMPARE(model->item(r, 0)->checkState(), Qt::Checked);

        // A header value set from outside is put back in step with the rows.
        model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
        // In auto mode the rows decide: all three are ticked, so the Unchecked written from
        // outside does not last.
        QCOMPARE(headerState(), int(Qt::Checked));

        // A new unticked row makes it partial; removing every row unticks it.
        auto* extra = new QStandardItem("4");
        // setCheckable gives the item the state Unchecked if it has none, so three ticked rows and
        // this one make the header partial.
        extra->setCheckable(true);
        model->appendRow(extra);
        QCOMPARE(headerState(), int(Qt::PartiallyChecked));
        model->removeRows(0, model->rowCount());
        QCOMPARE(headerState(), int(Qt::Unchecked));
    }

    // Random row ticks, inserts and removals under a filter: the header
    // state always matches the rows the view shows.
    void headerAutoModeUnderRandomChanges()
    {
        QObject owner;
        auto* model = makeRooms(12, &owner);
        model->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
        auto* proxy = new QListSortFilterProxyModel(&owner);
        proxy->setSourceModel(model);
        proxy->setFilterKeyColumn(1);
        auto view = showTable(proxy);
        // A fixed seed repeats the same sequence on each run, so a failure at some step can be
        // reproduced.
        QRandomGenerator rng(7);
        for (int step = 0; step < 300; ++step) {
            const int op = rng.bounded(6);
            // Half of the steps tick or untick a row. When the model is empty, these steps and the
            // removals fall through to the last branch and change the filter instead.
            if (op <= 2 && model->rowCount() > 0) {
                model->item(rng.bounded(model->rowCount()), 0)->setCheckState(rng.bounded(2) ? Qt::Checked : Qt::Unchecked);
            } else if (op == 3) {
                auto* no = new QStandardItem("n");
                no->setCheckable(true);
                no->setCheckState(rng.bounded(2) ? Qt::Checked : Qt::Unchecked);
                // The bound is rowCount() + 1 so that a row can also go in after the last one, and
                // an empty model gets its row at 0.
                model->insertRow(rng.bounded(model->rowCount() + 1), {no, new QStandardItem(QString("name%1").arg(step))});
            } else if (op == 4 && model->rowCount() > 0) {
                model->removeRow(rng.bounded(model->rowCount()));
            } else {
                // Two times out of three the filter is cleared, otherwise the rows whose name ends
                // in an odd digit stay. Either way the set of shown rows changes without a tick
                // being touched.
                proxy->setFilterRegExp(rng.bounded(3) ? QString() : QString("[13579]$"));
            }
            int on = 0, off = 0;
            // Counts through the proxy: ticked rows hidden by the filter must not influence the
            // header.
            for (int r = 0; r < proxy->rowCount(); ++r)
                (proxy->index(r, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked ? on : off)++;
            // No ticked row is tested first, so a view without rows expects Unchecked and not
            // Checked.
            const int expected = on == 0 ? Qt::Unchecked : (off == 0 ? Qt::Checked : Qt::PartiallyChecked);
            QCOMPARE(model->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), expected);
        }
    }

    // 45 rows at 20 per page give pages of 20, 20 and 5 rows. Page numbers start at 0.
    void pageProxyPagesAndMaps()
    {
        QObject owner;
        Chain chain(45, &owner);
        QSignalSpy pages(chain.page, &KxGUI::KxSPageProxyModel::PagesCountChanged);
        QSignalSpy ids(chain.page, &KxGUI::KxSPageProxyModel::PageIdChanged);
        chain.page->setItemsPerPage(20);   // the default: nothing changes
        QCOMPARE(pages.count(), 0);
        QCOMPARE(chain.page->pagesCount(), 3);
        QCOMPARE(chain.page->rowCount(), 20);
        chain.page->gotoPage(2);
        QCOMPARE(ids.count(), 1);
        QCOMPARE(ids.at(0).at(0).toInt(), 2);
        QCOMPARE(chain.page->rowCount(), 5);
        // Page 2 begins at row 40, so its row 4 is source row 44, whose room number is 144. A row
        // 5 would lie behind the end and has no valid index.
        QCOMPARE(chain.page->index(4, 2).data().toString(), QString("144"));
        QVERIFY(!chain.page->index(5, 0).isValid());
        QCOMPARE(chain.page->mapToSource(chain.page->index(0, 1)).row(), 40);
        // Row 41 is on the current page, at 41 - 40 = 1. Row 39 belongs to page 1 and so has no
        // index in the proxy at the moment.
        QCOMPARE(chain.page->mapFromSource(chain.filter->index(41, 1)).row(), 1);
        QVERIFY(!chain.page->mapFromSource(chain.filter->index(39, 1)).isValid());
        chain.page->gotoPage(7);           // clamped to the last page: no change
        QCOMPARE(chain.page->currentPage(), 2);
        QCOMPARE(ids.count(), 1);

        // With 50 per page the 45 rows fit on one page, so page 2 no longer exists. The proxy
        // moves to page 0 and reports both the new count and the new page.
        chain.page->setItemsPerPage(50);
        QCOMPARE(chain.page->pagesCount(), 1);
        QCOMPARE(chain.page->currentPage(), 0);
        QCOMPARE(pages.last().at(0).toInt(), 1);
        QCOMPARE(ids.last().at(0).toInt(), 0);
        QCOMPARE(chain.page->rowCount(), 45);
    }

    void pageProxyUnderAFilter()
    {
        QObject owner;
        Chain chain(100, &owner);
        chain.page->setItemsPerPage(10);
        chain.page->gotoPage(6);
        // Both signals write into one list, which shows the order between them; two separate spies
        // could not.
        QList<QString> order;
        connect(chain.page, &KxGUI::KxSPageProxyModel::PagesCountChanged, &owner,
                [&](int n) { order << QString("pages %1").arg(n); });
        connect(chain.page, &KxGUI::KxSPageProxyModel::PageIdChanged, &owner,
                [&](int n) { order << QString("page %1").arg(n); });
        chain.filter->setFilterKeyColumn(-1);
        chain.filter->setFilterRegExp("name1[0-9]$");   // 10..19: 10 rows
        QCOMPARE(chain.filter->rowCount(), 10);
        QCOMPARE(chain.page->pagesCount(), 1);
        QCOMPARE(chain.page->currentPage(), 0);
        QCOMPARE(chain.page->rowCount(), 10);
        QCOMPARE(chain.page->index(0, 1).data().toString(), QString("name10"));
        QVERIFY(!order.isEmpty());
        // The order matters to a pager such as the one in pagerAndProxyStayInStep: its count
        // handler goes back to its first page, and the page signal that follows has to have the
        // last word.
        QCOMPARE(order.last(), QString("page 0"));        // the count comes first, then the page
        QCOMPARE(order.at(order.size() - 2), QString("pages 1"));

        chain.filter->setFilterRegExp(QString());
        QCOMPARE(chain.page->pagesCount(), 10);
        QCOMPARE(chain.page->rowCount(), 10);
        chain.filter->setFilterRegExp("no such row");
        // Without a match there is still one page, an empty one, so page 0 remains a valid page
        // number.
        QCOMPARE(chain.page->pagesCount(), 1);
        QCOMPARE(chain.page->rowCount(), 0);
    }

    // Changes in the source should reach the view as the smallest fitting signal: an insertion or
    // a data change on the shown page, and nothing for a row outside it.
    void pageProxyFollowsRowChanges()
    {
        QObject owner;
        Chain chain(25, &owner);
        chain.page->setItemsPerPage(10);
        chain.page->gotoPage(2);           // rows 20..24
        auto view = showTable(chain.page);
        QSignalSpy inserted(chain.page, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(chain.page, &QAbstractItemModel::dataChanged);
        auto* src = chain.source;
        src->appendRow(new QStandardItem("26"));
        QCOMPARE(inserted.count(), 1);     // a short last page grows in place
        QCOMPARE(chain.page->rowCount(), 6);
        // Source row 21 is row 1 of page 2, which starts at row 20.
        src->item(21, 1)->setText("renamed");
        QCOMPARE(changed.count(), 1);
        QCOMPARE(chain.page->index(1, 1).data().toString(), QString("renamed"));
        src->item(3, 1)->setText("outside");
        QCOMPARE(changed.count(), 1);      // not on this page
        src->removeRows(0, 6);             // 20 rows left: page 2 is gone
        // 26 rows less 6 leave 20, which make two pages, so the proxy falls back from page 2 to
        // page 1.
        QCOMPARE(chain.page->pagesCount(), 2);
        QCOMPARE(chain.page->currentPage(), 1);
        QCOMPARE(chain.page->rowCount(), 10);
        QCOMPARE(view->model()->rowCount(), 10);
        // Page 1 starts at row 10 of what is left. Six rows were removed in front of it, so this
        // is old row 16 with the number 17.
        QCOMPARE(chain.page->index(0, 0).data().toString(), QString("17"));   // old row 16
    }

    void pageProxyPassesHeaderCheckStateToTheSource()
    {
        QObject owner;
        Chain chain(30, &owner);
        chain.page->gotoPage(1);
        QVERIFY(!chain.page->headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
        // The value passes through the page and the filter down to the source, where a dialog that
        // knows just the source model can read it.
        QVERIFY(chain.page->setHeaderData(0, Qt::Horizontal, Qt::Checked, Qt::CheckStateRole));
        QCOMPARE(chain.source->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(chain.page->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), int(Qt::Checked));
        QCOMPARE(chain.page->headerData(3, Qt::Horizontal).toString(), QString("Organization"));
        QCOMPARE(chain.page->headerData(5, Qt::Horizontal, struTreeViewData::HeaderSectionFlagRole).toInt(), 1);
        // The page's pattern: set rows, then the header with signals blocked,
        // then invalidate so the view picks everything up.
        QSignalSpy reset(chain.page, &QAbstractItemModel::modelReset);
        // While the signals are blocked the view does not hear of the header change. invalidate()
        // makes up for it with one model reset, and so it has to come after the signals are
        // released.
        chain.page->blockSignals(true);
        chain.page->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
        chain.page->blockSignals(false);
        chain.page->invalidate();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(chain.page->rowCount(), 10);
        // invalidate() keeps the current page; going back to page 0 would throw the user off the
        // page at each refresh.
        QCOMPARE(chain.page->currentPage(), 1);
    }

    // Random inserts, removals, edits, filters and page moves; after each step
    // the page must show exactly rows [page * n, page * n + n) of the filter
    // proxy, and the model tester checks the signals against the counts.
    void pageProxyStaysConsistentUnderRandomChanges()
    {
        QObject owner;
        Chain chain(37, &owner);
        // The tester listens to the proxy's signals and checks them against its row counts; in
        // this mode a mismatch fails the running test.
        QAbstractItemModelTester tester(chain.page, QAbstractItemModelTester::FailureReportingMode::QtTest);
        auto view = showTable(chain.page);
        chain.filter->setFilterKeyColumn(-1);
        QRandomGenerator rng(20261226);
        // Each new or renamed row takes the next number, starting above the first 37 names, so a
        // wrongly mapped row cannot match by chance.
        int serial = 1000;
        for (int step = 0; step < 400; ++step) {
            auto* src = chain.source;
            // Inserting at a random place has two of the eight cases. The other cases append,
            // remove, rename, filter, change the page and change the page size.
            switch (rng.bounded(8)) {
            case 0: case 1: {
                const int at = rng.bounded(src->rowCount() + 1);
                auto* no = new QStandardItem(QString::number(serial));
                no->setCheckable(true);
                src->insertRow(at, {no, new QStandardItem(QString("name%1").arg(serial++))});
                break;
            }
            case 2:
                src->appendRow({new QStandardItem("x"), new QStandardItem(QString("name%1").arg(serial++))});
                break;
            case 3:
                if (src->rowCount() > 0) {
                    const int at = rng.bounded(src->rowCount());
                    // The count is cut to the rows that are left: with 5 rows and a start at 3, at
                    // most 2 are removed even if 4 were drawn.
                    src->removeRows(at, std::min(src->rowCount() - at, 1 + int(rng.bounded(4))));
                }
                break;
            case 4:
                if (src->rowCount() > 0)
                    src->item(rng.bounded(src->rowCount()), 1)->setText(QString("name%1").arg(serial++));
                break;
            case 5: {
                // The empty pattern shows all rows again. "zzz" matches none of the texts used
                // here and so brings up the empty single page.
                static const QStringList patterns = {"", "1", "name[0-9]*[02468]$", "3", "zzz"};
                chain.filter->setFilterRegExp(patterns.at(rng.bounded(patterns.size())));
                break;
            }
            case 6:
                // The bound goes one past the last page, so a page that does not exist is asked
                // for now and then and the clamping gets its turn.
                chain.page->gotoPage(rng.bounded(chain.page->pagesCount() + 1));
                break;
            case 7:
                // The size runs from 1 to 12; it is not 0, which the division below could not
                // take.
                chain.page->setItemsPerPage(1 + rng.bounded(12));
                break;
            }
            const int n = chain.page->itemsPerPage();
            const int first = chain.page->currentPage() * n;
            const int rows = chain.filter->rowCount();
            QVERIFY(chain.page->currentPage() < chain.page->pagesCount());
            // Rounds up: 37 rows at 10 per page give (37 + 9) / 10 = 4 pages. For 0 rows the
            // formula yields 0, and max() keeps the one empty page.
            QCOMPARE(chain.page->pagesCount(), std::max(1, (rows + n - 1) / n));
            // On the last of those 4 pages first is 30, so min(10, 37 - 30) = 7 rows are expected.
            QCOMPARE(chain.page->rowCount(), std::max(0, std::min(n, rows - first)));
            // The header keeps its own number of sections, updated by the model's signals, so a
            // missing or wrong row signal shows up here even if the proxy counts correctly.
            QCOMPARE(view->verticalHeader()->count(), chain.page->rowCount());   // what the view was told
            for (int r = 0; r < chain.page->rowCount(); ++r)
                QCOMPARE(chain.page->index(r, 1).data().toString(), chain.filter->index(first + r, 1).data().toString());
        }
    }

    // After its source has gone, the proxy has to act as an empty model: no rows, columns, headers
    // or valid mappings, and calls that change something must do nothing.
    void pageProxySurvivesItsSourceDeletedFirst()
    {
        // The three models have no parent, because the test itself has to fix the order in which
        // they are deleted.
        auto* source = makeRooms(30);
        auto* filter = new QListSortFilterProxyModel;
        filter->setSourceModel(source);
        auto* page = new KxGUI::KxSPageProxyModel;
        page->setSourceModel(filter);
        auto view = showTable(page);
        delete filter;                     // the page deletes the sort-filter proxy first
        QCOMPARE(page->rowCount(), 0);
        QCOMPARE(page->columnCount(), 0);
        QVERIFY(!page->sourceModel());
        QVERIFY(!page->mapToSource(page->index(0, 0)).isValid());
        QVERIFY(!page->headerData(0, Qt::Horizontal).isValid());
        QVERIFY(!page->setHeaderData(0, Qt::Horizontal, 1, Qt::CheckStateRole));
        // A host may still send these calls during its shutdown, so they must get by without a
        // source model.
        page->gotoPage(1);
        page->invalidate();
        // Paints at once and not at some later time, so the view has to ask the proxy for its
        // content while there is no source.
        view->repaint();
        // The filter did not own its source model, so that one is still alive here and needs its
        // own delete.
        delete source;
        delete page;
    }

    // The page's wiring of bar and proxy: each relays the other's choice.
    void pagerAndProxyStayInStep()
    {
        QObject owner;
        Chain chain(95, &owner);
        QPageComponent bar;
        auto* page = chain.page;
        // Goes back to page 1 before setting the new number of rows. The page may be the wrong one
        // for a moment; the PageIdChanged that follows sets the right one.
        connect(page, &KxGUI::KxSPageProxyModel::PagesCountChanged, &bar, [&](int) {
            bar.SetCurPage(1);
            bar.SetCount(chain.filter->rowCount());
        });
        // The bar counts pages from 1 and the proxy from 0, so one is added on the way to the bar
        // and taken off on the way back.
        connect(page, &KxGUI::KxSPageProxyModel::PageIdChanged, &bar, [&](int id) { bar.SetCurPage(id + 1); });
        connect(&bar, &QPageComponent::SignalOnPage, page, [&](int p) { page->gotoPage(p - 1); });
        connect(&bar, &QPageComponent::SignalOnPerPage, page, [&](int n) { page->setItemsPerPage(n); });
        // The signals report later changes and not the present state, so the bar needs the first
        // row count by hand: 95 rows at 20 per page are 5 pages.
        bar.SetCount(chain.filter->rowCount());
        QCOMPARE(bar.PageCount(), 5);

        QSignalSpy onPage(&bar, &QPageComponent::SignalOnPage);
        QVERIFY(WidgetDriver::ClickButton(&bar, "btnNextPage"));
        QVERIFY(WidgetDriver::ClickButton(&bar, "btnNextPage"));
        // Two clicks, two signals: the SetCurPage call that comes back from the proxy does not
        // emit SignalOnPage, so the two do not set each other off in a loop.
        QCOMPARE(onPage.count(), 2);
        QCOMPARE(page->currentPage(), 2);
        QCOMPARE(bar.CurPage(), 3);

        // Rows removed so that the page count drops: the bar must still show
        // the proxy's page.
        chain.source->removeRows(0, 5);
        // 90 rows still need 5 pages, so the count stays and the proxy's page is not clamped.
        QCOMPARE(bar.PageCount(), 5);
        QCOMPARE(bar.CurPage(), page->currentPage() + 1);
        chain.source->removeRows(0, 50);   // 40 rows: 2 pages, proxy clamps to the last
        QCOMPARE(page->currentPage(), 1);
        QCOMPARE(bar.CurPage(), 2);
        QCOMPARE(bar.PageCount(), 2);

        QSignalSpy perPage(&bar, &QPageComponent::SignalOnPerPage);
        // The 40 rows that are left fit on one page of 50. One choice in the bar changes the
        // proxy's page size, and the proxy's signals bring both back to the first page.
        bar.ChangePerPage(50);
        QCOMPARE(perPage.count(), 1);
        QCOMPARE(page->itemsPerPage(), 50);
        QCOMPARE(page->currentPage(), 0);
        QCOMPARE(bar.CurPage(), 1);
        QCOMPARE(bar.PageCount(), 1);
        QVERIFY(!WidgetDriver::ClickButton(&bar, "btnNextPage"));   // disabled on the last page
        // Still the two clicks from above: neither the clamping nor the new page size was reported
        // as a choice of the user.
        QCOMPARE(onPage.count(), 2);
    }

    // The third constructor argument decides whether the items in column 0 can be ticked, though
    // the items themselves were not made checkable. Column 1 stays without a box.
    void standardItemModelExChecksColumnZeroAndKeepsHeaderState()
    {
        UICommonMdl::KxStandardItemModelEx checked(0, 3, true);
        UICommonMdl::KxStandardItemModelEx plain(0, 3, false);
        checked.appendRow({new QStandardItem("a"), new QStandardItem("b")});
        plain.appendRow({new QStandardItem("a"), new QStandardItem("b")});
        QVERIFY(checked.flags(checked.index(0, 0)) & Qt::ItemIsUserCheckable);
        QVERIFY(!(checked.flags(checked.index(0, 1)) & Qt::ItemIsUserCheckable));
        QVERIFY(!(plain.flags(plain.index(0, 0)) & Qt::ItemIsUserCheckable));
        QVERIFY(!checked.headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
        checked.setHeaderData(0, Qt::Horizontal, "No.", Qt::DisplayRole);
        // Setting the label must not create a check state, because a header section that has one
        // gets a check box in the view.
        QVERIFY(!checked.headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
        checked.setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
        // Validity is checked apart from the value: toInt() gives 0 for a missing state as well,
        // and 0 is also the value of Unchecked.
        QVERIFY(checked.headerData(0, Qt::Horizontal, Qt::CheckStateRole).isValid());
        QCOMPARE(checked.headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(), 0);
        QCOMPARE(checked.headerData(0, Qt::Horizontal).toString(), QString("No."));
    }

    void itemPixmapValueRoundTripsThroughQVariant()
    {
        const KxGUI::ItemPixmapValue v = strip(12, Qt::gray);
        const QVariant var = QVariant::fromValue(v);
        // Looks the type up by its name, which works after initTestCase has registered it, and
        // expects the same id that fromValue put into the variant.
        QCOMPARE(QMetaType::type("KxGUI::ItemPixmapValue"), var.userType());
        const auto back = var.value<KxGUI::ItemPixmapValue>();
        // Keys and pixmaps must come back unchanged, since the models store the button pictures in
        // variants of this kind.
        QCOMPARE(back.keys(), QList<int>({0, 1, 2, 3}));
        QCOMPARE(back.value(2).size(), QSize(12, 12));
    }
};

// As with the dialog tests, a QApplication is created before the first test runs, and the moc
// output follows for the two Q_OBJECT classes defined above.
QTEST_MAIN(TestWidgetsTable)
#include "tst_widgets_table.moc"
