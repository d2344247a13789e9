// The figures of the monthly VAT and excise summaries. Every summary is a list of line specs
// (label, the register columns the line sums, from which year it exists, whether it shows
// without rows) run over the month's rows of one register; the sums are amounts, never read
// back from printed text.
#include "lidrano/printouts/zestawieniavat.h"
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/programstate.h"
#include "common/session.h"
#include "common/settings.h"
#include "common/yeartables.h"
#include "lidrano/books/tablenames.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/books/yeartablewriter.h"
#include "lidrano/printouts/wydruki.h"
#include "platform/registry/registry.h"
#include "platform/vb/error.h"
#include <algorithm>
#include <functional>

namespace lidrano::printouts {

namespace {

// ---- Reading

template <class Row>
std::vector<Zapis<Row>> wczytaj(const QString &base, int rok, int miesiac)
{
    std::vector<Zapis<Row>> rows;
    const QString table = common::YearTableName(base, rok);
    if (!common::CompanyDb.TableDefs().Contains(table))
        return rows;
    dao::Recordset rs = OpenSnapshot(QStringLiteral("SELECT * FROM [%1] WHERE ROK=? AND MIESIAC=?").arg(table), {rok, miesiac});
    for (; !rs.EOF(); rs.MoveNext()) {
        Zapis<Row> z;
        ReadColumns(rs, z.row, &z.read);
        rows.push_back(std::move(z));
    }
    rs.Close();
    return rows;
}

// ---- Sums over the rows

template <class Row>
using PoleKwoty = vb::Currency Row::*;
template <class Row>
using Pola = std::vector<PoleKwoty<Row>>;
template <class Row>
using Wybrane = std::vector<const Zapis<Row> *>;

// Where a member's column stands in its row type's table (its bit in Zapis::read).
template <class Row>
int kolumna(PoleKwoty<Row> pole)
{
    // Member pointers have no order: a short list looked through.
    static std::vector<std::pair<PoleKwoty<Row>, int>> cache;
    for (const auto &[p, i] : cache)
        if (p == pole)
            return i;
    cache.emplace_back(pole, ColumnOf(Row::Columns(), pole));
    return cache.back().second;
}

// The sum of the columns over the rows; empty when none of the rows holds a value in any of
// them. A column without a value adds nothing, but never drops the row's other columns (a
// row with one empty column would otherwise vanish from a sum of several).
template <class Row>
std::optional<vb::Currency> suma(const Wybrane<Row> &rows, const Pola<Row> &pola)
{
    if (pola.empty())
        return std::nullopt;
    std::optional<vb::Currency> s;
    for (const Zapis<Row> *z : rows)
        for (PoleKwoty<Row> p : pola)
            if (const int i = kolumna(p); i >= 0 && z->read.has(i))
                s = s.value_or(vb::Currency()) + z->row.*p;
    return s;
}

template <class Row>
Wybrane<Row> wybierz(const std::vector<Zapis<Row>> &rows, const std::function<bool(const Row &)> &warunek)
{
    Wybrane<Row> out;
    for (const Zapis<Row> &z : rows)
        if (warunek(z.row))
            out.push_back(&z);
    return out;
}

// ---- Line specs

// The group of a row's free rate: rows of rate 0 or without a rate form one group of their own
// (their amounts are tax too and are never dropped).
struct Klucz {
    bool zerowa = true;
    double wartosc = 0;
    QString etykieta;
};

enum class Pokaz {
    GdyJest,          // shown when a row holds a value in its net column; else its line stays empty
    Zawsze,           // shown also without rows, as 0
};

template <class Row>
struct Spec {
    QString etykieta;                     // a fixed label
    int stawka = 0;                       // 1..3: the label of that rate column instead
    Pola<Row> netto, vat, brutto;
    int odRoku = 0;                       // the line exists from this working year on
    Pokaz pokaz = Pokaz::GdyJest;
    bool bruttoJakNetto = false;          // the net stands again in the gross cell
    Klucz (*grupa)(const Zapis<Row> &) = nullptr;   // one line per group of this key
    bool zerowaZawsze = false;            // the group of rate 0 shows also when it holds only zeros
};

QString zeroLabel() { return QStringLiteral("0"); }

Klucz kluczWaluty(vb::Currency stawka, bool czytana)
{
    if (!czytana || stawka == vb::Currency())
        return {true, 0, zeroLabel()};
    return {false, stawka.toDouble(), EtykietaStawki(stawka)};
}

template <class Row>
Klucz kluczStawki4(const Zapis<Row> &z)
{
    return kluczWaluty(z.row.stawka4, z.read.has(kolumna<Row>(&Row::stawka4)));
}
template <>
Klucz kluczStawki4<SprzedazRow>(const Zapis<SprzedazRow> &z)
{
    // The sales register keeps the free rate as the text typed; a text that reads as 0 (or
    // none) is the group of rate 0, any other text is its own group, labelled as stored.
    const QString text = z.row.stawka4.trimmed();
    QString number = text;
    number.replace(u',', u'.');
    bool ok = false;
    const double value = number.toDouble(&ok);
    if (text.isEmpty() || (ok && value == 0))
        return {true, 0, zeroLabel()};
    return {false, ok ? value : 0, z.row.stawka4};
}

Klucz kluczStawki4s(const Zapis<ZakupRow> &z)
{
    return kluczWaluty(z.row.stawka4s, z.read.has(kolumna<ZakupRow>(&ZakupRow::stawka4s)));
}

template <class Row>
Klucz kluczAkcyzy(const Zapis<Row> &z)
{
    Klucz k = kluczWaluty(z.row.akcyzaStawka, z.read.has(kolumna<Row>(&Row::akcyzaStawka)));
    k.etykieta = common::print::FormatKwota(k.zerowa ? vb::Currency() : z.row.akcyzaStawka);
    return k;
}

void dodaj(Sekcja &s, const Pozycja &p)
{
    s.netto += p.netto.value_or(vb::Currency());
    s.vat += p.vat.value_or(vb::Currency());
    s.brutto += p.brutto.value_or(vb::Currency());
}

template <class Row>
Pozycja pozycja(const QString &etykieta, const Wybrane<Row> &rows, const Spec<Row> &s, bool zawsze)
{
    const std::optional<vb::Currency> n = suma(rows, s.netto);
    if (!n && !zawsze)
        return {etykieta, {}, {}, {}, false};
    Pozycja p{etykieta, n.value_or(vb::Currency()), {}, {}, true};
    if (!s.vat.empty())
        p.vat = suma(rows, s.vat).value_or(vb::Currency());
    if (s.bruttoJakNetto)
        p.brutto = p.netto;
    else if (!s.brutto.empty())
        p.brutto = suma(rows, s.brutto).value_or(vb::Currency());
    return p;
}

template <class Row>
void grupy(Sekcja &out, const Wybrane<Row> &rows, const Spec<Row> &s)
{
    struct Grupa {
        Klucz klucz;
        Wybrane<Row> rows;
    };
    std::vector<Grupa> all;
    for (const Zapis<Row> *z : rows) {
        const Klucz k = s.grupa(*z);
        auto it = std::find_if(all.begin(), all.end(), [&](const Grupa &g) {
            return g.klucz.zerowa == k.zerowa && (k.zerowa || g.klucz.etykieta == k.etykieta);
        });
        if (it == all.end())
            all.push_back({k, {z}});
        else
            it->rows.push_back(z);
    }
    std::stable_sort(all.begin(), all.end(), [](const Grupa &a, const Grupa &b) {
        if (a.klucz.zerowa != b.klucz.zerowa)
            return a.klucz.zerowa;
        return a.klucz.wartosc < b.klucz.wartosc;
    });
    // Whether a group shows is decided for each group: one whose rows hold its net column.
    for (const Grupa &g : all) {
        Pozycja p = pozycja(g.klucz.etykieta, g.rows, s, false);
        if (!p.pokazana)
            continue;
        const vb::Currency zero;
        if (g.klucz.zerowa && !s.zerowaZawsze && p.netto.value_or(zero) == zero && p.vat.value_or(zero) == zero &&
            p.brutto.value_or(zero) == zero)
            continue;
        dodaj(out, p);
        out.pozycje.push_back(std::move(p));
    }
}

template <class Row>
Sekcja sekcja(const Wybrane<Row> &rows, const std::vector<Spec<Row>> &specs, const OpcjeZestawienia &o)
{
    Sekcja out;
    for (const Spec<Row> &s : specs) {
        if (o.rok < s.odRoku)
            continue;
        if (s.grupa) {
            grupy(out, rows, s);
            continue;
        }
        const QString label = s.stawka ? o.stawki[static_cast<size_t>(s.stawka)] : s.etykieta;
        Pozycja p = pozycja(label, rows, s, s.pokaz == Pokaz::Zawsze);
        if (p.pokazana)
            dodaj(out, p);
        out.pozycje.push_back(std::move(p));
    }
    return out;
}

bool wKorekcie(int korekta, const OpcjeZestawienia &o) { return !o.korekta || korekta == *o.korekta; }

// ---- The summaries' lines

using Z = ZakupRow;
using S = SprzedazRow;

// The trade goods lines of the deductible purposes (trade goods summary, sales by purchase
// structure): 23, 8, 5 % (from `od`), the rate columns, the free rate, 0 % and exempt.
std::vector<Spec<Z>> liniePotraceniu(int od, bool zerowaZawsze)
{
    std::vector<Spec<Z>> l = {
        {.etykieta = QStringLiteral("23"), .netto = {&Z::netto23}, .vat = {&Z::vat23}, .odRoku = od},
        {.etykieta = QStringLiteral("8"), .netto = {&Z::netto8}, .vat = {&Z::vat8}, .odRoku = od},
        {.etykieta = QStringLiteral("5"), .netto = {&Z::netto5}, .vat = {&Z::vat5}, .odRoku = od},
        {.stawka = 1, .netto = {&Z::netto1}, .vat = {&Z::vat1}},
        {.stawka = 2, .netto = {&Z::netto2}, .vat = {&Z::vat2}},
        {.stawka = 3, .netto = {&Z::netto3}, .vat = {&Z::vat3}},
        {.netto = {&Z::netto4}, .vat = {&Z::vat4}, .grupa = kluczStawki4<Z>, .zerowaZawsze = zerowaZawsze},
        {.etykieta = QStringLiteral("0"), .netto = {&Z::netto0}},
        {.etykieta = QStringLiteral("zw"), .netto = {&Z::nettoZw}},
    };
    return l;
}

// Purchases without deduction by the sales rates they were assigned to; the gross amounts
// where the heading says "Brutto".
std::vector<Spec<Z>> linieNieodliczone(bool brutto)
{
    auto kw = [&](PoleKwoty<Z> n, PoleKwoty<Z> b) { return Pola<Z>{brutto ? b : n}; };
    return {
        {.stawka = 1, .netto = kw(&Z::netto1s, &Z::brutto1s)},
        {.stawka = 2, .netto = kw(&Z::netto2s, &Z::brutto2s)},
        {.stawka = 3, .netto = kw(&Z::netto3s, &Z::brutto3s)},
        {.netto = kw(&Z::netto4s, &Z::brutto4s), .grupa = kluczStawki4s},
        {.etykieta = QStringLiteral("0-kraj"), .netto = {&Z::netto0KrajS}},
        {.etykieta = QStringLiteral("0-eksport"), .netto = {&Z::netto0ExpS}},
        {.etykieta = QStringLiteral("zw"), .netto = {&Z::nettoZwS}},
    };
}

Wybrane<Z> zakupy(const MiesiacRejestrow &m, const OpcjeZestawienia &o, std::function<bool(const Z &)> warunek)
{
    return wybierz<Z>(m.zakupy, [&](const Z &r) { return wKorekcie(r.korekta, o) && warunek(r); });
}

} // namespace

QString EtykietaStawki(vb::Currency stawka) { return vb::Variant(stawka).toString(); }

MiesiacRejestrow WczytajMiesiac(int rok, int miesiac)
{
    MiesiacRejestrow m;
    m.rok = rok;
    m.miesiac = miesiac;
    m.zakupy = wczytaj<ZakupRow>(QString::fromLatin1(yeartable::ewidzak_vat), rok, miesiac);
    m.sprzedaz = wczytaj<SprzedazRow>(QString::fromLatin1(yeartable::ewidsprz_vat), rok, miesiac);
    return m;
}

bool NaglowekBrutto(const QString &ubruttowienieZ)
{
    // Read as the settlement of the non-invoice sales reads it: a whole number, anything else 0.
    bool ok = false;
    const int value = ubruttowienieZ.trimmed().toInt(&ok);
    return ok && value != 0;
}

OpcjeZestawienia OpcjeSesji(bool zKorekta)
{
    OpcjeZestawienia o;
    o.rok = common::Session().TaxYear;
    if (zKorekta)
        o.korekta = common::SummaryCorrections ? 1 : 0;
    for (size_t i = 1; i <= 3; ++i)
        o.stawki[i] = lidrano::Books().VatRates[i];
    o.brutto = NaglowekBrutto(vb::GetSetting(common::CurrentProgram().registryApp, QString::fromLatin1(common::LoadSection),
                                             QStringLiteral("UbruttowienieZ")));
    return o;
}

TowaryHandlowe ObliczTowaryHandlowe(const MiesiacRejestrow &m, const OpcjeZestawienia &o)
{
    TowaryHandlowe t;
    auto cel = [&](int przeznaczenie) {
        return zakupy(m, o, [=](const Z &r) { return r.opisZakupu == 0 && r.przeznaczenie == przeznaczenie; });
    };
    t.opodatkowana = sekcja(cel(0), liniePotraceniu(2011, false), o);
    t.mieszana = sekcja(cel(1), liniePotraceniu(2011, false), o);
    t.nieodliczona = sekcja(cel(2), linieNieodliczone(o.brutto), o);
    t.naliczony = t.opodatkowana.vat + t.mieszana.vat;
    return t;
}

SprzedazBR ObliczSprzedazBR(const MiesiacRejestrow &m, const OpcjeZestawienia &o)
{
    SprzedazBR b;
    OpcjeZestawienia wszystkie = o;
    wszystkie.korekta.reset();
    auto cel = [&](int przeznaczenie) {
        return zakupy(m, wszystkie, [=](const Z &r) { return r.opisZakupu == 0 && r.przeznaczenie == przeznaczenie; });
    };
    b.opodatkowana = sekcja(cel(0), liniePotraceniu(0, true), wszystkie);
    b.mieszana = sekcja(cel(1), liniePotraceniu(0, true), wszystkie);
    b.naliczony = b.opodatkowana.vat + b.mieszana.vat;
    return b;
}

ZestawienieVat ObliczZestawienieVat(const MiesiacRejestrow &m, const OpcjeZestawienia &o)
{
    ZestawienieVat v;
    // Sales: every rate; rows already in a fiscal-till report are left out (from 2000).
    const Wybrane<S> sprzedaz = wybierz<S>(m.sprzedaz, [&](const S &r) {
        return wKorekcie(r.korekta, o) && (o.rok <= 1999 || r.raportFisk == 0);
    });
    const std::vector<Spec<S>> linieSprzedazy = {
        {.etykieta = QStringLiteral("23"), .netto = {&S::netto23}, .vat = {&S::vat23}, .odRoku = 2011},
        {.etykieta = QStringLiteral("8"), .netto = {&S::netto8}, .vat = {&S::vat8}, .odRoku = 2011},
        {.etykieta = QStringLiteral("5"), .netto = {&S::netto5}, .vat = {&S::vat5}, .odRoku = 2011},
        {.stawka = 1, .netto = {&S::netto1}, .vat = {&S::vat1}, .pokaz = Pokaz::Zawsze},
        {.stawka = 2, .netto = {&S::netto2}, .vat = {&S::vat2}},
        {.stawka = 3, .netto = {&S::netto3}, .vat = {&S::vat3}},
        {.netto = {&S::netto4}, .vat = {&S::vat4}, .grupa = kluczStawki4<S>},
        {.etykieta = QStringLiteral("0-kraj"), .netto = {&S::netto0Kraj}},
        {.etykieta = QStringLiteral("0-eksport"), .netto = {&S::netto0Exp}, .pokaz = Pokaz::Zawsze},
        {.etykieta = QStringLiteral("zw"), .netto = {&S::sprzZw}, .pokaz = Pokaz::Zawsze},
    };
    v.sprzedaz = sekcja(sprzedaz, linieSprzedazy, o);
    v.nalezny = v.sprzedaz.vat;

    // Purchases by kind and purpose. Before 2011 the 23, 8 and 5 % columns and the deducted VAT
    // are not read.
    const bool od2011 = o.rok >= 2011;
    Pola<Z> netto = {&Z::netto1, &Z::netto2, &Z::netto3, &Z::netto4, &Z::netto0, &Z::nettoZw};
    Pola<Z> vat = {&Z::vat1, &Z::vat2, &Z::vat3, &Z::vat4};
    if (od2011) {
        netto.insert(netto.end(), {&Z::netto23, &Z::netto8, &Z::netto5});
        vat.insert(vat.end(), {&Z::vat23, &Z::vat8, &Z::vat5});
    }
    const Pola<Z> nieodliczone =
        o.brutto ? Pola<Z>{&Z::brutto1s, &Z::brutto2s, &Z::brutto3s, &Z::brutto4s, &Z::nettoZwS, &Z::netto0KrajS, &Z::netto0ExpS}
                 : Pola<Z>{&Z::netto1s, &Z::netto2s, &Z::netto3s, &Z::netto4s, &Z::nettoZwS, &Z::netto0KrajS, &Z::netto0ExpS};
    for (int cel = 0; cel < 3; ++cel) {
        const bool odliczany = cel < 2;
        const std::vector<Spec<Z>> linie = {
            {.etykieta = QStringLiteral("Inwestycyjne"), .netto = odliczany ? netto : nieodliczone,
             .vat = odliczany ? vat : Pola<Z>{}, .pokaz = Pokaz::Zawsze},
        };
        Sekcja &s = v.zakupy[static_cast<size_t>(cel)];
        s = sekcja(zakupy(m, o, [=](const Z &r) { return r.opisZakupu == 2 && r.przeznaczenie == cel; }), linie, o);
        const Wybrane<Z> pozostale = zakupy(m, o, [=](const Z &r) { return r.opisZakupu < 2 && r.przeznaczenie == cel; });
        Sekcja p = sekcja(pozostale, linie, o);
        p.pozycje.front().etykieta = QStringLiteral("Pozostałe");
        dodaj(s, p.pozycje.front());
        s.pozycje.push_back(p.pozycje.front());
        if (odliczany) {
            // Part of the VAT above it: shown, never added again.
            Pozycja odliczony{QStringLiteral("w tym VAT odliczony"), {}, {}, {}, true};
            if (od2011) {
                s.vatOdliczony = suma(pozostale, Pola<Z>{&Z::vatOdliczony}).value_or(vb::Currency());
                odliczony.vat = s.vatOdliczony;
            }
            s.pozycje.push_back(odliczony);
        }
    }
    v.naliczony = v.zakupy[0].vat + v.zakupy[1].vat;
    return v;
}

ZestawienieAkcyzy ObliczAkcyze(const MiesiacRejestrow &m)
{
    ZestawienieAkcyzy a;
    OpcjeZestawienia o;
    o.rok = m.rok;
    const Spec<Z> zakup{.netto = {&Z::akcyzaPodst}, .vat = {&Z::akcyzaPodatek}, .grupa = kluczAkcyzy<Z>};
    const Spec<S> sprzedaz{.netto = {&S::akcyzaPodst}, .vat = {&S::akcyzaPodatek}, .grupa = kluczAkcyzy<S>};
    a.zakupy = sekcja(wybierz<Z>(m.zakupy, [](const Z &r) { return r.akcyza == 1; }), {zakup}, o);
    a.sprzedaz = sekcja(wybierz<S>(m.sprzedaz, [](const S &r) { return r.akcyza == 1; }), {sprzedaz}, o);
    return a;
}

ZestawienieZakupow ObliczZestawienieZakupow(const MiesiacRejestrow &m, const OpcjeZestawienia &o)
{
    ZestawienieZakupow z;
    for (int rodzaj = 0; rodzaj < 3; ++rodzaj) {
        // Trade goods show every line; the other purchases their rate lines, the investment
        // purchases only what they hold.
        const Pokaz stawki = rodzaj == 2 ? Pokaz::GdyJest : Pokaz::Zawsze;
        const Pokaz reszta = rodzaj == 0 ? Pokaz::Zawsze : Pokaz::GdyJest;
        const std::vector<Spec<Z>> linie = {
            {.etykieta = QStringLiteral("23"), .netto = {&Z::netto23}, .vat = {&Z::vat23}, .brutto = {&Z::brutto23}, .odRoku = 2011,
             .pokaz = stawki},
            {.etykieta = QStringLiteral("8"), .netto = {&Z::netto8}, .vat = {&Z::vat8}, .brutto = {&Z::brutto8}, .odRoku = 2011,
             .pokaz = stawki},
            {.etykieta = QStringLiteral("5"), .netto = {&Z::netto5}, .vat = {&Z::vat5}, .brutto = {&Z::brutto5}, .odRoku = 2011,
             .pokaz = stawki},
            {.stawka = 1, .netto = {&Z::netto1}, .vat = {&Z::vat1}, .brutto = {&Z::brutto1}, .pokaz = stawki},
            {.stawka = 2, .netto = {&Z::netto2}, .vat = {&Z::vat2}, .brutto = {&Z::brutto2}, .pokaz = stawki},
            {.stawka = 3, .netto = {&Z::netto3}, .vat = {&Z::vat3}, .brutto = {&Z::brutto3}, .pokaz = stawki},
            {.netto = {&Z::netto4}, .vat = {&Z::vat4}, .brutto = {&Z::brutto4}, .grupa = kluczStawki4<Z>},
            {.etykieta = QStringLiteral("0"), .netto = {&Z::netto0}, .pokaz = reszta, .bruttoJakNetto = true},
            {.etykieta = QStringLiteral("zw"), .netto = {&Z::nettoZw}, .pokaz = reszta, .bruttoJakNetto = true},
            {.etykieta = QStringLiteral("nie odl."), .netto = {&Z::zakupNieodl}, .pokaz = reszta, .bruttoJakNetto = true},
        };
        const Wybrane<Z> rows = zakupy(m, o, [=](const Z &r) { return r.opisZakupu == rodzaj; });
        Sekcja &s = z.sekcje[static_cast<size_t>(rodzaj)];
        s = sekcja(rows, linie, o);
        if (rodzaj == 1 && o.rok >= 2011)
            s.vatOdliczony = suma(rows, Pola<Z>{&Z::vatOdliczony}).value_or(vb::Currency());
        z.netto += s.netto;
        z.vat += s.vat;
        z.brutto += s.brutto;
    }
    return z;
}

} // namespace lidrano::printouts
