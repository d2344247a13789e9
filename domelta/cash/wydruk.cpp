#include "domelta/cash/wydruk.h"

#include "common/print/entry.h"

namespace domelta {

namespace {

CashPrintEntry &cashPrintEntry()
{
    static CashPrintEntry entry;
    return entry;
}

} // namespace

bool PrintCashDocument(const QString &key, const vb::Variant &id, int orientation, int destination)
{
    if (cashPrintEntry())
        return cashPrintEntry()(key, id, orientation, destination);
    return common::print::DrukujWydruk(key, id, destination);
}

void SetCashPrintEntry(CashPrintEntry entry) { cashPrintEntry() = std::move(entry); }

} // namespace domelta
