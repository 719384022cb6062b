/*
 * Keeps dial numbers, priority rules and alarm entries in three tables of the host store and turns
 * rows into structs and back. Every access takes the store mutex first and gives up before any SQL
 * if the store check fails; the object itself holds no data, so the tables are the only state. The
 * helpers in the unnamed namespace take no lock and rely on the calling method for it. A rule's
 * building names and target ids are stored as JSON text in one column each, so the encoders and
 * decoders have to change together.
 */
#include "corvmodel/VideoTalkDataManager.h"

#include "corvmodel/StoreAccess.h"
#include "corvmodel/StoreSql.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

namespace CorvModel {

using namespace Sql;
using namespace StoreAccess;

namespace {

// Stores the names as a JSON array, so quotes and commas inside a name need no handling here: A
// and B,C become ["A","B,C"].
QString EncodeNames(const std::vector<std::string>& names)
{
    QJsonArray array;
    for (const std::string& name : names)
        array.append(FromUtf8(name));
    // The JSON reader drops a U+FEFF written as such at the start of a
    // string; written as an escape, it reads back.
    QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Compact);
    // Replaces the three UTF-8 bytes of U+FEFF by a six-character escape. This can run over the
    // whole text because non-ASCII bytes occur only inside the strings of compact JSON.
    json.replace("\xEF\xBB\xBF", "\\ufeff");
    return QString::fromUtf8(json);
}

// Gives ["5","12"] for the ids 5 and 12. A double is exact only up to 2^53, so 9007199254740993
// written as a number would come back as 9007199254740992.
QString EncodeIds(const std::vector<int64_t>& ids)
{
    QJsonArray array;
    for (int64_t id : ids)
        array.append(QString::number(id));   // as text: doubles would round large ids
    return QString::fromUtf8(QJsonDocument(array).toJson(QJsonDocument::Compact));
}

// Text that is not a JSON array gives an empty list instead of an error, and an element that is
// not a string gives an empty name.
std::vector<std::string> DecodeNames(const QString& text)
{
    std::vector<std::string> names;
    for (const QJsonValue& value : QJsonDocument::fromJson(text.toUtf8()).array())
        names.push_back(Str(value.toString()));
    return names;
}

// Expects the quoted form EncodeIds writes. A bare JSON number is not a string to Qt, so [5] would
// be read as the id 0, while ["5"] gives 5.
std::vector<int64_t> DecodeIds(const QString& text)
{
    std::vector<int64_t> ids;
    for (const QJsonValue& value : QJsonDocument::fromJson(text.toUtf8()).array())
        ids.push_back(value.toString().toLongLong());
    return ids;
}

// The order of these 18 columns is a contract: InsertDevNum binds its values in this order and
// QueryVIDevNum reads them back by index 0 to 17. A new column needs a change in all three places,
// and in UpdateVIDevNum, which spells out its own list.
const char* const kDevNumColumns =
    "dev_id, sip_number, ip, port, name, dev_type, sip_registered, online, sip_password, login_user, login_password,"
    " building_name, unit_name, add_flag1, add_flag2, import_rejected, skip, type_fix";

// Adds a row without looking for an existing one; WriteVIDevNum clears the way first and supplies
// the lock and the transaction.
bool InsertDevNum(const VIDevNumInfo& r)
{
    bool ok = false;
    QSqlQuery query(HostStore::Instance()->Connection());
    ok = query.prepare(QStringLiteral("INSERT INTO devnum (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                           .arg(QLatin1String(kDevNumColumns)));
    if (!ok)
        return false;
    BindAll(query, r.devId, r.sipNumber, r.ip, int(r.port), r.name, int(r.devType), r.sipRegistered, r.online,
            r.sipPassword, r.loginUser, r.loginPassword, r.buildingName, r.unitName, int(r.addFlag1), int(r.addFlag2),
            r.importRejected, r.skip, int(r.typeFixEnable));
    return query.exec();
}

} // namespace

VideoTalkDataManager* VideoTalkDataManager::GetInstance()
{
    static VideoTalkDataManager instance;
    return &instance;
}

bool VideoTalkDataManager::QueryVIDevNum(const std::string& sql, std::vector<VIDevNumInfo>& records)
{
    Guard lock(StoreMutex());
    // Cleared before the checks, so a refused or failed query does not leave the caller with
    // records of an earlier one.
    records.clear();
    // Only the fixed statement is known; no other text is ever run.
    if (sql != kQueryDevNum || Failing("QueryVIDevNum"))
        return false;
    QSqlQuery query(HostStore::Instance()->Connection());
    // Rows are read once from first to last, so Qt need not keep earlier ones for going back.
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT %1 FROM devnum ORDER BY id").arg(QLatin1String(kDevNumColumns)))) {
        HostStore::Instance()->NoteFailure(query.lastError());
        return false;
    }
    while (query.next()) {
        VIDevNumInfo r;
        r.devId = query.value(0).toLongLong();
        r.sipNumber = Str(query.value(1));
        r.ip = Str(query.value(2));
        r.port = query.value(3).toInt();
        r.name = Str(query.value(4));
        r.devType = query.value(5).toInt();
        r.sipRegistered = query.value(6).toInt() != 0;
        r.online = query.value(7).toInt() != 0;
        r.sipPassword = Str(query.value(8));
        r.loginUser = Str(query.value(9));
        r.loginPassword = Str(query.value(10));
        r.buildingName = Str(query.value(11));
        r.unitName = Str(query.value(12));
        r.addFlag1 = query.value(13).toInt();
        r.addFlag2 = query.value(14).toInt();
        r.importRejected = query.value(15).toInt() != 0;
        r.skip = query.value(16).toInt() != 0;
        r.typeFixEnable = query.value(17).toInt();
        records.push_back(r);
    }
    // next() returns false at the end of the rows and also on an error, so the loop ending does
    // not prove the list complete. When the result is false, records may already hold some rows.
    return ReadToEnd(query);
}

bool VideoTalkDataManager::WriteVIDevNum(const VIDevNumInfo& record)
{
    Guard lock(StoreMutex());
    if (Failing("WriteVIDevNum"))
        return false;
    // Delete and insert share one transaction, and Commit is reached only when both succeeded, so
    // a failed insert does not cost a bound device its old record.
    Transaction tx;
    // Unbound records all carry -1, so deleting by that id would remove every one of them; they
    // are only added here.
    if (record.devId != -1 && !Exec("DELETE FROM devnum WHERE dev_id = ?", record.devId))
        return false;
    return InsertDevNum(record) && tx.Commit();
}

// Changes the row in place, while WriteVIDevNum replaces it. The fields used for matching are also
// the ones written, so this cannot bind an unbound record or move it to another ip or port.
bool VideoTalkDataManager::UpdateVIDevNum(const VIDevNumInfo& r)
{
    Guard lock(StoreMutex());
    if (Failing("UpdateVIDevNum"))
        return false;
    const char* where = r.devId != -1 ? " WHERE dev_id = ?" : " WHERE dev_id = -1 AND ip = ? AND port = ?";
    QSqlQuery query(HostStore::Instance()->Connection());
    const QString sql = QStringLiteral(
                            "UPDATE devnum SET dev_id = ?, sip_number = ?, ip = ?, port = ?, name = ?, dev_type = ?,"
                            " sip_registered = ?, online = ?, sip_password = ?, login_user = ?, login_password = ?,"
                            " building_name = ?, unit_name = ?, add_flag1 = ?, add_flag2 = ?, import_rejected = ?, skip = ?,"
                            " type_fix = ?") +
                        QLatin1String(where);
    if (!query.prepare(sql))
        return false;
    BindAll(query, r.devId, r.sipNumber, r.ip, int(r.port), r.name, int(r.devType), r.sipRegistered, r.online,
            r.sipPassword, r.loginUser, r.loginPassword, r.buildingName, r.unitName, int(r.addFlag1), int(r.addFlag2),
            r.importRejected, r.skip, int(r.typeFixEnable));
    // Placeholders are filled by position, so the values of the WHERE clause must follow the 18
    // SET values and match the clause chosen above: one for a bound record, two for an unbound
    // one.
    if (r.devId != -1)
        BindAll(query, r.devId);
    else
        BindAll(query, r.ip, int(r.port));
    // A statement that matches no row still executes successfully; the row count turns an unknown
    // record into false.
    return query.exec() && query.numRowsAffected() > 0;
}

// Meant for bound devices: -1 would match all unbound records at once, which is why those have
// DeleteUnboundDevNum.
bool VideoTalkDataManager::DeleteDevForID(int64_t devId)
{
    Guard lock(StoreMutex());
    if (Failing("DeleteDevForID"))
        return false;
    bool ok = false;
    QSqlQuery query = Run(ok, "DELETE FROM devnum WHERE dev_id = ?", devId);
    return ok && query.numRowsAffected() > 0;
}

bool VideoTalkDataManager::DeleteUnboundDevNum(const std::string& sipNumber)
{
    Guard lock(StoreMutex());
    if (Failing("DeleteUnboundDevNum"))
        return false;
    bool ok = false;
    QSqlQuery query = Run(ok, "DELETE FROM devnum WHERE dev_id = -1 AND sip_number = ?", sipNumber);
    return ok && query.numRowsAffected() > 0;
}

bool VideoTalkDataManager::QueryPriorityRule(const std::string& sql, std::vector<VIPriorityRuleInfo>& rules)
{
    Guard lock(StoreMutex());
    rules.clear();
    if (sql != kQueryPriority || Failing("QueryPriorityRule"))
        return false;
    QSqlQuery query(HostStore::Instance()->Connection());
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT name, buildings, targets FROM priority_rule ORDER BY id"))) {
        HostStore::Instance()->NoteFailure(query.lastError());
        return false;
    }
    while (query.next()) {
        VIPriorityRuleInfo rule;
        rule.name = Str(query.value(0));
        rule.buildings = DecodeNames(query.value(1).toString());
        rule.targets = DecodeIds(query.value(2).toString());
        rules.push_back(rule);
    }
    return ReadToEnd(query);
}

// The name is the key by which rules are later changed and deleted, so an empty or taken one is
// refused. The check and the insert run under one lock, so no other caller of this class can take
// the name in between.
bool VideoTalkDataManager::WritePriorityRule(const VIPriorityRuleInfo& rule)
{
    Guard lock(StoreMutex());
    if (Failing("WritePriorityRule") || rule.name.empty() ||
        Scalar(1, "SELECT COUNT(*) FROM priority_rule WHERE name = ?", rule.name) > 0)
        return false;
    return Insert("priority_rule", "INSERT INTO priority_rule (name, buildings, targets) VALUES (?, ?, ?)", rule.name,
                  EncodeNames(rule.buildings), EncodeIds(rule.targets)) > 0;
}

// Finds the row by oldName and then works with its id, so the name can change in the same update.
// All fields are replaced, and a caller must fill in the lists even for a plain rename.
bool VideoTalkDataManager::ModVIRule(const VIPriorityRuleInfo& rule)
{
    Guard lock(StoreMutex());
    if (Failing("ModVIRule") || rule.name.empty())
        return false;
    const int64_t id = Scalar(-1, "SELECT id FROM priority_rule WHERE name = ?", rule.oldName);
    if (id < 0)
        return false;
    const int64_t other = Scalar(-1, "SELECT id FROM priority_rule WHERE name = ?", rule.name);
    // A hit on the same row means the name stays as it is. With oldName A in row 3, the new name A
    // finds row 3 and passes, while a name found in row 7 is refused.
    if (other >= 0 && other != id)
        return false;
    return Exec("UPDATE priority_rule SET name = ?, buildings = ?, targets = ? WHERE id = ?", rule.name,
                EncodeNames(rule.buildings), EncodeIds(rule.targets), id);
}

bool VideoTalkDataManager::DeleteRuleForName(const std::string& name)
{
    Guard lock(StoreMutex());
    if (Failing("DeleteRuleForName"))
        return false;
    bool ok = false;
    QSqlQuery query = Run(ok, "DELETE FROM priority_rule WHERE name = ?", name);
    return ok && query.numRowsAffected() > 0;
}

// Does not look at the number of rows, so a device without alarm entries also gives true, unlike
// the deletes above.
bool VideoTalkDataManager::DeleteAlarmInfoForID(int64_t devId)
{
    Guard lock(StoreMutex());
    if (Failing("DeleteAlarmInfoForID"))
        return false;
    return Exec("DELETE FROM alarm_info WHERE dev_id = ?", devId);
}

bool VideoTalkDataManager::AddAlarmInfo(int64_t devId, const std::string& text)
{
    Guard lock(StoreMutex());
    if (Failing("AddAlarmInfo"))
        return false;
    return Insert("alarm_info", "INSERT INTO alarm_info (dev_id, text) VALUES (?, ?)", devId, text) > 0;
}

// 0 means either no entries or a store that is not ready; callers cannot tell the two apart.
int VideoTalkDataManager::AlarmInfoCount(int64_t devId)
{
    Guard lock(StoreMutex());
    if (!HostStore::Instance()->Ready())
        return 0;
    return int(Scalar(0, "SELECT COUNT(*) FROM alarm_info WHERE dev_id = ?", devId));
}

} // namespace CorvModel
