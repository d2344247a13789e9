// The settlement of non-invoice sales on paper: the month of the working year in the title, the
// rate rows with their shares and amounts as the window holds them (corrected too), the totals.
#include "lidrano/books/bookssession.h"
#include "lidrano/printouts/rozliczeniebr.h"
#include "lidrano/registers/frmbrrozlicz.h"
#include "printouts_support.h"

namespace {

using namespace printoutstest;

class RozliczenieBR : public Printouts {
protected:
    lidrano::BrSettlement Thirds()
    {
        lidrano::BrSettlementInput in;
        in.brSum = vb::CCur(QStringLiteral("100"));
        in.purchases.total = vb::CCur(QStringLiteral("900"));
        in.purchases.gross = {vb::CCur(QStringLiteral("300")), vb::CCur(QStringLiteral("300")), vb::CCur(QStringLiteral("300")),
                              vb::Currency()};
        return lidrano::ComputeBrSettlement(in).settlement;
    }
};

TEST_F(RozliczenieBR, TheRateRowsAndTheTotalsOnOnePage)
{
    common::print::RegisterPrintBody(QStringLiteral("BR_test"), [this](lidrano::printouts::Printout &p) {
        lidrano::printouts::DrukujRozliczenieBR(p, Thirds(), 12, 2023, vb::DateSerial(2023, 12, 31));
    });
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("BR_test"), 12);
    ASSERT_EQ(pages.size(), 1u);
    const printer::RecordedPage &page = pages[0];
    EXPECT_FALSE(page.IsLandscape());
    EXPECT_EQ(Count(page, QStringLiteral("Data: 31-12-2023")), 1);
    EXPECT_EQ(Count(page, QStringLiteral("Zestawienie sprzedaży VAT rozliczonej")), 1);
    EXPECT_EQ(Count(page, QStringLiteral("w/g struktury zakupów za miesiąc: Grudzień/2023")), 1);
    EXPECT_EQ(Count(page, QStringLiteral("Sprzedaż bezrachunkowa do rozliczenia: 100,00 zł")), 1);
    struct Line {
        double top;
        QStringList texts;
    };
    const Line lines[] = {
        {3000, {"Stawka VAT", "Udział [%]", "Netto", "VAT", "Brutto"}},
        {3340, {"23", "33,34", "27,11", "6,23", "33,34"}},
        {3680, {"8", "33,33", "30,86", "2,47", "33,33"}},
        {4020, {"5", "33,33", "31,74", "1,59", "33,33"}},
        {4360, {"0", "0,00", "0,00", "0,00", "0,00"}},
        {4700, {"zw", "0,00", "0,00", "0,00", "0,00"}},
        {5040, {"Razem", "100,00", "89,71", "10,29", "100,00"}},
    };
    for (const Line &l : lines)
        EXPECT_EQ(TextsAt(page, l.top, 10), l.texts) << l.top;
    // Numbers end 1.5 mm left of their column's edge.
    const std::vector<printer::TextOp> gross = All(page, QStringLiteral("33,34"));
    ASSERT_EQ(gross.size(), 2u);
    EXPECT_NEAR(Right(gross[0]) + Right(gross[1]), Tw(2749.95) + Tw(9553.95), 0.02);
}

TEST_F(RozliczenieBR, TheKeyPrintsTheWindowsSettlementAsCorrected)
{
    lidrano::Books().DocumentDate = vb::DateSerial(2023, 3, 31);
    lidrano::frmbrrozlicz &f = lidrano::frmbrrozlicz::Instance();   // nothing to settle in the empty company
    ASSERT_EQ(vb::Currency(), f.Settlement().brAmount);
    const std::vector<printer::RecordedPage> pages = Paper(QStringLiteral("BR_rozlicz"), 3);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(Count(pages[0], QStringLiteral("w/g struktury zakupów za miesiąc: Marzec/2023")), 1);
    EXPECT_EQ(TextsAt(pages[0], 5040, 10), (QStringList{"Razem", "0,00", "0,00", "0,00", "0,00"}));
}

} // namespace
