// The paged table on its own, used the way the "Dial Manager" page uses it:
// nine columns, labels as edit-role header data, the header tick following
// the rows, "No." = source row + 1 leading a click back to its record.
#include "HostFixture.h"
#include "PagedTableHost.h"
#include "WidgetDriver.h"

#include "ModuleConstants.h"
#include "NumberedCheckModel.h"
#include "PagedTable.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxSearchEdit.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QListSortFilterProxyModel.h"
#include "systemcommon/QPageComponent.h"

#include <QSignalSpy>
#include <QStandardItem>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace VIntercomConfigUI;
using Roles = KxGUI::struTreeViewData;

namespace {

// The "Dial Manager" table: nine columns, labels as edit-role data.
class NumberPage : public PagedTableHost
{
public:
    NumberPage()
        : PagedTableHost({"No.", "IP", "Port", "Name", "Device Type", "SIP Number", "SIP Status", "Online Status",
                          "Operation"},
                         Qt::EditRole)
    {
        // The first list holds the narrow widths, the second the wide ones. Both have eight
        // entries for nine columns; the last column gets no width here.
        table->SetColumnWidths({100, 145, 100, 100, 145, 150, 110, 100}, {170, 260, 260, 170, 260, 170, 170, 170});
        // Shared by the buttons of all rows, so it has to be set before Fill is called.
        looks = PagedTable::CutStrip(QString(), 18);
    }

    void Fill(int rows)
    {
        table->BeginFill();
        for (int i = 0; i < rows; ++i) {
            QList<QStandardItem*> items;
            for (int c = 0; c < 9; ++c)
                items << new QStandardItem(c == 1 ? QString("10.0.%1.1").arg(i) : QString("x%1").arg(i));
            items[0]->setCheckable(true);
            PagedTable::SetButton(items[8], 0, looks, "Modify");
            PagedTable::SetButton(items[8], 1, looks, "Delete");
            // The model takes ownership of the items.
            table->Source()->appendRow(items);
        }
        table->EndFill();
    }

    KxGUI::ItemPixmapValue looks;
};

void Type(KxGUI::KxSearchEdit* edit, const QString& text)
{
    // The keys have to reach the inner line edit if the search field has one; otherwise the field
    // itself takes them.
    QLineEdit* line = edit->findChild<QLineEdit*>();
    WidgetDriver::TypeInto(line ? static_cast<QWidget*>(line) : edit, text);
    QTest::keyClick(line ? static_cast<QWidget*>(line) : edit, Qt::Key_Return);
}

} // namespace

class TestPagedTable : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_host.reset(new HostFixture(0));
        m_page.reset(new NumberPage);
        m_page->resize(1300 + 40, 700);
        m_page->show();
        // The tests click into the view, so the window has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    }
    void cleanup()
    {
        // The page goes first, while the host it was built on still exists.
        m_page.reset();
        m_host.reset();
    }

    void chainAndHeader()
    {
        m_page->Fill(45);
        // The view reads from the page proxy, that from the filter, and the filter from the
        // source. Row numbers differ between these models, so a click has to be mapped back
        // through all of them.
        QCOMPARE(m_page->view->model(), static_cast<QAbstractItemModel*>(m_page->table->PageProxy()));
        QCOMPARE(m_page->table->PageProxy()->sourceModel(), static_cast<QAbstractItemModel*>(m_page->table->Filter()));
        QCOMPARE(m_page->table->Filter()->sourceModel(), static_cast<QAbstractItemModel*>(m_page->table->Source()));
        // The bar counts the rows of all pages, not those on the current one.
        QCOMPARE(m_page->bar->Count(), 45);
        NumberedCheckModel* src = m_page->table->Source();
        QCOMPARE(src->headerData(4, Qt::Horizontal, Qt::EditRole).toString(), QString("Device Type"));
        for (int c = 0; c < 9; ++c)
            QCOMPARE(src->headerData(c, Qt::Horizontal, Roles::HeaderSectionFlagRole).toInt(), kHeaderSectionFlag);
        // The item was filled with "x44", yet the cell reads 45: the number comes from the row and
        // not from the item's text.
        QCOMPARE(src->index(44, 0).data().toInt(), 45);
    }

    void columnWidths_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("first");
        // The switch lies between these two: up to 1300 the narrow list applies, from 1301 the
        // wide one.
        QTest::newRow("1300 narrow") << 1300 << 100;
        QTest::newRow("1301 wide") << 1301 << 170;
    }
    void columnWidths()
    {
        QFETCH(int, width);
        QFETCH(int, first);
        m_page->Fill(3);
        m_page->view->setFixedWidth(width);
        m_page->table->ApplyColumnWidths();
        QCOMPARE(m_page->view->columnWidth(0), first);
        // Column 7 is the last one with a width of its own; the expected first width tells which
        // list is in use.
        QCOMPARE(m_page->view->columnWidth(7), first == 100 ? 100 : 170);
    }

    // The search keyword matches as plain text, and a click under a search on
    // a later page still leads to the shown record.
    void searchAndClickMapToTheRecord()
    {
        m_page->Fill(45);
        // The leading blank is dropped before the search.
        Type(m_page->search, " 10.0.3");   // a dot only matches a dot
        QCOMPARE(m_page->table->FilteredRows(), 11);   // 10.0.3.1 and 10.0.30.1 .. 10.0.39.1
        QCOMPARE(m_page->bar->CurPage(), 1);
        QVERIFY(WidgetDriver::ClickPixmapButton(m_page->view, 1, 8, 1));
        QCOMPARE(m_page->clicked, QList<int>{30});
        // An open bracket alone is not a valid regular expression. Taken as plain text it simply
        // matches no row.
        Type(m_page->search, "(");
        QCOMPARE(m_page->table->FilteredRows(), 0);
        // Blanks only count as no keyword, so all rows come back.
        Type(m_page->search, "   ");
        QCOMPARE(m_page->table->FilteredRows(), 45);
        // Pages are counted from 1 here and hold 20 rows, so page 3 starts at source row 40 and
        // its row 2 is record 42.
        m_page->table->OnSignalOnPage(3);
        QVERIFY(WidgetDriver::ClickPixmapButton(m_page->view, 2, 8, 1));
        QCOMPARE(m_page->clicked.last(), 42);
    }

    // The header tick over the rows that pass the search, and back from the rows.
    void headerTick()
    {
        m_page->Fill(30);
        QString keyword = "x2";
        m_page->table->Search(keyword);   // x2, x20..x29
        QVERIFY(WidgetDriver::ClickHeaderCheckBox(m_page->view));
        NumberedCheckModel* src = m_page->table->Source();
        QCOMPARE(src->CheckState(2), Qt::Checked);
        QCOMPARE(src->CheckState(25), Qt::Checked);
        // Row 3 does not pass the search, so the header tick must leave it alone.
        QCOMPARE(src->CheckState(3), Qt::Unchecked);
        QCOMPARE(m_page->table->FilteredRowsState(), Qt::Checked);
        // Row 0 of the view is source row 2. Unticking it leaves ten of the eleven matching rows
        // ticked, hence the partial state below.
        QVERIFY(WidgetDriver::ClickRowCheckBox(m_page->view, 0));
        m_page->table->UpdateHeaderTick();
        QCOMPARE(m_page->table->Filter()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(),
                 int(Qt::PartiallyChecked));
        // Resets only the header. The ten rows stay ticked, which is why the full table is
        // partially checked at the end.
        m_page->table->ClearHeaderTick();
        QCOMPARE(m_page->table->Filter()->headerData(0, Qt::Horizontal, Qt::CheckStateRole).toInt(),
                 int(Qt::Unchecked));
        keyword.clear();
        m_page->table->Search(keyword);
        QCOMPARE(m_page->table->FilteredRowsState(), Qt::PartiallyChecked);
    }

    void removeManyRunsKeepsThePageAndNumbers()
    {
        m_page->Fill(100);
        m_page->table->OnSignalOnPage(2);
        QVector<int> rows;
        // Ten separate single rows, all of them before page 2, which is the page on show.
        for (int r = 0; r < 20; r += 2)
            rows << r;
        m_page->table->RemoveSourceRows(rows);
        m_page->table->Renumber();
        QCOMPARE(m_page->table->Source()->rowCount(), 90);
        // currentPage counts from 0, so 1 is still page 2.
        QCOMPARE(m_page->table->PageProxy()->currentPage(), 1);
        // The page starts at source row 20, numbered 21. With ten rows removed before it, that row
        // is the one filled as "x30".
        QCOMPARE(m_page->view->model()->index(0, 0).data().toInt(), 21);
        QCOMPARE(m_page->view->model()->index(0, 3).data().toString(), QString("x30"));
        QCOMPARE(m_page->bar->Count(), 90);
    }

private:
    // Declared before m_page and so destroyed after it, the same order as in cleanup.
    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<NumberPage> m_page;
};

QTEST_MAIN(TestPagedTable)
#include "tst_pagedtable.moc"
