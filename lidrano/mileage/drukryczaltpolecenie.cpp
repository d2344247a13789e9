// The driver's lump-sum settlement (one page for three signatures) and the business-trip order
// (two pages: the order with the empty certification box, and the blank account of costs).
#include "common/amountwords.h"
#include "common/daterange.h"
#include "common/formhelpers.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/mileage/delegacje.h"
#include "lidrano/mileage/kmryczalt.h"
#include "lidrano/mileage/kmwydruki.h"
#include "platform/vb/error.h"
#include "platform/vb/vbfunc.h"
#include <QRegularExpression>
#include <cmath>

namespace lidrano::mileage {

using common::print::AlignCenter;
using common::print::AlignRight;
using common::print::Mm;
using common::print::Printout;

namespace {

std::function<RyczaltZrodlo()> &ryczaltSource()
{
    static std::function<RyczaltZrodlo()> s;
    return s;
}

std::function<PolecenieZrodlo()> &polecenieSource()
{
    static std::function<PolecenieZrodlo()> s;
    return s;
}

// A position computed by the body: whole twips, halves to the even neighbour.
double tw(double v) { return std::nearbyint(v); }

QString plain(vb::Currency c) { return common::FormatNumber(vb::Variant(c), 4).remove(QRegularExpression(QStringLiteral(",?0+$"))); }

} // namespace

void SetRyczaltSource(std::function<RyczaltZrodlo()> source) { ryczaltSource() = std::move(source); }
void SetPolecenieSource(std::function<PolecenieZrodlo()> source) { polecenieSource() = std::move(source); }

void DrukujRyczalt(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    p.SetOrigin(200, 400);
    p.SetOrientation(1);
    std::int16_t year = 0, month = std::int16_t(vb::Today().month());
    if (common::AskDateRange(year, month) != 2)
        return;
    const RyczaltZrodlo src = ryczaltSource() ? ryczaltSource()() : RyczaltZrodlo{};
    // The row of the chosen month of the working year: the title names that year.
    const int taxYear = common::Session().TaxYear;
    const std::vector<Ryczalt> rows = ReadRyczalty(common::CompanyDb, src.nazwisko, taxYear, month);
    if (rows.empty()) {
        p.EndPrint();
        return;
    }
    const Ryczalt &r = rows.front();
    const double valueX = 4500;
    p.SetFont(10, false);
    p.PrintText(QStringLiteral("Data: ") + common::FormatDate(r.data), p.GetPageWidth(), 100, AlignRight);
    p.SetFont(12, true);
    p.PrintText(QStringLiteral("Rozliczenie ryczałtu za miesiąc: ") + common::GetMonthName(month) + u'/' + QString::number(taxYear),
                double(p.GetPageWidth() / 2), p.GetCurrentY() + 500, AlignCenter);
    p.SetFont(10, false);
    p.PrintText(QString(), std::nullopt, p.GetCurrentY());
    const auto line = [&](double gap, const QString &left, const QString &value) {
        const double y = p.GetCurrentY() + gap;
        p.PrintText(left, std::nullopt, y);
        if (!value.isNull())
            p.PrintText(value, valueX, y);
    };
    const Kierowca &k = r.kierowca;
    line(200, QStringLiteral("koszty ryczałtu kilometrowego przyznanego"), QStringLiteral(": ") + k.nazwisko);
    line(100, QStringLiteral("zatrudniony w firmie jako"), QStringLiteral(": ") + k.stanowisko);
    line(100, QStringLiteral("używał prywatnego samochodu marki"), QStringLiteral(": ") + k.marka);
    line(100, QStringLiteral("o numerze rejestracyjnym"), QStringLiteral(": ") + k.rejestracja);
    line(100, QStringLiteral("limit"), QStringLiteral(": ") + plain(k.limit) + QStringLiteral(" km"));
    line(100, QStringLiteral("cena za 1km"), QStringLiteral(": ") + plain(k.cenaKm) + QStringLiteral(" zł"));
    line(100, QStringLiteral("nieobecność w pracy"), QStringLiteral(": ") + plain(r.absencja) + QStringLiteral(" dni"));
    line(100, QStringLiteral("limit pomniejszony o nieobecność"),
         QStringLiteral(": ") + QString::number(KmNaWydruku(k.limit, r.absencja)) + QStringLiteral(" km"));
    line(100, QStringLiteral("wartość"), QStringLiteral(": ") + common::FormatCurrency(vb::Variant(r.wartosc)));
    line(100, QStringLiteral("Słownie: ") + common::AmountInWords(r.wartosc), QString());
    line(700, QStringLiteral("WYSTAWIŁ    :"), QStringLiteral("Kwituję odbiór ryczałtu w kwocie j.w."));
    line(350, QStringLiteral("ZATWIERDZIŁ :"), QStringLiteral("Data i podpis kierowcy:"));
    p.EndPrint();
}

namespace {

void orderPage(Printout &p, const Delegacja &d)
{
    const auto date = [](const std::optional<vb::Date> &v) { return v ? common::FormatDate(*v) : QString(); };
    common::print::DrukujNaglowekFirmy(p);
    const double x90 = tw(Mm(90)), x190 = tw(Mm(190)), y20 = tw(Mm(20)), y185 = tw(Mm(185));
    p.PrintLine(x90, 0, x190, 0);
    p.PrintLine(0, y20, x190, y20);
    p.PrintLine(0, y185, x190, y185);
    p.PrintLine(0, y20, 0, y185);
    p.PrintLine(x90, 0, x90, y185);
    p.PrintLine(x190, 0, x190, y185);
    p.SetFont(12, true);
    p.PrintText(QStringLiteral("STWIERDZENIE POBYTU SŁUŻBOWEGO"), Mm(140), Mm(8), AlignCenter);
    p.PrintText(QStringLiteral("POLECENIE WYJAZDU"), Mm(45), Mm(24), AlignCenter);
    p.PrintText(QStringLiteral("SŁUŻBOWEGO Nr: ") + d.numer, Mm(45), Mm(28), AlignCenter);
    p.SetFont(10, false);
    p.PrintText(QStringLiteral("z dnia: ") + date(d.data), Mm(45), Mm(40), AlignCenter);
    const auto next = [&](double gap) { return tw(p.GetCurrentY() + gap); };
    p.PrintText(QStringLiteral("dla: ") + d.nazwisko, Mm(2), next(Mm(8)));
    p.PrintText(QStringLiteral("stanowisko: ") + d.stanowisko, Mm(2), next(Mm(8)));
    p.PrintText(QStringLiteral("do: ") + d.dokad, Mm(2), next(Mm(8)));
    p.PrintText(QStringLiteral("na czas od: ") + date(d.od) + QStringLiteral(" do ") + date(d.doDnia), Mm(2), next(Mm(8)));
    p.PrintText(QStringLiteral("w celu: ") + d.cel, Mm(2), next(Mm(8)));
    double y = next(Mm(16));
    p.PrintLine(0, y, x90, y);
    p.PrintText(QStringLiteral("środek lokomocji:"), Mm(2), y);
    p.PrintText(d.srodek, Mm(2), next(Mm(8)));
    y = next(Mm(16));
    p.PrintLine(0, y, x90, y);
    p.PrintText(QString(18, u'.') + QString(20, u' ') + QString(20, u'.'), Mm(45), next(Mm(16)), AlignCenter);
    p.PrintText(QStringLiteral("data") + QString(34, u' ') + QStringLiteral("podpis"), Mm(45), p.GetCurrentY(), AlignCenter);
}

void accountPage(Printout &p)
{
    p.SetFont(12, true);
    p.PrintText(QStringLiteral("RACHUNEK KOSZTÓW PODRÓŻY"), 0, Mm(4));
    p.SetFont(10, false);
    const auto h = [&](double y, double x1, double x2) { p.PrintLine(tw(Mm(x1)), tw(Mm(y)), tw(Mm(x2)), tw(Mm(y))); };
    const auto v = [&](double x, double y1, double y2) { p.PrintLine(tw(Mm(x)), tw(Mm(y1)), tw(Mm(x)), tw(Mm(y2))); };
    h(15, 0, 180);
    h(23, 0, 120);
    for (int y = 31; y <= 87; y += 8)
        h(y, 0, 180);
    for (int y = 95; y <= 151; y += 8)
        h(y, 90, 180);
    v(0, 15, 87);
    v(30, 23, 87);
    v(45, 23, 87);
    v(60, 15, 87);
    v(90, 23, 151);
    v(105, 23, 87);
    v(120, 15, 87);
    v(150, 15, 143);
    v(180, 15, 151);
    const std::pair<const char *, std::pair<double, double>> headings[] = {
        {"WYJAZD", {30, 17}},       {"PRZYJAZD", {90, 17}},  {"miejscowość", {15, 25}}, {"data", {37.5, 25}},
        {"godz.", {52.5, 25}},      {"miejscowość", {75, 25}}, {"data", {97.5, 25}},   {"godz.", {112.5, 25}},
        {"Środki", {135, 17}},      {"lokomocji", {135, 25}}, {"Koszty", {165, 17}},   {"przejazdu", {165, 25}},
    };
    for (const auto &[text, at] : headings)
        p.PrintText(QString::fromUtf8(text), Mm(at.first), Mm(at.second), AlignCenter);
    const char *const labels[] = {"Ryczałt za dojazdy", "Razem przejazdy,dojazdy", "Diety", "Noclegi wg rachunków",
                                  "Noclegi - ryczałt", "Inne wydatki wg załączników", "RAZEM:", "Słownie:"};
    int y = 89;
    for (const char *label : labels) {
        p.PrintText(QString::fromUtf8(label), Mm(92), Mm(y));
        y += 8;
    }
    p.PrintText(QStringLiteral("Niniejszy rachunek przekładam"), Mm(137), Mm(153), AlignCenter);
    p.PrintText(QString(42, u'.'), Mm(137), Mm(169), AlignCenter);
    p.PrintText(QStringLiteral("data   i   podpis"), Mm(137), Mm(173), AlignCenter);
}

} // namespace

void DrukujPolecenie(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    p.SetOrigin(200, 400);
    p.SetOrientation(1);
    const PolecenieZrodlo src = polecenieSource() ? polecenieSource()() : PolecenieZrodlo{};
    const std::optional<Delegacja> d = FindOrder(common::CompanyDb, src.numer, src.nazwisko);
    if (!d)
        vb::raise(3021, QStringLiteral("Nie znalazłem polecenia wyjazdu nr %1 osoby %2.").arg(src.numer, src.nazwisko.left(OsobaWidth)));
    orderPage(p, *d);
    p.NewPage();
    accountPage(p);
    p.EndPrint();
}

} // namespace lidrano::mileage
