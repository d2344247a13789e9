#pragma once
// The import of another domelta company file (an earlier version's, typically) into the open
// company, category by category, through the shared import of common/importtables.h: all
// chosen tables in one transaction, each row with its own key; a failure leaves the company
// unchanged and names the statement that failed. tWersja is never copied: the company keeps
// its settings and schema version.
#include "common/importtables.h"

namespace domelta {

// The five boxes of the import window, in copying order.
struct ImportChoice {
    bool firma = true;         // "Dane firmy": FIRMA, replaced
    bool dokumenty = true;     // "Dokumenty KP i KW": KPKW, then KPKW_LISTA
    bool raporty = true;       // "Raporty kasowe": RK
    bool slowniki = true;      // "Słowniki kas, operacji i treści": KASY, OPERACJA, TRESC
    bool kontrahenci = true;   // "Słowniki kontrahentów": KONTRAHENCI
};

// The tables a choice copies, in order. The lines of a document that was left out (its key
// taken in the company) are left out with it, so that they never join another document.
std::vector<common::ImportTable> ImportTablesOf(const ImportChoice &choice);

common::ImportResult ImportTables(dao::Database &target, const common::IOlderCompany &source, const ImportChoice &choice);

// The message that closes an import: success, or the table and statement that failed.
QString ImportOutcomeText(const common::ImportResult &r);

// The rule between the first two boxes: documents are imported only with the company row.
// Returns the "Dane firmy" box's state after a click on either of them, and whether the
// message "Import wzorów list płac wymaga elementów płacowych" is shown.
struct BoxRule {
    bool firma;
    bool message;
};
BoxRule ApplyBoxRule(bool firma, bool dokumenty);

} // namespace domelta
