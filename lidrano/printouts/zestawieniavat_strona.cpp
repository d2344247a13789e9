#include "lidrano/printouts/zestawieniavat_strona.h"
#include "common/formhelpers.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "lidrano/books/bookssession.h"

namespace lidrano::printouts {

namespace {

constexpr double TitleY = 1500;
// Room a 10-point line needs below its top.
constexpr double SummaryLineRoom = 300;

} // namespace

TekstZest Etykieta(const QString &text, double left, double right)
{
    return {text, right, AlignRight, {left - CellGap, right + CellGap}};
}

TekstZest Kwota(const QString &text, double left, double right) { return {text, right, AlignRight, {left, right + CellGap}, true}; }

TekstZest Srodek(const QString &text, double x, double left, double right) { return {text, x, AlignCenter, {left, right}}; }

TekstZest Lewy(const QString &text, double x, double right) { return {text, x, AlignLeft, {x - CellGap, right}}; }

StronaZestawienia::StronaZestawienia(Printout &p, QStringList tytul) : p_(p), tytul_(std::move(tytul))
{
    p_.SetOrigin(400, 200);
    p_.SetOrientation(1);
    p_.SetFont(10, false);
    glowa();
}

void StronaZestawienia::glowa()
{
    common::print::DrukujNaglowekFirmy(p_);
    const double width = p_.GetPageWidth();
    p_.SetFont(10, false);
    PrintInCell(p_, QStringLiteral("Data: ") + common::FormatDate(lidrano::Books().DocumentDate), width, 20, AlignRight,
                {width / 2, width + CellGap});
    p_.SetFont(14, true);
    double y = TitleY;
    for (qsizetype i = 0; i < tytul_.size(); ++i, y += 2 * LineStep)
        PrintInCell(p_, tytul_[i], width / 2.0, y, AlignCenter, {0, width});
    // The line of the (last) title; a page's first section starts five lines below it.
    y_ = y - 2 * LineStep;
    gora_ = y_ + 5 * LineStep;
}

void StronaZestawienia::NowaSekcja(double krok)
{
    naglowki_.clear();
    y_ += krok;
    // A heading, its column headings and a first line.
    if (y_ + 4 * LineStep + SummaryLineRoom > p_.GetPageHeight()) {
        p_.NewPage();
        glowa();
        y_ = gora_;
    }
    poczatekSekcji_ = y_;
}

void StronaZestawienia::Naglowek(double size, bool bold, std::vector<TekstZest> teksty)
{
    rysuj(size, bold, teksty, y_);
    naglowki_.push_back({y_ - poczatekSekcji_, size, bold, std::move(teksty)});
}

void StronaZestawienia::zmiesc(double wysokosc)
{
    if (y_ + wysokosc <= p_.GetPageHeight())
        return;
    p_.NewPage();
    glowa();
    y_ = poczatekSekcji_ = gora_;
    double last = 0;
    for (const Zapamietany &n : naglowki_) {
        rysuj(n.size, n.bold, n.teksty, poczatekSekcji_ + n.dy);
        last = n.dy;
    }
    if (!naglowki_.empty())
        y_ = poczatekSekcji_ + last + LineStep;
}

void StronaZestawienia::Linia(double size, bool bold, const std::vector<TekstZest> &teksty)
{
    zmiesc(SummaryLineRoom);
    rysuj(size, bold, teksty, y_);
}

void StronaZestawienia::Regula(double x1, double x2, double potem)
{
    zmiesc(potem + SummaryLineRoom);
    p_.PrintLine(x1, y_, x2, y_);
}

void StronaZestawienia::rysuj(double size, bool bold, const std::vector<TekstZest> &teksty, double y)
{
    p_.SetFont(size, bold);
    for (const TekstZest &t : teksty) {
        if (t.kwota) {
            PrintAmountInCell(p_, t.text, y, t.cell);
            continue;
        }
        Cell cell = t.cell;
        if (cell.right <= cell.left)
            cell.right = p_.GetPageWidth() + CellGap;
        PrintInCell(p_, t.text, t.x, y, t.align, cell);
    }
}

void StronaZestawienia::Koniec() { p_.EndPrint(); }

} // namespace lidrano::printouts
