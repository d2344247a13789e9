#include "lidrano/jpk/jpkvat_wiersze.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/yeartables.h"
#include "lidrano/jpk/rejestry.h"
#include "lidrano/jpk/wiersze.h"
#include "platform/vb/rounding.h"
#include <initializer_list>
#include <optional>
#include <utility>

namespace lidrano::jpk {

namespace {

using vb::Currency;
using vb::Variant;

struct Kontekst {
    PisarzXml *x;
    dao::Database db;
    const ParametryVat &p;
    SumyVat sumy;

    bool trzeci() const { return p.wariant == WariantVat::Trzeci; }
    QString tabela(const char *baza) const { return common::YearTableName(QString::fromLatin1(baza), p.rokPodatkowy); }
    // The (2) layout lists the rows by their numbers in the register.
    QString porzadek() const { return trzeci() ? QStringLiteral("id") : QStringLiteral("lp, id"); }
    // The dates the layout's schema takes for a row.
    ZakresDat zakres() const
    {
        return trzeci() ? ZakresDat{QDate(2006, 1, 1), QDate(2030, 1, 1)} : ZakresDat{QDate(1900, 1, 1), QDate(2030, 12, 31)};
    }
};

// The columns every row's head reads, at the start of each query: its number in the register,
// the partner, the document, and the date the row is dated by.
enum H { HLp, HNip, HNazwa, HUlica, HKod, HMiasto, HDowod, HData, HKolumn };

QStringList kolumnyGlowy(const char *data)
{
    return Nawiasy({"lp", "kontrahent_nip", "kontrahent_nazwa", "kontrahent_ulica", "kontrahent_kod", "kontrahent_miasto",
                    "Nr_dowodu", data});
}

struct Elementy {
    const char *wiersz, *lp, *numer, *nazwa, *adres, *dowod;
};
const Elementy Sprzedaz{"SprzedazWiersz", "LpSprzedazy", "NrKontrahenta", "NazwaKontrahenta", "AdresKontrahenta", "DowodSprzedazy"};
const Elementy Zakup{"ZakupWiersz", "LpZakupu", "NrDostawcy", "NazwaDostawcy", "AdresDostawcy", "DowodZakupu"};

QString l1(const char *nazwa) { return QString::fromLatin1(nazwa); }

// The partner's number as it is typed, without its dashes (a foreign number keeps its country
// prefix: these layouts have no element for the country); "brak" when there is none.
WartoscXml numerKontrahenta(const Variant &nip)
{
    const QString t = TekstXml(common::RemoveDashes(common::NullToEmpty(nip))).trimmed();
    return WartoscXml(t.isEmpty() ? QStringLiteral("brak") : t);
}

// Street, postal code and town as typed, joined by ", " in the (3) layout and by a blank in the
// (2). With all three empty a row of the sales register says "brak" in the (3) layout, while a
// row made from the purchase register keeps the separators alone; the (2) layout, whose schema
// would not take its blanks alone, says "0".
WartoscXml adres(const Kontekst &k, const Przebieg &r, bool rejestrSprzedazy)
{
    const QString ulica = common::NullToEmpty(r[HUlica]), kod = common::NullToEmpty(r[HKod]),
                  miasto = common::NullToEmpty(r[HMiasto]);
    if (PustyToken(ulica) && PustyToken(kod) && PustyToken(miasto)) {
        if (!k.trzeci())
            return WartoscXml(QStringLiteral("0"));
        if (rejestrSprzedazy)
            return WartoscXml(QStringLiteral("brak"));
    }
    const QString sep = k.trzeci() ? QStringLiteral(", ") : QStringLiteral(" ");
    return WartoscXml(ulica + sep + kod + sep + miasto);
}

// The output tax on an acquisition or a reverse-charge purchase worked out from its net: 23 %
// whatever rate the row carries, the net taken to a Double and back to four decimals.
Currency netto23(Currency netto) { return Currency::fromDouble(netto.toDouble() * 0.23); }

// A reverse-charge purchase's tax: its own VAT, or without one 23 % of its net to the grosz.
Currency podatekOdwrotny(Currency netto, Currency vat)
{
    return vat != Currency() ? vat : vb::RoundHalfAwayFromZero(netto23(netto), 2);
}

// Opens a row: its number in the file, the partner, the document. The caller writes the dates
// and the amounts and closes it.
void glowa(Kontekst &k, const Elementy &e, const Przebieg &r, std::int64_t nr, const WartoscXml &dowod,
           bool rejestrSprzedazy = false)
{
    PisarzXml &x = *k.x;
    x.start(l1(e.wiersz));
    if (!k.trzeci())
        x.atrybut(QStringLiteral("typ"), QStringLiteral("G"));
    x.element(l1(e.lp), WartoscXml::Numer(nr));
    x.element(l1(e.numer), numerKontrahenta(r[HNip]));
    const QString nazwa = common::NullToEmpty(r[HNazwa]);
    x.element(l1(e.nazwa), PustyToken(nazwa) ? WartoscXml(QStringLiteral("brak")) : WartoscXml::Jpk(nazwa));
    x.element(l1(e.adres), adres(k, r, rejestrSprzedazy));
    x.element(l1(e.dowod), dowod);
}

// The amounts of a row, each rounded to the grosz where it is given: in the (3) layout the given
// elements alone, in the (2) layout every element from K_<od> to K_<doK>, the others "0.00".
void kwoty(Kontekst &k, int od, int doK, std::initializer_list<std::pair<int, Currency *>> dane)
{
    PisarzXml &x = *k.x;
    if (k.trzeci()) {
        for (const auto &[n, kwota] : dane)
            x.element(QStringLiteral("K_%1").arg(n), TekstKwoty(*kwota));
        return;
    }
    for (int n = od; n <= doK; ++n) {
        Currency *kwota = nullptr;
        for (const auto &[m, c] : dane)
            if (m == n)
                kwota = c;
        x.element(QStringLiteral("K_%1").arg(n), kwota ? TekstKwoty(*kwota) : WartoscXml(QStringLiteral("0.00")));
    }
}

// ---- Sales register rows
enum S { SKwoty = HKolumn, SNettoRazem = SKwoty + LiczbaKolumnKwotSprzedazy, SOoSprz };

void wierszeRejestru(Kontekst &k)
{
    QStringList kol = kolumnyGlowy("data_zdarzenia");
    kol << KolumnyKwotSprzedazy() << Nawiasy({"netto_razem", "OoSprz"});
    // The (3) layout leaves out the rows of fiscal-till reports.
    const QString fisk = k.trzeci() ? QStringLiteral(" AND raport_fisk=0") : QString();
    Przebieg r(k.db, kol,
               QStringLiteral("%1 WHERE rok=? AND miesiac=?%2 ORDER BY %3").arg(k.tabela("ewidsprz_vat"), fisk, k.porzadek()),
               {k.p.rokPodatkowy, k.p.miesiac});
    for (; !r.koniec(); r.dalej()) {
        PisarzXml &x = *k.x;
        const Variant lp = r[HLp];
        const WartoscXml dowod = DowodWiersza(RejestrSprzedazy, lp, r[HDowod]);
        const WartoscXml dzien = DataWiersza(RejestrSprzedazy, lp, DataKolumny(r[HData]), QStringLiteral("wystawienia"), k.zakres());
        KwotySprzedazy kw = CzytajKwotySprzedazy(r, SKwoty);
        // A sale on which the buyer owes the tax.
        Currency k31 = Flaga(r[SOoSprz]) == 1 ? Kwota(r[SNettoRazem]) : Currency();
        glowa(k, Sprzedaz, r, ++k.sumy.wierszySprzedazy, dowod, true);
        x.element(QStringLiteral("DataWystawienia"), dzien);
        if (k.trzeci()) {
            ZapiszKwotySprzedazy(x, kw);
            x.element(QStringLiteral("K_31"), TekstKwoty(k31));
        } else {
            Currency k13 = kw.k13.value_or(Currency());
            kwoty(k, 10, 39,
                  {{10, &kw.k10}, {11, &kw.k11}, {12, &kw.k12}, {13, &k13}, {15, &kw.k15}, {16, &kw.k16}, {17, &kw.k17},
                   {18, &kw.k18}, {19, &kw.k19}, {20, &kw.k20}, {21, &kw.k21}, {22, &kw.k22}, {31, &k31}});
        }
        x.koniec();
        // Each row's tax once: what its tax elements show.
        k.sumy.nalezny += kw.k16 + kw.k18 + kw.k20;
    }
}

// ---- Sales rows from the purchase register
enum P { PRodzaj = HKolumn, PNetto, PVat };

// The output tax of the one sales row a purchase gives, by the block its kind sends it to: an
// intra-Community acquisition 23 % of its net in the (3) layout and its own VAT in the (2), an
// import of services its own VAT, a purchase on which the buyer owes the tax its own VAT or 23 %
// of its net. The purchase rows deduct the same tax for a purchase on which the buyer owes it.
Currency podatekNalezny(const Kontekst &k, int rodzaj, Currency netto, Currency vat)
{
    if (rodzaj == 1 || (k.trzeci() && rodzaj == 5))
        return k.trzeci() ? netto23(netto) : vat;
    if (rodzaj == 3 || rodzaj == 7)
        return vat;
    return podatekOdwrotny(netto, vat);
}

struct Blok {
    QString warunek;
    int kNetto, kPodatek;
};

void wierszeZZakupow(Kontekst &k)
{
    const bool t = k.trzeci();
    // A purchase goes into one block only: the reverse charge takes the kinds without a block.
    const Blok bloki[] = {
        {t ? QStringLiteral("(RODZAJ_WNT=1 OR RODZAJ_WNT=5)") : QStringLiteral("RODZAJ_WNT=1"), 23, 24},
        {t ? WarunekOdwrotnego({1, 3, 5, 7}) : WarunekOdwrotnego({1, 3, 7}), 34, 35},
        {QStringLiteral("RODZAJ_WNT=3"), 27, 28},
        {QStringLiteral("RODZAJ_WNT=7"), 29, 30},
    };
    for (const Blok &b : bloki) {
        Przebieg r(k.db, kolumnyGlowy("data_zdarzenia") << Nawiasy({"RODZAJ_WNT", "netto_razem", "vat_razem"}),
                   QStringLiteral("%1 WHERE rok=? AND miesiac=? AND %2 ORDER BY %3")
                       .arg(k.tabela("ewidzak_vat"), b.warunek, k.porzadek()),
                   {k.p.rokPodatkowy, k.p.miesiac});
        for (; !r.koniec(); r.dalej()) {
            const Variant lp = r[HLp];
            const WartoscXml dowod = DowodWiersza(RejestrZakupow, lp, r[HDowod]);
            const WartoscXml dzien =
                DataWiersza(RejestrZakupow, lp, DataKolumny(r[HData]), QStringLiteral("odliczenia VAT"), k.zakres());
            const int rodzaj = Flaga(r[PRodzaj]);
            Currency netto = Kwota(r[PNetto]);
            Currency podatek = podatekNalezny(k, rodzaj, netto, Kwota(r[PVat]));
            // An acquisition of means of transport (art. 103) shows its tax again in K_38: it is
            // paid apart, so the file's total leaves it out.
            const bool art103 = t && b.kNetto == 23 && rodzaj == 5;
            Currency k38 = podatek;
            glowa(k, Sprzedaz, r, ++k.sumy.wierszySprzedazy, dowod);
            k.x->element(QStringLiteral("DataWystawienia"), dzien);
            if (art103)
                kwoty(k, 10, 39, {{b.kNetto, &netto}, {b.kPodatek, &podatek}, {38, &k38}});
            else
                kwoty(k, 10, 39, {{b.kNetto, &netto}, {b.kPodatek, &podatek}});
            k.x->koniec();
            k.sumy.nalezny += podatek;
            if (art103)
                k.sumy.nalezny -= k38;
        }
    }
}

// ---- Purchase rows
// After the head: the date of the entry (DataWplywu), the kind, the marks, the totals, the
// deducted VAT, then the nets and the taxes of the rate columns (the other rates' rows 4, 2 and
// 1, then 5, 8 and 23 %).
enum Z { ZDataWplywu = HKolumn, ZRodzaj, ZOo, ZOpis, ZNettoRazem, ZVatRazem, ZOdliczony, ZNetto, ZVat = ZNetto + 6 };

bool odwrotny(const Przebieg &r) { return Kwota(r[ZRodzaj]) == Currency::fromUnits(4) || Flaga(r[ZOo]) == 1; }

Currency polowa(Currency c) { return Currency::fromDouble(c.toDouble() / 2); }

void wierszZakupu(Kontekst &k, const Przebieg &r, std::int64_t nr, bool zOdwrotnym)
{
    const Variant lp = r[HLp];
    const WartoscXml dowod = DowodWiersza(RejestrZakupow, lp, r[HDowod]);
    const WartoscXml zakup = DataWiersza(RejestrZakupow, lp, DataKolumny(r[HData]),
                                         k.trzeci() ? QStringLiteral("wystawienia dokumentu zakupu") : QStringLiteral("odliczenia VAT"),
                                         k.zakres());
    std::optional<WartoscXml> wplyw;
    if (const std::optional<vb::Date> d = DataKolumny(r[ZDataWplywu]))
        wplyw = DataWiersza(RejestrZakupow, lp, d, QStringLiteral("odliczenia VAT"), k.zakres());

    const int rodzaj = Flaga(r[ZRodzaj]);
    Currency netto, podatek, netto6, vat6, netto3, vat3;
    for (int i = 0; i < 6; ++i) {
        netto6 += Kwota(r[ZNetto + i]);
        vat6 += Kwota(r[ZVat + i]);
        if (i >= 3) {
            netto3 += Kwota(r[ZNetto + i]);
            vat3 += Kwota(r[ZVat + i]);
        }
    }
    bool trwale = false;
    if (zOdwrotnym) {
        // The input tax equals the output tax the same purchase shows among the sales rows.
        netto = Kwota(r[ZNettoRazem]);
        podatek = podatekNalezny(k, rodzaj, netto, Kwota(r[ZVatRazem]));
    } else if (k.trzeci()) {
        trwale = Flaga(r[ZOpis]) == 2;
        if (rodzaj >= 9 && rodzaj <= 11) {
            netto = netto6;
            podatek = Kwota(r[ZOdliczony]);
        } else if (rodzaj == 1 || rodzaj == 5) {
            netto = Kwota(r[ZNettoRazem]);
            podatek = netto23(netto);
        } else {
            netto = netto6;
            podatek = vat6;
        }
    } else {
        netto = netto3;
        podatek = rodzaj == 9 ? polowa(vat3) : vat3;
    }
    glowa(k, Zakup, r, nr, dowod);
    k.x->element(QStringLiteral("DataZakupu"), zakup);
    if (wplyw)
        k.x->element(QStringLiteral("DataWplywu"), *wplyw);
    kwoty(k, 43, 50, {{trwale ? 43 : 45, &netto}, {trwale ? 44 : 46, &podatek}});
    k.x->koniec();
    ++k.sumy.wierszyZakupow;
    k.sumy.naliczony += podatek;
}

void wierszeZakupow(Kontekst &k)
{
    const QStringList kol = kolumnyGlowy(k.trzeci() ? "data_transakcji" : "data_zdarzenia")
                            << Nawiasy({"data_zdarzenia", "RODZAJ_WNT", "Oo", "opis_zakupu", "netto_razem", "vat_razem",
                                        "VAT_ODLICZONY", "Netto4", "Netto2", "Netto1", "Netto_5", "Netto_8", "Netto_23", "Vat4",
                                        "Vat2", "Vat1", "Vat_5", "Vat_8", "Vat_23"});
    const QString miesiaca = QStringLiteral("%1 WHERE rok=? AND miesiac=?").arg(k.tabela("ewidzak_vat"));
    // A row keeps its place in the month's rows as its number; the purchases on which the buyer
    // owes the tax follow with the numbers after the last place.
    std::int64_t n = 0;
    {
        Przebieg r(k.db, kol, QStringLiteral("%1 ORDER BY %2").arg(miesiaca, k.porzadek()), {k.p.rokPodatkowy, k.p.miesiac});
        for (; !r.koniec(); r.dalej()) {
            ++n;
            if (!odwrotny(r))
                wierszZakupu(k, r, n, false);
        }
    }
    Przebieg r(k.db, kol, QStringLiteral("%1 AND (RODZAJ_WNT=4 OR Oo=1) ORDER BY %2").arg(miesiaca, k.porzadek()),
               {k.p.rokPodatkowy, k.p.miesiac});
    for (; !r.koniec(); r.dalej())
        if (odwrotny(r))
            wierszZakupu(k, r, ++n, true);
}

} // namespace

SumyVat ZapiszWierszeVat(PlikXml &x, dao::Database db, const ParametryVat &p)
{
    Kontekst k{nullptr, db, p, {}};
    {
        PotokXml wiersze(x);
        k.x = &wiersze;
        wierszeRejestru(k);
        wierszeZZakupow(k);
        wiersze.zakoncz();
    }
    // The schema takes a control only over one row at least.
    if (k.sumy.wierszySprzedazy > 0)
        ZapiszKontrole(x, "SprzedazCtrl", "LiczbaWierszySprzedazy", k.sumy.wierszySprzedazy, "PodatekNalezny", k.sumy.nalezny);
    {
        PotokXml wiersze(x);
        k.x = &wiersze;
        wierszeZakupow(k);
        wiersze.zakoncz();
    }
    if (k.sumy.wierszyZakupow > 0)
        ZapiszKontrole(x, "ZakupCtrl", "LiczbaWierszyZakupow", k.sumy.wierszyZakupow, "PodatekNaliczony", k.sumy.naliczony);
    return k.sumy;
}

} // namespace lidrano::jpk
