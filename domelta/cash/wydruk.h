#pragma once
// The cash windows print through one call: the print-out's key ("kpkw" a cash document, "rk"
// a cash report), the document's ID, the orientation (1 portrait, 2 landscape) and the
// destination (0 printer, 1 preview, 2 the current one). The program's print entry is behind
// it; tests put their own there.
#include "platform/vb/variant.h"
#include <QString>
#include <functional>

namespace domelta {

using CashPrintEntry = std::function<bool(const QString &key, const vb::Variant &id, int orientation, int destination)>;

// True when the print-out ran to its end.
bool PrintCashDocument(const QString &key, const vb::Variant &id, int orientation, int destination);

// Replaces the entry (an empty one restores the shared print entry).
void SetCashPrintEntry(CashPrintEntry entry);

} // namespace domelta
