#pragma once
// The drivers' monthly lump sum for local routes in a private car: the monthly km limit,
// reduced in proportion to the working days of absence, times the car's rate per km. The
// drivers' dictionary (KM_kierowcy) and one row per settlement (KM_Ryczalt).
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace lidrano::mileage {

constexpr int KierowcaTextWidth = 30;   // NAZWISKO, STANOWISKO, ADRES

// The reduced km and the lump sum of a month.
struct WynikRyczaltu {
    vb::Currency km;        // limit × (days − absence) / days, to four decimals
    vb::Currency wartosc;   // (limit × rate) × ((days − absence) / days), to the grosz, halves away from zero
    bool operator==(const WynikRyczaltu &) const = default;
};
// Nothing for 0 working days (there is no month to reduce).
std::optional<WynikRyczaltu> ObliczRyczalt(vb::Currency limit, vb::Currency rate, vb::Currency days, vb::Currency absence);
// The value of km typed by hand: km × rate, to the grosz.
vb::Currency WartoscZKm(vb::Currency km, vb::Currency rate);
// The reduced km of a stored row as the list shows it (to the nearest km, halves up) and as the
// print-out shows it (the whole km below); 0 for 0 working days.
std::int64_t KmNaLiscie(vb::Currency limit, vb::Currency absence, vb::Currency days);
std::int64_t KmNaWydruku(vb::Currency limit, vb::Currency absence, vb::Currency days);
// "Liczba dni roboczych ..." when the settings hold no working days.
QString ZeroDaysText();
// "Nie może być więcej dni wolnych niż pracujących"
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
