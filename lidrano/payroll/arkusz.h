#pragma once
// The payroll sheet as values: the column definitions, the formulas of twelve month rows, the
// computed amounts and the column sums. The window shows and edits it; everything here works
// without one.
#include "lidrano/payroll/formuly.h"
#include <QString>
#include <array>
#include <vector>

namespace lidrano::payroll {

// Display formats of computed amounts.
enum FormatKolumny : int { FormatKwota = 0, FormatLiczba = 1, FormatTekst = 2, FormatData = 3 };
// Alignments of a column.
enum WyrownanieKolumny : int { DoLewej = 0, DoPrawej = 1, Centruj = 2 };

struct KolumnaPlac {
    QString Nazwa;
    int Format = FormatKwota;
    int Szerokosc = 1000;  // twips
    int Wyrownanie = DoLewej;
    bool ListaPlac = false;
    bool KartaWynagrodzen = false;
    bool Sumowanie = false;
    bool operator==(const KolumnaPlac &) const = default;
};

// The default definition of column n (1..40): named "Kn", 1000 twips wide, the rest 0.
KolumnaPlac DomyslnaKolumna(int n);

// Columns and months are numbered from 1; index 0 of each array is unused.
struct Arkusz {
    std::array<KolumnaPlac, LiczbaKolumn + 1> Kolumny;
    // Formuly[c][r]: column c, month r.
    std::array<std::array<QString, LiczbaMiesiecy + 1>, LiczbaKolumn + 1> Formuly;
    std::array<std::array<vb::Currency, LiczbaMiesiecy + 1>, LiczbaKolumn + 1> Wartosci;

    Arkusz();  // default columns, empty formulas, amounts 0
};

// A month row that stopped: its month, the column whose formula failed, and why.
struct BladWiersza {
    int miesiac = 0;
    int kolumna = 0;
    QString komunikat;
};
// The text a message box shows for it: "Wiersz:3 Kolumna:5", a line break, the cause.
QString TekstBledu(const BladWiersza &blad);

// Computes columns 1..40 of month row r into Wartosci. A failing formula stops the row there:
// the columns to its right keep their earlier amounts, and the failure is returned.
std::optional<BladWiersza> ObliczWiersz(Arkusz &arkusz, int miesiac);

// The outcome of computing the whole sheet: the month rows 1..12 in order, each failing row
// reported once; the sums as they stood after the last row that was computed whole.
struct WynikArkusza {
    std::vector<BladWiersza> bledy;
    std::array<std::optional<vb::Currency>, LiczbaKolumn + 1> sumy;  // set for the summed columns
};
WynikArkusza ObliczArkusz(Arkusz &arkusz);

// The column totals of the month amounts, for every column marked Sumowanie.
std::array<std::optional<vb::Currency>, LiczbaKolumn + 1> SumujKolumny(const Arkusz &arkusz);

// The text a computed cell shows: empty for an empty formula, the formula's own text for a
// formula that is one number, else the amount in the column's format.
QString TekstKomorki(const Arkusz &arkusz, int kolumna, int miesiac);
// An amount in a display format: "Kwota" as currency, "Liczba" with groups and two decimals,
// "Tekst" plainly (decimal comma, no trailing zeros), "Data" as dd-mm-yyyy when the amount is a
// day number of the calendar (else plainly).
QString FormatujKwote(vb::Currency kwota, int format);

// Inserting a column at c: columns c..39 move right (40's are lost), column c gets empty
// formulas and an empty name with the moved definition's other fields; the references of the
// moved columns and of those right of them follow.
void WstawKolumne(Arkusz &arkusz, int kolumna);
// Deleting column c: columns c+1..40 move left, column 40 gets empty formulas and an empty name;
// references to the columns right of c follow.
void UsunKolumne(Arkusz &arkusz, int kolumna);
// The references of every formula of columns `od`..40 renumbered (PrzenumerujFormule).
void PrzenumerujOdwolania(Arkusz &arkusz, int od, int kolumna, int kierunek);

// The sample sheet: formulas, names and views of columns 1..11 in every month.
void WstawPrzyklad(Arkusz &arkusz);

} // namespace lidrano::payroll
