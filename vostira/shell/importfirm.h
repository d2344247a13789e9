#pragma once
// The import of an older vostira company file into the open company: its company row,
// transfers, scheduled payments and contractors, through the shared import of
// common/importtables.h (one transaction, each row with its own key).
#include "common/importtables.h"

namespace vostira {

using common::ImportResult;
using common::IOlderCompany;
using common::OpenOlderCompany;
using common::SameFile;

// The categories in the window's order: FIRMA, PRZELEWY, CYKLICZNE, KONTRAHENCI.
struct ImportChoice {
    bool firma = true, przelewy = true, cykliczne = true, kontrahenci = true;
};

// The tables a choice copies, in order.
std::vector<common::ImportTable> ImportTablesOf(const ImportChoice &choice);

// Copies the chosen tables in one transaction: the company row replaces FIRMA's, the other
// tables' rows are added with their keys; a row whose key is taken already is left out and
// counted. Any failure (a table the file lacks, a column the company lacks, a value that does
// not fit) leaves the company as it was and names the table.
ImportResult ImportTables(dao::Database &target, const IOlderCompany &source, const ImportChoice &choice);

} // namespace vostira
