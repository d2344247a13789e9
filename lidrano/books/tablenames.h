#pragma once
// The base names of the books' year tables, each written once: GetYearTable and YearTableName
// add the year's two digits ("ksiega" in 2024 is "ksiega24"). The writers, the reads and the
// queries of every part name their tables by these (this header includes nothing).

namespace lidrano::yeartable {

inline constexpr char ksiega[] = "ksiega";              // the KPiR ledger (ledger/ledgercolumns.h)
inline constexpr char ryczalt[] = "ryczalt";            // the lump-sum record (ledger/ledgercolumns.h)
inline constexpr char ewidsprz_vat[] = "ewidsprz_vat";  // the sales register (registers/registercolumns.h)
inline constexpr char ewidzak_vat[] = "ewidzak_vat";    // the purchase register (registers/registercolumns.h)
inline constexpr char br[] = "br";                      // the non-invoice sales
inline constexpr char STALE[] = "STALE";                // the tax constants (shell/stale.cpp)

} // namespace lidrano::yeartable
