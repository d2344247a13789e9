#pragma once
// The drivers' monthly lump sum for local routes in a private car: the monthly km limit times
// the car's rate per km, less 1/22 for each working day of absence. The drivers' dictionary
// (KM_kierowcy) and one row per settlement (KM_Ryczalt).
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <vector>

namespace lidrano::mileage {

constexpr int KierowcaTextWidth = 30;   // NAZWISKO, STANOWISKO, ADRES

// The lump sum is cut by 1/22 for each working day of absence, whatever the month's number of
// working days (the minister's regulation of 25 March 2002, Dz.U. 2002 nr 27 poz. 271, § 5,
// whose amendment of 22 December 2022, Dz.U. 2023 poz. 5, changed only the rates). A month with
// 22 days of absence or more gives nothing.
constexpr int DzielnikNieobecnosci = 22;

// The reduced km and the lump sum of a month.
struct WynikRyczaltu {
    vb::Currency km;        // limit × (22 − absence) / 22, to four decimals
    vb::Currency wartosc;   // (limit × rate) × ((22 − absence) / 22), to the grosz, halves away from zero
    bool operator==(const WynikRyczaltu &) const = default;
};
WynikRyczaltu ObliczRyczalt(vb::Currency limit, vb::Currency rate, vb::Currency absence);
// The value of km typed by hand: km × rate, to the grosz.
vb::Currency WartoscZKm(vb::Currency km, vb::Currency rate);
// The reduced km of a stored row as the list shows it (to the nearest km, halves up) and as the
// print-out shows it (the whole km below).
std::int64_t KmNaLiscie(vb::Currency limit, vb::Currency absence);
std::int64_t KmNaWydruku(vb::Currency limit, vb::Currency absence);
// "Nie może być więcej dni wolnych niż pracujących": more days of absence than the month's
// working days of the settings (told, the lump sum is still worked out).
QString AbsenceAboveDaysText();

struct Kierowca {
    QString nazwisko, stanowisko, adres, marka, rejestracja;
    vb::Currency pojemnosc, cenaKm, limit;
    bool operator==(const Kierowca &) const = default;
};

struct Ryczalt {
    vb::Date data;
    Kierowca kierowca;      // the driver's data as saved with the row
    vb::Currency absencja;
    vb::Currency wartosc;
};

std::vector<Kierowca> ReadDrivers(dao::Database db);
// The driver's rows dated in the year (all years for 0), by date; the first of a month with
// month 1-12.
std::vector<Ryczalt> ReadRyczalty(dao::Database db, const QString &nazwisko, int year, int month = 0);

// The first value that cannot be stored (the name missing or too long, a text too long); empty
// when the row can be saved.
QString RyczaltProblem(const Ryczalt &r);
// Appends the row and adds or updates the driver with the row's data, in one transaction. An
// empty text for a refusal; the message of a failure otherwise (nothing is then stored).
QString SaveRyczalt(dao::Database db, const Ryczalt &r);
// Deletes the driver's rows of that date.
void DeleteRyczalt(dao::Database db, const QString &nazwisko, vb::Date data);
// Removes the driver from the dictionary; the rows stay.
void DeleteDriver(dao::Database db, const QString &nazwisko);

} // namespace lidrano::mileage
