#pragma once
// The period computation of a PIT-5: what the declaration takes from the books (pitbooks.h)
// and from the owner's declaration of the previous month (the advances due so far and the
// contributions since January). The reader takes the database; FillPit5 writes what was read
// into the fields, without the database.
//
//   Pit5Figures fig;
//   fig.share = owner.udzial;
//   fig.sums = ReadYearToDate(db, 2023, period.EndMonth());   // after lidrano::ZapiszSumy
//   fig.identity = ReadPitIdentity(db);
//   fig.previous = ReadCarryOver(db, period, owner);
//   FillPit5(decl.pola, fig, AdvanceRoundingUnit(period.year));
#include "lidrano/declarations/pit5.h"
#include "lidrano/declarations/pitbooks.h"
#include <optional>

namespace lidrano::declarations {

// ---- The previous month's stored declaration of the same owner
struct Pit5CarryOver {
    std::optional<vb::Currency> pole54;   // advances due since January: the new [52]
    std::optional<vb::Currency> pole34;   // social-insurance contributions since January
    std::optional<vb::Currency> pole46;   // health contributions since January
};
// For a monthly declaration from February on: [54] from 2003, [34] and [46] from 2005.
// Nothing for January or for a quarterly declaration (the user fills in the surplus).
Pit5CarryOver ReadCarryOver(dao::Database db, const PitPeriod &period, const PitOwner &owner);

// ---- Filling
struct Pit5Figures {
    vb::Currency share = vb::Currency::fromUnits(100);   // per cent
    StockTakes stock;                                    // 0 and 0 when not taken into account
    PitIdentity identity;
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
QString SurplusReminderText();      // "Uzupełnij Kwotę nadwyżki z poprzedniej deklaracji"
// "Czy stosować niższy podatek (17,75%) za III kwartał?" / "... za wrzesień?": the rate of the
// scale offered, the period named.
QString LowerRateQuestion(const PitPeriod &period, const TaxScale &offered);
QString ReliefQuestion();           // "Czy odliczać ulgę podatkową"

} // namespace lidrano::declarations
