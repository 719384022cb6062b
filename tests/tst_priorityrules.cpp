// Saving, editing and deleting priority rules on the "Priority Manager" page:
// the checks of "OK" in their order, the store first and the SIP core only
// after it, target keys, and deleting one or several rules.
#include "DialogTestUtil.h"
#include "PriorityPageFixture.h"
#include "WidgetDriver.h"

#include "CBuildingCombox.h"
#include "PriorityGroup.h"
#include "PriorityGroupConstants.h"

#include "kxgui/KxLineEdit.h"
#include "kxgui/KxMessageBox.h"
#include "kxgui/KxMessageNotify.h"
#include "sim/StoreControl.h"
#include "zel/DPrintLog.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <map>

using namespace VIntercomConfigUI;
using KxGUI::KxMessageBox;

namespace {

// Reads the names from the store rather than from the page, so a test can hold them against
// GroupNames(). The order is that of StoredRules(), and the comparisons made with this list depend
// on it.
QStringList StoredNames()
{
    QStringList names;
    for (const auto& rule : PriorityPageFixture::StoredRules())
        names << QString::fromStdString(rule.name);
    return names;
}

// Turns a vector into a QStringList because QCOMPARE then reports the first index that differs
// together with both texts.
QStringList Texts(const std::vector<std::string>& texts)
{
    QStringList out;
    for (const std::string& text : texts)
        out << QString::fromStdString(text);
    return out;
}

} // namespace

// Each test builds a fixture with Make(), seeds rules with Store(), then calls MakePage() and
// drives the page through its buttons. The outcome is compared in several places that must agree:
// the notices, the rules in the store, the calls that reached the SIP core, and the rows and state
// of the page. All tests share m_fx and m_ids, which cleanup() empties in between.
class TestPriorityRules : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after every data row, including one that a failed check ended early, so no
    // row starts with the fixture of the one before.
    void cleanup()
    {
        // A tip is not part of the fixture, so resetting m_fx alone could leave one up for the
        // next row to read.
        DialogTestUtil::ClearTip();
        m_fx.reset();
        m_ids.clear();
    }

    void okChecksInOrder_data();
    void okChecksInOrder();
    void addStoresFirstThenTellsTheCore();
    void storeRefusalChangesNothing_data();
    void storeRefusalChangesNothing();
    void targetsWithoutKeyAreDropped();
    void editSendsTheNameItWasStoredUnder();
    void oneRuleAtTheParkLevel_data();
    void oneRuleAtTheParkLevel();
    void deleteRowButton_data();
    void deleteRowButton();
    void deleteCheckedRules_data();
    void deleteCheckedRules();
    void deleteAsksOnlyForTickedRules();
    void coreRefusalIsTold_data();
    void coreRefusalIsTold();
    void pageDestroyedWhileAConfirmationIsOpen_data();
    void pageDestroyedWhileAConfirmationIsOpen();

private:
    // Buildings 1 to 3; management stations with keys 101 (Guard), 102
    // (Lobby), 103 (Gate); "Keyless" is a host device the core has no key for.
    void Make(int level)
    {
        // The new fixture is constructed before reset() lets go of an old one. cleanup() has
        // already emptied m_fx by then, so two fixtures do not overlap as long as a test calls
        // Make() once.
        m_fx.reset(new PriorityPageFixture(level));
        for (const char* b : {"1", "2", "3"})
            m_fx->AddBuilding(b);
        // The second argument is the key that later turns up in the targetKeys of a core call,
        // while rules in the store refer to the station by the id kept here.
        m_ids["Guard"] = m_fx->AddKmu("Guard", "888888101");
        m_ids["Lobby"] = m_fx->AddKmu("Lobby", "888888102");
        m_ids["Gate"] = m_fx->AddKmu("Gate", "888888103");
        // Added through the host and not through AddKmu(), so it has an id that a rule can store
        // but no key that could be sent.
        m_ids["Keyless"] = m_fx->Host().AddManagementStation("Keyless", "10.0.0.99");
        // The client has a fixed id instead of one handed out by the host. Its key, "client-1" in
        // the add test, is there only while the core names a client.
        m_ids["Client"] = kClientTargetId;
    }
    void Store(const std::string& name, const std::vector<std::string>& buildings, const QStringList& targets)
    {
        // Rules are seeded before MakePage(), and the order of the Store() calls gives the rows:
        // the first rule is row 0. Make() must have run, since the names are looked up in m_ids.
        std::vector<int64_t> ids;
        // at() throws on a name that Make() did not register, where operator[] would quietly store
        // a rule with target 0.
        for (const QString& target : targets)
            ids.push_back(m_ids.at(target));
        m_fx->StoreRule(name, buildings, ids);
    }
    // The rule shown (add or edit state) gets these targets, chosen afresh.
    void ChooseTargets(const QStringList& targets)
    {
        // Row 0 is deleted until none is left, because the remaining rows move up after each
        // delete. A failing QVERIFY returns from this helper only: it ends the loop and marks the
        // test as failed, but the caller runs on.
        while (m_fx->Selected().VisibleRows() > 0)
            QVERIFY(m_fx->Selected().ClickButton(0, SelectedButtonDelete));
        m_fx->SelectCandidates(targets);
    }
    // Modify of the first rule, or "Add"; answers the state entered.
    int Open(bool editing)
    {
        // The results of the clicks are not checked here. A click that did nothing shows in the
        // returned state, which is why callers compare it before they go on.
        if (editing)
            m_fx->Groups().ClickButton(0, GroupButtonModify);
        else
            m_fx->Click("btnAdd");
        return m_fx->Page()->EditState();
    }
    void Enter(const QString& name, const QStringList& buildings, const QStringList& targets)
    {
        // Fills in the form and leaves pressing OK to the caller. Buildings and targets replace
        // what an edited rule had; they are not added to it.
        m_fx->TypeName(name);
        m_fx->ChooseBuildings(buildings);
        ChooseTargets(targets);
    }
    // Owned here and null between tests, so every test has to call Make() before it uses a helper.
    std::unique_ptr<PriorityPageFixture> m_fx;
    // Station name to target id. The ids are valid for the current fixture only.
    std::map<QString, int64_t> m_ids;
};

// The rows rely on the two rules seeded by the test, "Taken" on building 2 and "Other" on building
// 3. Where an input breaks several rules at once, the expected message shows which check comes
// first.
void TestPriorityRules::okChecksInOrder_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("editing");   // Modify of "Taken" instead of "Add"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("buildings");
    QTest::addColumn<QStringList>("targets");
    QTest::addColumn<bool>("tooltip");   // else a notification
    QTest::addColumn<QString>("message");
    const QStringList none;
    const QStringList gate{"Gate"};
    // Name, buildings and targets are all missing, yet only the name is reported.
    QTest::newRow("the name first") << 0 << false << "" << none << none << true << "name is empty";
    QTest::newRow("then a building") << 0 << false << "New" << none << gate << false << "Floor is empty";
    QTest::newRow("a building at level 1 too") << 1 << false << "New" << none << gate << false << "Floor is empty";
    QTest::newRow("then a target") << 0 << false << "New" << QStringList{"1"} << none << false
                                   << "The list of selected devices must not be empty.";
    // Both the name and building 2 belong to the stored rule, so a building check that ran first
    // would give "Building 2 has groups" instead.
    QTest::newRow("a taken name before a taken building")
        << 0 << false << "Taken" << QStringList{"2"} << gate << true << "name is exist";
    // Building 1 is free, so the name is the only thing that could be refused. "taken" beside
    // "Taken" is saved.
    QTest::newRow("names differing in case are different")
        << 0 << false << "taken" << QStringList{"1"} << gate << false << "save is succeed";
    // Buildings 2 and 3 are both taken and 3 is chosen first. The message still names 2, so the
    // order of choosing does not count.
    QTest::newRow("the first taken building in list order")
        << 0 << false << "New" << QStringList{"3", "2"} << gate << false << "Building 2 has groups";
    // The rule being edited must be left out of both duplicate checks, or no rule could be saved
    // without a new name and new buildings.
    QTest::newRow("editing keeps its own name and building")
        << 0 << true << "Taken" << QStringList{"2"} << gate << false << "edit is succeed";
    QTest::newRow("editing to another rule's name")
        << 0 << true << "Other" << QStringList{"2"} << gate << true << "name is exist";
    // Building 1 is free and 3 belongs to "Other", so one taken building among the chosen ones is
    // enough to refuse the edit.
    QTest::newRow("editing onto another rule's building")
        << 0 << true << "Taken" << QStringList{"1", "3"} << gate << false << "Building 3 has groups";
}

void TestPriorityRules::okChecksInOrder()
{
    QFETCH(int, level);
    QFETCH(bool, editing);
    QFETCH(QString, name);
    QFETCH(QStringList, buildings);
    QFETCH(QStringList, targets);
    QFETCH(bool, tooltip);
    QFETCH(QString, message);
    Make(level);
    Store("Taken", {"2"}, {"Guard"});
    Store("Other", {"3"}, {"Lobby"});
    PriorityGroup* page = m_fx->MakePage();
    // Kept for the end of the test, where a refused OK must leave the page in this same state.
    const int state = Open(editing);
    QCOMPARE(state, int(editing ? PriorityStateEdit : PriorityStateAdd));
    Enter(name, buildings, targets);
    // Drops whatever opening and filling in the form may have shown, so that the tip and notices
    // compared below come from OK alone.
    DialogTestUtil::ClearTip();
    KxGUI::KxMessageNotify::GetInstance()->Clear();

    QVERIFY(m_fx->Click("btnOK"));
    if (tooltip) {
        QCOMPARE(DialogTestUtil::ShownTip(), message);
        QVERIFY(m_fx->Notifications().isEmpty());
    } else {
        // Comparing the whole list also rules out a second notice beside the expected one.
        QCOMPARE(m_fx->Notifications(), QStringList({message}));
    }
    // The two success texts, "save is succeed" and "edit is succeed", share this ending and no
    // refusal has it, so the table needs no extra column.
    const bool saved = message.endsWith(QLatin1String("succeed"));
    QCOMPARE(PriorityPageFixture::RuleCalls().size(), size_t(saved ? 1 : 0));
    if (saved)
        return;
    // Refused: nothing stored, the page as it was, the input kept.
    QCOMPARE(StoredNames(), QStringList({"Taken", "Other"}));
    QCOMPARE(m_fx->GroupNames(), QStringList({"Taken", "Other"}));
    QCOMPARE(page->EditState(), state);
    QCOMPARE(m_fx->NameEdit()->text(), name);
    QCOMPARE(m_fx->SelectedNames(), targets);
}

void TestPriorityRules::addStoresFirstThenTellsTheCore()
{
    Make(0);
    PriorityGroup* page = m_fx->MakePage();
    // No rule is stored in this test, and the add state is entered from here instead of through
    // "btnAdd".
    QVERIFY(m_fx->Click("btnGotoAdd"));
    // Buildings and targets are given out of order on purpose. The buildings come out as 1, 3 in
    // the store, in the core call and in the edit field.
    Enter("Night", {"3", "1"}, {"Gate", "Client", "Guard"});
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Guard", "Gate", "Client"}));   // the candidates' order
    // Moves Guard below Gate, which turns Guard, Gate, Client into Gate, Guard, Client. The store,
    // the core call and the page must all show this order and not that of the candidates.
    QVERIFY(m_fx->Selected().ClickButton(0, SelectedButtonDown));
    QVERIFY(m_fx->Click("btnOK"));

    QCOMPARE(m_fx->Notifications(), QStringList({"save is succeed"}));
    const auto stored = PriorityPageFixture::StoredRules();
    // A wrong size ends the test here, so the index below cannot run past the end.
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(stored[0].name, std::string("Night"));
    QCOMPARE(Texts(stored[0].buildings), QStringList({"1", "3"}));
    QCOMPARE(stored[0].targets, std::vector<int64_t>({m_ids["Gate"], m_ids["Guard"], kClientTargetId}));
    const auto calls = PriorityPageFixture::RuleCalls();
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(calls[0].operate, int(ZrSdk::EM_KMU_RULE_ADD));
    // An added rule has no earlier name; only an edit sends one.
    QVERIFY(calls[0].oldName.empty());
    QCOMPARE(calls[0].name, std::string("Night"));
    QCOMPARE(Texts(calls[0].buildings), QStringList({"1", "3"}));
    QCOMPARE(Texts(calls[0].targetKeys), QStringList({"888888103", "888888101", "client-1"}));

    QCOMPARE(m_fx->GroupNames(), QStringList({"Night"}));
    QCOMPARE(page->Rules().size(), size_t(1));
    // A successful save leaves the add state, which also makes the name read-only and hides OK.
    QCOMPARE(page->EditState(), int(PriorityStateView));
    QVERIFY(m_fx->NameEdit()->isReadOnly());
    QVERIFY(!m_fx->Button("btnOK")->isVisible());
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Gate", "Guard", "Client"}));   // as saved
    QCOMPARE(m_fx->Buildings()->LineEdit()->text(), QString("1, 3"));
}

// Adding and editing go through different store operations, so each row names the one that has to
// fail.
void TestPriorityRules::storeRefusalChangesNothing_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("success");
    QTest::newRow("add") << false << "WritePriorityRule" << "save is fail" << "save is succeed";
    QTest::newRow("edit") << true << "ModVIRule" << "edit is fail" << "edit is succeed";
}

void TestPriorityRules::storeRefusalChangesNothing()
{
    QFETCH(bool, editing);
    QFETCH(QString, operation);
    QFETCH(QString, failure);
    QFETCH(QString, success);
    Make(0);
    Store("Old", {"2"}, {"Guard"});
    PriorityGroup* page = m_fx->MakePage();
    const int state = Open(editing);
    QCOMPARE(state, int(editing ? PriorityStateEdit : PriorityStateAdd));
    Enter("Fresh", {"1"}, {"Lobby"});
    // Set up only now, after seeding and loading, so that the write made by OK is the one to fail.
    // Without a count it fails once, which is why the second press below gets through with nothing
    // reset.
    HostSim::StoreControl::Instance()->FailOperation(operation.toStdString());

    QVERIFY(m_fx->Click("btnOK"));
    QCOMPARE(m_fx->Notifications(), QStringList({failure}));
    // This is what proves the order: had the core been told before the store, a call would be
    // recorded here.
    QVERIFY(PriorityPageFixture::RuleCalls().empty());
    QCOMPARE(StoredNames(), QStringList({"Old"}));
    QCOMPARE(page->Rules().size(), size_t(1));
    QCOMPARE(page->Rules()[0].name, std::string("Old"));
    QCOMPARE(m_fx->GroupNames(), QStringList({"Old"}));
    QCOMPARE(page->EditState(), state);
    QCOMPARE(m_fx->NameEdit()->text(), QString("Fresh"));

    // The operator presses OK again once the store takes it.
    KxGUI::KxMessageNotify::GetInstance()->Clear();
    // The input was kept, so a second press is enough and nothing is typed again. The notices were
    // cleared first because they add up.
    QVERIFY(m_fx->Click("btnOK"));
    QCOMPARE(m_fx->Notifications(), QStringList({success}));
    QCOMPARE(PriorityPageFixture::RuleCalls().size(), size_t(1));
    // An edit puts the new name in the place of the old one, while an add appends a rule.
    QCOMPARE(StoredNames(), editing ? QStringList({"Fresh"}) : QStringList({"Old", "Fresh"}));
}

void TestPriorityRules::targetsWithoutKeyAreDropped()
{
    Make(0);
    m_fx->SetClients({});   // the core names no client
    // The targets without a key stand on both sides of Guard, so dropping them must work at either
    // end of the list.
    Store("Mixed", {"1"}, {"Keyless", "Guard", "Client"});
    Store("None", {"2"}, {"Client", "Keyless"});
    m_fx->MakePage();
    QVERIFY(m_fx->Groups().ClickButton(0, GroupButtonModify));
    // Such targets are still shown when the rule is opened. They are dropped on OK, not on
    // loading.
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Keyless", "Guard", "Client"}));
    QVERIFY(m_fx->Click("btnOK"));
    QCOMPARE(m_fx->Notifications(), QStringList({"edit is succeed"}));
    const auto stored = PriorityPageFixture::StoredRules();
    // They disappear from the stored rule as well, not just from the keys sent to the core.
    QCOMPARE(stored[0].targets, std::vector<int64_t>({m_ids["Guard"]}));
    const auto calls = PriorityPageFixture::RuleCalls();
    QCOMPARE(calls.size(), size_t(1));
    QCOMPARE(Texts(calls[0].targetKeys), QStringList({"888888101"}));

    // Rows, but none with a key.
    KxGUI::KxMessageNotify::GetInstance()->Clear();
    QVERIFY(m_fx->Groups().ClickButton(1, GroupButtonModify));
    QCOMPARE(m_fx->SelectedNames(), QStringList({"Client", "Keyless"}));
    QVERIFY(m_fx->Click("btnOK"));
    // The check for an empty list looks at what is left after dropping, so two visible rows
    // without a key count as no target.
    QCOMPARE(m_fx->Notifications(), QStringList({"The list of selected devices must not be empty."}));
    // Still the one call from the first edit.
    QCOMPARE(PriorityPageFixture::RuleCalls().size(), size_t(1));
}

void TestPriorityRules::editSendsTheNameItWasStoredUnder()
{
    Make(0);
    Store("A", {"1"}, {"Guard"});
    Store("B", {"2"}, {"Lobby"});
    PriorityGroup* page = m_fx->MakePage();
    QVERIFY(m_fx->Groups().ClickButton(1, GroupButtonModify));
    Enter("B2", {"2", "3"}, {"Gate", "Lobby"});
    QVERIFY(m_fx->Click("btnOK"));
    // A press elsewhere does not move the rule being edited.
    m_fx->PressGroup(0);
    QVERIFY(m_fx->Groups().ClickButton(1, GroupButtonModify));
    // Only the name is typed anew; the buildings and targets of the first edit stay as they are.
    m_fx->TypeName("B3");
    QVERIFY(m_fx->Click("btnOK"));

    const auto calls = PriorityPageFixture::RuleCalls();
    QCOMPARE(calls.size(), size_t(2));
    QCOMPARE(calls[0].operate, int(ZrSdk::EM_KMU_RULE_MODIFY));
    // The core is given the name it knows the rule by together with the new one.
    QCOMPARE(calls[0].oldName, std::string("B"));
    QCOMPARE(calls[0].name, std::string("B2"));
    QCOMPARE(Texts(calls[0].buildings), QStringList({"2", "3"}));
    // Gate comes before Lobby although Make() adds Lobby first: Lobby was this rule's target and
    // was taken out before both were chosen.
    QCOMPARE(Texts(calls[0].targetKeys), QStringList({"888888103", "888888102"}));
    // The second edit runs on the same page without a reload, so the page must have taken over
    // "B2" after the first save. Sending "B" again would name a rule that was already renamed.
    QCOMPARE(calls[1].oldName, std::string("B2"));
    QCOMPARE(calls[1].name, std::string("B3"));
    QCOMPARE(StoredNames(), QStringList({"A", "B3"}));
    QCOMPARE(m_fx->GroupNames(), QStringList({"A", "B3"}));
    // The old name serves the one call and is not kept in the page's rule afterwards.
    QVERIFY(page->Rules()[1].oldName.empty());
    QCOMPARE(page->Rules()[1].targets, std::vector<int64_t>({m_ids["Gate"], m_ids["Lobby"]}));
    QCOMPARE(page->CurrentRuleIndex(), 1);
}

void TestPriorityRules::oneRuleAtTheParkLevel_data()
{
    QTest::addColumn<QString>("button");
    // Both ways into the add state must be blocked once the rule exists.
    QTest::newRow("Add") << "btnAdd";
    QTest::newRow("Go to add") << "btnGotoAdd";
}

void TestPriorityRules::oneRuleAtTheParkLevel()
{
    QFETCH(QString, button);
    // At this level a rule is saved without any building, which levels 0 and 1 refuse with "Floor
    // is empty".
    Make(2);
    PriorityGroup* page = m_fx->MakePage();
    QVERIFY(m_fx->Click("btnGotoAdd"));
    m_fx->TypeName("Park");
    m_fx->SelectCandidates({"Guard"});
    QVERIFY(m_fx->Click("btnOK"));
    QCOMPARE(m_fx->Notifications(), QStringList({"save is succeed"}));
    QVERIFY(PriorityPageFixture::StoredRules()[0].buildings.empty());

    QVERIFY(m_fx->Click(button));
    const auto boxes = KxMessageBox::Calls();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, QString("Prompt"));
    QCOMPARE(boxes[0].text, QString("The Park Call Rule has Exist!"));
    QCOMPARE(boxes[0].buttons, int(KxMessageBox::Notice));
    // The page stays on the existing rule instead of showing an empty form.
    QCOMPARE(page->EditState(), int(PriorityStateView));
    QCOMPARE(m_fx->NameEdit()->text(), QString("Park"));
}

void TestPriorityRules::deleteRowButton_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<bool>("storeRefuses");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("not confirmed") << false << false << QStringList{} << QStringList{"A", "B"};
    QTest::newRow("deleted") << true << false << QStringList{"Delete Success"} << QStringList{"A"};
    QTest::newRow("refused by the store") << true << true << QStringList{"Delete Failure"} << QStringList{"A", "B"};
}

void TestPriorityRules::deleteRowButton()
{
    QFETCH(bool, confirmed);
    QFETCH(bool, storeRefuses);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, left);
    Make(0);
    Store("A", {"1"}, {"Guard"});
    Store("B", {"2"}, {"Lobby"});
    m_fx->MakePage();
    // Puts rule A into the edit state, so that B is deleted while another rule is being edited.
    QVERIFY(m_fx->Groups().ClickButton(0, GroupButtonModify));   // allowed in every state
    if (storeRefuses)
        HostSim::StoreControl::Instance()->FailOperation("DeleteRuleForName");
    // Queued before the click, because the box is asked and answered while the click is still
    // being handled.
    KxMessageBox::EnqueueAnswer(confirmed ? KxMessageBox::Ok : KxMessageBox::Cancel);

    QVERIFY(m_fx->Groups().ClickButton(1, GroupButtonDelete));
    const auto boxes = KxMessageBox::Calls();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QString("Are you sure to deleteEX?"));
    QCOMPARE(boxes[0].buttons, int(KxMessageBox::OkCancel));
    QCOMPARE(m_fx->Notifications(), notices);
    QCOMPARE(StoredNames(), left);
    QCOMPARE(m_fx->GroupNames(), left);
    const auto calls = PriorityPageFixture::RuleCalls();
    // Two rules are seeded, so one name left means B was deleted, and two mean the delete was
    // cancelled or refused.
    const bool deleted = left.size() == 1;
    QCOMPARE(calls.size(), size_t(deleted ? 1 : 0));
    if (deleted) {
        QCOMPARE(calls[0].operate, int(ZrSdk::EM_KMU_RULE_DELETE));
        QCOMPARE(calls[0].name, std::string("B"));
        // A delete identifies the rule by its name alone.
        QVERIFY(calls[0].buildings.empty() && calls[0].targetKeys.empty());
        QCOMPARE(m_fx->Page()->EditState(), int(PriorityStateView));   // rebuilt on the first rule
        QCOMPARE(m_fx->NameEdit()->text(), QString("A"));
    }
}

void TestPriorityRules::deleteCheckedRules_data()
{
    QTest::addColumn<QList<int>>("ticked");
    QTest::addColumn<int>("refusedAfter");   // store refuses one delete after this many, -1 none, -2 all
    QTest::addColumn<QString>("notice");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("all deleted") << QList<int>{0, 2} << -1 << "Delete Success" << QStringList{"B"};
    // With 1 the delete of A passes, that of B is refused and that of C passes again. A refusal
    // therefore does not stop the remaining deletes, and B alone is left.
    QTest::newRow("the middle one refused") << QList<int>{0, 1, 2} << 1 << "Partially deleted successfully"
                                            << QStringList{"B"};
    QTest::newRow("every one refused") << QList<int>{1, 2} << -2 << "Delete Failure" << QStringList{"A", "B", "C"};
    QTest::newRow("the last rule goes") << QList<int>{0, 1, 2} << -1 << "Delete Success" << QStringList{};
}

void TestPriorityRules::deleteCheckedRules()
{
    QFETCH(QList<int>, ticked);
    QFETCH(int, refusedAfter);
    QFETCH(QString, notice);
    QFETCH(QStringList, left);
    Make(0);
    Store("A", {"1"}, {"Guard"});
    Store("B", {"2"}, {"Lobby"});
    Store("C", {"3"}, {"Gate"});
    PriorityGroup* page = m_fx->MakePage();
    for (int row : ticked)
        QVERIFY(m_fx->TickGroup(row));
    // Lets refusedAfter deletes pass and then refuses a single one.
    if (refusedAfter >= 0)
        HostSim::StoreControl::Instance()->FailOperation("DeleteRuleForName", 1, refusedAfter);
    if (refusedAfter == -2)
        HostSim::StoreControl::Instance()->FailOperation("DeleteRuleForName", -1);
    KxMessageBox::EnqueueAnswer(KxMessageBox::Ok);

    QVERIFY(m_fx->Click("btnDelete"));
    // One question covers all ticked rules, however many there are.
    QCOMPARE(KxMessageBox::Calls().size(), 1);
    QCOMPARE(m_fx->Notifications(), QStringList({notice}));
    QCOMPARE(StoredNames(), left);
    QCOMPARE(m_fx->GroupNames(), left);
    QCOMPARE(int(page->Rules().size()), left.size());
    // The core is told only about rules the store really deleted. With the middle one refused that
    // is 3 - 1 = 2 calls, and with every one refused 3 - 3 = 0.
    const size_t deletes = size_t(3 - left.size());
    QCOMPARE(PriorityPageFixture::RuleCalls().size(), deletes);
    // With no rule left to show, the page switches to its other stack page and is in the add
    // state.
    if (left.isEmpty()) {
        QCOMPARE(m_fx->CurrentStackPage()->objectName(), QString("page_2"));
        QCOMPARE(page->EditState(), int(PriorityStateAdd));
    }
}

void TestPriorityRules::deleteAsksOnlyForTickedRules()
{
    Make(0);
    Store("A", {"1"}, {"Guard"});
    m_fx->MakePage();
    QVERIFY(m_fx->Click("btnDelete"));
    auto boxes = KxMessageBox::Calls();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, QString("No Rule is selected!"));
    QCOMPARE(boxes[0].title, QString("Prompt"));
    QCOMPARE(boxes[0].buttons, int(KxMessageBox::Notice));

    QVERIFY(m_fx->TickGroup(0));
    // Calls() keeps growing within the test, so this second question is found at index 1.
    KxMessageBox::EnqueueAnswer(KxMessageBox::Cancel);
    QVERIFY(m_fx->Click("btnDelete"));
    boxes = KxMessageBox::Calls();
    QCOMPARE(boxes.size(), 2);
    QCOMPARE(boxes[1].text, QString("Are you sure to deleteEX?"));
    QCOMPARE(StoredNames(), QStringList({"A"}));
    QVERIFY(m_fx->Notifications().isEmpty());
    QVERIFY(PriorityPageFixture::RuleCalls().empty());
}

void TestPriorityRules::coreRefusalIsTold_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<QStringList>("stored");   // the store keeps the change
    // %1 takes the rule's name, or several names joined by ", " when more than one ticked rule is
    // refused.
    const QString sent = "The rule %1 could not be sent to the SIP server.";
    const QString removed = "The rule %1 could not be removed from the SIP server.";
    QTest::newRow("add") << "add" << QStringList{"save is succeed", sent.arg("Fresh")}
                         << QStringList{"A", "B", "Fresh"};
    QTest::newRow("edit") << "edit" << QStringList{"edit is succeed", sent.arg("Fresh")} << QStringList{"Fresh", "B"};
    QTest::newRow("row delete") << "row delete" << QStringList{"Delete Success", removed.arg("B")}
                                << QStringList{"A"};
    // Both refusals are gathered into one notice instead of one per rule.
    QTest::newRow("checked delete") << "checked delete" << QStringList{"Delete Success", removed.arg("A, B")}
                                    << QStringList{};
}

// The store is written first and keeps the change; when the SIP core then
// refuses it, the operator is told beside the store's success and the
// refusal is logged.
void TestPriorityRules::coreRefusalIsTold()
{
    QFETCH(QString, change);
    QFETCH(QStringList, notices);
    QFETCH(QStringList, stored);
    Make(0);
    Store("A", {"1"}, {"Guard"});
    Store("B", {"2"}, {"Lobby"});
    m_fx->MakePage();
    // Scripted after seeding and loading, so it meets only the change made below. It holds for
    // more than one call, since the checked delete expects both rules to be refused.
    m_fx->Host().Sip()->ScriptRuleAnswer(-1, 2);
    if (change == "add" || change == "edit") {
        Open(change == "edit");
        Enter("Fresh", {"3"}, {"Gate"});
        QVERIFY(m_fx->Click("btnOK"));
    } else if (change == "row delete") {
        KxMessageBox::EnqueueAnswer(KxMessageBox::Ok);
        QVERIFY(m_fx->Groups().ClickButton(1, GroupButtonDelete));
    } else {
        QVERIFY(m_fx->TickGroup(0));
        QVERIFY(m_fx->TickGroup(1));
        KxMessageBox::EnqueueAnswer(KxMessageBox::Ok);
        QVERIFY(m_fx->Click("btnDelete"));
    }
    QCOMPARE(m_fx->Notifications(), notices);
    QCOMPARE(StoredNames(), stored);
    QCOMPARE(m_fx->GroupNames(), stored);
    const QStringList log = zel::DPrintLog::instance()->RecentLines();
    // The last notice is the core's refusal in every row, as the store's success comes before it.
    // Any line of the log may hold it, because other lines can be logged around it.
    QVERIFY(std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(notices.last()); }));
}

void TestPriorityRules::pageDestroyedWhileAConfirmationIsOpen_data()
{
    QTest::addColumn<bool>("checked");
    QTest::newRow("row delete") << false;
    QTest::newRow("checked delete") << true;
}

// The host may delete the page while a delete's real confirmation box is
// open: the box goes with it, and the slot that opened it returns without
// touching the page (the sanitizer run sees any access) or deleting a rule.
void TestPriorityRules::pageDestroyedWhileAConfirmationIsOpen()
{
    QFETCH(bool, checked);
    Make(0);
    Store("A", {"1"}, {"Guard"});
    Store("B", {"2"}, {"Lobby"});
    m_fx->MakePage();
    if (checked) {
        QVERIFY(m_fx->TickGroup(0));
        QVERIFY(m_fx->TickGroup(1));
    }
    // A QPointer becomes null when its widget is destroyed, which lets the test see afterwards
    // that the box is gone.
    QPointer<QWidget> box;
    // Scripted boxes are answered without a real dialog, so the real one has to be switched on for
    // this test.
    KxMessageBox::SetScriptMode(false);
    // Arranged before the click, because the click does not return while the box is open. The page
    // is destroyed from inside the box's own event loop.
    auto destroyed = WidgetDriver::WhenModal(
        [&](QWidget* modal) {
            box = modal;
            m_fx->DestroyPage();
        },
        5000,
        [](QWidget* w) {
            // Only the delete question sets off the destruction; any other modal widget is passed
            // over.
            auto* question = qobject_cast<QMessageBox*>(w);
            return question && question->text() == QLatin1String("Are you sure to deleteEX?");
        });
    if (checked)
        QVERIFY(m_fx->Click("btnDelete"));
    else
        QVERIFY(m_fx->Groups().ClickButton(1, GroupButtonDelete));
    // The switch is shared by all boxes, and the other tests rely on scripted answers.
    KxMessageBox::SetScriptMode(true);
    // Without this the test could pass with the box never having opened, as an untouched store
    // would look just the same.
    QVERIFY(*destroyed);
    QVERIFY(!m_fx->Page());
    QVERIFY(!box);
    // Destroying the page counts as no confirmation: neither the store nor the core sees a delete.
    QCOMPARE(StoredNames(), QStringList({"A", "B"}));
    QVERIFY(PriorityPageFixture::RuleCalls().empty());
    QVERIFY(m_fx->Notifications().isEmpty());
}

// Supplies main() with the application object that the widgets need. The .moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestPriorityRules)
#include "tst_priorityrules.moc"
