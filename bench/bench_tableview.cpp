// The paged tables' proxy chain with 100,000 rows: source model ->
// QListSortFilterProxyModel -> KxSPageProxyModel -> KxTableView (with its
// KxHeaderView). Reference: a plain QSortFilterProxyModel and a plain
// QTableView over a source model holding the same rows (its own copy, so
// that neither chain hears the other's changes), the whole list in one
// scrolled view. Every figure does the same operation on both; one line per
// figure: what, rows, time, reference, ratio.
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "uicommon/KxStandardItemModelEx.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <QTableView>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 100000;

std::unique_ptr<UICommonMdl::KxStandardItemModelEx> MakeSource(int rows)
{
    auto m = std::make_unique<UICommonMdl::KxStandardItemModelEx>(rows, 6, true);
    for (int r = 0; r < rows; ++r) {
        auto* no = new QStandardItem(QString::number(r + 1));
        no->setCheckable(true);
        m->setItem(r, 0, no);
        m->setItem(r, 1, new QStandardItem(QString("room %1").arg(r)));
        m->setItem(r, 2, new QStandardItem(QString::number(1000 + r)));
        m->setItem(r, 3, new QStandardItem(QString("%1#%2#%3").arg(r % 98 + 1).arg(r % 80 + 1).arg(1000 + r)));
        m->setItem(r, 4, new QStandardItem("Not Issued"));
        m->setItem(r, 5, new QStandardItem);
    }
    m->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);   // a header check box
    return m;
}

double Ms(const std::function<void()>& f, int repeat = 1)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < repeat; ++i)
        f();
    return double(t.nsecsElapsed()) / 1e6 / repeat;
}

void Line(const char* what, int rows, double chainMs, double refMs)
{
    std::printf("%-46s rows=%-7d chain=%10.3f ms  reference=%10.3f ms  ratio=%6.2f\n", what, rows, chainMs, refMs,
                refMs > 0 ? chainMs / refMs : 0.0);
    std::fflush(stdout);
}

void ReadRows(const QAbstractItemModel* m, int first, int count)
{
    volatile int sink = 0;
    for (int r = first; r < first + count && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            sink += m->index(r, c).data().toString().size();
    (void)sink;
}

// One chain and its plain reference, each over its own source.
struct Chains
{
    std::unique_ptr<UICommonMdl::KxStandardItemModelEx> source = MakeSource(kRows);
    QListSortFilterProxyModel filter;
    KxGUI::KxSPageProxyModel page;
    KxGUI::KxTableView view;

    std::unique_ptr<UICommonMdl::KxStandardItemModelEx> refSource = MakeSource(kRows);
    QSortFilterProxyModel refFilter;
    QTableView refView;

    void Show()
    {
        view.resize(1200, 700);
        refView.resize(1200, 700);
        view.show();
        refView.show();
        QCoreApplication::processEvents();
    }
};

void AttachAndFilter(Chains& t)
{
    const double attach = Ms([&] {
        t.filter.setSourceModel(t.source.get());
        t.filter.setFilterKeyColumn(-1);
        t.page.setSourceModel(&t.filter);
        t.view.setModel(&t.page);
    });
    const double attachRef = Ms([&] {
        t.refFilter.setSourceModel(t.refSource.get());
        t.refFilter.setFilterKeyColumn(-1);
        t.refView.setModel(&t.refFilter);
    });
    Line("attach models and view", kRows, attach, attachRef);
    t.Show();

    // Both filter by the same regular expression over every column, then draw.
    for (const QString& p : {QString("room 4242"), QString("#17#"), QString("99999"), QString("room")}) {
        const double c = Ms([&] {
            t.filter.setFilterRegExp(p);
            t.page.gotoPage(0);
            QCoreApplication::processEvents();
        });
        const double r = Ms([&] {
            t.refFilter.setFilterRegExp(p);
            QCoreApplication::processEvents();
        });
        const QByteArray what = QString("filter \"%1\" (%2 match)").arg(p).arg(t.filter.rowCount()).toUtf8();
        Line(what.constData(), kRows, c, r);
    }
    const double clear = Ms([&] {
        t.filter.setFilterRegExp(QString());
        QCoreApplication::processEvents();
    });
    const double clearRef = Ms([&] {
        t.refFilter.setFilterRegExp(QString());
        QCoreApplication::processEvents();
    });
    Line("clear filter", kRows, clear, clearRef);
}

void BrowseAndPaint(Chains& t)
{
    // A page of the chain against scrolling the plain view to the same rows.
    for (int perPage : {20, 100}) {
        t.page.setItemsPerPage(perPage);
        const int pages = t.page.pagesCount();
        int k = 0;
        const double c = Ms(
            [&] {
                t.page.gotoPage((k * 7919) % pages);
                ReadRows(&t.page, 0, perPage);
                ++k;
            },
            2000);
        k = 0;
        const double r = Ms(
            [&] {
                const int first = ((k * 7919) % pages) * perPage;
                t.refView.scrollTo(t.refFilter.index(first, 0), QAbstractItemView::PositionAtTop);
                ReadRows(&t.refFilter, first, perPage);
                ++k;
            },
            2000);
        const QByteArray what = QString("page switch + read %1 rows (mean)").arg(perPage).toUtf8();
        Line(what.constData(), kRows, c, r);
    }
    t.page.setItemsPerPage(20);
    t.page.gotoPage(t.page.pagesCount() / 2);
    t.refView.scrollTo(t.refFilter.index(kRows / 2, 0), QAbstractItemView::PositionAtTop);
    const double paint = Ms([&] { t.view.repaint(); }, 50);
    const double paintRef = Ms([&] { t.refView.repaint(); }, 50);
    Line("repaint view (mean)", kRows, paint, paintRef);
}

// Appends rows one by one, with the proxy detached meanwhile when asked.
double Append(QSortFilterProxyModel& filter, QStandardItemModel& source, int n, const QString& text, bool detach)
{
    return Ms([&] {
        if (detach)
            filter.setSourceModel(nullptr);
        for (int i = 0; i < n; ++i)
            source.appendRow(new QStandardItem(text));
        if (detach)
            filter.setSourceModel(&source);
        QCoreApplication::processEvents();
    });
}

void ChangeRows(Chains& t)
{
    const int n = 20000;
    Line("append 20000 rows one by one", kRows, Append(t.filter, *t.source, n, "x", false),
         Append(t.refFilter, *t.refSource, n, "x", false));
    // How the pages fill their tables: the sort-filter proxy detached while
    // rows go in, attached again after; the plain proxy likewise.
    Line("append 20000 rows, proxy detached meanwhile", kRows, Append(t.filter, *t.source, n, "y", true),
         Append(t.refFilter, *t.refSource, n, "y", true));

    const double remove = Ms([&] { t.source->removeRows(0, 1); }, 200);
    const double removeRef = Ms([&] { t.refSource->removeRows(0, 1); }, 200);
    Line("remove first row (mean)", kRows, remove, removeRef);
}

void TickRows()
{
    // The batch dialog's set-up: a KxTableView in its header's auto mode right
    // over the sort-filter proxy; the header click ticks every row of it. The
    // plain table ticks the same rows through its proxy, row by row.
    auto source = MakeSource(kRows);
    QListSortFilterProxyModel filter;
    filter.setSourceModel(source.get());
    KxGUI::KxTableView view;
    view.setModel(&filter);
    auto refSource = MakeSource(kRows);
    QSortFilterProxyModel refFilter;
    refFilter.setSourceModel(refSource.get());
    QTableView refView;
    refView.setModel(&refFilter);
    for (QWidget* w : {static_cast<QWidget*>(&view), static_cast<QWidget*>(&refView)}) {
        w->resize(800, 600);
        w->show();
    }
    QCoreApplication::processEvents();

    KxGUI::KxHeaderView* header = view.KxHeader();
    const QPoint box = header->CheckBoxRect().center();
    const double tick = Ms([&] {
        QMouseEvent press(QEvent::MouseButtonPress, box, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, box, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(header->viewport(), &press);
        QCoreApplication::sendEvent(header->viewport(), &release);
    });
    const double tickRef = Ms([&] {
        for (int r = 0; r < refFilter.rowCount(); ++r)
            refFilter.setData(refFilter.index(r, 0), Qt::Checked, Qt::CheckStateRole);
    });
    if (source->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() != Qt::Checked)
        std::printf("the header click did not tick the header\n");
    Line("header click ticks every row (auto mode)", kRows, tick, tickRef);

    // One row unticked: the header follows it; the plain view only redraws it.
    const int row = kRows / 2;
    const double one = Ms([&] { source->item(row, 0)->setCheckState(Qt::Unchecked); });
    const double oneRef = Ms([&] { refSource->item(row, 0)->setCheckState(Qt::Unchecked); });
    Line("untick one row, header follows", kRows, one, oneRef);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Chains t;
    AttachAndFilter(t);
    BrowseAndPaint(t);
    ChangeRows(t);
    TickRows();
    return 0;
}
