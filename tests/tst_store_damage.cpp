// A damaged store is found when it is opened and named; a read that meets
// damage later answers false, and the pages that list what they read say the
// list is incomplete instead of showing part of it as the whole.
#include "BuildingPageFixture.h"
#include "HostFixture.h"
#include "PriorityPageFixture.h"
#include "StoreFiles.h"

#include "BuildingManager.h"
#include "PriorityGroup.h"
#include "corvmodel/HostStore.h"
#include "corvmodel/VIParkDataManagerEx.h"
#include "corvmodel/VideoTalkDataManager.h"
#include "kxgui/KxMessageNotify.h"
#include "kxgui/KxRoles.h"
#include "zel/DPrintLog.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QStandardItemModel>
#include <QtTest>

#include <functional>
#include <memory>

using namespace CorvModel;

namespace {

const QString kIncomplete = QStringLiteral("The list could not be read completely from the store.");

// 10 buildings of 10 units of 100 rooms.
constexpr int kBuildings = 10;
constexpr int kUnits = 10;
constexpr int kRoomsPerUnit = 100;
constexpr int kRooms = kBuildings * kUnits * kRoomsPerUnit;
constexpr int kDamagedPages = 8;

VIParkDataManagerEx* Store()
{
    return VIParkDataManagerEx::GetInstance(0);
}

bool Told()
{
    return KxGUI::KxMessageNotify::GetInstance()->Texts().contains(kIncomplete);
}

bool Logged()
{
    for (const QString& line : zel::DPrintLog::instance()->RecentLines())
        if (line.contains(kIncomplete))
            return true;
    return false;
}

// Ways a store file is damaged; each is done to a closed file.
enum class Harm
{
    None,
    MiddlePages,     // pages overwritten mid-file
    NotADatabase,    // text where the file should be
    CutShort,        // the second half gone
};

bool DoHarm(Harm harm, const QString& path)
{
    QFile file(path);
    switch (harm) {
    case Harm::None:
        return true;
    case Harm::MiddlePages:
        return StoreFiles::DamageMiddlePages(path, kDamagedPages);
    case Harm::NotADatabase:
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(QByteArray(8192, 'x')) == 8192 && file.flush();
    case Harm::CutShort:
        return file.resize(file.size() / 2);
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Harm)

class TestStoreDamage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        m_building.reset();
        m_priority.reset();
        m_host.reset();
    }

    void damagedFileIsRefusedAtOpen_data();
    void damagedFileIsRefusedAtOpen();
    void checkLeavesAPendingLogAlone_data();
    void checkLeavesAPendingLogAlone();
    void readsMeetingDamageAnswerFalse_data();
    void readsMeetingDamageAnswerFalse();
    void roomPageTellsOfDamage();
    void roomPageTellsOfRefusedReads_data();
    void roomPageTellsOfRefusedReads();
    void priorityPageTellsOfRefusedReads_data();
    void priorityPageTellsOfRefusedReads();

private:
    std::unique_ptr<HostFixture> m_host;
    std::unique_ptr<BuildingPageFixture> m_building;
    std::unique_ptr<PriorityPageFixture> m_priority;
};

void TestStoreDamage::damagedFileIsRefusedAtOpen_data()
{
    QTest::addColumn<Harm>("harm");
    QTest::addColumn<QString>("reason");   // empty: the file opens
    QTest::newRow("sound file") << Harm::None << QString();
    QTest::newRow("8 pages overwritten mid-file") << Harm::MiddlePages << "database disk image is malformed";
    QTest::newRow("not a database") << Harm::NotADatabase << "file is not a database";
    QTest::newRow("cut short") << Harm::CutShort << "database disk image is malformed";
}

// The file is checked when it is opened: a damaged one is refused with
// SQLite's reason, and nothing in it is changed (it is kept for whoever
// repairs it, never repaired here).
void TestStoreDamage::damagedFileIsRefusedAtOpen()
{
    QFETCH(Harm, harm);
    QFETCH(QString, reason);
    m_host.reset(new HostFixture(0));
    const QString path = m_host->DataDir() + "/corvhost.db";
    HostStore* store = HostStore::Instance();
    QVERIFY(store->Open(path));
    QCOMPARE(StoreFiles::SeedRooms(kBuildings, kUnits, kRoomsPerUnit), kRooms);
    store->Close();
    QVERIFY(!QFile::exists(path + "-wal"));   // everything is in the file
    QVERIFY(DoHarm(harm, path));
    const QByteArray before = StoreFiles::Digest(path);

    const bool opened = store->Open(path);
    QCOMPARE(opened, reason.isEmpty());
    QCOMPARE(store->IsOpen(), opened);
    if (opened) {
        std::vector<tagVIRoomInfo> rooms;
        QVERIFY(Store()->GetAllRooms(rooms));
        QCOMPARE(int(rooms.size()), kRooms);
        return;
    }
    QVERIFY2(store->LastError().contains(reason), qPrintable(store->LastError()));
    QCOMPARE(StoreFiles::Digest(path), before);
    // Nothing falls back to an empty store in memory.
    std::vector<tagVIRoomInfo> rooms;
    QVERIFY(!Store()->GetAllRooms(rooms));
    QVERIFY(!Store()->InsertOnePark("Other"));
}

void TestStoreDamage::checkLeavesAPendingLogAlone_data()
{
    QTest::addColumn<Harm>("harm");
    QTest::addColumn<bool>("sound");
    QTest::newRow("sound file") << Harm::None << true;
    QTest::newRow("8 pages overwritten mid-file") << Harm::MiddlePages << false;
}

// A host that crashed leaves writes in the log beside the file. Checking the
// file must not fold them in (a damaged file would be changed; a sound one
// loses nothing either way, but the log is its writer's to fold).
void TestStoreDamage::checkLeavesAPendingLogAlone()
{
    QFETCH(Harm, harm);
    QFETCH(bool, sound);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString live = dir.filePath("live.db");
    const QString crashed = dir.filePath("crashed.db");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
        db.setDatabaseName(live);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("PRAGMA journal_mode=WAL"));
        QVERIFY(q.exec("PRAGMA wal_autocheckpoint=0"));
        QVERIFY(q.exec("CREATE TABLE t(id INTEGER PRIMARY KEY, text TEXT)"));
        QVERIFY(db.transaction());
        QVERIFY(q.prepare("INSERT INTO t(text) VALUES(?)"));
        for (int i = 0; i < 20000; ++i) {
            q.addBindValue(QString(100, QChar('a' + i % 26)));
            QVERIFY(q.exec());
        }
        QVERIFY(db.commit());
        QVERIFY(q.exec("PRAGMA wal_checkpoint(TRUNCATE)"));
        QVERIFY(q.exec("UPDATE t SET text = 'changed' WHERE id % 97 = 0"));
        // The crashed writer: its files as it left them, the update in the log.
        for (const char* suffix : {"", "-wal", "-shm"})
            QVERIFY(QFile::copy(live + suffix, crashed + suffix));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("writer"));
    QVERIFY(QFileInfo(crashed + "-wal").size() > 0);
    QVERIFY(DoHarm(harm, crashed));
    const QByteArray file = StoreFiles::Digest(crashed);
    const QByteArray log = StoreFiles::Digest(crashed + "-wal");

    QString why;
    QCOMPARE(HostStore::CheckFile(crashed, &why), sound);
    QCOMPARE(why.isEmpty(), sound);
    QCOMPARE(StoreFiles::Digest(crashed), file);
    QVERIFY(QFile::exists(crashed + "-wal"));
    QCOMPARE(StoreFiles::Digest(crashed + "-wal"), log);
}

void TestStoreDamage::readsMeetingDamageAnswerFalse_data()
{
    QTest::addColumn<QString>("read");
    for (const char* read : {"GetAllRooms", "GetRoomsByNode", "GetAllBuilding", "GetAllUnits"})
        QTest::newRow(read) << QString(read);
}

// Damage that comes after the file was opened: every read that meets it
// answers false, even with the rows it read before it.
void TestStoreDamage::readsMeetingDamageAnswerFalse()
{
    QFETCH(QString, read);
    m_host.reset(new HostFixture(0));
    QCOMPARE(StoreFiles::SeedRooms(kBuildings, kUnits, kRoomsPerUnit), kRooms);
    QVERIFY(StoreFiles::FoldLog());
    QVERIFY(StoreFiles::DamageMiddlePages(HostStore::Instance()->Path(), kDamagedPages));

    const std::map<QString, std::function<bool()>> reads{
        {"GetAllRooms", [] { std::vector<tagVIRoomInfo> r; return Store()->GetAllRooms(r); }},
        {"GetRoomsByNode", [] { std::vector<tagVIRoomInfo> r; return Store()->GetRoomsByNode(1, EM_NODE_PARK, r); }},
        {"GetAllBuilding", [] { std::vector<tagVIBuildingInfo> b; return Store()->GetAllBuilding(b) == 0; }},
        {"GetAllUnits", [] { std::vector<tagVIUnitInfo> u; return Store()->GetAllUnits(u) == 0; }},
    };
    QVERIFY(!reads.at(read)());
}

// A store of 10,000 rooms with 8 pages damaged mid-file: the room table
// shows what it could read and says it is not the whole list.
void TestStoreDamage::roomPageTellsOfDamage()
{
    m_building.reset(new BuildingPageFixture(0, false));
    QCOMPARE(StoreFiles::SeedRooms(kBuildings, kUnits, kRoomsPerUnit), kRooms);
    QVERIFY(StoreFiles::FoldLog());
    QVERIFY(m_building->ClickTreeNode(KxGUI::struTreeViewData::TreeNodePark, 1));
    QCOMPARE(m_building->Source()->rowCount(), kRooms);
    QVERIFY(!Told());

    QVERIFY(StoreFiles::DamageMiddlePages(HostStore::Instance()->Path(), kDamagedPages));
    m_building->Page()->LoadRoomTable();
    QVERIFY(m_building->Source()->rowCount() < kRooms);
    QVERIFY(Told());
    QVERIFY(Logged());
}

void TestStoreDamage::roomPageTellsOfRefusedReads_data()
{
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<bool>("building");   // a building selected, else the park
    QTest::addColumn<bool>("told");
    QTest::newRow("nothing fails") << QStringList() << false << false;
    QTest::newRow("every room") << QStringList{"GetAllRooms"} << false << true;
    QTest::newRow("a building's rooms") << QStringList{"GetRoomsByNode"} << true << true;
    // The texts are read room by room when the organization's one read fails.
    QTest::newRow("organization read, texts room by room") << QStringList{"GetAllUnits"} << false << false;
    QTest::newRow("organization texts") << QStringList{"GetAllUnits", "GetRoomOrganazation"} << false << true;
}

void TestStoreDamage::roomPageTellsOfRefusedReads()
{
    QFETCH(QStringList, failing);
    QFETCH(bool, building);
    QFETCH(bool, told);
    m_building.reset(new BuildingPageFixture(0));
    const int64_t node = building ? m_building->BuildingId("2") : m_building->ParkId();
    const int type = building ? KxGUI::struTreeViewData::TreeNodeBuilding : KxGUI::struTreeViewData::TreeNodePark;
    QVERIFY(!Told());
    for (const QString& operation : failing)
        HostSim::StoreControl::Instance()->FailOperation(operation.toStdString(), -1);
    QVERIFY(m_building->ClickTreeNode(type, node));
    QCOMPARE(Told(), told);
    QCOMPARE(Logged(), told);
}

void TestStoreDamage::priorityPageTellsOfRefusedReads_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<bool>("told");
    QTest::newRow("nothing fails") << QString() << false;
    QTest::newRow("the rules") << "QueryPriorityRule" << true;
    QTest::newRow("the buildings") << "GetAllBuilding" << true;
}

void TestStoreDamage::priorityPageTellsOfRefusedReads()
{
    QFETCH(QString, failing);
    QFETCH(bool, told);
    m_priority.reset(new PriorityPageFixture(0));
    m_priority->AddBuilding("1");
    const int64_t guard = m_priority->AddKmu("Guard", "888888101");
    m_priority->StoreRule("A", {"1"}, {guard});
    if (!failing.isEmpty())
        HostSim::StoreControl::Instance()->FailOperation(failing.toStdString(), -1);
    m_priority->MakePage();
    QCOMPARE(Told(), told);
    QCOMPARE(Logged(), told);
    // Told once per showing, not once per rule shown.
    KxGUI::KxMessageNotify::GetInstance()->Clear();
    m_priority->ShowAgain();
    if (!m_priority->GroupNames().isEmpty())
        m_priority->PressGroup(0);
    QCOMPARE(KxGUI::KxMessageNotify::GetInstance()->Texts().count(kIncomplete), failing == "GetAllBuilding" ? 1 : 0);
}

QTEST_MAIN(TestStoreDamage)
#include "tst_store_damage.moc"
