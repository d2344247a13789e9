// The JPK_VAT (3) and (2) files written from the registers: validated against the official
// schemas, their rows and controls checked against a hand computation, and what stops a file
// before anything is written.
#include "common/session.h"
#include "jpk_support.h"
#include "common/companydata.h"
#include "lidrano/jpk/jpkvat.h"
#include "lidrano/jpk/xmlwriter.h"
#include "xsd_support.h"
#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace lidrano::jpk;
using jpktest::Cur;

class JpkVat : public jpktest::Jpk {
protected:
    JpkVatTask Task(VatLayout layout, int year, int month)
    {
        common::Session().TaxYear = std::int16_t(year);
        JpkVatTask z;
        z.layout = layout;
        z.taxYear = year;
        z.month = month;
        z.purpose = layout == VatLayout::Third ? 0 : 1;
        z.workDate = common::WorkDate;
        // Spring 2024 in Poland: an hour ahead of UTC.
        z.createdAt = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5), QTimeZone(3600));
        z.folder = Folder();
        z.company = FileCompanyData();
        return z;
    }
    static QString Read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The text of every element of that name, in the order of the file.
    static QStringList All(const QString &xml, const QString &element)
    {
        QStringList out;
        const QRegularExpression re(QStringLiteral("<%1>([^<]*)</%1>").arg(element));
        for (auto it = re.globalMatch(xml); it.hasNext();)
            out << it.next().captured(1);
        return out;
    }
    static void ExpectValid(const QString &path)
    {
        const QStringList errors = jpktest::ValidateJpk(path);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    }
    lidrano::ZakupWpis Kind(vb::Date d, const char *number, std::int16_t kind, const char *net, const char *vat = "0")
    {
        lidrano::ZakupWpis z = Purchase(d, QString::fromUtf8(number), QStringLiteral("Dostawca"), QStringLiteral("5260001246"));
        z.rodzajWnt = kind;
        z.netto0 = Cur(net);
        lidrano::PrzeliczSumyZakupu(z);
        z.vatRazem = Cur(vat);
        return z;
    }
};

struct FileCase {
    const char *name;
    VatLayout layout;
    int year, month;
    bool rows;
    const char *fileName;
};

TEST_F(JpkVat, EveryFileOfTheTableValidatesAgainstItsSchema)
{
    JPK_REQUIRE_SCHEMAS();
    const FileCase cases[] = {
        {"(3), a month of 2020", VatLayout::Third, 2020, 3, true, "JPK_5260001246_3_2024-03-15.xml"},
        {"(3), a month of 2017", VatLayout::Third, 2017, 5, true, "JPK_5260001246_5_2024-03-15.xml"},
        {"(3), a month of 2022: the period the schema requires", VatLayout::Third, 2022, 11, true,
         "JPK_5260001246_11_2024-03-15.xml"},
        {"(3), an empty month", VatLayout::Third, 2020, 4, false, "JPK_5260001246_4_2024-03-15.xml"},
        {"(2), a month of 2016", VatLayout::Second, 2016, 12, true, "JPK_5260001246_12_2024-03-15.xml"},
        {"(2), a month of 2017", VatLayout::Second, 2017, 5, true, "JPK_5260001246_5_2024-03-15.xml"},
        {"(2), an empty month", VatLayout::Second, 2017, 6, false, "JPK_5260001246_6_2024-03-15.xml"},
    };
    for (const auto &[year, month] : {std::pair{2020, 3}, {2017, 5}, {2022, 11}, {2016, 12}})
        jpktest::AddMonth(*this, year, month);
    Exec(QStringLiteral("UPDATE firma SET ulica=?, nr_domu=?, kod=?, miasto=?, poczta=?, wojewodztwo=?, gmina=?"),
         {QStringLiteral("Długa"), QStringLiteral("5/7"), QStringLiteral("00-001"), QStringLiteral("Warszawa"),
          QStringLiteral("Warszawa"), QStringLiteral("mazowieckie"), QString()});
    common::LoadCompanyData();
    for (const FileCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Folder()).removeRecursively();
        const JpkVatTask z = Task(c.layout, c.year, c.month);
        ASSERT_EQ(CheckJpkVat(z), QStringList());
        const QString path = WriteJpkVat(common::CompanyDb, z);
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromLatin1(c.fileName));
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(c.fileName)});
        ExpectValid(path);
        const QString xml = Read(path);
        EXPECT_EQ(xml.contains(QStringLiteral("<SprzedazCtrl>")), c.rows);
        EXPECT_EQ(xml.contains(QStringLiteral("<ZakupCtrl>")), c.rows);
        const QDate first(c.year, c.month, 1);
        EXPECT_TRUE(xml.contains(QStringLiteral("<DataOd>%1</DataOd>").arg(first.toString(Qt::ISODate))));
        EXPECT_TRUE(xml.contains(QStringLiteral("<DataDo>%1</DataDo>").arg(first.addMonths(1).addDays(-1).toString(Qt::ISODate))));
    }
}

TEST_F(JpkVat, TheLayout3OfAMonthAsHandComputed)
{
    jpktest::AddMonth(*this, 2020, 3);
    Exec(QStringLiteral("UPDATE firma SET nip=?, email=?"), {QStringLiteral("526 000 12 46"), QString()});
    common::LoadCompanyData();
    const QString path = WriteJpkVat(common::CompanyDb, Task(VatLayout::Third, 2020, 3));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // UTF-8 without a byte-order mark, one element a line, lines ended by CR LF.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<JPK xmlns="
                                 "\"http://jpk.mf.gov.pl/wzor/2017/11/13/1113/\" xmlns:etd=\"http://crd.gov.pl/xml/schematy/"
                                 "dziedzinowe/mf/2016/01/25/eD/DefinicjeTypy/\">\r\n<Naglowek>\r\n"
                                 "<KodFormularza kodSystemowy=\"JPK_VAT (3)\" wersjaSchemy=\"1-1\">JPK_VAT</KodFormularza>\r\n"
                                 "<WariantFormularza>3</WariantFormularza>\r\n<CelZlozenia>0</CelZlozenia>\r\n"
                                 "<DataWytworzeniaJPK>2024-03-15T10:30:05+01:00</DataWytworzeniaJPK>\r\n"
                                 "<DataOd>2020-03-01</DataOd>\r\n<DataDo>2020-03-31</DataDo>\r\n"
                                 "<NazwaSystemu>System Tramondi</NazwaSystemu>\r\n</Naglowek>\r\n<Podmiot1>\r\n"
                                 "<NIP>5260001246</NIP>\r\n<PelnaNazwa>Firma testowa sp. z o.o.</PelnaNazwa>\r\n</Podmiot1>\r\n"
                                 "<SprzedazWiersz>\r\n<LpSprzedazy>1</LpSprzedazy>\r\n"))
        << bytes.left(900).toStdString();
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    EXPECT_TRUE(bytes.endsWith("</ZakupCtrl>\r\n</JPK>\r\n"));
    const QString xml = QString::fromUtf8(bytes);
    for (const char *line : {
             "<NrKontrahenta>5260001246</NrKontrahenta>\r\n<NazwaKontrahenta>Kowalski &amp; Syn &lt;Hurt&gt;</NazwaKontrahenta>"
             "\r\n<AdresKontrahenta>brak</AdresKontrahenta>\r\n<DowodSprzedazy>FV/1</DowodSprzedazy>\r\n"
             "<DataWystawienia>2020-03-10</DataWystawienia>\r\n<K_10>0</K_10>\r\n<K_11>0</K_11>\r\n<K_12>0</K_12>\r\n"
             "<K_15>0</K_15>\r\n<K_16>0</K_16>\r\n<K_17>0</K_17>\r\n<K_18>0</K_18>\r\n<K_19>1000</K_19>\r\n<K_20>230</K_20>\r\n"
             "<K_21>0</K_21>\r\n<K_22>0</K_22>\r\n<K_31>0</K_31>\r\n</SprzedazWiersz>",
             // A foreign number as typed (these layouts have no country element), without dashes.
             "<NrKontrahenta>GR123456789</NrKontrahenta>\r\n<NazwaKontrahenta>Ελληνική Εταιρεία</NazwaKontrahenta>",
             // The bare number: blanks and dashes taken out, a foreign prefix kept.
             "<NrKontrahenta>DE123456789</NrKontrahenta>",
             "<NrKontrahenta>brak</NrKontrahenta>\r\n<NazwaKontrahenta>Nowak</NazwaKontrahenta>",
             // The free rate at 5 % in the 5 % fields.
             "<K_15>100</K_15>\r\n<K_16>5</K_16>",
             // A row from the purchase register keeps the address's separators when it has no address.
             "<NazwaKontrahenta>Müller GmbH</NazwaKontrahenta>\r\n<AdresKontrahenta>, , </AdresKontrahenta>\r\n"
             "<DowodSprzedazy>WNT/2</DowodSprzedazy>",
             // Acquisition: 23 % of the net.
             "<DowodSprzedazy>WNT/2</DowodSprzedazy>\r\n<DataWystawienia>2020-03-10</DataWystawienia>\r\n<K_23>1000</K_23>\r\n"
             "<K_24>230</K_24>\r\n</SprzedazWiersz>",
             // Reverse charge: the net at the basic rate when the row has no VAT of its own.
             "<DowodSprzedazy>OO/3</DowodSprzedazy>\r\n<DataWystawienia>2020-03-10</DataWystawienia>\r\n<K_34>500</K_34>\r\n"
             "<K_35>115</K_35>\r\n</SprzedazWiersz>",
             "<DowodSprzedazy>IU/5</DowodSprzedazy>\r\n<DataWystawienia>2020-03-10</DataWystawienia>\r\n<K_27>300</K_27>\r\n"
             "<K_28>0</K_28>\r\n</SprzedazWiersz>",
             // 230 + 16 + 5 of the register, 230 of the acquisition, 115 of the reverse charge.
             "<SprzedazCtrl>\r\n<LiczbaWierszySprzedazy>8</LiczbaWierszySprzedazy>\r\n<PodatekNalezny>596</PodatekNalezny>\r\n"
             "</SprzedazCtrl>",
             "<ZakupWiersz>\r\n<LpZakupu>1</LpZakupu>\r\n<NrDostawcy>5260001246</NrDostawcy>\r\n"
             "<NazwaDostawcy>Hurtownia &quot;Pod Lipą&quot; &amp; Co</NazwaDostawcy>\r\n<AdresDostawcy>, , </AdresDostawcy>\r\n"
             "<DowodZakupu>FZ/1</DowodZakupu>\r\n<DataZakupu>2020-03-10</DataZakupu>\r\n<DataWplywu>2020-03-10</DataWplywu>\r\n"
             "<K_45>400</K_45>\r\n<K_46>92</K_46>\r\n</ZakupWiersz>",
             "<DowodZakupu>WNT/2</DowodZakupu>\r\n<DataZakupu>2020-03-10</DataZakupu>\r\n<DataWplywu>2020-03-10</DataWplywu>\r\n"
             "<K_45>1000</K_45>\r\n<K_46>230</K_46>",
             "<DowodZakupu>ST/4</DowodZakupu>\r\n<DataZakupu>2020-03-10</DataZakupu>\r\n<DataWplywu>2020-03-10</DataWplywu>\r\n"
             "<K_43>2000</K_43>\r\n<K_44>460</K_44>",
             // The reverse charge last, after the month's five places; its tax as on the sales side.
             "<LpZakupu>6</LpZakupu>\r\n<NrDostawcy>5260001246</NrDostawcy>\r\n<NazwaDostawcy>Złomex</NazwaDostawcy>\r\n"
             "<AdresDostawcy>, , </AdresDostawcy>\r\n<DowodZakupu>OO/3</DowodZakupu>\r\n<DataZakupu>2020-03-10</DataZakupu>\r\n"
             "<DataWplywu>2020-03-10</DataWplywu>\r\n<K_45>500</K_45>\r\n<K_46>115</K_46>\r\n</ZakupWiersz>",
             // 92 + 230 + 460 + 0 + 115.
             "<ZakupCtrl>\r\n<LiczbaWierszyZakupow>5</LiczbaWierszyZakupow>\r\n<PodatekNaliczony>897</PodatekNaliczony>\r\n"
             "</ZakupCtrl>",
         })
        EXPECT_TRUE(xml.contains(QString::fromUtf8(line))) << line;
    // A row of a fiscal-till report is not in this layout; the purchases keep their places.
    EXPECT_FALSE(xml.contains(QStringLiteral("RK/5")));
    EXPECT_EQ(All(xml, QStringLiteral("LpSprzedazy")), QString("1 2 3 4 5 6 7 8").split(u' '));
    EXPECT_EQ(All(xml, QStringLiteral("LpZakupu")), QString("1 2 4 5 6").split(u' '));
    EXPECT_FALSE(xml.contains(QStringLiteral("<Email>")));
}

TEST_F(JpkVat, TheLayout2OfAMonthAsHandComputed)
{
    JPK_REQUIRE_SCHEMAS();
    jpktest::AddMonth(*this, 2017, 5);
    Exec(QStringLiteral("UPDATE firma SET ulica=?, nr_domu=?, kod=?, miasto=?, poczta=?, kodkraju=?, regon=?"),
         {QStringLiteral("Długa & Krótka"), QStringLiteral("5"), QStringLiteral("00-001"), QStringLiteral("Warszawa"),
          QString(), QStringLiteral("pl"), QStringLiteral("012-345-678")});
    common::LoadCompanyData();
    JpkVatTask z = Task(VatLayout::Second, 2017, 5);
    z.purpose = 2;
    const QString path = WriteJpkVat(common::CompanyDb, z);
    ExpectValid(path);
    const QString xml = Read(path);
    for (const char *line : {
             "<KodFormularza kodSystemowy=\"JPK_VAT (2)\" wersjaSchemy=\"1-0\">JPK_VAT</KodFormularza>\r\n"
             "<WariantFormularza>2</WariantFormularza>\r\n<CelZlozenia>2</CelZlozenia>\r\n"
             "<DataWytworzeniaJPK>2024-03-15T10:30:05+01:00</DataWytworzeniaJPK>\r\n<DataOd>2017-05-01</DataOd>\r\n"
             "<DataDo>2017-05-31</DataDo>\r\n<DomyslnyKodWaluty>PLN</DomyslnyKodWaluty>\r\n<KodUrzedu>1471</KodUrzedu>\r\n"
             "</Naglowek>\r\n<Podmiot1>\r\n<IdentyfikatorPodmiotu>\r\n<etd:NIP>5260001246</etd:NIP>\r\n"
             "<etd:PelnaNazwa>Firma testowa sp. z o.o.</etd:PelnaNazwa>\r\n<etd:REGON>012345678</etd:REGON>\r\n"
             "</IdentyfikatorPodmiotu>\r\n<AdresPodmiotu>\r\n<KodKraju>PL</KodKraju>\r\n<Ulica>Długa &amp; Krótka</Ulica>\r\n"
             "<NrDomu>5</NrDomu>\r\n<Miejscowosc>Warszawa</Miejscowosc>\r\n<KodPocztowy>00-001</KodPocztowy>\r\n"
             "</AdresPodmiotu>\r\n</Podmiot1>\r\n<SprzedazWiersz typ=\"G\">\r\n<LpSprzedazy>1</LpSprzedazy>",
             // Every element of the row, those without an amount as 0.00.
             "<DowodSprzedazy>FV/1</DowodSprzedazy>\r\n<DataWystawienia>2017-05-10</DataWystawienia>\r\n<K_10>0</K_10>\r\n"
             "<K_11>0</K_11>\r\n<K_12>0</K_12>\r\n<K_13>0</K_13>\r\n<K_14>0.00</K_14>\r\n<K_15>0</K_15>\r\n<K_16>0</K_16>\r\n"
             "<K_17>0</K_17>\r\n<K_18>0</K_18>\r\n<K_19>1000</K_19>\r\n<K_20>230</K_20>\r\n<K_21>0</K_21>\r\n<K_22>0</K_22>\r\n"
             "<K_23>0.00</K_23>",
             "<K_30>0.00</K_30>\r\n<K_31>0</K_31>\r\n<K_32>0.00</K_32>",
             "<K_39>0.00</K_39>\r\n</SprzedazWiersz>",
             // The fiscal-till report's row is in this layout.
             "<DowodSprzedazy>RK/5</DowodSprzedazy>",
             // No address: "0" in this layout, whichever register the row comes from.
             "<AdresKontrahenta>0</AdresKontrahenta>\r\n<DowodSprzedazy>WNT/2</DowodSprzedazy>",
             "<AdresDostawcy>0</AdresDostawcy>\r\n<DowodZakupu>FZ/1</DowodZakupu>",
             // The acquisition's tax as the row holds it.
             "<K_23>1000</K_23>\r\n<K_24>0</K_24>\r\n<K_25>0.00</K_25>",
             "<K_34>500</K_34>\r\n<K_35>115</K_35>",
             // 230 + 16 + 5 + 115 of the register, 115 of the reverse charge.
             "<LiczbaWierszySprzedazy>9</LiczbaWierszySprzedazy>\r\n<PodatekNalezny>481</PodatekNalezny>",
             "<ZakupWiersz typ=\"G\">\r\n<LpZakupu>1</LpZakupu>",
             // No fixed-asset fields in this layout's rows: the 23 % columns.
             "<DowodZakupu>ST/4</DowodZakupu>\r\n<DataZakupu>2017-05-10</DataZakupu>\r\n<DataWplywu>2017-05-10</DataWplywu>\r\n"
             "<K_43>0.00</K_43>\r\n<K_44>0.00</K_44>\r\n<K_45>2000</K_45>\r\n<K_46>460</K_46>\r\n<K_47>0.00</K_47>\r\n"
             "<K_48>0.00</K_48>\r\n<K_49>0.00</K_49>\r\n<K_50>0.00</K_50>\r\n</ZakupWiersz>",
             // 92 + 0 + 460 + 0 + 115.
             "<LiczbaWierszyZakupow>5</LiczbaWierszyZakupow>\r\n<PodatekNaliczony>667</PodatekNaliczony>",
         })
        EXPECT_TRUE(xml.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(xml.contains(QStringLiteral("<Poczta>")));
}

TEST_F(JpkVat, SalesRowsFromPurchasesEachOnceWithTheirTaxInTheTotal)
{
    const vb::Date d = vb::Date::fromYMD(2020, 3, 5);
    // Kinds: 5 an acquisition of means of transport, 7 services under art. 28b, 1 with the
    // reverse-charge mark, 3 with a tax of four decimals, 4 with its own VAT, 9 half deducted.
    lidrano::ZakupWpis art103 = Kind(d, "T/1", lidrano::WntArt103, "100");
    lidrano::ZakupWpis services28b = Kind(d, "U/2", lidrano::ImportUslugUe, "1000", "230");
    lidrano::ZakupWpis acquisitionOo = Kind(d, "W/3", lidrano::Wnt, "33.33");
    acquisitionOo.oo = 1;
    lidrano::ZakupWpis import = Kind(d, "I/4", lidrano::ImportUslug, "10", "2.305");
    // An acquisition marked for the reverse charge with a VAT of its own: its sales row and its
    // deduction both take 23 % of the net.
    lidrano::ZakupWpis acquisitionOoVat = Kind(d, "W/7", lidrano::Wnt, "100", "8");
    acquisitionOoVat.oo = 1;
    lidrano::ZakupWpis buyerOwes = Kind(d, "N/5", lidrano::NabywcaPodatnikiem, "200", "16");
    lidrano::ZakupWpis half = Purchase(d, QStringLiteral("P/6"), QStringLiteral("Auto"), QString());
    half.rodzajWnt = lidrano::Zakup50;
    half.grid[lidrano::VatRow::R23] = {Cur("100"), Cur("23"), Cur("123")};
    lidrano::PrzeliczSumyZakupu(half);
    half.vatOdliczony = Cur("11.5");
    for (const lidrano::ZakupWpis *z : {&art103, &services28b, &acquisitionOo, &import, &buyerOwes, &half, &acquisitionOoVat})
        Add(*z);
    lidrano::SprzedazWpis oo = Sale(d, QStringLiteral("S/1"), QStringLiteral("Odbiorca"), QStringLiteral("5260001246"));
    oo.netto0Kraj = Cur("40");
    oo.nettoRazem = Cur("40");
    oo.ooSprz = 1;
    oo.kontrahentAdres.ulica = QStringLiteral("Polna 1");
    oo.kontrahentAdres.miasto = QStringLiteral("Łódź");
    Add(oo);

    const QString path = WriteJpkVat(common::CompanyDb, Task(VatLayout::Third, 2020, 3));
    if (!jpktest::SchemaFolder().isEmpty())
        ExpectValid(path);
    const QString xml = Read(path);
    for (const char *line : {
             // A reverse-charge sale: its domestic 0 % in K_13 as 0, its net in K_31.
             "<AdresKontrahenta>Polna 1, , Łódź</AdresKontrahenta>",
             "<K_12>0</K_12>\r\n<K_13>0</K_13>\r\n<K_15>0</K_15>",
             "<K_22>0</K_22>\r\n<K_31>40</K_31>",
             // The means of transport: 23 % in K_24 and again in K_38.
             "<DowodSprzedazy>T/1</DowodSprzedazy>\r\n<DataWystawienia>2020-03-05</DataWystawienia>\r\n<K_23>100</K_23>\r\n"
             "<K_24>23</K_24>\r\n<K_38>23</K_38>\r\n</SprzedazWiersz>",
             // 33.33 × 23 % = 7.6659.
             "<K_23>33.33</K_23>\r\n<K_24>7.67</K_24>",
             "<K_34>200</K_34>\r\n<K_35>16</K_35>",
             "<K_27>10</K_27>\r\n<K_28>2.31</K_28>",
             "<K_29>1000</K_29>\r\n<K_30>230</K_30>",
             "<DowodSprzedazy>W/7</DowodSprzedazy>\r\n<DataWystawienia>2020-03-05</DataWystawienia>\r\n<K_23>100</K_23>\r\n"
             "<K_24>23</K_24>\r\n</SprzedazWiersz>",
             // 7.67 + 23 + 16 + 2.31 + 230: the art. 103 tax is paid apart.
             "<LiczbaWierszySprzedazy>7</LiczbaWierszySprzedazy>\r\n<PodatekNalezny>278.98</PodatekNalezny>",
             // Half of the 23 deducted.
             "<DowodZakupu>P/6</DowodZakupu>\r\n<DataZakupu>2020-03-05</DataZakupu>\r\n<DataWplywu>2020-03-05</DataWplywu>\r\n"
             "<K_45>100</K_45>\r\n<K_46>11.5</K_46>",
             // Acquisitions' input tax at 23 %; the reverse charge's own VAT.
             "<DowodZakupu>T/1</DowodZakupu>\r\n<DataZakupu>2020-03-05</DataZakupu>\r\n<DataWplywu>2020-03-05</DataWplywu>\r\n"
             "<K_45>100</K_45>\r\n<K_46>23</K_46>",
             "<DowodZakupu>N/5</DowodZakupu>\r\n<DataZakupu>2020-03-05</DataZakupu>\r\n<DataWplywu>2020-03-05</DataWplywu>\r\n"
             "<K_45>200</K_45>\r\n<K_46>16</K_46>",
             "<DowodZakupu>W/3</DowodZakupu>\r\n<DataZakupu>2020-03-05</DataZakupu>\r\n<DataWplywu>2020-03-05</DataWplywu>\r\n"
             "<K_45>33.33</K_45>\r\n<K_46>7.67</K_46>",
             "<DowodZakupu>W/7</DowodZakupu>\r\n<DataZakupu>2020-03-05</DataZakupu>\r\n<DataWplywu>2020-03-05</DataWplywu>\r\n"
             "<K_45>100</K_45>\r\n<K_46>23</K_46>",
             // 23 + 0 + 0 + 11.5 of the month's places, 7.67 + 16 + 23 of the reverse charge.
             "<LiczbaWierszyZakupow>7</LiczbaWierszyZakupow>\r\n<PodatekNaliczony>81.17</PodatekNaliczony>",
         })
        EXPECT_TRUE(xml.contains(QString::fromUtf8(line))) << line;
    // The acquisition marked for the reverse charge is one sales row, not two.
    EXPECT_EQ(xml.count(QStringLiteral("<DowodSprzedazy>W/3</DowodSprzedazy>")), 1);
    EXPECT_EQ(All(xml, QStringLiteral("LpZakupu")), QString("1 2 4 6 8 9 10").split(u' '));
}

TEST_F(JpkVat, TextsThatWouldBreakTheFileAreMadeFitForIt)
{
    JPK_REQUIRE_SCHEMAS();
    lidrano::SprzedazWpis s = Sale(vb::Date::fromYMD(2020, 3, 1), QStringLiteral("F\"V\"/<1>&'x'\x01"),
                                   QStringLiteral("A\x02 \"B\" <C> & 'D'\n"), QStringLiteral("  "));
    s.grid[lidrano::VatRow::R23] = {Cur("10"), Cur("2.30"), Cur("12.30")};
    s.kontrahentAdres.ulica = QStringLiteral("<Rynek> & \"1\"");
    Add(s);
    Exec(QStringLiteral("UPDATE firma SET nazwa=?, miasto=?"), {QStringLiteral("<Firma> & \"Syn\""), QStringLiteral("Kraków")});
    common::LoadCompanyData();
    for (const VatLayout w : {VatLayout::Third, VatLayout::Second}) {
        const QString path = WriteJpkVat(common::CompanyDb, Task(w, 2020, 3));
        ExpectValid(path);
        const QString xml = Read(path);
        EXPECT_TRUE(xml.contains(QStringLiteral("<NazwaKontrahenta>A &quot;B&quot; &lt;C&gt; &amp; 'D'</NazwaKontrahenta>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<DowodSprzedazy>F&quot;V&quot;/&lt;1&gt;&amp;'x'</DowodSprzedazy>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("PelnaNazwa>&lt;Firma&gt; &amp; &quot;Syn&quot;</")));
        EXPECT_TRUE(xml.contains(QStringLiteral("<NrKontrahenta>brak</NrKontrahenta>")));
        EXPECT_TRUE(xml.contains(QStringLiteral("&lt;Rynek&gt; &amp; &quot;1&quot;")));
    }
}

// A Polish number typed in its EU form, with blanks, for the company and a partner: the bare
// numbers in both layouts (they have no element for the country).
TEST_F(JpkVat, APolishNumberTypedWithItsPrefixIsWrittenBare)
{
    JPK_REQUIRE_SCHEMAS();
    Exec(QStringLiteral("UPDATE firma SET nip=?, miasto=?"), {QStringLiteral("PL 5260001246"), QStringLiteral("Kraków")});
    common::LoadCompanyData();
    lidrano::SprzedazWpis s = Sale(vb::Date::fromYMD(2020, 3, 1), QStringLiteral("FV/1"), QStringLiteral("Kupiec"),
                                   QStringLiteral("PL 5260250995"));
    s.grid[lidrano::VatRow::R23] = {Cur("100"), Cur("23"), Cur("123")};
    Add(s);
    for (const VatLayout w : {VatLayout::Third, VatLayout::Second}) {
        const QString path = WriteJpkVat(common::CompanyDb, Task(w, 2020, 3));
        EXPECT_EQ(QFileInfo(path).fileName(), QStringLiteral("JPK_5260001246_3_2024-03-15.xml"));
        ExpectValid(path);
        const QString xml = Read(path);
        EXPECT_TRUE(xml.contains(QStringLiteral("NIP>5260001246</"))) << int(w);
        EXPECT_TRUE(xml.contains(QStringLiteral("<NrKontrahenta>5260250995</NrKontrahenta>"))) << int(w);
        QFile::remove(path);
    }
}

TEST_F(JpkVat, TheDateOfSaleIsWrittenWhenItDiffers)
{
    JPK_REQUIRE_SCHEMAS();
    Exec(QStringLiteral("UPDATE firma SET miasto=?"), {QStringLiteral("Kraków")});
    common::LoadCompanyData();
    lidrano::SprzedazWpis s = Sale(vb::Date::fromYMD(2020, 3, 10), QStringLiteral("FV/1"), QStringLiteral("A"), QString());
    s.dataTransakcji = vb::Date::fromYMD(2020, 2, 27);
    s.grid[lidrano::VatRow::R23] = {Cur("100"), Cur("23"), Cur("123")};
    Add(s);
    for (const VatLayout w : {VatLayout::Third, VatLayout::Second}) {
        const QString path = WriteJpkVat(common::CompanyDb, Task(w, 2020, 3));
        ExpectValid(path);
        EXPECT_TRUE(Read(path).contains(QStringLiteral("<DataWystawienia>2020-03-10</DataWystawienia>\r\n"
                                                       "<DataSprzedazy>2020-02-27</DataSprzedazy>\r\n<K_")))
            << int(w);
        QFile::remove(path);
    }
}

TEST_F(JpkVat, ARowTheFileCannotCarryLeavesNoFileBehind)
{
    jpktest::AddMonth(*this, 2020, 3);
    lidrano::ZakupWpis undated = Purchase(vb::Date::fromYMD(2020, 3, 20), QStringLiteral("Z/9"), QStringLiteral("X"), QString());
    undated.dataWystawienia.reset();
    undated.lp = 9;
    Add(undated);
    const QString earlier = Earlier(QStringLiteral("JPK_5260001246_3_2024-03-15.xml"));
    ExpectRefused([&] { WriteJpkVat(common::CompanyDb, Task(VatLayout::Third, 2020, 3)); },
                  QStringLiteral("Ewidencja zakupów, wpis nr 9: brak daty wystawienia dokumentu zakupu. Popraw wpis w "
                                 "ewidencji i zapisz plik ponownie."),
                  earlier);
}

TEST_F(JpkVat, WhatTheSchemaWouldRejectStopsTheFileWithItsMessage)
{
    struct Case {
        const char *name;
        VatLayout layout;
        int year;
        QString sql;
        dao::Params params;
        QStringList messages;
    };
    const auto where = [](const char *page) { return QStringLiteral(" - System/Firma/Dane Firmy, zakładka ") + QString::fromUtf8(page); };
    const Case cases[] = {
        {"(3): NIP, name and an e-mail the schema does not take", VatLayout::Third, 2020,
         QStringLiteral("UPDATE firma SET nip=?, nazwa=?, email=?"),
         {QStringLiteral("12-34"), QStringLiteral("  "), QStringLiteral("biuro@firma")},
         {QStringLiteral("Proszę wypełnić NIP firmy (10 cyfr)") + where("VAT/Personalne"),
          QStringLiteral("Proszę wypełnić nazwę firmy") + where("Nazwa"),
          QStringLiteral("Adres e-mail musi mieć postać nazwa@domena.pl (najwyżej 50 znaków)") + where("Rejestr")}},
        {"(3): a period after the schema's", VatLayout::Third, 2030, QStringLiteral("UPDATE firma SET email=email"), {},
         {QStringLiteral("Plik JPK_VAT (3) można utworzyć za miesiące od 07.2016 do 12.2029 (rok podatkowy: 2030).")}},
        {"(2): the office, the REGON and the address", VatLayout::Second, 2017,
         QStringLiteral("UPDATE firma SET kod_us=?, regon=?, kodkraju=?, miasto=?, nr_domu=?"),
         {QStringLiteral("0000"), QStringLiteral("12345"), QStringLiteral(" "), vb::Null, QStringLiteral("12345/6789")},
         {QStringLiteral("Proszę wypełnić kod Urzędu Skarbowego") + where("Bank/US"),
          QStringLiteral("REGON firmy musi mieć 9 albo 14 cyfr") + where("VAT/Personalne"),
          QStringLiteral("Proszę wypełnić kod kraju (np. PL)") + where("Bank/US"),
          QStringLiteral("Proszę wypełnić miejscowość") + where("Adres"),
          QStringLiteral("Numer domu może mieć najwyżej 9 znaków") + where("Adres")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CompleteCompany();
        Exec(QStringLiteral("UPDATE firma SET miasto=?"), {QStringLiteral("Warszawa")});
        common::LoadCompanyData();
        Exec(c.sql, c.params);
        common::LoadCompanyData();
        const JpkVatTask z = Task(c.layout, c.year, 3);
        EXPECT_EQ(CheckJpkVat(z), c.messages);
        EXPECT_THROW(WriteJpkVat(common::CompanyDb, z), JpkError);
        EXPECT_FALSE(QDir(Folder()).exists() && !QDir(Folder()).entryList(QDir::Files).isEmpty());
    }
    // The purpose within what the schemas take; the country code of Greece as their list has it.
    JpkVatTask z = Task(VatLayout::Third, 2020, 3);
    z.purpose = 1000;
    EXPECT_EQ(CheckJpkVat(z), QStringList{QStringLiteral("Numer kolejnego pliku musi być liczbą od 0 do 999.")});
    z.company.countryCode = QStringLiteral(" el");
    EXPECT_EQ(VatCountryCode(z.company), "GR");
}

} // namespace
