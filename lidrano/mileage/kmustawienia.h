#pragma once
// The company's mileage parameters (the one row of KM_ustawienia): the two rates per km, the day
// they apply from, and the monthly limit and working days of the drivers' lump sum; the push of
// new rates into the cars and drivers, and the emptying of the mileage tables.
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <optional>

namespace lidrano::mileage {

struct KmUstawienia {
    vb::Currency stawka1;               // engine capacity up to and including 900 cm3
    vb::Currency stawka2;               // above 900 cm3
    std::optional<vb::Date> dataStawki;
    vb::Currency ryczaltKm;             // the lump sum's monthly km limit
    std::int16_t ryczaltDni = 0;        // working days of a month
    bool operator==(const KmUstawienia &) const = default;
};

// The rate of a car or driver by its engine capacity: at most 900 takes stawka1, anything above
// (and an unknown capacity) stawka2.
vb::Currency RateFor(std::optional<vb::Currency> capacity, vb::Currency stawka1, vb::Currency stawka2);

// The stored row; zeros when the table holds none.
KmUstawienia ReadUstawienia(dao::Database db);

// The settings window's five texts as typed.
struct UstawieniaTexts {
    QString stawka1, stawka2, dataStawki, ryczaltDni, ryczaltKm;
};
// The values of the texts, or the message that refuses the first one that cannot be stored: a
// rate that is no amount (or below 0), a date that is no date, a day count that is no whole
// number from 1 to 31, a limit that is no amount.
struct ParsedUstawienia {
    std::optional<KmUstawienia> value;
    QString problem;
};
ParsedUstawienia ParseUstawienia(const UstawieniaTexts &texts);

// Rewrites the row (adds it to a table that holds none), all five columns in one write.
void SaveUstawienia(dao::Database db, const KmUstawienia &s);
// Gives every car and every driver the rate of its capacity; both tables or neither.
void PushRates(dao::Database db, vb::Currency stawka1, vb::Currency stawka2);
// Empties the trips, the running costs and the lump-sum rows of every year, all or nothing.
void ClearRecords(dao::Database db);
// Empties the drivers, cars, purposes, routes and cost items, all or nothing.
void ClearDictionaries(dao::Database db);

// The amount a typed text holds (blanks ignored); nothing for an empty text or one that is no
// amount.
std::optional<vb::Currency> ReadAmount(const QString &text);
// The date a typed text holds; nothing for an empty text or one that is no date.
std::optional<vb::Date> ReadDate(const QString &text);

} // namespace lidrano::mileage
