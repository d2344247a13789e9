// The lump-sum record of a month: 15 entries a page, the amounts in their rate columns, the
// page sums, carried sums and running totals of every page, the kind of turnover, the year's
// rate captions, an empty month and a year without its table.
#include "common/session.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/ryczalt.h"
#include "common/print/amounts.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;
using lidrano::printouts::WyborObrotow;

constexpr double RecordFirstRow = 2525;
double RowY(int slot) { return RecordFirstRow + 454 * (slot - 1); }
// The right edges of the five amount columns (rates k and k + 5) and of the purchases.
constexpr double RateRight[] = {0, 9412.2, 10376.1, 11340, 12303.9, 13267.8};
constexpr double PurchaseRight = 14231.7;

// Where a slot's amount stands in a row (or a sums line) whose middle line is y, in a year of
// ten rates (2022 on): rates 1 to 5 above, 6 to 10 below, the total (slot 11) above the
// purchases (slot 12) in the last column.
struct Place {
    double x, y;
};
Place SlotPlace(int slot, double y)
{
    if (slot <= 5)
        return {InCell(RateRight[slot]), y - 83};
    if (slot <= 10)
        return {InCell(RateRight[slot - 5]), y + 113};
    if (slot == 11)
        return {InCell(PurchaseRight), y - 83};
    return {InCell(PurchaseRight), y + 113};
}

// The text stands once with its right edge at x on the line whose top is y (set smaller when
// its cell is too narrow, on that line's baseline; positions are whole twips).
void ExpectOnceAt(const printer::RecordedPage &page, const QString &text, double x, double y)
{
    int found = 0;
    for (const printer::TextOp &t : All(page, text))
        if (std::abs(Top(t) + Ascent(t, t.font.size) - (y + Ascent(t, 8))) < 1 && std::abs(Right(t) - Tw(x)) < 0.01)
            ++found;
    EXPECT_EQ(found, 1) << text.toStdString() << " at " << x << ", " << y;
}

class RyczaltPrint : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        lidrano::Books().RyczaltRates = {QString(), "3", "5,5", "8,5", "10", "12", "12,5", "14", "15", "17", "2"};
    }
    void TearDown() override
    {
        lidrano::printouts::SetRyczaltObroty({});
        Printouts::TearDown();
    }
    // An entry of the record: slot k (1-10) holds amounts[k], SPRZEDAZ_RAZEM their sum.
    void AddEntry(const QString &table, int lp, int month, const std::array<vb::Currency, 11> &amounts, vb::Currency zakup,
                  const Pola &extra = {}, int rok = 2023, int rates = 10)
    {
        Pola pola{{"ROK", rok},
                  {"MIESIAC", month},
                  {"LP", lp},
                  {"DATA_ZDARZENIA", vb::DateSerial(rok, month, 10)},
                  {"NR_DOWODU", QStringLiteral("R %1").arg(lp)},
                  {"OPIS_ZDARZENIA", QStringLiteral("Usługa %1").arg(lp)},
                  {"KONTRAHENT_NAZWA", QStringLiteral("Klient %1").arg(lp)},
                  {"KONTRAHENT_ULICA", QStringLiteral("Polna %1").arg(lp)},
                  {"KONTRAHENT_MIASTO", QStringLiteral("Radom")},
                  {"ZAKUP", zakup},
                  {"GRUPA", 0}};
        vb::Currency razem;
        for (int k = 1; k <= rates; ++k) {
            pola.emplace_back(QStringLiteral("SPRZEDAZ_%1").arg(k), amounts[static_cast<size_t>(k)]);
            razem += amounts[static_cast<size_t>(k)];
        }
        pola.emplace_back(QStringLiteral("SPRZEDAZ_RAZEM"), razem);
        Insert(table, pola, extra);
    }
};

// Entry i holds 1000 i + k złoty at rate k and i,25 of purchases: every amount of a page
// differs from the others.
std::array<vb::Currency, 11> EntryAmounts(int i)
{
    std::array<vb::Currency, 11> a{};
    for (int k = 1; k <= 10; ++k)
        a[static_cast<size_t>(k)] = vb::Currency::fromUnits(1000 * i + k);
    return a;
}

QString Kwota(double amount) { return common::print::FormatKwota(Zl(amount)); }


TEST_F(RyczaltPrint, SixteenEntriesFillTwoPagesWhoseSumsCarryOver)
{
    const QString table = QStringLiteral("ryczalt23");
    for (int i = 1; i <= 16; ++i)
        AddEntry(table, i, 3, EntryAmounts(i), Zl(i + 0.25));
    AddEntry(table, 1, 2, EntryAmounts(50), Zl(7));             // February
    AddEntry(table, 1, 3, EntryAmounts(60), Zl(7), {}, 2022);   // a row of another year in the table

    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ewidrycz"), 3);
    ASSERT_EQ(pages.size(), 2u);
    for (const printer::RecordedPage &page : pages) {
        EXPECT_TRUE(page.IsLandscape());
        ExpectInsidePage(page);
        EXPECT_EQ(Count(page, QStringLiteral("Ewidencja ryczałtu: Marzec / 2023")), 1);
        EXPECT_EQ(Count(page, QStringLiteral("Suma folio")), 1);
    }
    const printer::RecordedPage &p1 = pages[0], &p2 = pages[1];
    EXPECT_NEAR(Right(One(p1, QStringLiteral("Strona 1"))), Tw(14231.7), 0.01);
    EXPECT_EQ(Count(p2, QStringLiteral("Strona 2")), 1);

    // Every entry's amounts once, in their columns and lines; its texts on its lines.
    for (int i = 1; i <= 16; ++i) {
        const printer::RecordedPage &page = i <= 15 ? p1 : p2;
        const double y = RowY(i <= 15 ? i : i - 15);
        // On page 2 the single entry's amounts are the page sums as well.
        const auto ExpectAmountAt = [&](const printer::RecordedPage &pg, const QString &text, double x, double at) {
            ExpectOnceAt(pg, text, x, at);
            if (i <= 15) {
                EXPECT_EQ(Count(pg, text), 1) << text.toStdString();
            }
        };
        vb::Currency razem;
        for (int k = 1; k <= 10; ++k) {
            const Place at = SlotPlace(k, y);
            ExpectAmountAt(page, Kwota(1000 * i + k), at.x, at.y);
            razem += vb::Currency::fromUnits(1000 * i + k);
        }
        Place at = SlotPlace(11, y);
        ExpectAmountAt(page, common::print::FormatKwota(razem), at.x, at.y);
        at = SlotPlace(12, y);
        ExpectAmountAt(page, Kwota(i + 0.25), at.x, at.y);
        ExpectAmountAt(page, QString::number(i), InCell(567), y);
        ExpectOnceAt(page, QStringLiteral("10-03-2023"), InCell(1644.3), y);
        const printer::TextOp nr = One(page, QStringLiteral("R %1").arg(i));
        EXPECT_NEAR(Left(nr), Tw(1729.35), 0.01);
        EXPECT_NEAR(Top(nr), y - 83, 0.01);
        EXPECT_NEAR(Top(One(page, QStringLiteral("Polna %1 Radom").arg(i))), y + 113, 0.01);
    }
    EXPECT_EQ(Count(p1, Kwota(50001)), 0) << "February is not printed";
    EXPECT_EQ(Count(p1, Kwota(60001)), 0) << "nor a row of another year";

    // The sums lines: page sums, carried sums and running totals of each column.
    struct Foot {
        const printer::RecordedPage &page;
        double foot;
        int first, last;   // the entries of the page
    };
    for (const Foot &f : {Foot{p1, 9307, 1, 15}, Foot{p2, 2951, 16, 16}}) {
        EXPECT_NEAR(Top(One(f.page, QStringLiteral("Przeniesienie z folio"))), Tw(f.foot + 453.6), 0.01);
        EXPECT_NEAR(Left(One(f.page, QStringLiteral("Razem"))), Tw(5717.25), 0.01);
        for (int slot = 1; slot <= 12; ++slot) {
            auto amountOf = [&](int i) {
                if (slot <= 10)
                    return vb::Currency::fromUnits(1000 * i + slot);
                if (slot == 11)
                    return vb::Currency::fromUnits(10000 * i + 55);
                return Zl(i + 0.25);
            };
            vb::Currency page, before;
            for (int i = 1; i < f.first; ++i)
                before += amountOf(i);
            for (int i = f.first; i <= f.last; ++i)
                page += amountOf(i);
            for (int line = 0; line < 3; ++line) {
                const vb::Currency amount = line == 0 ? page : line == 1 ? before : before + page;
                const Place at = SlotPlace(slot, f.foot + line * 453.6);
                ExpectOnceAt(f.page, common::print::FormatKwota(amount), at.x, at.y);
            }
        }
        // The box's four lines under the amount columns.
        for (int k = 0; k <= 3; ++k) {
            const double y = Tw(f.foot - 85.05 + k * 453.6);
            EXPECT_TRUE(HasLine(f.page, 8448, y, 14232, y)) << y;
        }
    }
}

TEST_F(RyczaltPrint, TheHeadingsCarryTheYearsRates)
{
    struct Case {
        int year;
        lidrano::RyczaltRateTexts rates;
        int columns;   // rate columns the year's table has
    };
    // 2023: ten rates, the total above the purchases; 2021: eight, the total under rate 5.
    for (const Case &c : {Case{2023, {QString(), "3", "5,5", "8,5", "10", "12", "12,5", "14", "15", "17", "2"}, 10},
                          Case{2021, {QString(), "3", "8,5", "5,5", "20", "17", "10", "2", "15", "", ""}, 8}}) {
        const QString table = WorkingYear(c.year, QStringLiteral("ryczalt"));
        lidrano::Books().RyczaltRates = c.rates;
        AddEntry(table, 1, 3, EntryAmounts(1), Zl(0), {}, c.year, c.columns);
        const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ewidrycz"), 3);
        ASSERT_EQ(pages.size(), 1u) << c.year;
        const printer::RecordedPage &page = pages[0];
        EXPECT_EQ(Count(page, QStringLiteral("Strona 1")), 0) << "one page is not numbered";
        for (int k = 1; k <= 10; ++k) {
            const QString caption = c.rates[static_cast<size_t>(k)] + QStringLiteral(" %");
            if (k > c.columns) {
                EXPECT_EQ(Count(page, Kwota(1000 + k)), 0) << c.year << ": no column " << k;
                continue;
            }
            const printer::TextOp t = One(page, caption);
            const int pair = k <= 5 ? k : k - 5;
            EXPECT_NEAR(Left(t), Tw(RateRight[pair] - 963.9 + 300), 0.01) << c.year << " " << k;
            EXPECT_NEAR(Top(t), Tw(k <= 5 ? 1597.05 : 1975.05), 0.01);
        }
        const printer::TextOp razem = One(page, QStringLiteral("razem")), zakup = One(page, QStringLiteral("ZAKUP"));
        if (c.columns == 10) {
            EXPECT_NEAR((Left(razem) + Right(razem)) / 2, Tw(13667.8), 1);
            EXPECT_NEAR(Top(razem), Tw(1597.05), 0.01);
            EXPECT_NEAR(Top(zakup), Tw(1975.05), 0.01);
        } else {
            EXPECT_NEAR(Left(razem), Tw(12603.9), 0.01);
            EXPECT_NEAR(Top(zakup), Tw(1673.05), 0.01);
        }
        EXPECT_EQ(Count(page, QStringLiteral("PRZYCHÓD")), 1);
        ExpectInsidePage(page);
    }
}

TEST_F(RyczaltPrint, TheKindOfTurnoverChosenSelectsItsEntries)
{
    AddEntry(QStringLiteral("ryczalt23"), 1, 3, EntryAmounts(1), Zl(0), {{"GRUPA", 0}});
    AddEntry(QStringLiteral("ryczalt23"), 2, 3, EntryAmounts(2), Zl(0), {{"GRUPA", 2}});
    struct Case {
        WyborObrotow kind;
        bool first, second;
    };
    for (const Case &c : {Case{{QStringLiteral("Usługi"), 2}, false, true}, Case{{}, true, true},
                          Case{{QStringLiteral("Handel"), 0}, true, false}}) {
        lidrano::printouts::SetRyczaltObroty([&] { return c.kind; });
        const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ewidrycz"), 3);
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(Count(pages[0], QStringLiteral("R 1")), c.first ? 1 : 0) << c.kind.text.toStdString();
        EXPECT_EQ(Count(pages[0], QStringLiteral("R 2")), c.second ? 1 : 0) << c.kind.text.toStdString();
        if (c.kind.Wszystkie()) {
            for (const printer::TextOp &t : pages[0].Texts())
                EXPECT_FALSE(t.text.startsWith(QStringLiteral("Obroty:")));
        } else {
            const printer::TextOp label = One(pages[0], QStringLiteral("Obroty: ") + c.kind.text);
            EXPECT_NEAR(Left(label), 100, 0.01);
            EXPECT_NEAR(Top(label), Tw(712.05), 0.01);
        }
    }
}

TEST_F(RyczaltPrint, EntryTextsMissingValuesAndLongAddresses)
{
    const QString street = QStringLiteral("Aleja Marszałka Józefa Piłsudskiego 123/45");   // 42 characters
    AddEntry(QStringLiteral("ryczalt23"), 1, 3, EntryAmounts(1), Zl(0),
             {{"DATA_ZDARZENIA", vb::Variant(vb::Null)}, {"KONTRAHENT_ULICA", street},
              {"KONTRAHENT_MIASTO", QStringLiteral("Grodzisk Mazowiecki")}, {"SPRZEDAZ_3", vb::Variant(vb::Null)}});
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ewidrycz"), 3);
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &page = pages[0];
    EXPECT_EQ(Count(page, (street + QStringLiteral(" Grodzisk Mazowiecki")).left(50)), 1) << "the address ends at 50 characters";
    for (const printer::TextOp &t : page.Texts())
        EXPECT_FALSE(t.text.contains(QStringLiteral("-2023"))) << "no date: " << t.text.toStdString();
    // An empty amount prints as a zero amount (DrukZer 1), in its place.
    const Place at = SlotPlace(3, RowY(1));
    ExpectOnceAt(page, QStringLiteral("0,00"), at.x, at.y);
}

TEST_F(RyczaltPrint, AMonthWithoutEntriesPrintsNothingAndSaysSo)
{
    AddEntry(QStringLiteral("ryczalt23"), 1, 2, EntryAmounts(1), Zl(0));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("ewidrycz"), 3).empty());
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Ewidencja ryczałtu: Marzec / 2023 nie zawiera zapisów."));

    lidrano::printouts::SetRyczaltObroty([] { return WyborObrotow{QStringLiteral("Usługi"), 2}; });
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("ewidrycz"), 2).empty());
    EXPECT_EQ(DialogScript::last().prompt,
              QStringLiteral("Ewidencja ryczałtu: Luty / 2023 (Obroty: Usługi) nie zawiera zapisów."));

    // "-Wszystkie-" of a year without entries.
    lidrano::printouts::SetRyczaltObroty({});
    Exec(QStringLiteral("DELETE FROM ryczalt23"));
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("ewidrycz"), 13).empty());
    EXPECT_EQ(DialogScript::last().prompt, QStringLiteral("Ewidencja ryczałtu: Styczeń - Grudzień / 2023 nie zawiera zapisów."));
}

TEST_F(RyczaltPrint, AllMonthsPrintTheWholeWorkingYearInItsOrder)
{
    AddEntry(QStringLiteral("ryczalt23"), 1, 1, EntryAmounts(1), Zl(0));
    AddEntry(QStringLiteral("ryczalt23"), 2, 7, EntryAmounts(2), Zl(0));
    AddEntry(QStringLiteral("ryczalt23"), 3, 12, EntryAmounts(3), Zl(0));
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("ewidrycz"), 13);
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(Count(pages[0], QStringLiteral("Ewidencja ryczałtu: Styczeń - Grudzień / 2023")), 1);
    QStringList towns;
    for (const printer::TextOp &t : pages[0].Texts())
        if (t.text.startsWith(QStringLiteral("Polna ")) && t.text.endsWith(QStringLiteral(" Radom")))
            towns << t.text;
    EXPECT_EQ(towns, (QStringList{"Polna 1 Radom", "Polna 2 Radom", "Polna 3 Radom"}));
}

TEST_F(RyczaltPrint, AYearWithoutItsTableIsAFailedPrintOut)
{
    common::Session().TaxYear = 2031;
    printer::CurrentPrinter().ClearJobs();
    DialogScript::expectMsgBox(forms::vbOK);   // the error box
    EXPECT_FALSE(common::print::DrukujWydrukBezDialogu(QStringLiteral("ewidrycz"), 3, common::print::CelDrukarka,
                                                       QStringLiteral("1")));
    EXPECT_TRUE(printer::CurrentPrinter().Jobs().empty());
}

} // namespace
