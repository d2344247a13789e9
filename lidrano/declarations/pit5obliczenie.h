#pragma once
// The period computation of a PIT-5: what the declaration takes from the books (the ledger's
// sums since January, the stock-takes of the working year, the company's identity, the
// owner's share) and from the owner's declaration of the previous month (the advances due so
// far and the contributions since January). The readers take the database; FillPit5 writes
// what they read into the fields, without the database.
//
//   Pit5Figures fig;
//   fig.share = owner.udzial;
//   fig.sums = ReadYearToDate(db, 2023, period.EndMonth());   // after lidrano::ZapiszSumy
//   fig.identity = ReadPit5Identity(db);
//   fig.previous = ReadCarryOver(db, period, owner);
//   FillPit5(decl.pola, fig, AdvanceRoundingUnit(period.year));
#include "lidrano/declarations/pit5.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <optional>

namespace lidrano::declarations {

// ---- Owners
// Whether the business has an owners list (WSPOLNICY has a row).
bool HasOwnersList(dao::Database db);
// The owner the declaration is made for: without an owners list the business itself (share
// 100 %); with one, the first chosen owner (`wybrany`) by ID, nothing when none is chosen.
std::optional<Pit5Owner> ChosenOwner(dao::Database db);

// ---- Stock-takes (REMANENTY) of the working year, in date order
struct StockTakes {
    vb::Currency opening;   // the first stock-take of the year
    vb::Currency closing;   // the last one of the month dated no later than the limit
};
bool HasStockTakeInMonth(dao::Database db, int year, int month);
StockTakes ReadStockTakes(dao::Database db, int year, int month, vb::Date limit);

// ---- The company's identity: section K, first business (NIP, REGON, name, town of FIRMA)
struct Pit5Identity {
    QString nip, regon, nazwa, miasto;
};
// Empty texts for a company without a FIRMA row or with Null columns.
Pit5Identity ReadPit5Identity(dao::Database db);

// ---- The ledger's sums of the year, January to endMonth (KSIEGA_SUMY as rebuilt)
struct YearToDate {
    std::optional<vb::Currency> przychody;   // nothing: the year has no sums at all
    vb::Currency zakup, koszty;
};
YearToDate ReadYearToDate(dao::Database db, int year, int endMonth);

// ---- The previous month's stored declaration of the same owner
struct Pit5CarryOver {
    std::optional<vb::Currency> pole54;   // advances due since January: the new [52]
    std::optional<vb::Currency> pole34;   // social-insurance contributions since January
    std::optional<vb::Currency> pole46;   // health contributions since January
};
// For a monthly declaration from February on: [54] from 2003, [34] and [46] from 2005.
// Nothing for January or for a quarterly declaration (the user fills in the surplus).
Pit5CarryOver ReadCarryOver(dao::Database db, const Pit5Period &period, const Pit5Owner &owner);

// ---- Filling
struct Pit5Figures {
    vb::Currency share = vb::Currency::fromUnits(100);   // per cent
    StockTakes stock;                                    // 0 and 0 when not taken into account
    Pit5Identity identity;
    YearToDate sums;
    Pit5CarryOver previous;
};
// [64]-[67] the identity; [68] the share as plain text; [69] the owner's part of the revenue
// and [70] of the purchases and costs corrected by the stock (opening less closing), both
// left as they are when the year has no sums; [52] the previous advances rounded to the
// advances' unit; [34] and [46] the previous contributions.
void FillPit5(Pit5Fields &f, const Pit5Figures &figures, vb::Currency roundingUnit);

// ---- Texts the computation shows
QString StockTakeQuestion();        // "Czy uwzględnić remanenty ?"
QString NoIncomeText();             // "Brak dochodu"
QString SurplusReminderText();      // "Uzupełnij Kwotę nadwyżki z poprzedniej deklaracji"
// "Czy stosować niższy podatek (17,75%) za III kwartał?" / "... za wrzesień?": the rate of the
// scale offered, the period named.
QString LowerRateQuestion(const Pit5Period &period, const TaxScale &offered);
QString ReliefQuestion();           // "Czy odliczać ulgę podatkową"

} // namespace lidrano::declarations
