// The acceptance document and the liquidation protocol of one asset (portrait, labelled lines)
// and the revaluation sheet of the register (landscape, 16 assets a page with page sums, carried
// sums and running totals).
#include "lidrano/printouts/amordokumenty.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/print/dispatch.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/assets/srodki.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/amordane.h"
#include "lidrano/printouts/amorraporty.h"
#include "lidrano/shell/names.h"
#include "lidrano/printouts/choosingbodies.h"
#include "lidrano/printouts/wydruki.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

QString Setne(int hundredths)
{
    const int n = std::abs(hundredths);
    QString out = QString::number(n / 100);
    if (const int frac = n % 100; frac != 0)
        out += frac % 10 == 0 ? QStringLiteral(",%1").arg(frac / 10) : QStringLiteral(",%1").arg(frac, 2, 10, QLatin1Char('0'));
    return hundredths < 0 ? u'-' + out : out;
}

namespace {

constexpr double S = 340;   // the line step of the documents: 6 mm

QString money(vb::Currency c) { return common::FormatCurrency(vb::Variant(c)); }
QString data(vb::Date d) { return d == vb::Date() ? QString() : common::FormatDate(d); }

// The asset of the print parameter; a number with no asset is told, and nothing prints.
std::optional<assets::Srodek> srodekParametru(const Printout &p, const QString &title)
{
    const QString nr = common::NullToEmpty(p.Parametr());
    std::optional<assets::Srodek> s = assets::WczytajSrodek(common::CompanyDb, nr);
    if (!s)
        forms::MsgBox(QStringLiteral("Środka trwałego o numerze \"%1\" nie ma w ewidencji.").arg(nr),
                      forms::vbOKOnly | forms::vbExclamation, title);
    return s;
}

// `likwidacja`: the protocol, whose lines stand 2S lower, with the liquidation date and the
// depreciation the plan has reached by the month of liquidation; the acceptance document shows
// the depreciation the asset came with.
void dokument(Printout &p, bool likwidacja)
{
    const QString title = likwidacja ? QStringLiteral("Protokół likwidacji środka trwałego") : QStringLiteral("Dokument OT");
    const std::optional<assets::Srodek> s = srodekParametru(p, title);
    if (!s)
        return;
    const vb::Date dzien = lidrano::Books().DocumentDate;
    vb::Currency umorzenie = s->umorzenie;
    if (likwidacja)
        umorzenie = WczytajPozycje(common::CompanyDb, dzien.year(), *s).UmorzenieNa(dzien.month());

    p.SetOrigin(400, 200);
    p.SetOrientation(1);
    p.SetFont(10, false);
    common::print::DrukujNaglowekFirmy(p);
    p.SetFont(10, false);
    const double width = p.GetPageWidth();
    p.PrintText(QStringLiteral("Data: ") + data(dzien), width, 20, AlignRight);
    p.SetFont(12, true);
    p.PrintText(title, width / 2, 1500, AlignCenter);
    p.SetFont(10, false);
    p.PrintText(likwidacja ? QStringLiteral("Środek Trwały") : QStringLiteral("Przyjecie Srodka Trwalego"), width / 2,
                1500 + 2 * S, AlignCenter);

    const double valueX = likwidacja ? 2835 : 3969;
    double y = 1500 + 2 * S;
    const auto line = [&](double step, const QString &label, const QString &value) {
        y += step;
        p.PrintText(label, 100, y);
        if (!value.isEmpty())
            p.PrintText(value, valueX, y);
    };
    if (likwidacja)
        line(2 * S, QStringLiteral("Data likwidacji: "), data(dzien));
    line(2 * S, QStringLiteral("Nazwa: "), s->nazwa);
    line(S, QStringLiteral("Opis: "), s->opis);
    line(S, QStringLiteral("Numer inwentarzowy: "), s->nrEwid);
    line(S, QStringLiteral("Numer KRŚT: "), s->nrKrst);
    line(2 * S, QStringLiteral("Data wprowadzenia: "), data(s->dataWprowadzenia));
    line(S, QStringLiteral("Data rozpoczęcia amort.: "), data(s->dataPoczatku));
    line(2 * S, QStringLiteral("Wartość ewidencyjna: "), money(s->wartosc));
    line(S, QStringLiteral("Wartość przyjęta do obliczeń: "), money(s->wartoscPodat));
    line(S, QStringLiteral("Umorzenie: "), money(umorzenie));
    line(S, QStringLiteral("Stawka % umorzenia: "), Setne(s->stawka));
    line(S, QStringLiteral("Metoda amortyzacji: "), s->metoda == 0 ? QStringLiteral("liniowa") : QStringLiteral("degresywna"));
    line(S, QStringLiteral("Współczynnik stawki: "), Setne(s->wspolczynnik));
    p.SetFont(8, false);
    p.PrintText(QStringLiteral("......................."), 8000, y + 3 * S);
    p.PrintText(QStringLiteral("     (podpis)"), 8000, y + 4 * S);
    p.EndPrint();
}

// ---- The revaluation sheet
constexpr double U = Odstep4mm;
using K = KomorkaRaportu;
using R = RodzajKomorki;

const Cell C1 = CellMm(0, 15), C2 = CellMm(15, 35), C3 = CellMm(35, 85), C4 = CellMm(85, 175), C5 = CellMm(175, 190),
           C6 = CellMm(190, 215);

void naglowkiPrzeszacowania(Printout &p)
{
    for (double y : {1134.0, 1701.0, 2268.0})
        p.PrintLine(0, y, Twips(Mm(215)), y);
    for (double x : {0.0, 15.0, 35.0, 85.0, 175.0, 190.0, 215.0})
        p.PrintLine(Twips(Mm(x)), 1134, Twips(Mm(x)), 2268);
    const struct {
        Cell cell;
        const char16_t *upper, *lower;
    } heads[] = {{C1, u"Lp.", u"Nr ewid."},       {C2, u"Nr KRŚT", u"Data ewid."}, {C3, u"Nazwa", u"Opis"},
                 {C4, u"Metoda", u"Współczynnik"}, {C5, u"", u"Stawka"},           {C6, u"Wartość", u"Umorzenie"}};
    for (const auto &h : heads) {
        const double mid = (h.cell.left + h.cell.right) / 2;
        for (const auto &[text, y] : {std::pair{h.upper, Mm(21.5)}, std::pair{h.lower, Mm(31.5)}})
            if (*text)
                PrintInCell(p, QString::fromUtf16(text), mid, y, AlignCenter, h.cell);
    }
}

// An asset's row: its numbers, dates, name, method, rate, value and the depreciation the plan
// reaches by the end of the year; the value and the depreciation make the sums.
std::vector<K> wiersz(const PozycjaSrodka &s, int lp)
{
    const auto kw = [](vb::Currency c) { return common::print::FormatKwotaDruk(c); };
    return {{C1, 0, R::Lp, QString::number(lp)},
            {C1, 1, R::Kwota, s.srodek.nrEwid},
            {C2, 0, R::Kwota, s.srodek.nrKrst},
            {C2, 1, R::Kwota, data(s.srodek.dataWprowadzenia)},
            {C3, 0, R::Tekst, s.srodek.nazwa},
            {C3, 1, R::Tekst, s.srodek.opis},
            {C4, 0, R::Tekst, s.srodek.metoda == 0 ? QStringLiteral("liniowa") : QStringLiteral("degresywna")},
            {C4, 1, R::Tekst, Setne(s.srodek.wspolczynnik)},
            {C5, 1, R::Kwota, kw(vb::Currency::fromRaw(static_cast<std::int64_t>(s.srodek.stawka) * 100))},
            {C6, 0, R::Kwota, kw(s.srodek.wartosc)},
            {C6, 1, R::Kwota, kw(s.UmorzenieNa(12))}};
}

} // namespace

void DrukujDokumentOT(Printout &p) { dokument(p, false); }
void DrukujProtokolLikwidacji(Printout &p) { dokument(p, true); }

void DrukujPrzeszacowanie(Printout &p)
{
    if (p.Session().WydrukStop == -1)
        return;
    const int rok = common::Session().TaxYear;
    const std::vector<PozycjaSrodka> rows = WczytajPozycje(common::CompanyDb, rok);
    if (rows.empty())
        return;
    constexpr int PerPage = 16;
    const int pages = static_cast<int>((rows.size() + PerPage - 1) / PerPage);
    p.SetOrigin(400, 200);
    p.SetOrientation(2);
    std::array<vb::Currency, 2> carried{}, total{};
    size_t next = 0;
    for (int page = 0; page < pages; ++page) {
        std::array<vb::Currency, 2> sums{};
        common::print::DrukujNaglowekFirmy(p);
        p.SetFont(12, true);
        p.PrintText(QStringLiteral("Przeszacowanie środków trwałych za rok ") + QString::number(rok), p.GetPageWidth() / 2.0,
                    500, AlignCenter);
        p.SetFont(10, false);
        p.PrintText(QStringLiteral("Strona %1").arg(page + 1), Mm(215), 812, AlignRight);
        naglowkiPrzeszacowania(p);
        double y = 2268;
        for (int r = 0; r < PerPage && next < rows.size(); ++r, ++next) {
            const PozycjaSrodka &s = rows[next];
            for (const K &c : wiersz(s, static_cast<int>(next) + 1))
                DrukujKomorke(p, c, y);
            sums[0] += s.srodek.wartosc;
            sums[1] += s.UmorzenieNa(12);
            p.PrintLine(0, y + 2 * U, Twips(Mm(215)), y + 2 * U, false, DrawDotted);
            y += 2 * U;
        }
        for (size_t k = 0; k < 2; ++k) {
            carried[k] = total[k];
            total[k] = sums[k] + carried[k];
        }
        // The sums block under the amounts: this page, carried from the pages before, in all.
        const double x = Mm(131.5), right = Mm(215);
        const std::array<std::pair<QString, std::array<vb::Currency, 2>>, 3> block{
            {{QStringLiteral("Suma folio"), sums}, {QStringLiteral("Przeniesienie z folio"), carried}, {QStringLiteral("Razem"), total}}};
        for (size_t i = 0; i < block.size(); ++i) {
            const double top = y + Twips(i * Wiersz8mm);
            p.PrintText(block[i].first, x, top + Odstep2mm);
            PrintInCell(p, common::print::FormatKwotaDruk(block[i].second[0]), right - Mm(1.5), top, AlignRight, C6);
            PrintInCell(p, common::print::FormatKwotaDruk(block[i].second[1]), right - Mm(1.5), top + U, AlignRight, C6);
        }
        for (int i = 0; i <= 3; ++i)
            p.PrintLine(Twips(Mm(130)), y + Twips(i * Wiersz8mm), Twips(Mm(215)), y + Twips(i * Wiersz8mm));
        for (double vx : {130.0, 190.0, 215.0})
            p.PrintLine(Twips(Mm(vx)), y, Twips(Mm(vx)), y + Twips(3 * Wiersz8mm));
        if (page == pages - 1)
            p.EndPrint();
        else
            p.NewPage();
    }
}

void RegisterAssetPrintouts()
{
    using common::print::RegisterPrintBody;
    RegisterPrintBody(printkey::amor_raport,
                      RaportAmortyzacjiBody({DrukujOdpisyMiesiac, DrukujOdpisyRok, DrukujDaneSrodkow,
                                                            DrukujTabeleWartosci, DrukujTabeleUmorzen, DrukujPlanAmortyzacji,
                                                            DrukujZestawienieWartosciowe}));
    RegisterPrintBody(printkey::amor_OT, DrukujDokumentOT);
    RegisterPrintBody(printkey::amor_kasacja, DrukujProtokolLikwidacji);
    RegisterPrintBody(printkey::amor_przeszac, DrukujPrzeszacowanie);
}

} // namespace lidrano::printouts
