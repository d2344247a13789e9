#pragma once
// The monthly settlement of a car's year: the value of its trips at the rate per km is the
// limit up to which its running costs enter the KPiR ledger, both running from January. Each
// month adds the lower of the cumulative trips value and the cumulative costs, less what the
// earlier months added. The posting writes one month's amount as one expense row of the working
// year's ledger and marks the month's trips and costs of the car as posted.
#include "lidrano/books/bookscontext.h"
#include "lidrano/mileage/kmewid.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace lidrano::mileage {

struct MiesiacRozliczenia {
    int miesiac = 0;
    vb::Currency ewidencja;   // the month's trips value
    vb::Currency koszty;      // the month's costs
    vb::Currency doKsiegi;    // what the month adds to the ledger
    bool operator==(const MiesiacRozliczenia &) const = default;
};
using Rozliczenie = std::array<MiesiacRozliczenia, 12>;

// The settlement of twelve months' trips values and costs (index 0 January).
Rozliczenie Rozlicz(const std::array<vb::Currency, 12> &ewidencja, const std::array<vb::Currency, 12> &koszty);
// The settlement of the car's stored trips and costs of the year.
Rozliczenie RozliczSamochod(dao::Database db, const QString &marka, const QString &rejestracja, int year);

// The proposals of the posting frame for a month: the last day of the month in `year` (the
// year of today), "KILOM. m/yyyy", "Kilom./ m", and the DW number "1/m/KILOM/00".
vb::Date LastDayOfMonth(int year, int month);
QString ProposedNumber(int month, int year);
QString ProposedDescription(int month);
QString ProposedDwNumber(int month);

struct KsiegowanieKM {
    int miesiac = 0;          // 1-12: the settlement's month posted
    vb::Date data;            // the posting date
    QString numer, opis, uwagi;
    std::int16_t grupa = -1;  // the kind of turnover's position, -1 none
};

// The questions of the posting, answered by the window (Yes: true).
struct PostingQuestions {
    // "Mam zaksięgować miesiąc: ..." with the amount.
    std::function<bool(const QString &text)> confirm;
    // The month was posted already: post it again?
    std::function<bool(const QString &text)> repost;
};

enum class PostStatus { Posted, PeriodClosed, Declined, Refused, Failed };
struct PostOutcome {
    PostStatus status = PostStatus::Failed;
    vb::Currency kwota;
    std::int32_t id = 0, lp = 0;
    QString message;          // Refused, Failed
};

// "Mam zaksięgować miesiąc: " + month name + "\r" + "Kwota: " + amount.
QString ConfirmText(int month, vb::Currency amount);
QString RepostText(int month);

// Posts the month of the car: checks the texts, the date (working year, open period), asks
// before posting a month posted already and for the confirmation, then writes the ledger row
// and the marks in one transaction; the ledger counter moves on only after the commit.
PostOutcome KsiegujKM(const BooksContext &ctx, const Samochod &car, const KsiegowanieKM &k, const PostingQuestions &ask);

// Whether any trip or cost of the car in the month of the year is marked as posted.
bool MonthPosted(dao::Database db, const Samochod &car, int year, int month);

} // namespace lidrano::mileage
