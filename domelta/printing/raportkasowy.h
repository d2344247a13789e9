#pragma once
// The cash report print-out (report key "rk", parameter the report's ID in RK): every line of
// the register's KP and KW documents dated in the report's period, numbered, 55 rows a page,
// the first page under the company block and the report's header, every further page under
// "Raport kasowy cd." and its number; then the summary box with the counts, turnover and
// balances stored with the report (nothing is added up from the printed rows).
#include "common/print/printout.h"
#include "domelta/printing/firma.h"
#include "platform/dao/dao.h"
#include "platform/vb/currency.h"
#include "platform/vb/date.h"
#include "platform/vb/variant.h"
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace domelta {

struct RaportKasowy {
    vb::Variant numer;               // Long, or Null
    QString numerR;
    std::optional<vb::Date> odDnia, doDnia;   // without a time of day
    std::int32_t nrKasy = 0;
    std::int32_t iloscKp = 0, iloscKw = 0;
    vb::Currency obrotyP, obrotyR, stanP, stanO;
};

struct PozycjaRaportu {
    std::optional<vb::Date> data;
    QString rodzaj;
    vb::Variant numer;
    QString numerR;
    QString tresc;
    vb::Variant wartosc;             // Null: no amount
};

// The stored report; nothing when no RK row has the ID.
std::optional<RaportKasowy> CzytajRaportKasowy(dao::Database &db, std::int32_t id);
// The lines of the register's documents dated from the first to the last day of the period
// (both included, the dates bound as values), by date, kind (KP first), number and text.
std::vector<PozycjaRaportu> CzytajPozycjeRaportu(dao::Database &db, const RaportKasowy &r);

constexpr int WierszyNaStronie = 55;

struct StronyRaportu {
    std::int32_t strony = 0;         // pages of rows (0 without rows)
    std::int32_t naOstatniej = 0;    // rows on the last of them
};
StronyRaportu ObliczStrony(std::int64_t wiersze, std::int32_t naStronie);

// Where the summary box's top edge stands for a row offset (the rows of the last page x 185).
constexpr std::int32_t GoraPodsumowania(std::int32_t rowOffset) { return rowOffset + 2835; }

// The whole print-out of a report and its lines under the company block, with the register's
// name as given.
void DrukujRaportKasowy(common::print::Printout &p, const FirmaDruku &firma, const RaportKasowy &r,
                        const std::vector<PozycjaRaportu> &lines, const QString &nazwaKasy);

// The body of "rk". A parameter that names no report prints nothing and raises 3021; a failing
// query is raised as the database's error.
void DrukujRaportKasowy(common::print::Printout &p);

} // namespace domelta
