// The JPK_V7 files written from the registers, validated against the official schemas, and the
// checks that stop a file before anything is written.
#include "common/session.h"
#include "jpk_support.h"
#include "common/companydata.h"
#include "lidrano/jpk/v7computation.h"
#include "lidrano/jpk/v7registerpart.h"
#include "lidrano/jpk/v7file.h"
#include "lidrano/jpk/declarationstore.h"
#include "lidrano/jpk/xmlwriter.h"
#include "xsd_support.h"
#include <QDir>
#include <QTimeZone>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <functional>

namespace {

using namespace lidrano::jpk;
using jpktest::Cur;

class JpkFile : public jpktest::Jpk {
protected:
    // The task of the window for these picks, with the fields computed from the registers.
    V7FileTask Task(const V7Choice &w)
    {
        common::Session().TaxYear = std::int16_t(w.year);
        V7FileTask z;
        z.choice = w;
        WyczyscPola(z.fields);
        const std::vector<int> months =
            w.kind == V7Kind::V7M ? std::vector<int>{w.month} : QuarterMonths(w.quarter, w.monthOfQuarter);
        ComputeV7Declaration(z.fields, lidrano::declarations::ReadVatPeriodFigures(common::CompanyDb, V7Query(w, w.year, months)),
                             ReadCarryOver(common::CompanyDb, w.year, PreviousPeriod(w)));
        z.company = FileCompanyData();
        z.taxYear = w.year;
        z.workDate = common::WorkDate;
        // Spring 2024 in Poland: an hour ahead of UTC.
        z.createdAt = QDateTime(QDate(2024, 3, 15), QTime(10, 30, 5), QTimeZone(3600));
        z.folder = Folder();
        z.rate = Cur("23");
        return z;
    }
    static QString Read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
};

V7Choice Monthly(int year, int month)
{
    V7Choice w;
    w.year = year;
    w.month = month;
    return w;
}

V7Choice Quarterly(int year, int quarter, int monthOfQuarter)
{
    V7Choice w;
    w.kind = V7Kind::V7K;
    w.year = year;
    w.quarter = quarter;
    w.monthOfQuarter = monthOfQuarter;
    w.declarationAndRegisters = monthOfQuarter == 2;
    return w;
}

struct V7FileCase {
    const char *name;
    V7Choice w;
    int purpose = 0, part = -1;
    bool rows = true, naturalPerson = false;
    const char *fileName;
    bool declaration, registers;
};

TEST_F(JpkFile, EveryFileOfTheTableValidatesAgainstItsSchema)
{
    JPK_REQUIRE_SCHEMAS();
    const V7FileCase cases[] = {
        {"monthly (2)", Monthly(2023, 3), 0, -1, true, false, "JPK_V7M_v2_5260001246_3_2024-03-15.xml", true, true},
        {"quarterly (2), third month", Quarterly(2022, 1, 2), 0, -1, true, true, "JPK_V7K_v2_5260001246_01_3_2024-03-15.xml",
         true, true},
        {"monthly (1), natural person", Monthly(2021, 5), 0, -1, true, true, "JPK_V7M_5260001246_5_2024-03-15.xml", true, true},
        {"quarterly (1), first month: no declaration", Quarterly(2021, 2, 0), 0, -1, true, false,
         "JPK_V7K_5260001246_02_4_2024-03-15.xml", false, true},
        {"correction of the registers alone", Monthly(2023, 3), 1, 2, true, false,
         "JPK_V7M_v2_5260001246_3_2024-03-15_korekta.xml", false, true},
        {"correction of the declaration alone", Monthly(2023, 3), 1, 1, true, false,
         "JPK_V7M_v2_5260001246_3_2024-03-15_korekta.xml", true, false},
        {"an empty month", Monthly(2023, 6), 0, -1, false, false, "JPK_V7M_v2_5260001246_6_2024-03-15.xml", true, true},
    };
    AddMonth(*this, 2023, 3);
    AddMonth(*this, 2022, 3);
    AddMonth(*this, 2021, 5);
    AddMonth(*this, 2021, 4);
    for (const V7FileCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(Folder()).removeRecursively();
        Exec(QStringLiteral("UPDATE firma SET prawna_fizyczna=?, pierwszeimie=?, nazwisko=?, dataurodzenia=?"),
             {c.naturalPerson, QStringLiteral("Jan"), QStringLiteral("Kowalski"), vb::Date::fromYMD(1970, 5, 6)});
        common::LoadCompanyData();
        V7Choice w = c.w;
        w.purpose = c.purpose;
        w.correctionPart = c.part;
        const V7FileTask z = Task(w);
        ASSERT_EQ(CheckV7File(z), QStringList());
        const QString path = WriteV7File(common::CompanyDb, z);
        EXPECT_EQ(QFileInfo(path).fileName(), QString::fromLatin1(c.fileName));
        EXPECT_EQ(QDir(Folder()).entryList(QDir::Files), QStringList{QString::fromLatin1(c.fileName)});
        const QStringList errors = jpktest::ValidateJpk(path);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        const QString xml = Read(path);
        EXPECT_EQ(xml.contains(QStringLiteral("<Deklaracja>")), c.declaration);
        EXPECT_EQ(xml.contains(QStringLiteral("<Ewidencja>")), c.registers);
        EXPECT_EQ(xml.contains(QStringLiteral("<SprzedazWiersz>")), c.registers && c.rows);
        EXPECT_EQ(xml.contains(QStringLiteral("<etd:DataUrodzenia>1970-05-06</etd:DataUrodzenia>")), c.naturalPerson);
    }
}

TEST_F(JpkFile, TheMonthsRowsWithTheirControlsAndEscapedTexts)
{
    AddMonth(*this, 2023, 3);
    const QString path = WriteV7File(common::CompanyDb, Task(Monthly(2023, 3)));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // UTF-8 without a byte-order mark, one element a line, lines ended by CR LF.
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n<JPK xmlns="));
    EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n"));
    const QString xml = QString::fromUtf8(bytes);
    for (const char *line : {
             "<NazwaKontrahenta>Kowalski &amp; Syn &lt;Hurt&gt;</NazwaKontrahenta>",
             "<NazwaDostawcy>Hurtownia &quot;Pod Lipą&quot; &amp; Co</NazwaDostawcy>",
             // A Greek number typed with GR is EL in the schema's list.
             "<KodKrajuNadaniaTIN>EL</KodKrajuNadaniaTIN>\r\n<NrKontrahenta>123456789</NrKontrahenta>\r\n"
             "<NazwaKontrahenta>Ελληνική Εταιρεία</NazwaKontrahenta>",
             "<KodKrajuNadaniaTIN>DE</KodKrajuNadaniaTIN>\r\n<NrKontrahenta>123456789</NrKontrahenta>",
             "<NrKontrahenta>brak</NrKontrahenta>\r\n<NazwaKontrahenta>Nowak</NazwaKontrahenta>",
             "<TypDokumentu>FP</TypDokumentu>",
             "<GTU_06>1</GTU_06>\r\n<K_10>0</K_10>",
             // The free rate at 5 % in the 5 % fields.
             "<K_15>100</K_15>\r\n<K_16>5</K_16>",
             // Acquisition: 23 % of the net; reverse charge: the net at the basic rate.
             "<K_23>1000</K_23>\r\n<K_24>230</K_24>",
             "<K_31>500</K_31>\r\n<K_32>115</K_32>",
             "<LiczbaWierszySprzedazy>8</LiczbaWierszySprzedazy>\r\n<PodatekNalezny>580</PodatekNalezny>",
             "<DokumentZakupu>MK</DokumentZakupu>",
             "<K_40>2000</K_40>\r\n<K_41>460</K_41>",
             "<LiczbaWierszyZakupow>5</LiczbaWierszyZakupow>\r\n<PodatekNaliczony>897</PodatekNaliczony>",
             "<P_51>0</P_51>\r\n<P_53>317</P_53>\r\n<P_62>317</P_62>\r\n<P_ORDZU>0</P_ORDZU>",
             "<Rok>2023</Rok>\r\n<Miesiac>3</Miesiac>",
             "<KodFormularza kodSystemowy=\"JPK_V7M (2)\" wersjaSchemy=\"1-0E\">JPK_VAT</KodFormularza>",
             "<DataWytworzeniaJPK>2024-03-15T10:30:05+01:00</DataWytworzeniaJPK>",
         })
        EXPECT_TRUE(xml.contains(QString::fromUtf8(line))) << line;
    // A row of a fiscal-till report is not written; rows are numbered without gaps.
    EXPECT_FALSE(xml.contains(QStringLiteral("RK/5")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<LpZakupu>5</LpZakupu>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("<LpZakupu>6</LpZakupu>")));
}

// A month with one purchase on which the buyer owes the tax, 1 000 net at 23 %, however the
// purchase window took it: the declaration deducts exactly the tax its purchase rows carry.
TEST_F(JpkFile, TheDeclarationDeductsWhatTheRowsOfAReverseChargePurchaseCarry)
{
    JPK_REQUIRE_SCHEMAS();
    const struct {
        const char *name;
        std::function<void(lidrano::ZakupWpis &)> entered;
        bool buyersTaxAsDeducted = false;
    } cases[] = {
        {"at 0 % without VAT on the invoice", [](lidrano::ZakupWpis &z) { z.netto0 = Cur("1000"); }},
        {"at 23 % with its VAT", [](lidrano::ZakupWpis &z) { z.grid[lidrano::VatRow::R23] = {Cur("1000"), Cur("230"), Cur("1230")}; }},
        {"for taxed and exempt sales",
         [](lidrano::ZakupWpis &z) {
             z.netto0 = Cur("1000");
             z.przeznaczenie = lidrano::PrzeznMieszana;
         }},
        {"with the buyer's tax filled in as deducted", [](lidrano::ZakupWpis &z) { z.netto0 = Cur("1000"); }, true},
    };
    const QRegularExpression k43(QStringLiteral("<K_43>([^<]*)</K_43>"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("DELETE FROM ") + common::YearTableName(QStringLiteral("ewidzak_vat"), 2023));
        QDir(Folder()).removeRecursively();
        lidrano::ZakupWpis z = Purchase(vb::Date::fromYMD(2023, 3, 10), QStringLiteral("NP/1"), QStringLiteral("Stalex"),
                                        QStringLiteral("5260001246"));
        z.rodzajWnt = lidrano::NabywcaPodatnikiem;
        c.entered(z);
        lidrano::PrzeliczSumyZakupu(z);
        if (c.buyersTaxAsDeducted)
            lidrano::OdwrotneObciazenie(z, Cur("23"));
        Add(z);
        const V7FileTask task = Task(Monthly(2023, 3));
        const QString path = WriteV7File(common::CompanyDb, task);
        const QStringList errors = jpktest::ValidateJpk(path);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        const QString xml = Read(path);
        QStringList rows;
        for (auto m = k43.globalMatch(xml); m.hasNext();)
            rows << m.next().captured(1);
        EXPECT_EQ(rows, QStringList{QStringLiteral("230")}) << "one purchase row, its input tax";
        EXPECT_EQ(task.fields[43], QStringLiteral("230")) << "P_43 is the rows' input tax";
        for (const char *line : {"<K_31>1000</K_31>\r\n<K_32>230</K_32>", "<K_42>1000</K_42>\r\n<K_43>230</K_43>",
                                 "<PodatekNalezny>230</PodatekNalezny>", "<PodatekNaliczony>230</PodatekNaliczony>",
                                 "<P_31>1000</P_31>\r\n<P_32>230</P_32>", "<P_42>1000</P_42>\r\n<P_43>230</P_43>",
                                 "<P_51>0</P_51>"})
            EXPECT_TRUE(xml.contains(QString::fromLatin1(line))) << line;
    }
}

// Tax numbers typed with the PL prefix and blanks: the file carries the bare numbers, the
// partner's prefix in its country element, and the schema takes them.
TEST_F(JpkFile, TaxNumbersTypedWithAPrefixAndBlanksAreWrittenBare)
{
    JPK_REQUIRE_SCHEMAS();
    Exec(QStringLiteral("UPDATE firma SET nip=?"), {QStringLiteral("PL 5260001246")});
    common::LoadCompanyData();
    lidrano::SprzedazWpis s = Sale(vb::Date::fromYMD(2023, 3, 1), QStringLiteral("FV/1"), QStringLiteral("Kupiec"),
                                   QStringLiteral("PL 5260250995"));
    s.grid[lidrano::VatRow::R23] = {Cur("100"), Cur("23"), Cur("123")};
    Add(s);
    lidrano::ZakupWpis z = Purchase(vb::Date::fromYMD(2023, 3, 2), QStringLiteral("FZ/1"), QStringLiteral("Dostawca"),
                                    QStringLiteral("pl526 0250995"));
    z.grid[lidrano::VatRow::R23] = {Cur("100"), Cur("23"), Cur("123")};
    lidrano::PrzeliczSumyZakupu(z);
    Add(z);
    const V7FileTask task = Task(Monthly(2023, 3));
    ASSERT_EQ(CheckV7File(task), QStringList());
    const QString path = WriteV7File(common::CompanyDb, task);
    EXPECT_EQ(QFileInfo(path).fileName(), "JPK_V7M_v2_5260001246_3_2024-03-15.xml");
    const QStringList errors = jpktest::ValidateJpk(path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const QString xml = Read(path);
    for (const char *line : {"<NIP>5260001246</NIP>", "<KodKrajuNadaniaTIN>PL</KodKrajuNadaniaTIN>\r\n<NrKontrahenta>5260250995</NrKontrahenta>",
                             "<KodKrajuNadaniaTIN>PL</KodKrajuNadaniaTIN>\r\n<NrDostawcy>5260250995</NrDostawcy>"})
        EXPECT_TRUE(xml.contains(QString::fromLatin1(line))) << line;
}

// A sale whose delivery was completed on another day than the date the row is dated by names
// that day as its DataSprzedazy; one completed the same day has none.
TEST_F(JpkFile, TheDateOfSaleIsWrittenWhenItDiffers)
{
    JPK_REQUIRE_SCHEMAS();
    lidrano::SprzedazWpis earlier = Sale(vb::Date::fromYMD(2023, 3, 10), QStringLiteral("FV/1"), QStringLiteral("A"), QString());
    earlier.dataTransakcji = vb::Date::fromYMD(2023, 2, 27);
    earlier.grid[lidrano::VatRow::R23] = {Cur("100"), Cur("23"), Cur("123")};
    Add(earlier);
    lidrano::SprzedazWpis same = Sale(vb::Date::fromYMD(2023, 3, 12), QStringLiteral("FV/2"), QStringLiteral("B"), QString());
    same.grid[lidrano::VatRow::R23] = {Cur("100"), Cur("23"), Cur("123")};
    Add(same);
    const QString path = WriteV7File(common::CompanyDb, Task(Monthly(2023, 3)));
    const QStringList errors = jpktest::ValidateJpk(path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const QString xml = Read(path);
    EXPECT_TRUE(xml.contains(QStringLiteral("<DowodSprzedazy>FV/1</DowodSprzedazy>\r\n<DataWystawienia>2023-03-10</DataWystawienia>"
                                            "\r\n<DataSprzedazy>2023-02-27</DataSprzedazy>\r\n<K_10>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<DataWystawienia>2023-03-12</DataWystawienia>\r\n<K_10>")));
    EXPECT_EQ(xml.count(QStringLiteral("<DataSprzedazy>")), 1);
}

TEST_F(JpkFile, TextsThatWouldBreakTheFileAreMadeFitForIt)
{
    JPK_REQUIRE_SCHEMAS();
    lidrano::SprzedazWpis s = Sale(vb::Date::fromYMD(2023, 3, 1), QStringLiteral("F\"V\"/<1>&'x'\x01"),
                                   QStringLiteral("A\x02 \"B\" <C> & 'D'\n"), QStringLiteral("  "));
    s.grid[lidrano::VatRow::R23] = {Cur("10"), Cur("2.30"), Cur("12.30")};
    Add(s);
    Exec(QStringLiteral("UPDATE firma SET nazwa=?"), {QStringLiteral("<Firma> & \"Syn\"")});
    common::LoadCompanyData();
    const QString path = WriteV7File(common::CompanyDb, Task(Monthly(2023, 3)));
    const QStringList errors = jpktest::ValidateJpk(path);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    const QString xml = Read(path);
    EXPECT_TRUE(xml.contains(QStringLiteral("<NazwaKontrahenta>A &quot;B&quot; &lt;C&gt; &amp; 'D'</NazwaKontrahenta>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<DowodSprzedazy>F&quot;V&quot;/&lt;1&gt;&amp;'x'</DowodSprzedazy>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<PelnaNazwa>&lt;Firma&gt; &amp; &quot;Syn&quot;</PelnaNazwa>")));
    EXPECT_TRUE(xml.contains(QStringLiteral("<NrKontrahenta>brak</NrKontrahenta>")));
}

TEST_F(JpkFile, ARowTheFileCannotCarryLeavesNoFileBehind)
{
    AddMonth(*this, 2023, 3);
    lidrano::SprzedazWpis undated = Sale(vb::Date::fromYMD(2023, 3, 20), QStringLiteral("   "), QStringLiteral("X"), QString());
    undated.lp = 7;
    Add(undated);
    // An earlier file of the same name stays as it was.
    const QString earlier = Earlier(QStringLiteral("JPK_V7M_v2_5260001246_3_2024-03-15.xml"));
    ExpectRefused([&] { WriteV7File(common::CompanyDb, Task(Monthly(2023, 3))); },
                  QStringLiteral("Ewidencja sprzedaży, wpis nr 7: brak numeru dowodu. Popraw wpis w ewidencji i zapisz plik "
                                 "ponownie."),
                  earlier);
}

// A kind of document the files do not know (the registers keep 0 to 3) stops the file, naming
// the row, instead of leaving the row without its kind.
TEST_F(JpkFile, ADocumentTypeOffItsListStopsTheFile)
{
    AddMonth(*this, 2023, 3);
    const QString earlier = Earlier(QStringLiteral("JPK_V7M_v2_5260001246_3_2024-03-15.xml"));
    struct Case {
        const char *table, *document;
        QString message;
    };
    const Case cases[] = {
        {"ewidsprz_vat23", "FV/1", QStringLiteral("Ewidencja sprzedaży, wpis nr %1: nieznany typ dokumentu (99). Popraw wpis w "
                                                  "ewidencji i zapisz plik ponownie.")},
        {"ewidzak_vat23", "FZ/1", QStringLiteral("Ewidencja zakupów, wpis nr %1: nieznany typ dokumentu (99). Popraw wpis w "
                                                 "ewidencji i zapisz plik ponownie.")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.table);
        const QString table = QString::fromLatin1(c.table);
        Exec(QStringLiteral("UPDATE %1 SET typ=99 WHERE nr_dowodu=?").arg(table), {QString::fromLatin1(c.document)});
        const QString lp = Scalar(QStringLiteral("SELECT lp FROM %1 WHERE nr_dowodu=?").arg(table),
                                  {QString::fromLatin1(c.document)}).toString();
        ExpectRefused([&] { WriteV7File(common::CompanyDb, Task(Monthly(2023, 3))); }, c.message.arg(lp), earlier);
        Exec(QStringLiteral("UPDATE %1 SET typ=0 WHERE nr_dowodu=?").arg(table), {QString::fromLatin1(c.document)});
    }
}

TEST_F(JpkFile, MissingCompanyDataAndAWrongPeriodStopTheFileWithTheirMessages)
{
    struct Case {
        const char *name;
        QString sql;
        dao::Params params;
        V7Choice w;
        QStringList messages;
    };
    const Case cases[] = {
        {"e-mail and office code",
         QStringLiteral("UPDATE firma SET email=?, kod_us=?"),
         {QStringLiteral("  "), QStringLiteral("0000")},
         Monthly(2023, 3),
         {QStringLiteral("Proszę wypełnić kod Urzędu Skarbowego - System/Firma/Dane Firmy, zakładka Bank/US"),
          QStringLiteral("Proszę wypełnić adres e-mail - System/Firma/Dane Firmy, zakładka Rejestr")}},
        {"an office code the schemas' list does not hold", QStringLiteral("UPDATE firma SET kod_us=?"), {QStringLiteral("9999")},
         Monthly(2023, 3),
         {QStringLiteral("Kod Urzędu Skarbowego 9999 nie jest kodem żadnego urzędu skarbowego - popraw go - System/Firma/Dane "
                         "Firmy, zakładka Bank/US")}},
        {"NIP and name", QStringLiteral("UPDATE firma SET nip=?, nazwa=?"), {vb::Null, QString()}, Monthly(2023, 3),
         {QStringLiteral("Proszę wypełnić NIP firmy (10 cyfr) - System/Firma/Dane Firmy, zakładka VAT/Personalne"),
          QStringLiteral("Proszę wypełnić nazwę firmy - System/Firma/Dane Firmy, zakładka Nazwa")}},
        {"natural person without first name and birth date",
         QStringLiteral("UPDATE firma SET prawna_fizyczna=?, pierwszeimie=?, nazwisko=?, dataurodzenia=?, telefon=?"),
         {true, QString(), QStringLiteral("Kowalski"), vb::Null, QStringLiteral("+48 22 123 45 67 89")},
         Monthly(2023, 3),
         {QStringLiteral("Proszę wypełnić imię - System/Firma/Dane Firmy, zakładka VAT/Personalne"),
          QStringLiteral("Proszę wypełnić datę urodzenia - System/Firma/Dane Firmy, zakładka VAT/Personalne"),
          QStringLiteral("Numer telefonu może mieć najwyżej 16 znaków - System/Firma/Dane Firmy, zakładka Adres")}},
        {"another year than the working one", QStringLiteral("UPDATE firma SET email=email"), {}, Monthly(2022, 12),
         {QStringLiteral("Plik roku 2022 zawierałby ewidencje VAT roku podatkowego 2023. Wybierz rok 2023 albo zmień rok "
                         "podatkowy.")}},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        Exec(c.sql, c.params);
        common::LoadCompanyData();
        V7FileTask z = Task(Monthly(2023, 3));
        z.choice = c.w;
        EXPECT_EQ(CheckV7File(z), c.messages);
        EXPECT_THROW(WriteV7File(common::CompanyDb, z), JpkError);
        EXPECT_FALSE(QDir(Folder()).exists() && !QDir(Folder()).entryList(QDir::Files).isEmpty());
    }
}

TEST(XmlText, CharactersXmlCannotCarryBecomeBlanks)
{
    // A token as the schemas' token type keeps it: white space collapsed and trimmed.
    for (const auto &[text, token] : {std::pair{"a b", "a b"}, {" a b", "a b"}, {"a b ", "a b"}, {"a  b", "a b"},
                                      {"a\tb", "a b"}, {"", ""}, {"   ", ""}, {"a\xC2\xA0" "b", "a b"}, {"ąę żź", "ąę żź"}})
        EXPECT_EQ(TokenText(QString::fromUtf8(text)), QString::fromUtf8(token)) << text;
    EXPECT_EQ(XmlText(QStringLiteral("a\x01" "b\tc\r\nd")), "a b c  d");
    EXPECT_EQ(TokenText(QStringLiteral("  a\x01\x02 b  ")), "a b");
    EXPECT_EQ(XmlText(QString(QChar(0xD800)) + u'x'), " x");
    EXPECT_EQ(XmlText(QStringLiteral("zwykły & <tekst>")), "zwykły & <tekst>");
}

TEST(RowPartner, CountryCodesAsTheSchemasListHasThem)
{
    EXPECT_EQ(czyTIN(QStringLiteral("de123")), "DE");
    EXPECT_EQ(czyTIN(QStringLiteral("PL5260001246")), "");
    EXPECT_EQ(czyTIN(QStringLiteral("5260001246")), "");
    const JpkPartner gr = RowPartner(QStringLiteral("GR 12-34"), QStringLiteral(" "));
    EXPECT_EQ(gr.country, "EL");
    EXPECT_EQ(gr.number, "1234");
    EXPECT_EQ(gr.name, "brak");
    // A Polish number typed in its EU form: the prefix to the country, the bare number.
    const JpkPartner pl = RowPartner(QStringLiteral("PL 526-000-12-46"), vb::Null);
    EXPECT_EQ(pl.country, "PL");
    EXPECT_EQ(pl.number, "5260001246");
    EXPECT_EQ(RowPartner(QStringLiteral(" DE 123 456 789 "), vb::Null).number, "123456789");
    EXPECT_EQ(RowPartner(QStringLiteral("526 000 12 46"), vb::Null).number, "5260001246");
    EXPECT_EQ(RowPartner(vb::Null, QStringLiteral("x")).number, "brak");
}

} // namespace
