// The room cache and the room table's rows in step: indexes by room id
// after every change, many rooms erased in one pass, statuses by id.
#include "HostFixture.h"
#include "PagedTableHost.h"

#include "BuildingManagerConstants.h"
#include "NumberedCheckModel.h"
#include "RoomRows.h"
#include "kxgui/KxRoles.h"

#include <QTest>

#include <memory>

using namespace VIntercomConfigUI;

namespace {

// Number, name and organization all derive from the id, so Entry(12) has number "12", name "R12"
// and organization "1#1#12". Any one cell then tells which room it came from.
CorvModel::VIRoomNumInfo Entry(int id)
{
    CorvModel::VIRoomNumInfo e;
    e.roomId = id;
    e.roomNumber = std::to_string(id);
    e.roomName = "R" + e.roomNumber;
    e.organization = "1#1#" + e.roomNumber;
    e.downStatus = CorvModel::EM_DOWN_NOT_ISSUED;
    return e;
}

} // namespace

class TestRoomRows : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // The order matters: RoomRows is built on the table that the page owns, so the page has to
        // exist first.
        m_host.reset(new HostFixture(0));
        m_page.reset(new PagedTableHost({"No.", "Room Name", "Room Number", "Organization", "Issue Status", "Operation"},
                                        Qt::DisplayRole));
        m_rows.reset(new RoomRows(m_page->table));
        std::vector<CorvModel::VIRoomNumInfo> entries;
        // Ids 10 to 29 land on indexes 0 to 19. The tests lean on this relation, id = 10 + index,
        // when they name a row or a room.
        for (int id = 10; id < 30; ++id)
            entries.push_back(Entry(id));
        m_rows->Reset(entries);
    }
    void cleanup()
    {
        // The reverse of init: the rows go before the page whose table they were given.
        m_rows.reset();
        m_page.reset();
        m_host.reset();
    }

    void erase_data()
    {
        QTest::addColumn<QVector<int>>("indexes");
        QTest::newRow("one") << QVector<int>{3};
        QTest::newRow("first and last") << QVector<int>{0, 19};
        // Eleven of twenty indexes in seven separate runs, such as 1-2 and 7-9. The nine rooms
        // left are 10, 13, 14, 16, 20, 22, 24, 26 and 29.
        QTest::newRow("many runs") << QVector<int>{1, 2, 5, 7, 8, 9, 11, 13, 15, 17, 18};
    }
    void erase()
    {
        QFETCH(QVector<int>, indexes);
        QSet<int> gone;
        // The ids are worked out before anything is erased, because afterwards an index no longer
        // equals id - 10.
        for (int i : indexes)
            gone.insert(10 + i);
        if (indexes.size() == 1)
            m_rows->Erase(indexes.first());
        else
            m_rows->EraseAll(indexes);
        // The loop below expects the number column to run from 1 without gaps, so the rows are
        // renumbered after the erase.
        m_page->table->Renumber();
        QCOMPARE(m_rows->Size(), 20 - indexes.size());
        NumberedCheckModel* source = m_page->table->Source();
        QCOMPARE(source->rowCount(), m_rows->Size());
        for (int i = 0; i < m_rows->Size(); ++i) {
            const int id = m_rows->At(i).roomId;
            QVERIFY(!gone.contains(id));
            // Checks the lookup both ways, by index and by id. After "first and last", id 11 has
            // to be at index 0 and show number 1.
            QCOMPARE(m_rows->IndexOf(id), i);
            QCOMPARE(source->index(i, RoomColNo).data(KxGUI::struTreeViewData::RowIdRole).toInt(), id);
            QCOMPARE(source->index(i, RoomColNumber).data().toString(), QString::number(id));
            QCOMPARE(source->index(i, RoomColNo).data().toInt(), i + 1);
        }
        for (int id : gone)
            QCOMPARE(m_rows->IndexOf(id), -1);
    }

    void appendReplaceAndStatus()
    {
        m_rows->Append(Entry(99));
        QCOMPARE(m_rows->IndexOf(99), 20);
        // The position stays while the id changes, so the lookup must forget 99 as well as learn
        // 98.
        m_rows->Replace(20, Entry(98));
        QCOMPARE(m_rows->IndexOf(99), -1);
        QCOMPARE(m_rows->IndexOf(98), 20);

        m_rows->SetStatus(12, "12", CorvModel::EM_DOWN_ISSUED, "");
        QCOMPARE(m_page->table->Source()->index(2, RoomColStatus).data().toString(), QString("Issued"));
        // Another number under the same id (the room was renumbered): not this row.
        m_rows->SetStatus(13, "999", CorvModel::EM_DOWN_FAILED, "x");
        QCOMPARE(m_rows->At(3).downStatus, int(CorvModel::EM_DOWN_NOT_ISSUED));
        m_rows->SetStatus(77, "77", CorvModel::EM_DOWN_FAILED, "x");   // not listed: nothing
        // Twenty rooms plus the appended one; neither Replace nor a status for an unknown id
        // changes the count.
        QCOMPARE(m_rows->Size(), 21);
    }

    // Rows show their entries; a row told to show another gets items of its
    // own and keeps its number and tick, its neighbours and the cache stay.
    void updateRowWithAnotherEntry()
    {
        NumberedCheckModel* source = m_page->table->Source();
        source->SetCheckStates({3}, Qt::Checked);
        // Only the name differs from the listed entry; the id is still 13, so the row's id must
        // read the same afterwards.
        CorvModel::VIRoomNumInfo other = Entry(13);
        other.roomName = "shown";
        m_rows->UpdateRow(3, other);
        QCOMPARE(source->rowCount(), 20);
        QCOMPARE(source->index(3, RoomColName).data().toString(), QString("shown"));
        QCOMPARE(source->index(3, RoomColNo).data().toInt(), 4);
        QCOMPARE(source->index(3, RoomColNo).data(KxGUI::struTreeViewData::RowIdRole).toInt(), 13);
        QCOMPARE(source->CheckState(3), Qt::Checked);
        QCOMPARE(source->index(4, RoomColName).data().toString(), QString("R14"));
        QCOMPARE(m_rows->At(3).roomName, std::string("R13"));
        // A status of the room draws the row from its entry again.
        m_rows->SetStatus(13, "13", CorvModel::EM_DOWN_ISSUED, "");
        // The cached entry still says "R13", so drawing from it brings in the new status and drops
        // "shown".
        QCOMPARE(source->index(3, RoomColStatus).data().toString(), QString("Issued"));
        QCOMPARE(source->index(3, RoomColName).data().toString(), QString("R13"));
        // Listed cells are read-only.
        QVERIFY(!source->setData(source->index(5, RoomColName), "x"));
        QCOMPARE(source->index(5, RoomColName).data().toString(), QString("R15"));
    }

    void checkedIndexes()
    {
        NumberedCheckModel* source = m_page->table->Source();
        // Ticked out of order on purpose: the result must come back ascending, not in the order of
        // ticking.
        source->SetCheckStates({4, 1, 17}, Qt::Checked);
        QCOMPARE(m_rows->CheckedIndexes(), (QVector<int>{1, 4, 17}));
    }

private:
    // Members are destroyed in reverse order of declaration, so the rows would still go first
    // without cleanup. Keep this order.
    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<PagedTableHost> m_page;
    std::unique_ptr<RoomRows> m_rows;
};

QTEST_MAIN(TestRoomRows)
#include "tst_roomrows.moc"
