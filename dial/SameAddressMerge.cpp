#include "SameAddressMerge.h"

#include "DialNumberHost.h"
#include "DialNumberRows.h"
#include "StdText.h"
#include "kxgui/KxMessageNotify.h"
#include "zel/DPrintLog.h"

#include <set>
#include <string>

namespace VIntercomConfigUI {

namespace {
constexpr int64_t kUnbound = -1;
}

bool SameAddressMerge::Take(DialNumberRows& rows, const DialNumberHost& host, const CorvModel::VIDevNumInfo& entry)
{
    const DialNumberList::Key key = DialNumberList::KeyOf(entry);
    QVector<int> gone;
    std::set<std::string> removedUnbound;
    bool numberWithdrawn = false;   // a replaced record held the new entry's number at the core
    for (int i : rows.IndexesOfAddress(entry.ip, entry.port)) {
        const CorvModel::VIDevNumInfo& held = rows.At(i);
        // Unbound records of one number go from the store together.
        const bool sameRecord = DialNumberList::Matches(key, held) ||
                                (held.devId == kUnbound && removedUnbound.count(held.sipNumber) != 0);
        if (!sameRecord) {
            if (!host.Forget(held)) {
                zel::DPrintLog::instance()->Log("DialManager", __LINE__,
                                                "VIntercomConfigUI::DialManager::ReplaceSameAddress", "",
                                                zel::DLOG_LEVEL_NORMAL, "The store kept the number %s of %s",
                                                held.sipNumber.c_str(), held.ip.c_str());
                KxGUI::KxMessageNotify::GetInstance()->AddTextNotification(
                    tr("The number %1 could not be removed from the store.").arg(FromStd(held.sipNumber)));
                continue;
            }
            numberWithdrawn = numberWithdrawn || held.sipNumber == entry.sipNumber;
        }
        if (held.devId == kUnbound)
            removedUnbound.insert(held.sipNumber);
        gone.append(i);
    }
    rows.EraseAll(gone);
    rows.Append(entry);
    // The core refused the number to the new device while the replaced
    // record held it; now it is free, the device gets it.
    if (numberWithdrawn)
        host.AddAtCore(entry.devId, entry.sipNumber, entry.devType, entry.sipPassword, entry.ip);
    return !gone.isEmpty();
}

} // namespace VIntercomConfigUI
