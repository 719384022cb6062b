// Proxy chain of the paged tables with 100,000 rows: source model ->
// QListSortFilterProxyModel -> KxSPageProxyModel (-> KxTableView), against a
// plain QSortFilterProxyModel over the same rows.
// Prints one line per figure: what, rows, time, ratio to the reference.
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "uicommon/KxStandardItemModelEx.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QSortFilterProxyModel>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kRows = 100000;

std::unique_ptr<UICommonMdl::KxStandardItemModelEx> makeSource(int rows)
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
    return m;
}

double ms(const std::function<void()>& f, int repeat = 1)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < repeat; ++i)
        f();
    return double(t.nsecsElapsed()) / 1e6 / repeat;
}

void line(const char* what, int rows, double chainMs, double refMs)
{
    std::printf("%-46s rows=%-7d chain=%10.3f ms  reference=%10.3f ms  ratio=%6.2f\n", what, rows, chainMs, refMs,
                refMs > 0 ? chainMs / refMs : 0.0);
    std::fflush(stdout);
}

void readPage(const QAbstractItemModel* m, int first, int count)
{
    volatile int sink = 0;
    for (int r = first; r < first + count && r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            sink += m->index(r, c).data().toString().size();
    (void)sink;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    auto chainSource = makeSource(kRows);
    auto refSource = makeSource(kRows);

    QListSortFilterProxyModel filter;
    KxGUI::KxSPageProxyModel page;
    KxGUI::KxTableView view;
    QSortFilterProxyModel reference;
    KxGUI::KxTableView refView;   // the plain proxy shown whole, as without paging

    const double attachChain = ms([&] {
        filter.setSourceModel(chainSource.get());
        filter.setFilterKeyColumn(-1);
        page.setSourceModel(&filter);
        view.setModel(&page);
    });
    const double attachRef = ms([&] {
        reference.setSourceModel(refSource.get());
        reference.setFilterKeyColumn(-1);
        refView.setModel(&reference);
    });
    line("attach models and view", kRows, attachChain, attachRef);
    view.resize(1200, 700);
    refView.resize(1200, 700);
    view.show();
    refView.show();
    QCoreApplication::processEvents();

    const QStringList patterns = {"room 4242", "#17#", "99999", "room"};
    for (const QString& p : patterns) {
        const double c = ms([&] {
            filter.setFilterRegExp(p);
            page.gotoPage(0);
            QCoreApplication::processEvents();
        });
        const double r = ms([&] {
            reference.setFilterRegExp(p);
            QCoreApplication::processEvents();
        });
        const QByteArray what = QString("filter \"%1\" (%2 match)").arg(p).arg(filter.rowCount()).toUtf8();
        line(what.constData(), kRows, c, r);
    }
    {
        const double c = ms([&] {
            filter.setFilterRegExp(QString());
            QCoreApplication::processEvents();
        });
        const double r = ms([&] {
            reference.setFilterRegExp(QString());
            QCoreApplication::processEvents();
        });
        line("clear filter", kRows, c, r);
    }

    for (int perPage : {20, 100}) {
        page.setItemsPerPage(perPage);
        const int pages = page.pagesCount();
        int k = 0;
        const double c = ms(
            [&] {
                page.gotoPage((k * 7919) % pages);
                readPage(&page, 0, perPage);
                ++k;
            },
            2000);
        k = 0;
        const double r = ms(
            [&] {
                refView.scrollTo(reference.index(((k * 7919) % pages) * perPage, 0));
                readPage(&reference, ((k * 7919) % pages) * perPage, perPage);
                ++k;
            },
            2000);
        const QByteArray what = QString("page switch + read %1 rows (mean)").arg(perPage).toUtf8();
        line(what.constData(), kRows, c, r);
    }
    {
        page.setItemsPerPage(20);
        page.gotoPage(page.pagesCount() / 2);
        const double c = ms([&] {
            view.repaint();
        }, 50);
        const double r = ms([&] {
            refView.repaint();
        }, 50);
        line("repaint view (mean)", kRows, c, r);
    }
    {
        const int n = 20000;
        const double c = ms([&] {
            for (int i = 0; i < n; ++i)
                chainSource->appendRow(new QStandardItem("x"));
        });
        const double r = ms([&] {
            for (int i = 0; i < n; ++i)
                refSource->appendRow(new QStandardItem("x"));
        });
        line("append 20000 rows one by one", kRows, c, r);

        // The same load with the sort-filter proxy detached while rows go in:
        // QSortFilterProxyModel rebuilds its mapping on every insert, so a
        // table filled row by row should be filled detached.
        const double d = ms([&] {
            filter.setSourceModel(nullptr);
            for (int i = 0; i < n; ++i)
                chainSource->appendRow(new QStandardItem("y"));
            filter.setSourceModel(chainSource.get());
            QCoreApplication::processEvents();
        });
        line("append 20000 rows, filter detached (vs attached)", kRows, d, c);
    }
    {
        const double c = ms([&] { chainSource->removeRows(0, 1); }, 200);
        const double r = ms([&] { refSource->removeRows(0, 1); }, 200);
        line("remove first row (mean)", kRows, c, r);
    }
    {
        // Header check box in auto mode over a sort-filter proxy (the batch
        // dialog's set-up): ticking every row from the header, against
        // ticking the same rows on a model no view watches.
        auto src = makeSource(kRows);
        auto bare = makeSource(kRows);
        src->setHeaderData(0, Qt::Horizontal, Qt::Unchecked, Qt::CheckStateRole);
        QListSortFilterProxyModel proxy;
        proxy.setSourceModel(src.get());
        KxGUI::KxTableView checkView;
        checkView.setModel(&proxy);
        checkView.resize(800, 600);
        checkView.show();
        QCoreApplication::processEvents();
        KxGUI::KxHeaderView* header = checkView.KxHeader();
        const QPoint box = header->CheckBoxRect().center();
        const double c = ms([&] {
            QMouseEvent press(QEvent::MouseButtonPress, box, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QMouseEvent release(QEvent::MouseButtonRelease, box, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(header->viewport(), &press);
            QCoreApplication::sendEvent(header->viewport(), &release);
        });
        const double r = ms([&] {
            for (int i = 0; i < kRows; ++i)
                bare->item(i, 0)->setCheckState(Qt::Checked);
        });
        if (src->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt() != Qt::Checked)
            std::printf("header click did not tick the header\n");
        line("header click ticks every row (auto mode)", kRows, c, r);
        const double one = ms([&] { src->item(kRows / 2, 0)->setCheckState(Qt::Unchecked); });
        const double oneRef = ms([&] { bare->item(kRows / 2, 0)->setCheckState(Qt::Unchecked); });
        line("untick one row, header follows", kRows, one, oneRef);
    }
    return 0;
}
