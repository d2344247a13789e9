/*
 * Streams a month of the VAT registers into XML: each pass runs one query, works out a row's
 * amounts, writes the row and adds to running sums that the control elements then print. Kontekst
 * carries the writer, the parameters and the sums through the passes. The two sales passes share
 * one row counter and one tax sum, so both must end before SprzedazCtrl is written, just as the
 * purchase pass must end before ZakupCtrl. Each group of rows has its own stream over the file,
 * finished before the file's writer is used again.
 */
#include "lidrano/jpk/ewidencja.h"
#include "common/dbhelpers.h"
#include "common/dictionaries.h"
#include "common/formhelpers.h"
#include "common/money.h"
#include "common/yeartables.h"
#include "lidrano/jpk/obliczenie.h"
#include "lidrano/jpk/rejestry.h"
#include "lidrano/jpk/wiersze.h"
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

// The prefixes czyTIN looks for. Greece is here under both EL and GR, which NumerKontrahenta later
// makes one; PL is left out, so a Polish number gets no country element.
const char *const Unia[] = {"AT", "BE", "CY", "CZ", "DK", "EE", "FI", "FR", "EL", "ES", "NL", "IE", "LT", "LU",
                            "LV", "MT", "DE", "PT", "SK", "SI", "SE", "HU", "GB", "IT", "BG", "HR", "GR", "RO"};

// The writer is a pointer because it is set anew for each stream; it is null until the first one
// exists. The parameters are held by reference and must outlive the context.
struct Kontekst {
    PisarzXml *x;
    dao::Database db;
    const ParametryEwidencji &p;
    SumyEwidencji sumy;
};

// A date of a row within what the schema takes (from 2006; up to 2030 in the first layout).
WartoscXml dataWiersza(const Kontekst &k, const QString &rejestr, const Variant &lp, const std::optional<vb::Date> &d,
                       const QString &jaka)
{
    const QDate doDnia = k.p.wariant == Wariant::Pierwszy ? QDate(2030, 1, 1) : QDate(9999, 12, 31);
    return DataWiersza(rejestr, lp, d, jaka, {QDate(2006, 1, 1), doDnia});
}

// The partner's elements; its name made a token where it is written.
void kontrahent(PisarzXml &x, const Variant &nip, const Variant &nazwa, const char *numer, const char *elementNazwy)
{
    const KontrahentJpk kt = NumerKontrahenta(nip);
    if (!kt.kraj.isEmpty())
        x.element(QStringLiteral("KodKrajuNadaniaTIN"), kt.kraj);
    x.element(QString::fromLatin1(numer), kt.numer);
    const QString n = common::NullToEmpty(nazwa);
    // A name that would leave the element an empty token is written as "brak", so the element
    // always has content.
    x.element(QString::fromLatin1(elementNazwy), PustyToken(n) ? WartoscXml(QStringLiteral("brak")) : WartoscXml::Jpk(n));
}

// The head of a sales row from the first five columns of its query (number, partner's tax
// number and name, document, date): its number in the file, the partner, the document, the date.
void glowaSprzedazy(Kontekst &k, const Przebieg &r, const QString &rejestr, const QString &jakaData)
{
    const Variant lp = r[0];
    // The document number and the date are checked before the row is opened and before the counter
    // moves, so a row that raises here leaves no open SprzedazWiersz and uses up no number.
    const WartoscXml nr = DowodWiersza(rejestr, lp, r[3]);
    const WartoscXml dzien = dataWiersza(k, rejestr, lp, DataKolumny(r[4]), jakaData);
    PisarzXml &x = *k.x;
    x.start(QStringLiteral("SprzedazWiersz"));
    x.element(QStringLiteral("LpSprzedazy"), WartoscXml::Numer(++k.sumy.wierszySprzedazy));
    kontrahent(x, r[1], r[2], "NrKontrahenta", "NazwaKontrahenta");
    x.element(QStringLiteral("DowodSprzedazy"), nr);
    x.element(QStringLiteral("DataWystawienia"), dzien);
}

// ---- Sales register rows
// The head's columns, the kind of document, the amounts' columns, then the two masks.
enum S { SLp, SNip, SNazwa, SDowod, SData, STyp, SKwoty, SGtu = SKwoty + LiczbaKolumnKwotSprzedazy, SZnaczniki };

// Pairs the register's column with the element written for it; the names differ mostly by
// underscores, as in TTWNT and TT_WNT.
struct Znacznik {
    const char *kolumna, *element;
};
// The procedure marks in the schema's order of each layout.
const Znacznik Znaczniki1[] = {{"SW", "SW"},       {"EE", "EE"},       {"TP", "TP"},
                               {"TTWNT", "TT_WNT"}, {"TTD", "TT_D"},    {"MRT", "MR_T"},
                               {"MRUZ", "MR_UZ"},   {"I42", "I_42"},    {"I63", "I_63"},
                               {"BSPV", "B_SPV"},   {"BSPVDOSTAWA", "B_SPV_DOSTAWA"}, {"BMPVPROWIZJA", "B_MPV_PROWIZJA"},
                               {"MPP", "MPP"}};
// WSTO_EE and IED stand where the first layout has SW and EE, and MPP is gone. An entry's place is
// also its bit in the mask, so the query and the loop that reads the mask must use the same table.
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

// The marks of a row as one number, a bit each, worked out by the database: a row has few of
// its 25 marks, and reading one value instead of 25 is what a month of many rows needs.
QString maska(const QStringList &kolumny)
{
    // For three columns GTU01 to GTU03 the text is
    // IIf([GTU01]=1,1,0)+IIf([GTU02]=1,2,0)+IIf([GTU03]=1,4,0); a row with the first and third
    // marked reads as 5. The list's order therefore fixes the meaning of each bit.
    QStringList bity;
    for (int i = 0; i < kolumny.size(); ++i)
        bity << QStringLiteral("IIf([%1]=1,%2,0)").arg(kolumny[i]).arg(1 << i);
    return bity.join(u'+');
}

void wierszeSprzedazy(Kontekst &k)
{
    const std::vector<Znacznik> marks = znaczniki(k.p.wariant);
    // The columns must come in the order of the S positions: six for the head and kind, then the
    // amounts, then the two masks. A column added in the middle shifts everything read after it.
    QStringList kol = Nawiasy({"lp", "kontrahent_nip", "kontrahent_nazwa", "Nr_dowodu", "data_zdarzenia", "Typ"});
    kol << KolumnyKwotSprzedazy();
    QStringList gtu, znaki;
    for (int i = 0; i < 13; ++i)
        gtu << QStringLiteral("GTU%1").arg(i + 1, 2, 10, QLatin1Char('0'));
    for (const Znacznik &m : marks)
        znaki << QString::fromLatin1(m.kolumna);
    kol << maska(gtu) << maska(znaki);
    // Rows flagged as fiscal reports are left out. Ordering by id keeps the numbering of the rows
    // the same each time the file is written.
    Przebieg r(k.db, kol,
               QStringLiteral("%1 WHERE rok=? AND miesiac=? AND raport_fisk=0 ORDER BY id")
                   .arg(common::YearTableName(QStringLiteral("ewidsprz_vat"), k.p.rokPodatkowy)),
               {k.p.rokPodatkowy, k.p.miesiac});
    static const char *const Typy[] = {"", "RO", "FP", "WEW"};
    for (; !r.koniec(); r.dalej()) {
        PisarzXml &x = *k.x;
        glowaSprzedazy(k, r, RejestrSprzedazy, QStringLiteral("obowiązku VAT"));
        // A kind outside 1 to 3 gets no TypDokumentu; the test also keeps the index inside Typy,
        // whose entry 0 is only a filler.
        const int typ = Flaga(r[STyp]);
        if (typ >= 1 && typ <= 3)
            x.element(QStringLiteral("TypDokumentu"), QString::fromLatin1(Typy[typ]));
        // A mask of 4097 is 1 + 4096, bits 0 and 12, and gives GTU_01 and GTU_13. The elements
        // come out in rising order whatever was marked.
        if (const int bity = Flaga(r[SGtu]); bity > 0)
            for (int i = 0; i < 13; ++i)
                if (bity & (1 << i))
                    x.element(QStringLiteral("GTU_%1").arg(i + 1, 2, 10, QLatin1Char('0')), QStringLiteral("1"));
        if (const int bity = Flaga(r[SZnaczniki]); bity > 0)
            for (std::size_t i = 0; i < marks.size(); ++i)
                if (bity & (1 << i))
                    x.element(QString::fromLatin1(marks[i].element), QStringLiteral("1"));

        // The amounts start at SKwoty and are written before three of their taxes go into the sum.
        // An FP row is written and counted like the others but adds no tax. The tax of the rows
        // taken from purchases is added by wierszeZZakupow.
        KwotySprzedazy kw = CzytajKwotySprzedazy(r, SKwoty);
        ZapiszKwotySprzedazy(x, kw);
        x.koniec();
        // Invoices to receipts are in the fiscal reports' tax already.
        if (typ != 2)
            k.sumy.nalezny += kw.k16 + kw.k18 + kw.k20;
    }
}

// ---- Sales rows from the purchase register
enum G { GLp, GNip, GNazwa, GDowod, GData, GRodzaj, GNetto, GVat, GGrupa };

// The groups in the order the file lists them; one pass over the month's purchases finds them
// all, ordered by group. The reverse charge takes the kinds without fields of their own.
struct Grupa {
    const char *netto, *podatek;
};
// Indexed by the group numbers in the enum below. The query sorts by the same number, so this
// order is also the order in the file: K_31 with K_32 is group 2 and comes before K_27 with K_28,
// group 3. Both lists must change together.
const Grupa Grupy[] = {{"K_23", "K_24"}, {"K_25", "K_26"}, {"K_31", "K_32"}, {"K_27", "K_28"}, {"K_29", "K_30"}};
enum { GrWnt, GrImport33a, GrOdwrotne, GrImportUslug, GrImportUslugUe };

void wierszeZZakupow(Kontekst &k)
{
    const QString odwrotne = WarunekOdwrotnego();
    // Kinds 1 and 5 give group 0, 6 gives 1, 3 gives 3 and 7 gives 4. Whatever is left falls to
    // group 2, and the WHERE lets such a row in only when it meets the reverse-charge condition.
    // The same expression is selected and sorted by, so the group read from a row agrees with its
    // place.
    const QString grupa = QStringLiteral("IIf(RODZAJ_WNT=1 OR RODZAJ_WNT=5,%1,IIf(RODZAJ_WNT=6,%2,IIf(RODZAJ_WNT=3,%3,"
                                         "IIf(RODZAJ_WNT=7,%4,%5))))")
                              .arg(GrWnt)
                              .arg(GrImport33a)
                              .arg(GrImportUslug)
                              .arg(GrImportUslugUe)
                              .arg(GrOdwrotne);
    const QStringList kol = {QStringLiteral("lp"),        QStringLiteral("kontrahent_nip"), QStringLiteral("kontrahent_nazwa"),
                             QStringLiteral("Nr_dowodu"), QStringLiteral("data_zdarzenia"), QStringLiteral("RODZAJ_WNT"),
                             QStringLiteral("netto_razem"), QStringLiteral("vat_razem"), grupa};
    Przebieg r(k.db, kol,
               QStringLiteral("%1 WHERE rok=? AND miesiac=? AND (RODZAJ_WNT=1 OR RODZAJ_WNT=5 OR RODZAJ_WNT=6 OR "
                              "RODZAJ_WNT=3 OR RODZAJ_WNT=7 OR %2) ORDER BY %3, id")
                   .arg(common::YearTableName(QStringLiteral("ewidzak_vat"), k.p.rokPodatkowy), odwrotne, grupa),
               {k.p.rokPodatkowy, k.p.miesiac});
    for (; !r.koniec(); r.dalej()) {
        PisarzXml &x = *k.x;
        const int rodzaj = Flaga(r[GRodzaj]);
        const int g = Flaga(r[GGrupa]);
        Currency netto = Kwota(r[GNetto]);
        Currency podatek;
        // An acquisition's tax is worked out from the net and the rate, without the register's own
        // tax. The reverse charge is given the register's tax as well, and the three import groups
        // take that tax as it stands.
        if (g == GrWnt)
            podatek = PodatekWgStawki(netto, k.p.stawka);
        else if (g == GrOdwrotne)
            podatek = PodatekOdwrotny(netto, Kwota(r[GVat]), k.p.stawka);
        else
            podatek = Kwota(r[GVat]);
        glowaSprzedazy(k, r, RejestrZakupow, QStringLiteral("odliczenia VAT"));
        x.element(QString::fromLatin1(Grupy[g].netto), TekstKwoty(netto));
        x.element(QString::fromLatin1(Grupy[g].podatek), TekstKwoty(podatek));
        // An acquisition under art. 103 (means of transport) is paid apart from the declaration.
        if (g == GrWnt && rodzaj == 5)
            x.element(QStringLiteral("K_35"), TekstKwoty(podatek));
        else
            k.sumy.nalezny += podatek;
        x.koniec();
    }
}

// ---- Purchase rows
enum Z {
    ZLp, ZNip, ZNazwa, ZDowod, ZDataZakupu, ZDataWplywu, ZTyp, ZImp, ZOpis, ZRodzaj, ZOo, ZNettoRazem, ZVatRazem,
    ZOdliczony, ZNetto0, ZNetto,   // the seven rated nets, then their seven taxes
};
// One column for each Z position up to ZNetto0, which is 14. The rated nets follow from 15 and
// their taxes from 22, so Netto_23 is read at 15 and Vat_23 at 22. A column added here needs its
// place in the enum too.
const char *const KolumnyZakupow[] = {"lp", "kontrahent_nip", "kontrahent_nazwa", "Nr_dowodu", "data_transakcji",
                                      "data_zdarzenia", "Typ", "IMP", "opis_zakupu", "RODZAJ_WNT", "Oo", "netto_razem",
                                      "vat_razem", "VAT_ODLICZONY", "Netto0"};
const char *const NettoStawek[] = {"Netto_23", "Netto_8", "Netto_5", "Netto1", "Netto2", "Netto3", "Netto4"};
const char *const VatStawek[] = {"Vat_23", "Vat_8", "Vat_5", "Vat1", "Vat2", "Vat3", "Vat4"};

void wierszeZakupow(Kontekst &k)
{
    // Bracketed: IMP is also an operator of the query language.
    QStringList kol;
    for (const char *c : KolumnyZakupow)
        kol << QStringLiteral("[%1]").arg(QString::fromLatin1(c));
    for (const auto *kolumny : {&NettoStawek, &VatStawek})
        for (const char *c : *kolumny)
            kol << QStringLiteral("[%1]").arg(QString::fromLatin1(c));
    // The MPP column is asked for in the first layout only. It goes last so that the fixed
    // positions stay put, and its index is taken from the list's size just before it is added.
    const bool mpp = k.p.wariant == Wariant::Pierwszy;
    const int kolMpp = int(kol.size());
    if (mpp)
        kol << QStringLiteral("[MPP]");
    Przebieg r(k.db, kol,
               QStringLiteral("%1 WHERE rok=? AND miesiac=? ORDER BY id")
                   .arg(common::YearTableName(QStringLiteral("ewidzak_vat"), k.p.rokPodatkowy)),
               {k.p.rokPodatkowy, k.p.miesiac});
    static const char *const Dokumenty[] = {"", "MK", "VAT_RR", "WEW"};
    for (; !r.koniec(); r.dalej()) {
        PisarzXml &x = *k.x;
        const Variant lp = r[ZLp];
        // As with sales, the number and the purchase date are checked before ZakupWiersz is opened
        // and counted.
        const WartoscXml nr = DowodWiersza(RejestrZakupow, lp, r[ZDowod]);
        const WartoscXml zakup = dataWiersza(k, RejestrZakupow, lp, DataKolumny(r[ZDataZakupu]), QStringLiteral("wystawienia dokumentu zakupu"));
        const std::optional<vb::Date> wplyw = DataKolumny(r[ZDataWplywu]);
        const int rodzaj = Flaga(r[ZRodzaj]);
        // Decides the pair of elements: K_40 and K_41 when opis_zakupu is 2, otherwise K_42 and
        // K_43. It also keeps Netto0 out of the net further down.
        const bool trwale = Flaga(r[ZOpis]) == 2;
        Currency netto, podatek;
        // The order of the tests matters: a row with Oo set takes the reverse-charge tax whatever
        // its kind, and only then are kinds 1 and 5 looked at.
        if (rodzaj == 4 || Flaga(r[ZOo]) == 1) {
            netto = Kwota(r[ZNettoRazem]);
            podatek = PodatekOdwrotny(netto, Kwota(r[ZVatRazem]), k.p.stawka);
        } else if (rodzaj == 1 || rodzaj == 5) {
            netto = Kwota(r[ZNettoRazem]);
            podatek = PodatekWgStawki(netto, k.p.stawka);
        } else {
            // Take nets of 100 and 50, taxes of 23 and 4, and Netto0 of 10. An ordinary row gives
            // 160 and 27; with opis_zakupu 2 it gives 150 and 27. For kinds 9 to 11 with
            // VAT_ODLICZONY of 12 it gives 150 and 12, since the deducted tax replaces the sum and
            // Netto0 is not added.
            for (int i = 0; i < 7; ++i) {
                netto += Kwota(r[ZNetto + i]);
                podatek += Kwota(r[ZNetto + 7 + i]);
            }
            if (rodzaj >= 9 && rodzaj <= 11)
                podatek = Kwota(r[ZOdliczony]);
            else if (!trwale)
                netto += Kwota(r[ZNetto0]);
        }
        x.start(QStringLiteral("ZakupWiersz"));
        x.element(QStringLiteral("LpZakupu"), WartoscXml::Numer(++k.sumy.wierszyZakupow));
        kontrahent(x, r[ZNip], r[ZNazwa], "NrDostawcy", "NazwaDostawcy");
        x.element(QStringLiteral("DowodZakupu"), nr);
        x.element(QStringLiteral("DataZakupu"), zakup);
        // A missing date just leaves the element out, but one that is present has to be within the
        // schema's range.
        if (wplyw)
            x.element(QStringLiteral("DataWplywu"), dataWiersza(k, RejestrZakupow, lp, wplyw, QStringLiteral("odliczenia VAT")));
        const int typ = Flaga(r[ZTyp]);
        if (typ >= 1 && typ <= 3)
            x.element(QStringLiteral("DokumentZakupu"), QString::fromLatin1(Dokumenty[typ]));
        if (mpp && Flaga(r[kolMpp]) == 1)
            x.element(QStringLiteral("MPP"), QStringLiteral("1"));
        if (Flaga(r[ZImp]) == 1)
            x.element(QStringLiteral("IMP"), QStringLiteral("1"));
        x.element(trwale ? QStringLiteral("K_40") : QStringLiteral("K_42"), TekstKwoty(netto));
        x.element(trwale ? QStringLiteral("K_41") : QStringLiteral("K_43"), TekstKwoty(podatek));
        x.koniec();
        // The sum takes the very amount written in the row, for every purchase row, so that
        // PodatekNaliczony equals the total of K_41 and K_43.
        k.sumy.naliczony += podatek;
    }
}

} // namespace

QString czyTIN(const QString &nip)
{
    // Letter case does not matter: "de" is found as DE. A text shorter than two characters matches
    // no prefix.
    const QString p = nip.left(2).toUpper();
    for (const char *kod : Unia)
        if (p == QLatin1String(kod))
            return p;
    return {};
}

KontrahentJpk NumerKontrahenta(const Variant &nip)
{
    KontrahentJpk k;
    // Dashes and outer blanks go before the prefix is looked for. "gr 123-456" becomes "gr
    // 123456", then country GR and number 123456, and the country is finally written as EL. A bare
    // "DE" keeps its country and gets "brak" for the number.
    const QString t = TekstXml(common::RemoveDashes(common::NullToEmpty(nip))).trimmed();
    k.kraj = czyTIN(t);
    k.numer = k.kraj.isEmpty() ? t : t.mid(2).trimmed();
    // The schema's list names Greece EL, as its VAT numbers do.
    if (k.kraj == QStringLiteral("GR"))
        k.kraj = QStringLiteral("EL");
    if (k.numer.isEmpty())
        k.numer = QStringLiteral("brak");
    return k;
}

KontrahentJpk KontrahentWiersza(const Variant &nip, const Variant &nazwa)
{
    KontrahentJpk k = NumerKontrahenta(nip);
    // The passes above do not come through here: kontrahent takes the number from NumerKontrahenta
    // and leaves the name's conversion to the writer.
    k.nazwa = TekstJpk(common::NullToEmpty(nazwa));
    if (k.nazwa.isEmpty())
        k.nazwa = QStringLiteral("brak");
    return k;
}

SumyEwidencji ZapiszEwidencje(PlikXml &x, dao::Database db, const ParametryEwidencji &p)
{
    Kontekst k{nullptr, db, p, {}};
    x.start(QStringLiteral("Ewidencja"));
    {
        // The block bounds the stream's life. After it k.x points at a stream that is gone, so it
        // has to be set again before another pass. If a pass raises, zakoncz is skipped.
        PotokXml wiersze(x);
        k.x = &wiersze;
        wierszeSprzedazy(k);
        wierszeZZakupow(k);
        wiersze.zakoncz();
    }
    // Three sales rows and two taken from purchases are numbered 1 to 5, and the count written
    // here is 5.
    ZapiszKontrole(x, "SprzedazCtrl", "LiczbaWierszySprzedazy", k.sumy.wierszySprzedazy, "PodatekNalezny", k.sumy.nalezny);
    {
        PotokXml wiersze(x);
        k.x = &wiersze;
        wierszeZakupow(k);
        wiersze.zakoncz();
    }
    ZapiszKontrole(x, "ZakupCtrl", "LiczbaWierszyZakupow", k.sumy.wierszyZakupow, "PodatekNaliczony", k.sumy.naliczony);
    x.koniec();
    return k.sumy;
}

} // namespace lidrano::jpk
