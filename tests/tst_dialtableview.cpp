// The "Dial Manager" table as the operator reads it: a cell's text that the
// column may cut is its tooltip, in every kind of row and after the entry
// changed.
#include "DialManager.h"
#include "DialManagerConstants.h"
#include "DialPageFixture.h"
#include "DialTestUtil.h"
#include "ModuleConstants.h"

#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxTableView.h"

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

} // namespace

class TestDialTableView : public DialPageTest
{
    Q_OBJECT

private slots:
    void cutTextsAreTooltips_data();
    void cutTextsAreTooltips();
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

QTEST_MAIN(TestDialTableView)
#include "tst_dialtableview.moc"
