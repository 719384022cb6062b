#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <cstdint>
#include <string>

class DialRegisterSipManager;
namespace CorvModel {
class VideoTalkDataManager;
}
namespace ZrSdk {
class CVideoIntercomServerCore;
}

namespace VIntercomConfigUI {

class StoredNumbers;

// A number's places at the host: the SIP server core (which registers it),
// the stored dial records and the dial register, with the requests the core
// takes; and taking a number away from them again. No list, no row, no
// message: the page decides what the operator is told.
class DialNumberHost
{
public:
    DialNumberHost(ZrSdk::CVideoIntercomServerCore* core, CorvModel::VideoTalkDataManager* store,
                   DialRegisterSipManager* dialRegister);

    // The core took the number: its answer to an add is one of its success answers.
    static bool Added(int answer);
    // The add request for the device at `ip`; the core's answer (EM_SIPRETURN_TYPE).
    int AddAtCore(int64_t devId, const std::string& number, int kind, const std::string& password,
                  const std::string& ip) const;
    // The core holds the number (its query answers 0).
    bool CoreHolds(const std::string& number) const;
    // The entry's number leaves the core: a bound one by its device, one
    // bound to no device by its number (all unbound entries share id -1).
    void WithdrawFromCore(const CorvModel::VIDevNumInfo& entry) const;
    // The stored record; false when the store refuses it.
    bool Store(const CorvModel::VIDevNumInfo& entry) const;
    // The stored record goes, then the number leaves the core; false (and
    // nothing changed) when the store keeps the record. A record the store
    // holds no longer counts as gone: `stored` tells (a run of deletes
    // shares one), else the store is read again.
    bool Forget(const CorvModel::VIDevNumInfo& entry, StoredNumbers* stored = nullptr) const;
    // Forget, then a bound device leaves the organization; false (nothing
    // changed) when the store keeps the record.
    bool DeleteEverywhere(const CorvModel::VIDevNumInfo& entry, StoredNumbers* stored = nullptr) const;
    // The dial register learns the number, by the entry's kind.
    void TellRegister(const CorvModel::VIDevNumInfo& entry) const;

private:
    ZrSdk::CVideoIntercomServerCore* m_core;
    CorvModel::VideoTalkDataManager* m_store;
    DialRegisterSipManager* m_register;
};

} // namespace VIntercomConfigUI
