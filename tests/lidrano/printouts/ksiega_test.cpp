// The ledger of a month in two parts: pages of both parts, rows at their columns, the sums of
// the page, the carried sums (from the earlier months of the working year and the chosen group,
// and from earlier pages) and the running totals, the chosen page, the stock-take block, the
// layouts of the tax years, and a month with nothing to print.
#include "common/session.h"
#include "lidrano/printouts/ksiega.h"
#include "common/print/frmprintkopie.h"
#include "platform/printer/layoutcheck.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

constexpr double KsiegaFirstRow = 2525;

class KsiegaDwieCzesci : public Printouts {
protected:
    // Row i of March: column 7 = 100 i + i/100, 8 = 10 i, 9 = 7 + 8, 10 = 3 i, 13 = 1000 + i,
    // 14 = 0.50, 15 = 13 + 14.
    Ksiega Row(int i)
    {
        Ksiega k;
        k.lp = i;
        k.day = 1 + i % 28;
        k.nr = QStringLiteral("FV %1/03").arg(i);
        k.nazwa = QStringLiteral("Kontrahent %1").arg(i);
        k.kol[7] = vb::Currency::fromRaw(i * 1000000LL + i * 100LL);
        k.kol[8] = vb::Currency::fromRaw(i * 100000LL);
        k.kol[9] = k.kol[7] + k.kol[8];
        k.kol[10] = vb::Currency::fromRaw(i * 30000LL);
        k.kol[13] = vb::Currency::fromRaw((1000 + i) * 10000LL);
        k.kol[14] = Zl(0.5);
        k.kol[15] = k.kol[13] + k.kol[14];
        return k;
    }
    void AddMarch(int rows)
    {
        for (int i = 1; i <= rows; ++i)
            AddKsiega(Row(i));
    }
    // The one-sheet question (No), the cumulative question, the page question.
    void Answers(bool cumulative, const QString &page = QStringLiteral("0"))
    {
        DialogScript::expectMsgBox(forms::vbNo);
        DialogScript::expectMsgBox(cumulative ? forms::vbYes : forms::vbNo);
        DialogScript::expectInputBox(page);
    }
};

TEST_F(KsiegaDwieCzesci, SixteenRowsPrintBothPartsOnTwoPagesEachWithTheSumsCarriedFromPageToPage)
{
    AddMarch(16);
    // February of the working year starts the carried sums; February of 2022 in the same table does not.
    Ksiega feb;
    feb.month = 2;
    feb.kol[7] = Zl(5000);
    feb.kol[8] = Zl(250);
    feb.kol[9] = Zl(5250);
    feb.kol[10] = Zl(700);
    feb.kol[13] = Zl(2000);
    feb.kol[14] = Zl(99);
    feb.kol[15] = Zl(2099);
    AddKsiega(feb);
    feb.rok = 2022;
    AddKsiega(feb);

    Answers(true);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 3);
    ASSERT_EQ(pages.size(), 4u);
    for (const auto &page : pages) {
        EXPECT_TRUE(page.IsLandscape());
        ExpectInsidePage(page);
    }
    const QString title = QStringLiteral("Podatkowa księga przychodów i rozchodów: Marzec / 2023");
    EXPECT_EQ(Count(pages[0], title), 1);
    EXPECT_EQ(Count(pages[2], title), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("część 1 (kol.1-6)")), 1);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Strona 2")), 1);
    EXPECT_EQ(Count(pages[2], QStringLiteral("część 2 (kol.7-17)")), 1);
    EXPECT_EQ(Count(pages[2], QStringLiteral("Strona 1")), 1);
    EXPECT_EQ(Count(pages[3], QStringLiteral("Strona 2")), 1);
    EXPECT_NEAR(Right(One(pages[3], QStringLiteral("Strona 2"))), 13665, 0.01);

    // Part 1, row 1: number, date, document, partner and description at their columns.
    const printer::RecordedPage &p1 = pages[0];
    EXPECT_NEAR(Right(All(p1, QStringLiteral("1")).back()), InCell(567), 0.01);
    EXPECT_NEAR(Right(One(p1, QStringLiteral("02-03-2023"))), InCell(1758), 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("FV 1/03"))), 1858, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("FV 1/03"))), KsiegaFirstRow - 113 + 30, 0.01);
    EXPECT_NEAR(Left(One(p1, QStringLiteral("Kontrahent 1"))), 4111, 0.01);
    EXPECT_NEAR(Top(All(p1, QStringLiteral("Długa 1 Łódź")).front()), KsiegaFirstRow + 113, 0.01);
    EXPECT_EQ(Count(p1, QStringLiteral("Długa 1 Łódź")), 15);
    // Row 15 is the last of page 1, row 16 alone on page 2.
    EXPECT_NEAR(Top(One(p1, QStringLiteral("FV 15/03"))), KsiegaFirstRow + 14 * 454 - 113 + 30, 0.01);
    EXPECT_EQ(Count(pages[1], QStringLiteral("FV 16/03")), 1);
    EXPECT_EQ(Count(pages[1], QStringLiteral("FV 1/03")), 0);

    // The labels of the sums stand on part 1, the amounts on part 2 on the same lines.
    const double s1 = 9307, s2 = 2951;   // 2525 + 15 x 454 - 0.5 mm; 2525 + 454 - 0.5 mm
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Suma folio"))), s1, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Przeniesienie z folio"))), s1 + 454, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Razem"))), s1 + 907, 0.01);
    EXPECT_NEAR(Top(One(pages[1], QStringLiteral("Suma folio"))), s2, 0.01);

    // Part 2, page 1: row 1 and the three sums lines (page 1 = rows 1 to 15; carried = February).
    const printer::RecordedPage &q1 = pages[2];
    ExpectAmountAt(q1, QStringLiteral("100,01"), InCell(Mm(26)), KsiegaFirstRow);
    ExpectAmountAt(q1, QStringLiteral("10,00"), InCell(Mm(42)), KsiegaFirstRow);
    ExpectAmountAt(q1, QStringLiteral("110,01"), InCell(Mm(58)), KsiegaFirstRow);
    ExpectAmountAt(q1, QStringLiteral("3,00"), InCell(Mm(74)), KsiegaFirstRow);
    ExpectAmountAt(q1, QStringLiteral("1 001,00"), InCell(Mm(106)), KsiegaFirstRow);   // wages: column 12 from 2007
    ExpectAmountAt(q1, QStringLiteral("1 001,50"), InCell(Mm(138)), KsiegaFirstRow);   // expenses total: column 14
    ExpectAmountAt(q1, QStringLiteral("12 001,20"), InCell(Mm(26)), s1);
    ExpectAmountAt(q1, QStringLiteral("1 200,00"), InCell(Mm(42)), s1);
    ExpectAmountAt(q1, QStringLiteral("13 201,20"), InCell(Mm(58)), s1);
    ExpectAmountAt(q1, QStringLiteral("360,00"), InCell(Mm(74)), s1);
    ExpectAmountAt(q1, QStringLiteral("15 120,00"), InCell(Mm(106)), s1);
    ExpectAmountAt(q1, QStringLiteral("7,50"), InCell(Mm(122)), s1);
    ExpectAmountAt(q1, QStringLiteral("15 127,50"), InCell(Mm(138)), s1);
    ExpectAmountAt(q1, QStringLiteral("5 000,00"), InCell(Mm(26)), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("250,00"), InCell(Mm(42)), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("5 250,00"), InCell(Mm(58)), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("700,00"), InCell(Mm(74)), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("2 000,00"), InCell(Mm(106)), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("99,00"), InCell(Mm(122)), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("2 099,00"), InCell(Mm(138)), s1 + 453.6);
    ExpectAmountAt(q1, QStringLiteral("17 001,20"), InCell(Mm(26)), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("1 450,00"), InCell(Mm(42)), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("18 451,20"), InCell(Mm(58)), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("1 060,00"), InCell(Mm(74)), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("17 120,00"), InCell(Mm(106)), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("106,50"), InCell(Mm(122)), s1 + 907.2);
    ExpectAmountAt(q1, QStringLiteral("17 226,50"), InCell(Mm(138)), s1 + 907.2);

    // Part 2, page 2: row 16; carried = page 1's running totals.
    const printer::RecordedPage &q2 = pages[3];
    // One row: its amount stands on its row and again on the page's sums line.
    const std::vector<printer::TextOp> row16 = All(q2, QStringLiteral("1 600,16"));
    ASSERT_EQ(row16.size(), 2u);
    EXPECT_NEAR(Top(row16[0]), KsiegaFirstRow, 0.01);
    EXPECT_NEAR(Top(row16[1]), s2, 0.01);
    EXPECT_NEAR(Right(row16[1]), InCell(1474), 0.01);
    ExpectAmountAt(q2, QStringLiteral("17 001,20"), InCell(Mm(26)), s2 + 453.6);
    ExpectAmountAt(q2, QStringLiteral("18 601,36"), InCell(Mm(26)), s2 + 907.2);
    ExpectAmountAt(q2, QStringLiteral("20 211,36"), InCell(Mm(58)), s2 + 907.2);   // 18 451,20 + 1 760,16
}

TEST_F(KsiegaDwieCzesci, AChosenPageIsDrawnInBothPartsWithTheSumsOfTheWalkedPagesBeforeIt)
{
    AddMarch(31);   // three pages
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectInputBox(QStringLiteral("5"));   // no such page: refused, asked again
    DialogScript::expectMsgBox(forms::vbOK);
    DialogScript::expectInputBox(QStringLiteral("2"));
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 3);
    EXPECT_EQ(DialogScript::shown()[3].prompt, QStringLiteral("Wydruk ma 3 strony. Podaj numer strony od 0 do 3."));
    ASSERT_EQ(pages.size(), 2u) << "part 1 page 2, then part 2 page 2, and the print-out ends";
    EXPECT_EQ(Count(pages[0], QStringLiteral("część 1 (kol.1-6)")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Strona 2")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("FV 16/03")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Remanenty:")), 0);
    EXPECT_EQ(Count(pages[1], QStringLiteral("część 2 (kol.7-17)")), 1);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Strona 2")), 1);
    const double s = 9307;
    ExpectAmountAt(pages[1], QStringLiteral("1 600,16"), InCell(Mm(26)), KsiegaFirstRow);
    ExpectAmountAt(pages[1], QStringLiteral("34 503,45"), InCell(Mm(26)), s);              // rows 16 to 30
    ExpectAmountAt(pages[1], QStringLiteral("12 001,20"), InCell(Mm(26)), s + 453.6);      // page 1, walked
    ExpectAmountAt(pages[1], QStringLiteral("46 504,65"), InCell(Mm(26)), s + 907.2);

    // Cancelled: nothing is printed.
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectInputBox(QString());
    EXPECT_TRUE(Paper(QStringLiteral("ksiega"), 3).empty());
}

TEST_F(KsiegaDwieCzesci, AChosenGroupLimitsTheRowsAndTheCumulativeStartAlike)
{
    Ksiega k = Row(1);
    k.grupa = 1;
    AddKsiega(k);
    k = Row(2);
    k.grupa = 0;
    AddKsiega(k);
    Ksiega feb;
    feb.month = 2;
    feb.grupa = 1;
    feb.kol[7] = Zl(40);
    AddKsiega(feb);
    feb.grupa = 0;
    feb.kol[7] = Zl(3);
    AddKsiega(feb);
    lidrano::printouts::SetKsiegaObroty([] { return lidrano::printouts::WyborObrotow{QStringLiteral("Usługi"), 1}; });

    Answers(true);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 3);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Kontrahent 1")), 1);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Kontrahent 2")), 0);
    const printer::TextOp label = One(pages[0], QStringLiteral("Obroty: Usługi"));
    EXPECT_NEAR(Left(label), 0, 0.01);
    EXPECT_NEAR(Top(label), 912, 0.01);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Obroty: Usługi")), 0) << "no group label on part 2";
    const double s = 2951;
    ExpectAmountAt(pages[1], QStringLiteral("40,00"), InCell(Mm(26)), s + 453.6);
    ExpectAmountAt(pages[1], QStringLiteral("140,01"), InCell(Mm(26)), s + 907.2);
}

TEST_F(KsiegaDwieCzesci, TheFirstPageShowsTheStockTakesOfTheWorkingYearUpToTheMonthsEnd)
{
    AddMarch(16);
    AddRemanent(2022, 12, 31, 600);    // another year
    AddRemanent(2023, 1, 2, 1000);     // the opening stock-take
    AddRemanent(2023, 3, 31, 800);     // the closing one of March
    AddRemanent(2023, 4, 30, 500);     // after the period
    common::WorkDate = vb::DateSerial(2023, 3, 15);   // not what chooses them
    Answers(false);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 3);
    ASSERT_EQ(pages.size(), 4u);
    const printer::RecordedPage &p1 = pages[0];
    const double s = 9307;
    const printer::TextOp block = One(p1, QStringLiteral("Remanenty:"));
    EXPECT_TRUE(block.font.bold);
    EXPECT_NEAR(Left(block), 1843, 0.01);
    EXPECT_NEAR(Top(block), s, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("początkowy z dnia: 02-01-2023"))), s + 227, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("końcowy z dnia: 31-03-2023"))), s + 454, 0.01);
    EXPECT_NEAR(Top(One(p1, QStringLiteral("Różnica:"))), s + 681, 0.01);
    ExpectAmountAt(p1, QStringLiteral("1 000,00 zł"), Mm(136.5), s + 227);
    ExpectAmountAt(p1, QStringLiteral("800,00 zł"), Mm(136.5), s + 454);
    ExpectAmountAt(p1, QStringLiteral("200,00 zł"), Mm(136.5), s + 681);
    EXPECT_TRUE(One(p1, QStringLiteral("200,00 zł")).font.bold);
    EXPECT_EQ(Count(pages[1], QStringLiteral("Remanenty:")), 0) << "page 2 has no block";
    EXPECT_EQ(Count(pages[2], QStringLiteral("Remanenty:")), 0);

    // January holds only the opening stock-take: no closing line, no difference.
    Ksiega jan = Row(1);
    jan.month = 1;
    AddKsiega(jan);
    Answers(false);
    const std::vector<printer::RecordedPage> january = Paper(QStringLiteral("ksiega"), 1);
    ASSERT_EQ(january.size(), 2u);
    EXPECT_EQ(Count(january[0], QStringLiteral("początkowy z dnia: 02-01-2023")), 1);
    EXPECT_EQ(Count(january[0], QStringLiteral("Różnica:")), 0);
    EXPECT_EQ(TextsAt(january[0], 2951 + 454), QStringList{QStringLiteral("Przeniesienie z folio")});

    // February has no stock-take: no block.
    Ksiega feb = Row(1);
    feb.month = 2;
    AddKsiega(feb);
    Answers(false);
    EXPECT_EQ(Count(Paper(QStringLiteral("ksiega"), 2).at(0), QStringLiteral("Remanenty:")), 0);
}

TEST_F(KsiegaDwieCzesci, EachTaxYearLayoutPutsTheAmountsInItsColumns)
{
    struct Case {
        int year;
        std::array<double, 17> column;   // right edge (mm) of slots 7 to 16 in part 2; 0 not printed
        double remarks;                  // left edge (mm)
    } cases[] = {
        {2006, {0, 0, 0, 0, 0, 0, 0, 26, 42, 58, 74, 90, 106, 122, 138, 154, 189}, 190.5},
        {2012, {0, 0, 0, 0, 0, 0, 0, 26, 42, 58, 74, 90, 0, 106, 122, 138, 154}, 155.5},
        {2016, {0, 0, 0, 0, 0, 0, 0, 26, 42, 58, 74, 90, 0, 106, 122, 138, 154}, 220.5},
    };
    CopyTable(QStringLiteral("KSIEGA23"), QStringLiteral("KSIEGA06"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.year);
        common::Session().TaxYear = static_cast<std::int16_t>(c.year);
        AddSlotRow(QStringLiteral("uwaga"));
        Answers(false);
        const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 3);
        ASSERT_EQ(pages.size(), 2u);
        const printer::RecordedPage &q = pages[1];
        ExpectInsidePage(q);
        const double s = 2951;
        for (int slot = 7; slot <= 16; ++slot) {
            const QString amount = SlotAmount(slot);
            const std::vector<printer::TextOp> found = All(q, amount);
            if (!c.column[static_cast<size_t>(slot)]) {
                EXPECT_TRUE(found.empty()) << "slot " << slot << " is neither printed nor summed";
                continue;
            }
            ASSERT_EQ(found.size(), 3u) << "slot " << slot << ": the row, the page sum and the running total";
            const double tops[] = {KsiegaFirstRow, s, s + 907};
            for (size_t n = 0; n < 3; ++n) {
                EXPECT_NEAR(Right(found[n]), Tw(InCell(Mm(c.column[static_cast<size_t>(slot)]))), 0.01) << slot;
                EXPECT_NEAR(Top(found[n]), tops[n], 0.01) << slot;
            }
        }
        EXPECT_NEAR(Left(One(q, QStringLiteral("uwaga"))), Tw(Mm(c.remarks)), 0.01);
        if (c.year >= 2016) {
            // The research value on the row's line of amounts (no sum), its description above it.
            EXPECT_NEAR(Right(One(q, QStringLiteral("17,17"))), InCell(10716), 0.01) << "the research value: no sum";
            EXPECT_NEAR(Top(One(q, QStringLiteral("17,17"))), KsiegaFirstRow, 0.01);
            EXPECT_NEAR(Left(One(q, QStringLiteral("B+R"))), 8832, 0.01);
            EXPECT_NEAR(Top(One(q, QStringLiteral("B+R"))), KsiegaFirstRow - 113 + 30, 0.01);
        } else {
            EXPECT_EQ(Count(q, QStringLiteral("17,17")), 0);
            EXPECT_EQ(Count(q, QStringLiteral("B+R")), 0);
        }
        Exec(QStringLiteral("DELETE FROM ") + YearTable());
    }
}

// "-Wszystkie-" of the month lists (month 13): the working year's rows of every month in the
// order of their numbers, nothing carried from before the year even when the earlier months
// are asked for, and the year's stock-takes.
TEST_F(KsiegaDwieCzesci, AllMonthsPrintTheWholeWorkingYear)
{
    for (int i = 1; i <= 3; ++i) {
        Ksiega k = Row(i);
        k.month = 4 * i;
        AddKsiega(k);
    }
    Ksiega other = Row(9);
    other.rok = 2022;
    AddKsiega(other);
    AddRemanent(2023, 1, 2, 1000);
    AddRemanent(2023, 12, 31, 700);
    Answers(true);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ksiega"), 13);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("Podatkowa księga przychodów i rozchodów: Styczeń - Grudzień / 2023")), 1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(Count(pages[0], QStringLiteral("Kontrahent %1").arg(i)), 1) << i;
    EXPECT_EQ(Count(pages[0], QStringLiteral("Kontrahent 9")), 0);
    EXPECT_EQ(Count(pages[0], QStringLiteral("końcowy z dnia: 31-12-2023")), 1);
    // Column 7 by hand: 100,01 + 200,02 + 300,03 = 600,06 on the page and in all (nothing
    // carried), column 13: 1 001 + 1 002 + 1 003 = 3 006,00.
    EXPECT_EQ(Count(pages[1], QStringLiteral("600,06")), 2);
    EXPECT_EQ(Count(pages[1], QStringLiteral("3 006,00")), 2);
}

TEST_F(KsiegaDwieCzesci, AMonthWithoutRowsSaysSoAndPrintsNothing)
{
    AddMarch(2);
    DialogScript::expectMsgBox(forms::vbNo);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("ksiega"), 4).empty());
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Brak zapisów w księdze za miesiąc: Kwiecień / 2023."));
}

TEST_F(KsiegaDwieCzesci, AMonthGoesToThePreviewAndToAPdfFile)
{
    AddMarch(16);
    // The preview: the copies dialog with the preview ticked.
    DialogScript::expectForm(QStringLiteral("frmPrintkopie"), [](forms::Form &f) {
        auto &d = static_cast<common::print::frmPrintkopie &>(f);
        d.txtkopie->SetText(QStringLiteral("1"));
        d.chkpodglad->SetValue(forms::vbChecked);
        d.cmdok->Click();
    });
    Answers(false);
    EXPECT_TRUE(common::print::DrukujWydruk(QStringLiteral("ksiega"), 3, common::print::CelPodglad));
    const common::print::PreviewPages &preview = common::print::Session().Podglad;
    ASSERT_EQ(preview.IleKartek(), 4);
    const printer::RecordedPage &second = preview.Page(3).Page();
    ExpectAmountAt(second, QStringLiteral("12 001,20"), InCell(Mm(26)), 2951 + 453.6);

    // A machine without a printer writes a PDF file.
    printer::SimulatePrinters({printer::PdfPrinter()});
    const QString file = vb::App::DataHome() + QStringLiteral("/ksiega.pdf");
    printer::CurrentPrinter().SetOutputFileName(file);
    Answers(false);
    DialogScript::expectMsgBox(forms::vbOK);   // where the file went
    EXPECT_TRUE(common::print::DrukujWydrukBezDialogu(QStringLiteral("ksiega"), 3, common::print::CelDrukarka, QStringLiteral("1")));
    QFile pdf(file);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
}

TEST_F(KsiegaDwieCzesci, TextsLongerThanTheirCellsStayInsideThem)
{
    Ksiega k = Row(1);
    const QString full = QStringLiteral("Wwwwwwwwww Wwwwwwwwww Wwwwwwwwww Wwwwwwwwww Wwwwww");   // 50 characters, wide ones
    k.nr = k.nazwa = k.ulica = k.miasto = k.opis = k.uwagi = k.opisKol16 = full;
    AddKsiega(k);
    Answers(false);
    const std::vector<printer::RecordedPage> two = Paper(QStringLiteral("ksiega"), 3);
    ASSERT_EQ(two.size(), 2u);
    for (const auto &page : two) {
        ExpectInsidePage(page);
        layoutcheck::ExpectFitToFile(page, QStringLiteral("two parts"));
    }
    // The remarks (from 220.5 mm in a cell ending at 241 mm) wrap over the row's two lines between
    // words; what does not fit even in the smallest size is cut, and says so.
    std::vector<printer::TextOp> remarks;
    for (const printer::TextOp &t : two[1].Texts())
        if (Left(t) == Tw(Mm(220.5)))
            remarks.push_back(t);
    ASSERT_EQ(remarks.size(), 2u);
    EXPECT_EQ(remarks[0].text, QStringLiteral("Wwwwwwwwww"));
    EXPECT_TRUE(remarks[1].text.endsWith(QStringLiteral("…")));
    EXPECT_TRUE(full.startsWith(remarks[0].text + u' ' + remarks[1].text.chopped(1)));
    for (const printer::TextOp &t : remarks)
        EXPECT_EQ(t.font.size, lidrano::printouts::SmallestTextSize);
    DialogScript::expectMsgBox(forms::vbYes);
    DialogScript::expectMsgBox(forms::vbNo);
    for (const auto &page : Paper(QStringLiteral("ksiega"), 3)) {
        ExpectInsidePage(page);
        layoutcheck::ExpectFitToFile(page, QStringLiteral("one sheet"));
    }
}

} // namespace
