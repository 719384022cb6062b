// The building combo box of the "Priority Manager" page: the popup list from
// the store, what is taken over and when, and its life with an open popup.
#include "CBuildingCombox.h"
#include "HostFixture.h"

#include "corvmodel/VIParkDataManagerEx.h"
#include "sim/StoreControl.h"
#include "zel/DPrintLog.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using VIntercomConfigUI::CBuildingCombox;

namespace {

QStringList ListedNames(const CBuildingCombox& combo)
{
    QStringList names;
    for (int r = 0; r < combo.ListWidget()->count(); ++r)
        names << combo.ListWidget()->item(r)->data(VIntercomConfigUI::BuildingNameRole).toString();
    return names;
}

QCheckBox* BoxOf(const CBuildingCombox& combo, const QString& name)
{
    QListWidget* list = combo.ListWidget();
    for (int r = 0; r < list->count(); ++r)
        if (list->item(r)->data(VIntercomConfigUI::BuildingNameRole).toString() == name)
            return qobject_cast<QCheckBox*>(list->itemWidget(list->item(r)));
    return nullptr;
}

QStringList Chosen(const CBuildingCombox& combo)
{
    std::vector<std::string> names;
    combo.GetSelectBuilding(names);
    QStringList out;
    for (const std::string& name : names)
        out << QString::fromStdString(name);
    return out;
}

std::vector<std::string> Std(const QStringList& names)
{
    std::vector<std::string> out;
    for (const QString& name : names)
        out.push_back(name.toStdString());
    return out;
}

// A real click on a row's check box, at its indicator.
void ClickBox(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
}

} // namespace

class TestBuildingCombox : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_host.reset(new HostFixture(0));
        m_host->AddPark();
        m_combo.reset(new CBuildingCombox);
        m_combo->resize(200, 26);
        m_combo->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_combo.get()));
    }
    void cleanup()
    {
        m_combo.reset();
        m_host.reset();
    }

    void listsBuildingsInTextualOrder_data();
    void listsBuildingsInTextualOrder();
    void failingStoreLeavesTheListEmpty();
    void togglesTakeEffectWhenThePopupCloses();
    void setSelectBuildingChecksExactlyTheNamed_data();
    void setSelectBuildingChecksExactlyTheNamed();
    void pressBesideABoxNeitherTogglesNorCloses();
    void destroyedWithItsPopupOpen();
    void eventsAreLoggedAtTraceLevel();

private:
    void AddBuildings(const QStringList& names)
    {
        for (const QString& name : names)
            m_host->AddBuilding(name.toStdString());
    }
    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<CBuildingCombox> m_combo;
};

void TestBuildingCombox::listsBuildingsInTextualOrder_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("numbers as text") << QStringList{"2", "10", "1"} << QStringList{"1", "10", "2"};
    QTest::newRow("1 to 20") << QStringList{"20", "2", "19", "11", "1", "10"}
                             << QStringList{"1", "10", "11", "19", "2", "20"};
    QTest::newRow("case-sensitive") << QStringList{"b", "B", "a"} << QStringList{"B", "a", "b"};
}

void TestBuildingCombox::listsBuildingsInTextualOrder()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, listed);
    AddBuildings(stored);
    m_combo->InitBuildingList();
    QCOMPARE(ListedNames(*m_combo), listed);
    QCOMPARE(m_combo->currentIndex(), -1);
    for (const QString& name : listed) {
        QCheckBox* box = BoxOf(*m_combo, name);
        QVERIFY(box);
        QCOMPARE(box->text(), name);
        QVERIFY(!box->isChecked());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    }
    // Ids ride along with the names.
    QListWidgetItem* first = m_combo->ListWidget()->item(0);
    QCOMPARE(first->data(VIntercomConfigUI::BuildingIdRole).toLongLong(),
             qint64(m_host->Store()->GetBuildingId(listed.first().toStdString())));
}

void TestBuildingCombox::failingStoreLeavesTheListEmpty()
{
    AddBuildings({"1", "2"});
    m_combo->InitBuildingList();
    m_combo->SetSelectBuilding({"1"});
    QCOMPARE(m_combo->LineEdit()->text(), QString("1"));

    HostSim::StoreControl::Instance()->FailOperation("GetAllBuilding");
    m_combo->InitBuildingList();
    QCOMPARE(m_combo->ListWidget()->count(), 0);
    m_combo->showPopup();
    m_combo->hidePopup();
    QCOMPARE(m_combo->LineEdit()->text(), QString());
    QCOMPARE(m_combo->LineEdit()->toolTip(), QString());
    QVERIFY(Chosen(*m_combo).isEmpty());
}

void TestBuildingCombox::togglesTakeEffectWhenThePopupCloses()
{
    AddBuildings({"2", "10", "1"});
    m_combo->InitBuildingList();
    m_combo->SetSelectBuilding({});
    QSignalSpy hides(m_combo.get(), &CBuildingCombox::sigHide);
    QSignalSpy finishes(m_combo.get(), &CBuildingCombox::SignalSelectFinish);

    m_combo->showPopup();
    QVERIFY(m_combo->ListWidget()->isVisible());
    ClickBox(BoxOf(*m_combo, "10"));
    ClickBox(BoxOf(*m_combo, "1"));
    QVERIFY(BoxOf(*m_combo, "10")->isChecked());
    QVERIFY(m_combo->ListWidget()->isVisible());   // a toggle does not close it
    QCOMPARE(m_combo->LineEdit()->text(), QString());
    QVERIFY(Chosen(*m_combo).isEmpty());

    m_combo->hidePopup();
    QCOMPARE(hides.count(), 1);
    QCOMPARE(finishes.count(), 1);
    // List order, not the order of checking.
    QCOMPARE(m_combo->LineEdit()->text(), QString("1, 10"));
    QCOMPARE(m_combo->LineEdit()->toolTip(), QString("1, 10"));
    QCOMPARE(Chosen(*m_combo), QStringList({"1", "10"}));
    QVERIFY(m_combo->LineEdit()->isReadOnly());
}

void TestBuildingCombox::setSelectBuildingChecksExactlyTheNamed_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<QString>("text");
    QTest::newRow("a repeated name checks its row once") << QStringList{} << QStringList{"3", "3"}
                                                         << QStringList{"3"} << "3";
    QTest::newRow("unknown names are ignored") << QStringList{} << QStringList{"9", "1"} << QStringList{"1"} << "1";
    QTest::newRow("rows not named are unchecked") << QStringList{"1", "2"} << QStringList{"3"} << QStringList{"3"}
                                                  << "3";
    QTest::newRow("an empty list unchecks all") << QStringList{"1", "3"} << QStringList{} << QStringList{} << "";
    QTest::newRow("names taken in list order") << QStringList{} << QStringList{"3", "1"} << QStringList{"1", "3"}
                                               << "1, 3";
}

void TestBuildingCombox::setSelectBuildingChecksExactlyTheNamed()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, names);
    QFETCH(QStringList, checked);
    QFETCH(QString, text);
    AddBuildings({"1", "2", "3"});
    m_combo->InitBuildingList();
    m_combo->SetSelectBuilding(Std(before));
    m_combo->SetSelectBuilding(Std(names));
    QStringList boxes;
    for (const QString& name : ListedNames(*m_combo))
        if (BoxOf(*m_combo, name)->isChecked())
            boxes << name;
    QCOMPARE(boxes, checked);
    QCOMPARE(Chosen(*m_combo), checked);
    QCOMPARE(m_combo->LineEdit()->text(), text);
    QCOMPARE(m_combo->LineEdit()->toolTip(), text);
}

void TestBuildingCombox::pressBesideABoxNeitherTogglesNorCloses()
{
    AddBuildings({"1", "2"});
    m_combo->InitBuildingList();
    m_combo->SetSelectBuilding({});
    m_combo->showPopup();
    QListWidget* list = m_combo->ListWidget();
    QCheckBox* box = BoxOf(*m_combo, "2");
    const QRect row = list->visualItemRect(list->item(1));
    // Right of the box's text, still on the row.
    const QPoint beside(row.right() - 4, row.center().y());
    // Qt ignores releases for a double-click interval after the popup opened.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    QTest::mouseMove(list->viewport(), beside);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    QVERIFY(!box->isChecked());
    QVERIFY(list->selectedItems().isEmpty());
    QVERIFY(list->isVisible());
    m_combo->hidePopup();
    QVERIFY(Chosen(*m_combo).isEmpty());
}

void TestBuildingCombox::destroyedWithItsPopupOpen()
{
    AddBuildings({"1", "2"});
    m_combo->InitBuildingList();
    m_combo->showPopup();
    QPointer<QListWidget> list = m_combo->ListWidget();
    QPointer<QLineEdit> edit = m_combo->LineEdit();
    QVERIFY(list && list->isVisible());
    int hides = 0;
    connect(m_combo.get(), &CBuildingCombox::sigHide, this, [&hides] { ++hides; });
    m_combo.reset();
    // QComboBox took both with it, once; nobody heard of a closing popup.
    QVERIFY(!list);
    QVERIFY(!edit);
    QCOMPARE(hides, 0);
    QApplication::processEvents();
}

void TestBuildingCombox::eventsAreLoggedAtTraceLevel()
{
    AddBuildings({"1"});
    m_combo->InitBuildingList();
    zel::DPrintLog* log = zel::DPrintLog::instance();
    const QString ignored = QString::fromUtf8("CBuildingCombox::eventFilter\xEF\xBC\x9A" "event->ignore()");
    const QString eventLine = QString::fromUtf8("CBuildingCombox::eventFilter\xEF\xBC\x9A" "event:%1");
    auto pressBeside = [this] {
        QListWidget* list = m_combo->ListWidget();
        const QPoint beside(list->visualItemRect(list->item(0)).right() - 4, list->visualItemRect(list->item(0)).center().y());
        QTest::mousePress(list->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, beside);
    };

    m_combo->showPopup();
    log->ClearRecent();
    pressBeside();
    QVERIFY(log->RecentLines().isEmpty());   // dropped at the default threshold

    log->SetThreshold(zel::DLOG_LEVEL_TRACE);
    pressBeside();
    const QStringList lines = log->RecentLines();
    QVERIFY2(lines.contains(ignored), qPrintable(lines.join('\n')));
    QVERIFY(lines.contains(eventLine.arg(int(QEvent::MouseButtonRelease))));
    QVERIFY(!lines.contains(eventLine.arg(int(QEvent::MouseButtonPress))));   // the consumed press
    m_combo->hidePopup();
}

QTEST_MAIN(TestBuildingCombox)
#include "tst_buildingcombox.moc"
