#pragma once
// The figures of the monthly VAT and excise summaries, computed from the month's register rows
// without a printer: the trade goods summary, the sales settled by purchase structure, the
// monthly VAT summary with its purchases by kind and purpose, the excise summary and the
// purchase VAT summary. The print bodies (zestawieniavat_wydruki.cpp) only lay these out.
//
//   const MiesiacRejestrow m = WczytajMiesiac(2023, 3);        // one query per register
//   const TowaryHandlowe t = ObliczTowaryHandlowe(m, opcje);
//   t.naliczony;                                              // the input tax of both sections
#include "lidrano/books/columntable.h"
#include "lidrano/registers/sprzedazrow.h"
#include "lidrano/registers/zakuprow.h"
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace lidrano::printouts {

// A register row as stored, with the columns that held a value (a column that is Null, or that
// an older year's table lacks, sums as nothing).
template <class Row>
struct Zapis {
    Row row;
    ColumnSet read;
};

// The rows of one month of the working year in both VAT registers, read once for the summary
// being printed (year and month bound as values). A register whose table the year lacks reads
// as no rows.
struct MiesiacRejestrow {
    int rok = 0, miesiac = 0;
    std::vector<Zapis<ZakupRow>> zakupy;
    std::vector<Zapis<SprzedazRow>> sprzedaz;
};
MiesiacRejestrow WczytajMiesiac(int rok, int miesiac);

// What a summary is computed for besides the rows.
struct OpcjeZestawienia {
    int rok = 0;                          // the working tax year
    std::optional<int> korekta;           // only rows with this KOREKTA (0 or 1); none: every row
    std::array<QString, 4> stawki;        // labels of the rate columns 1 to 3 (index 1..3)
    bool brutto = false;                  // the non-deductible blocks show gross amounts under "Brutto"
};
// The options of the running print-out: the working year, the corrections variant (when the
// summary has one), the rate labels of the session and the gross-up heading rule.
OpcjeZestawienia OpcjeSesji(bool zKorekta);
// Whether the purchases without deduction are grossed up ("Ubruttawiać zakupy nie odliczone"),
// as the settlement of the non-invoice sales reads the setting UbruttowienieZ: a whole number
// other than 0. Then the non-deductible blocks show their gross amounts (net and VAT) under
// "Brutto"; otherwise (0, empty, no whole number) their net amounts under "Netto".
bool NaglowekBrutto(const QString &ubruttowienieZ);

// One line of a summary's table: its label and the amounts of its cells (none: the cell stays
// empty). A line that is not shown keeps its place on the page, empty.
struct Pozycja {
    QString etykieta;
    std::optional<vb::Currency> netto, vat, brutto;
    bool pokazana = true;
};

// A section's lines and its sums.
struct Sekcja {
    std::vector<Pozycja> pozycje;
    vb::Currency netto, vat, brutto;
    vb::Currency vatOdliczony;            // the other purchases of the purchase summary
};

// The trade goods summary: purchases of trade goods serving taxed sales, taxed and exempt
// sales, and without deduction (split over the sales rates); the input tax of the first two.
struct TowaryHandlowe {
    Sekcja opodatkowana, mieszana, nieodliczona;
    vb::Currency naliczony;
};
TowaryHandlowe ObliczTowaryHandlowe(const MiesiacRejestrow &m, const OpcjeZestawienia &o);

// The sales settled by purchase structure: the trade goods purchases of the two deductible
// purposes, corrections included.
struct SprzedazBR {
    Sekcja opodatkowana, mieszana;
    vb::Currency naliczony;
};
SprzedazBR ObliczSprzedazBR(const MiesiacRejestrow &m, const OpcjeZestawienia &o);

// The monthly VAT summary: output tax by rate, then purchases by kind (investment, other) and
// purpose; the purpose without deduction shows net (or gross) amounts only.
struct ZestawienieVat {
    Sekcja sprzedaz;                      // its vat is the output tax
    std::array<Sekcja, 3> zakupy;         // by purpose 0, 1, 2: "Inwestycyjne", "Pozostałe"[, "w tym VAT odliczony"]
    vb::Currency nalezny, naliczony;
};
ZestawienieVat ObliczZestawienieVat(const MiesiacRejestrow &m, const OpcjeZestawienia &o);

// The excise summary: base and tax by excise rate, purchases and sales.
struct ZestawienieAkcyzy {
    Sekcja zakupy, sprzedaz;
};
ZestawienieAkcyzy ObliczAkcyze(const MiesiacRejestrow &m);

// The purchase VAT summary: trade goods, other and investment purchases by rate with net, VAT
// and gross, and their sums over all three.
struct ZestawienieZakupow {
    std::array<Sekcja, 3> sekcje;         // by kind of purchase 0, 1, 2
    vb::Currency netto, vat, brutto;      // OGÓŁEM
};
ZestawienieZakupow ObliczZestawienieZakupow(const MiesiacRejestrow &m, const OpcjeZestawienia &o);

// A rate as its label shows it: the shortest decimal form with a decimal comma (7, 7,5).
QString EtykietaStawki(vb::Currency stawka);

} // namespace lidrano::printouts
