// The frame of the depreciation reports and the layouts of the seven reports of the asset menu.
// Each layout is data: its columns (edges and headings), the cells of an asset's row and the
// totals line, all computed from the stored plan (amordane.h).
#include "lidrano/printouts/amorraporty.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/print/naglowek.h"
#include "common/programstate.h"
#include "common/session.h"
#include "lidrano/printouts/wydruki.h"
#include "platform/forms/dialogs.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::printouts {

namespace {

using common::print::FormatKwota;
using common::print::FormatKwotaDruk;

constexpr double UAmorraporty = Odstep4mm;          // the row unit
constexpr double Gap = Mm(1.5);          // texts keep 1.5 mm from their cell's lines
constexpr double BoxTop = 1701;          // 30 mm
constexpr double HeadLine1 = BoxTop + Gap, HeadLine2 = HeadLine1 + UAmorraporty;

using K = KomorkaRaportu;
using R = RodzajKomorki;

std::vector<KolumnaRaportu> kolumny(std::initializer_list<double> edgesMm,
                                    std::initializer_list<std::pair<const char16_t *, const char16_t *>> heads)
{
    std::vector<double> edges(edgesMm);
    std::vector<KolumnaRaportu> out;
    size_t i = 0;
    for (const auto &[h1, h2] : heads) {
        out.push_back({Mm(edges[i]), Mm(edges[i + 1]), QString::fromUtf16(h1), QString::fromUtf16(h2)});
        ++i;
    }
    return out;
}

QString kwota(vb::Currency c) { return FormatKwota(c); }
QString kwotaDruk(vb::Currency c) { return FormatKwotaDruk(c); }
// A rate or a coefficient kept in hundredths, as an amount: 1000 -> 10,00.
vb::Currency setne(int v) { return vb::Currency::fromRaw(static_cast<std::int64_t>(v) * 100); }
QString dataAmorraporty(vb::Date d) { return d == vb::Date() ? QString() : common::FormatDate(d); }
QString metoda(int m) { return m == 0 ? QStringLiteral("liniowa") : QStringLiteral("degresywna"); }

// The number and name cells every report starts with: Lp, evidence and KRŚT numbers, name and
// description (description left out for one-line rows).
void poczatek(std::vector<K> &c, const std::vector<KolumnaRaportu> &k, const PozycjaSrodka &p, int lp)
{
    c.push_back({k[0].cell(), 0, R::Lp, QString::number(lp)});
    c.push_back({k[1].cell(), 0, R::Tekst, p.srodek.nrEwid});
    c.push_back({k[1].cell(), 1, R::Tekst, p.srodek.nrKrst});
    c.push_back({k[2].cell(), 0, R::Tekst, p.srodek.nazwa});
    c.push_back({k[2].cell(), 1, R::Tekst, p.srodek.opis});
}

K razemNapis(const KolumnaRaportu &k) { return {k.cell(), 0, R::Kwota, QStringLiteral("Razem:")}; }

} // namespace

void DrukujKomorke(Printout &p, const K &c, double rowY)
{
    if (c.tekst.isEmpty())
        return;
    const double y = rowY + c.linia * UAmorraporty;
    switch (c.rodzaj) {
    case R::Lp:
        PrintInCell(p, c.tekst, (c.cell.left + c.cell.right) / 2, y, AlignCenter, c.cell);
        break;
    case R::Tekst:
        PrintInCell(p, c.tekst, c.cell.left + Gap, y, AlignLeft, c.cell);
        break;
    case R::Kwota:
        PrintInCell(p, c.tekst, c.cell.right - Gap, y, AlignRight, c.cell);
        break;
    }
}

namespace {

int taxYear() { return common::Session().TaxYear; }

// Runs a report of the working year unless the print-out was stopped.
void run(Printout &p, const UkladRaportu &u)
{
    if (p.Session().WydrukStop == -1)
        return;
    DrukujRaport(p, u, WczytajPozycje(common::CompanyDb, taxYear()));
}

} // namespace

void JednoPasmo(UkladRaportu &u, const std::vector<KolumnaRaportu> &k)
{
    u.prawaKrawedz = k.back().prawa;
    for (const KolumnaRaportu &c : k) {
        const double mid = (c.lewa + c.prawa) / 2;
        u.naglowki.push_back({mid, HeadLine1, c.naglowek1, c.cell()});
        if (!c.naglowek2.isEmpty())
            u.naglowki.push_back({mid, HeadLine2, c.naglowek2, c.cell()});
        u.ramka.push_back({c.lewa, BoxTop, c.lewa, u.dolRamki});
    }
    u.ramka.push_back({u.prawaKrawedz, BoxTop, u.prawaKrawedz, u.dolRamki});
    u.ramka.push_back({0, BoxTop, u.prawaKrawedz, BoxTop});
    u.ramka.push_back({0, u.dolRamki, u.prawaKrawedz, u.dolRamki});
}

void DrukujRaport(Printout &p, const UkladRaportu &u, const std::vector<PozycjaSrodka> &rows)
{
    if (rows.empty())
        return;
    p.SetOrigin(400, 200);
    p.SetOrientation(2);
    p.SetFont(8, false);
    const int perPage = std::max(1, u.naStronie);
    const int pages = static_cast<int>((rows.size() + static_cast<size_t>(perPage) - 1) / static_cast<size_t>(perPage));
    size_t next = 0;
    int lp = 1;
    for (int page = 0; page < pages; ++page) {
        common::print::DrukujNaglowekFirmy(p);
        p.SetFont(12, true);
        p.PrintText(u.tytul, 500, BoxTop - 400);
        p.SetFont(8, false);
        p.PrintText(QStringLiteral("Strona %1").arg(page + 1), u.xStrony, 934, AlignRight);
        for (const NapisRaportu &n : u.naglowki) {
            if (n.cell.right > n.cell.left)
                PrintInCell(p, n.tekst, n.x, n.y, AlignCenter, n.cell);
            else
                p.PrintText(n.tekst, n.x, n.y, AlignCenter);
        }
        for (const LiniaRaportu &l : u.ramka)
            p.PrintLine(Twips(l.x1), Twips(l.y1), Twips(l.x2), Twips(l.y2));
        double y = Twips(u.dolRamki + Gap);
        double rule = y;
        for (int r = 0; r < perPage && next < rows.size(); ++r, ++next, ++lp) {
            for (const K &c : u.wiersz(rows[next], lp))
                DrukujKomorke(p, c, y);
            rule = y + u.liniiDoKreski * UAmorraporty;
            p.PrintLine(0, rule, Twips(u.prawaKrawedz), rule, false, DrawDotted);
            y += u.krokWiersza * UAmorraporty;
        }
        if (page == pages - 1) {
            if (u.razem)
                for (const K &c : u.razem(rows))
                    DrukujKomorke(p, c, Twips(rule + u.odstepSumy));
            p.EndPrint();
        } else {
            p.NewPage();
        }
    }
}

std::optional<int> ZapytajMiesiacRaportu()
{
    const QString title = QStringLiteral("Miesiąc raportu");
    for (;;) {
        const QString answer = vb::Trim(forms::InputBox(QStringLiteral("Za który miesiąc?"), title,
                                                        QString::number(common::WorkDate.month())));
        if (answer.isEmpty())
            return std::nullopt;
        bool ok = false;
        const int m = answer.toInt(&ok);
        if (ok && m >= 1 && m <= 12)
            return m;
        forms::MsgBox(QStringLiteral("Podaj miesiąc od 1 do 12."), forms::vbExclamation, title);
    }
}

UkladRaportu UkladOdpisyMiesiac(int rok, int miesiac)
{
    UkladRaportu u;
    u.tytul = QStringLiteral("Odpisy amortyzacyjne środków trwałych na koniec miesiąca: ") + common::GetMonthName(miesiac) +
              u'/' + QString::number(rok);
    u.naStronie = 10;
    u.xStrony = Mm(215);
    const auto k = kolumny({0, 15, 40, 90, 115, 140, 165, 190, 215},
                           {{u"Lp.", u""}, {u"Nr ewid.", u"Nr KRŚT"}, {u"Nazwa", u"Opis"}, {u"Wartość", u"zaktual."},
                            {u"Stawka", u"Współczynnik"}, {u"Amortyzacja", u"w miesiącu"},
                            {u"Amortyzacja", u"w roku narast."}, {u"Umorzenie", u"narast."}});
    JednoPasmo(u, k);
    u.wiersz = [k, miesiac](const PozycjaSrodka &p, int lp) {
        std::vector<K> c;
        poczatek(c, k, p, lp);
        c.push_back({k[3].cell(), 0, R::Kwota, kwota(p.srodek.wartosc)});
        c.push_back({k[4].cell(), 0, R::Kwota, kwota(setne(p.srodek.stawka))});
        c.push_back({k[4].cell(), 1, R::Kwota, kwota(setne(p.srodek.wspolczynnik))});
        c.push_back({k[5].cell(), 0, R::Kwota, kwota(p.odpisy[static_cast<size_t>(miesiac - 1)])});
        c.push_back({k[6].cell(), 0, R::Kwota, kwota(p.OdpisyDo(miesiac))});
        c.push_back({k[7].cell(), 0, R::Kwota, kwota(p.UmorzenieNa(miesiac))});
        return c;
    };
    u.razem = [k, miesiac](const std::vector<PozycjaSrodka> &rows) {
        vb::Currency w, m, y, n;
        for (const PozycjaSrodka &p : rows) {
            w += p.srodek.wartosc;
            m += p.odpisy[static_cast<size_t>(miesiac - 1)];
            y += p.OdpisyDo(miesiac);
            n += p.UmorzenieNa(miesiac);
        }
        return std::vector<K>{razemNapis(k[2]), {k[3].cell(), 0, R::Kwota, kwota(w)}, {k[5].cell(), 0, R::Kwota, kwota(m)},
                              {k[6].cell(), 0, R::Kwota, kwota(y)}, {k[7].cell(), 0, R::Kwota, kwota(n)}};
    };
    return u;
}

UkladRaportu UkladOdpisyRok(int rok)
{
    UkladRaportu u;
    u.tytul = QStringLiteral("Odpisy amortyzacyjne środków trwałych za rok: ") + QString::number(rok);
    u.xStrony = Mm(190);
    const auto k = kolumny({0, 15, 40, 90, 115, 140, 165, 190},
                           {{u"Lp.", u""}, {u"Nr ewid.", u"Nr KRŚT"}, {u"Nazwa", u"Opis"}, {u"Wartość", u"zaktual."},
                            {u"Stawka", u"Współczynnik"}, {u"Umorzenie", u"roczne"}, {u"Metoda", u""}});
    JednoPasmo(u, k);
    u.wiersz = [k](const PozycjaSrodka &p, int lp) {
        std::vector<K> c;
        poczatek(c, k, p, lp);
        c.push_back({k[3].cell(), 0, R::Kwota, kwota(p.srodek.wartosc)});
        c.push_back({k[4].cell(), 0, R::Kwota, kwota(setne(p.srodek.stawka))});
        c.push_back({k[4].cell(), 1, R::Kwota, kwota(setne(p.srodek.wspolczynnik))});
        c.push_back({k[5].cell(), 0, R::Kwota, kwota(p.Roczne())});
        c.push_back({k[6].cell(), 0, R::Kwota, metoda(p.srodek.metoda)});
        return c;
    };
    u.razem = [k](const std::vector<PozycjaSrodka> &rows) {
        vb::Currency w, r;
        for (const PozycjaSrodka &p : rows) {
            w += p.srodek.wartosc;
            r += p.Roczne();
        }
        return std::vector<K>{razemNapis(k[2]), {k[3].cell(), 0, R::Kwota, kwota(w)}, {k[5].cell(), 0, R::Kwota, kwota(r)}};
    };
    return u;
}

UkladRaportu UkladDaneSrodkow(int rok)
{
    UkladRaportu u;
    u.tytul = QStringLiteral("Dane o środkach trwałych na rok: ") + QString::number(rok);
    u.xStrony = Mm(215);
    const auto k = kolumny({0, 15, 40, 90, 115, 140, 165, 190, 215, 240},
                           {{u"Lp.", u""}, {u"Nr ewid.", u"Nr KRŚT"}, {u"Nazwa", u"Opis"}, {u"Data", u"ewid."},
                            {u"Wartość", u"początkowa"}, {u"Stawka", u""}, {u"Wart. ewid.", u"Wart. ewid. zakt."},
                            {u"Umorzenie", u"Umorz. zakt."}, {u"Wskaźnik", u""}});
    JednoPasmo(u, k);
    // The value is never revalued, so the revalued value is the value; the depreciation is the
    // plan's at the start of the year and, revalued, at its end.
    u.wiersz = [k](const PozycjaSrodka &p, int lp) {
        std::vector<K> c;
        poczatek(c, k, p, lp);
        c.push_back({k[3].cell(), 0, R::Kwota, dataAmorraporty(p.srodek.dataWprowadzenia)});
        c.push_back({k[4].cell(), 0, R::Kwota, kwota(p.srodek.wartosc)});
        c.push_back({k[5].cell(), 0, R::Kwota, kwota(setne(p.srodek.stawka))});
        c.push_back({k[6].cell(), 0, R::Kwota, kwota(p.srodek.wartosc)});
        c.push_back({k[6].cell(), 1, R::Kwota, kwota(p.srodek.wartosc)});
        c.push_back({k[7].cell(), 0, R::Kwota, kwotaDruk(p.umorzenieBO)});
        c.push_back({k[7].cell(), 1, R::Kwota, kwotaDruk(p.UmorzenieNa(12))});
        c.push_back({k[8].cell(), 0, R::Kwota, kwotaDruk(setne(p.srodek.wspolczynnik))});
        return c;
    };
    return u;
}

namespace {

// The two value tables: one row of Obroty an asset, the money columns from column 4 on.
UkladRaportu tabela(const QString &tytul, bool umorzenia)
{
    UkladRaportu u;
    u.tytul = tytul;
    u.xStrony = Mm(190);
    const auto k = umorzenia ? kolumny({0, 15, 40, 90, 115, 140, 165, 190, 215},
                                       {{u"Lp.", u""}, {u"Nr ewid.", u"Nr KRŚT"}, {u"Nazwa", u"Opis"}, {u"B.O.", u""},
                                        {u"Zwiększenia", u""}, {u"Zmniejszenia", u""}, {u"Rocznie", u""}, {u"B.Z.", u""}})
                             : kolumny({0, 15, 40, 90, 115, 140, 165, 190},
                                       {{u"Lp.", u""}, {u"Nr ewid.", u"Nr KRŚT"}, {u"Nazwa", u"Opis"}, {u"B.O.", u""},
                                        {u"Zwiększenia", u""}, {u"Zmniejszenia", u""}, {u"B.Z.", u""}});
    JednoPasmo(u, k);
    const auto of = [umorzenia](const PozycjaSrodka &p) { return umorzenia ? WartosciUmorzen(p) : WartosciInwentarzowe(p); };
    const auto money = [k, umorzenia](const Obroty &o, std::vector<K> &c) {
        std::vector<vb::Currency> v{o.bo, o.zwiekszenia, o.zmniejszenia};
        if (umorzenia)
            v.push_back(o.rocznie);
        v.push_back(o.bz);
        for (size_t i = 0; i < v.size(); ++i)
            c.push_back({k[3 + i].cell(), 0, R::Kwota, kwota(v[i])});
    };
    u.wiersz = [k, of, money](const PozycjaSrodka &p, int lp) {
        std::vector<K> c;
        poczatek(c, k, p, lp);
        money(of(p), c);
        return c;
    };
    u.razem = [k, of, money](const std::vector<PozycjaSrodka> &rows) {
        std::vector<Obroty> lines;
        for (const PozycjaSrodka &p : rows)
            lines.push_back(of(p));
        std::vector<K> c{razemNapis(k[2])};
        money(Suma(lines), c);
        return c;
    };
    return u;
}

} // namespace

UkladRaportu UkladTabelaWartosci(int rok)
{
    return tabela(QStringLiteral("Tabela wartości inwentarzowych środków trwałych za rok: ") + QString::number(rok), false);
}

UkladRaportu UkladTabelaUmorzen(int rok)
{
    return tabela(QStringLiteral("Tabela wartości umorzeń środków trwałych za rok: ") + QString::number(rok), true);
}

UkladRaportu UkladPlanAmortyzacji(int rok)
{
    UkladRaportu u;
    u.tytul = QStringLiteral("Plan amortyzacji środków trwałych za rok: ") + QString::number(rok);
    u.naStronie = 8;
    u.xStrony = Mm(190);
    u.prawaKrawedz = Mm(190);
    u.dolRamki = BoxTop + 1134;
    u.liniiDoKreski = 3;
    u.krokWiersza = 4;
    // The upper band: the asset's columns; the lower band: six month cells of 25 mm from 40 mm,
    // each for month k (upper line) and k + 6 (lower line).
    const Cell lp = CellMm(0, 15), nr = CellMm(15, 40), krst = CellMm(40, 65), nazwa = CellMm(65, 115),
               stawka = CellMm(115, 140), wartosc = CellMm(140, 165), umorz = CellMm(165, 190);
    const auto month = [](int i) { return CellMm(40 + 25 * i, 65 + 25 * i); };
    const auto head = [&u](const Cell &c, double y, const QString &t) { u.naglowki.push_back({(c.left + c.right) / 2, y, t, c}); };
    head(lp, HeadLine1, QStringLiteral("Lp."));
    head(nr, HeadLine1, QStringLiteral("Nr ewid."));
    head(krst, HeadLine1, QStringLiteral("Nr KRŚT"));
    head(nazwa, HeadLine1, QStringLiteral("Nazwa"));
    head(stawka, HeadLine1, QStringLiteral("Stawka"));
    head(wartosc, HeadLine1, QStringLiteral("Wartość"));
    head(wartosc, HeadLine2, QStringLiteral("zaktual."));
    head(umorz, HeadLine1, QStringLiteral("Umorzenie"));
    head(umorz, HeadLine2, QStringLiteral("zaktual."));
    static const char *const roman[] = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};
    for (int i = 0; i < 6; ++i) {
        head(month(i), BoxTop + 1134 / 2.0 + Gap, QString::fromLatin1(roman[i]));
        head(month(i), BoxTop + 1134 * 2 / 3.0 + Gap, QString::fromLatin1(roman[i + 6]));
    }
    const double right = Mm(190), mid = BoxTop + 1134 / 2.0;
    for (double y : {BoxTop, mid, u.dolRamki})
        u.ramka.push_back({0, y, right, y});
    for (double x : {0.0, 15.0, 40.0, 65.0, 115.0, 140.0, 165.0, 190.0})
        u.ramka.push_back({Mm(x), BoxTop, Mm(x), u.dolRamki});
    u.ramka.push_back({Mm(90), mid, Mm(90), u.dolRamki});

    u.wiersz = [=](const PozycjaSrodka &p, int n) {
        std::vector<K> c{{lp, 0, R::Lp, QString::number(n)},
                         {nr, 0, R::Tekst, p.srodek.nrEwid},
                         {krst, 0, R::Tekst, p.srodek.nrKrst},
                         {nazwa, 0, R::Tekst, p.srodek.nazwa},
                         {stawka, 0, R::Kwota, kwotaDruk(setne(p.srodek.stawka))},
                         {wartosc, 0, R::Kwota, kwota(p.srodek.wartosc)},
                         {umorz, 0, R::Kwota, kwotaDruk(p.UmorzenieNa(12))}};
        for (int m = 0; m < 12; ++m)
            c.push_back({month(m % 6), 1 + m / 6, R::Kwota, kwotaDruk(p.odpisy[static_cast<size_t>(m)])});
        return c;
    };
    return u;
}

UkladRaportu UkladZestawienieWartosciowe(int rok, int miesiac)
{
    UkladRaportu u;
    u.tytul = QStringLiteral("Zestawienie wartościowe środków trwałych na miesiąc: %1/%2").arg(miesiac).arg(rok);
    u.naStronie = 20;
    u.xStrony = Mm(190);
    u.liniiDoKreski = 1;
    u.krokWiersza = 1;
    u.odstepSumy = UAmorraporty / 2.0;
    const auto k = kolumny({0, 15, 40, 65, 115, 140, 165, 190},
                           {{u"Lp.", u""}, {u"Nr ewid.", u""}, {u"Nr KRŚT", u""}, {u"Nazwa", u""}, {u"Data", u"ewidencji"},
                            {u"Wartość", u"zaktual."}, {u"Umorzenie", u"zaktual."}});
    JednoPasmo(u, k);
    // The depreciation is the plan's at the end of the month asked.
    u.wiersz = [k, miesiac](const PozycjaSrodka &p, int lp) {
        return std::vector<K>{{k[0].cell(), 0, R::Lp, QString::number(lp)},
                              {k[1].cell(), 0, R::Tekst, p.srodek.nrEwid},
                              {k[2].cell(), 0, R::Tekst, p.srodek.nrKrst},
                              {k[3].cell(), 0, R::Tekst, p.srodek.nazwa},
                              {k[4].cell(), 0, R::Kwota, dataAmorraporty(p.srodek.dataWprowadzenia)},
                              {k[5].cell(), 0, R::Kwota, kwota(p.srodek.wartosc)},
                              {k[6].cell(), 0, R::Kwota, kwotaDruk(p.UmorzenieNa(miesiac))}};
    };
    u.razem = [k, miesiac](const std::vector<PozycjaSrodka> &rows) {
        vb::Currency w, n;
        for (const PozycjaSrodka &p : rows) {
            w += p.srodek.wartosc;
            n += p.UmorzenieNa(miesiac);
        }
        return std::vector<K>{razemNapis(k[4]), {k[5].cell(), 0, R::Kwota, kwota(w)}, {k[6].cell(), 0, R::Kwota, kwota(n)}};
    };
    return u;
}

void DrukujOdpisyMiesiac(Printout &p)
{
    if (const std::optional<int> m = ZapytajMiesiacRaportu())
        run(p, UkladOdpisyMiesiac(taxYear(), *m));
}

void DrukujOdpisyRok(Printout &p) { run(p, UkladOdpisyRok(taxYear())); }
void DrukujDaneSrodkow(Printout &p) { run(p, UkladDaneSrodkow(taxYear())); }
void DrukujTabeleWartosci(Printout &p) { run(p, UkladTabelaWartosci(taxYear())); }
void DrukujTabeleUmorzen(Printout &p) { run(p, UkladTabelaUmorzen(taxYear())); }
void DrukujPlanAmortyzacji(Printout &p) { run(p, UkladPlanAmortyzacji(taxYear())); }

void DrukujZestawienieWartosciowe(Printout &p)
{
    if (const std::optional<int> m = ZapytajMiesiacRaportu())
        run(p, UkladZestawienieWartosciowe(taxYear(), *m));
}

} // namespace lidrano::printouts
