// The ledger and register print-outs read as a reader of the paper would, with rows that stress
// them: long document numbers, descriptions and partner names, large and negative amounts,
// corrections, fiscal-till rows and the marks of the purchases. No text is crossed by a line or
// lies on another, every text stays inside its cell, and no amount is cut.
#include "common/session.h"
#include "platform/printer/layoutcheck.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

// The slashes and the one space give a wrapping cell places to break; NoBreaks below has none, so
// the two document numbers stress a narrow column in different ways.
const QString LongNumber = QStringLiteral("FV 1234/10/2023/KRAKÓW/ODDZIAŁ/WWWW");   // 35 characters
const QString NoBreaks = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
const QString LongName = QStringLiteral("Przedsiębiorstwo Handlowo-Usługowy „ŻÓŁW” s.c.");
const QString LongDescription = QStringLiteral("Sprzedaż materiałów biurowych i eksploatacyjnych");
const QString Street = QStringLiteral("Aleje Jerozolimskie 123/45");
const QString Town = QStringLiteral("Warszawa-Śródmieście");

// Each test fills the year's tables with oversized rows, prints through Paper and hands the
// recorded pages to ExpectFit and ExpectWhole. The two checks complement each other: the first
// looks at where things stand, the second at whether given amounts are there at all.
class FitToFile : public Printouts {
protected:
    // Every page inside the paper and fit to file.
    static void ExpectFit(const std::vector<printer::RecordedPage> &pages, const QString &what)
    {
        // With no pages the loop below would pass without checking anything. The assertion leaves
        // this helper only; the calling test goes on to its next line.
        ASSERT_FALSE(pages.empty()) << what.toStdString();
        for (size_t i = 0; i < pages.size(); ++i) {
            const QString page = QStringLiteral("%1, page %2").arg(what).arg(i + 1);
            ExpectInsidePage(pages[i], page);
            layoutcheck::ExpectFitToFile(pages[i], page);
        }
    }
    // Each amount stands whole on some page.
    static void ExpectWhole(const std::vector<printer::RecordedPage> &pages, const QStringList &amounts)
    {
        // The count runs over the whole print-out, so an amount may stand on any page. EXPECT
        // rather than ASSERT lets one run report every missing amount.
        for (const QString &amount : amounts) {
            int found = 0;
            for (const printer::RecordedPage &page : pages)
                found += Count(page, amount);
            EXPECT_GT(found, 0) << amount.toStdString();
        }
    }

    // 16 entries of October of the working year: two pages, large amounts, corrections.
    void AddLedgerMonth(const QString &table)
    {
        // The row count fixes the page counts the ledger test asserts: fifteen rows fill a page
        // and the sixteenth starts the next. Odd rows get LongNumber, even rows NoBreaks.
        for (int i = 1; i <= 16; ++i) {
            Ksiega k;
            k.rok = common::Session().TaxYear;
            k.month = 10;
            k.grupa = 0;
            k.lp = i;
            k.nr = i % 2 ? LongNumber : NoBreaks;
            k.opis = LongDescription;
            k.nazwa = LongName;
            k.ulica = Street;
            k.miasto = Town;
            k.uwagi = QStringLiteral("zapłacono gotówką przy odbiorze towaru w magazynie");
            k.opisKol16 = QStringLiteral("Badania nad nowym produktem spożywczym");
            // Rows 3, 6, 9, 12 and 15 are negative. Column 9 is computed from 7 and 8, so it gives
            // 79012345.67 in those rows and 90123456.77 in the others.
            k.kol[7] = Zl(i % 3 == 0 ? -9876543.21 : 1234567.89);   // a correction now and then
            k.kol[8] = Zl(88888888.88);
            k.kol[9] = k.kol[7] + k.kol[8];
            k.kol[10] = Zl(999999.99);
            k.kol[11] = Zl(12345.67);
            k.kol[12] = Zl(7777777.77);
            // The row number makes this amount differ from row to row, and column 15 follows it:
            // row 1 has 1000001 and 1777778.77.
            k.kol[13] = Zl(1000000 + i);
            k.kol[14] = Zl(777777.77);
            k.kol[15] = k.kol[13] + k.kol[14];
            k.kol[16] = Zl(55555.55);
            k.kol16Nowa = Zl(4444444.44);
            AddKsiega(k, table);
        }
        // The month comes before the day, as 10, 31 shows. The January amount has the same digits
        // as column 7 of the ordinary rows, so the test looks for it with "zł" behind it.
        AddRemanent(common::Session().TaxYear, 1, 1, 1234567.89);
        AddRemanent(common::Session().TaxYear, 10, 31, 7654321.98);
    }

    // A sale or purchase of October with everything long: the fields given over these.
    Pola Common(int lp, int korekta) const
    {
        // The year is read from the session, so the session must already stand on the tested year
        // when rows are built.
        const int rok = common::Session().TaxYear;
        // The correction flag changes the sign of BRUTTO_RAZEM alone. Netto_5 and Vat_5 are
        // negative in every row, so both registers meet negative amounts even in rows that are no
        // corrections.
        return {{"ROK", rok},
                {"MIESIAC", 10},
                {"LP", lp},
                {"KOREKTA", korekta},
                {"GRUPA", 0},
                {"DATA_ZDARZENIA", vb::DateSerial(rok, 10, 6)},
                {"DATA_TRANSAKCJI", vb::DateSerial(rok, 10, 4)},
                {"NR_DOWODU", lp % 2 ? LongNumber : NoBreaks},
                {"KONTRAHENT_NAZWA", LongName},
                {"KONTRAHENT_ULICA", Street},
                {"KONTRAHENT_MIASTO", Town},
                {"KONTRAHENT_NIP", QStringLiteral("PL5840000001")},
                {"OPIS_ZDARZENIA", LongDescription},
                {"BRUTTO_RAZEM", Zl(korekta ? -12345678.90 : 123456789.01)},
                {"VAT_RAZEM", Zl(23085458.85)},
                {"Netto_23", Zl(100370560.17)},
                {"Vat_23", Zl(23085228.84)},
                {"Netto_8", Zl(9999999.99)},
                {"Vat_8", Zl(799999.99)},
                {"Netto_5", Zl(-1234567.89)},
                {"Vat_5", Zl(-61728.39)},
                {"NETTO1", Zl(1111111.11)},
                {"VAT1", Zl(244444.44)},
                {"NETTO2", Zl(2222222.22)},
                {"VAT2", Zl(177777.78)},
                {"NETTO3", Zl(333333.33)},
                {"VAT3", Zl(9999.99)},
                {"NETTO4", Zl(3333333.33)},
                {"VAT4", Zl(166666.67)}};
    }
    void AddSales(const QString &table)
    {
        // Rows 4, 8, 12 and 16 are corrections and the other twelve are not, so both kinds are
        // present for the two sales print-outs. The special marks in rows 5 and 7 fall on ordinary
        // rows.
        for (int i = 1; i <= 16; ++i) {
            Pola p = Common(i, i % 4 == 0 ? 1 : 0);
            // The extra fields are appended to those from Common; no field name occurs in both
            // lists. STAWKA4 is text here, while AddPurchases gives it a number.
            p.insert(p.end(), {{"RAPORT_FISK", i == 5 ? 1 : 0}, {"DOSTAWA_WW", i % 3}, {"ZLOM", i == 7 ? 1 : 0},
                               {"AKCYZA", 0}, {"STAWKA4", QStringLiteral("22")}, {"SPRZ_BR", Zl(99999999.99)},
                               {"NETTO0_KRAJ", Zl(7777777.77)}, {"NETTO0_EXP", Zl(8888888.88)}, {"SPRZ_ZW", Zl(6666666.66)},
                               {"SPRZ_NIEOPODAT", Zl(5555555.55)}, {"UWAGI", QStringLiteral("uwagi do zapisu bardzo długie")}});
            Insert(table, p, {});
        }
    }
    void AddPurchases(const QString &table)
    {
        // Fifteen consecutive rows bring every pairing of the remainders by 3 and by 5, so each
        // PRZEZNACZENIE_ZAKUPU value meets each RODZAJ_WNT value. WYPOSAZENIE is set on odd rows,
        // which are never corrections, while the marks of rows 4 and 8 do fall on corrections.
        for (int i = 1; i <= 16; ++i) {
            Pola p = Common(i, i % 4 == 0 ? 1 : 0);
            p.insert(p.end(), {{"WYPOSAZENIE", i % 2}, {"PRZEZNACZENIE_ZAKUPU", i % 3}, {"RODZAJ_WNT", i % 5}, {"KRAJ_Z", 16},
                               {"KRAJ_DO", i % 2 ? 7 : -1}, {"ZLOM", i == 4 ? 1 : 0}, {"CZY_VAT_PALIWA", i == 6 ? 1 : 0},
                               {"Oo", i == 8 ? 1 : 0}, {"STAWKA4", Zl(5.5)}, {"NETTO0", Zl(7777777.77)},
                               {"NETTOZW", Zl(8888888.88)}, {"ZAKUP_NIEODL", Zl(11.11)}, {"VAT_NABYCIE", Zl(0)},
                               {"VAT_PALIWA", Zl(0)}, {"VAT_ODLICZONY", Zl(23085458.85)}});
            Insert(table, p, {});
        }
    }
    void LongGroup()
    {
        // The selection reaches each book through a callback, so the tests install both before
        // they call Paper. The lambdas capture nothing and give the same long name every time.
        lidrano::printouts::SetKsiegaObroty(
            [] { return lidrano::printouts::WyborObrotow{QStringLiteral("Sprzedaż hurtowa i detaliczna oddziału"), 0}; });
        lidrano::printouts::SetEwidencjaObroty(
            [] { return lidrano::printouts::WyborObrotow{QStringLiteral("Sprzedaż hurtowa i detaliczna oddziału"), 0}; });
    }
};

TEST_F(FitToFile, TheLedgerOnOneSheetAndInTwoPartsInEveryLayout)
{
    // The check keeps CopyTable from being called for a table the company database already has.
    for (const char *table : {"KSIEGA06", "KSIEGA15"})
        if (!common::CompanyDb.TableDefs().Contains(QString::fromLatin1(table)))
            CopyTable(QStringLiteral("KSIEGA23"), QString::fromLatin1(table));
    LongGroup();
    // One year from each ledger layout: the headings change in 2007 and again in 2016.
    for (int year : {2006, 2015, 2023}) {
        SCOPED_TRACE(year);
        // WorkingYear is an argument, so it has finished before AddLedgerMonth starts reading the
        // tax year from the session.
        AddLedgerMonth(WorkingYear(year, QStringLiteral("KSIEGA")));

        // The answers are queued before Paper runs and must stand in the order the questions are
        // asked.
        DialogScript::expectMsgBox(forms::vbYes);   // one sheet
        DialogScript::expectMsgBox(forms::vbYes);   // cumulative
        const std::vector<printer::RecordedPage> sheet = Paper(QStringLiteral("ksiega"), 10);
        ASSERT_EQ(sheet.size(), 2u);
        ExpectFit(sheet, QStringLiteral("one sheet %1").arg(year));
        // 1333 333 333,20 is fifteen times 88 888 888,88, the column 8 sum of a full first page. A
        // changed number of rows per page would change this figure.
        ExpectWhole(sheet, {"-9 876 543,21", "88 888 888,88", "1333 333 333,20", "1 234 567,89 zł"});

        DialogScript::expectMsgBox(forms::vbNo);    // two parts
        DialogScript::expectMsgBox(forms::vbYes);
        // The two-part print-out asks for one input more than the single sheet does, so this
        // answer has no counterpart above.
        DialogScript::expectInputBox(QStringLiteral("0"));
        const std::vector<printer::RecordedPage> parts = Paper(QStringLiteral("ksiega"), 10);
        // Two parts, each taking two pages for the sixteen rows.
        ASSERT_EQ(parts.size(), 4u);
        ExpectFit(parts, QStringLiteral("two parts %1").arg(year));
        ExpectWhole(parts, {"-9 876 543,21", "88 888 888,88", "1333 333 333,20"});
        // The two parts print the texts whole, where the one sheet cuts them.
        EXPECT_GT(Count(parts[0], LongName), 0);
        // The ledger table goes with the year, but REMANENTY is one table for all three passes, so
        // its rows are removed before the next year adds its own.
        Exec(QStringLiteral("DELETE FROM ") + YearTable());
        Exec(QStringLiteral("DELETE FROM REMANENTY"));
    }
}

TEST_F(FitToFile, TheSalesRegisterAndItsCorrectionsInBothLayouts)
{
    CopyTable(QStringLiteral("EWIDSPRZ_VAT23"), QStringLiteral("EWIDSPRZ_VAT10"));
    CopyTable(QStringLiteral("KSIEGA23"), QStringLiteral("KSIEGA10"));
    LongGroup();
    // The two years lie on either side of 2011, when the register's second part gains columns.
    for (int year : {2010, 2023}) {
        SCOPED_TRACE(year);
        AddSales(WorkingYear(year, QStringLiteral("EWIDSPRZ_VAT")));
        for (const char *key : {"ewidsprzedaz", "ewidsprzedazkor"}) {
            // Each print-out uses up one answer, so it is queued inside the inner loop.
            DialogScript::expectInputBox(QStringLiteral("0"));
            const std::vector<printer::RecordedPage> pages = Paper(QString::fromLatin1(key), 10);
            ExpectFit(pages, QStringLiteral("%1 %2").arg(QString::fromLatin1(key)).arg(year));
            // These are SPRZ_BR and NETTO0_EXP, which are equal in every row, corrections
            // included. That is why one list serves both print-outs.
            ExpectWhole(pages, {"99 999 999,99", "8 888 888,88"});
        }
        // The rows are removed after the inner loop because both print-outs read the same sixteen.
        Exec(QStringLiteral("DELETE FROM ") + YearTable(QStringLiteral("EWIDSPRZ_VAT")));
    }
}

TEST_F(FitToFile, ThePurchaseRegisterItsCorrectionsAndTheEquipmentRecordInBothLayouts)
{
    CopyTable(QStringLiteral("EWIDZAK_VAT23"), QStringLiteral("EWIDZAK_VAT10"));
    CopyTable(QStringLiteral("KSIEGA23"), QStringLiteral("KSIEGA10"));
    LongGroup();
    for (int year : {2010, 2023}) {
        SCOPED_TRACE(year);
        AddPurchases(WorkingYear(year, QStringLiteral("EWIDZAK_VAT")));
        // All three print-outs draw on the same rows. The equipment record finds its rows by the
        // mark that AddPurchases sets on every second one.
        for (const char *key : {"ewidzakup", "ewidzakupkor", "ewidzakupWyposazenie"}) {
            DialogScript::expectInputBox(QStringLiteral("0"));
            const std::vector<printer::RecordedPage> pages = Paper(QString::fromLatin1(key), 10);
            ExpectFit(pages, QStringLiteral("%1 %2").arg(QString::fromLatin1(key)).arg(year));
            // VAT_RAZEM and VAT_ODLICZONY share the first amount and NETTO0 has the second.
            // Neither depends on the row, so the amounts hold for whichever rows a print-out
            // picks.
            ExpectWhole(pages, {"23 085 458,85", "7 777 777,77"});
        }
        Exec(QStringLiteral("DELETE FROM ") + YearTable(QStringLiteral("EWIDZAK_VAT")));
    }
}

TEST_F(FitToFile, TheExciseRegisterAndThePartnerList)
{
    // The rows go into the 2023 table by name and no WorkingYear call is made here, so the fixture
    // must already stand on that year. AKCYZA is 1, where AddSales writes 0.
    for (int i = 1; i <= 17; ++i)
        Insert(QStringLiteral("EWIDSPRZ_VAT23"),
               {{"ROK", 2023}, {"MIESIAC", 10}, {"LP", i}, {"KOREKTA", 0}, {"GRUPA", -1}, {"AKCYZA", 1},
                {"DATA_ZDARZENIA", vb::DateSerial(2023, 10, 8)}, {"DATA_TRANSAKCJI", vb::DateSerial(2023, 10, 7)},
                {"NR_DOWODU", LongNumber}, {"OPIS_ZDARZENIA", LongDescription}, {"KONTRAHENT_NAZWA", LongName},
                {"KONTRAHENT_ULICA", Street}, {"AKCYZA_STAWKA_N", Zl(1234.5678)}, {"AKCYZA_PODST", Zl(98765432.10)},
                {"AKCYZA_PODATEK", Zl(-1234567.89)}},
               {});
    const std::vector<printer::RecordedPage> excise = Paper(QStringLiteral("ewidakcsprz"), 10);
    // Seventeen rows are enough to need a second page.
    ASSERT_EQ(excise.size(), 2u);
    ExpectFit(excise, QStringLiteral("excise"));
    // The rate keeps its four decimals, 1 234,5678, while the other amounts are printed with two.
    ExpectWhole(excise, {"98 765 432,10", "-1 234 567,89", "1 234,5678"});

    // The number added to the name keeps the partners distinct and makes the longest name longer
    // still. The page count is not asserted, but ExpectFit does fail if nothing is printed.
    for (int i = 1; i <= 31; ++i)
        Exec(QStringLiteral("INSERT INTO KONTRAHENCI (NAZWA, ULICA, KOD, MIASTO, NIP) VALUES (?, ?, ?, ?, ?)"),
             {LongName + QString::number(i), Street, QStringLiteral("80-001"), Town, QStringLiteral("PL5250000001")});
    ExpectFit(Paper(QStringLiteral("kontrahenci"), 1), QStringLiteral("partners"));
}

} // namespace
