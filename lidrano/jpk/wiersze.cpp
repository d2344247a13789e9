/*
 * Reads the registers through a forward-only query and turns column values into what a JPK file
 * may carry. Przebieg hands out the current row by position, and Flaga, Kwota and DataKolumny
 * settle what an empty column means. DowodWiersza and DataWiersza stop the file through
 * BladWiersza when a required text or date is unusable. The sales amounts go from
 * KolumnyKwotSprzedazy through CzytajKwotySprzedazy to ZapiszKwotySprzedazy, which rounds them in
 * place so that a caller can sum exactly what was written.
 */
#include "lidrano/jpk/wiersze.h"
#include "common/dbhelpers.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "lidrano/jpk/obliczenie.h"
#include "platform/vb/rounding.h"
#include "platform/vb/vbfunc.h"

namespace lidrano::jpk {

using vb::Currency;
using vb::Variant;

Przebieg::Przebieg(dao::Database &db, const QStringList &kolumny, const QString &reszta, const dao::Params &params)
    : rs_(db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2").arg(kolumny.join(QStringLiteral(", ")), reszta),
                           dao::dbOpenSnapshot, dao::dbForwardOnly, params))
{
    // The fields once: each reads the current row.
    for (int i = 0; i < int(kolumny.size()); ++i)
        pola_.push_back(rs_[i]);
}

Przebieg::~Przebieg() { rs_.Close(); }

QStringList Nawiasy(std::initializer_list<const char *> kolumny)
{
    QStringList out;
    for (const char *c : kolumny)
        out << QStringLiteral("[%1]").arg(QString::fromLatin1(c));
    return out;
}

// Since Null gives -1, a test for 0 fails on an empty column just as a test for 1 does.
int Flaga(const Variant &v) { return v.isNull() || v.isEmpty() ? -1 : vb::CInt(v); }

Currency Kwota(const Variant &v) { return common::NullToZero(v); }

// The time of day is dropped, so two values of the same day compare equal.
std::optional<vb::Date> DataKolumny(const Variant &v)
{
    if (v.isNull() || v.isEmpty())
        return std::nullopt;
    return vb::CDate(v).dateOnly();
}

// Halves go away from zero: 12.345 becomes 12.35 and -12.345 becomes -12.35. The argument itself
// changes, so sum it after this call, not before.
WartoscXml TekstKwoty(Currency &c)
{
    c = vb::RoundHalfAwayFromZero(c, 2);
    return WartoscXml::Zlote(c);
}

// Blanks, control characters, surrogates and the code units from 0xFFFE do not count as content. A
// blank with a tab is empty, "-" is not, and a text made only of characters outside the basic
// plane is empty too.
bool PustyToken(const QString &t)
{
    for (const QChar c : t)
        if (!c.isSpace() && c.unicode() >= 0x20 && !c.isSurrogate() && c.unicode() < 0xFFFE)
            return false;
    return true;
}

const QString RejestrSprzedazy = QStringLiteral("Ewidencja sprzedaży");
const QString RejestrZakupow = QStringLiteral("Ewidencja zakupów");

void BladWiersza(const QString &rejestr, const Variant &lp, const QString &co)
{
    // The three texts are put in by one arg call, so a percent sign typed in a register entry is
    // not taken for a placeholder.
    throw BladJpk(QStringLiteral("%1, wpis nr %2: %3. Popraw wpis w ewidencji i zapisz plik ponownie.")
                      .arg(rejestr, common::NullToEmpty(lp), co));
}

WartoscXml DowodWiersza(const QString &rejestr, const Variant &lp, const Variant &nr)
{
    const QString t = common::NullToEmpty(nr);
    if (PustyToken(t))
        BladWiersza(rejestr, lp, QStringLiteral("brak numeru dowodu"));
    return WartoscXml::Jpk(t);
}

WartoscXml DataWiersza(const QString &rejestr, const Variant &lp, const std::optional<vb::Date> &d, const QString &jaka,
                       const ZakresDat &zakres)
{
    // BladWiersza does not return, which is why d can be read below without another test. Both
    // ends of the range are accepted.
    if (!d)
        BladWiersza(rejestr, lp, QStringLiteral("brak daty ") + jaka);
    const QDate q = d->toQDate();
    if (q < zakres.od || q > zakres.doDnia)
        BladWiersza(rejestr, lp, QStringLiteral("data %1 %2 jest spoza zakresu, który przyjmuje plik")
                                     .arg(jaka, common::FormatDate(*d)));
    return WartoscXml::Dzien(*d);
}

// suma is a copy, so the rounding here does not reach the caller's total.
void ZapiszKontrole(PisarzXml &x, const char *nazwa, const char *liczba, std::int64_t wiersze, const char *podatek, Currency suma)
{
    x.start(QString::fromLatin1(nazwa));
    x.element(QString::fromLatin1(liczba), WartoscXml::Numer(wiersze));
    x.element(QString::fromLatin1(podatek), TekstKwoty(suma));
    x.koniec();
}

namespace {

// Offsets from the position given to CzytajKwotySprzedazy, in the order of KolumnyKwotSprzedazy.
// The static_assert there catches a changed count, not a changed order.
enum K { KDostawaWw, KArt100, KDostawaPoza, KOoSprz, KZw, KExp, KKraj, KN1, KV1, KN2, KV2, KN4, KV4, KSt4, KN23, KV23, KN8, KV8, KN5, KV5 };

} // namespace

QStringList KolumnyKwotSprzedazy()
{
    static_assert(KV5 + 1 == LiczbaKolumnKwotSprzedazy);
    return Nawiasy({"dostawa_ww", "Art100", "DostawaPoza", "OoSprz", "sprz_zw", "netto0_exp", "netto0_kraj", "Netto1", "Vat1",
                    "Netto2", "Vat2", "Netto4", "Vat4", "stawka4", "Netto_23", "Vat_23", "Netto_8", "Vat_8", "Netto_5", "Vat_5"});
}

KwotySprzedazy CzytajKwotySprzedazy(const Przebieg &r, int p)
{
    KwotySprzedazy k;
    // A zero-rate amount of 500 with DostawaPoza 1, dostawa_ww 0 and Art100 1 goes to both k11 and
    // k12, as k12 is a part of k11. With all three marks 0 it goes to k22 alone.
    const int ww = Flaga(r[p + KDostawaWw]), art100 = Flaga(r[p + KArt100]), poza = Flaga(r[p + KDostawaPoza]);
    const Currency exp = Kwota(r[p + KExp]), kraj = Kwota(r[p + KKraj]);
    k.k10 = Kwota(r[p + KZw]);
    k.k11 = poza == 1 && ww == 0 && (art100 == 0 || art100 == 1) ? exp : Currency();
    k.k12 = poza == 1 && ww == 0 && art100 == 1 ? exp : Currency();
    k.k21 = ww == 1 && art100 == 0 ? exp : Currency();
    k.k22 = ww == 0 && poza == 0 && art100 == 0 ? exp : Currency();
    // A domestic 0 % amount is never dropped; a reverse-charge sale shows it in its own field.
    if (ww == 0 && kraj != Currency())
        k.k13 = Flaga(r[p + KOoSprz]) == 0 ? kraj : Currency();
    else if (kraj != Currency())
        k.k13 = kraj;
    // The free rate goes to the fields of its rate.
    k.k15 = Kwota(r[p + KN5]);
    k.k16 = Kwota(r[p + KV5]);
    k.k17 = Kwota(r[p + KN2]) + Kwota(r[p + KN8]);
    k.k18 = Kwota(r[p + KV2]) + Kwota(r[p + KV8]);
    k.k19 = Kwota(r[p + KN1]) + Kwota(r[p + KN23]);
    k.k20 = Kwota(r[p + KV1]) + Kwota(r[p + KV23]);
    // Any class other than 8 or 23 goes to k15 and k16. The free rate is added, so it must follow
    // the assignments above: Netto_8 200 and Netto4 100 of class 8 give k17 = 300.
    const int klasa = KlasaStawki(common::NullToEmpty(r[p + KSt4]));
    (klasa == 8 ? k.k17 : klasa == 23 ? k.k19 : k.k15) += Kwota(r[p + KN4]);
    (klasa == 8 ? k.k18 : klasa == 23 ? k.k20 : k.k16) += Kwota(r[p + KV4]);
    return k;
}

void ZapiszKwotySprzedazy(PisarzXml &x, KwotySprzedazy &k)
{
    x.element(QStringLiteral("K_10"), TekstKwoty(k.k10));
    x.element(QStringLiteral("K_11"), TekstKwoty(k.k11));
    x.element(QStringLiteral("K_12"), TekstKwoty(k.k12));
    // Only K_13 can be missing; the other fields are written even when zero.
    if (k.k13)
        x.element(QStringLiteral("K_13"), TekstKwoty(*k.k13));
    x.element(QStringLiteral("K_15"), TekstKwoty(k.k15));
    x.element(QStringLiteral("K_16"), TekstKwoty(k.k16));
    x.element(QStringLiteral("K_17"), TekstKwoty(k.k17));
    x.element(QStringLiteral("K_18"), TekstKwoty(k.k18));
    x.element(QStringLiteral("K_19"), TekstKwoty(k.k19));
    x.element(QStringLiteral("K_20"), TekstKwoty(k.k20));
    x.element(QStringLiteral("K_21"), TekstKwoty(k.k21));
    x.element(QStringLiteral("K_22"), TekstKwoty(k.k22));
}

} // namespace lidrano::jpk
