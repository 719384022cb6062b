#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QObject>

#include <cstdint>
#include <string>
#include <vector>

struct DialRegisterState;   // the simulated register's pool, records and thread (the stand-in's internals)

// The host's dial register. LoadDB reads the stored dial records. An import
// pool (SetDialDevNumInfo) is announced back by sgnNotifyInsertDialTable from
// the register's own thread once the host device manager has added each
// entry's device (matched by IP and port) while QSystem::deviceAutoLogin is
// on; announced entries carry the new device id and are stored and
// registered with the SIP core first. An entry whose device the host
// refuses to add leaves the pool at the refusal and is never announced, so
// a later device at its address announces only its own entry.
class DialRegisterSipManager : public QObject
{
    Q_OBJECT
public:
    static DialRegisterSipManager* GetInstance();

    std::vector<CorvModel::VIDevNumInfo> LoadDB();
    // The same, with the store's answer: false when the read failed (the
    // records are then what was read, maybe none).
    bool LoadDB(std::vector<CorvModel::VIDevNumInfo>& records);
    void SetDialDevNumInfo(const std::vector<CorvModel::VIDevNumInfo>& pool);
    void SetVDPInfo(int64_t devId, const std::string& number, const std::string& password);
    void SetKDUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind);
    void SetKRUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind);
    void SetKMUInfoEx(int64_t devId, const std::string& number, const std::string& password, int kind);

signals:
    void sgnNotifyInsertDialTable(const std::vector<CorvModel::VIDevNumInfo>& records);

private:
    friend struct DialRegisterState;
    DialRegisterSipManager();
    ~DialRegisterSipManager() override;
    DialRegisterState* d;
};
