#include "lidrano/jpk/ewidencja.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/print/amounts.h"
#include "common/yeartables.h"
#include "lidrano/jpk/obliczenie.h"
#include "lidrano/jpk/rejestry.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace lidrano::jpk {

namespace {

using vb::Currency;
using vb::Variant;

const char *const Unia[] = {"AT", "BE", "CY", "CZ", "DK", "EE", "FI", "FR", "EL", "ES", "NL", "IE", "LT", "LU",
                            "LV", "MT", "DE", "PT", "SK", "SI", "SE", "HU", "GB", "IT", "BG", "HR", "GR", "RO"};

// A flag column: Null is -1, equal to no value the rules test.
int flaga(const Variant &v) { return v.isNull() || v.isEmpty() ? -1 : vb::CInt(v); }
Currency kwota(const Variant &v) { return common::NullToZero(v); }
std::optional<vb::Date> data(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return vb::CDate(v).dateOnly();
}
// The amount as the file writes it (rounded to the grosz, which the caller's amount becomes).
QString tekstKwoty(Currency &c) { return common::print::FormatKwotaJPK(c); }

// One read-only pass over a query, its columns by position (bracketed: IMP is also an operator).
class Przebieg {
public:
    Przebieg(dao::Database &db, const QStringList &kolumny, const QString &reszta, const dao::Params &params)
        : rs_(db.OpenRecordset(QStringLiteral("SELECT [%1] FROM %2").arg(kolumny.join(QStringLiteral("], [")), reszta),
                               dao::dbOpenSnapshot, dao::dbForwardOnly, params))
    {
    }
    ~Przebieg() { rs_.Close(); }
    bool koniec() const { return rs_.EOF(); }
    void dalej() { rs_.MoveNext(); }
    Variant operator[](int i) const { return rs_[i].Value(); }

private:
    dao::Recordset rs_;
};

struct Kontekst {
    PlikXml &x;
    dao::Database db;
    const ParametryEwidencji &p;
    SumyEwidencji sumy;
};

[[noreturn]] void bladWiersza(const QString &rejestr, const Variant &lp, const QString &co)
{
    throw BladJpk(QStringLiteral("%1, wpis nr %2: %3. Popraw wpis w ewidencji i zapisz plik ponownie.")
                      .arg(rejestr, common::NullToEmpty(lp), co));
}

QString dowod(const QString &rejestr, const Variant &lp, const Variant &nr)
{
    const QString t = TekstJpk(common::NullToEmpty(nr));
    if (t.isEmpty())
        bladWiersza(rejestr, lp, QStringLiteral("brak numeru dowodu"));
    return t;
}

// A date of a row within what the schema takes (from 2006; up to 2030 in the first layout).
QString dataWiersza(const Kontekst &k, const QString &rejestr, const Variant &lp, const std::optional<vb::Date> &d,
                    const QString &jaka)
{
    if (!d)
        bladWiersza(rejestr, lp, QStringLiteral("brak daty ") + jaka);
    const QDate q = d->toQDate();
    if (q < QDate(2006, 1, 1) || (k.p.wariant == Wariant::Pierwszy && q > QDate(2030, 1, 1)))
        bladWiersza(rejestr, lp, QStringLiteral("data %1 %2 jest spoza zakresu, który przyjmuje plik")
                                     .arg(jaka, common::FormatDate(*d)));
    return DataJPK(*d);
}

void kontrahent(PlikXml &x, const KontrahentJpk &kt, const char *numer, const char *nazwa)
{
    if (!kt.kraj.isEmpty())
        x.element(QStringLiteral("KodKrajuNadaniaTIN"), kt.kraj);
    x.element(QString::fromLatin1(numer), kt.numer);
    x.element(QString::fromLatin1(nazwa), kt.nazwa);
}

// ---- Sales register rows
enum S {
    SLp, SNip, SNazwa, SDowod, SData, STyp, SDostawaWw, SArt100, SDostawaPoza, SOoSprz, SZw, SExp, SKraj, SN1, SV1, SN2,
    SV2, SN4, SV4, SSt4, SN23, SV23, SN8, SV8, SN5, SV5, SGtu,
};
const char *const KolumnySprzedazy[] = {
    "lp", "kontrahent_nip", "kontrahent_nazwa", "Nr_dowodu", "data_zdarzenia", "Typ", "dostawa_ww", "Art100", "DostawaPoza",
    "OoSprz", "sprz_zw", "netto0_exp", "netto0_kraj", "Netto1", "Vat1", "Netto2", "Vat2", "Netto4", "Vat4", "stawka4",
    "Netto_23", "Vat_23", "Netto_8", "Vat_8", "Netto_5", "Vat_5",
};

struct Znacznik {
    const char *kolumna, *element;
};
// The procedure marks in the schema's order of each layout.
const Znacznik Znaczniki1[] = {{"SW", "SW"},       {"EE", "EE"},       {"TP", "TP"},
                               {"TTWNT", "TT_WNT"}, {"TTD", "TT_D"},    {"MRT", "MR_T"},
                               {"MRUZ", "MR_UZ"},   {"I42", "I_42"},    {"I63", "I_63"},
                               {"BSPV", "B_SPV"},   {"BSPVDOSTAWA", "B_SPV_DOSTAWA"}, {"BMPVPROWIZJA", "B_MPV_PROWIZJA"},
                               {"MPP", "MPP"}};
const Znacznik Znaczniki2[] = {{"WSTOEE", "WSTO_EE"}, {"IED", "IED"},     {"TP", "TP"},
                               {"TTWNT", "TT_WNT"},   {"TTD", "TT_D"},    {"MRT", "MR_T"},
                               {"MRUZ", "MR_UZ"},     {"I42", "I_42"},    {"I63", "I_63"},
                               {"BSPV", "B_SPV"},     {"BSPVDOSTAWA", "B_SPV_DOSTAWA"}, {"BMPVPROWIZJA", "B_MPV_PROWIZJA"}};

std::vector<Znacznik> znaczniki(Wariant w)
{
    if (w == Wariant::Pierwszy)
        return {std::begin(Znaczniki1), std::end(Znaczniki1)};
    return {std::begin(Znaczniki2), std::end(Znaczniki2)};
}

const QString Sprzedaz = QStringLiteral("Ewidencja sprzedaży");
const QString Zakupy = QStringLiteral("Ewidencja zakupów");

void wierszeSprzedazy(Kontekst &k)
{
    const std::vector<Znacznik> marks = znaczniki(k.p.wariant);
    QStringList kol;
    for (const char *c : KolumnySprzedazy)
        kol << QString::fromLatin1(c);
    for (int i = 0; i < 13; ++i)
        kol << QStringLiteral("GTU%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    for (const Znacznik &m : marks)
        kol << QString::fromLatin1(m.kolumna);
    const int pierwszyZnacznik = SGtu + 13;
    Przebieg r(k.db, kol,
               QStringLiteral("%1 WHERE rok=? AND miesiac=? AND raport_fisk=0 ORDER BY id")
                   .arg(common::YearTableName(QStringLiteral("ewidsprz_vat"), k.p.rokPodatkowy)),
               {k.p.rokPodatkowy, k.p.miesiac});
    static const char *const Typy[] = {"", "RO", "FP", "WEW"};
    for (; !r.koniec(); r.dalej()) {
        PlikXml &x = k.x;
        const Variant lp = r[SLp];
        const QString nr = dowod(Sprzedaz, lp, r[SDowod]);
        const QString dzien = dataWiersza(k, Sprzedaz, lp, data(r[SData]), QStringLiteral("obowiązku VAT"));
        x.start(QStringLiteral("SprzedazWiersz"));
        x.element(QStringLiteral("LpSprzedazy"), QString::number(++k.sumy.wierszySprzedazy));
        kontrahent(x, KontrahentWiersza(r[SNip], r[SNazwa]), "NrKontrahenta", "NazwaKontrahenta");
        x.element(QStringLiteral("DowodSprzedazy"), nr);
        x.element(QStringLiteral("DataWystawienia"), dzien);
        const int typ = flaga(r[STyp]);
        if (typ >= 1 && typ <= 3)
            x.element(QStringLiteral("TypDokumentu"), QString::fromLatin1(Typy[typ]));
        for (int i = 0; i < 13; ++i)
            if (flaga(r[SGtu + i]) == 1)
                x.element(QStringLiteral("GTU_%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("1"));
        for (std::size_t i = 0; i < marks.size(); ++i)
            if (flaga(r[pierwszyZnacznik + int(i)]) == 1)
                x.element(QString::fromLatin1(marks[i].element), QStringLiteral("1"));

        const int ww = flaga(r[SDostawaWw]), art100 = flaga(r[SArt100]), poza = flaga(r[SDostawaPoza]);
        const Currency exp = kwota(r[SExp]), kraj = kwota(r[SKraj]);
        Currency k10 = kwota(r[SZw]);
        Currency k11 = poza == 1 && ww == 0 && (art100 == 0 || art100 == 1) ? exp : Currency();
        Currency k12 = poza == 1 && ww == 0 && art100 == 1 ? exp : Currency();
        Currency k21 = ww == 1 && art100 == 0 ? exp : Currency();
        Currency k22 = ww == 0 && poza == 0 && art100 == 0 ? exp : Currency();
        std::optional<Currency> k13;
        if (ww == 0 && kraj != Currency())
            k13 = flaga(r[SOoSprz]) == 0 ? kraj : Currency();
        else if (kraj != Currency())
            k13 = kraj;
        // The free rate goes to the fields of its rate.
        Currency k15 = kwota(r[SN5]), k16 = kwota(r[SV5]);
        Currency k17 = kwota(r[SN2]) + kwota(r[SN8]), k18 = kwota(r[SV2]) + kwota(r[SV8]);
        Currency k19 = kwota(r[SN1]) + kwota(r[SN23]), k20 = kwota(r[SV1]) + kwota(r[SV23]);
        const int klasa = KlasaStawki(common::NullToEmpty(r[SSt4]));
        (klasa == 8 ? k17 : klasa == 23 ? k19 : k15) += kwota(r[SN4]);
        (klasa == 8 ? k18 : klasa == 23 ? k20 : k16) += kwota(r[SV4]);

        x.element(QStringLiteral("K_10"), tekstKwoty(k10));
        x.element(QStringLiteral("K_11"), tekstKwoty(k11));
        x.element(QStringLiteral("K_12"), tekstKwoty(k12));
        if (k13)
            x.element(QStringLiteral("K_13"), tekstKwoty(*k13));
        x.element(QStringLiteral("K_15"), tekstKwoty(k15));
        x.element(QStringLiteral("K_16"), tekstKwoty(k16));
        x.element(QStringLiteral("K_17"), tekstKwoty(k17));
        x.element(QStringLiteral("K_18"), tekstKwoty(k18));
        x.element(QStringLiteral("K_19"), tekstKwoty(k19));
        x.element(QStringLiteral("K_20"), tekstKwoty(k20));
        x.element(QStringLiteral("K_21"), tekstKwoty(k21));
        x.element(QStringLiteral("K_22"), tekstKwoty(k22));
        x.koniec();
        // Invoices to receipts are in the fiscal reports' tax already.
        if (typ != 2)
            k.sumy.nalezny += k16 + k18 + k20;
    }
}

// ---- Sales rows from the purchase register
enum G { GLp, GNip, GNazwa, GDowod, GData, GRodzaj, GNetto, GVat };

struct Grupa {
    QString warunek;
    const char *netto, *podatek;
    bool odwrotne = false;   // the buyer owes the tax: the row's VAT, or its net at the basic rate
};

void wierszeZZakupow(Kontekst &k)
{
    const QStringList kol = {QStringLiteral("lp"),        QStringLiteral("kontrahent_nip"), QStringLiteral("kontrahent_nazwa"),
                             QStringLiteral("Nr_dowodu"), QStringLiteral("data_zdarzenia"), QStringLiteral("RODZAJ_WNT"),
                             QStringLiteral("netto_razem"), QStringLiteral("vat_razem")};
    const Grupa grupy[] = {
        {QStringLiteral("(RODZAJ_WNT=1 OR RODZAJ_WNT=5)"), "K_23", "K_24"},
        {QStringLiteral("RODZAJ_WNT=6"), "K_25", "K_26"},
        {WarunekOdwrotnego(), "K_31", "K_32", true},
        {QStringLiteral("RODZAJ_WNT=3"), "K_27", "K_28"},
        {QStringLiteral("RODZAJ_WNT=7"), "K_29", "K_30"},
    };
    const QString t = common::YearTableName(QStringLiteral("ewidzak_vat"), k.p.rokPodatkowy);
    for (const Grupa &g : grupy) {
        Przebieg r(k.db, kol, QStringLiteral("%1 WHERE rok=? AND miesiac=? AND %2 ORDER BY id").arg(t, g.warunek),
                   {k.p.rokPodatkowy, k.p.miesiac});
        for (; !r.koniec(); r.dalej()) {
            PlikXml &x = k.x;
            const Variant lp = r[GLp];
            const QString nr = dowod(Zakupy, lp, r[GDowod]);
            const QString dzien = dataWiersza(k, Zakupy, lp, data(r[GData]), QStringLiteral("odliczenia VAT"));
            const int rodzaj = flaga(r[GRodzaj]);
            Currency netto = kwota(r[GNetto]);
            Currency podatek;
            if (rodzaj == 1 || rodzaj == 5)
                podatek = PodatekWgStawki(netto, k.p.stawka);
            else if (g.odwrotne)
                podatek = PodatekOdwrotny(netto, kwota(r[GVat]), k.p.stawka);
            else
                podatek = kwota(r[GVat]);
            x.start(QStringLiteral("SprzedazWiersz"));
            x.element(QStringLiteral("LpSprzedazy"), QString::number(++k.sumy.wierszySprzedazy));
            kontrahent(x, KontrahentWiersza(r[GNip], r[GNazwa]), "NrKontrahenta", "NazwaKontrahenta");
            x.element(QStringLiteral("DowodSprzedazy"), nr);
            x.element(QStringLiteral("DataWystawienia"), dzien);
            x.element(QString::fromLatin1(g.netto), tekstKwoty(netto));
            x.element(QString::fromLatin1(g.podatek), tekstKwoty(podatek));
            // An acquisition under art. 103 (means of transport) is paid apart from the declaration.
            if (rodzaj == 5)
                x.element(QStringLiteral("K_35"), tekstKwoty(podatek));
            else
                k.sumy.nalezny += podatek;
            x.koniec();
        }
    }
}

// ---- Purchase rows
enum Z {
    ZLp, ZNip, ZNazwa, ZDowod, ZDataZakupu, ZDataWplywu, ZTyp, ZImp, ZOpis, ZRodzaj, ZOo, ZNettoRazem, ZVatRazem,
    ZOdliczony, ZNetto0, ZNetto, // seven net columns, then seven tax columns
};
const char *const KolumnyZakupow[] = {"lp", "kontrahent_nip", "kontrahent_nazwa", "Nr_dowodu", "data_transakcji",
                                      "data_zdarzenia", "Typ", "IMP", "opis_zakupu", "RODZAJ_WNT", "Oo", "netto_razem",
                                      "vat_razem", "VAT_ODLICZONY", "Netto0"};
const char *const NettoStawek[] = {"Netto_23", "Netto_8", "Netto_5", "Netto1", "Netto2", "Netto3", "Netto4"};
const char *const VatStawek[] = {"Vat_23", "Vat_8", "Vat_5", "Vat1", "Vat2", "Vat3", "Vat4"};

void wierszeZakupow(Kontekst &k)
{
    QStringList kol;
    for (const char *c : KolumnyZakupow)
        kol << QString::fromLatin1(c);
    for (const char *c : NettoStawek)
        kol << QString::fromLatin1(c);
    for (const char *c : VatStawek)
        kol << QString::fromLatin1(c);
    const bool mpp = k.p.wariant == Wariant::Pierwszy;
    const int kolMpp = int(kol.size());
    if (mpp)
        kol << QStringLiteral("MPP");
    Przebieg r(k.db, kol,
               QStringLiteral("%1 WHERE rok=? AND miesiac=? ORDER BY id")
                   .arg(common::YearTableName(QStringLiteral("ewidzak_vat"), k.p.rokPodatkowy)),
               {k.p.rokPodatkowy, k.p.miesiac});
    static const char *const Dokumenty[] = {"", "MK", "VAT_RR", "WEW"};
    for (; !r.koniec(); r.dalej()) {
        PlikXml &x = k.x;
        const Variant lp = r[ZLp];
        const QString nr = dowod(Zakupy, lp, r[ZDowod]);
        const QString zakup = dataWiersza(k, Zakupy, lp, data(r[ZDataZakupu]), QStringLiteral("wystawienia dokumentu zakupu"));
        const std::optional<vb::Date> wplyw = data(r[ZDataWplywu]);
        const int rodzaj = flaga(r[ZRodzaj]);
        const bool trwale = flaga(r[ZOpis]) == 2;
        Currency netto, podatek;
        if (rodzaj == 4 || flaga(r[ZOo]) == 1) {
            netto = kwota(r[ZNettoRazem]);
            podatek = PodatekOdwrotny(netto, kwota(r[ZVatRazem]), k.p.stawka);
        } else if (rodzaj == 1 || rodzaj == 5) {
            netto = kwota(r[ZNettoRazem]);
            podatek = PodatekWgStawki(netto, k.p.stawka);
        } else {
            for (int i = 0; i < 7; ++i) {
                netto += kwota(r[ZNetto + i]);
                podatek += kwota(r[ZNetto + 7 + i]);
            }
            if (rodzaj >= 9 && rodzaj <= 11)
                podatek = kwota(r[ZOdliczony]);
            else if (!trwale)
                netto += kwota(r[ZNetto0]);
        }
        x.start(QStringLiteral("ZakupWiersz"));
        x.element(QStringLiteral("LpZakupu"), QString::number(++k.sumy.wierszyZakupow));
        kontrahent(x, KontrahentWiersza(r[ZNip], r[ZNazwa]), "NrDostawcy", "NazwaDostawcy");
        x.element(QStringLiteral("DowodZakupu"), nr);
        x.element(QStringLiteral("DataZakupu"), zakup);
        if (wplyw)
            x.element(QStringLiteral("DataWplywu"), dataWiersza(k, Zakupy, lp, wplyw, QStringLiteral("odliczenia VAT")));
        const int typ = flaga(r[ZTyp]);
        if (typ >= 1 && typ <= 3)
            x.element(QStringLiteral("DokumentZakupu"), QString::fromLatin1(Dokumenty[typ]));
        if (mpp && flaga(r[kolMpp]) == 1)
            x.element(QStringLiteral("MPP"), QStringLiteral("1"));
        if (flaga(r[ZImp]) == 1)
            x.element(QStringLiteral("IMP"), QStringLiteral("1"));
        x.element(trwale ? QStringLiteral("K_40") : QStringLiteral("K_42"), tekstKwoty(netto));
        x.element(trwale ? QStringLiteral("K_41") : QStringLiteral("K_43"), tekstKwoty(podatek));
        x.koniec();
        k.sumy.naliczony += podatek;
    }
}

void kontrola(PlikXml &x, const char *nazwa, const char *liczba, std::int64_t wiersze, const char *podatek, Currency suma)
{
    x.start(QString::fromLatin1(nazwa));
    x.element(QString::fromLatin1(liczba), QString::number(wiersze));
    x.element(QString::fromLatin1(podatek), tekstKwoty(suma));
    x.koniec();
}

} // namespace

QString czyTIN(const QString &nip)
{
    const QString p = nip.left(2).toUpper();
    for (const char *kod : Unia)
        if (p == QLatin1String(kod))
            return p;
    return {};
}

KontrahentJpk KontrahentWiersza(const Variant &nip, const Variant &nazwa)
{
    KontrahentJpk k;
    const QString t = TekstXml(common::RemoveDashes(common::NullToEmpty(nip))).trimmed();
    k.kraj = czyTIN(t);
    k.numer = k.kraj.isEmpty() ? t : t.mid(2).trimmed();
    // The schema's list names Greece EL, as its VAT numbers do.
    if (k.kraj == QStringLiteral("GR"))
        k.kraj = QStringLiteral("EL");
    if (k.numer.isEmpty())
        k.numer = QStringLiteral("brak");
    k.nazwa = TekstJpk(common::NullToEmpty(nazwa));
    if (k.nazwa.isEmpty())
        k.nazwa = QStringLiteral("brak");
    return k;
}

SumyEwidencji ZapiszEwidencje(PlikXml &x, dao::Database db, const ParametryEwidencji &p)
{
    Kontekst k{x, db, p, {}};
    x.start(QStringLiteral("Ewidencja"));
    wierszeSprzedazy(k);
    wierszeZZakupow(k);
    kontrola(x, "SprzedazCtrl", "LiczbaWierszySprzedazy", k.sumy.wierszySprzedazy, "PodatekNalezny", k.sumy.nalezny);
    wierszeZakupow(k);
    kontrola(x, "ZakupCtrl", "LiczbaWierszyZakupow", k.sumy.wierszyZakupow, "PodatekNaliczony", k.sumy.naliczony);
    x.koniec();
    return k.sumy;
}

} // namespace lidrano::jpk
