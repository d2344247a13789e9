#pragma once
// The mileage record of the cars the business uses: the cars' dictionary, the trips (KM_ewid)
// and running costs (KM_koszty) of each car, and the small dictionaries of routes, purposes and
// cost items. A car is known by its make and registration together; its rows carry copies of
// them. Rows are numbered per car: a car's numbers never move when another car's rows change.
//
// A save checks first (the period, the numbers) and writes last, in one transaction: the car,
// the dictionaries and the row are all stored, or nothing is.
#include "lidrano/books/bookscontext.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace lidrano::mileage {

// Widths of the stored texts: a text is stored, and looked up, as its first so many characters.
constexpr int MarkaWidth = 20;
constexpr int RejestracjaWidth = 10;
constexpr int TrasaWidth = 35;
constexpr int CelWidth = 30;
constexpr int ZaCoWidth = 40;
constexpr int FakturaWidth = 20;
// LP is an Integer column.
constexpr std::int32_t MaxLp = 32767;

// The owners of a car, by their position in the window's list (WLASCICIEL).
QString OwnerText(int owner);   // "firma", "pracownik", "właściciel"; "" for another number

struct Samochod {
    QString marka;
    QString rejestracja;
    vb::Currency pojemnosc;
    vb::Currency cenaKm;
    std::int16_t wlasciciel = 0;
    bool operator==(const Samochod &) const = default;
    // The make as it is stored and looked up (its first 20 characters).
    QString StoredMarka() const { return marka.left(MarkaWidth); }
};

struct Trasa {
    QString trasa;
    vb::Currency km;
    QString cel;
};

// Which table a row belongs to.
enum class Rejestr { Wyjazdy, Koszty };
QString TableOf(Rejestr r);   // "KM_ewid", "KM_koszty"

// A trip as typed.
struct Wyjazd {
    vb::Date data;
    QString trasa;
    vb::Currency km;
    QString cel;
};
// A running cost as typed.
struct Koszt {
    vb::Date data;
    QString faktura;
    QString zaco;
    vb::Currency wartosc;
};

// The value of a trip: km × rate, to the grosz, halves away from zero.
vb::Currency TripValue(vb::Currency km, vb::Currency rate);

// ---- Reading
std::vector<Samochod> ReadCars(dao::Database db);
std::vector<Trasa> ReadRoutes(dao::Database db);
QStringList ReadPurposes(dao::Database db);
QStringList ReadCostItems(dao::Database db);
// The stored car with that make and registration (the first one); nothing when there is none.
std::optional<Samochod> FindCar(dao::Database db, const QString &marka, const QString &rejestracja);
// The number a new row of the car gets: its highest number in the table, any year, plus 1.
std::int32_t NextLp(dao::Database db, Rejestr r, const Samochod &car);

// A stored trip or cost as the browse grid lists it.
struct WierszEwidencji {
    std::int32_t lp = 0;
    vb::Date data;
    vb::Currency pojemnosc, cenaKm;
    QString trasa, cel;                   // trips
    vb::Currency km;
    QString faktura, zaco;                // costs
    vb::Currency wartosc;
};
// The car's rows of a year: trips by LP, costs by date and LP.
std::vector<WierszEwidencji> ReadRows(dao::Database db, Rejestr r, const Samochod &car, int year);
// The rows of a period (a year, or one month of it with month 1-12), by LP: what the print-outs list.
std::vector<WierszEwidencji> ReadRowsOfPeriod(dao::Database db, Rejestr r, const QString &marka, const QString &rejestracja,
                                              int year, int month);
// The sum of WARTOSC of the car's rows dated in the month of the year (0 for none); month 0: the
// whole year, a negative month: the months of the year before -month.
vb::Currency SumOfMonth(dao::Database db, Rejestr r, const QString &marka, const QString &rejestracja, int year, int month);
// The sums of WARTOSC of the car's rows of the year by month (index 0 January), in one grouped
// read of the table.
std::array<vb::Currency, 12> SumsByMonth(dao::Database db, Rejestr r, const QString &marka, const QString &rejestracja, int year);

// ---- Saving
// What the user decided about a listed car whose boxes were changed.
enum class CarChange {
    None,      // the boxes were not changed: the stored car is left as it is
    Rewrite,   // "Tak": the stored car takes the boxes' values
    Restore,   // "Nie": the row is saved with the stored car's values
};
enum class RecordStatus { Saved, PeriodClosed, Refused, Failed };
struct RecordOutcome {
    RecordStatus status = RecordStatus::Failed;
    std::int32_t lp = 0;
    Samochod car;          // the car the row was saved with (the stored one after Restore)
    QString message;       // Refused, Failed: what to tell the user
    bool saved() const { return status == RecordStatus::Saved; }
};
// Saves the trip of the car: the car (added when it is not listed; rewritten with Rewrite), the
// route and the purpose in their dictionaries, and the trip numbered after the car's last row,
// valued at the car's rate. A date outside the working year or in a closed period writes
// nothing at all. `askChange` is asked only for a listed car when `changed` (the boxes were
// edited), and only once the trip can be stored.
RecordOutcome SaveTrip(const BooksContext &ctx, const Samochod &car, bool changed, const std::function<CarChange()> &askChange,
                       const Wyjazd &trip);
// The same for a running cost (the cost item in its dictionary).
RecordOutcome SaveCost(const BooksContext &ctx, const Samochod &car, bool changed, const std::function<CarChange()> &askChange,
                       const Koszt &cost);
// Saves the car alone (the settlement tab's save).
RecordOutcome SaveCarOnly(const BooksContext &ctx, const Samochod &car, bool changed, const std::function<CarChange()> &askChange);

// ---- Deleting
enum class DeleteStatus {
    Deleted,
    NoRow,          // the car has no row of the year with that number
    PeriodClosed,   // a row with that number is dated in a closed period: nothing is deleted
};
// Deletes the car's row of the year numbered lp, then numbers that car's rows of the year again
// from their lowest number (1 when it is not above 0) in the order of their numbers; other
// cars' rows and other years keep theirs. The closed period is read inside the transaction, as
// the settings hold it then: a row dated in it is not deleted (the period message is the
// caller's, common::ShowPeriodClosed), and when the new numbers would change the number of a
// row dated before the first open month, no row is numbered again and the gap stays.
DeleteStatus DeleteRow(dao::Database db, Rejestr r, const Samochod &car, int year, std::int32_t lp);
// Removes the car from the dictionary; its trips and costs stay.
void DeleteCar(dao::Database db, const QString &marka, const QString &rejestracja);

// "Miesiąc: " + month name + "   Ewidencja: " + trips + "   Koszty: " + costs.
QString MonthTotalsText(int month, vb::Currency trips, vb::Currency costs);

} // namespace lidrano::mileage
