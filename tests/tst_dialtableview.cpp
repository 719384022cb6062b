// The "Dial Manager" table as the operator reads it: a cell's text that the
// column may cut is its tooltip, in every kind of row and after the entry
// changed; after Modify and Add the operator's page stays and the row just
// edited or added is in view.
#include "DeviceDialogSite.h"
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"
#include "ModuleConstants.h"

#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxSPageProxyModel.h"
#include "kxgui/KxTableView.h"
#include "systemcommon/QPageComponent.h"

#include <QHelpEvent>
#include <QStandardItemModel>
#include <QToolTip>
#include <QtTest>

using namespace VIntercomConfigUI;

namespace {

const std::string kLongName = "Indoor monitor of the east wing, building 12, second floor";

// The columns whose text a narrow column may cut ("No." is never cut; the
// buttons have tooltips of their own).
const int kTextColumns[] = {DialColIp, DialColPort, DialColName, DialColKind, DialColNumber, DialColSipStatus,
                            DialColOnline};

// The tooltip the view shows over a cell of the page shown, as a hovering
// mouse asks for it; empty when it shows none.
QString TooltipOver(const TableDriver& t, int viewRow, int column)
{
    QToolTip::hideText();
    KxGUI::KxTableView* view = t.View();
    const QRect cell = view->visualRect(view->model()->index(viewRow, column));
    const QPoint at = cell.center();
    QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(view->viewport(), &event);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

// The view row of the page shown that holds the device's entry; -1 when
// the page does not show it.
int ViewRowOf(const TableDriver& t, int64_t devId)
{
    QAbstractItemModel* shown = t.View()->model();
    for (int r = 0; r < shown->rowCount(); ++r)
        if (shown->index(r, DialColNo).data(KxGUI::struTreeViewData::RowIdRole).toLongLong() == devId)
            return r;
    return -1;
}

// The whole row lies in the view's viewport (no scrolling needed to see it).
bool RowInView(const TableDriver& t, int viewRow)
{
    KxGUI::KxTableView* view = t.View();
    const QRect rect = view->visualRect(view->model()->index(viewRow, DialColNumber));
    return rect.isValid() && view->viewport()->rect().contains(rect);
}

} // namespace

class TestDialTableView : public DialPageTest
{
    Q_OBJECT

private slots:
    void cutTextsAreTooltips_data();
    void cutTextsAreTooltips();
    void modifyAndAddKeepThePlace_data();
    void modifyAndAddKeepThePlace();
};

void TestDialTableView::cutTextsAreTooltips_data()
{
    QTest::addColumn<QString>("row");
    QTest::newRow("a row answered from its entry") << "listed";
    QTest::newRow("a row showing another entry") << "items";
    QTest::newRow("after its entry changed") << "changed";
}

// Every cut text reads in full as the cell's tooltip, answered from what the
// row shows; the operation buttons keep their own tips.
void TestDialTableView::cutTextsAreTooltips()
{
    QFETCH(QString, row);
    DialPageFixture& fx = Make();
    const int64_t id = fx.AddNumbered(ZrSdk::EM_SIPDEV_APARTMENT, "12#80#8003", "192.168.100.200", true, kLongName);
    fx.Reload();
    if (row == "items") {
        CorvModel::VIDevNumInfo other = fx.Page()->NumberAt(0);
        other.devType = ZrSdk::EM_SIPDEV_2ND_CONFIRM;
        other.name = kLongName + " (shown)";
        fx.Page()->UpdateRow(0, other);
    } else if (row == "changed") {
        fx.Page()->OnDeviceModified(id, kLongName + " (renamed)", "192.168.100.201", 8000);
    }

    TableDriver t = fx.Numbers();
    QStandardItemModel* source = t.Source();
    for (int column : kTextColumns) {
        const QModelIndex cell = source->index(0, column);
        const QString text = cell.data(Qt::DisplayRole).toString();
        QVERIFY2(!text.isEmpty(), qPrintable(QString::number(column)));
        QCOMPARE(cell.data(Qt::ToolTipRole).toString(), text);
    }
    const QString name = source->index(0, DialColName).data().toString();
    QVERIFY(name.startsWith(QString::fromStdString(kLongName)));
    QCOMPARE(TooltipOver(t, 0, DialColName), name);
    QCOMPARE(TooltipOver(t, 0, DialColKind), source->index(0, DialColKind).data().toString());

    const QModelIndex op = source->index(0, DialColOperation);
    QVERIFY(op.data(Qt::ToolTipRole).toString().isEmpty());
    QCOMPARE(op.data(PixmapTipRoleOf(DialButtonModify)).toString(), QString("Modify"));
}

void TestDialTableView::modifyAndAddKeepThePlace_data()
{
    QTest::addColumn<int>("perPage");
    QTest::addColumn<int>("page");      // the page shown (from 1)
    QTest::addColumn<int>("viewRow");   // the row whose Modify is clicked
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("pageAfter");
    QTest::addColumn<bool>("inView");   // the row edited or added is shown, scrolled to
    // 95 door stations: 5 pages of 20 rows, or 2 of 50.
    QTest::newRow("a new name on page 2") << 20 << 2 << 3 << "rename" << 2 << true;
    QTest::newRow("a new name low on a long page") << 50 << 1 << 45 << "rename" << 1 << true;
    QTest::newRow("a new number moves the entry to the end") << 20 << 2 << 3 << "renumber" << 5 << true;
    QTest::newRow("an add on the last page") << 50 << 2 << -1 << "add" << 2 << true;
    QTest::newRow("an add while an earlier page is shown") << 20 << 2 << -1 << "add" << 2 << false;
}

// Modify keeps the operator on the page of the row edited (the page shown,
// unless a new number moved the entry to the end), Add on the page shown;
// the row is scrolled into view when that page holds it.
void TestDialTableView::modifyAndAddKeepThePlace()
{
    QFETCH(int, perPage);
    QFETCH(int, page);
    QFETCH(int, viewRow);
    QFETCH(QString, action);
    QFETCH(int, pageAfter);
    QFETCH(bool, inView);
    DeviceDialogSite site(0);
    for (int i = 1; i <= 95; ++i)
        site.fx.AddNumbered(ZrSdk::EM_SIPDEV_KDU, QString("3#2#80%1").arg(i, 2, 10, QChar('0')).toStdString(),
                            "10.7.0." + std::to_string(i));
    site.fx.Reload();
    TableDriver t = site.fx.Numbers();
    t.PageBar()->ChangePerPage(perPage);
    t.GotoPage(page);
    QCOMPARE(t.PageProxy()->currentPage(), page - 1);

    int64_t devId = -1;
    if (action == "add") {
        devId = site.devices["door"];
        QVERIFY(site.WithAddDialog([&] {
            QVERIFY(site.PickDevice(devId));
            QVERIFY(site.ChooseRoomNode("3#2"));
            site.Type("lineEditNum1", "99");
            QVERIFY(site.PressSave());
        }));
    } else {
        devId = t.View()->model()->index(viewRow, DialColNo).data(KxGUI::struTreeViewData::RowIdRole).toLongLong();
        QVERIFY(site.WithEditDialog(viewRow, [&] {
            if (action == "rename")
                site.Type("lineEditPort_2", "Renamed gate");
            else
                site.Type("lineEditNum1", "99");
            QVERIFY(site.PressSave());
        }));
    }
    QCOMPARE(site.fx.Page()->NumberCount(), action == "add" ? 96 : 95);

    QCOMPARE(t.PageProxy()->currentPage(), pageAfter - 1);
    QCOMPARE(t.PageBar()->CurPage(), pageAfter);
    const int row = ViewRowOf(t, devId);
    QCOMPARE(row >= 0, inView);
    if (inView)
        QVERIFY2(RowInView(t, row), qPrintable(QString("view row %1").arg(row)));
    if (action == "rename")
        QCOMPARE(t.Cell(viewRow, DialColNumber),
                 QString("3#2#80%1").arg((page - 1) * perPage + viewRow + 1, 2, 10, QChar('0')));
}

QTEST_MAIN(TestDialTableView)
#include "tst_dialtableview.moc"
