// The documents of one asset and the revaluation sheet, from the recorded pages: the labelled
// lines at their places, the depreciation of the protocol from the stored plan, an unknown
// number told, and the sheet's page sums carried over its pages.
#include "common/formhelpers.h"
#include "common/print/amounts.h"
#include "common/session.h"
#include "lidrano/assets/karta.h"
#include "lidrano/books/bookssession.h"
#include "lidrano/database/upgrade.h"
#include "lidrano/printouts/amordokumenty.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;
using common::print::FormatKwota;

// Each test saves cards through the register's own save, prints by key through Paper and compares
// the recorded texts with figures worked out by hand. The fixture pins the clock, the tax year,
// the working date and the document date first, because the amounts and dates on paper depend on
// them.
class AssetDocuments : public Printouts {
protected:
    void SetUp() override
    {
        Printouts::SetUp();
        vb::SetClock([] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0)); });
        common::Session().TaxYear = 2026;
        common::WorkDate = vb::DateSerial(2026, 12, 17);
        // The document date is kept apart from the working date of 17 December, so a test can tell
        // which of the two a print-out used: the protocol counts its months only to August and
        // prints 20-08-2026.
        lidrano::Books().DocumentDate = vb::DateSerial(2026, 8, 20);
        lidrano::UpgradeDb(common::CompanyDb);
    }
    // Rate and coefficient are in hundredths: stawka 1250 is 12,5 % and wsp 150 is 1,5. The day of
    // entry is fixed at the 10th, so only year and month decide where the plan starts.
    void Asset(const QString &nr, double value, int stawka, int rok, int miesiac, int wsp = 100, double umorzenie = 0)
    {
        lidrano::assets::Karta k;
        k.nazwa = QStringLiteral("Tokarka ") + nr;
        k.nrEwid = nr;
        k.nrKrst = QStringLiteral("491");
        k.opis = QStringLiteral("Hala B");
        k.dataWprowadzenia = vb::Date::fromYMD(rok, miesiac, 10);
        k.stawka = stawka;
        k.wspolczynnik = wsp;
        k.wartosc = k.wartoscPodat = Zl(value);
        k.umorzenie = Zl(umorzenie);
        // A fatal assertion leaves only this helper, not the test that called it, so after a
        // failed save the later checks fail as well; read the first failure.
        ASSERT_EQ(lidrano::assets::ZapiszKarte(common::CompanyDb, k).wynik, lidrano::assets::KartaWynik::Zapisany);
    }
    static QString Zloty(double v) { return common::FormatCurrency(vb::Variant(Zl(v))); }
};

TEST_F(AssetDocuments, HundredthsPrintAsPlainNumbers)
{
    // Trailing zeros go, and the comma with them when nothing follows: 1250 gives 12,5 but 1000
    // gives 10. Below one a leading zero stays (0,15), and the sign is kept.
    const std::pair<int, const char *> cases[] = {{1000, "10"}, {1250, "12,5"}, {10000, "100"}, {150, "1,5"},
                                                  {15, "0,15"}, {0, "0"}, {-250, "-2,5"}};
    for (const auto &[v, text] : cases)
        EXPECT_EQ(lidrano::printouts::Setne(v), QString::fromLatin1(text)) << v;
}

TEST_F(AssetDocuments, TheAcceptanceAndTheProtocolPrintTheCardAtTheirPlaces)
{
    // 120 000 at 12,5 % x 1,5 from April 2025 with 500 brought in: 1 875 a month; by August
    // 2026 the plan has written off 9 months of 2025 and 8 of 2026. The acceptance shows what
    // the asset came with, the protocol what the plan has reached.
    Asset(QStringLiteral("T'1"), 120000, 1250, 2025, 3, 150, 500);
    struct Case {
        const char *key;
        // Both documents share one layout: shift moves all of it down the page, and valueX is the
        // left edge of the value column.
        double shift, valueX;
        QString umorzenie;
    };
    // The plan writes off 120 000 x 12,5 % x 1,5 / 12 = 1 875 a month, so 17 months make 31 875 on
    // the protocol. The 500 brought in is expected on the acceptance only and is not added to that
    // sum.
    const Case cases[] = {{"amor_OT", 0, 3969, Zloty(500)}, {"amor_kasacja", 680, 2835, Zloty(17 * 1875)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        // The card is asked for as t'1 though it was saved as T'1: the search has to ignore case
        // and survive the apostrophe, and the page must show the number as stored.
        const std::vector<printer::RecordedPage> pages = Paper(QString::fromLatin1(c.key), vb::Variant(QStringLiteral("t'1")));
        ASSERT_EQ(pages.size(), 1u);
        const printer::RecordedPage &page = pages[0];
        const std::pair<const char *, QString> lines[] = {
            {"Nazwa: ", QStringLiteral("Tokarka T'1")},     {"Opis: ", QStringLiteral("Hala B")},
            {"Numer inwentarzowy: ", QStringLiteral("T'1")}, {"Numer KRŚT: ", QStringLiteral("491")},
            {"Data wprowadzenia: ", QStringLiteral("10-03-2025")}, {"Data rozpoczęcia amort.: ", QStringLiteral("01-04-2025")},
            {"Wartość ewidencyjna: ", Zloty(120000)},          {"Umorzenie: ", c.umorzenie},
            {"Stawka % umorzenia: ", QStringLiteral("12,5")},   {"Metoda amortyzacji: ", QStringLiteral("liniowa")},
            {"Współczynnik stawki: ", QStringLiteral("1,5")}};
        // One top for each entry of lines, in the same order, so a label added there needs its
        // height here. Steps are 340, or 680 where the form leaves a gap.
        const double ys[] = {2860, 3200, 3540, 3880, 4560, 4900, 5580, 6260, 6600, 6940, 7280};
        for (size_t i = 0; i < std::size(lines); ++i) {
            const printer::TextOp label = One(page, QString::fromUtf8(lines[i].first));
            EXPECT_NEAR(Left(label), 100, 0.5) << lines[i].first;
            EXPECT_NEAR(Top(label), ys[i] + c.shift, 0.5) << lines[i].first;
            bool found = false;
            // The same text may stand elsewhere on the page, so one match is enough, provided it
            // is in the value column and level with its own label.
            for (const printer::TextOp &t : All(page, lines[i].second))
                found = found || (std::abs(Left(t) - c.valueX) < 0.5 && std::abs(Top(t) - Top(label)) < 0.5);
            EXPECT_TRUE(found) << lines[i].first << lines[i].second.toStdString();
        }
        EXPECT_NEAR(Top(One(page, QStringLiteral("     (podpis)"))), 8640 + c.shift, 0.5);
        EXPECT_EQ(Count(page, QStringLiteral("Data: 20-08-2026")), 1);
        ExpectInsidePage(page);
    }
}

TEST_F(AssetDocuments, AnUnknownNumberIsToldAndNothingPrints)
{
    // The register holds one asset, so the message comes from the number 9 not being found and not
    // from an empty register.
    Asset(QStringLiteral("1"), 20000, 1000, 2026, 1);
    DialogScript::expectMsgBox(forms::vbOK);
    EXPECT_TRUE(Paper(QStringLiteral("amor_OT"), vb::Variant(QStringLiteral("9"))).empty());
    ASSERT_EQ(DialogScript::shown().size(), 1u);
    EXPECT_EQ(DialogScript::shown()[0].prompt, QStringLiteral("Środka trwałego o numerze \"9\" nie ma w ewidencji."));
}

TEST_F(AssetDocuments, TheRevaluationSheetCarriesItsPageSums)
{
    // 17 assets of 12 000 at 10 % from February 2026: 1 100 written off in 2026 each.
    for (int i = 1; i <= 17; ++i)
        Asset(QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0')), 12000, 1000, 2026, 1);
    // The number passed in does not narrow the sheet: S01 is given, yet all 17 assets are
    // expected.
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("amor_przeszac"), vb::Variant(QStringLiteral("S01")));
    ASSERT_EQ(pages.size(), 2u);
    const double right = Mm(215) - Mm(1.5);
    // Page 1: 16 rows; the block starts at the dotted rule under the last one.
    const double y1 = 2268 + 16 * 454;
    ExpectAmountOnLine(pages[0], FormatKwota(Zl(16 * 12000)), right, y1);
    ExpectAmountOnLine(pages[0], FormatKwota(Zl(16 * 1100)), right, y1 + 227);
    // Page 2: its own row, what page 1 carried, and the totals of both.
    const double y2 = 2268 + 454;
    // Page 2 has one row, so its own sum is 12 000; the 192 000 carried over stands 454 lower, and
    // 192 000 + 12 000 = 204 000 closes the sheet at 907.
    ExpectAmountOnLine(pages[1], FormatKwota(Zl(12000)), right, y2);
    ExpectAmountOnLine(pages[1], FormatKwota(Zl(16 * 12000)), right, y2 + 454);
    ExpectAmountOnLine(pages[1], FormatKwota(Zl(17 * 12000)), right, y2 + 907);
    ExpectAmountOnLine(pages[1], FormatKwota(Zl(17 * 1100)), right, y2 + 907 + 227);
    // The running number goes on across the page break: the first row of page 2 is 17, not 1.
    EXPECT_EQ(TextsAt(pages[1], 2268, 10),
              (QStringList{"17", "491", "Tokarka S17", "liniowa", FormatKwota(Zl(12000))}));
    for (const printer::RecordedPage &p : pages)
        ExpectInsidePage(p);
}

} // namespace
