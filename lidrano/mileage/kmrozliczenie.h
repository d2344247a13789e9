#pragma once
// The monthly settlement of a car's year and its posting to the KPiR ledger. What of the car's
// running costs is a cost follows the PIT act of the working year and the car's owner: up to
// 2018 (and for an employee's car in every year) the value of its trips at the rate per km is
// the limit up to which the costs enter, both running from January, and each month adds the
// lower of the cumulative trips value and the cumulative costs, less what the earlier months
// added; from 2019 the owner's own car outside the business assets enters with 20 % of its
// costs, trips or none. The posting writes one month's amount as one expense row of the working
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

// What of a car's running costs the PIT act lets into the costs of a year (art. 23 ust. 1).
enum class ZasadaKosztow {
    // The costs up to the trips' value at the rate per km: every car up to 2018 (pkt 46 as it
    // then stood), an employee's car in every year (pkt 36).
    LimitPrzebiegu,
    // 20 % of the costs, whatever the trips: the owner's own car outside the business assets
    // from 2019 (pkt 46).
    DwadziesciaProcent,
    // The record cannot tell: a company car from 2019 enters with 75 % of its costs, or 100 %
    // when used for the business alone (pkt 46a), or 20 % when it is the owner's outside the
    // assets; nothing is worked out.
    Nieustalona,
};
// The rule of a year for a car of that owner (0 "firma", 1 "pracownik", 2 "właściciel").
ZasadaKosztow ZasadaKosztowSamochodu(int year, int wlasciciel);
// One line on the settlement tab naming a rule other than the km limit; empty for the limit.
QString ZasadaKosztowLinia(ZasadaKosztow z);
// Why nothing is posted for a car whose rule the record cannot tell.
QString NieustalonaText();

struct Rozliczenie {
    ZasadaKosztow zasada = ZasadaKosztow::LimitPrzebiegu;
    std::array<MiesiacRozliczenia, 12> miesiace{};
    // Nieustalona: the "Do księgi" amounts are not known (they stand at 0 and are not shown).
    bool KwotyZnane() const { return zasada != ZasadaKosztow::Nieustalona; }
    const MiesiacRozliczenia &operator[](std::size_t i) const { return miesiace[i]; }
    auto begin() const { return miesiace.begin(); }
    auto end() const { return miesiace.end(); }
};

// The settlement of twelve months' trips values and costs (index 0 January) under a rule.
Rozliczenie Rozlicz(const std::array<vb::Currency, 12> &ewidencja, const std::array<vb::Currency, 12> &koszty,
                    ZasadaKosztow zasada = ZasadaKosztow::LimitPrzebiegu);
// The settlement of the car's stored trips and costs of the year under the rule of that year
// and of the car's owner: one grouped read of each table.
Rozliczenie RozliczSamochod(dao::Database db, const Samochod &car, int year);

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

// The questions of the posting, answered by the window (Yes: true): the month posted already,
// to be posted again in the place of the earlier ledger row; then "Mam zaksięgować miesiąc: ..."
// with the amount.
struct PostingQuestions {
    std::function<bool(const QString &text)> confirm;
    std::function<bool(const QString &text)> repost;
};

enum class PostStatus { Posted, PeriodClosed, Declined, AlreadyPosted, Refused, Failed };
struct PostOutcome {
    PostStatus status = PostStatus::Failed;
    vb::Currency kwota;
    std::int32_t id = 0, lp = 0;
    bool replaced = false;    // Posted in the place of an earlier posting's ledger row
    QString message;          // AlreadyPosted, Refused, Failed
};

// "Mam zaksięgować miesiąc: " + month name + "\r" + "Kwota: " + amount.
QString ConfirmText(int month, vb::Currency amount);
// The question before a month posted already is posted again.
QString RepostText(int month);
// The refusal of a month marked as posted by a version that kept no link to the ledger row, with
// the amount the settlement gives now.
QString UnlinkedPostingText(int month, vb::Currency amount);
// The refusal of a month that another program posted (or whose posting changed) while the
// questions were open.
QString PostedMeanwhileText(int month);

// Posts the month of the car: checks the texts, the date (working year, open period), that the
// settlement's rule is known, asks before posting a month posted already, asks for the
// confirmation, then writes in one transaction, inside which the month's earlier posting and its
// amount are read once more (another program may have posted it or changed its trips and costs
// while the questions were open: then nothing is written). A month posted again takes the place
// of its earlier ledger row, which keeps its number; a second earlier row goes and the rows
// after it move up a number. A month marked as posted without a link to its ledger row (posted
// by an earlier version) is refused: which row to replace is not known. The ledger counter
// moves on only after the commit.
PostOutcome KsiegujKM(const BooksContext &ctx, const Samochod &car, const KsiegowanieKM &k, const PostingQuestions &ask);

// Whether any trip or cost of the car in the month of the year is marked as posted.
bool MonthPosted(dao::Database db, const Samochod &car, int year, int month);

} // namespace lidrano::mileage
