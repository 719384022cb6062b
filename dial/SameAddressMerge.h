#pragma once
#include "corvmodel/CorvModelTypes.h"

#include <QCoreApplication>

namespace VIntercomConfigUI {

class DialNumberHost;
class DialNumberRows;

// A number given at the address (IP and port) of listed entries, by the
// page's add or reported by the host for an imported device, takes their
// place: entries of that address that are other records leave the store and
// their numbers the SIP core, so the next reload lists what the table shows.
// The new entry, stored already, comes last, as the store holds it. A record
// the store keeps stays listed beside it, and the operator is told.
class SameAddressMerge
{
    Q_DECLARE_TR_FUNCTIONS(VIntercomConfigUI::DialManager)

public:
    // `entry` is in the store and at the SIP core; listed already (the
    // device dialog's save lists it first) or not. True when listed entries
    // went (the rows are to be renumbered).
    static bool Take(DialNumberRows& rows, const DialNumberHost& host, const CorvModel::VIDevNumInfo& entry);
};

} // namespace VIntercomConfigUI
