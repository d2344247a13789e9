/*
 * Turns a request for one period's VAT file into XML, or into the list of reasons why it cannot be
 * written. ZapiszPlik runs SprawdzPlik first and goes on only when that list is empty. One PlikXml
 * then passes through the header, the taxpayer, the declaration and the registers, so the order of
 * the calls is the order of the elements. Each helper here closes the elements it opens, which
 * leaves the root open for the next part. The Schemat picked by kind and variant supplies the
 * codes, versions and namespaces.
 */
#include "lidrano/jpk/plik.h"
#include "common/formhelpers.h"
#include "lidrano/jpk/ewidencja.h"
#include "lidrano/jpk/pozycje.h"
#include "lidrano/jpk/xmlpisarz.h"

namespace lidrano::jpk {

namespace {

// The dates of creation the schema of each layout takes.
struct Zakres {
    QDate od, doDnia;
};
// Both ends belong to the range, since SprawdzPlik refuses only days before od or after doDnia:
// for Wariant::Drugi 2022-01-01 passes and 2021-12-31 does not.
Zakres zakresWytworzenia(Wariant w)
{
    return w == Wariant::Drugi ? Zakres{QDate(2022, 1, 1), QDate(2050, 12, 31)} : Zakres{QDate(2020, 7, 1), QDate(2030, 12, 31)};
}

void naglowek(PlikXml &x, const ZadaniePliku &z, const Schemat &s)
{
    x.start(QStringLiteral("Naglowek"));
    x.start(QStringLiteral("KodFormularza"));
    // The first V7K layout gets the same two attributes in the opposite order. XML gives that
    // order no meaning, so only a comparison of the text itself can tell.
    if (s.rodzaj == Rodzaj::V7K && s.wariant == Wariant::Pierwszy) {
        x.atrybut(QStringLiteral("wersjaSchemy"), s.wersjaSchemy);
        x.atrybut(QStringLiteral("kodSystemowy"), s.kodSystemowy);
    } else {
        x.atrybut(QStringLiteral("kodSystemowy"), s.kodSystemowy);
        x.atrybut(QStringLiteral("wersjaSchemy"), s.wersjaSchemy);
    }
    x.tekst(QStringLiteral("JPK_VAT"));
    x.koniec();
    x.element(QStringLiteral("WariantFormularza"), QString::number(int(s.wariant)));
    // Only the day comes from the request. The time is fixed, so two files made on the same
    // working date carry the same value.
    x.element(QStringLiteral("DataWytworzeniaJPK"), DataJPK(z.dataWytworzenia) + QString::fromUtf16(CzasWytworzenia));
    x.element(QStringLiteral("NazwaSystemu"), QStringLiteral("System Tramondi"));
    x.start(QStringLiteral("CelZlozenia"));
    x.atrybut(QStringLiteral("poz"), QStringLiteral("P_7"));
    x.tekst(z.wybor.cel == 0 ? QStringLiteral("1") : QStringLiteral("2"));
    x.koniec();
    x.element(QStringLiteral("KodUrzedu"), z.firma.kodUs.trimmed());
    x.element(QStringLiteral("Rok"), QString::number(z.wybor.rok));
    x.element(QStringLiteral("Miesiac"), QString::number(MiesiacPliku(z.wybor)));
    x.koniec();
}

void podmiot(PlikXml &x, const DaneFirmy &f)
{
    x.start(QStringLiteral("Podmiot1"));
    x.atrybut(QStringLiteral("rola"), QStringLiteral("Podatnik"));
    if (f.osobaFizyczna) {
        x.start(QStringLiteral("OsobaFizyczna"));
        x.element(QStringLiteral("etd:NIP"), NipPliku(f.nip));
        x.element(QStringLiteral("etd:ImiePierwsze"), TekstJpk(f.imie));
        x.element(QStringLiteral("etd:Nazwisko"), TekstJpk(f.nazwisko));
        // The optional is read without a test, so a natural person must have a birth date before
        // podmiot is called.
        x.element(QStringLiteral("etd:DataUrodzenia"), DataJPK(*f.dataUrodzenia));
    } else {
        x.start(QStringLiteral("OsobaNiefizyczna"));
        x.element(QStringLiteral("NIP"), NipPliku(f.nip));
        x.element(QStringLiteral("PelnaNazwa"), TekstJpk(f.nazwa));
    }
    x.element(QStringLiteral("Email"), TekstJpk(f.email));
    if (const QString telefon = TekstJpk(f.telefon); !telefon.isEmpty())
        x.element(QStringLiteral("Telefon"), telefon);
    x.koniec();
    x.koniec();
}

void deklaracja(PlikXml &x, const ZadaniePliku &z, const Schemat &s)
{
    QStringList bledy;
    // Built before any element is opened, so that a message raises BladJpk before the declaration
    // part has begun.
    const std::vector<ElementXml> pozycje = PozycjeDeklaracji(z.pola, bledy);
    if (!bledy.isEmpty())
        throw BladJpk(bledy.join(u'\n'));
    x.start(QStringLiteral("Deklaracja"));
    x.start(QStringLiteral("Naglowek"));
    x.start(QStringLiteral("KodFormularzaDekl"));
    x.atrybut(QStringLiteral("kodSystemowy"), s.kodDeklaracji);
    x.atrybut(QStringLiteral("kodPodatku"), QStringLiteral("VAT"));
    x.atrybut(QStringLiteral("rodzajZobowiazania"), QStringLiteral("Z"));
    x.atrybut(QStringLiteral("wersjaSchemy"), s.wersjaDeklaracji);
    x.tekst(s.tekstDeklaracji);
    x.koniec();
    x.element(QStringLiteral("WariantFormularzaDekl"), QString::number(s.wariantDeklaracji));
    if (s.rodzaj == Rodzaj::V7K)
        x.element(QStringLiteral("Kwartal"), QString::number(z.wybor.kwartal));
    x.koniec();
    x.start(QStringLiteral("PozycjeSzczegolowe"));
    for (const ElementXml &e : pozycje)
        x.element(e.nazwa, e.wartosc);
    x.koniec();
    x.element(QStringLiteral("Pouczenia"), QStringLiteral("1"));
    x.koniec();
}

} // namespace

// Collects every failed check instead of stopping at the first, so one call shows the user all
// there is to correct.
QStringList SprawdzPlik(const ZadaniePliku &z)
{
    QStringList braki;
    const JpkWybor &w = z.wybor;
    if (w.rok < PierwszyRokV7)
        braki << QStringLiteral("Pliki JPK_V7M i JPK_V7K tworzy się za okresy od %1 roku.").arg(PierwszyRokV7);
    // The registers are read by rokPodatkowy while the header carries w.rok, so the two must
    // agree. %2 stands twice in the message and one arg call fills both.
    if (w.rok != z.rokPodatkowy)
        braki << QStringLiteral("Plik roku %1 zawierałby ewidencje VAT roku podatkowego %2. Wybierz rok %2 albo zmień rok "
                                "podatkowy.")
                     .arg(w.rok)
                     .arg(z.rokPodatkowy);
    const Zakres zakres = zakresWytworzenia(WariantPliku(w));
    const QDate dzien = z.dataWytworzenia.toQDate();
    if (dzien < zakres.od || dzien > zakres.doDnia)
        braki << QStringLiteral("Data wytworzenia pliku (data robocza %1) musi leżeć między %2 a %3. Zmień datę roboczą.")
                     .arg(common::FormatDate(z.dataWytworzenia), common::FormatDate(vb::Date::fromQDate(zakres.od)),
                          common::FormatDate(vb::Date::fromQDate(zakres.doDnia)));
    braki << BrakiDanychFirmy(z.firma);
    if (MaDeklaracje(w)) {
        QStringList bledy;
        PozycjeDeklaracji(z.pola, bledy);
        braki << bledy;
    }
    return braki;
}

QString ZapiszPlik(dao::Database db, const ZadaniePliku &z)
{
    if (const QStringList braki = SprawdzPlik(z); !braki.isEmpty())
        throw BladJpk(braki.join(u'\n'));
    const QString sciezka = SciezkaPliku(z.katalog, NazwaPliku(z.wybor, NipPliku(z.firma.nip), z.dataWytworzenia));
    const Schemat &s = SchematPliku(z.wybor.rodzaj, WariantPliku(z.wybor));
    PlikXml x(sciezka);
    x.start(QStringLiteral("JPK"));
    x.atrybut(QStringLiteral("xmlns"), s.przestrzen);
    x.atrybut(QStringLiteral("xmlns:etd"), s.przestrzenEtd);
    naglowek(x, z, s);
    podmiot(x, z.firma);
    if (MaDeklaracje(z.wybor))
        deklaracja(x, z, s);
    // The month passed here is the one naglowek writes as Miesiac, so the header and the registers
    // name the same month.
    if (MaEwidencje(z.wybor))
        ZapiszEwidencje(x, db, {z.rokPodatkowy, MiesiacPliku(z.wybor), s.wariant, z.stawka});
    x.koniec();
    // Reached only when no part has thrown, so a half-written document is not given its final
    // name.
    x.zatwierdz();
    return sciezka;
}

} // namespace lidrano::jpk
