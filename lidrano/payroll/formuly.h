#pragma once
// The column formulas of the payroll sheet. A formula is a number on its own, or a line of
// blank-separated elements read from left to right with no precedence and no brackets:
//   Kn   the amount of column n of the same month (n left of the column being computed)
//   Pn   the amount of column n of the previous month (0 in the first month)
//   Z:s  the amount so far rounded to the nearest multiple of s, a half up
//   + - * /  the operator applied to every following operand until the next operator
//   number   an operand (decimal comma or point)
//   {        a comment up to the end of the line
// The text is parsed into elements first; an element the language does not know is an error
// with its own message, never skipped in silence. Evaluation does nothing but the four
// operations and the rounding over the sheet's amounts.
#include "platform/vb/currency.h"
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace lidrano::payroll {

constexpr int LiczbaKolumn = 40;
constexpr int LiczbaMiesiecy = 12;

struct ElementFormuly {
    enum class Rodzaj { Liczba, Kolumna, Poprzedni, Zaokraglenie, Dzialanie };
    Rodzaj rodzaj = Rodzaj::Liczba;
    vb::Currency wartosc;  // the number, or the rounding step
    int kolumna = 0;       // Kn, Pn
    QChar dzialanie;       // + - * /
    QString tekst;         // the element as written, for messages
};

struct Formula {
    bool pusta = true;          // no text at all (the amount 0, an empty cell)
    bool liczba = false;        // the whole text is one number (the cell keeps its text)
    vb::Currency wartosc;       // that number
    std::vector<ElementFormuly> elementy;
};

// A parse or evaluation failure: the message says what is wrong and with which element.
struct BladFormuly {
    QString komunikat;
};

// Reads a number as the sheet writes it: optional sign, digits, one decimal comma or point,
// blanks around it allowed. Nothing else (no thousands separators, no exponent).
std::optional<vb::Currency> CzytajLiczbe(const QString &text);

// Parses a formula; an error names the first element that cannot be read.
struct WynikParsowania {
    Formula formula;
    std::optional<BladFormuly> blad;
};
WynikParsowania ParsujFormule(const QString &text);

// Where a formula's references read their amounts: Kn (same month), Pn (previous month; the
// caller answers 0 in the first month).
struct ZrodloWartosci {
    std::function<vb::Currency(int kolumna)> biezacy;
    std::function<vb::Currency(int kolumna)> poprzedni;
};

// Evaluates a parsed formula of column `kolumna` (1..40). A reference to column `kolumna` or
// one to its right, a division by zero, a rounding step of 0 and an amount outside the range
// of Currency are errors.
struct WynikObliczenia {
    vb::Currency wartosc;
    std::optional<BladFormuly> blad;
    bool zPrawej = false;  // the error is a reference that is not to the left of the column
};
WynikObliczenia ObliczFormule(const Formula &formula, int kolumna, const ZrodloWartosci &zrodlo);

// The message of a reference that is not to the left of the computed cell.
QString KomunikatZPrawej();

// Rewrites the column references (Kn, Pn) of one formula after a column was inserted
// (kierunek 1) or deleted (-1) at column `kolumna`: every reference to that column or one to its
// right moves by one. The text is turned into upper case, as the sheet stores renumbered formulas.
QString PrzenumerujFormule(const QString &formula, int kolumna, int kierunek);

} // namespace lidrano::payroll
