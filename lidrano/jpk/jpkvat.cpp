#include "lidrano/jpk/jpkvat.h"
#include "common/formhelpers.h"
#include "lidrano/jpk/okres.h"
#include "lidrano/jpk/plik.h"
#include "lidrano/jpk/xmlpisarz.h"

namespace lidrano::jpk {

namespace {

const QString Etd = QStringLiteral("http://crd.gov.pl/xml/schematy/dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/");

bool trzeci(const ZadanieJpkVat &z) { return z.wariant == WariantVat::Trzeci; }

QDate poczatek(const ZadanieJpkVat &z) { return QDate(z.rokPodatkowy, z.miesiac, 1); }
QDate koniec(const ZadanieJpkVat &z) { return poczatek(z).addMonths(1).addDays(-1); }

// The months each layout's schema takes for its period: the (3) layout's own dates (from July
// 2016, up to 1 January 2030), the (2) layout's those of the type definitions (up to 2030).
QDate pierwszyMiesiac(const ZadanieJpkVat &z) { return trzeci(z) ? QDate(2016, 7, 1) : QDate(1900, 1, 1); }
QDate ostatniMiesiac(const ZadanieJpkVat &z) { return trzeci(z) ? QDate(2029, 12, 1) : QDate(2030, 12, 1); }

QString miesiacRoku(QDate d) { return QStringLiteral("%1.%2").arg(d.month(), 2, 10, QLatin1Char('0')).arg(d.year()); }

void naglowek(PlikXml &x, const ZadanieJpkVat &z)
{
    x.start(QStringLiteral("Naglowek"));
    x.start(QStringLiteral("KodFormularza"));
    x.atrybut(QStringLiteral("kodSystemowy"), trzeci(z) ? QStringLiteral("JPK_VAT (3)") : QStringLiteral("JPK_VAT (2)"));
    x.atrybut(QStringLiteral("wersjaSchemy"), trzeci(z) ? QStringLiteral("1-1") : QStringLiteral("1-0"));
    x.tekst(QStringLiteral("JPK_VAT"));
    x.koniec();
    x.element(QStringLiteral("WariantFormularza"), QString::number(int(z.wariant)));
    x.element(QStringLiteral("CelZlozenia"), QString::number(z.celZlozenia));
    x.element(QStringLiteral("DataWytworzeniaJPK"), DataJPK(z.dataWytworzenia) + QString::fromUtf16(CzasWytworzenia));
    x.element(QStringLiteral("DataOd"), DataJPK(vb::Date::fromQDate(poczatek(z))));
    x.element(QStringLiteral("DataDo"), DataJPK(vb::Date::fromQDate(koniec(z))));
    if (trzeci(z)) {
        x.element(QStringLiteral("NazwaSystemu"), QStringLiteral("System Tramondi"));
    } else {
        x.element(QStringLiteral("DomyslnyKodWaluty"), QStringLiteral("PLN"));
        x.element(QStringLiteral("KodUrzedu"), z.firma.kodUs.trimmed());
    }
    x.koniec();
}

void podmiot(PlikXml &x, const ZadanieJpkVat &z)
{
    const DaneFirmy &f = z.firma;
    x.start(QStringLiteral("Podmiot1"));
    if (trzeci(z)) {
        x.element(QStringLiteral("NIP"), NipPliku(f.nip));
        x.element(QStringLiteral("PelnaNazwa"), TekstJpk(f.nazwa));
        if (const QString email = TekstJpk(f.email); !email.isEmpty())
            x.element(QStringLiteral("Email"), email);
        x.koniec();
        return;
    }
    x.start(QStringLiteral("IdentyfikatorPodmiotu"));
    x.element(QStringLiteral("etd:NIP"), NipPliku(f.nip));
    x.element(QStringLiteral("etd:PelnaNazwa"), TekstJpk(f.nazwa));
    if (const QString regon = RegonPliku(f.regon); !regon.isEmpty())
        x.element(QStringLiteral("etd:REGON"), regon);
    x.koniec();
    // The schema takes no empty element: a part of the address not filled in is left out.
    x.start(QStringLiteral("AdresPodmiotu"));
    x.element(QStringLiteral("KodKraju"), KodKrajuVat(f));
    const std::pair<const char *, const QString &> czesci[] = {
        {"Wojewodztwo", f.wojewodztwo}, {"Powiat", f.powiat},   {"Gmina", f.gmina},
        {"Ulica", f.ulica},             {"NrDomu", f.nrDomu},   {"Miejscowosc", f.miasto},
        {"KodPocztowy", f.kodPocztowy}, {"Poczta", f.poczta},
    };
    for (const auto &[element, wartosc] : czesci)
        if (const QString t = TekstJpk(wartosc); !t.isEmpty())
            x.element(QString::fromLatin1(element), t);
    x.koniec();
    x.koniec();
}

} // namespace

QStringList SprawdzJpkVat(const ZadanieJpkVat &z)
{
    QStringList braki;
    const QString plik = trzeci(z) ? QStringLiteral("JPK_VAT (3)") : QStringLiteral("JPK_VAT (2)");
    const QDate miesiac(z.rokPodatkowy, z.miesiac, 1);
    if (!miesiac.isValid() || miesiac < pierwszyMiesiac(z) || miesiac > ostatniMiesiac(z))
        braki << QStringLiteral("Plik %1 można utworzyć za miesiące od %2 do %3 (rok podatkowy: %4).")
                     .arg(plik, miesiacRoku(pierwszyMiesiac(z)), miesiacRoku(ostatniMiesiac(z)))
                     .arg(z.rokPodatkowy);
    const QDate dzien = z.dataWytworzenia.toQDate();
    if (trzeci(z) && (dzien < QDate(2016, 7, 1) || dzien > QDate(2030, 12, 31)))
        braki << QStringLiteral("Data wytworzenia pliku (data robocza %1) musi leżeć między 01-07-2016 a 31-12-2030. Zmień datę "
                                "roboczą.")
                     .arg(common::FormatDate(z.dataWytworzenia));
    if (trzeci(z) ? z.celZlozenia < 0 || z.celZlozenia > 999 : z.celZlozenia != 1 && z.celZlozenia != 2)
        braki << (trzeci(z) ? QStringLiteral("Numer kolejnego pliku musi być liczbą od 0 do 999.")
                            : QStringLiteral("Cel złożenia pliku musi być złożeniem (1) albo korektą (2)."));
    if (z.katalog.trimmed().isEmpty())
        braki << QStringLiteral("Nie wskazano katalogu, w którym zapisać plik.");
    braki << BrakiDanychFirmyVat(z.firma, int(z.wariant));
    return braki;
}

QString NazwaPlikuVat(const QString &nip, int miesiac, vb::Date dataWytworzenia)
{
    return QStringLiteral("JPK_%1_%2_%3.xml").arg(nip).arg(miesiac).arg(DataJPK(dataWytworzenia));
}

QString ZapiszJpkVat(dao::Database db, const ZadanieJpkVat &z)
{
    if (const QStringList braki = SprawdzJpkVat(z); !braki.isEmpty())
        throw BladJpk(braki.join(u'\n'));
    const QString sciezka = SciezkaPliku(z.katalog, NazwaPlikuVat(NipPliku(z.firma.nip), z.miesiac, z.dataWytworzenia));
    PlikXml x(sciezka);
    x.start(QStringLiteral("JPK"));
    x.atrybut(QStringLiteral("xmlns"), trzeci(z) ? QStringLiteral("http://jpk.mf.gov.pl/wzor/2017/11/13/1113/")
                                                 : QStringLiteral("http://jpk.mf.gov.pl/wzor/2016/10/26/10261/"));
    x.atrybut(QStringLiteral("xmlns:etd"), Etd);
    naglowek(x, z);
    podmiot(x, z);
    ZapiszWierszeVat(x, db, {z.rokPodatkowy, z.miesiac, z.wariant});
    x.koniec();
    x.zatwierdz();
    return sciezka;
}

} // namespace lidrano::jpk
