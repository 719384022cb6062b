// The "Priority Manager" page: its form and tables, showing a rule, the view,
// edit and add states, choosing and ordering targets, and the forwarding of
// online changes to the SIP core.
#include "PriorityPageFixture.h"

#include "CBuildingCombox.h"
#include "ModuleConstants.h"
#include "PluginApiTable.h"
#include "PriorityGroup.h"
#include "PriorityGroupConstants.h"

#include "corvlogic/IDeviceManager.h"
#include "kxgui/KxHeaderView.h"
#include "kxgui/KxLineEdit.h"
#include "kxgui/KxRoles.h"
#include "kxgui/KxTableView.h"
#include "uicommon/CommonFun.h"
#include "zel/DPrintLog.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTest>

#include <map>

using Roles = KxGUI::struTreeViewData;
using namespace VIntercomConfigUI;

namespace {

// Reads the labels from the source model, in column order. A tick column has an empty label, so it
// still takes its place in the expected list.
QStringList HeaderLabels(const TableDriver& table)
{
    QStringList labels;
    for (int c = 0; c < table.Source()->columnCount(); ++c)
        labels << table.Source()->headerData(c, Qt::Horizontal).toString();
    return labels;
}

// Whether button k of a chosen row shows its disabled picture in every look.
bool LooksDisabled(const TableDriver& selected, int row, int k, const QString& image)
{
    // Both sides are brought to the same format, since images stored differently would not compare
    // by their pixels alone. In the premultiplied form fully transparent pixels are equal whatever
    // colour they carried.
    const QImage disabled = QImage(UICommonMdl::CommonFun::GetSkinPath("VIntercomConfigUI", "") + image)
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const auto looks = selected.Source()
                           ->index(row, SelectedColOperation)
                           .data(PixmapButtonRoleOf(k))
                           .value<KxGUI::ItemPixmapValue>();
    // Each button holds four pictures. A missing skin file would load as a null image, and the
    // test for that keeps it from passing as a match.
    if (looks.size() != 4 || disabled.isNull())
        return false;
    for (const QPixmap& look : looks)
        if (look.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied) != disabled)
            return false;
    return true;
}

// Judges by the picture shown, not by a flag: a row's Up button counts as disabled only if all
// four looks are the disabled arrow.
bool UpDisabled(const TableDriver& t, int row)
{
    return LooksDisabled(t, row, SelectedButtonUp, "list_up_d.png");
}

bool DownDisabled(const TableDriver& t, int row)
{
    return LooksDisabled(t, row, SelectedButtonDown, "list_down_d.png");
}

} // namespace

// Tests store rules in the fixture, build the page, press its controls through the table drivers
// and read names back. The page reads the rules while being built or shown, so StoreRule() comes
// before MakePage().
class TestPriorityGroup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The argument is the level the host is set up with; parkLevelHidesTheBuildingChoice()
        // uses another one.
        m_fx.reset(new PriorityPageFixture(0));
        for (const char* b : {"1", "2", "3"})
            m_fx->AddBuilding(b);
        // Names and keys in different orders: candidates follow the keys.
        m_ids["Lobby"] = m_fx->AddKmu("Lobby", "888888102");
        m_ids["Guard"] = m_fx->AddKmu("Guard", "888888101");
        m_ids["Gate"] = m_fx->AddKmu("Gate", "888888103");
        // The client is no device of the host: its id is a constant, and it is offered only when
        // the SIP core reports a client.
        m_ids["Client"] = kClientTargetId;
    }
    void cleanup()
    {
        m_fx.reset();
        m_ids.clear();
    }

    void formAndTables();
    void withoutRulesTheEmptyPageAddsARule();
    void ruleDetailListsTargetsAndCandidates_data();
    void ruleDetailListsTargetsAndCandidates();
    void upAndDownMoveByPosition_data();
    void upAndDownMoveByPosition();
    void singleTargetLooksFixedAndViewStateIgnoresButtons();
    void removedTargetBecomesTheLastCandidate();
    void selectAppendsCheckedCandidatesInTheirOrder();
    void cancelAndShowingAgainDropEdits();
    void pressOnAGroupRowLeavesEditing();
    void nameTooltipFollowsTyping();
    void parkLevelHidesTheBuildingChoice();
    void onlineChangeReachesTheSipCoreWithItsKind_data();
    void onlineChangeReachesTheSipCoreWithItsKind();
    void onlineChangesThatReachNothing_data();
    void onlineChangesThatReachNothing();
    void withoutDeviceManagerOnlyTheClientIsOffered();
    void destroyedWithTheBuildingPopupOpen();

private:
    // Turns names into target ids. A name not in the map becomes 9999, which stands for a device
    // the host does not have. The lookup goes through count() first because operator[] would
    // insert an entry with id 0.
    std::vector<int64_t> Ids(const QStringList& names)
    {
        std::vector<int64_t> ids;
        for (const QString& name : names)
            ids.push_back(m_ids.count(name) ? m_ids[name] : 9999);
        return ids;
    }
    // A rule "A" with these targets, the page built and shown, Modify pressed.
    void EditRuleWith(const QStringList& targets)
    {
        // The rule is stored before the page exists, so it is the page's row 0 when Modify is
        // pressed.
        m_fx->StoreRule("A", {"1"}, Ids(targets));
        m_fx->MakePage();
        QVERIFY(m_fx->Groups().ClickButton(0, GroupButtonModify));
        QCOMPARE(m_fx->Page()->EditState(), int(PriorityStateEdit));
    }
    // Held by pointer so that each test starts with a new host, and a test can exchange the host
    // midway.
    std::unique_ptr<PriorityPageFixture> m_fx;
    std::map<QString, int64_t> m_ids;
};

void TestPriorityGroup::formAndTables()
{
    m_fx->StoreRule("A", {"1"}, Ids({"Guard"}));
    PriorityGroup* page = m_fx->MakePage();
    QCOMPARE(page->objectName(), QString("PriorityGroup"));
    for (const char* name : {"btnAdd", "btnDelete", "btnSelect", "btnOK", "btnCancel"})
        QCOMPARE(m_fx->Button(name)->size(), QSize(90, 24));
    QCOMPARE(m_fx->Button("btnGotoAdd")->size(), QSize(130, 26));
    QVERIFY(!m_fx->Button("btnAdd")->icon().isNull());
    QVERIFY(!m_fx->Button("btnDelete")->icon().isNull());
    QCOMPARE(m_fx->Groups().View()->width(), 254);
    QCOMPARE(m_fx->NameEdit()->maxLength(), 16);
    QCOMPARE(page->findChild<QLabel*>("lbPicture")->size(), QSize(220, 210));

    QCOMPARE(HeaderLabels(m_fx->Groups()), QStringList({"", "GroupName", "Operation"}));
    QCOMPARE(HeaderLabels(m_fx->Candidates()), QStringList({"", "KMU dev name"}));
    QCOMPARE(HeaderLabels(m_fx->Selected()), QStringList({"Selected Dev", "Operation"}));
    for (const TableDriver& table : {m_fx->Groups(), m_fx->Candidates(), m_fx->Selected()}) {
        for (int c = 0; c < table.Source()->columnCount(); ++c)
            QCOMPARE(table.Source()->headerData(c, Qt::Horizontal, Roles::HeaderSectionFlagRole).toInt(), 1);
        QCOMPARE(table.View()->editTriggers(), QAbstractItemView::NoEditTriggers);
        QVERIFY(table.View()->horizontalHeader()->stretchLastSection());
    }
    QCOMPARE(m_fx->Groups().Header()->HeaderCheckState(), Qt::Unchecked);
    QCOMPARE(m_fx->Candidates().Header()->HeaderCheckState(), Qt::Unchecked);
    // Only the group and candidate tables have a tick column, so only their headers carry a check
    // box.
    QVERIFY(!m_fx->Selected().Header()->HasCheckBox());
    QCOMPARE(m_fx->Groups().View()->columnWidth(GroupColCheck), 40);
    QCOMPARE(m_fx->Groups().View()->columnWidth(GroupColName), 100);
    QCOMPARE(m_fx->Selected().View()->columnWidth(SelectedColName), 200);

    // Rows: the group's buttons and the chosen target's three.
    const QModelIndex groupButtons = m_fx->Groups().Source()->index(0, GroupColOperation);
    QCOMPARE(groupButtons.data(PixmapTipRoleOf(GroupButtonModify)).toString(), QString("Modify"));
    QCOMPARE(groupButtons.data(PixmapTipRoleOf(GroupButtonDelete)).toString(), QString("Delete"));
    QCOMPARE(groupButtons.data(Roles::PixmapAlignRole).toInt(), 132);
    const QModelIndex target = m_fx->Selected().Source()->index(0, SelectedColName);
    // The chosen table keeps the device id on the name cell, whereas the candidate table below
    // keeps it on the tick cell. Code that reads ids has to use the right column for each table.
    QCOMPARE(target.data(Roles::RowIdRole).toLongLong(), qint64(m_ids["Guard"]));
    const QModelIndex candidate = m_fx->Candidates().Source()->index(0, CandidateColCheck);
    QCOMPARE(candidate.data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(candidate.data(Roles::RowIdRole).isValid());
}

void TestPriorityGroup::withoutRulesTheEmptyPageAddsARule()
{
    PriorityGroup* page = m_fx->MakePage();
    QCOMPARE(m_fx->CurrentStackPage()->objectName(), QString("page_2"));
    // The add state is already set while the empty page shows. The button below only changes the
    // visible page, and the state stays the same.
    QCOMPARE(page->EditState(), int(PriorityStateAdd));
    QCOMPARE(page->findChild<QLabel*>("label_4")->text(), QString("Please add group first."));

    QVERIFY(m_fx->Click("btnGotoAdd"));
    QCOMPARE(m_fx->CurrentStackPage()->objectName(), QString("page"));
    QCOMPARE(page->EditState(), int(PriorityStateAdd));
    QVERIFY(m_fx->Button("btnOK")->isVisible());
    QVERIFY(!m_fx->NameEdit()->isReadOnly());
    QVERIFY(m_fx->Buildings()->isEnabled());
    // With no rule each target is free: devices by key (Guard 101, Lobby 102, Gate 103), then the
    // client.
    QCOMPARE(m_fx->CandidateNames(), QStringList({"Guard", "Lobby", "Gate", "Client"}));
}

// Two rules are crossed here. A target named in the rule is shown if it can be resolved, and the
// client always can, even when the core reports none. A candidate is whatever is known and not
// named in the rule, and for the client known means reported by the core.
void TestPriorityGroup::ruleDetailListsTargetsAndCandidates_data()
{
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<bool>("sipReportsClient");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("candidates");
    QTest::newRow("the client shown though the core reports none")
        << QStringList{"Lobby", "Client"} << false << QStringList{"Lobby", "Client"} << QStringList{"Guard", "Gate"};
    QTest::newRow("a named client is no candidate")
        << QStringList{"Client", "Gate"} << true << QStringList{"Client", "Gate"} << QStringList{"Guard", "Lobby"};
    QTest::newRow("the client is the last candidate")
        << QStringList{"Gate"} << true << QStringList{"Gate"} << QStringList{"Guard", "Lobby", "Client"};
    QTest::newRow("no client entry, no client candidate")
        << QStringList{"Gate"} << false << QStringList{"Gate"} << QStringList{"Guard", "Lobby"};
    // "Unknown" becomes id 9999, which the host cannot resolve. The row is left out entirely, so
    // Guard moves up to the first place.
    QTest::newRow("a device the host does not know is not shown")
        << QStringList{"Unknown", "Guard"} << true << QStringList{"Guard"} << QStringList{"Lobby", "Gate", "Client"};
}

void TestPriorityGroup::ruleDetailListsTargetsAndCandidates()
{
    QFETCH(QStringList, targets);
    QFETCH(bool, sipReportsClient);
    QFETCH(QStringList, selected);
    QFETCH(QStringList, candidates);
    // Has to happen before MakePage(), which reads the core's clients to build the candidates.
    if (!sipReportsClient)
        m_fx->SetClients({});
    m_fx->StoreRule("A", {"2"}, Ids(targets));
    // A second rule makes sure that the details come from the first one, although both appear in
    // the group table.
    m_fx->StoreRule("B", {"3"}, Ids({"Guard"}));
    PriorityGroup* page = m_fx->MakePage();
    QCOMPARE(m_fx->CurrentStackPage()->objectName(), QString("page"));
    QCOMPARE(page->EditState(), int(PriorityStateView));
    QCOMPARE(m_fx->GroupNames(), QStringList({"A", "B"}));
    QCOMPARE(m_fx->NameEdit()->text(), QString("A"));
    QVERIFY(m_fx->NameEdit()->isReadOnly());
    QCOMPARE(m_fx->CheckedBuildingNames(), QStringList({"2"}));
    QCOMPARE(m_fx->SelectedNames(), selected);
    QCOMPARE(m_fx->CandidateNames(), candidates);
    QVERIFY(!m_fx->Button("btnOK")->isVisible());
    QVERIFY(!m_fx->Buildings()->isEnabled());
    // Filling the lists borrows devices from the host; each reference must have been given back by
    // now.
    QCOMPARE(m_fx->Host().LiveDeviceReferences(), 0);
}

// Each row presses one button once on Guard, Lobby, Gate. Up on row 1 swaps it with row 0 and
// gives Lobby, Guard, Gate; Up on row 0 and Down on row 2 have no neighbour to swap with and leave
// the order alone.
void TestPriorityGroup::upAndDownMoveByPosition_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("order");
    const QStringList start{"Guard", "Lobby", "Gate"};
    QTest::newRow("up on the first row") << int(SelectedButtonUp) << 0 << start;
    QTest::newRow("down on the last row") << int(SelectedButtonDown) << 2 << start;
    QTest::newRow("up to the top") << int(SelectedButtonUp) << 1 << QStringList{"Lobby", "Guard", "Gate"};
    QTest::newRow("down from the top") << int(SelectedButtonDown) << 0 << QStringList{"Lobby", "Guard", "Gate"};
    QTest::newRow("up from the bottom") << int(SelectedButtonUp) << 2 << QStringList{"Guard", "Gate", "Lobby"};
    QTest::newRow("down to the bottom") << int(SelectedButtonDown) << 1 << QStringList{"Guard", "Gate", "Lobby"};
}

void TestPriorityGroup::upAndDownMoveByPosition()
{
    QFETCH(int, button);
    QFETCH(int, row);
    QFETCH(QStringList, order);
    EditRuleWith({"Guard", "Lobby", "Gate"});
    const TableDriver selected = m_fx->Selected();
    QVERIFY(UpDisabled(selected, 0) && !DownDisabled(selected, 0));
    QVERIFY(!UpDisabled(selected, 2) && DownDisabled(selected, 2));

    // True means that the button was there to press, not that something moved: it also holds for
    // the two rows at the ends.
    QVERIFY(selected.ClickButton(row, button));
    QCOMPARE(m_fx->SelectedNames(), order);
    std::vector<int64_t> ids;
    for (const QString& name : order)
        ids.push_back(m_ids[name]);
    // The names alone would not show whether the ids moved with them, and the ids are what
    // identifies a target.
    QCOMPARE(m_fx->SelectedIds(), ids);
    // The ends look disabled in their direction, whatever moved.
    QVERIFY(UpDisabled(selected, 0));
    QVERIFY(!DownDisabled(selected, 0));
    // The middle row has a neighbour on both sides, so neither arrow may look disabled, even if
    // the row has just come from an end.
    QVERIFY(!UpDisabled(selected, 1) && !DownDisabled(selected, 1));
    QVERIFY(!UpDisabled(selected, 2));
    QVERIFY(DownDisabled(selected, 2));
}

void TestPriorityGroup::singleTargetLooksFixedAndViewStateIgnoresButtons()
{
    m_fx->StoreRule("A", {"1"}, Ids({"Gate"}));
    m_fx->StoreRule("Two", {"2"}, Ids({"Guard", "Lobby"}));
    m_fx->MakePage();
    QVERIFY(m_fx->Groups().ClickButton(0, GroupButtonModify));
    const TableDriver selected = m_fx->Selected();
    // A single row is the first and the last at once, so both arrows are disabled.
    QVERIFY(UpDisabled(selected, 0) && DownDisabled(selected, 0));
    // The tip stays on the button although it looks disabled.
    QCOMPARE(selected.Source()->index(0, SelectedColOperation).data(PixmapTipRoleOf(SelectedButtonDown)).toString(),
             QString("Down"));

    // In the view state the chosen table's buttons do nothing.
    m_fx->PressGroup(1);
    // Pressing another group's row ended the edit begun above, so the presses below meet a page in
    // the view state.
    QCOMPARE(m_fx->Page()->EditState(), int(PriorityStateView));
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Guard", "Lobby"}));
    // Both presses would change the list in the edit state: row 0 has a row below it and row 1 can
    // be deleted. Unchanged lists therefore show that the state blocks them.
    QVERIFY(selected.ClickButton(0, SelectedButtonDown));
    QVERIFY(selected.ClickButton(1, SelectedButtonDelete));
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Guard", "Lobby"}));
    QCOMPARE(m_fx->CandidateNames(), QStringList({"Gate", "Client"}));
}

void TestPriorityGroup::removedTargetBecomesTheLastCandidate()
{
    EditRuleWith({"Client", "Guard", "Lobby"});
    QCOMPARE(m_fx->CandidateNames(), QStringList({"Gate"}));
    QVERIFY(m_fx->Selected().ClickButton(0, SelectedButtonDelete));
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Guard", "Lobby"}));
    QCOMPARE(m_fx->CandidateNames(), QStringList({"Gate", "Client"}));
    // The id travels with the row, so the client can be chosen again from its new place.
    QCOMPARE(m_fx->Candidates().Source()->index(1, CandidateColCheck).data(Roles::RowIdRole).toLongLong(),
             qint64(kClientTargetId));
    const TableDriver selected = m_fx->Selected();
    QVERIFY(UpDisabled(selected, 0));   // the new first row
    // Rows are numbered anew after the first removal: row 1 is now Lobby.
    QVERIFY(m_fx->Selected().ClickButton(1, SelectedButtonDelete));
    // Lobby's key 102 sorts before Gate's 103, yet it comes last. Removed targets are appended and
    // not sorted back in until the lists are built again.
    QCOMPARE(m_fx->CandidateNames(), QStringList({"Gate", "Client", "Lobby"}));
    QVERIFY(UpDisabled(selected, 0) && DownDisabled(selected, 0));
}

void TestPriorityGroup::selectAppendsCheckedCandidatesInTheirOrder()
{
    EditRuleWith({"Lobby"});
    QCOMPARE(m_fx->CandidateNames(), QStringList({"Guard", "Gate", "Client"}));
    // Ticked bottom first: the candidates' order counts, not the ticking.
    m_fx->Candidates().TickRow(2);
    m_fx->Candidates().TickRow(0);
    // Moves the ticked rows as a block: Guard and Client are appended behind Lobby, and Gate,
    // which was not ticked, stays a candidate.
    QVERIFY(m_fx->Click("btnSelect"));
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Lobby", "Guard", "Client"}));
    QCOMPARE(m_fx->CandidateNames(), QStringList({"Gate"}));
    const TableDriver selected = m_fx->Selected();
    // Lobby was the only row and had Down disabled. With rows below it the button must be enabled
    // again, so the pictures of rows already present are refreshed too.
    QVERIFY(!DownDisabled(selected, 0) && !DownDisabled(selected, 1) && DownDisabled(selected, 2));
    QVERIFY(!UpDisabled(selected, 2));
}

void TestPriorityGroup::cancelAndShowingAgainDropEdits()
{
    EditRuleWith({"Guard", "Lobby"});
    QVERIFY(m_fx->Selected().ClickButton(0, SelectedButtonDelete));
    m_fx->TypeName("Renamed");
    // Neither the deletion nor the new name has been stored, so Cancel can rebuild the details
    // from the stored rule.
    QVERIFY(m_fx->Click("btnCancel"));
    QCOMPARE(m_fx->Page()->EditState(), int(PriorityStateView));
    QCOMPARE(m_fx->NameEdit()->text(), QString("A"));
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Guard", "Lobby"}));

    QVERIFY(m_fx->Groups().ClickButton(0, GroupButtonModify));
    QVERIFY(m_fx->Selected().ClickButton(1, SelectedButtonUp));
    // Showing the page again drops unsaved work just as Cancel does; here the dropped edit is a
    // change of order.
    m_fx->ShowAgain();
    QCOMPARE(m_fx->Page()->EditState(), int(PriorityStateView));
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Guard", "Lobby"}));

    // Cancel in the add state goes back to the first rule.
    QVERIFY(m_fx->Click("btnAdd"));
    QVERIFY(m_fx->NameEdit()->text().isEmpty());
    // The add state starts blank: nothing carries over from the rule shown before.
    QVERIFY(m_fx->SelectedNames().isEmpty());
    QVERIFY(m_fx->Click("btnCancel"));
    QCOMPARE(m_fx->Page()->EditState(), int(PriorityStateView));
    QCOMPARE(m_fx->NameEdit()->text(), QString("A"));
    // The cancelled add left nothing behind: still only rule A.
    QCOMPARE(PriorityPageFixture::StoredRules().size(), size_t(1));
}

void TestPriorityGroup::pressOnAGroupRowLeavesEditing()
{
    m_fx->StoreRule("A", {"1"}, Ids({"Guard"}));
    m_fx->StoreRule("B", {"2"}, Ids({"Gate", "Client"}));
    m_fx->MakePage();
    QVERIFY(m_fx->Groups().ClickButton(0, GroupButtonModify));
    QCOMPARE(m_fx->Page()->CurrentRuleIndex(), 0);
    m_fx->PressGroup(1);
    QCOMPARE(m_fx->Page()->EditState(), int(PriorityStateView));
    // The index stays at 0 although the rule of row 1 is now on show, so it does not tell which
    // rule is displayed; the name, buildings and targets below do.
    QCOMPARE(m_fx->Page()->CurrentRuleIndex(), 0);
    QCOMPARE(m_fx->NameEdit()->text(), QString("B"));
    QCOMPARE(m_fx->CheckedBuildingNames(), QStringList({"2"}));
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Gate", "Client"}));
    QVERIFY(!m_fx->Button("btnOK")->isVisible());
}

void TestPriorityGroup::nameTooltipFollowsTyping()
{
    m_fx->MakePage();
    QVERIFY(m_fx->Click("btnGotoAdd"));
    m_fx->TypeName("Night");
    QCOMPARE(m_fx->NameEdit()->toolTip(), QString("Night"));
    // Typing goes through the field's limit: of 20 characters the first 16 are kept.
    m_fx->TypeName(QString(20, QLatin1Char('x')));
    QCOMPARE(m_fx->NameEdit()->text().size(), 16);
}

void TestPriorityGroup::parkLevelHidesTheBuildingChoice()
{
    m_fx.reset();   // its host goes first: it resets the level flags
    // Two steps are needed because reset(new ...) constructs the new object before it destroys the
    // old one. The old host would then reset the level flags after the new host had set them.
    m_fx.reset(new PriorityPageFixture(2));
    m_fx->MakePage();
    // isHidden() looks at the widget's own state. isVisible() would prove nothing here, since
    // without rules the page holding these widgets is not the one on show.
    QVERIFY(m_fx->Page()->findChild<QLabel*>("label_3")->isHidden());
    QVERIFY(m_fx->Buildings()->isHidden());
}

// Pairs a host device type with the kind the SIP core should be told. A type without a
// counterpart, such as access control, is still forwarded, with the kind NONE.
void TestPriorityGroup::onlineChangeReachesTheSipCoreWithItsKind_data()
{
    QTest::addColumn<int>("hostType");
    QTest::addColumn<int>("sipKind");
    QTest::addColumn<bool>("online");
    QTest::newRow("door station") << int(EM_DEVICE_TYPE_KDU) << int(ZrSdk::EM_SIPDEV_KDU) << true;
    QTest::newRow("management station") << int(EM_DEVICE_TYPE_KMU) << int(ZrSdk::EM_SIPDEV_KMU) << false;
    QTest::newRow("indoor monitor") << int(EM_DEVICE_TYPE_KRU) << int(ZrSdk::EM_SIPDEV_KRU) << true;
    QTest::newRow("villa") << int(EM_DEVICE_TYPE_VILLA) << int(ZrSdk::EM_SIPDEV_VILLA) << true;
    QTest::newRow("second confirmation") << int(EM_DEVICE_TYPE_2ND_CONFIRM) << int(ZrSdk::EM_SIPDEV_2ND_CONFIRM)
                                         << false;
    QTest::newRow("apartment") << int(EM_DEVICE_TYPE_APARTMENT) << int(ZrSdk::EM_SIPDEV_APARTMENT) << true;
    QTest::newRow("access control") << int(EM_DEVICE_TYPE_ACCESS) << int(ZrSdk::EM_SIPDEV_NONE) << true;
}

void TestPriorityGroup::onlineChangeReachesTheSipCoreWithItsKind()
{
    QFETCH(int, hostType);
    QFETCH(int, sipKind);
    QFETCH(bool, online);
    m_fx->MakePage(false);   // whether shown or not
    // The device starts in the opposite state, so that SetOnline() below is a real change in each
    // row.
    const int64_t id = m_fx->Host().AddDevice(hostType, "Device", "10.1.2.3", !online, 0);
    // Raised on the device manager's own thread, as the host does.
    QVERIFY(m_fx->Host().Devices()->SetOnline(id, online, true));
    // The event travels over another thread. Reading the recorded calls before the host is idle
    // could miss it.
    QVERIFY(HostFixture::WaitHostIdle());
    const auto calls = m_fx->Host().Sip()->StatusCalls();
    // Exactly one call: a change must be neither lost nor forwarded twice.
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(qint64(calls[0].id), qint64(id));
    QCOMPARE(calls[0].ip, std::string("10.1.2.3"));
    QCOMPARE(calls[0].port, 8000);
    QCOMPARE(calls[0].type, sipKind);
    QCOMPARE(calls[0].online, online);
}

void TestPriorityGroup::onlineChangesThatReachNothing_data()
{
    QTest::addColumn<qint64>("devId");
    // Tells whether the drop leaves a line in the log. Only the id that is too wide does; -1 and
    // an unknown device are ignored silently.
    QTest::addColumn<bool>("logged");
    QTest::newRow("id -1") << qint64(-1) << false;
    QTest::newRow("a device the host does not know") << qint64(777) << false;
    // Cut to 32 bits it would name device 5.
    QTest::newRow("an id beyond 32 bits") << ((qint64(1) << 32) + 5) << true;
}

void TestPriorityGroup::onlineChangesThatReachNothing()
{
    QFETCH(qint64, devId);
    QFETCH(bool, logged);
    m_fx->MakePage(false);
    for (int i = 0; i < 2; ++i)
        m_fx->Host().AddDoorStation("Door", "10.1.1." + std::to_string(i + 1));
    // Holds only for the wide id, 4294967301. The device is made known to the host, so the event
    // is dropped because of the id's width and not because the lookup fails. Id 777 stays unknown
    // on purpose.
    if (devId > 1000) {
        CorvLogic::SimDeviceSpec desc;
        desc.type = EM_DEVICE_TYPE_KDU;
        desc.name = "Far";
        desc.ip = "10.9.9.9";
        QVERIFY(m_fx->Host().Devices()->RestoreDevice(devId, desc));
    }
    // Built by hand and raised directly, so that ids without a device behind them can be sent as
    // well.
    CorvLogicEvent event;
    event.code = EM_LOGIC_EVENT_DEVICE_ONLINE;
    event.devId = devId;
    event.online = true;
    m_fx->Host().Devices()->RaiseEvent(event);
    QVERIFY(HostFixture::WaitHostIdle());
    QVERIFY(m_fx->Host().Sip()->StatusCalls().empty());
    // The whole text is compared, including the id and the state, so a change in its wording has
    // to be made here too.
    const bool found = zel::DPrintLog::instance()->Contains(
        QString("device id %1 does not fit 32 bits: online state 1 not forwarded").arg(devId));
    QCOMPARE(found, logged);
}

void TestPriorityGroup::withoutDeviceManagerOnlyTheClientIsOffered()
{
    // Cleared after the fixture has set it and before the page is built, so the page never sees a
    // device manager.
    PluginApiTable::deviceManager = nullptr;
    m_fx->StoreRule("A", {"1"}, Ids({"Guard", "Client"}));
    m_fx->MakePage();
    // Guard cannot be resolved without the manager and is left out. The client needs no lookup and
    // remains.
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Client"}));
    // The client is the only target left to offer, and the rule already names it.
    QVERIFY(m_fx->CandidateNames().isEmpty());
    m_fx->DestroyPage();
    m_fx->SetClients({{1, "client-1"}});
    m_fx->StoreRule("B", {"2"}, Ids({"Gate"}));
    m_fx->MakePage();
    m_fx->PressGroup(1);
    QVERIFY(m_fx->SelectedNames().isEmpty());
    // Rule B names only Gate, which cannot be resolved, so its list is empty and the client is
    // free to be offered.
    QCOMPARE(m_fx->CandidateNames(), QStringList({"Client"}));
}

void TestPriorityGroup::destroyedWithTheBuildingPopupOpen()
{
    m_fx->MakePage();
    QVERIFY(m_fx->Click("btnGotoAdd"));
    m_fx->Buildings()->showPopup();
    // A guarded pointer to the popup's view, which must die together with the page and not stay
    // open on its own.
    QPointer<QWidget> popup = m_fx->Buildings()->view();
    QVERIFY(popup && popup->isVisible());
    m_fx->DestroyPage();
    QVERIFY(!popup);
    // Runs what was still queued when the page died; an event that reached a deleted widget would
    // show up here.
    QApplication::processEvents();
}

QTEST_MAIN(TestPriorityGroup)
#include "tst_prioritygroup.moc"
