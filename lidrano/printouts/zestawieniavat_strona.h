#pragma once
// The page of the monthly VAT and excise summaries: the head (company block, print date, title),
// section headings, the lines of the tables and the page breaks. A summary that does not fit
// its page goes on on further pages, each with the head and the heading of the section it
// runs on; the sums are the figures' own, so they carry over whole.
//
//   StronaZestawienia s(p, {QStringLiteral("Zestawienie ... za miesiąc: 3/2023")});
//   s.NowaSekcja(5 * LineStep);
//   s.Naglowek(12, true, {Lewy(QStringLiteral("ZAKUPY"), 1134)});
//   s.Krok(2 * LineStep);
//   s.Naglowek(10, false, {Srodek(QStringLiteral("Netto"), 4819.5, 3402, 6237)});
//   s.Krok(LineStep);
//   s.Linia(10, false, {Etykieta(QStringLiteral("23"), 1134, 3402), Kwota(FormatKwota(x), 3402, 6237)});
//   s.Koniec();
#include "lidrano/printouts/cells.h"
#include "lidrano/printouts/wydruki.h"
#include <QStringList>
#include <vector>

namespace lidrano::printouts {

// The line unit of the summaries: 4 mm.
constexpr double LineStep = Odstep4mm;

// A text of a line, drawn inside its cell (an amount is never cut).
struct TekstZest {
    QString text;
    double x = 0;
    int align = AlignLeft;
    Cell cell;
    bool kwota = false;
};
// A label right-aligned at the right edge of its column.
TekstZest Etykieta(const QString &text, double left, double right);
// An amount right-aligned at the right edge of its column.
TekstZest Kwota(const QString &text, double left, double right);
// A text centred on x within [left, right].
TekstZest Srodek(const QString &text, double x, double left, double right);
// A text starting at x, with room up to `right` (the page's width when left out).
TekstZest Lewy(const QString &text, double x, double right = 0);

class StronaZestawienia {
public:
    // Sets the page up and draws the head of the first page; the title's lines are 14 pt bold,
    // centred, 1500 twips below the origin and two line steps apart.
    StronaZestawienia(Printout &p, QStringList tytul);

    double Y() const { return y_; }
    // The line position moves down.
    void Krok(double twips) { y_ += twips; }
    // A section starts `krok` below the current line, on the next page when its heading and a
    // first line would not fit here.
    void NowaSekcja(double krok);
    // A heading line of the current section at the current line; drawn again on every further
    // page the section runs onto.
    void Naglowek(double size, bool bold, std::vector<TekstZest> teksty);
    // A line of the table at the current line, on a new page when it does not fit this one.
    void Linia(double size, bool bold, const std::vector<TekstZest> &teksty);
    // A rule across [x1, x2] at the current line, kept on one page with `potem` twips below it.
    void Regula(double x1, double x2, double potem);
    // Ends the print-out.
    void Koniec();

private:
    struct Zapamietany {
        double dy, size;
        bool bold;
        std::vector<TekstZest> teksty;
    };
    void glowa();
    void rysuj(double size, bool bold, const std::vector<TekstZest> &teksty, double y);
    void zmiesc(double wysokosc);

    Printout &p_;
    QStringList tytul_;
    double y_ = 0, gora_ = 0, poczatekSekcji_ = 0;
    std::vector<Zapamietany> naglowki_;
};

} // namespace lidrano::printouts
