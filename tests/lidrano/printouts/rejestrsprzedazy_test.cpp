// The sales register print-out: part 1 rows and sums (fiscal-till rows marked and left out),
// part 2 rows and the sums of every slot in both layouts, the chosen page, the keys, the group
// and a month with nothing to print.
#include "common/session.h"
#include "common/settings.h"
#include "lidrano/printouts/rejestrsprzedazy.h"
#include "printouts_support.h"
#include "support/sqlitetool.h"

namespace {

// The fills an opening keeps on the sales register taken away, as in a file another program
// wrote since this one last opened it (or one opened for reading): its marks may hold no value.
inline void WithoutKeptFills(dao::Database &db)
{
    const QString file = db.Name();
    const QString names = testsupport::Sqlite3(
        file, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND lower(tbl_name) = 'ewidsprz_vat23';"));
    for (const QString &name : names.split(u'\n', Qt::SkipEmptyParts))
        testsupport::Sqlite3(file, QStringLiteral("DROP TRIGGER \"%1\";").arg(name));
}


using namespace printoutstest;

constexpr double SprzedazFirstRow = 2298;

class RejestrSprzedazy : public Printouts {
protected:
    // A row of March of the working year with the given columns over these defaults.
    void AddSale(int lp, const Pola &pola, const QString &table = QStringLiteral("EWIDSPRZ_VAT23"))
    {
        const int rok = common::Session().TaxYear;
        Insert(table,
               {{"ROK", rok},
                {"MIESIAC", 3},
                {"LP", lp},
                {"KOREKTA", 0},
                {"GRUPA", -1},
                {"RAPORT_FISK", 0},
                {"DOSTAWA_WW", 0},
                {"ZLOM", 0},
                {"AKCYZA", 0},
                {"DATA_ZDARZENIA", vb::DateSerial(rok, 3, 6)},
                {"DATA_TRANSAKCJI", vb::DateSerial(rok, 3, 4)},
                {"NR_DOWODU", QStringLiteral("FS %1").arg(lp)},
                {"KONTRAHENT_NAZWA", QStringLiteral("Odbiorca %1").arg(lp)},
                {"KONTRAHENT_ULICA", QStringLiteral("Polna 3")},
                {"KONTRAHENT_MIASTO", QStringLiteral("Kraków")},
                {"KONTRAHENT_NIP", QStringLiteral("676-000-00-%1").arg(lp, 2, 10, QLatin1Char('0'))},
                {"OPIS_ZDARZENIA", QStringLiteral("Sprzedaż towarów")}},
               pola);
    }
    // The page question answered.
    std::vector<printer::RecordedPage> Print(const QString &key, const QString &page = QStringLiteral("0"))
    {
        DialogScript::expectInputBox(page);
        return Paper(key, 3);
    }
};

TEST_F(RejestrSprzedazy, PartOneShowsTheDocumentsAndSumsAllButTheFiscalTillRows)
{
    WithoutKeptFills(common::CompanyDb);
    const vb::Variant ksiegaId = Books(2023).Add(testsupport::InMonth(testsupport::LedgerRow(77), 2023, 3));
    for (int i = 1; i <= 16; ++i)
        AddSale(i, {{"BRUTTO_RAZEM", Zl(100 + i)}, {"VAT_RAZEM", Zl(i)}});
    Exec(QStringLiteral("UPDATE EWIDSPRZ_VAT23 SET NR_DOWODU=?, OPIS_ZDARZENIA=?, ID_W_KSIEDZE=?, SPRZ_BR=? WHERE LP=1"),
         {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), QStringLiteral("Usługi transportowe krajowe"), ksiegaId,
          Zl(0.5)});
    // Rows of a fiscal-till report: printed, marked, summed nowhere; an empty mark counts as one.
    AddSale(17, {{"RAPORT_FISK", 1}, {"OPIS_ZDARZENIA", QStringLiteral("Sprzedaż detaliczna z kasy nr 2")},
                 {"BRUTTO_RAZEM", Zl(999)}, {"VAT_RAZEM", Zl(99)}, {"SPRZ_BR", Zl(9)}});
    AddSale(18, {{"RAPORT_FISK", vb::Variant(vb::Null)}, {"OPIS_ZDARZENIA", QStringLiteral("Paragony")},
                 {"BRUTTO_RAZEM", Zl(555)}});

    common::SaveCompanySetting(QStringLiteral("RokPodatkowy"), QStringLiteral("2022"));
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidsprzedaz"));
    ASSERT_EQ(pages.size(), 4u);
    for (const auto &page : pages)
        ExpectInsidePage(page);
    const printer::RecordedPage &p1 = pages[0];
    const QString title = QStringLiteral("Rejestr Sprzedaży VAT za miesiąc: Marzec / 2023");
    const printer::TextOp t = One(p1, title);
    EXPECT_TRUE(t.font.bold);
    EXPECT_EQ(t.font.size, 10);
    EXPECT_NEAR(Right(One(p1, QStringLiteral("część 1"))), Tw(14401.8), 0.01);
    EXPECT_NEAR(Right(One(p1, QStringLiteral("Strona 1"))), Tw(14401.8), 0.01);
    EXPECT_EQ(Count(p1, QStringLiteral("Nazwa (imię i nazwisko)")), 1) << "the headings";

    // Row 1: the ledger entry's number under its own, the document number (its first 30
    // characters) and the description (its first 25) over the row's two lines, the description
    // broken between words and the number, which has nowhere else to break, in the middle, set
    // smaller to fit its cell; the dates, the buyer, the amounts.
    EXPECT_EQ(TextsAt(p1, SprzedazFirstRow), (QStringList{"1", "ABCDEFGHIJKLMNO", "06-03-2023", "Usługi", "676-000-00-01",
                                                  "Odbiorca 1", "0,50", "101,00"}));
    EXPECT_EQ(TextsAt(p1, SprzedazFirstRow + 227),
              (QStringList{"77", "PQRSTUVWXYZ0123", "04-03-2023", "transportowe krajo", "Polna 3 Kraków", "1,00"}));
    const printer::TextOp number = One(p1, QStringLiteral("ABCDEFGHIJKLMNO"));
    EXPECT_NEAR(Left(number), Tw(652.05), 0.01);
    EXPECT_LT(number.font.size, 8);
    EXPECT_EQ(One(p1, QStringLiteral("Usługi")).font.size, 8);
    ExpectAmountOnLine(p1, QStringLiteral("06-03-2023"), InCell(2948.4), SprzedazFirstRow);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Usługi"))), Tw(3033.45), 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("676-000-00-01"))), Tw(4507.65), 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Odbiorca 1"))), Tw(5981.85), 0.01);
    ExpectAmountOnLine(p1, QStringLiteral("0,50"), InCell(13381.2), SprzedazFirstRow);
    ExpectAmountOnLine(p1, QStringLiteral("101,00"), InCell(14401.8), SprzedazFirstRow);
    ExpectAmountOnLine(p1, QStringLiteral("1,00"), InCell(14401.8), SprzedazFirstRow + 227);
    // A row without a ledger link prints no number there.
    EXPECT_EQ(TextsAt(p1, SprzedazFirstRow + 454 + 227).front(), QStringLiteral("04-03-2023"));

    // Page 1: rows 1 to 15. Gross 1500 + 120, VAT 120, non-invoice 0,50; nothing carried.
    const double y1 = SprzedazFirstRow + 15 * 454;
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Suma folio"))), y1, 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Suma folio"))), Tw(5981.85), 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Przeniesienie z folio"))), Tw(y1 + 453.6), 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Razem"))), Tw(y1 + 907.2), 0.01);
    for (double dy : {0.0, 907.2}) {
        ExpectAmountOnLine(p1, QStringLiteral("1 620,00"), InCell(14401.8), y1 + dy);
        ExpectAmountOnLine(p1, QStringLiteral("120,00"), InCell(14401.8), y1 + dy + 227);
        ExpectAmountOnLine(p1, QStringLiteral("0,50"), InCell(13381.2), y1 + dy);
    }
    EXPECT_EQ(TextsAt(p1, y1 + 453.6), (QStringList{"Przeniesienie z folio", "0,00", "0,00"}));
    EXPECT_EQ(TextsAt(p1, y1 + 453.6 + 227), (QStringList{"0,00"}));
    // The rule under a row stands 24 twips above the next row; the sums box starts on the rule
    // under the last row, where the column lines end.
    EXPECT_TRUE(HasLine(p1, 0, SprzedazFirstRow + 430, 14402, SprzedazFirstRow + 430));
    EXPECT_TRUE(HasLine(p1, 5897, y1 - 24, 14402, y1 - 24)) << "the box starts on the last row's rule";
    EXPECT_TRUE(HasLine(p1, 14402, y1 - 24, 14402, y1 + 1337));
    EXPECT_TRUE(HasLine(p1, 5897, 2268, 5897, y1 - 24)) << "the column lines run down to the sums";

    // Page 2: row 16 and the two fiscal-till rows, marked; their amounts are nowhere in the sums.
    const printer::RecordedPage &p2 = pages[1];
    EXPECT_EQ(Count(p2, QStringLiteral("Strona 2")), 1);
    const double row17 = SprzedazFirstRow + 454, row18 = SprzedazFirstRow + 2 * 454;
    EXPECT_EQ(TextsAt(p2, row17)[3], QStringLiteral("Sprzedaż"));
    EXPECT_EQ(TextsAt(p2, row17 + 227)[1], QStringLiteral("detaliczna z *)")) << "the mark stays in view";
    EXPECT_EQ(TextsAt(p2, row18)[3], QStringLiteral("Paragony *)"));
    const double y2 = SprzedazFirstRow + 3 * 454;
    ExpectAmountOnLine(p2, QStringLiteral("116,00"), InCell(14401.8), y2);
    ExpectAmountOnLine(p2, QStringLiteral("16,00"), InCell(14401.8), y2 + 227);
    ExpectAmountOnLine(p2, QStringLiteral("1 620,00"), InCell(14401.8), y2 + 453.6);
    ExpectAmountOnLine(p2, QStringLiteral("120,00"), InCell(14401.8), y2 + 453.6 + 227);
    ExpectAmountOnLine(p2, QStringLiteral("1 736,00"), InCell(14401.8), y2 + 907.2);
    ExpectAmountOnLine(p2, QStringLiteral("136,00"), InCell(14401.8), y2 + 907.2 + 227);
    ExpectAmountOnLine(p2, QStringLiteral("0,50"), InCell(13381.2), y2 + 907.2);
    EXPECT_TRUE(HasLine(p2, 0, 2268, 0, y2 - 24));

    // Part 2: the same title with the working year (not the stored setting), the part and page
    // numbers at 186 mm, the note under every sums block.
    for (int k : {2, 3}) {
        EXPECT_EQ(Count(pages[k], title), 1);
        EXPECT_NEAR(Right(One(pages[k], QStringLiteral("część 2"))), Tw(10546.2), 0.01);
        EXPECT_NEAR(Right(One(pages[k], QStringLiteral("*) zapisy ujęte w raporcie fiskalnym"))), Tw(10546.2), 0.01);
        EXPECT_EQ(Count(pages[k], QStringLiteral("Obroty: ")), 0);
    }
    EXPECT_EQ(Count(pages[0], QStringLiteral("*) zapisy ujęte w raporcie fiskalnym")), 0);
    EXPECT_NEAR(Top(One(pages[3], QStringLiteral("*) zapisy ujęte w raporcie fiskalnym"))), Tw(y2 + 1359.2), 0.01);
    EXPECT_NEAR(Right(One(pages[3], QStringLiteral("Strona 2"))), Tw(10546.2), 0.01);
}

TEST_F(RejestrSprzedazy, PartTwoShowsEachAmountInItsColumnAndSumsEverySlotTheRowsUse)
{
    const Pola a = {{"Netto_23", Zl(100)}, {"Vat_23", Zl(23)},      {"Netto_8", Zl(50)},   {"Vat_8", Zl(4)},
                    {"Netto_5", Zl(20)},   {"Vat_5", Zl(1)},        {"NETTO1", Zl(10)},    {"VAT1", Zl(2.2)},
                    {"NETTO2", Zl(30)},    {"VAT2", Zl(2.1)},       {"NETTO3", Zl(40)},    {"VAT3", Zl(1.2)},
                    {"NETTO4", Zl(60)},    {"VAT4", Zl(4.8)},       {"STAWKA4", "8"},      {"NETTO0_KRAJ", Zl(7)},
                    {"NETTO0_EXP", Zl(300)}, {"DOSTAWA_WW", 1},     {"SPRZ_ZW", Zl(11)},   {"SPRZ_NIEOPODAT", Zl(13)},
                    {"VAT_RAZEM", Zl(38.3)}, {"UWAGI", QStringLiteral("uwaga")}};
    // Scrap: its exempt amount stands among the sales not subject to VAT; its own are not shown.
    const Pola b = {{"ZLOM", 1}, {"SPRZ_ZW", Zl(500)}, {"SPRZ_NIEOPODAT", Zl(77)}, {"UWAGI", QStringLiteral("niewidoczna")},
                    {"NETTO0_EXP", Zl(1000)}};
    // A supply abroad without its mark is an export; a free rate without an amount shows no rate.
    const Pola c = {{"NETTO0_EXP", Zl(250)}, {"DOSTAWA_WW", vb::Variant(vb::Null)}, {"STAWKA4", "22"}};
    const Pola d = {{"RAPORT_FISK", 1}, {"Netto_23", Zl(999)}, {"NETTO1", Zl(999)}, {"VAT_RAZEM", Zl(999)}};
    struct Case {
        int year;
        QStringList row1, row1b, row2, row2b, net, vat;   // left to right
        double right;
    } cases[] = {
        {2023,
         {"1", "100,00", "50,00", "20,00", "8%", "60,00", "7,00", "0,00", "11,00", "38,30", "13,00", "10,00", "30,00", "40,00"},
         {"23,00", "4,00", "1,00", "4,80", "300,00", "uwaga", "2,20", "2,10", "1,20"},
         {"2", "0,00", "0,00", "0,00", "0,00", "0,00", "1 000,00", "0,00", "500,00", "0,00", "0,00", "0,00"},
         {"0,00", "0,00", "0,00", "0,00", "0,00", "sprz. złomu", "0,00", "0,00", "0,00"},
         {"100,00", "50,00", "20,00", "60,00", "7,00", "1 250,00", "11,00", "38,30", "513,00", "10,00", "30,00", "40,00"},
         {"23,00", "4,00", "1,00", "4,80", "300,00", "2,20", "2,10", "1,20"},
         13608},
        {2010,
         {"1", "10,00", "30,00", "40,00", "8%", "60,00", "7,00", "0,00", "11,00", "38,30", "13,00"},
         {"2,20", "2,10", "1,20", "4,80", "300,00", "uwaga"},
         {"2", "0,00", "0,00", "0,00", "0,00", "0,00", "1 000,00", "0,00", "500,00"},
         {"0,00", "0,00", "0,00", "0,00", "0,00", "sprz. złomu"},
         {"10,00", "30,00", "40,00", "60,00", "7,00", "1 250,00", "11,00", "38,30", "513,00"},
         {"2,20", "2,10", "1,20", "4,80", "300,00"},
         10546},
    };
    CopyTable(QStringLiteral("EWIDSPRZ_VAT23"), QStringLiteral("EWIDSPRZ_VAT10"));
    CopyTable(QStringLiteral("KSIEGA23"), QStringLiteral("KSIEGA10"));
    for (const Case &k : cases) {
        SCOPED_TRACE(k.year);
        const QString table = WorkingYear(k.year, QStringLiteral("EWIDSPRZ_VAT"));
        AddSale(1, a, table);
        AddSale(2, b, table);
        AddSale(3, c, table);
        AddSale(4, d, table);
        const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidsprzedaz"));
        ASSERT_EQ(pages.size(), 2u);
        const printer::RecordedPage &q = pages[1];
        ExpectInsidePage(q);
        EXPECT_EQ(TextsAt(q, SprzedazFirstRow), k.row1);
        EXPECT_EQ(TextsAt(q, SprzedazFirstRow + 227), k.row1b);
        EXPECT_EQ(TextsAt(q, SprzedazFirstRow + 454), k.row2);
        EXPECT_EQ(TextsAt(q, SprzedazFirstRow + 454 + 227), k.row2b);
        EXPECT_FALSE(TextsAt(q, SprzedazFirstRow + 2 * 454).contains(QStringLiteral("22%")));
        EXPECT_NEAR(Right(One(q, QStringLiteral("8%"))), Tw(InCell(4422.6)), 0.01);
        EXPECT_NEAR(Left(One(q, QStringLiteral("uwaga"))), Tw(9610.65), 0.01);
        ExpectAmountOnLine(q, QStringLiteral("300,00"), InCell(6463.8), SprzedazFirstRow + 227);
        ExpectAmountOnLine(q, QStringLiteral("1 000,00"), InCell(7484.4), SprzedazFirstRow + 454);
        ExpectAmountOnLine(q, QStringLiteral("500,00"), InCell(10546.2), SprzedazFirstRow + 454);
        ExpectAmountOnLine(q, QStringLiteral("250,00"), InCell(7484.4), SprzedazFirstRow + 2 * 454);
        ExpectAmountOnLine(q, k.year >= 2011 ? QStringLiteral("100,00") : QStringLiteral("10,00"), InCell(1587.6), SprzedazFirstRow);
        if (k.year >= 2011)
            ExpectAmountOnLine(q, QStringLiteral("10,00"), InCell(11566.8), SprzedazFirstRow);

        // One page: the page sums are the totals; the fiscal-till row is in neither.
        const double y = SprzedazFirstRow + 4 * 454;
        EXPECT_EQ(TextsAt(q, y), k.net);
        EXPECT_EQ(TextsAt(q, y + 227), k.vat);
        EXPECT_EQ(TextsAt(q, y + 907.2), k.net);
        EXPECT_EQ(TextsAt(q, y + 907.2 + 227), k.vat);
        ExpectAmountOnLine(q, QStringLiteral("1 250,00"), InCell(7484.4), y);
        ExpectAmountOnLine(q, QStringLiteral("513,00"), InCell(10546.2), y + 907.2);
        ExpectAmountOnLine(q, QStringLiteral("300,00"), InCell(6463.8), y + 227);
        ExpectAmountOnLine(q, QStringLiteral("40,00"), InCell(k.year >= 2011 ? 13608 : 3628.8), y + 907.2);
        EXPECT_TRUE(HasLine(q, 0, y + 1337, k.right, y + 1337)) << "the box as wide as the layout";
        int dotted = 0;
        for (const Line &l : Lines(q))
            if (l.style == 2) {
                ++dotted;
                EXPECT_EQ(l.x2, k.right);
            }
        EXPECT_EQ(dotted, 4);
        Exec(QStringLiteral("DELETE FROM ") + table);
    }
}

TEST_F(RejestrSprzedazy, AChosenPageCarriesTheSumsOfTheWalkedPagesInBothParts)
{
    for (int i = 1; i <= 31; ++i)
        AddSale(i,
                {{"BRUTTO_RAZEM", Zl(100 + i)}, {"VAT_RAZEM", Zl(i)}, {"Netto_23", Zl(1000 + i)}, {"Vat_23", Zl(i)}});
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidsprzedaz"), QStringLiteral("2"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Strona 2")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("16")), 1) << "page 2 starts with row 16";
    EXPECT_EQ(Count(pages[1], QStringLiteral("Strona 2")), 1);
    const double y = SprzedazFirstRow + 15 * 454;
    // Part 1: page 2 = rows 16 to 30; carried = rows 1 to 15.
    ExpectAmountOnLine(pages[0], QStringLiteral("1 845,00"), InCell(14401.8), y);              // 1500 + 345
    ExpectAmountOnLine(pages[0], QStringLiteral("1 620,00"), InCell(14401.8), y + 453.6);      // 1500 + 120
    ExpectAmountOnLine(pages[0], QStringLiteral("3 465,00"), InCell(14401.8), y + 907.2);
    ExpectAmountOnLine(pages[0], QStringLiteral("345,00"), InCell(14401.8), y + 227);
    ExpectAmountOnLine(pages[0], QStringLiteral("465,00"), InCell(14401.8), y + 907.2 + 227);
    // Part 2: the 23 % column likewise.
    ExpectAmountOnLine(pages[1], QStringLiteral("15 345,00"), InCell(1587.6), y);
    ExpectAmountOnLine(pages[1], QStringLiteral("15 120,00"), InCell(1587.6), y + 453.6);
    ExpectAmountOnLine(pages[1], QStringLiteral("30 465,00"), InCell(1587.6), y + 907.2);
    ExpectAmountOnLine(pages[1], QStringLiteral("465,00"), InCell(1587.6), y + 907.2 + 227);
    ExpectAmountOnLine(pages[1], QStringLiteral("465,00"), InCell(9525.6), y + 907.2);   // the VAT total column
}

TEST_F(RejestrSprzedazy, EachKeySelectsItsRowsTitleAndGroup)
{
    AddSale(1, {{"KOREKTA", 0}, {"GRUPA", 0}});
    AddSale(2, {{"KOREKTA", 1}, {"GRUPA", 1}});
    AddSale(3, {{"KOREKTA", 0}, {"GRUPA", 1}});
    AddSale(4, {{"KOREKTA", 0}, {"MIESIAC", 4}});
    struct Case {
        const char *key;
        const char *title;
        QStringList buyers;
    } cases[] = {
        {"ewidsprzedaz", "Rejestr Sprzedaży VAT za miesiąc: Marzec / 2023", {"Odbiorca 1", "Odbiorca 3"}},
        {"ewidsprzedazkor", "Rejestr Korekt Sprzedaży VAT za miesiąc: Marzec / 2023", {"Odbiorca 2"}},
    };
    const auto buyers = [](const printer::RecordedPage &page) {
        QStringList found;
        for (const printer::TextOp &t : page.Texts())
            if (t.text.startsWith(QStringLiteral("Odbiorca")))
                found << t.text;
        return found;
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const std::vector<printer::RecordedPage> pages = Print(QString::fromUtf8(c.key));
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(Count(pages[0], QString::fromUtf8(c.title)), 1);
        EXPECT_EQ(Count(pages[1], QString::fromUtf8(c.title)), 1);
        EXPECT_EQ(buyers(pages[0]), c.buyers);
    }
    // A group: its rows, and its label on part 1 only.
    lidrano::printouts::SetEwidencjaObroty([] { return lidrano::printouts::WyborObrotow{QStringLiteral("Hurt"), 1}; });
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidsprzedaz"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(buyers(pages[0]), QStringList{"Odbiorca 3"});
    EXPECT_NEAR(Left(One(pages[0], QStringLiteral("Obroty: Hurt"))), 100, 0.01);
    EXPECT_NEAR(Top(One(pages[0], QStringLiteral("Obroty: Hurt"))), Tw(812.05), 0.01);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Obroty: Hurt")), 0);

    // Nothing of the month: said, nothing printed, nothing asked.
    lidrano::printouts::SetEwidencjaObroty({});
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("ewidsprzedazkor"), 4).empty());
    EXPECT_EQ(DialogScript::last().prompt,
              QStringLiteral("Rejestr Korekt Sprzedaży VAT za miesiąc: Kwiecień / 2023 nie zawiera zapisów."));
    // A cancelled page question prints nothing.
    DialogScript::expectInputBox(QString());
    EXPECT_TRUE(Paper(QStringLiteral("ewidsprzedaz"), 3).empty());
}

// "-Wszystkie-" of the month lists (month 13): every month of the working year in the order
// of the numbers, under the year's title; another year's rows stay out.
TEST_F(RejestrSprzedazy, AllMonthsPrintTheWholeWorkingYear)
{
    AddSale(1, {{"MIESIAC", 1}});
    AddSale(2, {{"MIESIAC", 7}});
    AddSale(3, {{"MIESIAC", 12}});
    AddSale(9, {{"MIESIAC", 5}, {"ROK", 2022}});
    AddSale(4, {{"MIESIAC", 12}, {"KOREKTA", 1}});
    DialogScript::expectInputBox(QStringLiteral("0"));
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ewidsprzedaz"), 13);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Rejestr Sprzedaży VAT za miesiąc: Styczeń - Grudzień / 2023")), 1);
    QStringList buyers;
    for (const printer::TextOp &t : pages[0].Texts())
        if (t.text.startsWith(QStringLiteral("Odbiorca")))
            buyers << t.text;
    EXPECT_EQ(buyers, (QStringList{"Odbiorca 1", "Odbiorca 2", "Odbiorca 3"}));
}

TEST_F(RejestrSprzedazy, WithoutZeroPrintingZeroCellsStayBlank)
{
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("DrukZer"), QStringLiteral("0"));
    AddSale(1, {{"Netto_23", Zl(100)}, {"Vat_23", Zl(23)}, {"VAT_RAZEM", Zl(23)}, {"BRUTTO_RAZEM", Zl(123)},
                {"NETTO0_EXP", Zl(40)}, {"DOSTAWA_WW", 1}});
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidsprzedaz"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(TextsAt(pages[0], SprzedazFirstRow).mid(6), (QStringList{"123,00"})) << "no non-invoice amount";
    EXPECT_EQ(TextsAt(pages[1], SprzedazFirstRow), (QStringList{"1", "100,00", "23,00"}));
    EXPECT_EQ(TextsAt(pages[1], SprzedazFirstRow + 227), (QStringList{"23,00", "40,00"}));
    // The carried line of page 1 is all zeros: blank.
    EXPECT_EQ(TextsAt(pages[1], SprzedazFirstRow + 454 + 453.6), QStringList());
    EXPECT_EQ(TextsAt(pages[0], SprzedazFirstRow + 454 + 453.6), QStringList{"Przeniesienie z folio"});
}

} // namespace
