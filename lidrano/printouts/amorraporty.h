#pragma once
// The depreciation reports of the asset menu "Raporty" (report key "amor_raport", the menu
// item's index as the parameter) and the frame they share: landscape pages with the company
// block, the title, the page number, a heading box whose columns are given as data, rows of one
// to three text lines closed by a dotted rule, and a totals line on the last page.
#include "common/print/printout.h"
#include "lidrano/printouts/amordane.h"
#include "lidrano/printouts/cells.h"
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace lidrano::printouts {

using common::print::Printout;

// ---- The frame
enum class RodzajKomorki { Lp, Tekst, Kwota };

// A text of a row (or of the totals line): its cell, its line (0 the first), how it aligns:
// the running number centred, a text 1.5 mm right of the cell's left line, an amount ending
// 1.5 mm left of its right line. Texts too wide for the cell are set smaller (cells.h).
struct KomorkaRaportu {
    Cell cell;
    int linia = 0;
    RodzajKomorki rodzaj = RodzajKomorki::Tekst;
    QString tekst;
};

struct KolumnaRaportu {
    double lewa = 0, prawa = 0;   // twips
    QString naglowek1, naglowek2;
    Cell cell() const { return {lewa, prawa}; }
};

struct NapisRaportu {      // a heading text centred on x, top at y, kept inside its cell
    double x = 0, y = 0;
    QString tekst;
    Cell cell;
};
struct LiniaRaportu {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct UkladRaportu {
    QString tytul;
    int naStronie = 15;
    double xStrony = 0;          // right end of "Strona n"
    double prawaKrawedz = 0;     // the heading box and the dotted rules end here
    std::vector<NapisRaportu> naglowki;   // column headings
    std::vector<LiniaRaportu> ramka;      // the heading box
    double dolRamki = 2268;
    int liniiDoKreski = 2;       // row units from a row's top to its dotted rule
    int krokWiersza = 2;         // row units from a row's top to the next row's
    double odstepSumy = 0;       // twips from the last dotted rule down to the totals line
    std::function<std::vector<KomorkaRaportu>(const PozycjaSrodka &, int lp)> wiersz;
    // The totals line; none when it gives nothing.
    std::function<std::vector<KomorkaRaportu>(const std::vector<PozycjaSrodka> &)> razem;
};

// Headings and box of a one-band table: heading lines 1 and 2 centred on their columns, the
// box from 30 mm to the box bottom with a rule at every column edge.
void JednoPasmo(UkladRaportu &u, const std::vector<KolumnaRaportu> &kolumny);

// One cell of a row whose first line's top is rowY.
void DrukujKomorke(Printout &p, const KomorkaRaportu &c, double rowY);

// Draws the report of the rows; no row: nothing is drawn and the print-out is not ended.
void DrukujRaport(Printout &p, const UkladRaportu &u, const std::vector<PozycjaSrodka> &rows);

// ---- The reports
// The month of the month reports: "Za który miesiąc?" ("Miesiąc raportu"), the working date's
// month proposed; asked again, with a word why, until it is 1 to 12; none when cancelled.
std::optional<int> ZapytajMiesiacRaportu();

// The layouts of the reports for the rows' year (and the month of reports 0 and 6).
UkladRaportu UkladOdpisyMiesiac(int rok, int miesiac);
UkladRaportu UkladOdpisyRok(int rok);
UkladRaportu UkladDaneSrodkow(int rok);
UkladRaportu UkladTabelaWartosci(int rok);
UkladRaportu UkladTabelaUmorzen(int rok);
UkladRaportu UkladPlanAmortyzacji(int rok);
UkladRaportu UkladZestawienieWartosciowe(int rok, int miesiac);

// The bodies of the menu items 0 to 6, for the working tax year.
void DrukujOdpisyMiesiac(Printout &p);
void DrukujOdpisyRok(Printout &p);
void DrukujDaneSrodkow(Printout &p);
void DrukujTabeleWartosci(Printout &p);
void DrukujTabeleUmorzen(Printout &p);
void DrukujPlanAmortyzacji(Printout &p);
void DrukujZestawienieWartosciowe(Printout &p);

// "amor_raport", "amor_OT", "amor_kasacja" and "amor_przeszac".
void RegisterAssetPrintouts();

} // namespace lidrano::printouts
