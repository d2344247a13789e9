#pragma once
// What the PIT declarations take from the books: the owner and the share, the stock-takes of
// the working year, the company's identity and the ledger's sums since January. The readers
// take the database; FillBusiness writes what they read into a form's business section,
// without the database.
//
//   PitBooks books;
//   books.share = owner.udzial;
//   books.identity = CompanyPitIdentity(common::Company());
//   books.sums = ReadYearToDate(db, 2023, period.EndMonth());   // after lidrano::ZapiszSumy
//   FillBusiness(decl.pola, 43, books);                          // the PIT-5L's [43]-[49]
#include "common/companydata.h"
#include "lidrano/declarations/pit.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <optional>
#include <span>

namespace lidrano::declarations {

// ---- Owners
// Whether the business has an owners list (WSPOLNICY has a row).
bool HasOwnersList(dao::Database db);
// The owner the declaration is made for: without an owners list the business itself (share
// 100 %); with one, the first chosen owner (`wybrany`) by ID, nothing when none is chosen.
std::optional<PitOwner> ChosenOwner(dao::Database db);

// ---- Stock-takes (REMANENTY) of the working year, in date order
struct StockTakes {
    vb::Currency opening;   // the first stock-take of the year
    vb::Currency closing;   // the last one of the month dated no later than the limit
};
bool HasStockTakeInMonth(dao::Database db, int year, int month);
StockTakes ReadStockTakes(dao::Database db, int year, int month, vb::Date limit);

// ---- The company's identity: the first business of the form (NIP, REGON, name, town)
struct PitIdentity {
    QString nip, regon, nazwa, miasto;
};
// Empty texts for a company without a FIRMA row or with Null columns.
PitIdentity CompanyPitIdentity(const common::CompanyData &firma);

// ---- The ledger's sums of the year, January to endMonth (KSIEGA_SUMY as rebuilt)
struct YearToDate {
    std::optional<vb::Currency> przychody;   // nothing: the year has no sums at all
    vb::Currency zakup, koszty;
};
YearToDate ReadYearToDate(dao::Database db, int year, int endMonth);

// ---- The owner's part of the business
struct PitBooks {
    vb::Currency share = vb::Currency::fromUnits(100);   // per cent
    StockTakes stock;                                    // 0 and 0 when not taken into account
    PitIdentity identity;
    YearToDate sums;
};
// The first business of a form from field `first` on: [first] to [first + 3] the identity,
// [first + 4] the share as plain text, [first + 5] the owner's part of the revenue and
// [first + 6] of the purchases and costs corrected by the stock (opening less closing); the
// two amounts are left as they are when the year has no sums.
void FillBusiness(std::span<QString> f, int first, const PitBooks &books);

QString NoIncomeText();   // "Brak dochodu"

} // namespace lidrano::declarations
