#pragma once
// The fixed assets of the company (table amortyzacja21) and their stored plans (amortyzacja_plan):
// the one place that reads and writes them. The card saves an asset with its plan in one
// transaction; the browse window, the posting and the asset print-outs read the plan only
// through PlanRoku / WczytajPlan, so that all of them see the same amounts.
//
// The plan table holds one row per asset and plan year, whatever the year: the asset table's
// year columns end with 2025, while a plan of an asset entered in 2026 runs for years after it.
#include "lidrano/assets/plan.h"
#include "platform/dao/dao.h"
#include "platform/vb/date.h"
#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace lidrano::assets {

// One asset's card as stored.
struct Srodek {
    std::int32_t id = 0;                    // ID; 0 for an asset not stored yet
    QString nazwa;                          // NAZWA
    QString nrEwid;                         // NR_EWID_2: the evidence number
    QString nrKrst;                         // NR_KRST
    QString opis;                           // OPIS
    vb::Date dataWprowadzenia;              // DATA_WPROWADZENIA (MIESIAC, ROK follow it)
    vb::Date dataPoczatku;                  // DATA_POCZATKU
    int stawka = 0;                         // STAWKA: percent x 100
    int metoda = 0;                         // METODA: 0 straight-line, 1 reducing-balance
    int wspolczynnik = 100;                 // WSPOLCZYNNIK: x 100
    vb::Currency wartosc;                   // WARTOSC: book value
    vb::Currency wartoscPodat;              // WARTOSC_PODAT: the plan's base
    vb::Currency umorzenie;                 // UMORZENIE: depreciation before entry
    int grupa = -1;                         // GRUPA: kind of turnover's position, -1 none
    int status = StatusPlan;                // STATUS
    std::optional<vb::Date> dataLikwidacji; // DATA_LIKWIDACJI
    bool operator==(const Srodek &) const = default;
};

// ---- Reading
// The first asset with this evidence number (letter case ignored, as the database compares).
std::optional<Srodek> WczytajSrodek(dao::Database db, const QString &nrEwid);
std::optional<Srodek> WczytajSrodekId(dao::Database db, std::int32_t id);
// Every asset, in the order of their IDs (the order they were entered).
std::vector<Srodek> WczytajSrodki(dao::Database db);
// The greatest evidence number in text order; empty when there is none.
QString OstatniNrEwid(dao::Database db);

// The stored plan of an asset (every year), its status the asset's.
Plan WczytajPlan(dao::Database db, std::int32_t idSrodka);

// One year of every asset's plan: the year's row, and the net value at the end of the last plan
// year before it (none when the plan starts in the year or later).
struct RokSrodka {
    PlanYear rok;                                   // zeros when the plan does not run in the year
    std::optional<vb::Currency> wartoscKoncPrzed;
};
std::map<std::int32_t, RokSrodka> PlanRoku(dao::Database db, int rok);

// The assets of one year in one reading: each card (of one kind of turnover, or of all of them
// for -1) with its plan year and the closing value of its last plan year before, in the order
// of their IDs, as WczytajSrodki and PlanRoku give them.
struct SrodekRoku {
    Srodek srodek;
    RokSrodka plan;
};
std::vector<SrodekRoku> WczytajSrodkiRoku(dao::Database db, int rok, int grupa = -1);

// ---- Writing
enum class ZapisStatus { Zapisany, Duplikat, Brak, Blad };
struct ZapisWynik {
    ZapisStatus status = ZapisStatus::Blad;
    std::int32_t id = 0;
    QString blad;     // the database's message of a failure
    bool ok() const { return status == ZapisStatus::Zapisany; }
};

// Saves the card with its plan in one transaction: a new asset (id 0) is refused when the number
// is in use (Duplikat); a change writes the asset with its own ID, never another one, and is
// refused when another asset has the number now typed (Duplikat) or the asset is gone (Brak).
// The stored plan is replaced whole by `plan`; MIESIAC and ROK follow the entry date and STATUS
// the plan. On success row.id holds the asset's ID.
ZapisWynik ZapiszSrodek(dao::Database db, Srodek &row, const Plan &plan);

// Deletes every asset with the evidence number, with its plan; the number of assets deleted.
int UsunSrodek(dao::Database db, const QString &nrEwid);

// Marks the first asset with the number liquidated on that day; false when there is none.
bool LikwidujSrodek(dao::Database db, const QString &nrEwid, vb::Date data);

// What the asset writes off in each month of the year as the books take it: the plan's months,
// and nothing after the month of a liquidation (an asset liquidated on an unknown day: nothing).
std::array<vb::Currency, 12> OdpisyRoku(const Srodek &s, const PlanYear &rok);

// One month of every asset (of one kind of turnover, or of all for -1) in one reading: its kind
// and what it writes off in the month as the books take it (OdpisyRoku), in the order of the
// assets' IDs. Assets without a plan in the year are left out: they write off nothing.
struct OdpisMiesiaca {
    int grupa = -1;
    vb::Currency kwota;
};
std::vector<OdpisMiesiaca> WczytajOdpisyMiesiaca(dao::Database db, int rok, int miesiac, int grupa = -1);

} // namespace lidrano::assets
