// The purchase register print-out: the selection of each key, part 1 with the gross and VAT
// sums, part 2 rows by rate and purpose with their marks, the sums of every rate slot the rows
// use in both layouts, the chosen page, and a month with nothing to print.
#include "common/session.h"
#include "lidrano/printouts/rejestrzakupow.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

constexpr double ZakupFirstRow = 2298;

class RejestrZakupow : public Printouts {
protected:
    // A row of March 2023 with the given columns over these defaults.
    void AddZakup(int lp, const Pola &pola, const QString &table = QStringLiteral("EWIDZAK_VAT23"))
    {
        Insert(table,
               {{"ROK", common::Session().TaxYear},
                {"MIESIAC", 3},
                {"LP", lp},
                {"KOREKTA", 0},
                {"GRUPA", -1},
                {"WYPOSAZENIE", 0},
                {"DATA_ZDARZENIA", vb::DateSerial(common::Session().TaxYear, 3, 5)},
                {"DATA_TRANSAKCJI", vb::DateSerial(common::Session().TaxYear, 3, 2)},
                {"NR_DOWODU", QStringLiteral("FZ %1").arg(lp)},
                {"KONTRAHENT_NAZWA", QStringLiteral("Dostawca %1").arg(lp)},
                {"KONTRAHENT_ULICA", QStringLiteral("Leśna 2")},
                {"KONTRAHENT_MIASTO", QStringLiteral("Gdańsk")},
                {"KONTRAHENT_NIP", QStringLiteral("584-000-00-%1").arg(lp, 2, 10, QLatin1Char('0'))},
                {"OPIS_ZDARZENIA", QStringLiteral("Zakup materiałów")},
                {"PRZEZNACZENIE_ZAKUPU", 0},
                {"RODZAJ_WNT", 0},
                {"KRAJ_Z", -1},
                {"KRAJ_DO", -1}},
               pola);
    }
    // The page question answered.
    std::vector<printer::RecordedPage> Print(const QString &key, const QString &page = QStringLiteral("0"))
    {
        DialogScript::expectInputBox(page);
        return Paper(key, 3);
    }
    // The texts standing on the line of the part-2 sums block at dy below y, left to right.
    static QStringList SumsLine(const printer::RecordedPage &page, double y) { return TextsAt(page, Tw(y)); }
};

TEST_F(RejestrZakupow, PartOneShowsTheDocumentsAndCarriesTheGrossAndVatSums)
{
    const vb::Variant ksiegaId = Books(2023).Add(testsupport::InMonth(testsupport::LedgerRow(77), 2023, 3));
    for (int i = 1; i <= 16; ++i)
        AddZakup(i, {{"BRUTTO_RAZEM", vb::Currency::fromRaw(123100LL * i)}, {"VAT_RAZEM", vb::Currency::fromRaw(23000LL * i)}});
    Exec(QStringLiteral("UPDATE EWIDZAK_VAT23 SET NR_DOWODU=?, OPIS_ZDARZENIA=?, ID_W_KSIEDZE=? WHERE LP=1"),
         {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"), QStringLiteral("Materiały biurowe i papier"), ksiegaId});
    Exec(QStringLiteral("UPDATE EWIDZAK_VAT23 SET ID_W_KSIEDZE=0 WHERE LP=2"));

    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidzakup"));
    ASSERT_EQ(pages.size(), 4u);
    for (const auto &page : pages)
        ExpectInsidePage(page);
    const printer::RecordedPage &p1 = pages[0];
    EXPECT_EQ(Count(p1, QStringLiteral("Rejestr Zakupów VAT za miesiąc: Marzec / 2023")), 1);
    EXPECT_NEAR(Right(One(p1, QStringLiteral("część 1"))), Tw(Mm(240)), 0.01);
    // Row 1: its ledger entry's number under its own, the document number (its first 30
    // characters) and the description (its first 25) over the row's two lines, the description
    // broken between words; the dates, the supplier, the amounts.
    const double y2 = ZakupFirstRow + 227;
    EXPECT_EQ(TextsAt(p1, ZakupFirstRow),
              (QStringList{"1", "ABCDEFGHIJKLMNO", "05-03-2023", "Materiały biurowe i", "584-000-00-01", "Dostawca 1", "12,31"}));
    EXPECT_EQ(TextsAt(p1, y2), (QStringList{"77", "PQRSTUVWXYZ0123", "02-03-2023", "papie", "Leśna 2 Gdańsk", "2,30"}));
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Materiały biurowe i"))), Tw(Mm(53.5)), 0.01);
    ExpectAmountAt(p1, QStringLiteral("12,31"), InCell(Mm(240)), ZakupFirstRow);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Dostawca 1"))), Tw(Mm(105.5)), 0.01);
    EXPECT_EQ(TextsAt(p1, ZakupFirstRow + 454 + 227).front(), QStringLiteral("02-03-2023")) << "a link to no ledger row prints nothing";

    // The sums of page 1 (rows 1 to 15) and page 2 (row 16).
    const double y = ZakupFirstRow + 15 * 454;   // after the 15th row
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Suma folio"))), y + 113, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Razem"))), Tw(y + 907.2 + 113), 0.01);
    // 12,31 x 120 and 2,30 x 120 on the page's line and again as the totals (nothing carried).
    for (const auto &[amount, dy] : {std::pair{QStringLiteral("1 477,20"), 0.0}, std::pair{QStringLiteral("276,00"), 227.0}}) {
        const std::vector<printer::TextOp> found = All(p1, amount);
        ASSERT_EQ(found.size(), 2u);
        EXPECT_NEAR(Top(found[0]), y + dy, 0.01);
        EXPECT_NEAR(Top(found[1]), Tw(y + 907.2 + dy), 0.01);
        EXPECT_NEAR(Right(found[1]), Tw(InCell(Mm(240))), 0.01);
    }
    const printer::RecordedPage &p2 = pages[1];
    const double z = ZakupFirstRow + 454;
    ExpectAmountAt(p2, QStringLiteral("1 477,20"), InCell(Mm(240)), z + 453.6);
    ExpectAmountAt(p2, QStringLiteral("276,00"), InCell(Mm(240)), z + 453.6 + 227);
    ExpectAmountAt(p2, QStringLiteral("1 674,16"), InCell(Mm(240)), z + 907.2);   // + 196,96 of row 16
    ExpectAmountAt(p2, QStringLiteral("312,80"), InCell(Mm(240)), z + 907.2 + 227);

    // Part 2 titles the working year too, whatever the stored setting says.
    EXPECT_EQ(Count(pages[2], QStringLiteral("Rejestr Zakupów VAT za miesiąc: Marzec / 2023")), 1);
    EXPECT_NEAR(Right(One(pages[2], QStringLiteral("część 2"))), Tw(Mm(204)), 0.01);
    EXPECT_EQ(Count(pages[3], QStringLiteral("Strona 2")), 1);
}

TEST_F(RejestrZakupow, EachKeySelectsItsRowsAndTitle)
{
    AddZakup(1, {{"KOREKTA", 0}, {"WYPOSAZENIE", 0}, {"GRUPA", 0}});
    AddZakup(2, {{"KOREKTA", 1}, {"WYPOSAZENIE", 1}, {"GRUPA", 0}});
    AddZakup(3, {{"KOREKTA", 0}, {"WYPOSAZENIE", 1}, {"GRUPA", 1}});
    struct Case {
        const char *key;
        const char *title;
        QStringList suppliers;
    } cases[] = {
        {"ewidzakup", "Rejestr Zakupów VAT za miesiąc: Marzec / 2023", {"Dostawca 1", "Dostawca 3"}},
        {"ewidzakupkor", "Rejestr Korekt Zakupów VAT za miesiąc: Marzec / 2023", {"Dostawca 2"}},
        {"ewidzakupWyposazenie", "Ewidencja wyposażenia za miesiąc: Marzec / 2023", {"Dostawca 3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        const std::vector<printer::RecordedPage> pages = Print(QString::fromUtf8(c.key));
        ASSERT_EQ(pages.size(), 2u);
        EXPECT_EQ(Count(pages[0], QString::fromUtf8(c.title)), 1);
        QStringList suppliers;
        for (const printer::TextOp &t : pages[0].Texts())
            if (t.text.startsWith(QStringLiteral("Dostawca")))
                suppliers << t.text;
        EXPECT_EQ(suppliers, c.suppliers);
    }
    // A group: its rows, and its label on part 1 only.
    lidrano::printouts::SetEwidencjaObroty([] { return lidrano::printouts::WyborObrotow{QStringLiteral("Hurt"), 1}; });
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidzakup"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Dostawca 1")), 0);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Dostawca 3")), 1);
    EXPECT_NEAR(Left(One(pages[0], QStringLiteral("Obroty: Hurt"))), 100, 0.01);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Obroty: Hurt")), 0);

    // Nothing of the month: said, nothing printed.
    lidrano::printouts::SetEwidencjaObroty({});
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("ewidzakupkor"), 4).empty());
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Rejestr Korekt Zakupów VAT za miesiąc: Kwiecień / 2023 nie zawiera zapisów."));
}

TEST_F(RejestrZakupow, PartTwoRowShowsTheAmountsOfItsPurposeAndItsMarks)
{
    AddZakup(1, {{"Netto_23", Zl(100)}, {"Vat_23", Zl(23)}, {"VAT_RAZEM", Zl(23)}, {"VAT_ODLICZONY", Zl(20)}});
    AddZakup(2, {{"PRZEZNACZENIE_ZAKUPU", 1}, {"Netto_5", Zl(50)}, {"Vat_5", Zl(2.5)}});
    AddZakup(3, {{"RODZAJ_WNT", 1}, {"NETTO0", Zl(1000)}, {"KRAJ_Z", 16}});
    AddZakup(4, {{"RODZAJ_WNT", 2}, {"KRAJ_Z", 16}, {"KRAJ_DO", 7}, {"PRZEZNACZENIE_ZAKUPU", 2}});
    AddZakup(5, {{"RODZAJ_WNT", 1}, {"ZLOM", 1}, {"PRZEZNACZENIE_ZAKUPU", vb::Variant(vb::Null)}});
    AddZakup(6, {{"CZY_VAT_PALIWA", 1}, {"Oo", 1}, {"RODZAJ_WNT", 9}, {"KRAJ_Z", -1}});
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidzakup"));
    ASSERT_EQ(pages.size(), 2u);
    const printer::RecordedPage &q = pages[1];
    ExpectInsidePage(q);
    const auto row = [](int lp) { return ZakupFirstRow + (lp - 1) * 454; };

    // Purpose 0: its amounts at 28 mm, zeros in the other columns, the other rate's percentage
    // at 74 mm, and the VAT not deducted and deducted at 204 mm.
    EXPECT_EQ(TextsAt(q, row(1)), (QStringList{"1", "100,00", "0,00", "0,00", "0%", "0,00", "0,00", "0,00", "0,00", "0,00",
                                               "3,00", "0,00", "0,00", "0,00"}));
    EXPECT_EQ(TextsAt(q, row(1) + 227), (QStringList{"23,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "20,00",
                                                     "0,00", "0,00", "0,00"}));
    // Purpose 1: the 5 % amounts at 156 mm with "5%" beside them.
    const QStringList row2 = TextsAt(q, row(2));
    EXPECT_TRUE(row2.contains(QStringLiteral("5%")));
    EXPECT_TRUE(row2.contains(QStringLiteral("50,00")));
    EXPECT_NEAR(Right(All(q, QStringLiteral("50,00"))[0]), Tw(InCell(Mm(156))), 0.01);
    EXPECT_NEAR(Right(One(q, QStringLiteral("5%"))), Tw(InCell(Mm(138))), 0.01);
    // An intra-Community acquisition: 23 % of its net as deducted VAT, its country, its mark.
    EXPECT_NEAR(Right(One(q, QStringLiteral("230,00"))), Tw(InCell(Mm(204))), 0.01);
    EXPECT_NEAR(Top(One(q, QStringLiteral("230,00"))), row(3) + 227, 0.01);
    EXPECT_NEAR(Left(One(q, QStringLiteral("Kraj: DE"))), 9886, 0.01);
    EXPECT_NEAR(Top(One(q, QStringLiteral("Kraj: DE"))), row(3), 0.01);
    EXPECT_NEAR(Left(All(q, QStringLiteral("WNT"))[0]), 9886, 0.01) << "under the country, clear of the line";
    EXPECT_NEAR(Top(All(q, QStringLiteral("WNT"))[0]), row(3) + 227, 0.01);
    // A triangular transaction of purpose 2: both countries, zeros in every rate column.
    EXPECT_EQ(Count(q, QStringLiteral("Kraje z: DE do:FR")), 1);
    EXPECT_EQ(Count(q, QStringLiteral("Trans. trój.")), 1);
    EXPECT_EQ(TextsAt(q, row(4)).size(), 1 + 10 + 1 + 1 + 1) << "Lp, ten rate columns, 174 and 204 mm, the countries";
    // Scrap: "Zakup" over "złomu", no country, the kind's mark still, after "złomu"; no purpose:
    // no rate cell.
    EXPECT_EQ(TextsAt(q, row(5)), (QStringList{"5", "0,00", "Zakup", "0,00"}));
    EXPECT_EQ(TextsAt(q, row(5) + 227), (QStringList{"0,00", "złomu WNT", "0,00"}));
    // Fuel and reverse charge: the reverse charge wins; a kind above 4 names its country alone.
    EXPECT_EQ(Count(q, QStringLiteral("Odwr. obciąż.")), 1);
    EXPECT_EQ(Count(q, QStringLiteral("Kraj: ")), 1);
}

TEST_F(RejestrZakupow, TheSumsTakeEveryRateTheRowsUseInTheColumnsTheyShowIt)
{
    const Pola a = {{"Netto_23", Zl(100)}, {"Vat_23", Zl(23)},   {"NETTO1", Zl(10)},    {"VAT1", Zl(2.2)},
                    {"NETTO3", Zl(5)},     {"VAT3", Zl(0.15)},   {"NETTO4", Zl(40)},    {"VAT4", Zl(3.2)},
                    {"STAWKA4", Zl(8)},    {"NETTO0", Zl(7)},    {"NETTOZW", Zl(1.11)}, {"ZAKUP_NIEODL", Zl(2.22)},
                    {"VAT_RAZEM", Zl(50)}, {"VAT_ODLICZONY", Zl(45)}};
    const Pola b = {{"PRZEZNACZENIE_ZAKUPU", 1}, {"Netto_23", Zl(200)}, {"Vat_23", Zl(46)},  {"Netto_8", Zl(80)},
                    {"Vat_8", Zl(6.4)},          {"Netto_5", Zl(60)},   {"Vat_5", Zl(3)},    {"NETTO4", Zl(30)},
                    {"VAT4", Zl(2.4)},           {"STAWKA4", Zl(8)},    {"NETTO1", Zl(20)},  {"VAT1", Zl(4.4)},
                    {"NETTO3", Zl(50)},          {"VAT3", Zl(1.5)},     {"VAT_NABYCIE", Zl(3)}, {"VAT_PALIWA", Zl(1)},
                    {"VAT_RAZEM", Zl(64)},       {"VAT_ODLICZONY", Zl(60)}};
    const Pola c = {{"PRZEZNACZENIE_ZAKUPU", 2}, {"Netto_23", Zl(1000)}, {"Vat_23", Zl(230)}, {"NETTOZW", Zl(500)},
                    {"VAT_RAZEM", Zl(230)},      {"VAT_ODLICZONY", Zl(0)}};
    const Pola d = {{"PRZEZNACZENIE_ZAKUPU", vb::Variant(vb::Null)}, {"Netto_23", Zl(999)}, {"NETTO0", Zl(3)}};
    struct Case {
        int year;
        QStringList net, vat;   // the running totals, left to right
        QString stawka;         // the rate cell of the purpose-1 row
    } cases[] = {
        {2023,
         {"100,00", "0,00", "0,00", "40,00", "200,00", "80,00", "90,00", "10,00", "239,00", "30,00", "0,00", "55,00"},
         {"23,00", "0,00", "0,00", "3,20", "46,00", "6,40", "5,40", "503,33", "105,00", "6,60", "0,00", "1,65"},
         "5%/8%"},
        {2010,
         {"10,00", "0,00", "5,00", "40,00", "20,00", "0,00", "80,00", "10,00", "239,00"},
         {"2,20", "0,00", "0,15", "3,20", "4,40", "0,00", "3,90", "503,33", "105,00"},
         "8%/3%"},
    };
    CopyTable(QStringLiteral("EWIDZAK_VAT23"), QStringLiteral("EWIDZAK_VAT10"));
    CopyTable(QStringLiteral("KSIEGA23"), QStringLiteral("KSIEGA10"));
    for (const Case &k : cases) {
        SCOPED_TRACE(k.year);
        const QString table = WorkingYear(k.year, QStringLiteral("EWIDZAK_VAT"));
        AddZakup(1, a, table);
        AddZakup(2, b, table);
        AddZakup(3, c, table);
        AddZakup(4, d, table);
        const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidzakup"));
        ASSERT_EQ(pages.size(), 2u);
        const printer::RecordedPage &q = pages[1];
        ExpectInsidePage(q);
        const double y = ZakupFirstRow + 4 * 454;
        EXPECT_EQ(SumsLine(q, y + 907.2), k.net) << "running totals, net";
        EXPECT_EQ(SumsLine(q, y + 907.2 + 227), k.vat) << "running totals, VAT";
        EXPECT_EQ(SumsLine(q, y), k.net) << "one page: the page sums are the totals";
        ASSERT_FALSE(All(q, k.net.last()).empty());
        EXPECT_NEAR(Right(All(q, k.net.last()).back()), Tw(InCell(Mm(k.year >= 2011 ? 258 : 204))), 0.01);
        EXPECT_EQ(Count(q, k.stawka), 1);
        EXPECT_NEAR(Right(One(q, k.stawka)), Tw(InCell(Mm(138))), 0.01);
        bool dotted = false;
        for (const Line &l : Lines(q))
            if (l.style == 2) {
                dotted = true;
                EXPECT_EQ(l.x2, Tw(Mm(k.year >= 2011 ? 258 : 204)));
            }
        EXPECT_TRUE(dotted);
        Exec(QStringLiteral("DELETE FROM ") + table);
    }
}

TEST_F(RejestrZakupow, AChosenPageCarriesTheSumsOfTheWalkedPagesInBothParts)
{
    for (int i = 1; i <= 31; ++i)
        AddZakup(i, {{"BRUTTO_RAZEM", Zl(100 + i)}, {"VAT_RAZEM", Zl(i)}, {"Netto_23", Zl(1000 + i)}, {"Vat_23", Zl(i)}});
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidzakup"), QStringLiteral("2"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Strona 2")), 1);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Strona 2")), 1);
    const double y = ZakupFirstRow + 15 * 454;
    // Part 1: page 2 = rows 16 to 30; carried = rows 1 to 15.
    ExpectAmountAt(pages[0], QStringLiteral("1 845,00"), InCell(Mm(240)), y);                  // 1500 + 345
    ExpectAmountAt(pages[0], QStringLiteral("1 620,00"), InCell(Mm(240)), y + 453.6);          // 1500 + 120
    ExpectAmountAt(pages[0], QStringLiteral("3 465,00"), InCell(Mm(240)), y + 907.2);
    // Part 2: the 23 % net column likewise.
    ExpectAmountAt(pages[1], QStringLiteral("15 345,00"), InCell(Mm(28)), y);
    ExpectAmountAt(pages[1], QStringLiteral("15 120,00"), InCell(Mm(28)), y + Mm(8));
    ExpectAmountAt(pages[1], QStringLiteral("30 465,00"), InCell(Mm(28)), y + Mm(16));
}

TEST_F(RejestrZakupow, WithoutZeroPrintingOnlyTheAmountsAndTheVatCellsShow)
{
    vb::SaveSetting(QStringLiteral("Lidrano2"), QStringLiteral("Load"), QStringLiteral("DrukZer"), QStringLiteral("0"));
    AddZakup(1, {{"Netto_23", Zl(100)}, {"Vat_23", Zl(23)}, {"VAT_RAZEM", Zl(23)}, {"VAT_ODLICZONY", Zl(23)}});
    const std::vector<printer::RecordedPage> pages = Print(QStringLiteral("ewidzakup"));
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(TextsAt(pages[1], ZakupFirstRow), (QStringList{"1", "100,00", "0%", "0,00"})) << "the VAT not deducted shows its zero";
    EXPECT_EQ(TextsAt(pages[1], ZakupFirstRow + 227), (QStringList{"23,00", "23,00"}));
    // The carried line of page 1 is all zeros: blank.
    EXPECT_EQ(TextsAt(pages[1], ZakupFirstRow + 454 + 453.6), QStringList());
}

} // namespace
